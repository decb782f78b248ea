/*
 * Rename dialog: a combo of the kept curves, each item carrying the curve's indice as data, with
 * the requested one preselected, and a field prefilled with its name. Picking another curve
 * replaces the field's text with that curve's name, dropping anything typed. After exec, courbe
 * and nom read the choice.
 */
#include "spectrum/TDialogueNom.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>

TDialogueNom::TDialogueNom(const std::vector<TCourbeGraphe>& courbes, int indice, QWidget* parent)
    : QDialog(parent), courbes_(courbes)
{
    setWindowTitle(QStringLiteral("Renommer"));
    setObjectName(QStringLiteral("DialogueNom"));
    auto* formulaire = new QFormLayout(this);
    CourbeCB = new QComboBox(this);
    CourbeCB->setAccessibleName(QStringLiteral("Courbe"));
    CourbeCB->setToolTip(QStringLiteral("La courbe conservée à renommer"));
    for (const TCourbeGraphe& c : courbes_) {
        CourbeCB->addItem(c.nom, c.indice);
        // When no curve has this indice, the combo stays on its first item; with no curves at all,
        // courbe returns 0, from an invalid QVariant.
        if (c.indice == indice) CourbeCB->setCurrentIndex(CourbeCB->count() - 1);
    }
    formulaire->addRow(QStringLiteral("Courbe :"), CourbeCB);
    NomED = new QLineEdit(CourbeCB->currentText(), this);
    NomED->setAccessibleName(QStringLiteral("Nom"));
    NomED->setToolTip(QStringLiteral("Le nom que la légende, le rapport et les fichiers donneront à la courbe"));
    // Selected, so the first keystroke replaces the whole old name.
    NomED->selectAll();
    formulaire->addRow(QStringLiteral("Nom :"), NomED);
    connect(CourbeCB, &QComboBox::currentTextChanged, NomED, [this](const QString& t) {
        NomED->setText(t);
        NomED->selectAll();
    });
    Boutons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    Boutons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
    Boutons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Annuler"));
    connect(Boutons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(Boutons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    formulaire->addRow(Boutons);
    NomED->setFocus();
}

int TDialogueNom::courbe() const
{
    // The curve's indice from the item data, not the row in the combo.
    return CourbeCB->currentData().toInt();
}

QString TDialogueNom::nom() const
{
    return NomED->text();
}
