#pragma once

// The source view: a message's stored markup as plain text.

#include <QWidget>

class QPlainTextEdit;

namespace tavrel {

class SourceViewWindow : public QWidget
{
    Q_OBJECT

public:
    explicit SourceViewWindow(QWidget* parent = nullptr);

    QPlainTextEdit* sourceTextView() const { return m_sourceTextView; }
    // Shows `text` under `title`, the insertion point at the beginning, in front.
    void showSource(const QString& title, const QString& text);

private:
    QPlainTextEdit* m_sourceTextView;
};

} // namespace tavrel
