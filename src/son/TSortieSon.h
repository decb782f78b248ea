#pragma once

#include <QObject>
#include <QString>

#include <cstdint>
#include <vector>

// Where synthesised sound goes: the sound card (TSortieAudio), or in tests a
// recorder of what would have been played. Nothing here waits for the sound
// to end: it plays on its own and says when it is over.
class TSortieSon : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    // Plays interleaved stereo 16-bit samples, replacing whatever was
    // playing. False, with the reason in French, when nothing can be heard.
    virtual bool joue(std::vector<std::int16_t> echantillons, int frequence, QString& raison) = 0;
    virtual void suspend() = 0;
    virtual void reprend() = 0;
    virtual void arrete() = 0;

Q_SIGNALS:
    // The last sample has been played (not after arrete).
    void fini();
};
