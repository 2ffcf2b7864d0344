/*
 * Drives the MyDesk message editor window. It fills the window from a new message, a saved file or
 * an autosave snapshot, tracks edits, and saves through EditorSaveFlow either into the post queue
 * or as a draft. Each opening path runs fill, then gives m_state the file paths, then sets the
 * edited mark and brings the window forward. Edits in the three text widgets pass through changed,
 * which sets the edited mark unless fill is running. setEdited keeps m_state, the window's
 * modified mark and the autosave in step. Queuing needs a valid member ID; drafts skip that check.
 */
#include "ui/compose/MyDeskMessageEditorCntl.h"

#include "app/browse/BoardBrowser.h"
#include "app/browse/KaigishitsuItem.h"
#include "app/browse/SelectedMessage.h"
#include "app/compose/MessageTemplateExpander.h"
#include "platform/AlertPanel.h"
#include "store/DataFolder.h"
#include "store/MemberID.h"
#include "store/Preferences.h"
#include "ui/common/SheetPlacement.h"
#include "ui/compose/EditorTextActions.h"
#include "ui/compose/MyDeskMessageEditorWindow.h"
#include "uitexts/UiTexts.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace tavrel {

// Members are built in declaration order, so m_state exists before the autosave lambda and
// m_saving take it. The window has no parent, so the destructor deletes it.
MyDeskMessageEditorCntl::MyDeskMessageEditorCntl(const Collaborators& collaborators, QObject* parent)
    : QObject(parent)
    , m_c(collaborators)
    , m_myDeskMesEditWindow(new MyDeskMessageEditorWindow)
    , m_state(collaborators.dataFolder.sentMessagesPath())
    , m_autosave(collaborators.log,
                 [this] {
                     // Each time the autosave calls this, it reads the live widget contents
                     // together with whether the target file was written.
                     return MyDeskEditorSnapshot{current(), m_state.targetWritten()}.toDictionary();
                 })
    , m_saving({collaborators.dataFolder, collaborators.alerts, collaborators.files, collaborators.log},
               m_state, [this](bool edited) { setEdited(edited); })
{
    // An empty clock falls back to the system time, so later calls to m_c.now need no null check.
    if (!m_c.now)
        m_c.now = [] { return QDateTime::currentDateTime(); };
    m_autosave.setPath(EditorAutosave::myDeskEditorPath(m_c.dataFolder.draftsPath()));
    MyDeskMessageEditorWindow* w = m_myDeskMesEditWindow;
    w->setShouldClose([this] { return windowShouldClose(); });
    connect(w, &MyDeskMessageEditorWindow::closed, this, [this] { m_state.close(); });
    connect(w->contentsTextView(), &QPlainTextEdit::textChanged, this, &MyDeskMessageEditorCntl::changed);
    connect(w->idTextField(), &QLineEdit::textEdited, this, &MyDeskMessageEditorCntl::changed);
    connect(w->nameTextField(), &QLineEdit::textEdited, this, &MyDeskMessageEditorCntl::changed);
    connect(w->syomeiPulldownButton(), &QComboBox::activated, this,
            &MyDeskMessageEditorCntl::pasteSyomeiStrings);

    const std::optional<QString> fontName = m_c.preferences.get(Pref::MessageEditorContentsFontName);
    const std::optional<double> fontSize = m_c.preferences.get(Pref::MessageEditorContentsFontSize);
    // The font is applied only when both preferences exist and the size is positive; otherwise the
    // view keeps its default font.
    if (fontName && fontSize && *fontSize > 0) {
        QFont font(*fontName);
        font.setPointSizeF(*fontSize);
        w->contentsTextView()->setFont(font);
    }
    // Until fill reads the signature list, the pull-down is filled with no signatures.
    editorText::fillSyomeiPullDown(w->syomeiPulldownButton(), {});
}

MyDeskMessageEditorCntl::~MyDeskMessageEditorCntl()
{
    delete m_myDeskMesEditWindow;
}

bool MyDeskMessageEditorCntl::isMessageEditorVisible() const
{
    return m_myDeskMesEditWindow->isVisible();
}

