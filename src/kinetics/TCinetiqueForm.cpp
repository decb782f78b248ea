#include "kinetics/TCinetiqueForm.h"

#include "common/TFichierIni.h"
#include "common/Temps.h"
#include "graph/TLecteurGraphe.h"
#include "graph/TVueGraphe.h"
#include "kinetics/ResumeRun.h"
#include "kinetics/TBandeauCinetique.h"
#include "kinetics/TBarreCinetique.h"
#include "kinetics/TFleches.h"
#include "kinetics/TMinuterie.h"
#include "kinetics/RapportCinetique.h"
#include "kinetics/TPanneauAjustement.h"
#include "kinetics/TextesCinetique.h"
#include "maths/Derivees.h"
#include "widgets/CadreFenetre.h"
#include "rapport/TActionsRapport.h"
#include "widgets/TActionsImage.h"
#include "widgets/TActionsSon.h"
#include "widgets/TSpinEdit.h"

#include <QAction>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>
#include <QToolButton>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <utility>

namespace {

const QString sectionLambda = QStringLiteral("Lambda");
const QString sectionCinet = QStringLiteral("Cinet");
const QString sectionVitesse = QStringLiteral("Vitesse");

qint64 horlogeMonotone()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

} // namespace

TCinetiqueForm::TCinetiqueForm(TAccesInstrument& instrument, const TCheminsIni& cheminIni, QWidget* parent)
    : QMainWindow(parent, Qt::Window), instrument_(instrument), cheminIni_(cheminIni),
      Timer_(std::make_unique<TMinuterie>())
{
    auto journalRun = std::make_unique<TJournalMesures>(TJournalMesures::dossierParDefaut(), QStringLiteral("cinetique"));
    run_ = std::make_unique<TRunCinetique>(instrument_, std::move(journalRun));
    TJournalMesures& journal = run_->journal();
    synchroniseChaqueSeconde(*this, journal);
    // A journal the disk refuses does not stop the run: the user is told at
    // once, without a box that would hold up the readings.
    journal.surPanne = [this](const QString& raison) { avertit(TJournalMesures::texteNonProtege.arg(raison)); };
    journal.surReprise = [this] { afficheMessage(TJournalMesures::texteProtegeANouveau); };
    horlogeMs = horlogeMonotone;
    heureDuJour = [] { return heureCourante(); };
    // The run reads the window's clocks, which tests replace.
    run_->horlogeMs = [this] { return horlogeMs(); };
    run_->heureDuJour = [this] { return heureDuJour(); };
    relieRun();
    servicesImpression = TServicesImpression::standard();
    construitFenetre();
    relieControles();
    FormCreate();
    placeFenetre();
    relieInstrument();
}

// Only when the program ends: nothing is asked and nothing is written.
TCinetiqueForm::~TCinetiqueForm()
{
    Timer_->setActive(false);
    // The view draws on the graph: it goes before the graph does.
    delete Oscillo_;
    Oscillo_ = nullptr;
}

void TCinetiqueForm::montre()
{
    metAuPremierPlan(*this);
}

// ---- Construction ----------------------------------------------------------

