/*
 * Joins the message editor window to the headless opening, state, autosave and save-flow objects.
 * The new-message, comment, file and crash-restore openings all end in fill, which copies a
 * BoardEditorContents into the widgets while m_filling mutes change tracking. current reads the
 * widgets back for saving and for the autosave snapshot. Edits go through setEdited, which keeps
 * the state's edited flag, the window's modified marker and the autosave in step. Save and Save as
 * Draft hand the body and a dictionary builder to EditorSaveFlow, which reports the outcome back
 * through setEdited.
 */
#include "ui/compose/MessageEditor.h"

#include "app/browse/BoardBrowser.h"
#include "app/browse/KaigishitsuItem.h"
#include "app/browse/SelectedMessage.h"
#include "app/compose/MessageTemplateExpander.h"
#include "app/compose/Quotation.h"
#include "platform/AlertPanel.h"
#include "store/DataFolder.h"
#include "store/OutgoingMessageFile.h"
#include "store/Preferences.h"
#include "text/TextEncoding.h"
#include "ui/common/SheetPlacement.h"
#include "ui/compose/EditorTextActions.h"
#include "ui/compose/MessageEditorPreviewWindow.h"
#include "ui/compose/MessageEditorWindow.h"
#include "uitexts/UiTexts.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFontDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace tavrel {

MessageEditor::MessageEditor(const Collaborators& collaborators, QObject* parent)
    : QObject(parent)
    , m_c(collaborators)
    , m_window(new MessageEditorWindow)
    , m_preview(new MessageEditorPreviewWindow)
    , m_state(collaborators.dataFolder.sentMessagesPath())
    , m_autosave(collaborators.log,
                 [this] {
                     // Each autosave snapshots the live widget contents together with the state's
                     // target-written flag, so it holds what is on screen at that moment.
                     return BoardEditorSnapshot{current(), m_state.targetWritten()}.toDictionary();
                 })
    , m_saving({collaborators.dataFolder, collaborators.alerts, collaborators.files, collaborators.log},
               m_state, [this](bool edited) { setEdited(edited); })
{
    // openingInputs calls m_c.now without a check, so an empty clock from the caller is replaced
    // by the system's local time.
    if (!m_c.now)
        m_c.now = [] { return QDateTime::currentDateTime(); };
    // The autosave file's path is derived from the data folder's drafts path.
    m_autosave.setPath(EditorAutosave::messageEditorPath(m_c.dataFolder.draftsPath()));

    MessageEditorWindow* w = m_window;
    // The window asks this before closing; a false answer makes its closeEvent ignore the close.
    w->setShouldClose([this] { return windowShouldClose(); });
    // The state is told the editor closed only after a close was accepted.
    connect(w, &MessageEditorWindow::closed, this, [this] { m_state.close(); });
    // textChanged also fires for setPlainText, which is why textDidChange checks m_filling. The
    // header fields use textEdited and the check box uses clicked, which Qt emits only for user
    // input.
    connect(w->contentsText(), &QPlainTextEdit::textChanged, this, &MessageEditor::textDidChange);
    // Typing in the deletion key alone is not a change worth a question.
    for (QLineEdit* field : {w->nameText(), w->mailAddressText(), w->titleText(), w->linkText(),
                             w->postURLText(), w->hogoPasswordText()})
        connect(field, &QLineEdit::textEdited, this, &MessageEditor::controlTextDidChange);
    connect(w->useTagCheckBox(), &QCheckBox::clicked, this, &MessageEditor::controlTextDidChange);
    // activated fires only when the user picks an item, and its index goes straight to
    // pasteSyomeiStrings.
    connect(w->syomeiPullDown(), &QComboBox::activated, this, &MessageEditor::pasteSyomeiStrings);
    connect(w->previewButton(), &QPushButton::clicked, this, &MessageEditor::orderPreviewWindow);
    connect(w->fontButton(), &QPushButton::clicked, this, &MessageEditor::chooseFont);

    const std::optional<QString> fontName = m_c.preferences.get(Pref::MessageEditorContentsFontName);
    const std::optional<double> fontSize = m_c.preferences.get(Pref::MessageEditorContentsFontSize);
    // The saved font is applied only when a name and a positive size are both stored; otherwise
    // the widget keeps its default font.
    if (fontName && fontSize && *fontSize > 0) {
        QFont font(*fontName);
        font.setPointSizeF(*fontSize);
        setContentsFont(font);
    }
    // The pull-down starts with an empty signature list; fill rebuilds it from the preferences at
    // each opening.
    editorText::fillSyomeiPullDown(w->syomeiPullDown(), {});
}

