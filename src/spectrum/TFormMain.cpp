#include "spectrum/TFormMain.h"

#include "common/TFichierIni.h"
#include "graph/TLecteurGraphe.h"
#include "graph/TVueGraphe.h"
#include "widgets/CadreFenetre.h"
#include "widgets/TActionsImage.h"
#include "rapport/TActionsRapport.h"
#include "spectrum/RapportSpectre.h"
#include "spectrum/TActionsCourbes.h"
#include "widgets/TActionsSon.h"
#include "spectrum/TActionsReference.h"
#include "spectrum/TActionsSession.h"
#include "spectrum/TBarreSpectre.h"
#include "spectrum/TComboPorts.h"
#include "spectrum/TDialogueChoixPort.h"
#include "widgets/TGroupeRadio.h"
#include "widgets/TListeCoches.h"
#include "spectrum/TPanneauSpectre.h"
#include "widgets/TSpinEdit.h"

#include <QAction>
#include <QCloseEvent>
#include <QDateTime>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QTime>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QShortcut>
#include <QStatusBar>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <exception>

TFormMain::TFormMain(const TCheminsIni& cheminIni, QWidget* parent)
    : QMainWindow(parent), servicesImpression(TServicesImpression::standard()), cheminIni_(cheminIni)
{
    construitFenetre();
    mesure_ = std::make_unique<TMesureSpectre>(*this, puits_, cheminIni_, TJournalMesures::dossierParDefaut());
    journalConservees_ =
        std::make_unique<TJournalMesures>(TJournalMesures::dossierParDefaut(), QStringLiteral("conservees"));
    relieLiaison();
    connect(mesure_.get(), &TMesureSpectre::courbeCommence, this, &TFormMain::nouvelleCourbe);
    for (TJournalMesures* j : {&mesure_->journal(), journalConservees_.get()}) {
        synchroniseChaqueSeconde(*this, *j);
        surveilleJournal(*j);
    }
    relieControles();
    FormCreate();
}

TFormMain::~TFormMain()
{
    // The kinetics window reaches the link until its very end.
    if (cinetique_ != nullptr && cinetique_->parent() == this) delete cinetique_.data();
    FormDestroy();
    mesure_.reset();
    // The view draws on the graph: it goes before the graph does.
    delete vue_;
    vue_ = nullptr;
}

// ---- Construction ----------------------------------------------------------

void TFormMain::construitFenetre()
{
    setWindowTitle(titre);
    setObjectName(QStringLiteral("FormMain"));
    barre_ = new TBarreSpectre(this);
    addToolBar(Qt::TopToolBarArea, barre_);

    auto* centre = new QWidget(this);
    auto* disposition = new QHBoxLayout(centre);
    disposition->setContentsMargins(0, 0, 0, 0);
    disposition->setSpacing(0);
    panneau_ = new TPanneauSpectre(centre);
    disposition->addWidget(panneau_);
    vue_ = new TVueGraphe(graphe_, centre);
    vue_->setObjectName(QStringLiteral("PaintBox1"));
    vue_->setAccessibleName(QStringLiteral("Graphe"));
    vue_->setToolTip(QStringLiteral(
        "Clic droit : supprimer une courbe conservée, calculer sur les courbes, copier ou enregistrer l'image"));
    vue_->setFocusPolicy(Qt::TabFocus);
    vue_->setContextMenuPolicy(Qt::DefaultContextMenu);
    vue_->installEventFilter(this);
    auto* lecteur = new TLecteurGraphe(graphe_, *vue_);
    disposition->addWidget(vue_, 1);
    setCentralWidget(centre);

    grapheMenu_ = new QMenu(this);
    grapheMenu_->setObjectName(QStringLiteral("GrapheMenu"));
    deleteCourbeItem_ = grapheMenu_->addAction(QStringLiteral("Suppr. la courbe"));
    actionsReference_ = new TActionsReference(graphe_, *this, *grapheMenu_, [this] {
        vue_->redessine();
        journaliseConservees();
    });
    actionsSession_ = new TActionsSession(*this, *grapheMenu_);
    grapheMenu_->addSeparator();
    actionsCourbes_ = new TActionsCourbes(
        graphe_, *this, *vue_, *grapheMenu_,
        {[lecteur] { return lecteur->visible() ? std::optional<double>(lecteur->point().x) : std::nullopt; },
         [this] { return courbeProche >= 0 ? std::optional<int>(courbeProche) : std::nullopt; },
         [this] {
             vue_->redessine();
             journaliseConservees();
         },
         [this](const QString& texte) { afficheMessage(texte); }});
    grapheMenu_->addSeparator();
    actionsSon_ = new TActionsSon(
        graphe_, *this, *vue_, *grapheMenu_,
        {[lecteur] { return lecteur->visible() ? std::optional<TPointLu>(lecteur->point()) : std::nullopt; },
         [this](const QString& texte) { afficheMessage(texte); }, {}});
    grapheMenu_->addSeparator();
    actionsImage_ = new TActionsImage(graphe_, *this, *grapheMenu_);
    actionsRapport_ = new TActionsRapport(
        graphe_, *this, *grapheMenu_, cheminIni_,
        {[this, lecteur] { return contenuRapportSpectre(*panneau_, *mesure_, &lecteur->picsGraphe()); },
         [this] { return enCommande(); }, [this](const QString& texte) { afficheMessage(texte); }});
    grapheMenu_->addSeparator();
    lecteur->ajouteAuMenu(*grapheMenu_);
    lecteur->ajouteMenuPics(*grapheMenu_);
    lecteur->ajouteMenuLegende(*grapheMenu_);

    StatusBar1_ = ajouteLigneEtat(*this);
    resize(tailleDepart());
}

