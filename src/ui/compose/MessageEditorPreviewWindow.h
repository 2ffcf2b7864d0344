#pragma once

// The preview of the message being written: one read-only text view that shows the body as
// HTML (tags on) or as plain text (tags off).

#include <QWidget>

class QTextBrowser;

namespace tavrel {

class MessageEditorPreviewWindow : public QWidget
{
    Q_OBJECT

public:
    explicit MessageEditorPreviewWindow(QWidget* parent = nullptr);

    QTextBrowser* previewTextView() const { return m_view; }

    // Shows `body` as the editor's preview does: with tags, every line break becomes <br>
    // and the text is rendered as HTML; without, the text is shown as it is.
    void showBody(const QString& body, bool useTag);

private:
    QTextBrowser* m_view;
};

} // namespace tavrel