MessageEditor::~MessageEditor()
{
    // Both windows were created without a Qt parent, so this object deletes them itself.
    delete m_preview;
    delete m_window;
}

bool MessageEditor::isVisible() const
{
    return m_window->isVisible();
}

bool MessageEditor::isKeyWindow() const
{
    return m_window->isVisible() && m_window->isActiveWindow();
}

bool MessageEditor::contentsHasFocus() const
{
    return m_window->focusWidget() == m_window->contentsText();
}

// Tells the user why opening stops and returns true; None returns false so the caller goes on. An
// edited editor only gets a beep, while an open editor or a missing post address gets an alert.
bool MessageEditor::refuse(EditorRefusal refusal)
{
    switch (refusal) {
    case EditorRefusal::None:
        return false;
    case EditorRefusal::EditorOpen:
        m_c.alerts.runAlert({uiText(u"EditMessageIsOpenedAlertTitle"),
                             uiText(u"EditMessageIsOpenedAlertMessage"),
                             {uiText(u"OK")}});
        break;
    case EditorRefusal::EditorEdited:
        m_c.alerts.beep();
        break;
    case EditorRefusal::NothingToPostTo:
        m_c.alerts.runAlert({uiText(u"EditMessageDontWriteAlertTitle"),
                             uiText(u"EditMessageDontWriteAlertMessage"),
                             {uiText(u"OK")}});
        break;
    }
    return true;
}

EditorOpeningInputs MessageEditor::openingInputs(const QString& templateText) const
{
    return {WriterDetails::from(m_c.preferences), m_c.now(), m_c.dataFolder.postPath(), templateText};
}

void MessageEditor::orderMessageEditor()
{
    // With no selected board, the post URL passed to editorOpeningRefusal is empty.
    const KaigishitsuItem* board = m_c.browser.selectedBoard();
    const QString postURL = board ? board->postURL() : QString();
    if (refuse(editorOpeningRefusal(isVisible(), isEdited(), postURL)))
        return;
    open(MessageEditorOpening::newMessage(*board->header(), postURL, selectedMessageRecord(m_c.browser),
                                          openingInputs(m_c.preferences.get(Pref::MessageTemplateString)),
                                          m_c.expander));
}

void MessageEditor::orderCommentMessageEditor()
{
    const MessageRecord* record = selectedMessageRecord(m_c.browser);
    // The board shown in the browser comes first; the board selected in the tree is the fallback.
    const KaigishitsuItem* board = m_c.browser.displayedBoard();
    if (!board)
        board = m_c.browser.selectedBoard();
    // The comment address stays empty unless there is a message record, a board and a board
    // header.
    const QString address = record && board && board->header() ? record->commentURL() : QString();
    if (refuse(editorOpeningRefusal(isVisible(), isEdited(), address)))
        return;
    open(MessageEditorOpening::comment(*board->header(), *record,
                                       openingInputs(m_c.preferences.get(Pref::CommentTemplateString)),
                                       m_c.expander));
}

// A missing contents means the opening found nothing to post to. Otherwise the order matters: fill
// runs with tracking muted, then setEdited(false) clears the flag and discards any autosave.
void MessageEditor::open(const std::optional<BoardEditorContents>& contents)
{
    if (!contents) {
        refuse(EditorRefusal::NothingToPostTo);
        return;
    }
    fill(*contents);
    m_state.open(contents->paths);
    setEdited(false);
    bringToFront();
}

void MessageEditor::openMessageEditorContents(const PlistDict& dict, const QString& path)
{
    open(MessageEditorOpening::fromFile(dict, path));
}