void TCinetiqueForm::construitFenetre()
{
    setWindowTitle(titre);
    setObjectName(QStringLiteral("CinetiqueForm"));
    bandeau_ = new TBandeauCinetique(this);
    setMenuWidget(bandeau_);
    barre_ = new TBarreCinetique(this);
    addToolBar(Qt::TopToolBarArea, barre_);
    Oscillo_ = new TVueGraphe(Graphe_, this);
    Oscillo_->setObjectName(QStringLiteral("Oscillo"));
    Oscillo_->setAccessibleName(QStringLiteral("Graphe"));
    Oscillo_->setToolTip(QStringLiteral("Absorbance en fonction du temps ; clic droit : copier ou enregistrer l'image"));
    oscilloMenu_ = new QMenu(this);
    oscilloMenu_->setObjectName(QStringLiteral("OscilloMenu"));
    actionsImage_ = new TActionsImage(Graphe_, *this, *oscilloMenu_);
    actionsRapport_ = new TActionsRapport(
        Graphe_, *this, *oscilloMenu_, cheminIni_,
        {[this] { return contenuRapportCinetique(bandeau_->LambdaSE->Value(), *run_, ajustement_->direct()); },
         [this] { return instrument_.enCommande(); }, [this](const QString& texte) { afficheMessage(texte); }});
    Oscillo_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(Oscillo_, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { oscilloMenu_->popup(Oscillo_->mapToGlobal(p)); });
    Oscillo_->setFocusPolicy(Qt::TabFocus);
    oscilloMenu_->addSeparator();
    auto* lecteur = new TLecteurGraphe(Graphe_, *Oscillo_);
    lecteur->ajouteAuMenu(*oscilloMenu_);
    // The fit of the run, under the graph, switched on from the tool bar or
    // the graph's menu as well as from its own box.
    auto* centre = new QWidget(this);
    auto* colonne = new QVBoxLayout(centre);
    colonne->setContentsMargins(0, 0, 0, 0);
    colonne->setSpacing(0);
    colonne->addWidget(Oscillo_, 1);
    ajustement_ = new TPanneauAjustement(*run_, Graphe_, [this] { if (Oscillo_ != nullptr) Oscillo_->redessine(); }, centre);
    colonne->addWidget(ajustement_);
    oscilloMenu_->addSeparator();
    oscilloMenu_->addAction(ajustement_->action());
    barre_->addAction(ajustement_->action());
    oscilloMenu_->addSeparator();
    actionsSon_ = new TActionsSon(
        Graphe_, *this, *Oscillo_, *oscilloMenu_,
        {[lecteur] { return lecteur->visible() ? std::optional<TPointLu>(lecteur->point()) : std::nullopt; },
         [this](const QString& texte) { afficheMessage(texte); }, [this] { return resumeRun(*run_, *ajustement_); }});
    actionsSon_->ajouteChaqueLecture(*oscilloMenu_);
    connect(run_.get(), &TRunCinetique::pointAjoute, actionsSon_, &TActionsSon::lectureAjoutee);
    connect(run_.get(), &TRunCinetique::runTerminee, actionsSon_, &TActionsSon::runTerminee);
    setCentralWidget(centre);
    StatusBar1_ = ajouteLigneEtat(*this);
}

// Centred on the screen of the main window; never smaller than 550 x 120 nor
// larger than the screen's room less 20 pixels each way.
void TCinetiqueForm::placeFenetre()
{
    QScreen* ecran = parentWidget() != nullptr && parentWidget()->screen() != nullptr ? parentWidget()->screen()
                                                                                      : QGuiApplication::primaryScreen();
    setMinimumSize(550, 120);
    QRect place(0, 0, 863 + 20, 504 + 20);
    if (ecran != nullptr) place = ecran->availableGeometry();
    setMaximumSize(std::max(550, place.width() - 20), std::max(120, place.height() - 20));
    resize(863, 504);
    move(place.center() - QPoint(width() / 2, height() / 2));
}

