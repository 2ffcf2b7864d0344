#pragma once

// A stepper: the two small arrow buttons beside a number field, without a field of its own
// (the field beside it shows the number). Each click or held press steps the value by one
// within its range.

#include <QWidget>

class QToolButton;

namespace tavrel {

class Stepper : public QWidget
{
    Q_OBJECT

public:
    explicit Stepper(QWidget* parent = nullptr);

    void setRange(int minimum, int maximum);
    int value() const { return m_value; }
    void setValue(int value);

    QToolButton* upButton() const { return m_up; }
    QToolButton* downButton() const { return m_down; }

    QSize sizeHint() const override;

signals:
    void valueChanged(int value);

private:
    QToolButton* m_up;
    QToolButton* m_down;
    int m_minimum = 0;
    int m_maximum = 99;
    int m_value = 0;
};

} // namespace tavrel
