/*
 * Adds reference curves to the graph from files chosen through the menu item or dropped on the
 * window. The constructor appends the item and filters the window's drag events. Both paths end in
 * ajouteFichiers, which loads each file with chargeReference, asks the ε question at most once per
 * answer, and stops at the first cancel. It then hands the results to ajoute, which moves each
 * loaded curve into the graph, repaints once, and reports refusals and remarks in separate boxes.
 * conditions carries the offered concentration and path between sessions through litReglages and
 * ecritReglages.
 */
#include "spectrum/TActionsReference.h"

#include "common/Conversions.h"
#include "common/TFichierIni.h"
#include "graph/Tgraphe.h"
#include "import/ChargementReference.h"
#include "spectrum/TDialogueEpsilon.h"

#include <QAction>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QTimer>
#include <QUrl>

namespace {

// The section and keys that litReglages reads and ecritReglages writes.
const QString sectionReference = QStringLiteral("Reference");
const QString cleConcentration = QStringLiteral("Concentration");
const QString cleTrajet = QStringLiteral("Trajet");

QStringList choisitFichiers(QWidget* parent)
{
    QFileDialog dialogue(parent, QStringLiteral("Ajouter une courbe de référence"));
    dialogue.setAcceptMode(QFileDialog::AcceptOpen);
    dialogue.setFileMode(QFileDialog::ExistingFiles);
    // The filter string is split on ";;" into the list the dialog shows.
    dialogue.setNameFilters(TActionsReference::filtres.split(QStringLiteral(";;")));
    if (dialogue.exec() != QDialog::Accepted) return {};
    return dialogue.selectedFiles();
}

void avertit(QWidget* parent, const QString& texte)
{
    QMessageBox::warning(parent, QStringLiteral("Lumko"), texte);
}

void informe(QWidget* parent, const QString& texte)
{
    QMessageBox::information(parent, QStringLiteral("Lumko"), texte);
}

QString explicationEpsilon(const QString& chemin, TGrandeur grandeur, bool plusieurs)
{
    const QString valeurs = grandeur == TGrandeur::logEpsilon
                                ? QStringLiteral("les logarithmes des coefficients d'absorption molaire (log ε)")
                                : QStringLiteral("les coefficients d'absorption molaire ε (L·mol⁻¹·cm⁻¹)");
    QString t = QStringLiteral("Le fichier « %1 » donne %2. Pour le tracer en absorbance (A = ε × c × l), "
                               "indiquez la concentration de la solution et le trajet optique.")
                    .arg(QFileInfo(chemin).fileName(), valeurs);
    // plusieurs is true when more than one file was chosen together.
    if (plusieurs) t += QStringLiteral(" Ces valeurs serviront aussi aux autres fichiers de ce choix qui donnent ε.");
    return t;
}

// A value of the settings file, when it is one the question can offer.
double valeurPositive(const TFichierIni& ini, const QString& cle, double defaut)
{
    const std::optional<double> v = texteVersReelLu(ini.litChaine(sectionReference, cle, QString()).trimmed());
    // A value that is missing, does not parse, or is refused by TConditionsEpsilon::positif gives
    // defaut instead.
    return v && TConditionsEpsilon::positif(*v) ? *v : defaut;
}

// The local files a drag carries; none when it carries anything else.
QStringList fichiersLocaux(const QMimeData* donnees)
{
    QStringList chemins;
    if (!donnees || !donnees->hasUrls()) return chemins;
    for (const QUrl& url : donnees->urls()) {
        // A single non-local URL refuses the whole drag, so a mix of local and remote items yields
        // nothing.
        if (!url.isLocalFile()) return {};
        chemins << url.toLocalFile();
    }
    return chemins;
}

} // namespace

TActionsReference::TActionsReference(Tgraphe& graphe, QWidget& fenetre, QMenu& menu, std::function<void()> redessine)
    : QObject(&menu),
      dialogue(choisitFichiers),
      boiteErreur(avertit),
      boiteInformation(informe),
      questionEpsilon(TDialogueEpsilon::demande),
      graphe_(graphe),
      fenetre_(fenetre),
      redessine_(std::move(redessine))
{
    AjouteReferenceItem = menu.addAction(QStringLiteral("Ajouter une courbe de référence…"));
    AjouteReferenceItem->setToolTip(
        QStringLiteral("Ouvrir un spectre enregistré (Lumko, JCAMP-DX, tableur) et le garder pour comparaison"));
    // Queued: the file box must not open inside whoever triggered the item,
    // a screen reader's request for instance, which would wait for its end.
    connect(AjouteReferenceItem, &QAction::triggered, this, &TActionsReference::AjouteReferenceClick,
            Qt::QueuedConnection);
    fenetre_.setAcceptDrops(true);
    // The window's drag and drop events come to eventFilter.
    fenetre_.installEventFilter(this);
}