void TCinetiqueForm::relieControles()
{
    TBandeauCinetique& h = *bandeau_;
    TBarreCinetique& b = *barre_;
    connect(h.LambdaBtn, &QToolButton::clicked, this, &TCinetiqueForm::LambdaBtnClick);
    connect(h.LambdaSE, &TSpinEdit::Change, this, &TCinetiqueForm::LambdaSEChange);
    connect(h.DureeSB, &TFleches::haut, this, &TCinetiqueForm::DureeSBUpClick);
    connect(h.DureeSB, &TFleches::bas, this, &TCinetiqueForm::DureeSBDownClick);
    connect(h.NbreSpin, &TFleches::haut, this, &TCinetiqueForm::NbreSpinUpClick);
    connect(h.NbreSpin, &TFleches::bas, this, &TCinetiqueForm::NbreSpinDownClick);
    // A typed count counts once typed (Enter, leaving the field, or any
    // control that uses it), not at each keystroke: "1" on the way to "10"
    // would already be brought onto the grid.
    connect(h.NbreEdit, &QLineEdit::editingFinished, this, &TCinetiqueForm::NbreEditChange);
    connect(b.ZeroBtn, &QToolButton::clicked, this, &TCinetiqueForm::ZeroBtnBisClick);
    connect(b.StartBtn, &QToolButton::clicked, this, &TCinetiqueForm::StartBtnClick);
    connect(b.RepereBtn, &QToolButton::clicked, this, &TCinetiqueForm::RepereBtnClick);
    connect(b.StopBtn, &QToolButton::clicked, this, &TCinetiqueForm::StopBtnClick);
    connect(b.ResetBtn, &QToolButton::clicked, this, &TCinetiqueForm::ResetBtnClick);
    connect(b.SaveBtn, &QToolButton::clicked, this, &TCinetiqueForm::SaveBtnClick);
    for (QAction* item : {b.TabrelixM, b.ClipM, b.FileM})
        // Queued: choosing a destination saves at once, and the boxes that
        // follow must not open inside the request of whoever chose it.
        connect(item, &QAction::triggered, this, [this, item] { TabrelixMClick(item); },
                Qt::QueuedConnection);
    connect(b.PrintBtn, &QToolButton::clicked, this, &TCinetiqueForm::PrintBtnClick);
    connect(b.ExitBtn, &QToolButton::clicked, this, &TCinetiqueForm::ExitItemClick);
    connect(Timer_.get(), &TMinuterie::tic, this, &TCinetiqueForm::TimerTimer);
    auto* echap = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    echap->setContext(Qt::WindowShortcut);
    connect(echap, &QShortcut::activated, this, [this] {
        if (barre_->StopBtn->isEnabled()) barre_->StopBtn->click();
    });
}

// Direct connections: the signals come from inside the link's waits, and
// what they change must be done before the wait goes on.
void TCinetiqueForm::relieInstrument()
{
    connect(&instrument_, &TAccesInstrument::commandeTerminee, this, &TCinetiqueForm::commandeTerminee);
    connect(&instrument_, &TAccesInstrument::etatRafraichi, this, &TCinetiqueForm::rafraichitBoutons);
    connect(&instrument_, &TAccesInstrument::message, this, &TCinetiqueForm::afficheMessage);
}

// What the run says becomes what the window shows.
void TCinetiqueForm::relieRun()
{
    TRunCinetique& r = *run_;
    connect(&r, &TRunCinetique::pointAjoute, this, &TCinetiqueForm::montrePoint);
    connect(&r, &TRunCinetique::repereAjoute, this,
            [this](int t, const QString& texte) { Graphe_.AjouteRepere(t, texte); });
    connect(&r, &TRunCinetique::pointsRemplaces, this, &TCinetiqueForm::reprendPoints);
    connect(&r, &TRunCinetique::runEffacee, this, &TCinetiqueForm::effaceRun);
    connect(&r, &TRunCinetique::runTerminee, this, &TCinetiqueForm::setBoutons);
    connect(&r, &TRunCinetique::message, this, &TCinetiqueForm::afficheMessage);
}

void TCinetiqueForm::setMinuterie(std::unique_ptr<TMinuterie> minuterie)
{
    minuterie->setPeriode(Timer_->periode());
    minuterie->setActive(Timer_->active());
    Timer_->setActive(false);
    Timer_ = std::move(minuterie);
    connect(Timer_.get(), &TMinuterie::tic, this, &TCinetiqueForm::TimerTimer);
}

void TCinetiqueForm::FormCreate()
{
    litIni();
    run_->DejaSauve = false;
    run_->InstantDebut = heureDuJour();
    afficheTemps();
    bandeau_->LabelDeltat->setText(texteDeltat(DeltatMesure(), true));
    preparesGraphe();
    lambdaFait = false;
    blancFait = false;
    setBoutons();
}

