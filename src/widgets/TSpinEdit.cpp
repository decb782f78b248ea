/*
 * Keeps the value in valeur_, not in the line edit: the text is only a display rewritten by
 * afficheValeur, and a typed number reaches valeur_ only through valideSaisie, on editingFinished
 * or before an arrow step. setValue clamps to the bounds, announces the new value to accessibility
 * and emits Change only when the value moves.
 */
#include "widgets/TSpinEdit.h"

#include <QAccessible>
#include <QLineEdit>

#include <algorithm>

TSpinEdit::TSpinEdit(int minimum, int maximum, int valeur, QWidget* parent)
    : QAbstractSpinBox(parent), min_(minimum), max_(maximum), valeur_(valeur)
{
    // Without keyboard tracking, keystrokes do not commit the value; only finishing the edit does.
    setKeyboardTracking(false);
    setAccelerated(true);
    connect(this, &QAbstractSpinBox::editingFinished, this, &TSpinEdit::valideSaisie);
    afficheValeur();
}

// A lower bound above the upper one (the other end moved past it) gives the
// upper bound, as the field would have shown it.
void TSpinEdit::setValue(int valeur)
{
    // With min_ 200 and max_ 800, a value of 950 becomes 800 and one of 150 becomes 200.
    const int borne = std::min(std::max(valeur, min_), max_);
    const bool change = borne != valeur_;
    valeur_ = borne;
    // The display is rewritten even when the value is unchanged, so a typed number outside the
    // bounds is replaced by the clamped one.
    afficheValeur();
    if (!change) return;
    QAccessibleValueChangeEvent annonce(this, valeur_);
    QAccessible::updateAccessibility(&annonce);
    Q_EMIT Change();
}

int TSpinEdit::valeurTexte() const
{
    bool lu = false;
    const int v = text().trimmed().toInt(&lu);
    return lu ? v : min_;
}

void TSpinEdit::valideSaisie()
{
    bool lu = false;
    const int v = text().trimmed().toInt(&lu);
    // Text that is not an integer, such as an empty field, is dropped and the kept value shown
    // again.
    if (lu)
        setValue(v);
    else
        afficheValeur();
}

void TSpinEdit::stepBy(int pas)
{
    // The typed text is committed first so the step starts from what is shown: typing 450 and
    // pressing Up with an increment of 10 gives 460.
    valideSaisie();
    setValue(valeur_ + pas * increment_);
    selectAll();
}

QAbstractSpinBox::StepEnabled TSpinEdit::stepEnabled() const
{
    StepEnabled e = StepNone;
    if (isReadOnly()) return e;
    if (valeur_ < max_) e |= StepUpEnabled;
    if (valeur_ > min_) e |= StepDownEnabled;
    return e;
}

QValidator::State TSpinEdit::validate(QString& texte, int& /*position*/) const
{
    if (texte.isEmpty()) return QValidator::Intermediate;
    // The current value's own text passes even when longer than chiffresMax_.
    if (texte == QString::number(valeur_)) return QValidator::Acceptable;
    if (texte.size() > chiffresMax_) return QValidator::Invalid;
    for (const QChar c : texte)
        if (!c.isDigit()) return QValidator::Invalid;
    return QValidator::Acceptable;
}

void TSpinEdit::fixup(QString& texte) const
{
    texte = QString::number(valeur_);
}

QSize TSpinEdit::sizeHint() const
{
    const QSize base = QAbstractSpinBox::sizeHint();
    const int texte = fontMetrics().horizontalAdvance(QStringLiteral("0000"));
    // The field is at least wide enough for four digits plus 34 pixels.
    return {std::max(base.width(), texte + 34), base.height()};
}

void TSpinEdit::afficheValeur()
{
    lineEdit()->setText(QString::number(valeur_));
}
