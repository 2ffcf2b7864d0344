/*
 * Two arrow buttons stacked in a column that hold an integer kept within a minimum and maximum, 0
 * to 99 by default. Each click, or each repeat while a button is held, steps the value by one
 * through setValue. setValue clamps the value and emits valueChanged only when the stored value
 * changes.
 */
#include "ui/common/Stepper.h"

#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace tavrel {

namespace {

QToolButton* makeArrow(Qt::ArrowType arrow, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setArrowType(arrow);
    button->setAutoRepeat(true);
    button->setFocusPolicy(Qt::NoFocus);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    return button;
}

} // namespace

Stepper::Stepper(QWidget* parent)
    : QWidget(parent)
    , m_up(makeArrow(Qt::UpArrow, this))
    , m_down(makeArrow(Qt::DownArrow, this))
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(m_up);
    column->addWidget(m_down);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    connect(m_up, &QToolButton::clicked, this, [this] { setValue(m_value + 1); });
    connect(m_down, &QToolButton::clicked, this, [this] { setValue(m_value - 1); });
}

void Stepper::setRange(int minimum, int maximum)
{
    m_minimum = minimum;
    // A reversed range collapses to its minimum: setRange(5, 2) gives 5 to 5.
    m_maximum = qMax(minimum, maximum);
    // Re-clamps the current value: a value of 0 under a new range of 1 to 10 becomes 1 and emits.
    setValue(m_value);
}

void Stepper::setValue(int value)
{
    const int bounded = qBound(m_minimum, value, m_maximum);
    // Stepping up at the maximum clamps back to the same value, so no signal is emitted.
    if (bounded == m_value)
        return;
    m_value = bounded;
    emit valueChanged(m_value);
}

QSize Stepper::sizeHint() const
{
    // As high as a line field, so that it stands beside one; wide enough for the arrows.
    const int height = QLineEdit().sizeHint().height();
    // A line edit 24 pixels high gives a width of 16; the width never drops below 16.
    return {qMax(height * 2 / 3, 16), height};
}

} // namespace tavrel