void MessageEditor::restore(const BoardEditorSnapshot& snapshot)
{
    fill(snapshot.contents);
    // The window is marked modified directly instead of through setEdited, so the kept autosave is
    // not discarded.
    m_state.restore(snapshot.contents.paths, snapshot.targetWritten, true);
    m_window->setWindowModified(true);
    bringToFront();
}

void MessageEditor::fill(const BoardEditorContents& contents)
{
    m_filling = true;
    MessageEditorWindow* w = m_window;
    // The signatures are reread on each fill, so the indices used by pasteSyomeiStrings match the
    // pull-down as it was built.
    m_messageEditorSyomeiArray = SignatureList::read(m_c.preferences);
    editorText::fillSyomeiPullDown(w->syomeiPullDown(), m_messageEditorSyomeiArray);
    const BoardMessage& m = contents.message;
    const EditorFieldStates& s = contents.states;
    w->nameText()->setText(m.spname);
    w->mailAddressText()->setText(m.email);
    w->titleText()->setText(m.title);
    // clearLink empties the link field instead of taking the message's link.
    w->linkText()->setText(s.clearLink ? QString() : m.lurl);
    w->postURLText()->setText(m.postURL);
    w->sakujoPasswordText()->setText(m.delkw);
    w->hogoPasswordText()->setText(m.sppasswd);
    w->contentsText()->setPlainText(m.con1);
    w->useTagCheckBox()->setChecked(s.useTag);
    w->linkText()->setEnabled(s.linkEnabled);
    w->sakujoPasswordText()->setEnabled(s.delkwEnabled);
    w->hogoPasswordText()->setEnabled(s.sppasswdEnabled);
    w->useTagCheckBox()->setEnabled(s.useTagEnabled);
    // Keys the editor has no field for are kept aside here, and current puts them back.
    m_otherKeys = m.otherKeys;
    m_filling = false;
    // The length is updated once m_filling is cleared, because textDidChange skipped that during
    // the fill.
    updateLength();
}

BoardEditorContents MessageEditor::current() const
{
    const MessageEditorWindow* w = m_window;
    BoardEditorContents contents;
    BoardMessage& m = contents.message;
    m.spname = w->nameText()->text();
    m.email = w->mailAddressText()->text();
    m.title = w->titleText()->text();
    m.lurl = w->linkText()->text();
    m.postURL = w->postURLText()->text();
    m.con1 = w->contentsText()->toPlainText();
    m.delkw = w->sakujoPasswordText()->text();
    m.useTag = w->useTagCheckBox()->isChecked();
    m.sppasswd = w->hogoPasswordText()->text();
    m.otherKeys = m_otherKeys;
    EditorFieldStates& s = contents.states;
    // The fields' enabled states are read back too, so a snapshot restores them along with the
    // text.
    s.linkEnabled = w->linkText()->isEnabled();
    s.delkwEnabled = w->sakujoPasswordText()->isEnabled();
    s.sppasswdEnabled = w->hogoPasswordText()->isEnabled();
    s.useTagEnabled = w->useTagCheckBox()->isEnabled();
    s.useTag = m.useTag;
    contents.paths = m_state.paths();
    return contents;
}

BoardMessage MessageEditor::messageForSaving() const
{
    BoardMessage message = current().message;
    // The message built for saving has no saved-post path and goes through convertForSaving; the
    // widgets are not changed.
    message.savedPostFilePath.reset();
    message.convertForSaving();
    return message;
}

void MessageEditor::bringToFront()
{
    placeOverOnce(m_window, m_c.mainWindow, 40);
    m_window->show();
    m_window->raise();
    m_window->activateWindow();
    // The body gets focus and the counter is refreshed each time the editor comes to the front.
    m_window->contentsText()->setFocus();
    updateLength();
}

void MessageEditor::setEdited(bool edited)
{
    m_state.setEdited(edited);
    m_window->setWindowModified(edited);
    // Marking the editor edited lets the autosave know of the change; clearing the flag discards
    // the autosave.
    if (edited)
        m_autosave.changed();
    else
        m_autosave.discard();
}

void MessageEditor::discardChanges()
{
    setEdited(false);
}

void MessageEditor::textDidChange()
{
    if (m_filling)
        return;
    setEdited(true);
    updateLength();
}

