#pragma once

// The settings panel's page of file options and account: the before- and after-procedure
// fields with their choose and clear buttons and the apply button, the proxy pop-up
// (`tsushinSetteiWhatProxyPopup`: this file or every access) with its check box and four
// fields and apply button, the MyDesk check box, and the service ID and password fields with
// their two buttons. Each apply goes to the editor, which checks and saves.

#include <QWidget>

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace tavrel {

class CommunicationSettingsEditor;
class FilePanel;

class SettingsOptionsPage : public QWidget
{
    Q_OBJECT

public:
    SettingsOptionsPage(CommunicationSettingsEditor& editor, FilePanel& files, QWidget* parent = nullptr);

    // The procedure fields from the editor.
    void showProcedures();
    // The proxy fields from the set the pop-up shows (`selectAllOrOnlyHttpAndHttpsProxy:`).
    void selectAllOrOnlyHttpAndHttpsProxy();
    // The MyDesk check box from the editor.
    void showMyDesk();
    // The ID and password fields from the account.
    void showNiftyIDAndPassword();

private:
    QWidget* makeProcedureGroup();
    QWidget* makeProxyGroup();
    QWidget* makeAccountGroup();
    void chooseProcedure(QLineEdit* field);
    void setBeforeAfterProcedure();
    void setHttpAndHttpsProxy();

    CommunicationSettingsEditor& m_editor;
    FilePanel& m_files;
    QLineEdit* m_beforeText = nullptr;
    QLineEdit* m_afterText = nullptr;
    QComboBox* m_whatProxyPopup = nullptr;
    QCheckBox* m_isUseProxyCheck = nullptr;
    QLineEdit* m_httpProxyText = nullptr;
    QLineEdit* m_httpProxyPortText = nullptr;
    QLineEdit* m_httpsProxyText = nullptr;
    QLineEdit* m_httpsProxyPortText = nullptr;
    QCheckBox* m_myDeskCheck = nullptr;
    QLineEdit* m_niftyIDText = nullptr;
    QLineEdit* m_niftyPasswordText = nullptr;
};

} // namespace tavrel
