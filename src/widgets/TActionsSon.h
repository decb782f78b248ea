#pragma once

#include "graph/LecturePoint.h"
#include "son/NotesCourbe.h"
#include "son/TJalonsCinetique.h"
#include "son/TSon.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

class QAction;
class QMenu;
class QWidget;
class TFichierIni;
class Tgraphe;

// The curve heard, on either window's graph: items of its pop-up menu, each
// also a key of the focused graph. "Écouter la courbe" plays the current
// curve from the readout's point (the same key pauses and resumes), the
// readout's walk plays each point it reaches, "Note de référence" plays the
// levels 0, ½ and 1 of the ordinate's scale, "Écouter la courbe conservée…"
// chooses a kept curve, "Arrêter le son" silences everything, "Résumé" says
// the curve's shape in the status line, "Enregistrer le son…" writes the
// curve's sound to a WAV file. Dialogs open once the request has returned.
class TActionsSon : public QObject {
    Q_OBJECT

public:
    // What the window lends: the readout's point (none when hidden), its
    // status line, and the summary of what it shows (none: the spectrum's,
    // from the graph).
    struct TLiens {
        std::function<std::optional<TPointLu>()> pointLu;
        std::function<void(const QString&)> statut;
        std::function<QString()> resume;
    };

    TActionsSon(Tgraphe& graphe, QWidget& fenetre, QWidget& vue, QMenu& menu, TLiens liens);

    TSon& son() { return son_; }

    QAction* EcouterItem = nullptr;
    QAction* ReferenceItem = nullptr;
    QAction* ConserveeItem = nullptr;
    QAction* ArreterItem = nullptr;
    QAction* ResumeItem = nullptr;
    QAction* EnregistrerItem = nullptr;

    void ecoute();
    void reference();
    void ecouteConservee();
    void arrete();
    void resume();
    void enregistre();
    // The note of the readout's point, as the walk plays it.
    void joueLecture();

    // "Son à chaque lecture" (V), for a kinetics run: each new reading
    // plays its note as it comes, and the run's moments are said once each
    // in the status line.
    QAction* ChaqueLectureItem = nullptr;
    void ajouteChaqueLecture(QMenu& menu);
    // Reading indice of the run, at t s; its end.
    void lectureAjoutee(int indice, int t, double a);
    void runTerminee();

    // The settings, and the live sound's switch with them.
    void litIni(const TFichierIni& ini);
    void ecritIni(const TFichierIni& ini) const;

    // A curve as heard: the current one (TPointLu::courante) or kept curve
    // i, its ordinate as shown, on the view's scale.
    TCourbeSonore courbeSonore(int indice) const;

    // Replaceable in tests: the choice of a kept curve (its index; none when
    // cancelled), the file to write (empty when cancelled), the error box.
    std::function<std::optional<int>(QWidget* parent, const QStringList& noms, const std::vector<int>& indices)>
        choixCourbe;
    std::function<QString(QWidget* parent)> dialogueFichier;
    std::function<void(QWidget* parent, const QString& texte)> boiteErreur;

    // The absorbance from which the instrument's readings are no longer
    // trusted: stray light flattens them.
    static constexpr double absorbanceLimite = 3.0;

protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override;

private:
    QAction* ajoute(QMenu& menu, QWidget& vue, const QString& texte, const QKeySequence& touche, const QString& aide,
                    void (TActionsSon::*methode)());
    void statut(const QString& texte) const;
    bool transmittance() const;

    Tgraphe& graphe_;
    QWidget& fenetre_;
    QWidget& vue_;
    TLiens liens_;
    TSon son_;
    // What plays is a curve, which the same key pauses and resumes.
    bool ecouteEnCours_ = false;
    TJalonsCinetique jalons_;
};
