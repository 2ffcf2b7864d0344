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
    if (colour.canConvert<RgbaColor>())
        option->palette.setColor(QPalette::Text, toQColor(colour.value<RgbaColor>()));
}

} // namespace tavrel
