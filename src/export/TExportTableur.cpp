#include "export/TExportTableur.h"

#include "common/Temps.h"
#include "export/FichierExport.h"
#include "export/TexteTableur.h"
#include "graph/OperationsGraphe.h"
#include "graph/Tgraphe.h"
#include "kinetics/TBarreCinetique.h"
#include "kinetics/TCinetiqueForm.h"
#include "spectrum/TBarreSpectre.h"
#include "spectrum/TFormMain.h"
#include "spectrum/TPanneauSpectre.h"
#include "widgets/TActionsImage.h"
#include "widgets/TGroupeRadio.h"
#include "widgets/TSpinEdit.h"

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QMessageBox>
#include <QRadioButton>

#include <algorithm>

namespace {

const QString titreSpectres = QStringLiteral("Lumko – spectres (absorbance)");
const QString titreCinetique = QStringLiteral("Lumko – cinétique (absorbance)");

QString choisitFichier(QWidget* parent, const QString& dossier)
{
    QFileDialog dialogue(parent, TExportTableur::titreDialogue, dossier);
    dialogue.setAcceptMode(QFileDialog::AcceptSave);
    dialogue.setFileMode(QFileDialog::AnyFile);
    dialogue.setNameFilters(TExportTableur::filtres.split(QStringLiteral(";;")));
    // The dialog adds it before it asks whether to replace a file of that name.
    dialogue.setDefaultSuffix(QStringLiteral("csv"));
    if (dialogue.exec() != QDialog::Accepted || dialogue.selectedFiles().isEmpty()) return {};
    return dialogue.selectedFiles().constFirst();
}

void avertit(QWidget* parent, const QString& texte)
{
    QMessageBox::warning(parent, QStringLiteral("Lumko"), texte);
}

// What the main graph shows: the current curve while it has no kept copy,
// then the kept curves and references, by their full names.
std::vector<TCourbeTableur> courbesSpectres(const Tgraphe& g)
{
    std::vector<TCourbeTableur> courbes;
    for (const TCourbeGraphe& c : courbesDuGraphe(g)) {
        TCourbe points = courbeDuGraphe(g, c.indice);
        courbes.push_back({c.nom, std::move(points.lambda), std::move(points.valeur)});
    }
    return courbes;
}

// The run as its graph holds it. The graph's one kept curve is the fit,
// drawn over the run and never data.
TCourbeTableur runDuGraphe(const Tgraphe& g)
{
    const int n = std::clamp(static_cast<int>(g.nbrePoints), 0, tailleVecteur);
    return {QString(), {g.mondeX->valeur.begin(), g.mondeX->valeur.begin() + n},
            {g.mondeAbs->valeur.begin(), g.mondeAbs->valeur.begin() + n}};
}

std::vector<TRepereTableur> reperesDuGraphe(const Tgraphe& g)
{
    std::vector<TRepereTableur> r;
    for (const Trepere& m : g.listeRepere) r.push_back({m.Valeur, m.Text});
    return r;
}

QString vitesseChoisie(const TGroupeRadio& vitesses)
{
    const int i = vitesses.ItemIndex();
    if (i < 0 || i >= vitesses.nombre()) return {};
    return vitesses.bouton(i)->text().remove(u'&');
}

TEnteteTableur enteteSpectre(TFormMain& fenetre)
{
    const TPanneauSpectre& p = fenetre.panneau();
    const TMesureSpectre& m = fenetre.mesure();
    std::optional<std::pair<int, int>> blanc;
    if (m.BlancFait) blanc = std::pair{m.oldMin, m.oldMax};
    return {titreSpectres, QDateTime::currentDateTime(),
            reglagesSpectre(p.DebutSE->Value(), p.FinSE->Value(), vitesseChoisie(*p.VitesseRG), blanc)};
}

TEnteteTableur enteteCinetique(TCinetiqueForm& fenetre)
{
    const TRunCinetique& r = fenetre.run();
    return {titreCinetique, QDateTime::currentDateTime(),
            reglagesCinetique(r.lambda(), r.pas(), texteHeure(r.InstantDebut))};
}

} // namespace

TExportTableur::TExportTableur(TCheminsIni cheminIni, QObject* parent)
    : QObject(parent), dialogue(choisitFichier), boiteErreur(avertit), cheminIni_(std::move(cheminIni))
{
}

