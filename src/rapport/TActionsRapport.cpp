/*
 * Drives a report from the menu item to the printer or a PDF file. The queued trigger goes through
 * demandeQuandLibre, which polls the window's busy check before RapportClick opens the report
 * dialog. The page is then built from the answers, the window's content and the complements, and
 * printed or saved through the replaceable dialog functions. Only a report that went out has its
 * names, destination and folder written to the settings section; a cancel at any step returns
 * false and writes nothing.
 */
#include "rapport/TActionsRapport.h"

#include "rapport/TPageRapport.h"

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTimer>

namespace {

// With the default attenteMaxMs of 3000, a busy link gets 60 retries 50 ms apart (waited 50, 100,
// … 3000) before the status line explains why nothing opened.
constexpr int pasAttenteMs = 50;

const QString cleTitre = QStringLiteral("Titre");
const QString cleOperateur = QStringLiteral("Operateur");
const QString cleEchantillon = QStringLiteral("Echantillon");
const QString cleCommentaire = QStringLiteral("Commentaire");
const QString cleDestination = QStringLiteral("Destination");
const QString cleDossier = QStringLiteral("Dossier");

std::optional<TDemandeRapport> demandeParDialogue(QWidget* parent, const TDemandeRapport& depart)
{
    return TDialogueRapport::demande(parent, depart);
}

std::unique_ptr<QPrinter> choisitImprimante(QWidget* parent)
{
    auto imprimante = std::make_unique<QPrinter>(QPrinter::HighResolution);
    // The report's layout is set before the dialog opens, so the box shows the report's own page
    // size.
    imprimante->setPageLayout(TPageRapport::miseEnPage());
    QPrintDialog boite(imprimante.get(), parent);
    boite.setWindowTitle(QStringLiteral("Imprimer le rapport"));
    // One page: no range to choose.
    boite.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize
                     | QAbstractPrintDialog::PrintCollateCopies);
    // The printer is handed over only when the dialog was accepted; null is how the caller learns
    // of a cancel.
    return boite.exec() == QDialog::Accepted ? std::move(imprimante) : nullptr;
}

QString choisitPdf(QWidget* parent, const QString& proposition)
{
    QFileDialog dialogue(parent, QStringLiteral("Enregistrer le rapport"));
    dialogue.setAcceptMode(QFileDialog::AcceptSave);
    dialogue.setNameFilter(TActionsRapport::filtre);
    dialogue.setDefaultSuffix(QStringLiteral("pdf"));
    // The proposed path is split so that the box opens in its folder with its file name already
    // typed.
    dialogue.setDirectory(QFileInfo(proposition).absolutePath());
    dialogue.selectFile(QFileInfo(proposition).fileName());
    // An accepted box with no file selected counts as a cancel: the empty string.
    if (dialogue.exec() != QDialog::Accepted || dialogue.selectedFiles().isEmpty()) return {};
    return dialogue.selectedFiles().constFirst();
}

void avertit(QWidget* parent, const QString& texte)
{
    QMessageBox::warning(parent, QStringLiteral("Lumko"), texte);
}

// The settings file holds one line per value.
QString uneLigne(const QString& texte)
{
    QString t = texte;
    // Example: "Lot 4\r\nessai" becomes "Lot 4  essai", with both breaks turned into spaces;
    // trimming only touches the ends.
    t.replace(u'\r', u' ').replace(u'\n', u' ');
    return t.trimmed();
}

// A title as a file name: what no file system takes becomes a dash.
QString nomDeFichier(const QString& titre)
{
    // Static, so the pattern is built once. It matches backslash, slash, colon, star, question
    // mark, quote, angle brackets, bar and control characters; "pH 7/8: essai" gives "pH 7-8-
    // essai".
    static const QRegularExpression interdits(QStringLiteral("[\\\\/:*?\"<>|\\x00-\\x1f]"));
    QString nom = uneLigne(titre);
    nom.replace(interdits, QStringLiteral("-"));
    while (nom.startsWith(u'.')) nom.remove(0, 1);
    return nom.isEmpty() ? QStringLiteral("Rapport") : nom;
}

} // namespace

TActionsRapport::TActionsRapport(Tgraphe& graphe, QWidget& fenetre, QMenu& menu, TCheminsIni cheminIni,
                                 TLiensRapport liens)
    : QObject(&menu), dialogue(demandeParDialogue), imprimante(choisitImprimante), fichierPdf(choisitPdf),
      boiteErreur(avertit), maintenant([] { return QDateTime::currentDateTime(); }), graphe_(graphe), fenetre_(fenetre),
      cheminIni_(std::move(cheminIni)), liens_(std::move(liens))
{
    RapportItem = menu.addAction(QStringLiteral("Rapport…"));
    RapportItem->setToolTip(
        QStringLiteral("Une page A4 pour le cahier de laboratoire : noms, réglages, graphe, pics et résultats, "
                       "imprimée ou en PDF"));
    // Added to the window with a window-wide context, the print shortcut works anywhere in that
    // window, not only while the menu is open.
    RapportItem->setShortcut(QKeySequence::Print);
    RapportItem->setShortcutContext(Qt::WindowShortcut);
    fenetre.addAction(RapportItem);
    // Queued: the boxes must not open inside whoever triggered the item.
    connect(RapportItem, &QAction::triggered, this, [this] { demandeQuandLibre(); }, Qt::QueuedConnection);
}

