/*
 * Routes a window's "Sauver" to the analysis program, the clipboard or a file, whichever menu item
 * is checked, and writes the file in the format its extension names. brancheSpectre and
 * brancheCinetique put SaveBtnClick in the window's exporte hook, and SaveBtnClick runs the export
 * only while no other transfer is under way. Sending to the analysis program passes the page
 * dialog first, then moves it to the new-page choice. File saves take their comment from that same
 * dialog, and each failure reaches the user through boiteErreur.
 */
#include "export/TSauvegarde.h"

#include "export/EchangeCinetique.h"
#include "export/EchangeJcamp.h"
#include "kinetics/TPanneauAjustement.h"
#include "kinetics/TexteAjustement.h"
#include "export/EchangeSpectre.h"
#include "export/FichierExport.h"
#include "export/TConstanteDlg.h"
#include "common/TTransfertEnCours.h"
#include "export/TFormDDE.h"
#include "graph/TVueGraphe.h"
#include "kinetics/TBarreCinetique.h"
#include "kinetics/TCinetiqueForm.h"
#include "spectrum/TBarreSpectre.h"
#include "spectrum/TFormMain.h"

#include <QAction>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>

namespace {

QString choisitFichier(QWidget* parent, const QString& titre, const QString& suffixe)
{
    QFileDialog dialogue(parent, titre);
    dialogue.setAcceptMode(QFileDialog::AcceptSave);
    dialogue.setFileMode(QFileDialog::AnyFile);
    dialogue.setNameFilters(TSauvegarde::filtres.split(QStringLiteral(";;")));
    // An empty suffix adds no extension: the spectrum save passes none, and the kinetic one passes
    // TB3.
    if (!suffixe.isEmpty()) dialogue.setDefaultSuffix(suffixe);
    if (dialogue.exec() != QDialog::Accepted || dialogue.selectedFiles().isEmpty()) return {};
    return dialogue.selectedFiles().constFirst();
}

void montreErreur(QWidget* parent, const QString& texte, const QString& detail)
{
    QMessageBox boite(QMessageBox::Warning, QStringLiteral("Lumko"), texte, QMessageBox::Ok, parent);
    boite.setInformativeText(detail);
    boite.exec();
}

} // namespace

QString proprietaireFichiers()
{
    // USER first, then LOGNAME when USER is unset or empty; the result is empty when neither is
    // set.
    const QString utilisateur = qEnvironmentVariable("USER");
    return utilisateur.isEmpty() ? qEnvironmentVariable("LOGNAME") : utilisateur;
}

bool estFormatTB3(const QString& chemin)
{
    // Case is ignored, so "a.tb3" and "b.TB3" both match; a name with no suffix never does.
    return QFileInfo(chemin).suffix().toUpper() == QStringLiteral("TB3");
}

TSauvegarde::TSauvegarde(TFormDDE& dde, TConstanteDlg& constantes, QObject* parent)
    : QObject(parent), dialogueFichier(choisitFichier), boiteErreur(montreErreur), dde_(dde), constantes_(constantes)
{
}

void TSauvegarde::brancheSpectre(TFormMain& fenetre)
{
    fenetre.exporte = [this, &fenetre] { return SaveBtnClick(fenetre); };
}

void TSauvegarde::brancheCinetique(TCinetiqueForm& fenetre)
{
    fenetre.exporte = [this, &fenetre] { return SaveBtnClick(fenetre); };
}

bool TSauvegarde::SaveBtnClick(TFormMain& fenetre)
{
    return seulTransfert([this, &fenetre] { return exporteSpectre(fenetre); });
}

bool TSauvegarde::SaveBtnClick(TCinetiqueForm& fenetre)
{
    return seulTransfert([this, &fenetre] { return exporteCinetique(fenetre); });
}

// A second "Sauver" inside the first would put its own text on the
// clipboard while the analysis program is still reading the first one's.
bool TSauvegarde::seulTransfert(const std::function<bool()>& exporte)
{
    // A nested call returns false at once; otherwise enCours stays in scope until exporte has
    // returned, whatever it returns.
    if (TTransfertEnCours::actif()) return false;
    const TTransfertEnCours enCours;
    return exporte();
}

// The clipboard and the file carry the current curve only: the kept spectra
// stay, since they have not been handed over.
bool TSauvegarde::exporteSpectre(TFormMain& fenetre)
{
    const TBarreSpectre& b = fenetre.barre();
    if (b.TabrelixM->isChecked()) return versTabrelix(fenetre);
    if (b.ClipM->isChecked()) return dde_.EnvoieDonneesSpectre(fenetre.graphe(), false);
    if (b.FileM->isChecked()) return sauveFichier(fenetre);
    // The items are tested in this order, so if several were checked, Tabrelix would come before
    // the clipboard and the clipboard before the file; with none checked, nothing is exported.
    return false;
}

