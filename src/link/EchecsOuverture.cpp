/*
 * Turns a failure to open a port into one sentence for the user, chosen by its cause, that names
 * the device path and its COM number. The text for a refusal depends on whether joining a group
 * could help.
 */
#include "link/EchecsOuverture.h"

namespace {

QString texteRefus(const TEchecOuverture& e)
{
    // With no group, only an administrator can grant access; otherwise the message asks to add the
    // account to the group and shows the usermod command.
    if (e.groupe.isEmpty())
        return QStringLiteral("Accès refusé à %1 (COM%2) : demandez à l'administrateur le droit "
                              "de lire et d'écrire sur ce port")
            .arg(e.chemin, QString::number(e.numero));
    return QStringLiteral("Accès refusé à %1 (COM%2) : ajoutez votre compte au groupe %3 puis "
                          "reconnectez-vous (sudo usermod -aG %3 %4)")
        .arg(e.chemin, QString::number(e.numero), e.groupe, e.utilisateur);
}

} // namespace

QString texteEchecOuverture(const TEchecOuverture& e)
{
    switch (e.cause) {
    case TCauseEchec::eAbsent:
        return QStringLiteral("Périphérique %1 absent (COM%2) : rebranchez-le ou choisissez un autre port")
            .arg(e.chemin, QString::number(e.numero));
    case TCauseEchec::eRefuse:
        return texteRefus(e);
    case TCauseEchec::eOccupe:
        return QStringLiteral("%1 (COM%2) est utilisé par un autre programme : fermez-le puis cliquez sur "
                              "Connecter")
            .arg(e.chemin, QString::number(e.numero));
    case TCauseEchec::eAutre:
        break;
    }
    // eAutre, and any cause the switch does not return for, ends here with the system's own error
    // text.
    return QStringLiteral("Impossible d'ouvrir le port COM%1 (%2) : %3")
        .arg(QString::number(e.numero), e.chemin, e.erreurSysteme);
}