// 717 x 552 when the desktop's font lets every control show at that size;
// with a larger font, just what shows them all (no tool bar button hidden
// behind the overflow arrow, no panel control cut off).
QSize TFormMain::tailleDepart() const
{
    const QSize voulue(717, 552);
    return {std::max(voulue.width(), barre_->sizeHint().width()),
            std::max(voulue.height(), minimumSizeHint().height())};
}

void TFormMain::relieControles()
{
    relieBarre();
    reliePanneau();
    connect(deleteCourbeItem_, &QAction::triggered, this, &TFormMain::DeleteCourbeItemClick);
    auto* echap = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    echap->setContext(Qt::WindowShortcut);
    connect(echap, &QShortcut::activated, this, [this] {
        if (barre_->StopBtn->isEnabled()) barre_->StopBtn->click();
    });
}

void TFormMain::relieBarre()
{
    TBarreSpectre& b = *barre_;
    connect(b.ConnectBtn, &QToolButton::clicked, this, &TFormMain::ConnectBtnClick);
    connect(b.BlancBtn, &QToolButton::clicked, this, &TFormMain::BlancBtnClick);
    connect(b.SpectreBtn, &QToolButton::clicked, this, &TFormMain::SpectreBtnClick);
    connect(b.AddBtn, &QToolButton::clicked, this, &TFormMain::AddBtnClick);
    connect(b.StopBtn, &QToolButton::clicked, this, &TFormMain::StopBtnClick);
    connect(b.PrintBtn, &QToolButton::clicked, this, &TFormMain::PrintBtnClick);
    connect(b.SaveBtn, &QToolButton::clicked, this, &TFormMain::SaveBtnClick);
    for (QAction* item : {b.TabrelixM, b.ClipM, b.FileM})
        // Queued: choosing a destination saves at once, and the boxes that
        // follow must not open inside the request of whoever chose it.
        connect(item, &QAction::triggered, this, [this, item] { TabrelixMClick(item); },
                Qt::QueuedConnection);
    connect(b.CinetiqueBtn, &QToolButton::clicked, this, &TFormMain::CinetiqueBtnClick);
    connect(b.ExitBtn, &QToolButton::clicked, this, &TFormMain::ExitBtnClick);
    b.CinetiqueBtn->setEnabled(false);
}

