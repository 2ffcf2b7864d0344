/*
 * A label that paints its own text: up to m_lineCount lines, each one elided in the middle to the
 * label's width. Lines beyond the count are joined onto the last shown line. The width hint is
 * about twenty average characters, or the widest line when prefersTextWidth is on. The minimum
 * width is zero, so layouts can always shrink the label, and the height stays fixed at the line
 * count.
 */
#include "ElidedLabel.h"

#include <QPainter>
#include <QStyle>

namespace tavrel {

ElidedLabel::ElidedLabel(int lineCount, QWidget* parent)
    : QLabel(parent)
    , m_lineCount(std::max(1, lineCount))
{
    // An Ignored horizontal policy makes layouts disregard the width hint; setPrefersTextWidth
    // switches it to Preferred.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
}

void ElidedLabel::setText(const QString& text)
{
    QLabel::setText(text);
    setToolTip(text);
    // The hint depends on the text only in text-width mode, so only then does the layout need to
    // recompute it.
    if (m_prefersTextWidth)
        updateGeometry();
}

void ElidedLabel::setPrefersTextWidth(bool on)
{
    m_prefersTextWidth = on;
    setSizePolicy(on ? QSizePolicy::Preferred : QSizePolicy::Ignored, QSizePolicy::Fixed);
    updateGeometry();
}

QSize ElidedLabel::sizeHint() const
{
    const QMargins margins = contentsMargins();
    int width = fontMetrics().averageCharWidth() * 20;
    if (m_prefersTextWidth) {
        width = 0;
        for (const QString& line : text().split(u'\n'))
            width = qMax(width, fontMetrics().horizontalAdvance(line));
    }
    return {width + margins.left() + margins.right(),
            fontMetrics().lineSpacing() * m_lineCount + margins.top() + margins.bottom()};
}

QSize ElidedLabel::minimumSizeHint() const
{
    // A minimum width of 0 is what lets the label give way to neighbours such as the count label.
    return {0, sizeHint().height()};
}

void ElidedLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRect area = contentsRect();
    const QFontMetrics metrics = fontMetrics();
    const QStringList lines = text().split(u'\n');
    const qsizetype shown = std::min<qsizetype>(lines.size(), m_lineCount);
    for (qsizetype i = 0; i < shown; ++i) {
        QString line = lines[i];
        // The last line that fits also carries the lines that do not.
        if (i == shown - 1 && lines.size() > shown)
            line = QStringList(lines.mid(i)).join(u' ');
        const QRect lineArea(area.left(), area.top() + int(i) * metrics.lineSpacing(), area.width(),
                             metrics.lineSpacing());
        style()->drawItemText(&painter, lineArea, Qt::AlignLeft | Qt::AlignVCenter, palette(), isEnabled(),
                              metrics.elidedText(line, Qt::ElideMiddle, area.width()), foregroundRole());
    }
}

} // namespace tavrel