void TCinetiqueForm::preparesGraphe()
{
    Graphe_.mondeX->nom = QStringLiteral("t");
    Graphe_.mondeX->unite = QStringLiteral("s");
    Graphe_.mondeX->signif = QStringLiteral("temps");
    Graphe_.mondeAbs->nom = QStringLiteral("A");
    Graphe_.mondeAbs->unite.clear();
    Graphe_.mondeAbs->signif = QStringLiteral("Absorbance");
    Graphe_.mondeY = Graphe_.mondeAbs.get();
    Graphe_.SetMonde(0, 0, DureeMesure(), 3);
}

// ---- Settings --------------------------------------------------------------

void TCinetiqueForm::litIni()
{
    const TFichierIni ini(cheminIni_);
    const int lambda = ini.litEntier(sectionLambda, QStringLiteral("Cinet"), 500);
    const int nombre = ini.litEntier(sectionCinet, QStringLiteral("Nombre"), 120);
    const int pas = ini.litEntier(sectionVitesse, QStringLiteral("Valeur"), 2);
    const bool entier = run_->reglage().depuisReglages(nombre, pas);
    {
        const QSignalBlocker bloque(bandeau_->LambdaSE);
        bandeau_->LambdaSE->setMinValue(190);
        bandeau_->LambdaSE->setMaxValue(1100);
        bandeau_->LambdaSE->setValue(lambda);
    }
    actionsSon_->litIni(ini);
    if (!entier)
        afficheMessage(QStringLiteral("Réglages ramenés à %1 x %2 s : la durée totale ne peut dépasser 65535 s")
                           .arg(NbreMax())
                           .arg(DeltatMesure()));
}

void TCinetiqueForm::ecritIni()
{
    const TFichierIni ini(cheminIni_);
    ini.ecritEntier(sectionLambda, QStringLiteral("Cinet"), bandeau_->LambdaSE->valeurTexte());
    ini.ecritEntier(sectionCinet, QStringLiteral("Nombre"), NbreMax());
    ini.ecritEntier(sectionVitesse, QStringLiteral("Valeur"), DeltatMesure());
    actionsSon_->ecritIni(ini);
}

// ---- Refresh ---------------------------------------------------------------

void TCinetiqueForm::setBoutons()
{
    lambdaEnCours = false;
    const int n = Graphe_.nbrePoints;
    rafraichitBoutons();
    Timer_->setPeriode(reglage().periodeMs());
    Timer_->setActive(run_->acquisitionEnCours);
    if (n > 10) {
        double mini = 0.0;
        double maxi = 0.0;
        minMaxVecteur(Graphe_.mondeY->valeur, n, mini, maxi);
        Graphe_.SetMonde(0, 0, DureeMesure(), std::max(maxi, 1.0));
        Oscillo_->redessine();
    }
}

void TCinetiqueForm::rafraichitBoutons()
{
    const TBoutonsCinetique b = boutonsCinetique(
        {lambdaFait, blancFait, run_->acquisitionEnCours, !instrument_.auRepos(), Graphe_.nbrePoints});
    barre_->applique(b);
    bandeau_->applique(b);
}

QString TCinetiqueForm::statut() const
{
    return StatusBar1_->text();
}

void TCinetiqueForm::afficheMessage(const QString& texte)
{
    StatusBar1_->setText(texte);
}

// ---- Wavelength and blank --------------------------------------------------

void TCinetiqueForm::LambdaBtnClick()
{
    bandeau_->LambdaSE->valideSaisie();
    bandeau_->LambdaBtn->setEnabled(false);
    barre_->StartBtn->setEnabled(false);
    barre_->ZeroBtn->setEnabled(false);
    barre_->StopBtn->setEnabled(true);
    lambdaEnCours = true;
    blancFait = false;
    instrument_.setLambda(bandeau_->LambdaSE->Value());
}

void TCinetiqueForm::LambdaSEChange()
{
    lambdaFait = false;
    blancFait = false;
    setBoutons();
}

void TCinetiqueForm::ZeroBtnBisClick()
{
    instrument_.setZero();
}