void TFormMain::reliePanneau()
{
    TPanneauSpectre& p = *panneau_;
    connect(p.DebutSE, &TSpinEdit::Change, this, &TFormMain::DebutSEChange);
    connect(p.FinSE, &TSpinEdit::Change, this, &TFormMain::DebutSEChange);
    connect(p.YRG, &TGroupeRadio::Click, this, &TFormMain::YRGClick);
    connect(p.AffDeriveeCB, &TListeCoches::itemChanged, this, &TFormMain::AffDeriveeCBClick);
    connect(p.LambdaBtn, &QPushButton::clicked, this, &TFormMain::LambdaBtnClick);
    connect(p.ZeroBtn, &QPushButton::clicked, this, &TFormMain::ZeroBtnClick);
    connect(p.AbsBtn, &QPushButton::clicked, this, &TFormMain::AbsBtnClick);
    connect(p.ComPorts, &QComboBox::activated, this, &TFormMain::ComPortsChange);
    connect(p.ComPorts, &TComboPorts::ouverture, this, [this] { liaison().listePorts(); });
    connect(p.RechercheBtn, &QPushButton::clicked, this, [this] { liaison().basculeRecherche(); });
}

// Until the first refresh (the window's first activation) nothing that talks
// to the instrument may be pressed, whatever the window manager does.
void TFormMain::FormCreate()
{
    panneau_->DebutSE->setMinValue(190);
    panneau_->FinSE->setMaxValue(1100);
    preparesGraphe();
    mesure_->changePlage(panneau_->DebutSE->Value(), panneau_->FinSE->Value());
    for (QWidget* w : std::initializer_list<QWidget*>{
             barre_->BlancBtn, barre_->SpectreBtn, barre_->AddBtn, barre_->StopBtn,
             barre_->PrintBtn, barre_->SaveBtn, panneau_->LambdaBtn, panneau_->ZeroBtn,
             panneau_->AbsBtn})
        w->setEnabled(false);
    litIni();
}

void TFormMain::preparesGraphe()
{
    graphe_.SetMonde(190, 0, 1100, 3);
    graphe_.mondeX->nom = QStringLiteral("λ");
    graphe_.mondeX->unite = QStringLiteral("nm");
    graphe_.mondeX->signif = QStringLiteral("longueur d'onde");
    graphe_.mondeX->zeroInclus = false;
    graphe_.mondeAbs->nom = QStringLiteral("A");
    graphe_.mondeAbs->unite.clear();
    graphe_.mondeAbs->signif = QStringLiteral("absorbance");
    graphe_.mondeAbs->zeroInclus = true;
    graphe_.MondeTrans->nom = QStringLiteral("T");
    graphe_.MondeTrans->unite = QStringLiteral("%");
    // Kept as a fraction (the exchange files carry it so), shown in %.
    graphe_.MondeTrans->facteurAffichage = 100;
    graphe_.MondeTrans->signif = QStringLiteral("transmittance");
    graphe_.MondeTrans->zeroInclus = true;
    graphe_.mondeY = graphe_.mondeAbs.get();
    graphe_.ChercheMonde();
}

void TFormMain::FormActivate()
{
    setBoutons();
}

void TFormMain::changeEvent(QEvent* evenement)
{
    if (evenement->type() == QEvent::ActivationChange && isActiveWindow()) FormActivate();
    QMainWindow::changeEvent(evenement);
}

// The waits for the instrument are nested event loops: they must end before
// the window can go, or the program would never leave them.
void TFormMain::closeEvent(QCloseEvent* evenement)
{
    mesure_->setFermeture();
    QMainWindow::closeEvent(evenement);
}

void TFormMain::FormDestroy()
{
    if (detruite_) return;
    detruite_ = true;
    if (liaison().VoieSerie.Open()) liaison().VoieSerie.setOpen(false);
    try {
        ecritIni();
    } catch (const EEcritureIni& e) {
        afficheErreur(e.texte());
    } catch (const std::exception& e) {
        afficheErreur(QString::fromLocal8Bit(e.what()));
    }
}

void TFormMain::ExitBtnClick()
{
    close();
}

void TFormMain::restaure()
{
    metAuPremierPlan(*this);
}

// ---- Settings --------------------------------------------------------------

