/*
 * Writes a WAV file through QSaveFile, which writes to a separate file and replaces the target
 * only on commit. Every failure returns a French message naming the path with native separators.
 */
#include "son/EnregistrementWav.h"

#include "son/FichierWav.h"
#include "son/SyntheseSon.h"

#include <QDir>
#include <QSaveFile>

QString enregistreWav(const QString& chemin, const std::vector<std::int16_t>& echantillons, int frequence)
{
    const std::vector<char> octets = octetsWav(echantillons, canauxSon, frequence);
    QSaveFile fichier(chemin);
    const QString nom = QDir::toNativeSeparators(chemin);
    if (!fichier.open(QIODevice::WriteOnly))
        return QStringLiteral("Impossible de créer %1 : %2").arg(nom, fichier.errorString());
    if (fichier.write(octets.data(), static_cast<qint64>(octets.size())) != static_cast<qint64>(octets.size())) {
        const QString erreur = fichier.errorString();
        // cancelWriting keeps the failed write from being committed, so the target stays as it
        // was.
        fichier.cancelWriting();
        return QStringLiteral("Impossible d'écrire dans %1 : %2").arg(nom, erreur);
    }
    if (!fichier.commit()) return QStringLiteral("Impossible d'écrire dans %1 : %2").arg(nom, fichier.errorString());
    return {};
}