bool MyDeskMessageEditorCntl::isMessageEditorKeyWindow() const
{
    return m_myDeskMesEditWindow->isVisible() && m_myDeskMesEditWindow->isActiveWindow();
}

void MyDeskMessageEditorCntl::orderMyDeskMessageEditorWindow()
{
    // An open message is never replaced; the user is told and nothing changes.
    if (isMessageEditorVisible()) {
        m_c.alerts.runAlert({uiText(u"EditMessageIsOpenedAlertTitle"),
                             uiText(u"EditMessageIsOpenedAlertMessage"),
                             {uiText(u"OK")}});
        return;
    }
    // Unsaved edits in the hidden window are kept, and the request only beeps.
    if (isEdited()) {
        m_c.alerts.beep();
        return;
    }
    // The source given to newMessage is MyDeskLog when the main list shows the MyDesk log,
    // otherwise Board.
    const MessageSource source =
        m_c.browser.list().isMyDeskLog() ? MessageSource::MyDeskLog : MessageSource::Board;
    const MyDeskEditorContents contents = MyDeskEditorOpening::newMessage(
        selectedMessageRecord(m_c.browser), source, m_c.now(), m_c.dataFolder.postPath());
    fill(contents);
    m_state.open(contents.paths);
    // Clearing the edited mark after fill also discards any autosave.
    setEdited(false);
    bringToFront();
}

void MyDeskMessageEditorCntl::openMyDeskMessageEditorWindowWithDictionary(const PlistDict& dict,
                                                                          const QString& path)
{
    const MyDeskEditorContents contents = MyDeskEditorOpening::fromFile(dict, path);
    fill(contents);
    m_state.open(contents.paths);
    setEdited(false);
    bringToFront();
}

void MyDeskMessageEditorCntl::restore(const MyDeskEditorSnapshot& snapshot)
{
    fill(snapshot.contents);
    // The snapshot's written flag goes back to m_state. The window is marked modified directly, so
    // the autosave is not told of a change here.
    m_state.restore(snapshot.contents.paths, snapshot.targetWritten, true);
    m_myDeskMesEditWindow->setWindowModified(true);
    bringToFront();
}

void MyDeskMessageEditorCntl::fill(const MyDeskEditorContents& contents)
{
    // m_filling makes changed ignore the textChanged that setPlainText emits, so filling never
    // marks the message edited.
    m_filling = true;
    MyDeskMessageEditorWindow* w = m_myDeskMesEditWindow;
    // The signature list is reread from the preferences on every fill, so the pull-down shows
    // signatures changed since the last opening.
    m_myDeskMessageEditorSyomeiArray = SignatureList::read(m_c.preferences);
    editorText::fillSyomeiPullDown(w->syomeiPulldownButton(), m_myDeskMessageEditorSyomeiArray);
    w->idTextField()->setText(contents.message.toid);
    w->nameTextField()->setText(contents.message.toname);
    w->contentsTextView()->setPlainText(contents.message.message);
    // Keys without a field in the editor are kept in m_otherKeys and put back by current, so they
    // survive an edit.
    m_otherKeys = contents.message.otherKeys;
    m_filling = false;
}

MyDeskEditorContents MyDeskMessageEditorCntl::current() const
{
    const MyDeskMessageEditorWindow* w = m_myDeskMesEditWindow;
    MyDeskEditorContents contents;
    contents.message.toid = w->idTextField()->text();
    contents.message.toname = w->nameTextField()->text();
    contents.message.message = w->contentsTextView()->toPlainText();
    // The saved post file path comes from the state's current target, not from the widgets.
    contents.message.savedPostFilePath = m_state.paths().target;
    contents.message.otherKeys = m_otherKeys;
    contents.paths = m_state.paths();
    return contents;
}

MyDeskMessage MyDeskMessageEditorCntl::messageForSaving() const
{
    MyDeskMessage message = current().message;
    // Only the member ID is trimmed here; convertForSaving then works on the whole message.
    message.toid = message.toid.trimmed();
    message.convertForSaving();
    return message;
}