// A wavelength or a zero the wait saw to its end counts as done, also when
// Stop ended it; one cut short by a line lost or closed does not. A command
// that never started (refused, or its handshake unanswered) changes nothing.
void TCinetiqueForm::commandeTerminee(TCommande genre, TIssueCommande issue)
{
    if (genre != TCommande::eLambda && genre != TCommande::eZero) return;
    if (issue == TIssueCommande::eEchouee) return;
    const bool compte = issue != TIssueCommande::eInterrompue;
    if (genre == TCommande::eLambda && compte) lambdaFait = true;
    if (genre == TCommande::eZero && compte) blancFait = true;
    setBoutons();
}

// ---- The run ---------------------------------------------------------------

// A run under way goes on while the question is open, and after "Annuler".
void TCinetiqueForm::StartBtnClick()
{
    NbreEditChange();
    demandeSauvegarde([this] { commenceRun(); });
}

void TCinetiqueForm::commenceRun()
{
    run_->commence(bandeau_->LambdaSE->Value());
    Graphe_.Reset();
    // The interrupted run must not stay under the new one.
    Oscillo_->redessine();
    setBoutons();
    TimerTimer();
}

void TCinetiqueForm::TimerTimer()
{
    run_->tic();
}

void TCinetiqueForm::montrePoint(int indice, int t, double A)
{
    const auto k = static_cast<std::size_t>(indice);
    Graphe_.mondeX->valeur[k] = t;
    bandeau_->PanelDuree->setText(texteDuree(t));
    bandeau_->PanelAbs->setText(texteAbsorbance(A));
    Graphe_.mondeY->valeur[k] = A;
    Graphe_.TraceUnPoint(indice);
    Graphe_.nbrePoints = static_cast<indiceVecteur>(indice + 1);
    barre_->SaveBtn->setEnabled(indice + 1 > 10);
}

// The run's points as a whole (thinned out, or read back), and its markers.
void TCinetiqueForm::reprendPoints()
{
    const TRunCinetique& r = *run_;
    Graphe_.mondeX->valeur = r.temps();
    Graphe_.mondeAbs->valeur = r.absorbances();
    Graphe_.nbrePoints = static_cast<indiceVecteur>(r.nbrePoints());
    Graphe_.listeRepere.clear();
    for (const TRunCinetique::TRepere& m : r.reperes()) Graphe_.listeRepere.push_back({m.t, m.texte});
}

// This Stop ends any wait of the link exactly as the main window's does,
// and the run with it.
void TCinetiqueForm::StopBtnClick()
{
    const bool attente = lambdaEnCours || instrument_.enCommande();
    if (attente) instrument_.StopBtnClick();
    lambdaEnCours = false;
    if (run_->acquisitionEnCours) arreteAcquisition();
}

// With more than 10 points the run stays; otherwise it is cleared.
void TCinetiqueForm::arreteAcquisition()
{
    Timer_->setActive(false);
    run_->arrete();
}

void TCinetiqueForm::ResetBtnClick()
{
    demandeSauvegarde([this] { run_->efface(); });
}

void TCinetiqueForm::effaceRun()
{
    Graphe_.Reset();
    Oscillo_->redessine();
    setBoutons();
    bandeau_->PanelDuree->clear();
    bandeau_->PanelAbs->clear();
}

// The marker bears the time of the press, whenever its text comes. Its box
// has no event loop of its own: a press often comes inside a reading's wait,
// and a modal loop opened there would hold that wait, and every reading after
// it, until the box closed.
void TCinetiqueForm::RepereBtnClick()
{
    const int t = run_->secondes();
    if (saisieRepere) {
        ajouteRepere(t, saisieRepere());
        return;
    }
    auto* boite = new QInputDialog(this);
    boite->setWindowTitle(QStringLiteral("Création d'un repère"));
    boite->setLabelText(QStringLiteral("Signification"));
    boite->setOkButtonText(QStringLiteral("OK"));
    boite->setCancelButtonText(QStringLiteral("Annuler"));
    // Wide enough for its title with the frame's buttons, and for a sentence:
    // the box takes its width from its field.
    if (auto* champ = boite->findChild<QLineEdit*>())
        champ->setMinimumWidth(boite->fontMetrics().horizontalAdvance(boite->windowTitle()) * 2 + 80);
    connect(boite, &QDialog::finished, this, [this, boite, t](int resultat) {
        boite->deleteLater();
        ajouteRepere(t, resultat == QDialog::Accepted ? boite->textValue() : QString());
    });
    boite->open();
}

