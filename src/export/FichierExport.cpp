/*
 * Turns export lines into bytes in the analysis program's code page and hands them to one
 * whole-file writer. It also builds the two French messages a window shows after such a write: one
 * for a file that failed, one for a file written without some of its points.
 */
#include "export/FichierExport.h"

#include "common/EcritureEntiere.h"
#include "export/CodePageAnsi.h"
#include "export/TContexteExport.h"

#include <QDir>


QString ecritFichierExport(const QString& chemin, const QStringList& lignes)
{
    return ecritOctetsExport(chemin, versCodePageAnsi(texteLignes(lignes)));
}

QString ecritOctetsExport(const QString& chemin, const QByteArray& octets)
{
    return ecritFichierEntier(chemin, octets);
}

QString messageEchecFichier(const QString& chemin, const QString& raison)
{
    return QStringLiteral("Impossible d'enregistrer le fichier « %1 » : %2.").arg(QDir::toNativeSeparators(chemin), raison);
}

QString messagePointsEcartes(const QString& chemin, int nombre)
{
    const QString nom = QDir::toNativeSeparators(chemin);
    // One point gets its own singular sentence; any other count, 3 for instance, takes the plural
    // sentence with the number written out.
    if (nombre == 1)
        return QStringLiteral("Le fichier « %1 » est enregistré sans un point dont la valeur n'est pas un nombre fini.")
            .arg(nom);
    return QStringLiteral("Le fichier « %1 » est enregistré sans %2 points dont la valeur n'est pas un nombre fini.")
        .arg(nom, QString::number(nombre));
}
