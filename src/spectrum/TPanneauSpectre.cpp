/*
 * Builds the fixed-width spectrum panel as one vertical column, from top to bottom: the wavelength
 * range, the scan speed, the derivative choices, the ordinate, a stretch, the red note, the
 * "Vérification" group, and the port row with the search button. Each construit* helper creates
 * its widgets, stores them in the public pointers and returns its container, which the constructor
 * appends. construitPorts instead adds to the column itself, so the order of the calls fixes the
 * layout. After construction, deriveeCochee maps a derivative order to a list row, and applique
 * enables the buttons and sets the search button's state from a TBoutonsSpectre.
 */
#include "spectrum/TPanneauSpectre.h"

#include "widgets/CadreFenetre.h"
#include "spectrum/TComboPorts.h"
#include "widgets/TGroupeRadio.h"
#include "widgets/TListeCoches.h"
#include "widgets/TSpinEdit.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Makes the field the label's buddy and gives the field the label's text as its accessible name,
// so a screen reader announces the field by the caption shown beside it.
QLabel* etiquette(const QString& texte, QWidget* champ, QWidget* parent)
{
    auto* label = new QLabel(texte, parent);
    label->setBuddy(champ);
    champ->setAccessibleName(texte);
    return label;
}

} // namespace

TPanneauSpectre::TPanneauSpectre(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Panel1"));
    // largeur is 177 pixels, so the panel keeps that width whatever the window's size.
    setFixedWidth(largeur);
    auto* colonne = new QVBoxLayout(this);
    colonne->setContentsMargins(4, 2, 4, 4);
    colonne->setSpacing(2);
    colonne->addWidget(construitLongueurs());
    VitesseRG = new TGroupeRadio(QStringLiteral("Vitesse"),
                                 {QStringLiteral("très rapide"), QStringLiteral("rapide"),
                                  QStringLiteral("moyenne"), QStringLiteral("lente"),
                                  QStringLiteral("très lente")},
                                 Qt::Vertical, this);
    // Row 2 of the five speeds, "moyenne", is the default.
    VitesseRG->setItemIndex(2);
    VitesseRG->setToolTip(QStringLiteral("Vitesse de balayage du spectre"));
    colonne->addWidget(VitesseRG);
    colonne->addWidget(construitDerivees());
    YRG = new TGroupeRadio(QStringLiteral("Ordonnée"), {QStringLiteral("A"), QStringLiteral("T")},
                           Qt::Horizontal, this);
    // Row 0, "A" (absorbance), is the default ordinate.
    YRG->setItemIndex(0);
    YRG->setToolTip(QStringLiteral("Absorbance (A) ou transmittance (T)"));
    colonne->addWidget(YRG);
    // The stretch takes all spare height, so the groups above stay at the top and the note, the
    // verification group and the port row sit at the bottom.
    colonne->addStretch(1);
    colonne->addWidget(construitNote());
    colonne->addWidget(construitVerification());
    // Called last because it adds its row and button straight to the column, after everything
    // else.
    construitPorts(colonne);
}

void TPanneauSpectre::construitPorts(QVBoxLayout* colonne)
{
    ComPorts = new TComboPorts(this);
    ComPorts->setObjectName(QStringLiteral("ComPorts"));
    ComPorts->setAccessibleName(QStringLiteral("Port série"));
    ComPorts->setToolTip(QStringLiteral("Port série de l'instrument"));
    auto* ligne = new QHBoxLayout;
    ligne->setSpacing(4);
    ligne->addWidget(etiquette(QStringLiteral("Port série"), ComPorts, this));
    // Stretch factor 1: the combo takes all the width the label leaves.
    ligne->addWidget(ComPorts, 1);
    colonne->addLayout(ligne);
    // Pressed while the search runs; pressed again, it stops it.
    RechercheBtn = new QPushButton(QStringLiteral("Rechercher l'instrument"), this);
    RechercheBtn->setObjectName(QStringLiteral("RechercheBtn"));
    // The checked state shows that a search is running; applique sets it from the refresh's state.
    RechercheBtn->setCheckable(true);
    RechercheBtn->setAccessibleName(RechercheBtn->text());
    RechercheBtn->setToolTip(QStringLiteral("Essayer chaque port série libre et choisir celui où l'instrument "
                                            "répond (cliquer de nouveau ou Stop pour arrêter)"));
    colonne->addWidget(RechercheBtn);
}

QGroupBox* TPanneauSpectre::construitLongueurs()
{
    LambdaGB = new QGroupBox(QStringLiteral("Longueur d'onde (nm)"), this);
    LambdaGB->setAccessibleName(LambdaGB->title());
    DebutSE = new TSpinEdit(325, 800, 500, LambdaGB);
    DebutSE->setObjectName(QStringLiteral("DebutSE"));
    DebutSE->setToolTip(QStringLiteral("Début du spectre (nm)"));
    FinSE = new TSpinEdit(500, 1000, 800, LambdaGB);
    FinSE->setObjectName(QStringLiteral("FinSE"));
    FinSE->setToolTip(QStringLiteral("Fin du spectre (nm)"));
    auto* grille = new QGridLayout(LambdaGB);
    grille->setContentsMargins(8, 0, 8, 2);
    // Labels in column 0, fields in column 1, one row for each bound.
    grille->addWidget(etiquette(QStringLiteral("Mini"), DebutSE, LambdaGB), 0, 0);
    grille->addWidget(DebutSE, 0, 1);
    grille->addWidget(etiquette(QStringLiteral("Maxi"), FinSE, LambdaGB), 1, 0);
    grille->addWidget(FinSE, 1, 1);
    return LambdaGB;
}