void TFormMain::litIni()
{
    const TFichierIni ini(cheminIni_);
    TPanneauSpectre& p = *panneau_;
    liaison().VoieSerie.setComNumber(
        static_cast<quint16>(ini.litEntier(QStringLiteral("VoieSerie"), QStringLiteral("ComNumber"), 1)));
    // The range rule runs after each end is read, changed or not: values equal
    // to the fields' own (500 to 800) would otherwise leave their first bounds,
    // and the end is brought to at least the start + 100.
    p.DebutSE->setValue(ini.litEntier(QStringLiteral("Lambda"), QStringLiteral("Debut"), 500));
    DebutSEChange();
    p.FinSE->setValue(ini.litEntier(QStringLiteral("Lambda"), QStringLiteral("Fin"), 600));
    DebutSEChange();
    // Above the slowest: the slowest; below 0 (no speed, which the instrument
    // would refuse): "moyenne", as without the key.
    const int vitesse = ini.litEntier(QStringLiteral("Vitesse"), QStringLiteral("Valeur"), 2);
    p.VitesseRG->setItemIndex(vitesse < 0 ? 2 : std::min(vitesse, 4));
    const int ordonnee = ini.litBooleen(QStringLiteral("Graphe"), QStringLiteral("Yabs"), true) ? 0 : 1;
    if (ordonnee != p.YRG->ItemIndex()) {
        p.YRG->setItemIndex(ordonnee);
        YRGClick();
    }
    actionsReference_->litReglages(ini);
    actionsSession_->litIni(ini);
    actionsSon_->litIni(ini);
    liaison().listePorts();
}

void TFormMain::ecritIni()
{
    const TFichierIni ini(cheminIni_);
    const TPanneauSpectre& p = *panneau_;
    ini.ecritEntier(QStringLiteral("Lambda"), QStringLiteral("Debut"), p.DebutSE->valeurTexte());
    ini.ecritEntier(QStringLiteral("Lambda"), QStringLiteral("Fin"), p.FinSE->valeurTexte());
    ini.ecritEntier(QStringLiteral("Vitesse"), QStringLiteral("Valeur"), p.VitesseRG->ItemIndex());
    ini.ecritBooleen(QStringLiteral("Graphe"), QStringLiteral("Yabs"), p.YRG->ItemIndex() == 0);
    ini.ecritEntier(QStringLiteral("VoieSerie"), QStringLiteral("ComNumber"),
                    liaison().VoieSerie.ComNumber());
    actionsReference_->ecritReglages(ini);
    actionsSession_->ecritIni(ini);
    actionsSon_->ecritIni(ini);
}

// ---- The link's host -------------------------------------------------------

// Direct: the link's waits go on as soon as the window shows what they said.
void TFormMain::relieLiaison()
{
    const TLiaison& l = mesure_->liaison();
    constexpr auto direct = Qt::DirectConnection;
    connect(&l, &TLiaison::messageAffiche, this, &TFormMain::afficheMessage, direct);
    connect(&l, &TLiaison::boutonsARafraichir, this, &TFormMain::setBoutons, direct);
    connect(&l, &TLiaison::stopActive, this, &TFormMain::activeStop, direct);
    connect(&l, &TLiaison::absorbanceAffichee, this, &TFormMain::afficheAbs, direct);
    connect(&l, &TLiaison::listePortsChangee, this, &TFormMain::setListePorts, direct);
}

QString TFormMain::statut() const
{
    return StatusBar1_->text();
}

void TFormMain::afficheMessage(const QString& texte)
{
    ecritStatut(texte);
    Q_EMIT messageAffiche(texte);
}

// The same text again is not written again, so not heard again. A text
// longer than the window (what to do about a refused port) shows whole as
// the line's tool tip.
void TFormMain::ecritStatut(const QString& texte)
{
    if (StatusBar1_->text() == texte) return;
    StatusBar1_->setText(texte);
    StatusBar1_->setToolTip(texte);
    Q_EMIT statutChange(texte);
}

// What the link imposes (a lost line, a reason kept) stands in for the
// prompt: a refresh never flips the status line to the prompt and back.
void TFormMain::setBoutons()
{
    const TMesureSpectre& m = *mesure_;
    const TLiaison& l = m.liaison();
    const TBoutonsSpectre b = boutonsSpectre({l.VoieSerie.Open(), m.etatSpectre, l.enCommande(), m.BlancFait,
                                              m.spectreFait, graphe_.nbrePoints, l.rechercheEnCours(),
                                              graphe_.dataSaved});
    const QString impose = l.messageImpose();
    afficheMessage(impose.isEmpty() ? b.invite : impose);
    barre_->applique(b);
    panneau_->applique(b);
    if (impose.isEmpty() && !b.etat.isEmpty()) ecritStatut(b.etat);
}

void TFormMain::activeStop()
{
    barre_->StopBtn->setEnabled(true);
}

