/*
 * Carries out the main window's export, copy, open-in-browser, mail and address book commands for
 * the messages selected in BoardBrowser. The exports follow one path: save the browser's current
 * board, collect the selected records, ask the save panel for a path and encoding, build the text
 * with TextExport or HtmlExport, and hand it to writeText. writeText encodes the text, may ask
 * whether to switch to UTF-8, and passes the bytes to writeFile, which logs any failure and shows
 * an alert. The save panel, URL opener and address book are optional pointers, checked before each
 * use. The closures added by addMenuCommands capture this, so the object must outlive the command
 * table.
 */
#include "ui/export/ExportActions.h"

#include "app/browse/BoardBrowser.h"
#include "app/browse/LinkOpening.h"
#include "app/export/AddressBookRecord.h"
#include "app/export/HtmlExport.h"
#include "app/export/MessageAddress.h"
#include "app/export/TextExport.h"
#include "platform/AddressBook.h"
#include "platform/AlertPanel.h"
#include "platform/SavePanel.h"
#include "platform/SystemLog.h"
#include "platform/UrlOpener.h"
#include "store/AtomicFile.h"
#include "store/ServiceConfiguration.h"
#include "ui/browse/MessageTextView.h"
#include "ui/browse/TavrelWindow.h"
#include "ui/common/Variant.h"
#include "ui/export/DocumentPlainText.h"
#include "uitexts/UiTexts.h"

#include <QBuffer>
#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QTextDocumentWriter>

