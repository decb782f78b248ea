/*
 * Finds the measurement journals left in one folder under three fixed names (spectre, cinetique,
 * conservees), locks those worth offering, and asks the user once what to do with all of them.
 * retiens opens and locks each journal. It keeps those that read and hold points or a kept-curve
 * list, removes readable empty ones and renames unreadable ones. journaux and propose both start
 * from it. propose writes one summary line per held journal and releases the locks after the
 * answer so the windows can take the journals over; on oui it replays each journal into its
 * window, kept curves last.
 */
#include "app/TRecuperation.h"

#include "app/TQuestionRecuperation.h"
#include "common/TJournalMesures.h"
#include "kinetics/TCinetiqueForm.h"
#include "spectrum/TFormMain.h"

#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QtDebug>

#include <algorithm>
#include <utility>

namespace {

const QString nomSpectre = QStringLiteral("spectre");
const QString nomCinetique = QStringLiteral("cinetique");
const QString nomConservees = QStringLiteral("conservees");

bool estConservees(const QString& chemin)
{
    // Only the file name without its last extension is compared, so the folder part of the path
    // plays no role.
    return QFileInfo(chemin).completeBaseName() == nomConservees;
}

// Whether the journal holds anything to bring back.
bool tientQuelqueChose(const QString& nom, const TCourbeJournal& lu)
{
    // Kept curves count only through a complete list; any other journal counts once its replay
    // leaves at least one filled point.
    if (nom == nomConservees) return !rejoueConservees(lu).courbes.empty();
    return rejoue(lu).nombre > 0;
}

QString pluriel(int n, const QString& mot)
{
    // pluriel(1, "point") gives "1 point" and pluriel(3, "point") gives "3 points"; zero stays
    // singular, "0 point".
    return QStringLiteral("%1 %2%3").arg(n).arg(mot, n > 1 ? QStringLiteral("s") : QString());
}

} // namespace

TRecuperation::TRecuperation(QString dossier) : dossier_(std::move(dossier)) {}

// Each journal is held (locked) from the moment it is looked at until the
// answer has been carried out, so that no other process takes it over or
// starts writing into it in between.
TRecuperation::TJournauxTenus TRecuperation::retiens(QStringList* illisibles) const
{
    TJournauxTenus tenus;
    // This order is the order of the summary lines and of the restores, before propose moves the
    // kept curves last.
    for (const QString& nom : {nomSpectre, nomCinetique, nomConservees}) {
        auto journal = std::make_unique<TJournalMesures>(dossier_, nom);
        const QString chemin = journal->chemin();
        if (!QFile::exists(chemin)) continue;
        // reprend takes the lock. When another process holds the journal, it is left alone; a
        // failure for any other reason still goes on to the reading below.
        if (!journal->reprend() && journal->tenuAilleurs()) continue;
        const TCourbeJournal lu = lisJournalFichier(chemin);
        // Three outcomes: readable with something in it is held, readable but empty is removed,
        // unreadable is renamed aside.
        if (lu.valide && tientQuelqueChose(nom, lu)) {
            // The lock lasts as long as this object stays in the vector.
            tenus.push_back(std::move(journal));
        } else if (lu.valide) {
            journal->abandonne();
        } else {
            // When the rename fails, the message names the original path instead of the new one.
            const QString ecarte = TJournalMesures::metDeCoteSous(chemin);
            const QString texte = texteIllisible.arg(QFileInfo(chemin).fileName(),
                                                     ecarte.isEmpty() ? chemin : QFileInfo(ecarte).fileName());
            qWarning().noquote() << texte;
            if (illisibles != nullptr) *illisibles << texte;
        }
    }
    return tenus;
}

QStringList TRecuperation::journaux() const
{
    QStringList chemins;
    // The vector retiens returns lives only until the loop ends, so the paths handed back are no
    // longer locked.
    for (const auto& journal : retiens(nullptr)) chemins << journal->chemin();
    return chemins;
}