bool TSauvegarde::exporteCinetique(TCinetiqueForm& fenetre)
{
    const TBarreCinetique& b = fenetre.barre();
    if (b.TabrelixM->isChecked()) return versTabrelix(fenetre);
    if (b.ClipM->isChecked()) return dde_.EnvoieDonneesCinetique(fenetre.Graphe(), false);
    if (b.FileM->isChecked()) return sauveFichierCinet(fenetre);
    return false;
}

// Kept spectra are not journaled: removed before the analysis program has
// every one of them, or before their file is written, they would be lost.
bool TSauvegarde::versTabrelix(TFormMain& fenetre)
{
    // A cancelled dialog or a failed send stops here, leaving the page choice and the kept spectra
    // as they were; after a send, the next one defaults to a new page.
    if (!constantes_.confirme() || !dde_.EnvoieDonneesSpectre(fenetre.graphe(), true)) return false;
    constantes_.setNouvellePage();
    retireConservees(fenetre);
    return true;
}

bool TSauvegarde::versTabrelix(TCinetiqueForm& fenetre)
{
    if (!constantes_.confirme() || !dde_.EnvoieDonneesCinetique(fenetre.Graphe(), true)) return false;
    constantes_.setNouvellePage();
    return true;
}

void TSauvegarde::retireConservees(TFormMain& fenetre)
{
    // The kept curves are emptied and redrawn before journaliseConservees is called, so it sees
    // the empty list.
    fenetre.graphe().listeDonnees.clear();
    fenetre.PaintBox1().redessine();
    fenetre.journaliseConservees();
}

bool TSauvegarde::sauveFichier(TFormMain& fenetre)
{
    // No title and no default suffix, so the name is used exactly as typed.
    const QString chemin = dialogueFichier(&fenetre, QString(), QString());
    if (chemin.isEmpty()) return false;
    const TContexteExport contexte = TContexteExport::maintenant(constantes_.commentaire());
    const Tgraphe& g = fenetre.graphe();
    // JCAMP-DX when estFormatJcamp accepts the name, otherwise the exchange format for a TB3
    // extension, otherwise the spreadsheet text.
    const TFichierJcamp fichier = estFormatJcamp(chemin) ? fichierJcampSpectre(g, contexte, proprietaireFichiers())
                                  : estFormatTB3(chemin) ? TFichierJcamp{fichierEchangeSpectre(g, contexte)}
                                                         : TFichierJcamp{ecritTableur(g, contexte)};
    const QString raison = ecritFichierExport(chemin, fichier.lignes);
    if (!raison.isEmpty()) {
        boiteErreur(&fenetre, messageEchecFichier(chemin, raison), QString());
        return false;
    }
    // The file is whole but short of some points: the user is told how many, and the save still
    // counts as done.
    if (fichier.pointsEcartes > 0)
        boiteErreur(&fenetre, messagePointsEcartes(chemin, fichier.pointsEcartes), QString());
    return true;
}

// The run counts as saved only once the file is whole in place.
bool TSauvegarde::sauveFichierCinet(TCinetiqueForm& fenetre)
{
    const QString chemin = dialogueFichier(&fenetre, titreCinetique, QStringLiteral("TB3"));
    if (chemin.isEmpty()) return false;
    // Both are set before the write, so they change even when the writing then fails.
    fenetre.FormatTB3 = estFormatTB3(chemin);
    fenetre.NomFichierData = chemin;
    const Tgraphe& g = fenetre.Graphe();
    const TContexteExport contexte = TContexteExport::maintenant(constantes_.commentaire());
    // A fit on show goes with the run's data.
    const TAjustementDirect& ajustement = fenetre.ajustement().direct();
    // The fit's notes reach only the JCAMP-DX file; the other two formats take no notes.
    const auto notes = ajustement.actif() ? notesJcampAjustement(ajustement.resultat())
                                          : std::vector<std::pair<const char*, QString>>{};
    const TFichierJcamp fichier = estFormatJcamp(chemin) ? fichierJcampCinetique(g, contexte, proprietaireFichiers(), notes)
                                  : fenetre.FormatTB3    ? TFichierJcamp{fichierEchangeCinetique(g, contexte)}
                                                         : TFichierJcamp{fichierTableurCinetique(g)};
    const QString raison = ecritFichierExport(chemin, fichier.lignes);
    if (!raison.isEmpty()) {
        // Here the fixed text is the main message, and the path with its reason becomes the
        // detail.
        boiteErreur(&fenetre, texteErreurCinetique, messageEchecFichier(chemin, raison));
        return false;
    }
    if (fichier.pointsEcartes > 0)
        boiteErreur(&fenetre, messagePointsEcartes(chemin, fichier.pointsEcartes), QString());
    return true;
}
