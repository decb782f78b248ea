/*
 * Adds to the graph's pop-up menu a "Renommer…" item and six curve operations, each paired with a
 * key on the graph view. A menu item reads the aimed curve when triggered, then defers to the next
 * event-loop turn; a view key is queued and carries no aim. Both reach renomme or lance. lance
 * checks that there are enough curves and builds a starting request from the graph's curves, view
 * and readout. It asks through the replaceable dialogue unless nothing needs asking, applies the
 * request to the graph and reports through the window's callbacks. Dialogs and boxes are
 * std::function members, so tests can swap them.
 */
#include "spectrum/TActionsCourbes.h"

#include "graph/LecturePoint.h"
#include "graph/Tgraphe.h"
#include "spectrum/TDialogueNom.h"
#include "spectrum/TDialogueOperation.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QShortcut>
#include <QTimer>
#include <QWidget>

#include <algorithm>

namespace {

std::optional<TDemandeOperation> demandeParDialogue(QWidget* parent, const TDemandeOperation& depart,
                                                    const std::vector<TCourbeGraphe>& courbes)
{
    TDialogueOperation dialogue(depart, courbes, parent);
    // A cancelled dialog yields no request, and lance then stops with nothing changed.
    if (dialogue.exec() != QDialog::Accepted) return std::nullopt;
    return dialogue.demande();
}

std::optional<std::pair<int, QString>> nomParDialogue(QWidget* parent, const std::vector<TCourbeGraphe>& courbes,
                                                      int depart)
{
    TDialogueNom dialogue(courbes, depart, parent);
    if (dialogue.exec() != QDialog::Accepted) return std::nullopt;
    // first is the chosen curve's index, second its new name.
    return std::make_pair(dialogue.courbe(), dialogue.nom());
}

void avertit(QWidget* parent, const QString& texte)
{
    QMessageBox::warning(parent, QStringLiteral("Lumko"), texte);
}

// The area in a box the screen reader reads, with a button that puts the
// same text on the clipboard.
void montreResultat(QWidget* parent, const QString& texte)
{
    QMessageBox boite(QMessageBox::Information, QStringLiteral("Lumko"), texte, QMessageBox::NoButton, parent);
    QPushButton* copier = boite.addButton(QStringLiteral("Copier"), QMessageBox::ActionRole);
    copier->setToolTip(QStringLiteral("Mettre ce résultat dans le presse-papiers"));
    boite.addButton(QStringLiteral("Fermer"), QMessageBox::RejectRole);
    boite.exec();
    // Only "Copier" copies; "Fermer" or any other way of closing the box leaves the clipboard as
    // it was.
    if (boite.clickedButton() == copier) QGuiApplication::clipboard()->setText(texte);
}

// "… a été ajoutée aux courbes conservées ; 50 points … laissés de côté."
QString phrase(const TIssueOperation& issue)
{
    QString texte = issue.texte;
    if (issue.remarques.isEmpty()) return texte;
    // The final period is dropped so that the remarks join one sentence: "A." with remarks "b" and
    // "c" gives "A ; b ; c.".
    if (texte.endsWith(u'.')) texte.chop(1);
    return texte + QStringLiteral(" ; ") + issue.remarques.join(QStringLiteral(" ; ")) + u'.';
}

bool parmi(const std::vector<TCourbeGraphe>& courbes, int indice)
{
    // Matches on the curve's indice, not on its position in the vector.
    return std::any_of(courbes.begin(), courbes.end(), [indice](const TCourbeGraphe& c) { return c.indice == indice; });
}

} // namespace

TActionsCourbes::TActionsCourbes(Tgraphe& graphe, QWidget& fenetre, QWidget& vue, QMenu& menu, TLiens liens)
    : QObject(&menu),
      dialogue(demandeParDialogue),
      dialogueNom(nomParDialogue),
      boiteErreur(avertit),
      boiteResultat(montreResultat),
      graphe_(graphe),
      fenetre_(fenetre),
      liens_(std::move(liens))
{
    // Added before the operations, so "Renommer…" comes first in the menu.
    ajouteRenommer(menu, vue);
    const struct {
        TOperation operation;
        const char* touche;
        const char* aide;
    } operations[] = {
        {TOperation::difference, "D", "Soustraire une autre courbe, interpolée aux mêmes longueurs d'onde"},
        {TOperation::rapport, "R", "Diviser par une autre courbe, interpolée aux mêmes longueurs d'onde"},
        {TOperation::ligneDeBase, "B", "Retirer une ligne de base passant par la courbe aux longueurs d'onde choisies"},
        {TOperation::lissage, "L", "Lisser la courbe (Savitzky-Golay)"},
        {TOperation::normalisation, "N", "Diviser la courbe par son maximum dans la vue"},
        {TOperation::aire, "I", "Aire sous la courbe entre deux longueurs d'onde, en A·nm"},
    };
    // One menu item and one view key per row, in the table's order.
    for (const auto& o : operations)
        ajouteAction(menu, vue, o.operation, QString::fromLatin1(o.touche), QString::fromUtf8(o.aide));
}

