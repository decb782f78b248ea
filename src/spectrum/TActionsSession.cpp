#include "spectrum/TActionsSession.h"

#include "common/TFichierIni.h"
#include "graph/TVueGraphe.h"
#include "session/EcritureSession.h"
#include "session/LectureSession.h"
#include "session/SessionGraphe.h"
#include "spectrum/TFormMain.h"
#include "spectrum/TPanneauSpectre.h"
#include "widgets/TGroupeRadio.h"
#include "widgets/TListeCoches.h"
#include "widgets/TSpinEdit.h"

#include <QAction>
#include <QCheckBox>
#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>

namespace {

const QString section = QStringLiteral("Session");
const QString cleDossier = QStringLiteral("Dossier");

QString choisit(QWidget* parent, const QString& titre, const QString& dossier, bool enregistrement)
{
    QFileDialog dialogue(parent, titre, dossier);
    dialogue.setAcceptMode(enregistrement ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialogue.setFileMode(enregistrement ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialogue.setNameFilters(TActionsSession::filtres.split(QStringLiteral(";;")));
    if (enregistrement) dialogue.setDefaultSuffix(session::extension);
    if (dialogue.exec() != QDialog::Accepted || dialogue.selectedFiles().isEmpty()) return {};
    return dialogue.selectedFiles().constFirst();
}

QString choisitEnregistrement(QWidget* parent, const QString& dossier)
{
    return choisit(parent, QStringLiteral("Enregistrer la session"), dossier, true);
}

QString choisitOuverture(QWidget* parent, const QString& dossier)
{
    return choisit(parent, QStringLiteral("Ouvrir une session"), dossier, false);
}

// "Non" first: what would be lost is the user's.
bool demande(QWidget* parent, const QString& texte)
{
    QMessageBox boite(QMessageBox::Question, QStringLiteral("Lumko"), texte, QMessageBox::NoButton, parent);
    const QPushButton* oui = boite.addButton(QStringLiteral("Oui"), QMessageBox::YesRole);
    QPushButton* non = boite.addButton(QStringLiteral("Non"), QMessageBox::NoRole);
    boite.setDefaultButton(non);
    boite.setEscapeButton(non);
    boite.exec();
    return boite.clickedButton() == oui;
}

void avertit(QWidget* parent, const QString& texte)
{
    QMessageBox::warning(parent, QStringLiteral("Lumko"), texte);
}

void informe(QWidget* parent, const QString& texte)
{
    QMessageBox::information(parent, QStringLiteral("Lumko"), texte);
}

QString pluriel(int n, const QString& mot)
{
    return QStringLiteral("%1 %2%3").arg(n).arg(mot, n > 1 ? QStringLiteral("s") : QString());
}

// "Session « mardi.lumko » ouverte : courbe courante de 401 points, 2 courbes conservées."
QString texteOuverte(const QString& chemin, const TSession& s)
{
    const QString courante = s.courante.nombre > 0
                                 ? QStringLiteral("courbe courante de ") + pluriel(s.courante.nombre, QStringLiteral("point"))
                                 : QStringLiteral("pas de courbe courante");
    const int n = static_cast<int>(s.conservees.size());
    return QStringLiteral("Session « %1 » ouverte : %2, %3 %4.")
        .arg(QFileInfo(chemin).fileName(), courante, pluriel(n, QStringLiteral("courbe")),
             n > 1 ? QStringLiteral("conservées") : QStringLiteral("conservée"));
}

} // namespace

TActionsSession::TActionsSession(TFormMain& fenetre, QMenu& menu)
    : QObject(&menu),
      dialogueEnregistrement(choisitEnregistrement),
      dialogueOuverture(choisitOuverture),
      questionRemplacement(demande),
      boiteErreur(avertit),
      boiteInformation(informe),
      fenetre_(fenetre)
{
    EnregistreSessionItem = menu.addAction(QStringLiteral("Enregistrer la session…"));
    EnregistreSessionItem->setToolTip(QStringLiteral(
        "Enregistrer dans un fichier la courbe courante, les courbes conservées, les repères, le zoom et les réglages"));
    OuvreSessionItem = menu.addAction(QStringLiteral("Ouvrir une session…"));
    OuvreSessionItem->setToolTip(
        QStringLiteral("Remplacer les courbes du graphe et les réglages par ceux d'une session enregistrée"));
    // Queued: the file box must not open inside whoever triggered the item.
    connect(EnregistreSessionItem, &QAction::triggered, this, &TActionsSession::EnregistreSessionClick,
            Qt::QueuedConnection);
    connect(OuvreSessionItem, &QAction::triggered, this, &TActionsSession::OuvreSessionClick, Qt::QueuedConnection);
}

TActionsSession::~TActionsSession() = default;

void TActionsSession::litIni(const TFichierIni& ini)
{
    dossier_ = ini.litChaine(section, cleDossier, QString());
}

// Written only once a session was chosen: a settings file without sessions
// gets no section for them.
void TActionsSession::ecritIni(const TFichierIni& ini) const
{
    if (!dossier_.isEmpty()) ini.ecritChaine(section, cleDossier, dossier_);
}

// A folder whose name breaks a line cannot be kept in the settings file.
void TActionsSession::retiensDossier(const QString& chemin)
{
    const QString dossier = QFileInfo(chemin).absolutePath();
    if (!dossier.contains(u'\n') && !dossier.contains(u'\r')) dossier_ = dossier;
}

bool TActionsSession::mesureEnCours(const QString& action)
{
    const TEtatSpectre etat = fenetre_.mesure().etatSpectre;
    if (etat != TEtatSpectre::esBlancEnCours && etat != TEtatSpectre::esSpectreEnCours) return false;
    boiteErreur(&fenetre_, texteEnMesure.arg(action));
    return true;
}

void TActionsSession::EnregistreSessionClick()
{
    if (mesureEnCours(QStringLiteral("enregistrée"))) return;
    const QString chemin = dialogueEnregistrement(&fenetre_, dossier_);
    if (chemin.isEmpty()) return;
    retiensDossier(chemin);
    enregistre(chemin);
}

void TActionsSession::OuvreSessionClick()
{
    if (mesureEnCours(QStringLiteral("ouverte"))) return;
    const QString chemin = dialogueOuverture(&fenetre_, dossier_);
    if (chemin.isEmpty()) return;
    retiensDossier(chemin);
    ouvre(chemin);
}

bool TActionsSession::enregistre(const QString& chemin)
{
    if (mesureEnCours(QStringLiteral("enregistrée"))) return false;
    int ecartes = 0;
    auto session = std::make_unique<TSession>(sessionFenetre(ecartes));
    const QString raison = ecritSession(chemin, texteSession(*session, QDateTime::currentDateTime()));
    if (!raison.isEmpty()) {
        boiteErreur(&fenetre_, QStringLiteral("Impossible d'enregistrer la session « %1 » : %2.")
                                   .arg(QDir::toNativeSeparators(chemin), raison));
        return false;
    }
    derniere_ = std::move(session);
    const QString nom = QFileInfo(chemin).fileName();
    fenetre_.afficheMessage(QStringLiteral("Session enregistrée dans « %1 »").arg(nom));
    if (ecartes > 0)
        boiteInformation(&fenetre_, QStringLiteral("La session « %1 » est enregistrée sans %2 dont la valeur n'est "
                                                   "pas un nombre fini.")
                                        .arg(nom, ecartes == 1 ? QStringLiteral("un point ou repère")
                                                               : QStringLiteral("%1 points ou repères").arg(ecartes)));
    return true;
}

// The file is read whole before anything is asked or changed; the question
// comes only when curves would be lost.
bool TActionsSession::ouvre(const QString& chemin)
{
    if (mesureEnCours(QStringLiteral("ouverte"))) return false;
    TSessionLue lue = lisSession(chemin);
    if (!lue.session) {
        boiteErreur(&fenetre_, lue.erreur);
        return false;
    }
    if (courbesNonSauvees() && !questionRemplacement(&fenetre_, question.arg(QFileInfo(chemin).fileName())))
        return false;
    const Tdonnees& courante = lue.session->courante;
    if (!fenetre_.mesure().remplaceCourbe({courante.X, courante.A, courante.T}, courante.nombre)) {
        mesureEnCours(QStringLiteral("ouverte"));
        return false;
    }
    appliqueCourbes(*lue.session);
    appliqueReglages(lue.session->reglages);
    fenetre_.PaintBox1().redessine();
    fenetre_.setBoutons();
    fenetre_.afficheMessage(texteOuverte(chemin, *lue.session));
    derniere_ = std::move(lue.session);
    return true;
}

// A typed range counts, as it does before any command reads it.
TSession TActionsSession::sessionFenetre(int& ecartes)
{
    fenetre_.panneau().DebutSE->valideSaisie();
    fenetre_.panneau().FinSE->valideSaisie();
    TSession s;
    ecartes = prendDuGraphe(fenetre_.graphe(), s);
    s.reglages = reglagesFenetre();
    return s;
}

// The blank is the range the measurement knows it still covers. A speed
// that the panel does not show is the one a scan would take, "moyenne".
TReglagesSession TActionsSession::reglagesFenetre() const
{
    TPanneauSpectre& p = fenetre_.panneau();
    const TMesureSpectre& m = fenetre_.mesure();
    TReglagesSession r;
    r.debut = p.DebutSE->Value();
    r.fin = p.FinSE->Value();
    const int vitesse = p.VitesseRG->ItemIndex();
    r.vitesse = vitesse < 0 || vitesse > session::vitesseMax ? 2 : vitesse;
    if (m.BlancFait) r.blanc = TPlageBlanc{m.oldMin, m.oldMax};
    r.transmittance = p.YRG->ItemIndex() == 1;
    for (int k = 1; k <= 3; ++k) r.derivees[static_cast<std::size_t>(k - 1)] = p.deriveeCochee(k);
    return r;
}

// A current curve whose journal still runs was neither handed over nor
// saved in a session; kept curves are saved nowhere else. What the last
// session saved or opened holds is saved.
bool TActionsSession::courbesNonSauvees() const
{
    const Tgraphe& g = fenetre_.graphe();
    const bool courante = g.nbrePoints > 0 && fenetre_.journal().taille() > 0;
    if (!courante && g.listeDonnees.empty()) return false;
    auto actuelle = std::make_unique<TSession>();
    prendDuGraphe(g, *actuelle);
    return !(derniere_ && memesCourbes(*derniere_, *actuelle));
}

// The kept curves' journal follows them; with none, a journal this window
// never wrote (one left for the next start-up's question) stays as it is.
void TActionsSession::appliqueCourbes(const TSession& session)
{
    rendAuGraphe(session, fenetre_.graphe());
    const TJournalMesures& j = fenetre_.journalConservees();
    if (!session.conservees.empty() || j.ouvert() || j.taille() > 0) fenetre_.journaliseConservees();
}

// The range goes in as a journaled curve's does, and the range rule keeps
// its ends 100 nm apart. The blank is the instrument's, not the file's: a
// blank made another day counts for nothing, and the one made today stays
// as long as it covers the range.
void TActionsSession::appliqueReglages(const TReglagesSession& r)
{
    TPanneauSpectre& p = fenetre_.panneau();
    fenetre_.restaurePlage(QString::number(r.debut), QString::number(r.fin));
    p.VitesseRG->setItemIndex(r.vitesse);
    const int ordonnee = r.transmittance ? 1 : 0;
    if (p.YRG->ItemIndex() != ordonnee) {
        p.YRG->setItemIndex(ordonnee);
        fenetre_.YRGClick();
    }
    for (int k = 1; k <= 3; ++k) p.AffDeriveeCB->coche(k - 1)->setChecked(r.derivees[static_cast<std::size_t>(k - 1)]);
}