void TFormMain::afficheAbs(const QString& texte)
{
    panneau_->AbsEdit->setText(texte);
}

void TFormMain::setListePorts(const QStringList& entrees, int selection)
{
    TComboPorts* liste = panneau_->ComPorts;
    const QSignalBlocker bloque(liste);
    liste->clear();
    liste->addItems(entrees);
    liste->setCurrentIndex(selection);
}

int TFormMain::choisitPort(const QStringList& entrees)
{
    if (dialoguePort) return dialoguePort(entrees);
    return TDialogueChoixPort::choisit(this, entrees);
}

void TFormMain::afficheErreur(const QString& texte)
{
    if (boiteErreur) {
        boiteErreur(texte);
        return;
    }
    QMessageBox::critical(this, QStringLiteral("Lumko"), texte);
}

void TFormMain::setCinetique(QWidget* cinetique)
{
    cinetique_ = cinetique;
}

void TFormMain::setOuvreCinetique(std::function<void()> ouvre)
{
    ouvreCinetique_ = std::move(ouvre);
    barre_->CinetiqueBtn->setEnabled(static_cast<bool>(ouvreCinetique_));
}

// ---- Ports -----------------------------------------------------------------

void TFormMain::ConnectBtnClick()
{
    const bool enfonce = barre_->ConnectBtn->isChecked();
    liaison().ConnectBtnClick(enfonce);
    // Saying why the port did not open spares the user a guess.
    if (enfonce && !liaison().VoieSerie.Open() && !liaison().VoieSerie.erreur().isEmpty())
        afficheMessage(liaison().VoieSerie.erreur());
}

void TFormMain::ComPortsChange()
{
    liaison().ComPortsChange(panneau_->ComPorts->currentText());
}

// ---- Commands --------------------------------------------------------------

void TFormMain::valideSaisies()
{
    panneau_->DebutSE->valideSaisie();
    panneau_->FinSE->valideSaisie();
    panneau_->LambdaSE->valideSaisie();
}

void TFormMain::BlancBtnClick()
{
    valideSaisies();
    const bool fait = mesure_->blanc(panneau_->DebutSE->Value(), panneau_->FinSE->Value());
    const QString raison = statut();
    setBoutons();
    if (!fait) afficheEchecBlanc(raison);
}

// A blank that failed leaves the window idle: the pointer says so, and the
// status line keeps why, rather than being emptied by the refresh.
void TFormMain::afficheEchecBlanc(const QString& raison)
{
    liaison().pointeurNormal();
    if (!raison.isEmpty()) afficheMessage(raison);
}

// The range typed just before the press counts, and the blank must cover it.
// A set-up that failed leaves the previous curve whole, and the status line
// keeps why.
void TFormMain::SpectreBtnClick()
{
    valideSaisies();
    const int debut = panneau_->DebutSE->Value();
    const int fin = panneau_->FinSE->Value();
    using D = TMesureSpectre::TDepart;
    const D depart = mesure_->BlancFait ? mesure_->lanceSpectre(debut, fin, vitesseChoisie()) : D::eHorsBlanc;
    if (depart == D::eHorsBlanc) {
        setBoutons();
        afficheMessage(texteHorsBlanc.arg(debut).arg(fin));
    } else if (depart == D::eReglageEchoue) {
        const QString raison = statut();
        setBoutons();
        if (!raison.isEmpty() && !seFerme()) afficheMessage(raison);
    }
}

// The instrument takes the speeds 1 to 5 only: with none chosen (or one out
// of the group), "moyenne" is chosen, and shown.
int TFormMain::vitesseChoisie()
{
    TGroupeRadio& vitesses = *panneau_->VitesseRG;
    if (vitesses.ItemIndex() < 0 || vitesses.ItemIndex() >= vitesses.nombre()) vitesses.setItemIndex(2);
    return vitesses.ItemIndex();
}

void TFormMain::StopBtnClick()
{
    liaison().StopBtnClick();
}

void TFormMain::abandonne(const QString& raison)
{
    liaison().abandonne(raison);
}

void TFormMain::ZeroBtnClick()
{
    setZero();
}

void TFormMain::AbsBtnClick()
{
    demandeAbs();
}

void TFormMain::setLambda(int lambda)
{
    mesure_->setLambda(lambda);
}