void TActionsCourbes::ajouteAction(QMenu& menu, QWidget& vue, TOperation operation, const QString& touche,
                                   const QString& aide)
{
    QAction* action = menu.addAction(libelleOperation(operation));
    action->setToolTip(aide);
    // Shown in the menu, and typed there; on the graph the same key is a
    // shortcut of its own, because it must not take the curve a right click
    // aimed at earlier.
    action->setShortcut(QKeySequence(touche));
    action->setShortcutContext(Qt::WidgetShortcut);
    // The aim is read as the item is chosen; the dialog opens once the item
    // has returned: not inside whoever triggered it, a screen reader's
    // request for instance, which would wait for its end.
    connect(action, &QAction::triggered, this, [this, operation] {
        // An empty courbeVisee link counts as no aim.
        const std::optional<int> visee = liens_.courbeVisee ? liens_.courbeVisee() : std::nullopt;
        QTimer::singleShot(0, this, [this, operation, visee] { lance(operation, visee); });
    });
    // Parented to the view, so the view owns it; it fires only while the view has focus, and the
    // queued connection lets lance run after the key's handling returns.
    auto* raccourci = new QShortcut(QKeySequence(touche), &vue);
    raccourci->setContext(Qt::WidgetShortcut);
    connect(raccourci, &QShortcut::activated, this, [this, operation] { lance(operation); }, Qt::QueuedConnection);
    // action() looks operations up with at(), which throws for an operation that is not in this
    // map.
    actions_[operation] = action;
}

void TActionsCourbes::ajouteRenommer(QMenu& menu, QWidget& vue)
{
    RenommerItem = menu.addAction(QStringLiteral("Renommer…"));
    RenommerItem->setToolTip(QStringLiteral("Donner un nom à une courbe conservée"));
    RenommerItem->setShortcut(QKeySequence(Qt::Key_F2));
    RenommerItem->setShortcutContext(Qt::WidgetShortcut);
    connect(RenommerItem, &QAction::triggered, this, [this] {
        const std::optional<int> visee = liens_.courbeVisee ? liens_.courbeVisee() : std::nullopt;
        QTimer::singleShot(0, this, [this, visee] { renomme(visee); });
    });
    auto* raccourci = new QShortcut(QKeySequence(Qt::Key_F2), &vue);
    raccourci->setContext(Qt::WidgetShortcut);
    // Like the operation keys, F2 on the view passes no aim.
    connect(raccourci, &QShortcut::activated, this, [this] { renomme(); }, Qt::QueuedConnection);
}

void TActionsCourbes::renomme(std::optional<int> visee)
{
    std::vector<TCourbeGraphe> conservees = courbesDuGraphe(graphe_);
    // Curves with a negative indice are dropped, leaving only those the dialog may rename.
    std::erase_if(conservees, [](const TCourbeGraphe& c) { return c.indice < 0; });
    if (conservees.empty()) {
        boiteErreur(&fenetre_, QStringLiteral("Aucune courbe conservée à renommer : « Conserver » garde le spectre."));
        return;
    }
    // The aim is used only if it is among these curves; e.g. aim 5 with kept curves 0 and 1 starts
    // on 1, the last.
    const int depart = visee && parmi(conservees, *visee) ? *visee : conservees.back().indice;
    const auto choix = dialogueNom(&fenetre_, conservees, depart);
    if (!choix) return;
    // The old name is read before renaming so that the status line can quote both names.
    const QString avant = nomCompletCourbe(graphe_, choix->first);
    // A refused name leaves the curve as it was and skips both the refresh and the status message.
    if (!renommeCourbe(graphe_, choix->first, choix->second)) {
        boiteErreur(&fenetre_, QStringLiteral("Nom refusé : une courbe a besoin d'un nom qui ne soit pas vide."));
        return;
    }
    if (liens_.apresAjout) liens_.apresAjout();
    if (liens_.statut)
        liens_.statut(QStringLiteral("« %1 » s'appelle maintenant « %2 ».").arg(avant, nomCompletCourbe(graphe_, choix->first)));
}

