#pragma once

#include "graph/TServicesImpression.h"
#include "graph/Tgraphe.h"
#include "common/TFichierIni.h"
#include "common/TJournalMesures.h"
#include "kinetics/run/TRunCinetique.h"
#include "link/TAccesInstrument.h"

#include <QMainWindow>
#include <QString>

#include <algorithm>
#include <functional>
#include <memory>

class QAction;
class QCloseEvent;
class QLabel;
class QMenu;
class TPanneauAjustement;
class TActionsImage;
class TActionsRapport;
class TActionsSon;
class TBandeauCinetique;
class TBarreCinetique;
class TMinuterie;
class TVueGraphe;

// The kinetics window: absorbance against time at one wavelength. It shows
// a run (TRunCinetique, which owns the run's state, points, markers, pace,
// time step and count, and journal) in its graph, and drives its reading
// clock; it has no link to the instrument: the wavelength and the blank are
// asked of TAccesInstrument, whose signals say how they ended.
//
// In the program it is a child window of the main window, created on the
// first press of "Cinétique", hidden when closed (the run, its markers and
// the settings stay), and destroyed with the main window.
//
// Times: a run's elapsed seconds come from a monotonic clock started with
// the run, so neither midnight nor a change of the system clock moves its
// stamps; the run's InstantDebut keeps the time of day it started, for display.
class TCinetiqueForm : public QMainWindow {
    Q_OBJECT

public:
    static inline const QString titre = QStringLiteral("Cinétique avec Orvanne");
    static constexpr int capacite = TRunCinetique::capacite;
    static inline const QString& texteCapacite = TRunCinetique::texteCapacite;
    static inline const QString& texteLectureAbandonnee = TRunCinetique::texteLectureAbandonnee;
    static inline const QString& texteFinSansLecture = TRunCinetique::texteFinSansLecture;
    static qint64 delaiLectureMs(int periodeMs) { return TRunCinetique::delaiLectureMs(periodeMs); }

    // parent: the window whose screen it opens on, if any.
    TCinetiqueForm(TAccesInstrument& instrument, const TCheminsIni& cheminIni, QWidget* parent = nullptr);
    ~TCinetiqueForm() override;

    // Shows the window in front, as a press of "Cinétique" does.
    void montre();

    // Fields of the window; InstantDebut, DejaSauve and acquisitionEnCours
    // are the run's.
    QString NomFichierData;
    bool FormatTB3 = false;
    bool lambdaEnCours = false;
    bool blancFait = false;
    bool lambdaFait = false;

    TRunCinetique& run() { return *run_; }
    const TReglageTemps& reglage() const { return run_->reglage(); }
    std::int32_t NbreMax() const { return reglage().NbreMax(); }
    std::uint16_t DeltatMesure() const { return reglage().DeltatMesure(); }
    std::uint16_t DureeMesure() const { return reglage().DureeMesure(); }

    Tgraphe& Graphe() { return Graphe_; }
    TBandeauCinetique& bandeau() { return *bandeau_; }
    TBarreCinetique& barre() { return *barre_; }
    TVueGraphe& Oscillo() { return *Oscillo_; }
    TMinuterie& Timer() { return *Timer_; }
    QMenu& OscilloMenu() { return *oscilloMenu_; }
    TPanneauAjustement& ajustement() { return *ajustement_; }
    TActionsSon& actionsSon() { return *actionsSon_; }
    TActionsImage& actionsImage() { return *actionsImage_; }
    TActionsRapport& actionsRapport() { return *actionsRapport_; }
    QString statut() const;

