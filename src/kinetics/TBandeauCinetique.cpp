/*
 * Builds the kinetics window's strip of controls: the wavelength field and its button, the time
 * step, the number of points and the total duration, and two highlighted indicators for a run in
 * progress. The constructor installs the horizontal layout first. Each construit... method then
 * fetches it through layout(), so they must run after it and in the order the groups appear.
 * applique later enables or shows groups of widgets from a TBoutonsCinetique state.
 */
#include "kinetics/TBandeauCinetique.h"

#include "kinetics/TFleches.h"
#include "widgets/BoutonsBarre.h"
#include "widgets/CadreFenetre.h"
#include "widgets/TSpinEdit.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace {

// A centred label parented to the strip, so Qt's parent deletes it.
QLabel* texte(const QString& contenu, QWidget* parent)
{
    auto* label = new QLabel(contenu, parent);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

} // namespace

TBandeauCinetique::TBandeauCinetique(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("BoutonsPanel"));
    auto* ligne = new QHBoxLayout(this);
    ligne->setContentsMargins(6, 4, 6, 4);
    ligne->setSpacing(4);
    construitLongueurOnde();
    construitDuree();
    construitIndicateurs();
}

void TBandeauCinetique::construitLongueurOnde()
{
    // The static_cast relies on the constructor having installed a QHBoxLayout on this widget.
    auto* ligne = static_cast<QHBoxLayout*>(layout());
    // The range is 190 to 1100 nm, as the tooltip says, starting at 500; four digits fit the
    // largest value.
    LambdaSE = new TSpinEdit(190, 1100, 500, this);
    LambdaSE->setObjectName(QStringLiteral("LambdaSE"));
    LambdaSE->setIncrement(1);
    LambdaSE->setChiffresMax(4);
    LambdaSE->setAccessibleName(QStringLiteral("Lambda (nm)"));
    LambdaSE->setToolTip(QStringLiteral("Longueur d'onde de la cinétique, de 190 à 1100 nm"));
    Label2 = new QLabel(QStringLiteral("Lambda (nm)"), this);
    // The buddy ties the label to the field it names.
    Label2->setBuddy(LambdaSE);
    LambdaBtn = new QToolButton(this);
    LambdaBtn->setObjectName(QStringLiteral("LambdaBtn"));
    LambdaBtn->setIcon(iconeLumko(QStringLiteral("lambda")));
    LambdaBtn->setIconSize(QSize(16, 16));
    LambdaBtn->setAccessibleName(QStringLiteral("Régler la longueur d'onde"));
    LambdaBtn->setToolTip(QStringLiteral("Cliquer pour régler la longueur d'onde"));
    // The description repeats the tooltip so that screen readers get the same help.
    LambdaBtn->setAccessibleDescription(LambdaBtn->toolTip());
    ligne->addWidget(Label2);
    ligne->addWidget(LambdaSE);
    ligne->addWidget(LambdaBtn);
    // A gap between the wavelength group and the duration group.
    ligne->addSpacing(14);
}

