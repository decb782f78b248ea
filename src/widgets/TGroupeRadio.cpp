/*
 * Builds a titled box of radio buttons, each added to the button group with its position in the
 * list as its id, so the group's checked id is the chosen index and -1 when none is checked. Click
 * comes only from the group's idClicked, which a user's click raises and setItemIndex does not.
 */
#include "widgets/TGroupeRadio.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QRadioButton>

TGroupeRadio::TGroupeRadio(const QString& titre, const QStringList& choix, Qt::Orientation sens,
                           QWidget* parent)
    : QGroupBox(titre, parent), groupe_(new QButtonGroup(this))
{
    setAccessibleName(titre);
    auto* disposition = new QBoxLayout(
        sens == Qt::Vertical ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight, this);
    disposition->setContentsMargins(8, 0, 8, 2);
    // Vertical choices sit tight, while horizontal ones are spread 24 pixels apart.
    disposition->setSpacing(sens == Qt::Vertical ? 0 : 24);
    for (int i = 0; i < choix.size(); ++i) {
        auto* bouton = new QRadioButton(choix[i], this);
        bouton->setAccessibleName(choix[i]);
        groupe_->addButton(bouton, i);
        disposition->addWidget(bouton);
    }
    // The stretch after the last button keeps horizontal choices packed at the start of the box
    // instead of spread across its width.
    if (sens == Qt::Horizontal) disposition->addStretch();
    connect(groupe_, &QButtonGroup::idClicked, this, [this] { Q_EMIT Click(); });
}

int TGroupeRadio::ItemIndex() const
{
    return groupe_->checkedId();
}

void TGroupeRadio::setItemIndex(int index)
{
    // Any index outside 0 to nombre() - 1, such as -1 from the settings, clears every choice
    // instead.
    if (index >= 0 && index < nombre()) {
        groupe_->button(index)->setChecked(true);
        return;
    }
    // An exclusive group never unchecks its last choice by itself.
    groupe_->setExclusive(false);
    for (QAbstractButton* b : groupe_->buttons()) b->setChecked(false);
    groupe_->setExclusive(true);
}

QRadioButton* TGroupeRadio::bouton(int index) const
{
    return static_cast<QRadioButton*>(groupe_->button(index));
}

int TGroupeRadio::nombre() const
{
    return static_cast<int>(groupe_->buttons().size());
}