bool MyDeskMessageEditorCntl::checkMemberID()
{
    const QString id = m_myDeskMesEditWindow->idTextField()->text().trimmed();
    if (isMemberID(id))
        return true;
    // A patrol could not send it: the user learns why before it is queued.
    const QString field = uiText(u"MyDeskMessageEditorIDTitle");
    // An empty field and an invalid ID get different messages, and the second also names the
    // rejected ID.
    const QString message = id.isEmpty() ? uiText(u"MyDeskNoMemberIDAlertMessage").arg(field)
                                         : uiText(u"MyDeskInvalidMemberIDAlertMessage").arg(field, id);
    m_c.alerts.runAlert({uiText(u"MyDeskMemberIDAlertTitle"), message, {uiText(u"OK")}});
    // Focus returns to the ID field so the user can correct it at once.
    m_myDeskMesEditWindow->idTextField()->setFocus();
    return false;
}

void MyDeskMessageEditorCntl::bringToFront()
{
    placeOverOnce(m_myDeskMesEditWindow, m_c.mainWindow, 60);
    m_myDeskMesEditWindow->show();
    m_myDeskMesEditWindow->raise();
    m_myDeskMesEditWindow->activateWindow();
    // Focus ends in the body, whichever opening path ran.
    m_myDeskMesEditWindow->contentsTextView()->setFocus();
}

void MyDeskMessageEditorCntl::setEdited(bool edited)
{
    // The edited state, the window mark and the autosave change together. An edit reports a change
    // to the autosave, and a clean state discards it.
    m_state.setEdited(edited);
    m_myDeskMesEditWindow->setWindowModified(edited);
    if (edited)
        m_autosave.changed();
    else
        m_autosave.discard();
}

void MyDeskMessageEditorCntl::changed()
{
    if (!m_filling)
        setEdited(true);
}

void MyDeskMessageEditorCntl::discardChanges()
{
    // Only the marks and the autosave are cleared; the widgets keep their text.
    setEdited(false);
}

bool MyDeskMessageEditorCntl::saveMessageEditorContents()
{
    // Queuing stops before any file work when the member ID check fails.
    if (!checkMemberID())
        return false;
    return m_saving.save(m_myDeskMesEditWindow->contentsTextView()->toPlainText(),
                         [this](const QString& target) {
                             // The save flow passes in the chosen target path, which is recorded
                             // in the queued dictionary as savedPostFilePath.
                             MyDeskMessage queued = messageForSaving();
                             queued.savedPostFilePath = target;
                             return queued.toDictionary();
                         });
}

bool MyDeskMessageEditorCntl::saveAsDraftMessageEditorContents()
{
    // Drafts skip the member ID check, so a draft may have an empty or invalid recipient.
    return m_saving.saveAsDraft(
        m_myDeskMesEditWindow->contentsTextView()->toPlainText(),
        [this] { return messageForSaving().toname; },
        [this](const QString&) { return messageForSaving().toDictionary(); });
}

void MyDeskMessageEditorCntl::pasteSyomeiStrings(int item)
{
    // The pull-down goes back to item 0 so it works as a menu. Item n inserts signature n-1, so
    // item 1 is the first signature. Item 0 and items past the end of the list insert nothing.
    m_myDeskMesEditWindow->syomeiPulldownButton()->setCurrentIndex(0);
    if (item < 1 || item > m_myDeskMessageEditorSyomeiArray.size())
        return;
    const KaigishitsuItem* board = m_c.browser.selectedBoard();
    // The signature is expanded against the selected message and the selected board's header,
    // which is null when no board is selected.
    const QString text = m_c.templateEditController.recognizeTemplatePattern(
        m_myDeskMessageEditorSyomeiArray.at(item - 1).contents,
        TemplateMessage::from(selectedMessageRecord(m_c.browser)),
        TemplateForum::from(board ? board->header() : nullptr));
    editorText::insertReplacingSelection(m_myDeskMesEditWindow->contentsTextView(), text);
    m_myDeskMesEditWindow->contentsTextView()->setFocus();
}

bool MyDeskMessageEditorCntl::windowShouldClose()
{
    // The save action of the close question is the full queuing save, including the member ID
    // check.
    return m_saving.mayClose([this] { return saveMessageEditorContents(); });
}

} // namespace tavrel