void TBandeauCinetique::construitDuree()
{
    auto* ligne = static_cast<QHBoxLayout*>(layout());
    LabelDeltat = texte(QStringLiteral("dt=2 s"), this);
    LabelDeltat->setObjectName(QStringLiteral("LabelDeltat"));
    LabelDeltat->setToolTip(QStringLiteral("Intervalle de temps entre chaque points"));
    // Sized for "dt=600 s", so the label keeps its width for any step text up to that length.
    LabelDeltat->setMinimumWidth(LabelDeltat->fontMetrics().horizontalAdvance(QStringLiteral("dt=600 s")));
    DureeSB = new TFleches(this);
    DureeSB->setObjectName(QStringLiteral("DureeSB"));
    DureeSB->setAccessibleName(QStringLiteral("Intervalle de temps"));
    DureeSB->setToolTip(QStringLiteral("Allonger ou raccourcir l'intervalle de temps entre chaque points"));
    Label3 = texte(QStringLiteral("x"), this);
    NbreEdit = new QLineEdit(this);
    NbreEdit->setObjectName(QStringLiteral("NbreEdit"));
    NbreEdit->setAccessibleName(QStringLiteral("Nombre de points"));
    NbreEdit->setToolTip(QStringLiteral("Nombre de points"));
    NbreEdit->setAlignment(Qt::AlignRight);
    // Room for five digits plus 12 pixels of frame and padding.
    NbreEdit->setFixedWidth(NbreEdit->fontMetrics().horizontalAdvance(QStringLiteral("00000")) + 12);
    NbreSpin = new TFleches(this);
    NbreSpin->setObjectName(QStringLiteral("NbreSpin"));
    NbreSpin->setAccessibleName(QStringLiteral("Nombre de points"));
    NbreSpin->setToolTip(QStringLiteral("Plus ou moins de points"));
    Label4 = texte(QStringLiteral("="), this);
    DureeEdit = new QLineEdit(this);
    DureeEdit->setObjectName(QStringLiteral("DureeEdit"));
    DureeEdit->setAccessibleName(QStringLiteral("Durée totale"));
    DureeEdit->setToolTip(QStringLiteral("Durée totale"));
    // Disabled, so the total cannot be typed.
    DureeEdit->setEnabled(false);
    DureeEdit->setAlignment(Qt::AlignCenter);
    // Fits "00:00:00 AM" plus 14 pixels.
    DureeEdit->setFixedWidth(DureeEdit->fontMetrics().horizontalAdvance(QStringLiteral("00:00:00 AM")) + 14);
    // Left to right: the step label, its arrows, "x", the point count, its arrows, "=", then the
    // duration.
    for (QWidget* w : std::initializer_list<QWidget*>{LabelDeltat, DureeSB, Label3, NbreEdit, NbreSpin,
                                                      Label4, DureeEdit})
        ligne->addWidget(w);
    // The stretch pushes the indicators, added next, to the right end.
    ligne->addStretch(1);
}

void TBandeauCinetique::construitIndicateurs()
{
    auto* ligne = static_cast<QHBoxLayout*>(layout());
    PanelDuree = indicateur(QStringLiteral("Temps écoulé"), QStringLiteral("Temps écoulé depuis le lancement"));
    PanelDuree->setObjectName(QStringLiteral("PanelDuree"));
    PanelAbs = indicateur(QStringLiteral("Dernière absorbance"), QStringLiteral("Dernière absorbance lue"));
    PanelAbs->setObjectName(QStringLiteral("PanelAbs"));
    ligne->addWidget(PanelDuree);
    ligne->addWidget(PanelAbs);
}

// Bold white text on the desktop's highlight colour, so that a run under way
// shows from across the room.
QLabel* TBandeauCinetique::indicateur(const QString& nom, const QString& aide)
{
    auto* panneau = new QLabel(QStringLiteral("00:00:00"), this);
    // The name comes from nom rather than from the shown text, which starts as "00:00:00".
    nommeParSonTexte(*panneau, nom);
    panneau->setToolTip(aide);
    panneau->setAlignment(Qt::AlignCenter);
    panneau->setFrameShape(QFrame::Panel);
    panneau->setFrameShadow(QFrame::Sunken);
    // Without autoFillBackground, a QLabel does not paint the Window colour set below.
    panneau->setAutoFillBackground(true);
    QPalette p = panneau->palette();
    // Setting the colour with no colour group applies the active highlight to every group, so the
    // panel keeps it when the window is inactive.
    p.setColor(QPalette::Window, p.color(QPalette::Active, QPalette::Highlight));
    p.setColor(QPalette::WindowText, Qt::white);
    panneau->setPalette(p);
    QFont gras = panneau->font();
    gras.setBold(true);
    panneau->setFont(gras);
    // Measured with the bold font, which is wider than the regular one.
    panneau->setMinimumWidth(QFontMetrics(gras).horizontalAdvance(QStringLiteral("00:00:00 AM")) + 16);
    // Hidden until applique shows it through etat.indicateurs.
    panneau->setVisible(false);
    return panneau;
}

void TBandeauCinetique::applique(const TBoutonsCinetique& etat)
{
    // instrument governs the wavelength controls, reglages the point count and indicateurs the two
    // panels; DureeSB and DureeEdit are left as they are.
    LambdaBtn->setEnabled(etat.instrument);
    LambdaSE->setEnabled(etat.instrument);
    NbreSpin->setEnabled(etat.reglages);
    NbreEdit->setEnabled(etat.reglages);
    PanelDuree->setVisible(etat.indicateurs);
    PanelAbs->setVisible(etat.indicateurs);
}
