/*
 * The sound and speech actions of a graph. Each one is a menu item and also a key shortcut on the
 * view, and both are queued to the same method. courbeSonore turns a curve of the graph into a
 * TCourbeSonore holding wavelengths, absorbances, displayed values and the view's bounds. The note
 * builders turn that into notes for son_.joue. ecouteEnCours_ records whether a whole curve is
 * playing: it is set from joue's result and cleared by fini, arrete, reference and joueLecture.
 * The window must call lectureAjoutee for each reading and runTerminee at the end of a run. Status
 * messages go through liens_.statut only when it is set.
 */
#include "widgets/TActionsSon.h"

#include "common/TFichierIni.h"
#include "graph/OperationsGraphe.h"
#include "graph/TLecteurGraphe.h"
#include "graph/Tgraphe.h"
#include "son/EnregistrementWav.h"
#include "son/ResumeCourbe.h"
#include "son/SyntheseSon.h"

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QInputDialog>
#include <QKeyEvent>
#include <QMenu>
#include <QMessageBox>
#include <QShortcut>
#include <QSignalBlocker>
#include <QTimer>
#include <QWidget>

#include <cmath>

namespace {

// The last name is preselected. The chosen name is mapped back to its index by position; with
// duplicate names, indexOf returns the first match. Cancelling returns nullopt.
std::optional<int> choisitCourbe(QWidget* parent, const QStringList& noms, const std::vector<int>& indices)
{
    bool ok = false;
    const QString nom = QInputDialog::getItem(parent, QStringLiteral("Écouter la courbe conservée"),
                                              QStringLiteral("Courbe :"), noms, noms.size() - 1, false, &ok);
    const auto i = noms.indexOf(nom);
    if (!ok || i < 0) return std::nullopt;
    return indices[static_cast<std::size_t>(i)];
}

QString fichierWav(QWidget* parent)
{
    // Proposes courbe.wav in the home folder; cancelling returns an empty string.
    return QFileDialog::getSaveFileName(parent, QStringLiteral("Enregistrer le son"),
                                        QDir::home().filePath(QStringLiteral("courbe.wav")),
                                        QStringLiteral("Son WAV (*.wav)"));
}

void avertit(QWidget* parent, const QString& texte)
{
    QMessageBox::warning(parent, QStringLiteral("Lumko"), texte);
}

} // namespace

TActionsSon::TActionsSon(Tgraphe& graphe, QWidget& fenetre, QWidget& vue, QMenu& menu, TLiens liens)
    : QObject(&menu),
      choixCourbe(choisitCourbe),
      dialogueFichier(fichierWav),
      boiteErreur(avertit),
      graphe_(graphe),
      fenetre_(fenetre),
      vue_(vue),
      liens_(std::move(liens)),
      son_(this)
{
    EcouterItem = ajoute(menu, vue, QStringLiteral("Écouter la courbe"), QKeySequence(Qt::Key_E),
                         QStringLiteral("Jouer la courbe en notes depuis le point lu ; la même touche met en pause et reprend"),
                         &TActionsSon::ecoute);
    ReferenceItem = ajoute(menu, vue, QStringLiteral("Note de référence"), QKeySequence(Qt::Key_H),
                           QStringLiteral("Jouer les notes du bas, du milieu et du haut de l'échelle"),
                           &TActionsSon::reference);
    ConserveeItem = ajoute(menu, vue, QStringLiteral("Écouter la courbe conservée…"),
                           QKeySequence(Qt::SHIFT | Qt::Key_E), QStringLiteral("Choisir une courbe conservée et la jouer"),
                           &TActionsSon::ecouteConservee);
    ArreterItem = ajoute(menu, vue, QStringLiteral("Arrêter le son"), QKeySequence(Qt::Key_S),
                         QStringLiteral("Arrêter tout ce qui joue"), &TActionsSon::arrete);
    ResumeItem = ajoute(menu, vue, QStringLiteral("Résumé"), QKeySequence(Qt::Key_M),
                        QStringLiteral("Dire la forme de la courbe dans la ligne d'état"), &TActionsSon::resume);
    EnregistrerItem = ajoute(menu, vue, QStringLiteral("Enregistrer le son…"), QKeySequence(Qt::Key_W),
                             QStringLiteral("Écrire le son de la courbe dans un fichier WAV"), &TActionsSon::enregistre);
    // Messages from the sound engine go to the status line.
    connect(&son_, &TSon::message, this, [this](const QString& texte) { statut(texte); });
    // Once playback ends, the next E starts the curve again instead of toggling a pause.
    connect(&son_, &TSon::fini, this, [this] { ecouteEnCours_ = false; });
    // The filter lets a note follow each move of the readout made by a walking key.
    vue.installEventFilter(this);
}

