/*
 * Shows the editor's body in a separate read-only window, rendered as HTML when tags are on and as
 * plain text when they are off.
 */
#include "ui/compose/MessageEditorPreviewWindow.h"

#include "uitexts/UiTexts.h"

#include <QTextBrowser>
#include <QVBoxLayout>

namespace tavrel {

MessageEditorPreviewWindow::MessageEditorPreviewWindow(QWidget* parent)
    : QWidget(parent, Qt::Window)
    , m_view(new QTextBrowser(this))
{
    setObjectName(QStringLiteral("messageEditorPreviewWindow"));
    setWindowTitle(uiText(u"MessageEditorPreviewWindowTitle"));
    m_view->setObjectName(QStringLiteral("messageEditorPreviewTextView"));
    // Links in the preview are not followed: it shows the message, nothing more.
    m_view->setOpenLinks(false);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);
    resize(520, 420);
}

void MessageEditorPreviewWindow::showBody(const QString& body, bool useTag)
{
    m_view->clear();
    if (useTag) {
        QString html = body;
        html.replace(u'\n', QStringLiteral("<br>"));
        // Both \n and \r become <br>, so a CRLF pair gives two breaks: "a\r\nb" becomes
        // "a<br><br>b".
        html.replace(u'\r', QStringLiteral("<br>"));
        m_view->setHtml(html);
    } else {
        m_view->setPlainText(body);
    }
}

} // namespace tavrel
