/*
 * Writes a file in one piece through QSaveFile and turns each failure into a short French reason
 * for the user. ecritFichierEntier returns an empty string on success.
 */
#include "common/EcritureEntiere.h"

#include <QFileInfo>
#include <QSaveFile>

namespace {

// What kept the file from being made, in the user's terms rather than the
// system's.
QString raisonOuverture(const QString& chemin, const QSaveFile& fichier)
{
    const QFileInfo info(chemin);
    const QFileInfo dossier(info.absolutePath());
    // The checks go from specific cases to the system's own message, which is used only when none
    // of them applies.
    if (info.isDir()) return QStringLiteral("un dossier porte déjà ce nom");
    if (!dossier.exists()) return QStringLiteral("le dossier n'existe pas");
    if (!dossier.isWritable()) return QStringLiteral("le dossier est protégé en écriture");
    if (info.exists() && !info.isWritable()) return QStringLiteral("le fichier est protégé en écriture");
    return QStringLiteral("erreur du système : ") + fichier.errorString();
}

// Once the file is open, what fails is the writing itself.
QString raisonEcriture(const QString& chemin)
{
    if (!QFileInfo(QFileInfo(chemin).absolutePath()).isWritable())
        return QStringLiteral("le dossier est protégé en écriture");
    return QStringLiteral("l'écriture a échoué (disque plein ?)");
}

} // namespace

QString ecritFichierEntier(const QString& chemin, const QByteArray& octets)
{
    QSaveFile fichier(chemin);
    // A folder at the path is caught before opening, so the reason names it instead of giving a
    // system error.
    if (QFileInfo(chemin).isDir() || !fichier.open(QIODevice::WriteOnly)) return raisonOuverture(chemin, fichier);
    if (fichier.write(octets) != octets.size()) {
        const QString raison = raisonEcriture(chemin);
        // The reason is taken before cancelWriting, which keeps the target from being replaced by
        // the partial data.
        fichier.cancelWriting();
        return raison;
    }
    // commit is where the temporary file takes the target's place, and its failure is reported
    // like a write failure.
    if (!fichier.commit()) return raisonEcriture(chemin);
    return {};
}
