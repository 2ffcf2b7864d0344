#pragma once

// SyomeiHensyuSheet (syomei: signature, hensyu: editing): the signature edit sheet.
//
// The signature edit sheet of the signature window: a description, the signature text with a
// placeholder menu, and a preview of its expansion. OK is checked by the window before the
// sheet closes.

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace tavrel {

class MessageTemplateExpander;

class SyomeiHensyuSheet : public QDialog
{
    Q_OBJECT

public:
    SyomeiHensyuSheet(const MessageTemplateExpander& expander, QWidget* parent);

    // Empties the text, sets the description and inserts the contents (which fills the
    // preview).
    void setEntry(const QString& description, const QString& contents);
    QString description() const;
    QString contents() const;
    // Inserts placeholder menu item `item` at the insertion point of the signature text.
    void selectAndSetSyomeiItem(int item);

    QLineEdit* setsumeiText() const { return m_setsumei; }
    QPlainTextEdit* signatureText() const { return m_signature; }
    QComboBox* itemPopup() const { return m_itemPopup; }
    QPlainTextEdit* sampleTextView() const { return m_sample; }
    QPushButton* okButton() const { return m_ok; }
    QPushButton* cancelButton() const { return m_cancel; }

signals:
    void okClicked();

private:
    void textDidChange();

    const MessageTemplateExpander& m_expander;
    QLineEdit* m_setsumei;
    QPlainTextEdit* m_signature;
    QComboBox* m_itemPopup;
    QPlainTextEdit* m_sample;
    QPushButton* m_ok;
    QPushButton* m_cancel;
};

} // namespace tavrel