void TFormMain::setZero()
{
    mesure_->setZero();
}

void TFormMain::demandeAbs()
{
    mesure_->demandeAbs();
}

bool TFormMain::enCommande() const
{
    return mesure_->liaison().enCommande();
}

bool TFormMain::auRepos() const
{
    return mesure_->auRepos();
}

void TFormMain::LambdaBtnClick()
{
    panneau_->LambdaSE->valideSaisie();
    setLambda(panneau_->LambdaSE->Value());
}

// ---- Range, ordinate, derivatives ------------------------------------------

void TFormMain::DebutSEChange()
{
    TSpinEdit& debut = *panneau_->DebutSE;
    TSpinEdit& fin = *panneau_->FinSE;
    debut.setMaxValue(fin.Value() - 100);
    fin.setMinValue(debut.Value() + 100);
    mesure_->changePlage(debut.Value(), fin.Value());
}

void TFormMain::YRGClick()
{
    graphe_.mondeY = panneau_->YRG->ItemIndex() == 0 ? graphe_.mondeAbs.get() : graphe_.MondeTrans.get();
    vue_->redessine();
}

void TFormMain::AffDeriveeCBClick()
{
    for (int k = 1; k <= 3; ++k) graphe_.traceDer[static_cast<std::size_t>(k)] = panneau_->deriveeCochee(k);
    vue_->redessine();
}

// ---- Kept curves -----------------------------------------------------------

void TFormMain::AddBtnClick()
{
    graphe_.AddCourbeCourante();
    // Named after when it was measured, so that the legend, the report and
    // the files tell the afternoon's scans apart; "Renommer…" changes it.
    const QTime heure = heureCourbe_.isValid() ? heureCourbe_ : QTime::currentTime();
    graphe_.listeDonnees.back().nom = QStringLiteral("Spectre ") + heure.toString(QStringLiteral("HH:mm"));
    barre_->AddBtn->setEnabled(false);
    vue_->redessine();
    journaliseConservees();
}

bool TFormMain::eventFilter(QObject* objet, QEvent* evenement)
{
    if (objet == vue_ && evenement->type() == QEvent::MouseButtonPress) {
        const auto* souris = static_cast<QMouseEvent*>(evenement);
        const QPoint p = souris->position().toPoint();
        PaintBox1MouseDown(souris->button(), p.x(), p.y());
        if (souris->button() == Qt::RightButton) grapheMenu_->popup(souris->globalPosition().toPoint());
    }
    // The menu key and Shift+F10 open the same menu, for whoever has no
    // mouse (not every platform turns them into a context menu event); the
    // right button has opened it already.
    if (objet == vue_ && evenement->type() == QEvent::KeyPress) {
        const auto* touche = static_cast<QKeyEvent*>(evenement);
        if (touche->key() == Qt::Key_Menu || (touche->key() == Qt::Key_F10 && touche->modifiers() == Qt::ShiftModifier)) {
            ouvreMenuGrapheAuClavier();
            return true;
        }
    }
    if (objet == vue_ && evenement->type() == QEvent::ContextMenu) {
        if (static_cast<QContextMenuEvent*>(evenement)->reason() == QContextMenuEvent::Keyboard) ouvreMenuGrapheAuClavier();
        return true;
    }
    return QMainWindow::eventFilter(objet, evenement);
}

void TFormMain::ouvreMenuGrapheAuClavier()
{
    courbeProche = -1;
    grapheMenu_->popup(vue_->mapToGlobal(vue_->rect().center()));
}

void TFormMain::PaintBox1MouseDown(Qt::MouseButton bouton, int x, int y)
{
    if (bouton == Qt::RightButton) courbeProche = graphe_.CourbeProche(x, y);
}

void TFormMain::DeleteCourbeItemClick()
{
    if (courbeProche < 0 || courbeProche >= static_cast<int>(graphe_.listeDonnees.size())) return;
    graphe_.SupprimeCourbe(courbeProche);
    courbeProche = -1;
    vue_->redessine();
    journaliseConservees();
}

void TFormMain::PrintBtnClick()
{
    graphe_.Imprime(servicesImpression);
    vue_->redessine();
}

void TFormMain::SaveBtnClick()
{
    if (exporte && exporte()) mesure_->courbeTransmise();
}

// ---- Journal ---------------------------------------------------------------

