#pragma once

#include "graph/TPuitsGraphe.h"
#include "graph/TServicesImpression.h"
#include "graph/Tgraphe.h"
#include "link/THoteLiaison.h"
#include "link/TLiaison.h"
#include "common/TFichierIni.h"
#include "common/TJournalMesures.h"
#include "mesure/TMesureSpectre.h"

#include <QMainWindow>
#include <QTime>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>

class QAction;
class QCloseEvent;
class QLabel;
class QMenu;
class TActionsCourbes;
class TActionsSon;
class TActionsImage;
class TActionsRapport;
class TActionsReference;
class TActionsSession;
class TBarreSpectre;
class TPanneauSpectre;
class TVueGraphe;

// The main window: where spectra are recorded. It owns the spectrum
// measurement (and through it the instrument link), the graph the points go
// into and the widgets; it shows what the link says (status line, buttons,
// port list) and is the link's host for what must wait for the user. The
// handlers keep the names the instrument's users and the other windows know
// them by.
class TFormMain : public QMainWindow, public THoteLiaison {
    Q_OBJECT

public:
    static inline const QString titre = QStringLiteral("Orvanne pour Tabrelix 05/12/2015");
    static inline const QString texteHorsBlanc =
        QStringLiteral("Spectre non lancé : le blanc ne couvre pas %1 à %2 nm, refaire le blanc");

    // cheminIni: the settings files, read now (the user's first, then the
    // shared one for the keys it lacks); the user's is written at destruction.
    explicit TFormMain(const TCheminsIni& cheminIni, QWidget* parent = nullptr);
    ~TFormMain() override;

    // Fields of the window.
    int courbeProche = -1;

    Tgraphe& graphe() { return graphe_; }
    // The graph's pop-up menu, where the program adds its tools.
    QMenu& menuGraphe() { return *grapheMenu_; }
    TMesureSpectre& mesure() { return *mesure_; }
    TLiaison& liaison() { return mesure_->liaison(); }
    TBarreSpectre& barre() { return *barre_; }
    TPanneauSpectre& panneau() { return *panneau_; }
    TVueGraphe& PaintBox1() { return *vue_; }
    QMenu& GrapheMenu() { return *grapheMenu_; }
    QAction& DeleteCourbeItem() { return *deleteCourbeItem_; }
    TActionsImage& actionsImage() { return *actionsImage_; }
    TActionsRapport& actionsRapport() { return *actionsRapport_; }
    TActionsReference& actionsReference() { return *actionsReference_; }
    TActionsCourbes& actionsCourbes() { return *actionsCourbes_; }
    TActionsSession& actionsSession() { return *actionsSession_; }
    TActionsSon& actionsSon() { return *actionsSon_; }
    QString statut() const;
    QSize tailleDepart() const;

    // What cannot be shown by the window itself, replaceable in tests: the
    // standard error box, the "Select Port" dialog, printing.
    std::function<void(const QString&)> boiteErreur;
    std::function<int(const QStringList&)> dialoguePort;
    TServicesImpression servicesImpression;
    // The export of "Sauver" for the destination checked in its menu: true
    // when the curve was handed over (its journal then goes).
    std::function<bool()> exporte;

    // The current curve's journal, so that a crash loses no scan; the kept
    // curves', so that a crash loses none of them either.
    TJournalMesures& journal() { return mesure_->journal(); }
    TJournalMesures& journalConservees() { return *journalConservees_; }
    // The kept curves changed (kept, deleted, opened from a file, handed
    // over): their journal is written anew, or goes with the last of them.
    void journaliseConservees();
    // Kept curves read back from their journal take the place of the list.
    void restaureConservees(const TConserveesRejouees& conservees);
    // A curve read back from a journal becomes the current curve again,
    // ready to be saved or printed; its journal goes on.
    void restaureSpectre(const TCourbeRejouee& courbe, const QMap<QString, QString>& entete);
    // The range fields take a journaled or saved curve's range (texts of
    // integers; one that is not leaves its field as it is).
    void restaurePlage(const QString& texteDebut, const QString& texteFin);
    // The kinetics window's opener; the button stays disabled without one.
    void setOuvreCinetique(std::function<void()> ouvre);

