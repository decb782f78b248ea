/*
 * Helpers shared by the acquisition windows' tool bars. prepareBarre fixes the bar's look and
 * behaviour. ajouteBoutonBarre appends captioned buttons whose icons come from iconeLumko's
 * resource path. construitMenuSauver attaches a drop-down of exclusive destinations to a save
 * button.
 */
#include "widgets/BoutonsBarre.h"

#include <QActionGroup>
#include <QIcon>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>

void prepareBarre(QToolBar& barre)
{
    barre.setObjectName(QStringLiteral("ToolBar1"));
    barre.setAccessibleName(QStringLiteral("Barre d'outils"));
    barre.setMovable(false);
    barre.setFloatable(false);
    barre.setIconSize(QSize(20, 20));
    barre.setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // Right-clicking the bar opens no menu at all.
    barre.setContextMenuPolicy(Qt::PreventContextMenu);
    // The button that shows the buttons a narrow window hides has no text.
    if (auto* suite = barre.findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button")))
        suite->setAccessibleName(QStringLiteral("Autres boutons"));
}

QIcon iconeLumko(const QString& nom)
{
    // For example, nom "fichier" gives ":/icones/fichier.svg".
    return QIcon(QStringLiteral(":/icones/%1.svg").arg(nom));
}

QToolButton* ajouteBoutonBarre(QToolBar& barre, const QString& texte, const QString& icone,
                               const QString& aide, int hauteur, int largeurMin)
{
    auto* bouton = new QToolButton(&barre);
    bouton->setText(texte);
    bouton->setIcon(iconeLumko(icone));
    bouton->setToolTip(aide);
    // The help text is also the accessible description, so screen readers get what the tooltip
    // shows.
    bouton->setAccessibleDescription(aide);
    bouton->setIconSize(QSize(20, 20));
    bouton->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    bouton->setAutoRaise(true);
    // Tool bar buttons take no focus by default; keyboard users need them.
    bouton->setFocusPolicy(Qt::TabFocus);
    bouton->setFixedHeight(hauteur);
    // At least as wide as the instrument's users know it, wider when the
    // desktop's font needs it: a caption is never cut.
    if (largeurMin > 0) bouton->setMinimumWidth(largeurMin);
    barre.addWidget(bouton);
    return bouton;
}

TMenuSauver construitMenuSauver(QToolButton& SaveBtn)
{
    TMenuSauver m;
    // The menu is the button's child and is destroyed with it.
    m.menu = new QMenu(&SaveBtn);
    auto* groupe = new QActionGroup(m.menu);
    // Exclusive: checking one destination unchecks the others, so at most one is checked.
    groupe->setExclusive(true);
    const auto item = [&](const QString& texte, const QString& icone) {
        QAction* action = m.menu->addAction(iconeLumko(icone), texte);
        action->setCheckable(true);
        groupe->addAction(action);
        return action;
    };
    m.TabrelixM = item(QStringLiteral("vers Tabrelix"), QStringLiteral("tabrelix"));
    m.ClipM = item(QStringLiteral("vers presse papiers"), QStringLiteral("pressepapiers"));
    m.FileM = item(QStringLiteral("vers fichier"), QStringLiteral("fichier"));
    m.TabrelixM->setChecked(true);
    m.menu->addSeparator();
    // Not checkable and outside the group, so triggering it leaves the chosen destination as it
    // was.
    m.TableurM = m.menu->addAction(QStringLiteral("Exporter pour tableur…"));
    m.TableurM->setToolTip(QStringLiteral("Toutes les courbes affichées dans un fichier CSV, "
                                          "que les tableurs ouvrent en nombres"));
    // Without this, QMenu does not show its actions' tooltips.
    m.menu->setToolTipsVisible(true);
    SaveBtn.setMenu(m.menu);
    // Clicking the main part of the button activates it; only the arrow opens the menu.
    SaveBtn.setPopupMode(QToolButton::MenuButtonPopup);
    return m;
}
