/*
 * A tool window holding an editable copy of the shown message's memo. The record button sends the
 * view's whole text out through recordRequested, and showMemo replaces the text with the cursor at
 * the start. It also paints the memo button's icon in its two states.
 */
#include "ui/find/MemoWindow.h"

#include "ui/common/WindowTexts.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tavrel {

MemoWindow::MemoWindow(QWidget* parent)
    : QWidget(parent, Qt::Tool)
    , m_memoTextView(new QPlainTextEdit(this))
    , m_memoRecordButton(new QPushButton(windowText(u"MemoRecordButton"), this))
{
    setObjectName(QStringLiteral("TVLMemoView"));
    setWindowTitle(windowText(u"MemoWindowTitle"));
    m_memoTextView->setObjectName(QStringLiteral("memoTextView"));
    m_memoRecordButton->setObjectName(QStringLiteral("memoRecordButton"));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addWidget(m_memoTextView, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_memoRecordButton);
    layout->addLayout(buttons);
    resize(360, 240);

    connect(m_memoRecordButton, &QPushButton::clicked, this,
            [this] { emit recordRequested(m_memoTextView->toPlainText()); });
}

void MemoWindow::showMemo(const QString& text)
{
    m_memoTextView->setPlainText(text);
    QTextCursor start = m_memoTextView->textCursor();
    start.movePosition(QTextCursor::Start);
    m_memoTextView->setTextCursor(start);
}

void MemoWindow::orderMemoViewWindow()
{
    show();
    raise();
    activateWindow();
}

QIcon MemoWindow::memoImage(bool exists)
{
    QIcon icon;
    // Each state is drawn at 16, 24 and 32 pixels, and `u` scales the 16-unit drawing grid. At 24
    // pixels u is 1.5, so the sheet spans x 4.5 to 19.5.
    for (int size : {16, 24, 32}) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        const qreal u = size / 16.0;
        // A sheet with its top right corner folded down.
        QPainterPath sheet;
        sheet.moveTo(3 * u, 1.5 * u);
        sheet.lineTo(10 * u, 1.5 * u);
        sheet.lineTo(13 * u, 4.5 * u);
        sheet.lineTo(13 * u, 14.5 * u);
        sheet.lineTo(3 * u, 14.5 * u);
        sheet.closeSubpath();
        painter.setPen(QPen(QColor(0x60, 0x60, 0x60), u));
        painter.setBrush(exists ? QColor(0xff, 0xe8, 0x7a) : QColor(0xfb, 0xfb, 0xfb));
        painter.drawPath(sheet);
        // These two lines draw the crease of the corner that the path cuts off between (10, 1.5)
        // and (13, 4.5).
        painter.drawLine(QPointF(10 * u, 1.5 * u), QPointF(10 * u, 4.5 * u));
        painter.drawLine(QPointF(10 * u, 4.5 * u), QPointF(13 * u, 4.5 * u));
        if (exists) {
            painter.setPen(QPen(QColor(0x8a, 0x5a, 0x00), u));
            for (qreal y : {7.0, 9.5, 12.0})
                painter.drawLine(QPointF(5 * u, y * u), QPointF(11 * u, y * u));
        }
        // The painter is ended so its drawing is complete before the pixmap is added to the icon.
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

} // namespace tavrel