    // The three "Vérification" operations and Stop, through the link.
    void setLambda(int lambda);
    void setZero();
    void demandeAbs();
    void StopBtnClick();
    void abandonne(const QString& raison);
    // A command is under way in the link (see TLiaison::enCommande).
    bool enCommande() const;
    bool auRepos() const;
    // The window has been closed: the program is ending.
    bool seFerme() const { return mesure_->seFerme(); }

    // Brings the window back in front of the user (another start asked).
    void restaure();

    // What the link shows, from its signals.
    void afficheMessage(const QString& texte);
    void setBoutons();
    void activeStop();
    void afficheAbs(const QString& texte);
    void setListePorts(const QStringList& entrees, int selection);
    // THoteLiaison: what the link waits for.
    int choisitPort(const QStringList& entrees) override;
    void afficheErreur(const QString& texte) override;
    // The kinetics window, null until it is created: one that is a child of
    // this one is destroyed first, at the start of this window's
    // destruction, while the link it reaches still exists.
    QWidget* cinetique() const { return cinetique_; }
    void setCinetique(QWidget* cinetique);

    // Handlers.
    void FormActivate();
    void FormDestroy();
    void ConnectBtnClick();
    void ComPortsChange();
    void BlancBtnClick();
    void SpectreBtnClick();
    void ZeroBtnClick();
    void AbsBtnClick();
    void LambdaBtnClick();
    void DebutSEChange();
    void YRGClick();
    void AffDeriveeCBClick();
    void AddBtnClick();
    void PaintBox1MouseDown(Qt::MouseButton bouton, int x, int y);
    void DeleteCourbeItemClick();
    void PrintBtnClick();
    void SaveBtnClick();
    void TabrelixMClick(QAction* item);
    void CinetiqueBtnClick();
    void ExitBtnClick();

    // Settings.
    void litIni();
    void ecritIni();

Q_SIGNALS:
    // The main status line shows another text: what a screen reader hears.
    void statutChange(const QString& texte);
    // Every message given to the status line, even the same text again: the
    // kinetics window's status line shows each one too.
    void messageAffiche(const QString& texte);

protected:
    void changeEvent(QEvent* evenement) override;
    void closeEvent(QCloseEvent* evenement) override;
    bool eventFilter(QObject* objet, QEvent* evenement) override;

private:
    void FormCreate();
    void construitFenetre();
    void relieControles();
    void relieLiaison();
    void relieBarre();
    void reliePanneau();
    void preparesGraphe();
    void valideSaisies();
    void afficheEchecBlanc(const QString& raison);
    void nouvelleCourbe();
    void surveilleJournal(TJournalMesures& journal);
    void avertit(const QString& texte);
    int vitesseChoisie();
    void ouvreMenuGrapheAuClavier();
    void ecritStatut(const QString& texte);

    TCheminsIni cheminIni_;
    Tgraphe graphe_;
    TPuitsGraphe puits_{graphe_};
    TBarreSpectre* barre_ = nullptr;
    TPanneauSpectre* panneau_ = nullptr;
    TVueGraphe* vue_ = nullptr;
    QLabel* StatusBar1_ = nullptr;
    QMenu* grapheMenu_ = nullptr;
    QAction* deleteCourbeItem_ = nullptr;
    TActionsImage* actionsImage_ = nullptr;
    TActionsRapport* actionsRapport_ = nullptr;
    TActionsReference* actionsReference_ = nullptr;
    TActionsCourbes* actionsCourbes_ = nullptr;
    TActionsSession* actionsSession_ = nullptr;
    TActionsSon* actionsSon_ = nullptr;
    std::unique_ptr<TMesureSpectre> mesure_;
    std::unique_ptr<TJournalMesures> journalConservees_;
    QPointer<QWidget> cinetique_;
    std::function<void()> ouvreCinetique_;
    bool detruite_ = false;
    QTime heureCourbe_;  // when the current curve's first point came
};
