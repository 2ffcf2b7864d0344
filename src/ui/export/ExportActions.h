#pragma once

// The main window's commands that take messages out of the program: the text, rich-text and
// HTML exports, the copy commands, opening a message's page in the browser, writing e-mail to
// its poster, and the address book. None of them changes read state or marks. The texts come
// from the headless classes of src/app; this class asks the panels and writes the files.

#include "app/export/CopyText.h"
#include "app/export/ExportEncoding.h"
#include "store/ServiceHosts.h"

#include <QHash>
#include <QObject>
#include <QString>

#include <functional>
#include <optional>

namespace tavrel {

class AddressBook;
class AlertPanel;
class BoardBrowser;
class MessageRecord;
class SavePanel;
class ServiceConfiguration;
class SystemLog;
class TavrelWindow;
class UrlOpener;

class ExportActions : public QObject
{
    Q_OBJECT

public:
    struct Setup
    {
        BoardBrowser& browser;
        const ServiceConfiguration& configuration;
        AlertPanel& alerts;
        SystemLog& log;
        TavrelWindow& window;
        // None: the exports do nothing.
        SavePanel* saves = nullptr;
        // None: nothing opens (opening a message beeps).
        UrlOpener* urls = nullptr;
        // None, and always in TavrelLite: there is no address book.
        AddressBook* addressBook = nullptr;
    };

    explicit ExportActions(const Setup& setup, QObject* parent = nullptr);

    // Adds these commands to the menu commands, by title key.
    void addMenuCommands(QHash<QString, std::function<void()>>& commands);

    void exportHatsugenToTextFile();
    void exportAllMidokuHatsugenToTextFile();
    // The shown message as an OpenDocument text, styles and images kept.
    void exportHatsugenToRTFD();
    void exportHatsugenToHTMLFile();

    // copyMessageTitle: ... copyMessageForumName: — one text on the clipboard.
    void copyMessage(CopyField field);
    void openThisMessageURLByBrowser();
    void sendMailToThisMessage();
    void addAddressBookThisMessage();
    void openAddressBookFromTavrel();
    bool isAddressBookAvailable() const;

    // The HTML export of the selected messages written to `path` without a panel or a
    // question; false when nothing was written.
    bool writeHtmlExport(const QString& path, ExportEncoding encoding);

private:
    // Text made for an encoding; nothing when the export is to write nothing.
    using EncodedText = std::function<std::optional<QString>(ExportEncoding)>;

    struct Destination
    {
        QString path;
        ExportEncoding encoding = ExportEncoding::ShiftJIS;
    };

    // The save panel in the home folder; nothing when there is none or the user cancels.
    std::optional<Destination> askForFile(const QString& title, const QString& type,
                                          const QString& proposedName, bool withEncodings);
    // Encodes the text for the chosen encoding and writes it. A Shift_JIS export that would
    // replace characters asks whether to write UTF-8 instead. False when nothing was written
    // (no text, cancelled, or a failure, which is reported).
    bool writeText(const QString& path, ExportEncoding encoding, const EncodedText& text, bool ask);
    bool writeFile(const QString& path, const QByteArray& bytes);
    QList<MessageRecord> selectedRecords() const;
    const MessageRecord* selectedRecord() const;
    void bringMainWindowToFront();

    BoardBrowser& m_browser;
    const ServiceConfiguration& m_configuration;
    ServiceHosts m_hosts;
    AlertPanel& m_alerts;
    SystemLog& m_log;
    TavrelWindow& m_window;
    SavePanel* m_saves;
    UrlOpener* m_urls;
    AddressBook* m_addressBook;
};

} // namespace tavrel