void TActionsReference::AjouteReferenceClick()
{
    const QStringList chemins = dialogue(&fenetre_);
    // An empty list, as on cancel, does nothing.
    if (!chemins.isEmpty()) ajouteFichiers(chemins);
}

int TActionsReference::ajouteFichiers(const QStringList& chemins)
{
    // One question for all the files chosen together, asked by the first
    // that needs it.
    std::optional<TConditionsEpsilon> reponse;
    const TDemandeConditions demande = [&](const QString& chemin, TGrandeur grandeur) {
        // Asked only while no answer is held; once given, the answer serves every later file of
        // this call.
        if (!reponse)
            reponse = questionEpsilon(&fenetre_, explicationEpsilon(chemin, grandeur, chemins.size() > 1), conditions);
        return reponse;
    };
    std::vector<TReferenceChargee> lues;
    for (const QString& chemin : chemins) {
        lues.push_back(chargeReference(chemin, demande));
        // The first cancel drops everything: files read before it are not added either.
        if (lues.back().annulee) return 0;
    }
    // conditions changes only when every file was read without a cancel, so the next question
    // offers these values.
    if (reponse) conditions = *reponse;
    return ajoute(lues);
}

int TActionsReference::ajoute(std::vector<TReferenceChargee>& lues)
{
    QStringList refus;
    QStringList remarques;
    int ajoutees = 0;
    for (TReferenceChargee& lue : lues) {
        if (!lue.courbe) {
            // A file without a curve adds its error to the refusals, and the other files are still
            // added.
            refus << lue.erreur;
            continue;
        }
        // The curve is moved out, which is why lues is taken by non-const reference.
        graphe_.AjouteReference(std::move(*lue.courbe));
        remarques << lue.remarques;
        ++ajoutees;
    }
    // One repaint for all the curves added, none when nothing was added.
    if (ajoutees > 0 && redessine_) redessine_();
    // Refusals are separated by a blank line, remarks by a single line break.
    if (!refus.isEmpty()) boiteErreur(&fenetre_, refus.join(QStringLiteral("\n\n")));
    if (!remarques.isEmpty()) boiteInformation(&fenetre_, remarques.join(u'\n'));
    return ajoutees;
}

void TActionsReference::litReglages(const TFichierIni& ini)
{
    const TConditionsEpsilon defaut;
    // Each value falls back to its own default independently of the other.
    conditions = {valeurPositive(ini, cleConcentration, defaut.concentration),
                  valeurPositive(ini, cleTrajet, defaut.trajet)};
}

void TActionsReference::ecritReglages(const TFichierIni& ini) const
{
    ini.ecritChaine(sectionReference, cleConcentration, reelVersTexte(conditions.concentration));
    ini.ecritChaine(sectionReference, cleTrajet, reelVersTexte(conditions.trajet));
}

bool TActionsReference::eventFilter(QObject* objet, QEvent* evenement)
{
    if (objet == &fenetre_ && evenement->type() == QEvent::DragEnter) {
        auto* entree = static_cast<QDragEnterEvent*>(evenement);
        if (!fichiersLocaux(entree->mimeData()).isEmpty()) entree->acceptProposedAction();
        // DragEnter is always consumed; it is accepted only with local files, so any other drag is
        // refused over the window.
        return true;
    }
    if (objet == &fenetre_ && evenement->type() == QEvent::Drop) {
        auto* depot = static_cast<QDropEvent*>(evenement);
        const QStringList chemins = fichiersLocaux(depot->mimeData());
        // A drop with nothing usable is consumed and ignored.
        if (chemins.isEmpty()) return true;
        depot->acceptProposedAction();
        // After the drop has returned: the program the files came from must
        // not wait while the boxes are open.
        QTimer::singleShot(0, this, [this, chemins] { ajouteFichiers(chemins); });
        return true;
    }
    // Any other event passes to the base filter.
    return QObject::eventFilter(objet, evenement);
}
