#include "ui/browse/BrowserItemDelegate.h"

#include "app/browse/BrowserRoles.h"
#include "ui/browse/ListFont.h"

namespace tavrel {

QColor BrowserItemDelegate::toQColor(const RgbaColor& color)
{
    return QColor::fromRgbF(float(color.red), float(color.green), float(color.blue), float(color.alpha));
}

RgbaColor BrowserItemDelegate::toRgba(const QColor& color)
{
    return {color.redF(), color.greenF(), color.blueF(), color.alphaF()};
}

QSize BrowserItemDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    QFont bold = option.font;
    bold.setBold(true);
    // A little room above and below the text, as the style gives a one-line row.
    const int text = qMax(ListFont::lineHeight(option.font), ListFont::lineHeight(bold));
    size.setHeight(qMax(size.height(), text + 4));
    return size;
}

void BrowserItemDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    option->font.setBold(index.data(IsBoldRole).toBool());
    const QVariant colour = index.data(UnreadTitleColorRole);
    if (!colour.canConvert<RgbaColor>())
        return;
    const QColor unread = toQColor(colour.value<RgbaColor>());
    option->palette.setColor(QPalette::Text, unread);
    // A selected row would otherwise take the selection's colours and look read: its band
    // takes the unread colour instead, with black or white text, whichever reads better on it.
    if (option->state.testFlag(QStyle::State_Selected)) {
        option->palette.setColor(QPalette::Highlight, unread);
        option->palette.setColor(QPalette::HighlightedText, textColourOn(unread));
    }
}

QColor BrowserItemDelegate::textColourOn(const QColor& background)
{
    // Relative luminance with the sRGB weights; about the middle of the scale parts dark from
    // light backgrounds.
    const double luminance =
        0.2126 * background.redF() + 0.7152 * background.greenF() + 0.0722 * background.blueF();
    return luminance > 0.5 ? QColor(Qt::black) : QColor(Qt::white);
}

} // namespace tavrel