// Shown in the menu and typed there; on the graph the same key is a shortcut
// of its own. Both act once the request has returned: a screen reader's
// request never waits for a dialog.
QAction* TActionsSon::ajoute(QMenu& menu, QWidget& vue, const QString& texte, const QKeySequence& touche,
                             const QString& aide, void (TActionsSon::*methode)())
{
    QAction* action = menu.addAction(texte);
    action->setToolTip(aide);
    action->setShortcut(touche);
    action->setShortcutContext(Qt::WidgetShortcut);
    connect(action, &QAction::triggered, this, methode, Qt::QueuedConnection);
    auto* raccourci = new QShortcut(touche, &vue);
    raccourci->setContext(Qt::WidgetShortcut);
    connect(raccourci, &QShortcut::activated, this, methode, Qt::QueuedConnection);
    return action;
}

void TActionsSon::statut(const QString& texte) const
{
    if (liens_.statut) liens_.statut(texte);
}

bool TActionsSon::transmittance() const
{
    // A null mondeY counts as absorbance; only the transmittance world counts as T.
    return graphe_.mondeY != nullptr && graphe_.mondeY == graphe_.MondeTrans.get();
}

TCourbeSonore TActionsSon::courbeSonore(int indice) const
{
    const TCourbe c = courbeDuGraphe(graphe_, indice);
    TCourbeSonore s;
    s.x = c.lambda;
    s.a = c.valeur;
    s.y = c.valeur;
    // T in %, as the graph draws it.
    if (transmittance())
        for (double& v : s.y) v = 100 * std::pow(10.0, -v);
    const TZoom vue = graphe_.vueAffichee();
    // min and max keep yBas below yHaut even if the view's bounds are reversed.
    s.yBas = std::min(vue.yMin, vue.yMax);
    s.yHaut = std::max(vue.yMin, vue.yMax);
    s.limite = absorbanceLimite;
    return s;
}

// Pause and resume while a curve plays (not a note of the walk); else the
// current curve from the readout's point on.
void TActionsSon::ecoute()
{
    // Pause and resume apply only while a curve plays; when pauseOuReprise returns false, the
    // curve starts afresh below.
    if (ecouteEnCours_ && son_.pauseOuReprise()) {
        statut(son_.enPause() ? QStringLiteral("Son en pause.") : QStringLiteral("Lecture de la courbe reprise."));
        return;
    }
    const TCourbeSonore c = courbeSonore(TPointLu::courante);
    if (c.x.empty()) {
        statut(QStringLiteral("Aucune courbe à écouter : enregistrez un spectre ou une cinétique."));
        return;
    }
    const std::optional<TPointLu> lu = liens_.pointLu ? liens_.pointLu() : std::nullopt;
    // The readout's point is used only when it lies on the current curve: a readout at point 12
    // starts the curve there, and anything else starts at 0.
    const int debut = lu && lu->courbe == TPointLu::courante ? lu->indice : 0;
    // joue's result is recorded, so a curve that fails to start does not turn E into pause.
    ecouteEnCours_ = son_.joue(notesCourbe(c, son_.reglages, debut));
    if (ecouteEnCours_)
        statut(debut > 0 ? QStringLiteral("Lecture de la courbe depuis le point lu.") : QStringLiteral("Lecture de la courbe."));
}