TActionsRapport::~TActionsRapport() = default;

void TActionsRapport::demandeQuandLibre(int attenteMs)
{
    // A window that gives no busy check is never considered busy.
    if (!liens_.occupe || !liens_.occupe()) {
        RapportClick();
        return;
    }
    if (attenteMs >= attenteMaxMs) {
        if (liens_.message) liens_.message(texteMesureEnCours);
        return;
    }
    // The timer takes this as its context, so a pending retry is dropped if this object is
    // destroyed first; attenteMs carries the time already waited.
    QTimer::singleShot(pasAttenteMs, this, [this, attenteMs] { demandeQuandLibre(attenteMs + pasAttenteMs); });
}

bool TActionsRapport::RapportClick()
{
    const std::optional<TDemandeRapport> demande = dialogue(&fenetre_, derniereDemande());
    if (!demande) return false;
    // A window with no content link gets an empty content.
    TContenuRapport contenu = liens_.contenu ? liens_.contenu() : TContenuRapport{};
    if (complements)
        for (TSectionRapport& s : complements()) contenu.resultats.push_back(std::move(s));
    TPageRapport page(graphe_, demande->noms, maintenant(), std::move(contenu));
    if (demande->destination == TDestinationRapport::imprimante) {
        if (!imprime(page)) return false;
        // Printing passes no path, so the remembered PDF folder is left as it was.
        retient(*demande, {});
        return true;
    }
    const QString chemin = enregistre(page, demande->noms);
    if (chemin.isEmpty()) return false;
    retient(*demande, chemin);
    return true;
}

bool TActionsRapport::imprime(TPageRapport& page)
{
    const std::unique_ptr<QPrinter> choisie = imprimante(&fenetre_);
    if (!choisie) return false;
    const QString raison = page.imprime(*choisie);
    if (!raison.isEmpty()) {
        boiteErreur(&fenetre_, raison);
        return false;
    }
    if (liens_.message) liens_.message(QStringLiteral("Rapport imprimé"));
    return true;
}

QString TActionsRapport::enregistre(TPageRapport& page, const TNomsRapport& noms)
{
    QString chemin = fichierPdf(&fenetre_, proposition(noms));
    if (chemin.isEmpty()) return {};
    // A name typed without an extension gets ".pdf": "essai" becomes "essai.pdf", while
    // "essai.txt" is kept as typed.
    if (QFileInfo(chemin).suffix().isEmpty()) chemin += QStringLiteral(".pdf");
    // An empty reason means the file was written; any other text is shown in the error box.
    const QString raison = page.enregistrePdf(chemin);
    if (!raison.isEmpty()) {
        boiteErreur(&fenetre_, QStringLiteral("Impossible d'enregistrer le rapport « %1 » : %2.")
                                   .arg(QDir::toNativeSeparators(chemin), raison));
        return {};
    }
    if (liens_.message) liens_.message(QStringLiteral("Rapport enregistré : %1").arg(QDir::toNativeSeparators(chemin)));
    return chemin;
}

TDemandeRapport TActionsRapport::derniereDemande() const
{
    const TFichierIni ini(cheminIni_);
    TDemandeRapport d;
    d.noms = {ini.litChaine(section, cleTitre, {}), ini.litChaine(section, cleOperateur, {}),
              ini.litChaine(section, cleEchantillon, {}), ini.litChaine(section, cleCommentaire, {})};
    // Any stored destination other than "pdf", including a missing key, keeps the default
    // destination of TDemandeRapport.
    if (ini.litChaine(section, cleDestination, {}) == u"pdf") d.destination = TDestinationRapport::pdf;
    return d;
}

QString TActionsRapport::proposition(const TNomsRapport& noms) const
{
    QString dossier = TFichierIni(cheminIni_).litChaine(section, cleDossier, {});
    // The remembered folder counts only if it still is a folder; otherwise Documents, then home.
    // An empty title thus proposes "Rapport.pdf" there.
    if (dossier.isEmpty() || !QFileInfo(dossier).isDir())
        dossier = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (dossier.isEmpty()) dossier = QDir::homePath();
    return QDir(dossier).filePath(nomDeFichier(noms.titre) + QStringLiteral(".pdf"));
}

// Only once the report went out: a cancel leaves the last ones.
void TActionsRapport::retient(const TDemandeRapport& demande, const QString& pdf)
{
    // A settings write failure is shown in the error box and goes no further, so a report that
    // went out still returns true.
    try {
        const TFichierIni ini(cheminIni_);
        ini.ecritChaine(section, cleTitre, uneLigne(demande.noms.titre));
        ini.ecritChaine(section, cleOperateur, uneLigne(demande.noms.operateur));
        ini.ecritChaine(section, cleEchantillon, uneLigne(demande.noms.echantillon));
        ini.ecritChaine(section, cleCommentaire, uneLigne(demande.noms.commentaire));
        ini.ecritChaine(section, cleDestination,
                        demande.destination == TDestinationRapport::pdf ? QStringLiteral("pdf")
                                                                        : QStringLiteral("imprimante"));
        // The folder is only stored after a PDF, from the absolute path of the file written.
        if (!pdf.isEmpty()) ini.ecritChaine(section, cleDossier, QFileInfo(pdf).absolutePath());
    } catch (const EEcritureIni& e) {
        boiteErreur(&fenetre_, e.texte());
    }
}
