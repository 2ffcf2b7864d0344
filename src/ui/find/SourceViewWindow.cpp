/*
 * A separate read-only window showing text in the system's fixed-width font. showSource sets the
 * title and text, moves the cursor to the start and brings the same window to the front on each
 * call.
 */
#include "ui/find/SourceViewWindow.h"

#include <QFontDatabase>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace tavrel {

// Qt::Window makes it a top-level window even though it has a parent.
SourceViewWindow::SourceViewWindow(QWidget* parent)
    : QWidget(parent, Qt::Window)
    , m_sourceTextView(new QPlainTextEdit(this))
{
    setObjectName(QStringLiteral("TVLSourceView"));
    m_sourceTextView->setObjectName(QStringLiteral("sourceTextView"));
    m_sourceTextView->setReadOnly(true);
    m_sourceTextView->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_sourceTextView);
    resize(620, 420);
}

void SourceViewWindow::showSource(const QString& title, const QString& text)
{
    setWindowTitle(title);
    m_sourceTextView->setPlainText(text);
    QTextCursor start = m_sourceTextView->textCursor();
    start.movePosition(QTextCursor::Start);
    m_sourceTextView->setTextCursor(start);
    show();
    raise();
    activateWindow();
}

} // namespace tavrel