namespace tavrel {

// The host list is derived from the same configuration; message addresses and copied texts are
// built from it.
ExportActions::ExportActions(const Setup& setup, QObject* parent)
    : QObject(parent)
    , m_browser(setup.browser)
    , m_configuration(setup.configuration)
    , m_hosts(setup.configuration)
    , m_alerts(setup.alerts)
    , m_log(setup.log)
    , m_window(setup.window)
    , m_saves(setup.saves)
    , m_urls(setup.urls)
    , m_addressBook(setup.addressBook)
{}

void ExportActions::addMenuCommands(QHash<QString, std::function<void()>>& commands)
{
    // Builds one closure per copy field, so the seven copy commands share copyMessage.
    const auto copy = [this](CopyField field) { return [this, field] { copyMessage(field); }; };
    // QHash::insert with a hash merges it into the table, and an existing entry under the same
    // title key is overwritten.
    commands.insert(QHash<QString, std::function<void()>>{
        {QStringLiteral("FileExportTextMenuTitle"), [this] { exportHatsugenToTextFile(); }},
        {QStringLiteral("FileExportAllMidokuTextMenuTitle"), [this] { exportAllMidokuHatsugenToTextFile(); }},
        {QStringLiteral("FileExportRTFDMenuTitle"), [this] { exportHatsugenToRTFD(); }},
        {QStringLiteral("FileExportHTMLMenuTitle"), [this] { exportHatsugenToHTMLFile(); }},
        {QStringLiteral("HensyuuBubunCopyMessageTitleMenuTitle"), copy(CopyField::Title)},
        {QStringLiteral("HensyuuBubunCopyMessageNumberMenuTitle"), copy(CopyField::Number)},
        {QStringLiteral("HensyuuBubunCopyMessageNameMenuTitle"), copy(CopyField::Name)},
        {QStringLiteral("HensyuuBubunCopyMessageEMailMenuTitle"), copy(CopyField::EMail)},
        {QStringLiteral("HensyuuBubunCopyMessageURLMenuTitle"), copy(CopyField::URL)},
        {QStringLiteral("HensyuuBubunCopyMessageBoardNameMenuTitle"), copy(CopyField::BoardName)},
        {QStringLiteral("HensyuuBubunCopyMessageForumNameMenuTitle"), copy(CopyField::ForumName)},
        {QStringLiteral("SousaOpenThisMessageURLByBrowserMenuTitle"),
         [this] { openThisMessageURLByBrowser(); }},
        {QStringLiteral("SousaSendMailToHasshinsyaMenuTitle"), [this] { sendMailToThisMessage(); }},
        {QStringLiteral("SousaAddAddressBookMenuTitle"), [this] { addAddressBookThisMessage(); }},
        {QStringLiteral("WindowAddressBookMenuTitle"), [this] { openAddressBookFromTavrel(); }},
    });
}

QList<MessageRecord> ExportActions::selectedRecords() const
{
    QList<MessageRecord> records;
    const MessageListModel& list = m_browser.list();
    for (int row : m_browser.selectedMessageRows()) {
        // Rows outside the list are skipped, so a stale selection index never reads past the end.
        if (row >= 0 && row < list.size())
            records.append(list.recordAt(row));
    }
    return records;
}

const MessageRecord* ExportActions::selectedRecord() const
{
    const int row = m_browser.selectedMessageRow();
    // The same bounds check; nullptr when no valid row is selected.
    return row >= 0 && row < m_browser.list().size() ? &m_browser.list().recordAt(row) : nullptr;
}

void ExportActions::bringMainWindowToFront()
{
    m_window.raise();
    m_window.activateWindow();
}

std::optional<ExportActions::Destination> ExportActions::askForFile(const QString& title, const QString& type,
                                                                    const QString& proposedName,
                                                                    bool withEncodings)
{
    // Without a save panel no export writes anything; the callers then just raise the main window.
    if (!m_saves)
        return std::nullopt;
    SavePanelRequest request;
    request.title = title;
    request.requiredFileType = type;
    request.startFolder = QDir::homePath();
    request.proposedName = proposedName;
    if (withEncodings)
        request.encodings = ExportEncodings::names();
    const std::optional<SavePanelAnswer> answer = m_saves->runSavePanel(request);
    if (!answer)
        return std::nullopt;
    return Destination{answer->path, ExportEncodings::fromIndex(answer->encoding)};
}

bool ExportActions::writeFile(const QString& path, const QByteArray& bytes)
{
    QString error;
    if (AtomicFile::write(path, bytes, &error))
        return true;
    m_log.log(error);
    m_alerts.runAlert({uiText(u"ExportWriteErrorAlertTitle"),
                       uiText(u"ExportWriteErrorAlertMessage").arg(error),
                       {uiText(u"OK")}});
    return false;
}

bool ExportActions::writeText(const QString& path, ExportEncoding encoding, const EncodedText& text, bool ask)
{
    // The builder is asked for text for a given encoding, and asked again when the user switches
    // to UTF-8, so it can produce encoding-specific text.
    std::optional<QString> prepared = text(encoding);
    if (!prepared)
        return false;
    EncodedExport encoded = ExportEncodings::encode(*prepared, encoding);
    // The question is asked only when the caller allows it and encoding replaced at least one
    // character. For example, 3 replaced characters puts 3 into the alert message.
    if (ask && encoded.replacedCharacters > 0) {
        const AlertAnswer answer =
            m_alerts.runAlert({uiText(u"ExportShiftJisLossAlertTitle"),
                               uiText(u"ExportShiftJisLossAlertMessage").arg(encoded.replacedCharacters),
                               {uiText(u"ExportSaveAsUtf8Button"), uiText(u"ExportSaveAsShiftJisButton"),
                                uiText(u"CancelButton")}});
        // Other is the third button, Cancel: nothing is written.
        if (answer == AlertAnswer::Other)
            return false;
        if (answer == AlertAnswer::Default) {
            // Default is the first button, UTF-8: the text is rebuilt for UTF-8 rather than
            // reusing the text made for the first encoding. Choosing the Shift_JIS button keeps
            // the bytes that have replacements.
            prepared = text(ExportEncoding::UTF8);
            if (!prepared)
                return false;
            encoded = ExportEncodings::encode(*prepared, ExportEncoding::UTF8);
        }
    }
    return writeFile(path, encoded.bytes);
}

void ExportActions::exportHatsugenToTextFile()
{
    m_browser.saveNowHyoujiKaigishitu();
    const QList<MessageRecord> records = selectedRecords();
    if (records.isEmpty())
        return;
    const std::optional<Destination> file = askForFile(QStringLiteral("Text Export"), QStringLiteral("txt"),
                                                       records.first().title() + u".txt", true);
    if (!file) {
        // Cancelling the panel still brings the main window back to the front.
        bringMainWindowToFront();
        return;
    }
    // documentPlainText is handed over as the function that turns message HTML into plain text.
    const TextExport exporter(m_configuration.konoUserHenoAction(), documentPlainText);
    const std::optional<QString> text = exporter.selectedMessages(records);
    // This early return also leaves the main window where it is.
    if (!text)
        return; // a message without contents: nothing is written
    writeText(
        file->path, file->encoding,
        [&text](ExportEncoding encoding) { return ExportEncodings::prepared(*text, encoding); }, true);
    bringMainWindowToFront();
}

void ExportActions::exportAllMidokuHatsugenToTextFile()
{
    m_browser.saveNowHyoujiKaigishitu();
    const std::optional<Destination> file =
        askForFile(QStringLiteral("All Unread Message Text Export"), QStringLiteral("txt"),
                   QStringLiteral("UnreadMessage.txt"), true);
    if (!file) {
        bringMainWindowToFront();
        return;
    }
    const TextExport exporter(m_configuration.konoUserHenoAction(), documentPlainText);
    const std::optional<QString> text =
        exporter.allUnreadMessages(TextExport::boardsWithUnread(m_browser.tree()));
    if (!text)
        return;
    writeText(
        file->path, file->encoding,
        [&text](ExportEncoding encoding) { return ExportEncodings::prepared(*text, encoding); }, true);
    bringMainWindowToFront();
}

void ExportActions::exportHatsugenToRTFD()
{
    // Only the single selected record is used, and only for the file name; the content comes from
    // the text view.
    const MessageRecord* record = selectedRecord();
    if (!record)
        return;
    const std::optional<Destination> file = askForFile(
        QStringLiteral("Rich Text Export"), QStringLiteral("odt"), record->title() + u".odt", false);
    // Unlike the other exports, the board is saved after the panel closes, and it is saved even
    // when the panel was cancelled.
    m_browser.saveNowHyoujiKaigishitu();
    if (file) {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        // The ODF writer renders into a memory buffer, so the file itself is written by writeFile
        // and failures are reported the same way as for the other exports.
        QTextDocumentWriter writer(&buffer, QByteArrayLiteral("ODF"));
        // Writes the document the message text view is showing, with its formatting and images.
        if (writer.write(m_window.hatsugenNaiyouTextView()->document()))
            writeFile(file->path, buffer.data());
        else
            m_alerts.runAlert({uiText(u"ExportWriteErrorAlertTitle"),
                               uiText(u"ExportWriteErrorAlertMessage").arg(file->path),
                               {uiText(u"OK")}});
    }
    bringMainWindowToFront();
}

bool ExportActions::writeHtmlExport(const QString& path, ExportEncoding encoding)
{
    // No panel and ask is false, so characters that an encoding cannot hold are replaced without a
    // question.
    const KaigishitsuItem* board = m_browser.selectedBoard();
    const QList<MessageRecord> records = selectedRecords();
    if (!board || records.isEmpty())
        return false;
    const QString title = board->kaigishitsuTitleForTable();
    // The lambda captures title and records by reference; both live until writeText returns.
    return writeText(
        path, encoding, [&](ExportEncoding chosen) { return HtmlExport::document(title, records, chosen); },
        false);
}

void ExportActions::exportHatsugenToHTMLFile()
{
    m_browser.saveNowHyoujiKaigishitu();
    const KaigishitsuItem* board = m_browser.selectedBoard();
    const QList<MessageRecord> records = selectedRecords();
    if (!board || records.isEmpty())
        return;
    const std::optional<Destination> file = askForFile(QStringLiteral("HTML Export"), QStringLiteral("html"),
                                                       board->kaigishitsuID() + u".html", true);
    if (!file) {
        bringMainWindowToFront();
        return;
    }
    const QString title = board->kaigishitsuTitleForTable();
    // Builds the document once only to check that there is something to write. writeText then
    // builds it again for the chosen encoding, and for UTF-8 if the user switches.
    if (!HtmlExport::document(title, records, file->encoding))
        return; // a message without contents: nothing is written
    writeText(
        file->path, file->encoding,
        [&](ExportEncoding chosen) { return HtmlExport::document(title, records, chosen); }, true);
    bringMainWindowToFront();
}

void ExportActions::copyMessage(CopyField field)
{
    // selectedRecord may be null; CopyText decides the text, and the clipboard is left untouched
    // when it gives none.
    const std::optional<QString> text =
        CopyText::textFor(field, selectedRecord(), m_browser.displayedBoard(), m_hosts);
    if (text)
        QGuiApplication::clipboard()->setText(*text);
}

void ExportActions::openThisMessageURLByBrowser()
{
    const MessageRecord* record = selectedRecord();
    if (!record)
        return;
    const QString address = MessageAddress::build(*record, m_hosts);
    // An empty address or a missing URL opener beeps instead of opening anything.
    if (address.isEmpty() || !m_urls) {
        m_alerts.beep();
        return;
    }
    // A failed open is logged together with the address that was tried.
    if (!LinkOpening::open(address, *m_urls, m_alerts))
        m_log.log(u"Fail to open URL : " + address);
}

void ExportActions::sendMailToThisMessage()
{
    const MessageRecord* record = selectedRecord();
    // A message with no e-mail address does nothing, with no beep and no log entry.
    if (!record || record->eMail().isEmpty())
        return;
    // A missing URL opener is logged the same way as a failed open.
    if (!m_urls || !LinkOpening::open(MessageAddress::mailto(record->eMail()), *m_urls, m_alerts))
        m_log.log(QStringLiteral("Fail to send Mail"));
}

bool ExportActions::isAddressBookAvailable() const
{
    // False in the Lite variant even when an address book object was supplied.
    return m_addressBook && !isLiteVariant();
}

void ExportActions::addAddressBookThisMessage()
{
    const MessageRecord* record = selectedRecord();
    if (!isAddressBookAvailable() || !record)
        return;
    const AddressBookPerson person =
        AddressBookRecord::person(*record, m_configuration.serviceDomain(), m_window.boardLabel()->text());
    QString error;
    // Success returns without a message. A failure writes two log lines and shows the error in an
    // alert.
    if (m_addressBook->addPerson(person, &error))
        return;
    m_log.log(QStringLiteral("Fail to add AddressBook"));
    m_log.log(error);
    m_alerts.runAlert({uiText(u"AddressBookErrorAlertTitle"),
                       uiText(u"AddressBookErrorAlertMessage").arg(error),
                       {uiText(u"OK")}});
}

void ExportActions::openAddressBookFromTavrel()
{
    // When the address book is not available, nothing is opened and nothing is logged.
    if (isAddressBookAvailable() && !m_addressBook->openAddressBook())
        m_log.log(QStringLiteral("Fail to launch Address Book"));
}

} // namespace tavrel
