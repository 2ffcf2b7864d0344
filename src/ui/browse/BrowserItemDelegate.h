#pragma once

// Draws the rows of the board outline and the message list: bold for unread, and the unread
// title colour when the model gives one (the models hand both over as plain values), selected
// or not, so that a row always shows its stored state. Every row is as high as a line of
// mixed Latin and Japanese text in the view's font, whatever its own text, so the views'
// uniform row height suits every row.

#include <QStyledItemDelegate>

namespace tavrel {

struct RgbaColor;

class BrowserItemDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    static QColor toQColor(const RgbaColor& color);
    static RgbaColor toRgba(const QColor& color);
    // Black or white, whichever stands out better on `background`.
    static QColor textColourOn(const QColor& background);

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
};

} // namespace tavrel