// A cancelled box gives an empty text: the marker is added all the same.
void TCinetiqueForm::ajouteRepere(int t, const QString& texte)
{
    run_->ajouteRepere(t, texte);
}

void TCinetiqueForm::PrintBtnClick()
{
    Graphe_.Imprime(servicesImpression);
    Oscillo_->redessine();
}

bool TCinetiqueForm::SaveBtnClick()
{
    if (!exporte || !exporte()) return false;
    run_->exportee();
    return true;
}

// Choosing a destination also exports to it, and "Sauver" shows it.
void TCinetiqueForm::TabrelixMClick(QAction* item)
{
    item->setChecked(true);
    barre_->SaveBtn->setIcon(item->icon());
    SaveBtnClick();
}

// Before what would lose a run that has more than 10 points and was not
// exported since: "Oui" exports it first, and the operation goes on only once
// the run was handed over; "Non" lets it go on; "Annuler", or the box closed
// without an answer, cancels it.
void TCinetiqueForm::demandeSauvegarde(std::function<void()> suite)
{
    if (!run_->aSauvegarder()) {
        suite();
        return;
    }
    if (questionSauvegarde) {
        repondSauvegarde(questionSauvegarde(), suite);
        return;
    }
    ouvreQuestionSauvegarde(std::move(suite));
}

void TCinetiqueForm::repondSauvegarde(TReponseSauvegarde reponse, const std::function<void()>& suite)
{
    if (reponse == TReponseSauvegarde::eAnnuler) return;
    if (reponse == TReponseSauvegarde::eOui && !SaveBtnClick()) return;
    suite();
}

// Without an event loop of its own, as the marker's box: "Lancer" pressed
// during a run may come inside a reading's wait, and the run goes on behind
// the question.
void TCinetiqueForm::ouvreQuestionSauvegarde(std::function<void()> suite)
{
    auto* boite = new QMessageBox(QMessageBox::Question, QStringLiteral("Confirmer"), QStringLiteral("Sauvegarde"),
                                  QMessageBox::NoButton, this);
    QPushButton* oui = boite->addButton(QStringLiteral("Oui"), QMessageBox::YesRole);
    QPushButton* non = boite->addButton(QStringLiteral("Non"), QMessageBox::NoRole);
    QPushButton* annuler = boite->addButton(QStringLiteral("Annuler"), QMessageBox::RejectRole);
    boite->setDefaultButton(oui);
    boite->setEscapeButton(annuler);
    connect(boite, &QDialog::finished, this, [this, boite, oui, non, suite = std::move(suite)] {
        boite->deleteLater();
        const QAbstractButton* choisi = boite->clickedButton();
        repondSauvegarde(choisi == oui   ? TReponseSauvegarde::eOui
                         : choisi == non ? TReponseSauvegarde::eNon
                                         : TReponseSauvegarde::eAnnuler,
                         suite);
    });
    boite->open();
}

// ---- Journal ---------------------------------------------------------------

void TCinetiqueForm::restaureRun(const TCourbeRejouee& courbe, const QMap<QString, QString>& entete)
{
    if (run_->acquisitionEnCours) arreteAcquisition();
    run_->restaure(courbe, entete);
    bool lu = false;
    const int lambda = entete.value(QStringLiteral("lambda")).toInt(&lu);
    if (lu) {
        const QSignalBlocker bloque(bandeau_->LambdaSE);
        bandeau_->LambdaSE->setValue(lambda);
    }
    afficheTemps();
    setBoutons();
}

