/*
 * Emits ouverture before the list opens, so a connected slot can refill it first; the popup is
 * then sized to those entries.
 */
#include "spectrum/TComboPorts.h"

#include <QAbstractItemView>
#include <QStyle>

#include <algorithm>

TComboPorts::TComboPorts(QWidget* parent) : QComboBox(parent)
{
}

void TComboPorts::showPopup()
{
    Q_EMIT ouverture();
    int largeur = 0;
    for (int i = 0; i < count(); ++i) largeur = std::max(largeur, fontMetrics().horizontalAdvance(itemText(i)));
    // Longest text, plus the frame on both sides, a scroll bar and 8 pixels of margin.
    view()->setMinimumWidth(largeur + 2 * view()->frameWidth() + style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 8);
    QComboBox::showPopup();
}
