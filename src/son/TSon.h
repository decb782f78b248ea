#pragma once

#include "son/NotesCourbe.h"
#include "son/ReglagesSon.h"
#include "son/TSortieSon.h"

#include <QObject>
#include <QString>

#include <memory>
#include <vector>

class TFichierIni;

// What a window plays: the settings, the output, and whether something is
// playing or paused. A window without sound says so once, then stays quiet:
// everything else goes on as before.
class TSon : public QObject {
    Q_OBJECT

public:
    // The sound card unless a test gives its own output.
    explicit TSon(QObject* parent = nullptr, std::unique_ptr<TSortieSon> sortie = {});

    TReglagesSon reglages;
    // "Son à chaque lecture" of the kinetics window.
    bool chaqueLecture = false;

    // Another output (a test's recorder) in place of the current one.
    void setSortie(std::unique_ptr<TSortieSon> sortie);

    // Synthesises and plays the notes, replacing what played. False when
    // there is nothing to hear or no output; the lack of an output is said
    // (once) only when signale: a note of the readout's walk is not asked
    // for, and must not overwrite the status line.
    bool joue(const std::vector<TNote>& notes, bool signale = true);
    // Pause when playing, resume when paused; false when neither.
    bool pauseOuReprise();
    void arrete();
    bool enCours() const { return enCours_; }
    bool enPause() const { return enPause_; }
    // The output refused to play and the window was told so; it is not
    // told again.
    bool muet() const { return muet_; }

    // The [Son] section of the settings file.
    void litIni(const TFichierIni& ini);
    void ecritIni(const TFichierIni& ini) const;

Q_SIGNALS:
    // For the status line: the lack of an output, once.
    void message(const QString& texte);
    void fini();

private:
    std::unique_ptr<TSortieSon> sortie_;
    bool enCours_ = false;
    bool enPause_ = false;
    bool muet_ = false;
};