std::optional<QString> TActionsCourbes::manque(TOperation operation, const std::vector<TCourbeGraphe>& courbes) const
{
    if (courbes.empty())
        return QStringLiteral("Aucune courbe sur le graphe : enregistrez un spectre ou ajoutez une courbe de référence.");
    // Difference and ratio need a second curve; every other operation works on one.
    const bool deux = operation == TOperation::difference || operation == TOperation::rapport;
    if (deux && courbes.size() < 2)
        return QStringLiteral("Il faut deux courbes : ajoutez une courbe de référence ou conservez le spectre.");
    return std::nullopt;
}

TDemandeOperation TActionsCourbes::demandeDeDepart(TOperation operation, std::optional<int> visee) const
{
    const std::vector<TCourbeGraphe> courbes = courbesDuGraphe(graphe_);
    TDemandeOperation d;
    d.operation = operation;
    // With no curve the request holds only the operation; lance never gets here then, because
    // manque refuses an empty graph first.
    if (courbes.empty()) return d;
    if (visee && parmi(courbes, *visee))
        d.courbe = *visee;
    else
        d.courbe = courbes.front().indice == TPointLu::courante ? TPointLu::courante : courbes.back().indice;
    d.autre = d.courbe;
    // Searched from the end for the first curve other than d.courbe: with curves [current, 0, 1]
    // and the current one chosen, autre is 1; with 1 chosen, it is 0. With a single curve autre
    // stays equal to courbe.
    for (auto c = courbes.rbegin(); c != courbes.rend(); ++c) {
        if (c->indice != d.courbe) {
            d.autre = c->indice;
            break;
        }
    }
    const TZoom vue = graphe_.vueAffichee();
    const std::optional<double> lue = liens_.lambdaLue ? liens_.lambdaLue() : std::nullopt;
    if (lue) d.lambdas = {*lue};
    // min and max keep debut ≤ fin even when the view's axis runs from high to low.
    d.debut = std::min(vue.xMin, vue.xMax);
    d.fin = std::max(vue.xMin, vue.xMax);
    if (operation == TOperation::aire) bornesAire(d, lue);
    return d;
}

// An area starts on what is both shown and on the curve: from the readout's
// wavelength when it stands there, else from the start of that stretch, to
// its end.
void TActionsCourbes::bornesAire(TDemandeOperation& d, std::optional<double> lue) const
{
    const TCourbe c = courbeDuGraphe(graphe_, d.courbe);
    if (c.lambda.empty()) return;
    const auto [mini, maxi] = std::minmax_element(c.lambda.begin(), c.lambda.end());
    // The overlap of the view and the curve's span: a view of 300–700 nm and a curve of 400–900 nm
    // give 400 to 700.
    const double bas = std::max(d.debut, *mini);
    const double haut = std::min(d.fin, *maxi);
    // No overlap leaves the view's range as the request's bounds.
    if (bas >= haut) return;
    // The readout starts the area only inside [bas, haut): 450 gives 450–700, while 700 or 350
    // gives 400–700.
    d.debut = lue && *lue >= bas && *lue < haut ? *lue : bas;
    d.fin = haut;
}

void TActionsCourbes::lance(TOperation operation, std::optional<int> visee)
{
    const std::vector<TCourbeGraphe> courbes = courbesDuGraphe(graphe_);
    if (const auto m = manque(operation, courbes)) {
        boiteErreur(&fenetre_, *m);
        return;
    }
    const TDemandeOperation depart = demandeDeDepart(operation, visee);
    // Normalising the only curve leaves no choice to ask, so the dialog is skipped.
    const bool sansQuestion = operation == TOperation::normalisation && courbes.size() == 1;
    const std::optional<TDemandeOperation> demande = sansQuestion ? depart : dialogue(&fenetre_, depart, courbes);
    if (!demande) return;
    const TIssueOperation issue = appliqueOperation(graphe_, *demande);
    if (!issue.reussie) {
        boiteErreur(&fenetre_, issue.texte);
        return;
    }
    // An area adds no curve, so the after-add callback is skipped and the number also goes to a
    // box the user can copy from.
    if (operation != TOperation::aire && liens_.apresAjout) liens_.apresAjout();
    if (liens_.statut) liens_.statut(phrase(issue));
    if (operation == TOperation::aire) boiteResultat(&fenetre_, phrase(issue));
}