void MessageEditor::controlTextDidChange()
{
    // Only the body changes the counter, so header edits just mark the editor edited.
    if (!m_filling)
        setEdited(true);
}

void MessageEditor::updateLength()
{
    // Shows what encoding::cp932ByteLength gives for the whole body, recomputed on each body
    // change.
    m_window->mojisuText()->setText(
        QString::number(encoding::cp932ByteLength(m_window->contentsText()->toPlainText())));
}

bool MessageEditor::saveMessageEditorContents()
{
    // The save flow gets the body text and a builder that makes the dictionary from the current
    // fields; the path it passes is not used.
    return m_saving.save(m_window->contentsText()->toPlainText(),
                         [this](const QString&) { return messageForSaving().toDictionary(); });
}

bool MessageEditor::saveAsDraftMessageEditorContents()
{
    // The draft flow gets the title and the dictionary as callbacks, each built from the window's
    // fields at the moment it is called.
    return m_saving.saveAsDraft(
        m_window->contentsText()->toPlainText(), [this] { return messageForSaving().title; },
        [this](const QString&) { return messageForSaving().toDictionary(); });
}

bool MessageEditor::windowShouldClose()
{
    // mayClose is given Save as the way to save before closing, and its answer decides whether the
    // window closes.
    return m_saving.mayClose([this] { return saveMessageEditorContents(); });
}

void MessageEditor::orderPreviewWindow()
{
    // The preview is a copy of the body at this moment; later typing does not update it until the
    // button is pressed again.
    m_preview->showBody(m_window->contentsText()->toPlainText(), m_window->useTagCheckBox()->isChecked());
    m_preview->show();
    m_preview->raise();
    m_preview->activateWindow();
}

void MessageEditor::pasteWithInyou()
{
    const QString inserted =
        pasteWithInyouText(QGuiApplication::clipboard()->text(), m_c.preferences.get(Pref::DefaultInyouFu),
                           m_c.preferences.get(Pref::DefaultInyouZenchiMojiretsu),
                           m_c.preferences.get(Pref::DefaultInyouKouchiMojiretsu));
    // When the quoting gives empty text, for example from an empty clipboard, the editor beeps and
    // inserts nothing.
    if (inserted.isEmpty()) {
        m_c.alerts.beep();
        return;
    }
    editorText::insertReplacingSelection(m_window->contentsText(), inserted);
}

void MessageEditor::pasteTag(TagKind kind)
{
    editorText::insertTag(m_window->contentsText(), kind);
}

void MessageEditor::messageEditKetaSoroeJikkou()
{
    editorText::alignParagraphs(m_window->contentsText(), m_c.preferences.get(Pref::KetaSoroeSetteiChi));
}

void MessageEditor::pasteSyomeiStrings(int item)
{
    // Resetting to item 0 makes the pull-down act as a menu. Item 0 and indexes past the list
    // insert nothing; with two signatures, item 2 inserts entry 1 of the list.
    m_window->syomeiPullDown()->setCurrentIndex(0);
    if (item < 1 || item > m_messageEditorSyomeiArray.size())
        return;
    const KaigishitsuItem* board = m_c.browser.selectedBoard();
    // The signature is expanded as a template against the selected message and board, either of
    // which may be absent.
    const QString text =
        m_c.expander.recognizeTemplatePattern(m_messageEditorSyomeiArray.at(item - 1).contents,
                                              TemplateMessage::from(selectedMessageRecord(m_c.browser)),
                                              TemplateForum::from(board ? board->header() : nullptr));
    editorText::insertReplacingSelection(m_window->contentsText(), text);
    m_window->contentsText()->setFocus();
}

QFont MessageEditor::contentsFont() const
{
    return m_window->contentsText()->font();
}

void MessageEditor::setContentsFont(const QFont& font)
{
    m_window->contentsText()->setFont(font);
}

void MessageEditor::chooseFont()
{
    bool chosen = false;
    // The font changes only when the dialog was confirmed; a cancelled dialog leaves the current
    // one.
    const QFont font = QFontDialog::getFont(&chosen, contentsFont(), m_window);
    if (chosen)
        setContentsFont(font);
}

} // namespace tavrel
