/*
 * Asks for a concentration and an optical path, both of which must read as positive numbers. Each
 * edit of either field runs verifie, which writes the reasons under the fields and enables OK only
 * when both are accepted. accept checks again through conditions, because Enter reaches it even
 * while OK is disabled. demande builds the dialog on the stack, runs it modally and returns the
 * values, or nothing.
 */
#include "spectrum/TDialogueEpsilon.h"

#include "common/Conversions.h"
#include "import/NomReference.h"
#include "widgets/CadreFenetre.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The trimmed text goes through texteVersReelLu; a number TConditionsEpsilon::positif refuses
// gives nothing, just like unreadable text, so an empty field is refused too.
std::optional<double> positif(const QLineEdit& champ)
{
    const std::optional<double> v = texteVersReelLu(champ.text().trimmed());
    return v && TConditionsEpsilon::positif(*v) ? v : std::nullopt;
}

// The role picks the signal the box emits: AcceptRole gives accepted, RejectRole gives rejected.
QPushButton* bouton(QDialogButtonBox& boutons, const QString& texte, QDialogButtonBox::ButtonRole role,
                    const QString& aide)
{
    QPushButton* b = boutons.addButton(texte, role);
    b->setAccessibleName(texte);
    b->setToolTip(aide);
    return b;
}

} // namespace

TDialogueEpsilon::TDialogueEpsilon(const QString& explication, const TConditionsEpsilon& proposees, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("DialogueEpsilon"));
    setWindowTitle(QStringLiteral("Coefficients d'absorption molaire"));
    setModal(true);
    auto* colonne = new QVBoxLayout(this);
    // The dialog follows its contents: the reason a value is refused comes
    // and goes under the fields without squeezing the explanation.
    colonne->setSizeConstraint(QLayout::SetFixedSize);
    auto* texte = new QLabel(explication, this);
    texte->setWordWrap(true);
    // About 56 'x' widths, so the wrapped explanation does not shrink to a narrow column.
    texte->setMinimumWidth(texte->fontMetrics().horizontalAdvance(QLatin1Char('x')) * 56);
    colonne->addWidget(texte);
    auto* champs = new QFormLayout;
    // Both fields start from the proposed values, so accepting them takes a single OK.
    ConcentrationEdit = champ(QStringLiteral("Concentration (mol/L)"),
                             QStringLiteral("Concentration de la solution, en mol/L (par exemple 1,0e-4)"),
                             texteConcentration(proposees.concentration, 6));
    TrajetEdit = champ(QStringLiteral("Trajet optique (cm)"),
                       QStringLiteral("Longueur traversée par la lumière dans la cuve, en cm (par exemple 1)"),
                       texteTrajet(proposees.trajet));
    // The row labels reuse the accessible names, so what is shown and what a screen reader says
    // agree.
    champs->addRow(ConcentrationEdit->accessibleName(), ConcentrationEdit);
    champs->addRow(TrajetEdit->accessibleName(), TrajetEdit);
    colonne->addLayout(champs);
    Erreur = new QLabel(this);
    Erreur->setWordWrap(true);
    nommeParSonTexte(*Erreur, QStringLiteral("Valeur refusée"));
    colonne->addWidget(Erreur);
    auto* boutons = new QDialogButtonBox(this);
    OKBtn = bouton(*boutons, QStringLiteral("OK"), QDialogButtonBox::AcceptRole,
                   QStringLiteral("Tracer le spectre en absorbance avec ces valeurs"));
    AnnulerBtn = bouton(*boutons, QStringLiteral("Annuler"), QDialogButtonBox::RejectRole,
                        QStringLiteral("Ne pas ouvrir les fichiers choisis"));
    // As default button, OK is the one Enter presses.
    OKBtn->setDefault(true);
    connect(boutons, &QDialogButtonBox::accepted, this, &TDialogueEpsilon::accept);
    connect(boutons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    colonne->addWidget(boutons);
    connect(ConcentrationEdit, &QLineEdit::textChanged, this, &TDialogueEpsilon::verifie);
    connect(TrajetEdit, &QLineEdit::textChanged, this, &TDialogueEpsilon::verifie);
    // Run once so that proposed values already refused show their reason and disable OK from the
    // start.
    verifie();
}

QLineEdit* TDialogueEpsilon::champ(const QString& nom, const QString& aide, const QString& texte)
{
    auto* c = new QLineEdit(texte, this);
    c->setAccessibleName(nom);
    c->setToolTip(aide);
    return c;
}

std::optional<TConditionsEpsilon> TDialogueEpsilon::conditions() const
{
    const std::optional<double> c = positif(*ConcentrationEdit);
    const std::optional<double> l = positif(*TrajetEdit);
    // Either field refused gives nothing; for example "abc" as concentration returns nullopt even
    // with a valid path.
    if (!c || !l) return std::nullopt;
    return TConditionsEpsilon{*c, *l};
}

void TDialogueEpsilon::verifie()
{
    QStringList refus;
    if (!positif(*ConcentrationEdit))
        refus << QStringLiteral("La concentration doit être un nombre positif, par exemple 1,0e-4.");
    if (!positif(*TrajetEdit))
        refus << QStringLiteral("Le trajet optique doit être un nombre positif, par exemple 1.");
    // Reasons share one label, joined by a space; with both fields wrong, both sentences show.
    Erreur->setText(refus.join(u' '));
    Erreur->setVisible(!refus.isEmpty());
    OKBtn->setEnabled(refus.isEmpty());
}

// Enter in a field reaches here too, whether OK is enabled or not.
void TDialogueEpsilon::accept()
{
    // Returning without QDialog::accept leaves the dialog open for correction.
    if (conditions()) QDialog::accept();
}

std::optional<TConditionsEpsilon> TDialogueEpsilon::demande(QWidget* parent, const QString& explication,
                                                           const TConditionsEpsilon& proposees)
{
    TDialogueEpsilon dialogue(explication, proposees, parent);
    // Once exec returns Accepted, conditions holds values, since accept closes the dialog only
    // then; the dialog is destroyed when demande returns, so the values are read first.
    if (dialogue.exec() != QDialog::Accepted) return std::nullopt;
    return dialogue.conditions();
}
