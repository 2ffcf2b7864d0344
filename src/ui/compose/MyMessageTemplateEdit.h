#pragma once

// The template editor: the text of the new-message or the comment template (preferences
// "MessageTemplateString" and "CommentTemplateString"), a placeholder menu, and a sample of
// the expansion that follows every keystroke. Changing the kind or closing with unsaved
// edits asks first.

#include <QWidget>

class QComboBox;
class QPlainTextEdit;
class QPushButton;

namespace tavrel {

class AlertPanel;
class MessageTemplateExpander;
class Preferences;

class MyMessageTemplateEdit : public QWidget
{
    Q_OBJECT

public:
    enum Kind
    {
        MessageTemplate = 0,
        CommentTemplate = 1,
    };

    MyMessageTemplateEdit(Preferences& preferences, AlertPanel& alerts,
                          const MessageTemplateExpander& expander, QWidget* parent = nullptr);

    // Shows the window with the stored text of the kind chosen in the popup.
    void orderTemplateWindow();
    // The kind popup changed to `index`.
    void selectTemplatePattern(int index);
    // Inserts placeholder menu item `item` at the insertion point.
    void selectAndSetTemplateItem(int item);
    // The OK button: stores the text under the kind shown.
    void setMessageTemplate();

    bool isEdited() const { return isWindowModified(); }
    int shownKind() const { return m_shownKind; }

    QComboBox* templatePopup() const { return m_templatePopup; }
    QComboBox* templateItemPopup() const { return m_templateItemPopup; }
    QPlainTextEdit* templateTextView() const { return m_templateTextView; }
    QPlainTextEdit* templateSampleTextView() const { return m_templateSampleTextView; }
    QPushButton* templateOKButton() const { return m_templateOKButton; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    enum class Question
    {
        Saved,
        NotSaved,
        Cancelled,
    };
    // The save question for unsaved edits, answered; stores the text on Save.
    Question askToSave();
    void load(int kind);
    void store(int kind);
    void textDidChange();
    void refreshSample();

    Preferences& m_preferences;
    AlertPanel& m_alerts;
    const MessageTemplateExpander& m_expander;
    QComboBox* m_templatePopup;
    QComboBox* m_templateItemPopup;
    QPlainTextEdit* m_templateTextView;
    QPlainTextEdit* m_templateSampleTextView;
    QPushButton* m_templateOKButton;
    int m_shownKind = MessageTemplate;
    bool m_loading = false;
};

} // namespace tavrel
