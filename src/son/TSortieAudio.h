#pragma once

#include "son/TSortieSon.h"

#include <QBuffer>
#include <QByteArray>

#include <memory>

class QAudioSink;

// The default sound card through Qt Multimedia. The sink pulls the samples
// from a buffer at its own pace, from Qt's audio thread: the window is never
// held while a curve plays.
class TSortieAudio : public TSortieSon {
    Q_OBJECT

public:
    explicit TSortieAudio(QObject* parent = nullptr);
    ~TSortieAudio() override;

    bool joue(std::vector<std::int16_t> echantillons, int frequence, QString& raison) override;
    void suspend() override;
    void reprend() override;
    void arrete() override;

private:
    void etatChange();

    std::unique_ptr<QAudioSink> sortie_;
    QByteArray octets_;
    QBuffer tampon_;
};