QGroupBox* TPanneauSpectre::construitDerivees()
{
    GroupBox1 = new QGroupBox(QStringLiteral("Affichage dérivée"), this);
    GroupBox1->setAccessibleName(GroupBox1->title());
    AffDeriveeCB = new TListeCoches(
        {QStringLiteral("ordre 1"), QStringLiteral("ordre 2"), QStringLiteral("ordre 3")}, GroupBox1);
    AffDeriveeCB->setObjectName(QStringLiteral("AffDeriveeCB"));
    AffDeriveeCB->setAccessibleName(QStringLiteral("Affichage dérivée"));
    AffDeriveeCB->setToolTip(QStringLiteral("Dérivées du spectre à tracer"));
    auto* disposition = new QVBoxLayout(GroupBox1);
    disposition->setContentsMargins(8, 0, 8, 2);
    disposition->addWidget(AffDeriveeCB);
    return GroupBox1;
}

QLabel* TPanneauSpectre::construitNote()
{
    // The line breaks keep the note within the panel's narrow width.
    Memo1 = new QLabel(QStringLiteral("En cas de blocage,\nappuyer sur le bouton \nStop"), this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    QFont police = Memo1->font();
    police.setPointSize(10);
    Memo1->setFont(police);
    QPalette palette = Memo1->palette();
    palette.setColor(QPalette::WindowText, Qt::red);
    Memo1->setPalette(palette);
    // The note can be selected and copied with the mouse, but not edited.
    Memo1->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return Memo1;
}

QGroupBox* TPanneauSpectre::construitVerification()
{
    GroupBox3 = new QGroupBox(QStringLiteral("Vérification"), this);
    GroupBox3->setAccessibleName(GroupBox3->title());
    LambdaBtn = new QPushButton(QStringLiteral("Aller à :"), GroupBox3);
    LambdaBtn->setToolTip(QStringLiteral("Régler l'instrument sur cette longueur d'onde"));
    LambdaSE = new TSpinEdit(500, 1000, 800, GroupBox3);
    LambdaSE->setObjectName(QStringLiteral("LambdaSE"));
    LambdaSE->setAccessibleName(QStringLiteral("Aller à :"));
    LambdaSE->setToolTip(QStringLiteral("Longueur d'onde (nm)"));
    auto* nm = new QLabel(QStringLiteral("nm"), GroupBox3);
    ZeroBtn = new QPushButton(QStringLiteral("Zéro"), GroupBox3);
    ZeroBtn->setToolTip(QStringLiteral("Faire le zéro d'absorbance"));
    AbsBtn = new QPushButton(QStringLiteral("Abs ?"), GroupBox3);
    AbsBtn->setToolTip(QStringLiteral("Lire l'absorbance"));
    AbsEdit = new QLineEdit(GroupBox3);
    AbsEdit->setObjectName(QStringLiteral("AbsEdit"));
    // Read-only and disabled, the field only displays the last reading.
    AbsEdit->setReadOnly(true);
    AbsEdit->setEnabled(false);
    // Its accessible name follows its text, so each new reading is announced; while the field is
    // empty, the name is "Abs ?".
    nommeParSonTexte(*AbsEdit, QStringLiteral("Abs ?"));
    AbsEdit->setToolTip(QStringLiteral("Dernière absorbance lue"));
    // Each of the three buttons is named by its caption.
    for (QPushButton* b : {LambdaBtn, ZeroBtn, AbsBtn}) b->setAccessibleName(b->text());
    auto* grille = new QGridLayout(GroupBox3);
    grille->setContentsMargins(8, 0, 8, 2);
    grille->setHorizontalSpacing(4);
    grille->setVerticalSpacing(2);
    grille->addWidget(LambdaBtn, 0, 0);
    grille->addWidget(LambdaSE, 0, 1);
    grille->addWidget(nm, 0, 2);
    grille->addWidget(ZeroBtn, 1, 0);
    grille->addWidget(AbsBtn, 2, 0);
    // The reading spans columns 1 and 2 of row 2, under the spin box and "nm".
    grille->addWidget(AbsEdit, 2, 1, 1, 2);
    return GroupBox3;
}

bool TPanneauSpectre::deriveeCochee(int k) const
{
    // Order k is row k - 1: for example, k = 2 ("ordre 2") reads row 1.
    return AffDeriveeCB->estCochee(k - 1);
}

void TPanneauSpectre::applique(const TBoutonsSpectre& etat)
{
    // The three verification buttons are enabled or disabled together; LambdaSE and AbsEdit are
    // left as they are.
    for (QPushButton* v : {LambdaBtn, ZeroBtn, AbsBtn}) v->setEnabled(etat.verification);
    RechercheBtn->setEnabled(etat.rechercher);
    // Blocks the button's signals until the end of the method, so that setting its checked state
    // does not emit toggled as if the user had pressed it.
    const QSignalBlocker bloque(RechercheBtn);
    RechercheBtn->setChecked(etat.rechercheEnCours);
}