// "Spectre : 140 points (60 points manquants)." A hole or a record cut short
// is said, so that nobody takes a fragment for the whole measurement.
QString TRecuperation::resume(const QString& nom, const TCourbeJournal& journal)
{
    if (nom == nomConservees) {
        // Counts the curves of the last complete list only.
        const int n = static_cast<int>(rejoueConservees(journal).courbes.size());
        return QStringLiteral("Courbes conservées : %1.").arg(n);
    }
    const TCourbeRejouee c = rejoue(journal);
    // Any name other than the kinetics one is described as a spectrum.
    QString texte = (nom == nomCinetique ? QStringLiteral("Cinétique : ") : QStringLiteral("Spectre : "))
                    + pluriel(c.nombre, QStringLiteral("point"));
    if (!c.reperes.empty()) texte += QStringLiteral(", ") + pluriel(static_cast<int>(c.reperes.size()), QStringLiteral("repère"));
    QStringList manques;
    // 140 filled points, 60 empty slots and a cut last line give "Spectre : 140 points (60 points
    // manquants, journal incomplet)."
    if (c.manquants > 0) manques << pluriel(c.manquants, QStringLiteral("point")) + QStringLiteral(" manquant") + (c.manquants > 1 ? QStringLiteral("s") : QString());
    if (journal.lignesIgnorees > 0) manques << QStringLiteral("journal incomplet");
    if (!manques.isEmpty()) texte += QStringLiteral(" (") + manques.join(QStringLiteral(", ")) + u')';
    return texte + u'.';
}

void TRecuperation::propose(TFormMain& principale, const std::function<TCinetiqueForm&()>& ouvreCinetique,
                            const std::function<Reponse(const QString&)>& question,
                            const std::function<void(const QString&)>& avis) const
{
    QStringList illisibles;
    // Unreadable journals are reported even when nothing else is left to offer.
    TJournauxTenus tenus = retiens(&illisibles);
    for (const QString& texte : illisibles)
        if (avis) avis(texte);
    if (tenus.empty()) return;
    QStringList chemins;
    QStringList lignes;
    for (const auto& journal : tenus) {
        chemins << journal->chemin();
        // Each journal is read from disk again here, and once more when it is restored.
        lignes << resume(QFileInfo(journal->chemin()).completeBaseName(), lisJournalFichier(journal->chemin()));
    }
    // One question covers every journal, and its answer applies to all of them.
    const Reponse reponse = question(lignes.join(u'\n'));
    // On non each file is renamed aside while still locked. On sansReponse the files stay as they
    // are for the next start.
    if (reponse == Reponse::non)
        for (const QString& chemin : chemins) TJournalMesures::metDeCote(chemin);
    // The windows take the journals over from here (TJournalMesures::reprend).
    tenus.clear();
    if (reponse != Reponse::oui) return;
    // The kept curves last: whether the last one is the current curve's copy
    // depends on the current curve having come back.
    std::stable_partition(chemins.begin(), chemins.end(), [](const QString& c) { return !estConservees(c); });
    for (const QString& chemin : chemins) {
        const TCourbeJournal journal = lisJournalFichier(chemin);
        const QString nom = QFileInfo(chemin).completeBaseName();
        if (nom == nomConservees) {
            principale.restaureConservees(rejoueConservees(journal));
        } else if (journal.entete.value(QStringLiteral("fenetre")) == u"cinetique") {
            TCinetiqueForm& cinetique = ouvreCinetique();
            cinetique.restaureRun(rejoue(journal), journal.entete);
            cinetique.afficheMessage(QStringLiteral("Récupéré — ") + resume(nom, journal));
        } else {
            principale.restaureSpectre(rejoue(journal), journal.entete);
            principale.afficheMessage(QStringLiteral("Récupéré — ") + resume(nom, journal));
        }
    }
}

TRecuperation::Reponse TRecuperation::demande(const QString& detail)
{
    // The answer is whatever the box reports once exec returns, including after it was closed
    // without a choice.
    TQuestionRecuperation boite;
    boite.setInformativeText(detail);
    boite.exec();
    return boite.reponse();
}

void TRecuperation::avertit(const QString& texte)
{
    // With no parent, the warning appears as a window of its own.
    QMessageBox::warning(nullptr, QStringLiteral("Lumko"), texte);
}