void TActionsSon::reference()
{
    const TZoom vue = graphe_.vueAffichee();
    const double bas = std::min(vue.yMin, vue.yMax);
    const double haut = std::max(vue.yMin, vue.yMax);
    const QLocale locale;
    const QString nom = transmittance() ? QStringLiteral("T") : QStringLiteral("A");
    const QString unite = transmittance() ? QStringLiteral(" %") : QString();
    // Bottom, middle and top of the view: for a view from 0 to 2, the levels are 0, 1 and 2.
    std::vector<double> niveaux = {bas, (bas + haut) / 2, haut};
    // Reference notes are not a curve, so a following E does not try to pause them.
    ecouteEnCours_ = false;
    // Values are shown with 3 significant digits and the unit after each, for example "T = 0 %, 50
    // % et 100 %".
    if (son_.joue(notesReference(niveaux, bas, haut, son_.reglages)))
        statut(QStringLiteral("Notes de référence : %1 = %2%5, %3%5 et %4%5.")
                   .arg(nom, locale.toString(bas, 'g', 3), locale.toString((bas + haut) / 2, 'g', 3),
                        locale.toString(haut, 'g', 3), unite));
}

void TActionsSon::ecouteConservee()
{
    QStringList noms;
    std::vector<int> indices;
    for (const TCourbeGraphe& c : courbesDuGraphe(graphe_)) {
        // Only curves with a non-negative index are offered.
        if (c.indice < 0) continue;
        noms << c.nom;
        indices.push_back(c.indice);
    }
    if (indices.empty()) {
        boiteErreur(&fenetre_, QStringLiteral("Aucune courbe conservée à écouter sur ce graphe."));
        return;
    }
    const std::optional<int> choix = choixCourbe(&fenetre_, noms, indices);
    if (!choix) return;
    // A chosen curve always plays from its first point.
    ecouteEnCours_ = son_.joue(notesCourbe(courbeSonore(*choix), son_.reglages));
    if (ecouteEnCours_)
        statut(QStringLiteral("Lecture de « %1 ».").arg(nomCompletCourbe(graphe_, *choix)));
}

void TActionsSon::arrete()
{
    // Checked before stopping, so "Son arrêté." appears only if something was playing.
    const bool jouait = son_.enCours();
    ecouteEnCours_ = false;
    son_.arrete();
    if (jouait) statut(QStringLiteral("Son arrêté."));
}

void TActionsSon::resume()
{
    // When the window supplies its own summary, it replaces the one built here.
    if (liens_.resume) {
        statut(liens_.resume());
        return;
    }
    const TCourbeSonore c = courbeSonore(TPointLu::courante);
    TSpectreResume s;
    s.lambda = c.x;
    s.y = c.y;
    if (transmittance()) {
        s.nom = QStringLiteral("T");
        s.unite = QStringLiteral(" %");
        // In transmittance, the summary names T, in % with one decimal; otherwise TSpectreResume
        // keeps its own defaults.
        s.decimales = 1;
    }
    statut(resumeSpectre(s));
}

void TActionsSon::enregistre()
{
    const TCourbeSonore c = courbeSonore(TPointLu::courante);
    if (c.x.empty()) {
        boiteErreur(&fenetre_, QStringLiteral("Aucune courbe à enregistrer : enregistrez un spectre ou une cinétique."));
        return;
    }
    const QString chemin = dialogueFichier(&fenetre_);
    if (chemin.isEmpty()) return;
    // The file holds the whole curve from its first point, at the sample rate of the current
    // settings.
    const auto echantillons = synthetiseNotes(notesCourbe(c, son_.reglages), son_.reglages);
    const QString erreur = enregistreWav(chemin, echantillons, son_.reglages.frequenceEchantillonnage);
    // A write error goes both to the status line and to the error box.
    if (!erreur.isEmpty()) {
        statut(erreur);
        boiteErreur(&fenetre_, erreur);
        return;
    }
    statut(QStringLiteral("Son de la courbe enregistré dans %1.").arg(QDir::toNativeSeparators(chemin)));
}

