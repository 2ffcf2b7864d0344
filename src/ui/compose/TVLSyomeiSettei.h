#pragma once

// TVLSyomeiSettei (syomei settei: signature settings): the signature list window.
//
// The signature window: the list of the user's signatures (preference "SignatureArray") with
// add, edit (also a double click), duplicate and delete, and the edit sheet. Every change is
// stored at once; an open message editor keeps the list it read when it opened.

#include "app/compose/SignatureList.h"

#include <QWidget>

class QPushButton;
class QTableWidget;

namespace tavrel {

class AlertPanel;
class MessageTemplateExpander;
class Preferences;
class SyomeiHensyuSheet;

class TVLSyomeiSettei : public QWidget
{
    Q_OBJECT

public:
    TVLSyomeiSettei(Preferences& preferences, AlertPanel& alerts, const MessageTemplateExpander& expander,
                    QWidget* parent = nullptr);

    // Shows the window with the stored list.
    void orderSyomeiSetteiWindow();
    void syomeiSetteiTsuika();
    void syomeiSetteiEdit();
    void syomeiSetteiDuplicate();
    void syomeiSetteiDelete();
    // The sheet's OK: a valid entry is stored and the sheet closes; otherwise a beep and an
    // alert, and the sheet stays.
    void syomeiHensyuPushOK();
    void syomeiHensyuPushCancel();

    const QList<Signature>& syomeiArray() const { return m_syomeiArray; }
    // The index being edited in the sheet; -1 while a new signature is added.
    int editingSignatureIndex() const { return m_editingSignatureIndex; }

    QTableWidget* setsumeiTable() const { return m_table; }
    SyomeiHensyuSheet* sheet() const { return m_sheet; }

private:
    void orderFrontMySyomeiEditPanel(const QString& description, const QString& contents);
    void storeAndReload();
    void reloadTable();
    int selectedRow() const;

    Preferences& m_preferences;
    AlertPanel& m_alerts;
    QList<Signature> m_syomeiArray;
    int m_editingSignatureIndex = -1;
    QTableWidget* m_table;
    QPushButton* m_tsuika;
    QPushButton* m_hensyu;
    QPushButton* m_hukusei;
    QPushButton* m_delete;
    SyomeiHensyuSheet* m_sheet;
};

} // namespace tavrel
