#include "rapport/TPageRapport.h"

#include "graph/Polices.h"
#include "graph/TMiseEnPage.h"
#include "graph/TPicsGraphe.h"
#include "graph/TSurfaceQPainter.h"
#include "graph/Tgraphe.h"
#include "rapport/TexteRapport.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QSaveFile>
#include <QTextDocument>

#include <algorithm>

namespace {

// Without ligatures: a PDF reader copies "ti" and "fi" drawn as one glyph
// as nothing at all, and a search for "Échantillon" would miss the word.
QFont policeTexte()
{
    QFont police(famillePolice(QStringLiteral("Calibri")));
    police.setPointSizeF(10.5);
    police.setStyleStrategy(QFont::PreferNoShaping);
    return police;
}

QString raisonOuverture(const QString& chemin)
{
    return QFileInfo(QFileInfo(chemin).absolutePath()).exists() ? QStringLiteral("le fichier ne peut être créé")
                                                                : QStringLiteral("le dossier n'existe pas");
}

const QString echecEcriture = QStringLiteral("l'écriture a échoué (disque plein ?)");

} // namespace

TPageRapport::TPageRapport(Tgraphe& graphe, const TNomsRapport& noms, const QDateTime& date, TContenuRapport contenu)
    : graphe_(graphe), contenu_(std::move(contenu)),
      titre_(noms.titre.trimmed().isEmpty() ? contenu_.genre : noms.titre.trimmed()),
      htmlHaut_(htmlEnTeteRapport(noms, date, contenu_)), htmlBas_(htmlSuiteRapport(graphe, contenu_))
{
}

QPageLayout TPageRapport::miseEnPage()
{
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(15, 15, 15, 15),
                       QPageLayout::Millimeter);
}

QString TPageRapport::imprime(QPrinter& imprimante)
{
    imprimante.setPageOrientation(QPageLayout::Portrait);
    imprimante.setDocName(titre_);
    QPainter peintre;
    if (!peintre.begin(&imprimante))
        return QStringLiteral("L'impression n'a pas pu commencer : vérifiez l'imprimante.");
    dessine(peintre, imprimante.colorMode() == QPrinter::GrayScale);
    const bool termine = peintre.end() && imprimante.printerState() != QPrinter::Error;
    return termine ? QString() : QStringLiteral("L'impression a échoué : le rapport n'a pas été imprimé.");
}

// Drawn in memory first: the PDF writer does not look at what its device
// took, and a file system that fills up may take the end of a file in part
// without a word. Here every byte written is counted.
QString TPageRapport::enregistrePdf(const QString& chemin)
{
    if (QFileInfo(chemin).isDir()) return QStringLiteral("un dossier porte déjà ce nom");
    QByteArray octets;
    if (!dessinePdf(octets)) return QStringLiteral("la page n'a pas pu être dessinée");
    QSaveFile fichier(chemin);
    if (!fichier.open(QIODevice::WriteOnly)) return raisonOuverture(chemin);
    if (fichier.write(octets) != octets.size()) {
        fichier.cancelWriting();
        return echecEcriture;
    }
    return fichier.commit() ? QString() : echecEcriture;
}

bool TPageRapport::dessinePdf(QByteArray& octets)
{
    QBuffer tampon(&octets);
    if (!tampon.open(QIODevice::WriteOnly)) return false;
    QPdfWriter pdf(&tampon);
    pdf.setCreator(QStringLiteral("Lumko"));
    pdf.setTitle(titre_);
    pdf.setResolution(300);
    pdf.setPageLayout(miseEnPage());
    QPainter peintre;
    if (!peintre.begin(&pdf)) return false;
    dessine(peintre, false);
    return peintre.end();
}

void TPageRapport::dessine(QPainter& peintre, bool monochrome)
{
    QPaintDevice& support = *peintre.device();
    const QRectF page(0, 0, support.width(), support.height());
    QTextDocument haut;
    QTextDocument bas;
    prepare(haut, htmlHaut_, peintre);
    prepare(bas, htmlBas_, peintre);
    const TDisposition d = dispose(haut, bas, page, support.logicalDpiY() / 25.4);
    dessineTexte(peintre, haut, d.haut, d.echelleTexte);
    dessineGraphe(peintre, d.graphe, monochrome);
    dessineTexte(peintre, bas, d.bas, d.echelleTexte);
}