void TActionsSon::joueLecture()
{
    const std::optional<TPointLu> lu = liens_.pointLu ? liens_.pointLu() : std::nullopt;
    // Does nothing without a readout, or when the readout is on no curve.
    if (!lu || lu->courbe == TPointLu::aucune) return;
    ecouteEnCours_ = false;
    son_.joue(noteDuPoint(courbeSonore(lu->courbe), lu->indice, son_.reglages), false);
}

// The readout moves on the key first (its filter was installed before);
// the note follows, once it has.
bool TActionsSon::eventFilter(QObject* objet, QEvent* evenement)
{
    if (objet == &vue_ && evenement->type() == QEvent::KeyPress
        && toucheDeMarche(static_cast<QKeyEvent*>(evenement)->key()))
        QTimer::singleShot(0, this, &TActionsSon::joueLecture);
    // The key is not consumed, so the view and its other filters still receive it.
    return QObject::eventFilter(objet, evenement);
}

void TActionsSon::ajouteChaqueLecture(QMenu& menu)
{
    // litIni tests this pointer before use, so calling this method is optional.
    ChaqueLectureItem = menu.addAction(QStringLiteral("Son à chaque lecture"));
    ChaqueLectureItem->setToolTip(QStringLiteral("Jouer la note de chaque nouvelle lecture et dire les étapes de la cinétique"));
    ChaqueLectureItem->setCheckable(true);
    ChaqueLectureItem->setChecked(son_.chaqueLecture);
    ChaqueLectureItem->setShortcut(QKeySequence(Qt::Key_V));
    ChaqueLectureItem->setShortcutContext(Qt::WidgetShortcut);
    connect(ChaqueLectureItem, &QAction::toggled, this, [this](bool coche) {
        son_.chaqueLecture = coche;
        statut(coche ? QStringLiteral("Son à chaque lecture : chaque nouvelle lecture joue sa note.")
                     : QStringLiteral("Son à chaque lecture arrêté."));
    });
    auto* raccourci = new QShortcut(QKeySequence(Qt::Key_V), &vue_);
    raccourci->setContext(Qt::WidgetShortcut);
    // V toggles the action, which runs the toggled handler above.
    connect(raccourci, &QShortcut::activated, ChaqueLectureItem, &QAction::toggle, Qt::QueuedConnection);
}

// The reading's note on the view's scale, centred: a run has no right end
// while it grows.
void TActionsSon::lectureAjoutee(int indice, int t, double a)
{
    // Reading 0 begins a run, so the milestones start over.
    if (indice == 0) jalons_.recommence();
    // Milestones are tracked even with sound off, so they stay in step with the run.
    const std::optional<QString> jalon = jalons_.lecture(a);
    if (!son_.chaqueLecture) return;
    TCourbeSonore c = courbeSonore(TPointLu::courante);
    // A one-point curve that keeps the current view's bounds, so the note sits on the view's
    // scale.
    c.x = {static_cast<double>(t)};
    c.y = c.a = {a};
    // No single note while a whole curve plays, so the curve is not cut off.
    if (!ecouteEnCours_) son_.joue(noteDuPoint(c, 0, son_.reglages));
    if (jalon) statut(*jalon);
}

void TActionsSon::runTerminee()
{
    const std::optional<QString> fin = jalons_.fin();
    // The end milestone is consumed in every case but announced only when sound follows each
    // reading.
    if (son_.chaqueLecture && fin) statut(*fin);
}

void TActionsSon::litIni(const TFichierIni& ini)
{
    son_.litIni(ini);
    if (ChaqueLectureItem != nullptr) {
        // Signals blocked: loading the settings does not fire the toggled handler and its status
        // message.
        const QSignalBlocker bloque(ChaqueLectureItem);
        ChaqueLectureItem->setChecked(son_.chaqueLecture);
    }
}

void TActionsSon::ecritIni(const TFichierIni& ini) const
{
    son_.ecritIni(ini);
}