    // What would block a test or cannot be shown by the window itself: the
    // clocks, the reading clock, the boxes and printing. The export of
    // "Sauver" returns true when the run was handed over.
    std::function<qint64()> horlogeMs;        // monotonic milliseconds
    std::function<double()> heureDuJour;      // time of day, fraction of a day
    std::function<void(const QString&)> boiteErreur;
    enum class TReponseSauvegarde { eOui, eNon, eAnnuler };
    std::function<TReponseSauvegarde()> questionSauvegarde; // "Sauvegarde": Oui, Non or Annuler
    std::function<QString()> saisieRepere;    // the marker's text, empty when cancelled
    std::function<bool()> exporte;
    TServicesImpression servicesImpression;
    void setMinuterie(std::unique_ptr<TMinuterie> minuterie);
    // The shortest bound on a reading (10 s unless a test on real time
    // shortens it).
    void setDelaiLectureMinimal(qint64 ms) { run_->setDelaiLectureMinimal(ms); }

    // The run's journal, so that a crash loses no reading.
    TJournalMesures& journal() { return run_->journal(); }
    // A run read back from a journal becomes the window's run again, with its
    // markers, ready to be saved or printed; its journal goes on.
    void restaureRun(const TCourbeRejouee& courbe, const QMap<QString, QString>& entete);

    // What the instrument's and the run's signals come to.
    bool acqEnCours() const { return run_->acquisitionEnCours; }
    // A reading of the run: a point, at the seconds since the run started.
    void setAbs(double A) { run_->lecture(A); }
    void setLambdaFait(bool fait) { lambdaFait = fait; }
    void setBlancFait(bool fait) { blancFait = fait; }
    void commandeTerminee(TCommande genre, TIssueCommande issue);
    void setBoutons();
    // Only the enabled state of its controls, from its flags and whether the
    // link is busy: cheap enough for before and after every wait.
    void rafraichitBoutons();
    // Its status line, which shows what the main window's status line shows.
    void afficheMessage(const QString& texte);

    // Handlers.
    void LambdaBtnClick();
    void LambdaSEChange();
    void ZeroBtnBisClick();
    void StartBtnClick();
    void TimerTimer();
    void StopBtnClick();
    void ResetBtnClick();
    void RepereBtnClick();
    void PrintBtnClick();
    // True when the run was handed over.
    bool SaveBtnClick();
    void TabrelixMClick(QAction* item);
    void ExitItemClick();
    void NbreSpinUpClick();
    void NbreSpinDownClick();
    void NbreEditChange();
    void DureeSBUpClick();
    void DureeSBDownClick();

    // Settings.
    void litIni();
    void ecritIni();

protected:
    void closeEvent(QCloseEvent* evenement) override;

private:
    void construitFenetre();
    void placeFenetre();
    void relieControles();
    void relieInstrument();
    void relieRun();
    void montrePoint(int indice, int t, double A);
    void reprendPoints();
    void FormCreate();
    void FormClose();
    void preparesGraphe();
    void ajusteNombre(std::int32_t nombre);
    void afficheTemps();
    void afficheNombre();
    void appliqueTemps(bool applique);
    void arreteAcquisition();
    void commenceRun();
    void effaceRun();
    // Runs suite now, or once the question allows it.
    void demandeSauvegarde(std::function<void()> suite);
    void repondSauvegarde(TReponseSauvegarde reponse, const std::function<void()>& suite);
    void ouvreQuestionSauvegarde(std::function<void()> suite);
    void ajouteRepere(int t, const QString& texte);
    void signaleErreur(const QString& texte);
    void avertit(const QString& texte);

    TAccesInstrument& instrument_;
    TCheminsIni cheminIni_;
    std::unique_ptr<TRunCinetique> run_;
    Tgraphe Graphe_;
    TBandeauCinetique* bandeau_ = nullptr;
    TBarreCinetique* barre_ = nullptr;
    TVueGraphe* Oscillo_ = nullptr;
    QLabel* StatusBar1_ = nullptr;
    QMenu* oscilloMenu_ = nullptr;
    TPanneauAjustement* ajustement_ = nullptr;
    TActionsSon* actionsSon_ = nullptr;
    TActionsImage* actionsImage_ = nullptr;
    TActionsRapport* actionsRapport_ = nullptr;
    std::unique_ptr<TMinuterie> Timer_;
};
