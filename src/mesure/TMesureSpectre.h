#pragma once

#include "common/TEtatSpectre.h"
#include "common/TJournalMesures.h"
#include "link/TLiaison.h"

#include <QMap>
#include <QObject>
#include <QString>

#include <memory>

class THoteLiaison;
class TPuitsPoints;

// A spectrum measurement and everything it runs on: the instrument link, the
// state of the workflow (blank, scan, the point under way), the ranges and
// speed, and the journal of the current curve. The blank and the scan are
// run here and only here; the main window, the tests and the benchmarks all
// call these. Points go into a TPuitsPoints as they arrive; what the user
// must see the link says by its signals, and only what waits for the user
// goes through the link's host. No widget: it runs under a QCoreApplication.
class TMesureSpectre : public QObject {
    Q_OBJECT

public:
    // How a scan asked for went.
    enum class TDepart {
        eHorsBlanc,     // the blank does not cover the range: nothing sent
        eReglageEchoue, // its set-up was stopped, timed out or lost: the previous curve stays
        eFermeture,     // the window closed during the set-up
        eNonAnnonce,    // set up, but the instrument never announced its results
        eAnnonce,       // set up and announced: the points are on their way
    };

    // The link asks hote what only the user answers; the journal lives in
    // dossier (TJournalMesures::dossierParDefaut() for the program).
    TMesureSpectre(THoteLiaison& hote, TPuitsPoints& puits, const TCheminsIni& cheminIni,
                   const QString& dossierJournal, QObject* parent = nullptr);
    ~TMesureSpectre() override;

    TLiaison& liaison() { return *liaison_; }
    const TLiaison& liaison() const { return *liaison_; }
    TJournalMesures& journal() { return *journal_; }

    // The workflow's state. Only this object changes them; the window reads
    // them for its buttons.
    TEtatSpectre etatSpectre = TEtatSpectre::esAttente;
    bool BlancFait = false;
    // A scan was set up since the start, or a curve restored: the current
    // curve can be kept and saved.
    bool spectreFait = false;
    // The index the next point of the scan takes.
    int iCourant = 0;
    // The range the blank still covers: the fields' values since the blank,
    // narrowed with every change.
    int oldMin = 0;
    int oldMax = 0;

    // The range fields hold debut and fin: the blank still counts only if it
    // covers them.
    void changePlage(int debut, int fin);

    // The blank over debut..fin: true when the instrument did it.
    bool blanc(int debut, int fin);
    // A scan over debut..fin at a speed from 1 to 5. It is set up first, and
    // started only once that is done: until its first point the previous
    // curve, its journal and its kept copy stay as they were.
    TDepart lanceSpectre(int debut, int fin, int vitesse);

    // The three "Vérification" operations, also those of the kinetics window.
    void setLambda(int lambda);
    void setZero();
    void demandeAbs();

    // Nothing under way in the link and nothing left waiting for Stop (a
    // command whose handshake failed leaves its state until Stop).
    bool auRepos() const { return !liaison_->enCommande() && etatSpectre == TEtatSpectre::esAttente; }
    // The window is closing: every wait ends and nothing starts again.
    void setFermeture();
    bool seFerme() const { return fermeture_; }

    // A curve read back from its journal becomes the current curve again,
    // ready to be saved or printed; its journal goes on.
    void restaure(const TCourbeRejouee& courbe);
    // The current curve was handed over whole: its journal goes.
    void courbeTransmise();
    // A curve opened from a file (a session) becomes the current curve. It
    // is saved already, so the journal of the one it replaces goes (not one
    // left by another run, which the next start still offers). Refused
    // (false, nothing changed) while a blank or a scan runs: their curve and
    // journal are never touched.
    bool remplaceCourbe(const std::array<Tvecteur, 3>& colonnes, int nombre);

Q_SIGNALS:
    // etatSpectre changed.
    void etatChange(TEtatSpectre etat);
    // The first point of a scan has come: a new current curve begins.
    void courbeCommence();
    // Point indice of the current curve, stored in the sink and journaled.
    void pointAjoute(int indice, double lambda, double absorbance);

private:
    void setEtat(TEtatSpectre etat);
    void recoitPoint(double lambda, double absorbance);
    void commenceCourbe();
    void signaleCapacite();

    TPuitsPoints& puits_;
    std::unique_ptr<TLiaison> liaison_;
    std::unique_ptr<TJournalMesures> journal_;
    // The range and speed of the scan whose first point will start a new
    // curve (and its journal).
    struct TBalayage {
        int debut = 0;
        int fin = 0;
        int vitesse = 0;
    } balayage_;
    bool capaciteSignalee_ = false;
    bool fermeture_ = false;
};