// ---- Closing ---------------------------------------------------------------

void TCinetiqueForm::ExitItemClick()
{
    close();
}

// The program ending closes every window: the closing steps are not for it.
// Otherwise the window hides itself once they are done, which may be after
// the question has been answered.
void TCinetiqueForm::closeEvent(QCloseEvent* evenement)
{
    if (instrument_.seFerme()) {
        QMainWindow::closeEvent(evenement);
        return;
    }
    evenement->ignore();
    FormClose();
}

// "Annuler", an export that did not take place or settings that could not be
// written leave the window open, with its run.
void TCinetiqueForm::FormClose()
{
    if (run_->acquisitionEnCours) arreteAcquisition();
    demandeSauvegarde([this] {
        try {
            ecritIni();
        } catch (const EEcritureIni& e) {
            signaleErreur(e.texte());
            return;
        }
        Timer_->setActive(false);
        hide();
    });
}

void TCinetiqueForm::avertit(const QString& texte)
{
    afficheMessage(texte);
    avertitSansAttendre(*this, texte, boiteErreur);
}

void TCinetiqueForm::signaleErreur(const QString& texte)
{
    if (boiteErreur) {
        boiteErreur(texte);
        return;
    }
    QMessageBox::critical(this, QStringLiteral("Lumko"), texte);
}

// ---- Time step and count ---------------------------------------------------

void TCinetiqueForm::NbreSpinUpClick()
{
    NbreEditChange();
    appliqueTemps(run_->reglage().nombreHaut());
}

void TCinetiqueForm::NbreSpinDownClick()
{
    NbreEditChange();
    appliqueTemps(run_->reglage().nombreBas());
}

// The field's text, once typed, through the count rule; a text that is not an
// integer is said, and the count in force comes back into the field.
void TCinetiqueForm::NbreEditChange()
{
    const QString texte = bandeau_->NbreEdit->text();
    if (texte == QString::number(NbreMax())) return;
    bool lu = false;
    const int nombre = texte.toInt(&lu);
    if (!lu) {
        signaleErreur(QStringLiteral("'%1' n'est pas une valeur entière correcte").arg(texte));
        afficheNombre();
        return;
    }
    ajusteNombre(nombre);
}

void TCinetiqueForm::ajusteNombre(std::int32_t nombre)
{
    appliqueTemps(run_->reglage().ajusteNombre(nombre));
}

void TCinetiqueForm::DureeSBUpClick()
{
    NbreEditChange();
    appliqueTemps(run_->pasHaut());
}

void TCinetiqueForm::DureeSBDownClick()
{
    NbreEditChange();
    appliqueTemps(run_->reglage().pasBas());
}

// A refused change leaves every value and display as it was, but for a
// typed count, which goes back to the count in force.
void TCinetiqueForm::appliqueTemps(bool applique)
{
    if (applique) {
        afficheTemps();
        return;
    }
    afficheNombre();
    afficheMessage(QStringLiteral("Changement refusé : la durée totale dépasserait 65535 s (%1)")
                       .arg(texteDuree(TReglageTemps::dureeMaxi)));
}

// Everything that follows from the step and the count: the count's field,
// the duration, the step's label, the time axis, the reading clock's period.
void TCinetiqueForm::afficheTemps()
{
    afficheNombre();
    bandeau_->DureeEdit->setText(texteDuree(DureeMesure()));
    bandeau_->LabelDeltat->setText(texteDeltat(DeltatMesure(), false));
    Graphe_.mondeX->maxi = DureeMesure();
    Timer_->setPeriode(reglage().periodeMs());
    Oscillo_->redessine();
}

// The count in force, always on the grid; written here, the field's text is
// no typed count, and sets off nothing.
void TCinetiqueForm::afficheNombre()
{
    const QString texte = QString::number(NbreMax());
    if (bandeau_->NbreEdit->text() == texte) return;
    const QSignalBlocker bloque(bandeau_->NbreEdit);
    bandeau_->NbreEdit->setText(texte);
}
