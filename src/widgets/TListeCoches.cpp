/*
 * Makes one check box per choice, stacked with no margin or gap, and relays each box's toggled
 * signal as itemChanged. coche and estCochee find a box by its position in the list.
 */
#include "widgets/TListeCoches.h"

#include <QCheckBox>
#include <QVBoxLayout>

TListeCoches::TListeCoches(const QStringList& choix, QWidget* parent) : QWidget(parent)
{
    auto* colonne = new QVBoxLayout(this);
    colonne->setContentsMargins(0, 0, 0, 0);
    colonne->setSpacing(0);
    for (const QString& texte : choix) {
        auto* coche = new QCheckBox(texte, this);
        coche->setAccessibleName(texte);
        connect(coche, &QCheckBox::toggled, this, &TListeCoches::itemChanged);
        colonne->addWidget(coche);
        coches_ << coche;
    }
}

QCheckBox* TListeCoches::coche(int index) const
{
    return index >= 0 && index < count() ? coches_[index] : nullptr;
}

bool TListeCoches::estCochee(int index) const
{
    const QCheckBox* c = coche(index);
    // An index out of range reads as not ticked instead of failing.
    return c != nullptr && c->isChecked();
}
