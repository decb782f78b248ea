/*
 * Builds the kinetics tool bar: eight buttons added in bar order through one helper at the class
 * height, then the save button's destination menu, whose menu and actions are kept in public
 * fields. boutons() returns the buttons in that same order, and applique() sets which of them are
 * enabled from a button state.
 */
#include "kinetics/TBarreCinetique.h"

#include "widgets/BoutonsBarre.h"

#include <QMenu>
#include <QToolButton>

TBarreCinetique::TBarreCinetique(QWidget* parent) : QToolBar(QStringLiteral("Barre d'outils"), parent)
{
    prepareBarre(*this);
    // Each button goes through the same helper, with this bar and the height of 34 pixels.
    const auto ajoute = [this](const QString& texte, const QString& icone, const QString& aide) {
        return ajouteBoutonBarre(*this, texte, icone, aide, hauteur);
    };
    ZeroBtn = ajoute(QStringLiteral("Blanc"), QStringLiteral("blanc"),
                     QStringLiteral("Mettre la cuve avec le solvant puis cliquer ici"));
    StartBtn = ajoute(QStringLiteral("Lancer"), QStringLiteral("lancer"), QStringLiteral("Lancer l'acquisition"));
    RepereBtn = ajoute(QStringLiteral("Repère"), QStringLiteral("repere"),
                       QStringLiteral("Placer un repère temporel"));
    StopBtn = ajoute(QStringLiteral("Stop"), QStringLiteral("stop"), QStringLiteral("Arrêt de l'acquisition"));
    ResetBtn = ajoute(QStringLiteral("RàZ"), QStringLiteral("raz"), QStringLiteral("Remise à zéro de l'acquisition"));
    SaveBtn = ajoute(QStringLiteral("Sauver"), QStringLiteral("sauver"),
                     QStringLiteral("Sauvegarder les mesures (la flèche choisit la destination)"));
    PrintBtn = ajoute(QStringLiteral("Imprimer"), QStringLiteral("imprimer"), QStringLiteral("Impression du graphe"));
    ExitBtn = ajoute(QStringLiteral("Quitter"), QStringLiteral("quitter"),
                     QStringLiteral("Fermer la fenêtre de cinétique"));
    // The menu is built on SaveBtn, so this step has to come after that button exists.
    const TMenuSauver m = construitMenuSauver(*SaveBtn);
    SavePopupMenu = m.menu;
    TabrelixM = m.TabrelixM;
    ClipM = m.ClipM;
    FileM = m.FileM;
    TableurM = m.TableurM;
}

QList<QToolButton*> TBarreCinetique::boutons() const
{
    return {ZeroBtn, StartBtn, RepereBtn, StopBtn, ResetBtn, SaveBtn, PrintBtn, ExitBtn};
}

// PrintBtn is not touched here and keeps whatever state it already has. ExitBtn follows the
// state's reglages flag and ZeroBtn its instrument flag, not flags of their own.
void TBarreCinetique::applique(const TBoutonsCinetique& etat)
{
    StartBtn->setEnabled(etat.lancer);
    ResetBtn->setEnabled(etat.raz);
    StopBtn->setEnabled(etat.stop);
    RepereBtn->setEnabled(etat.repere);
    ExitBtn->setEnabled(etat.reglages);
    ZeroBtn->setEnabled(etat.instrument);
    SaveBtn->setEnabled(etat.sauver);
}
