#include "spectrum/TActionsReference.h"

#include "graph/Tgraphe.h"
#include "import/ChargementReference.h"

#include <QAction>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QTimer>
#include <QUrl>

namespace {

QStringList choisitFichiers(QWidget* parent)
{
    QFileDialog dialogue(parent, QStringLiteral("Ajouter une courbe de référence"));
    dialogue.setAcceptMode(QFileDialog::AcceptOpen);
    dialogue.setFileMode(QFileDialog::ExistingFiles);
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

// The local files a drag carries; none when it carries anything else.
QStringList fichiersLocaux(const QMimeData* donnees)
{
    QStringList chemins;
    if (!donnees || !donnees->hasUrls()) return chemins;
    for (const QUrl& url : donnees->urls()) {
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
    fenetre_.installEventFilter(this);
}

void TActionsReference::AjouteReferenceClick()
{
    const QStringList chemins = dialogue(&fenetre_);
    if (!chemins.isEmpty()) ajouteFichiers(chemins);
}

int TActionsReference::ajouteFichiers(const QStringList& chemins)
{
    QStringList refus;
    QStringList remarques;
    int ajoutees = 0;
    for (const QString& chemin : chemins) {
        TReferenceChargee lue = chargeReference(chemin);
        if (!lue.courbe) {
            refus << lue.erreur;
            continue;
        }
        graphe_.AjouteReference(std::move(*lue.courbe));
        remarques << lue.remarques;
        ++ajoutees;
    }
    if (ajoutees > 0 && redessine_) redessine_();
    if (!refus.isEmpty()) boiteErreur(&fenetre_, refus.join(QStringLiteral("\n\n")));
    if (!remarques.isEmpty()) boiteInformation(&fenetre_, remarques.join(u'\n'));
    return ajoutees;
}

bool TActionsReference::eventFilter(QObject* objet, QEvent* evenement)
{
    if (objet == &fenetre_ && evenement->type() == QEvent::DragEnter) {
        auto* entree = static_cast<QDragEnterEvent*>(evenement);
        if (!fichiersLocaux(entree->mimeData()).isEmpty()) entree->acceptProposedAction();
        return true;
    }
    if (objet == &fenetre_ && evenement->type() == QEvent::Drop) {
        auto* depot = static_cast<QDropEvent*>(evenement);
        const QStringList chemins = fichiersLocaux(depot->mimeData());
        if (chemins.isEmpty()) return true;
        depot->acceptProposedAction();
        // After the drop has returned: the program the files came from must
        // not wait while the boxes are open.
        QTimer::singleShot(0, this, [this, chemins] { ajouteFichiers(chemins); });
        return true;
    }
    return QObject::eventFilter(objet, evenement);
}