void TExportTableur::brancheSpectre(TFormMain& fenetre)
{
    TBarreSpectre& b = fenetre.barre();
    place(*b.TableurM, *b.SavePopupMenu, fenetre.menuGraphe(), fenetre.actionsImage().EnregistreImageItem,
          [&fenetre] { return !courbesDuGraphe(fenetre.graphe()).empty(); });
    // Queued: the file box must not open inside whoever chose the item, a
    // screen reader's request for instance, which would wait for its end.
    connect(b.TableurM, &QAction::triggered, this, [this, &fenetre] { exporte(fenetre); }, Qt::QueuedConnection);
}

void TExportTableur::brancheCinetique(TCinetiqueForm& fenetre)
{
    TBarreCinetique& b = fenetre.barre();
    place(*b.TableurM, *b.SavePopupMenu, fenetre.OscilloMenu(), fenetre.actionsImage().EnregistreImageItem,
          [&fenetre] { return fenetre.Graphe().nbrePoints > 0; });
    connect(b.TableurM, &QAction::triggered, this, [this, &fenetre] { exporte(fenetre); }, Qt::QueuedConnection);
}

// The same item in the graph's menu too, right after apres; enabled as
// either menu opens.
void TExportTableur::place(QAction& item, QMenu& menuSauver, QMenu& menuGraphe, QAction* apres,
                           const std::function<bool()>& possible)
{
    const QList<QAction*> items = menuGraphe.actions();
    const qsizetype i = items.indexOf(apres);
    menuGraphe.insertAction(i >= 0 && i + 1 < items.size() ? items[i + 1] : nullptr, &item);
    for (QMenu* menu : {&menuSauver, &menuGraphe})
        connect(menu, &QMenu::aboutToShow, this, [&item, possible] { item.setEnabled(possible()); });
}

bool TExportTableur::exporte(TFormMain& fenetre)
{
    if (courbesSpectres(fenetre.graphe()).empty()) {
        boiteErreur(&fenetre, texteRien);
        return false;
    }
    const QString chemin = choisit(fenetre);
    if (chemin.isEmpty()) return false;
    // The curves as they are once the name is chosen: points may have come
    // while the dialog was open.
    const QStringList lignes =
        lignesTableurSpectres(courbesSpectres(fenetre.graphe()), enteteSpectre(fenetre), QLocale());
    if (!ecrit(fenetre, chemin, lignes)) return false;
    fenetre.afficheMessage(texteExporte.arg(QDir::toNativeSeparators(chemin)));
    return true;
}

bool TExportTableur::exporte(TCinetiqueForm& fenetre)
{
    if (fenetre.Graphe().nbrePoints <= 0) {
        boiteErreur(&fenetre, texteRien);
        return false;
    }
    const QString chemin = choisit(fenetre);
    if (chemin.isEmpty()) return false;
    const Tgraphe& g = fenetre.Graphe();
    const QStringList lignes =
        lignesTableurCinetique(runDuGraphe(g), reperesDuGraphe(g), enteteCinetique(fenetre), QLocale());
    if (!ecrit(fenetre, chemin, lignes)) return false;
    fenetre.afficheMessage(texteExporte.arg(QDir::toNativeSeparators(chemin)));
    return true;
}

QString TExportTableur::dossierRetenu() const
{
    const QString dossier = TFichierIni(cheminIni_).litChaine(section, cleDossier, QString());
    return !dossier.isEmpty() && QFileInfo(dossier).isDir() ? dossier : QString();
}

QString TExportTableur::choisit(QWidget& fenetre)
{
    const QString chemin = dialogue(&fenetre, dossierRetenu());
    if (chemin.isEmpty()) return {};
    retientDossier(fenetre, chemin);
    return avecExtensionCsv(chemin);
}

// The folder the user went to, even should the file fail there: the next
// dialog opens where they were. A name holding a line break cannot be a
// line of the settings file, and is not remembered.
void TExportTableur::retientDossier(QWidget& fenetre, const QString& chemin)
{
    const QString dossier = QFileInfo(chemin).absolutePath();
    if (dossier.contains(u'\n') || dossier.contains(u'\r')) return;
    try {
        TFichierIni(cheminIni_).ecritChaine(section, cleDossier, dossier);
    } catch (const EEcritureIni& e) {
        boiteErreur(&fenetre, e.texte());
    }
}

bool TExportTableur::ecrit(QWidget& fenetre, const QString& chemin, const QStringList& lignes)
{
    const QString raison = ecritOctetsExport(chemin, octetsTableur(lignes));
    if (raison.isEmpty()) return true;
    boiteErreur(&fenetre, messageEchecFichier(chemin, raison));
    return false;
}
