/*
 * A tool button whose icon is a swatch of its current colour. A click opens the colour dialog with
 * alpha shown, and a valid choice updates the swatch and emits colorChosen. setColor from code
 * only repaints and emits nothing.
 */
#include "ui/common/ColorWell.h"

#include <QColorDialog>
#include <QPainter>
#include <QPixmap>

namespace tavrel {

ColorWell::ColorWell(QWidget* parent)
    : QToolButton(parent)
{
    setIconSize(QSize(28, 16));
    connect(this, &QToolButton::clicked, this, &ColorWell::choose);
    setColor(Qt::white);
}

void ColorWell::setColor(const QColor& color)
{
    m_color = color;
    QPixmap swatch(iconSize());
    swatch.fill(Qt::transparent);
    QPainter painter(&swatch);
    painter.setPen(palette().color(QPalette::Mid));
    painter.setBrush(color);
    // Shrinking the rectangle by one pixel keeps the outline's right and bottom edges inside the
    // pixmap.
    painter.drawRect(swatch.rect().adjusted(0, 0, -1, -1));
    painter.end();
    setIcon(QIcon(swatch));
}

void ColorWell::choose()
{
    const QColor chosen = QColorDialog::getColor(m_color, this, toolTip(), QColorDialog::ShowAlphaChannel);
    // getColor returns an invalid colour when the dialog is cancelled, so nothing changes and
    // nothing is emitted.
    if (!chosen.isValid())
        return;
    setColor(chosen);
    emit colorChosen(chosen);
}

} // namespace tavrel