// The graph takes what the texts leave, between a third of the page and the
// proportions of a screen's graph; texts that would leave it less are drawn
// smaller, laid out again at the width they then have.
TPageRapport::TDisposition TPageRapport::dispose(QTextDocument& haut, QTextDocument& bas, const QRectF& page,
                                                 double mm) const
{
    const double ecart = 4 * mm;
    const double grapheMin = page.height() / 3;
    const double grapheMax = std::max(grapheMin, std::min(page.height() * 0.55, page.width() * 0.7));
    const double placeTextes = page.height() - 2 * ecart - grapheMin;
    TDisposition d;
    for (int essai = 0; essai < 4; ++essai) {
        haut.setTextWidth(page.width() / d.echelleTexte);
        bas.setTextWidth(page.width() / d.echelleTexte);
        const double textes = (haut.size().height() + bas.size().height()) * d.echelleTexte;
        if (textes <= placeTextes || textes <= 0) break;
        d.echelleTexte *= placeTextes / textes;
    }
    const double hautH = haut.size().height() * d.echelleTexte;
    const double basH = bas.size().height() * d.echelleTexte;
    const double grapheH = std::clamp(page.height() - hautH - basH - 2 * ecart, grapheMin, grapheMax);
    d.haut = QRectF(page.left(), page.top(), page.width(), hautH);
    d.graphe = QRectF(page.left(), d.haut.bottom() + ecart, page.width(), grapheH);
    d.bas = QRectF(page.left(), d.graphe.bottom() + ecart, page.width(), basH);
    return d;
}

// Laid out for the page's own device: its resolution gives the points their size.
void TPageRapport::prepare(QTextDocument& document, const QString& html, QPainter& peintre) const
{
    document.documentLayout()->setPaintDevice(peintre.device());
    document.setDefaultFont(policeTexte());
    document.setDocumentMargin(0);
    document.setHtml(html);
}

void TPageRapport::dessineTexte(QPainter& peintre, QTextDocument& document, const QRectF& zone, double echelle)
{
    peintre.save();
    peintre.translate(zone.topLeft());
    peintre.scale(echelle, echelle);
    document.drawContents(&peintre);
    peintre.restore();
}

// As on a screen of 96 pixels an inch: the graph's fonts, lines and the
// peaks' marks keep on paper the sizes they have in the window.
void TPageRapport::dessineGraphe(QPainter& peintre, const QRectF& zone, bool monochrome)
{
    const double echelle = peintre.device()->logicalDpiX() / 96.0;
    const int largeur = static_cast<int>(zone.width() / echelle);
    const int hauteur = static_cast<int>(zone.height() / echelle);
    const TMiseEnPage ecran(graphe_);
    const int largeurEcran = graphe_.largeurEcran;
    const bool monochromeAvant = graphe_.ImprimanteMonochrome;
    peintre.save();
    peintre.setClipRect(zone);
    peintre.translate(zone.topLeft());
    peintre.scale(echelle, echelle);
    peintre.setRenderHint(QPainter::Antialiasing);
    graphe_.largeurEcran = largeur + 2;
    graphe_.ImprimanteMonochrome = monochrome;
    {
        TSurfaceQPainter surface(peintre, {0, 0, largeur, hauteur});
        graphe_.Draw(surface);
    }
    if (contenu_.pics != nullptr) {
        QFont police(famillePolice(QStringLiteral("Calibri")));
        police.setPixelSize(12);
        peintre.setFont(police);
        contenu_.pics->dessine(peintre);
    }
    peintre.restore();
    graphe_.ImprimanteMonochrome = monochromeAvant;
    graphe_.largeurEcran = largeurEcran;
    ecran.restaure(graphe_);
}