// A new curve begins with the first point of a scan.
void TFormMain::nouvelleCourbe()
{
    heureCourbe_ = QTime::currentTime();
    // The curve before may reach further than this one: drawn point by
    // point over it, its ends would stay on screen.
    vue_->redessine();
    // The last kept curve is no longer a copy of the current one.
    if (!graphe_.listeDonnees.empty()) journaliseConservees();
}

void TFormMain::restaureSpectre(const TCourbeRejouee& courbe, const QMap<QString, QString>& entete)
{
    mesure_->restaure(courbe);
    restaurePlage(entete.value(QStringLiteral("debut")), entete.value(QStringLiteral("fin")));
    vue_->redessine();
    setBoutons();
}

// A whole list after the one before: a crash while it is written leaves the
// one before. Once the file has grown well beyond one list, it starts anew.
void TFormMain::journaliseConservees()
{
    TJournalMesures& j = *journalConservees_;
    const auto& liste = graphe_.listeDonnees;
    if (liste.empty()) {
        j.abandonne();
        return;
    }
    constexpr qsizetype tailleMax = 4 * 1024 * 1024;
    if ((!j.ouvert() && j.protege()) || j.taille() > tailleMax)
        j.commence({{QStringLiteral("fenetre"), QStringLiteral("conservees")},
                    {QStringLiteral("date"), QDateTime::currentDateTime().toString(Qt::ISODate)}});
    j.ajouteDebutListe();
    for (const Tdonnees& c : liste) {
        j.ajouteCourbe(c.nom);
        for (int k = 0; k < c.nombre; ++k) {
            const auto i = static_cast<std::size_t>(k);
            j.ajoutePoint(k, {c.X[i], c.A[i], c.T[i]});
        }
    }
    j.ajouteFinListe(static_cast<int>(liste.size()), graphe_.dataSaved);
    j.synchronise();
}

void TFormMain::restaureConservees(const TConserveesRejouees& conservees)
{
    graphe_.listeDonnees.clear();
    for (const TCourbeConservee& c : conservees.courbes)
        graphe_.listeDonnees.push_back({c.colonnes[0], c.colonnes[1], c.colonnes[2], c.nombre, c.nom});
    // Only a current curve brought back with them can be the last one's original.
    graphe_.dataSaved = conservees.derniereCourante && graphe_.nbrePoints > 0;
    journalConservees_->reprend();
    vue_->redessine();
    setBoutons();
}

// A journal the disk refuses does not stop the measurement: the user is told
// at once, without a box that would hold up the points coming in.
void TFormMain::surveilleJournal(TJournalMesures& journal)
{
    journal.surPanne = [this](const QString& raison) { avertit(TJournalMesures::texteNonProtege.arg(raison)); };
    journal.surReprise = [this] { afficheMessage(TJournalMesures::texteProtegeANouveau); };
}

void TFormMain::avertit(const QString& texte)
{
    afficheMessage(texte);
    avertitSansAttendre(*this, texte, boiteErreur);
}

// Each end bounds the other (the range rule): an end that moves away from the
// other goes first, so that the second finds room within its bounds. A start
// that goes down is always free to (its lower bound is fixed), after which
// the end's lower bound is the new start + 100; otherwise the end goes first,
// bounded below by the old start + 100, no more than the new start + 100.
void TFormMain::restaurePlage(const QString& texteDebut, const QString& texteFin)
{
    TSpinEdit& debutSE = *panneau_->DebutSE;
    TSpinEdit& finSE = *panneau_->FinSE;
    bool debutLu = false;
    bool finLu = false;
    const int debut = texteDebut.toInt(&debutLu);
    const int fin = texteFin.toInt(&finLu);
    if (debutLu && debut < debutSE.Value()) {
        debutSE.setValue(debut);
        if (finLu) finSE.setValue(fin);
        return;
    }
    if (finLu) finSE.setValue(fin);
    if (debutLu) debutSE.setValue(debut);
}

// Choosing a destination also exports to it, and "Sauver" shows it.
void TFormMain::TabrelixMClick(QAction* item)
{
    item->setChecked(true);
    barre_->SaveBtn->setIcon(item->icon());
    SaveBtnClick();
}

void TFormMain::CinetiqueBtnClick()
{
    if (ouvreCinetique_) ouvreCinetique_();
}
