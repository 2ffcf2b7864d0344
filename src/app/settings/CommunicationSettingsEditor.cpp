/*
 * Edits the selected communication settings file. makeComSetteiTable() reads the file into
 * m_loaded and copies its patrol list, procedures and forum-top download list into working fields;
 * loadFileOptions() adds its proxy and MyDesk flag. Each editing command checks that a file is
 * selected and readable, changes a working field, emits the matching signal and writes the whole
 * file back through writeToFileThisTsushinSettei(). The forum-top table merges rows from a
 * supplied source with the file's download list. Every folder operation builds
 * CommunicationSettingsFolder from the data folder's present access path.
 */
#include "app/settings/CommunicationSettingsEditor.h"

#include "app/settings/ForumTopSelection.h"
#include "app/settings/PatrolEntryFields.h"
#include "comm/ServiceAccount.h"
#include "platform/AlertPanel.h"
#include "platform/SystemLog.h"
#include "store/CommunicationSettingsFolder.h"
#include "store/DataFolder.h"
#include "store/KeyedAlert.h"
#include "store/Preferences.h"
#include "store/PropertyList.h"
#include "store/ProxyScope.h"
#include "store/SafeName.h"
#include "uitexts/UiTexts.h"

#include <QFileInfo>

#include <algorithm>

namespace tavrel {

namespace {

// A board server base URL as a patrol can use it: an http or https address ending in "/".
bool isUsableBaseUrl(const QString& url)
{
    return isAcceptableUrl(url) && url.endsWith(u'/');
}

} // namespace

CommunicationSettingsEditor::CommunicationSettingsEditor(const Collaborators& collaborators, QObject* parent)
    : QObject(parent)
    , m_c(collaborators)
{}

CommunicationSettingsEditor::~CommunicationSettingsEditor() = default;

QString CommunicationSettingsEditor::currentPath() const
{
    return CommunicationSettingsFolder(m_c.dataFolder.accessPath()).filePath(m_currentName);
}

QStringList CommunicationSettingsEditor::settingsNames() const
{
    return CommunicationSettingsFolder(m_c.dataFolder.accessPath()).names();
}

QString CommunicationSettingsEditor::proposeNewName() const
{
    return CommunicationSettingsFolder(m_c.dataFolder.accessPath()).proposeNewName();
}

void CommunicationSettingsEditor::setCurrentName(const QString& name)
{
    // Signals only on a real change, so selecting the shown file again emits nothing.
    if (m_currentName == name)
        return;
    m_currentName = name;
    emit currentNameChanged(name);
}

bool CommunicationSettingsEditor::newTsuushinSetteiOK(const QString& name)
{
    // On failure, create() is handed the alert panel and nothing else here changes.
    if (!CommunicationSettingsFolder(m_c.dataFolder.accessPath()).create(name, m_c.alerts))
        return false;
    emit settingsFileCreated(name);
    setCurrentName(name);
    makeComSetteiTable();
    rebuildForumTopTable();
    return true;
}

void CommunicationSettingsEditor::selectTsuushinKaigiSettei(const QString& name)
{
    setCurrentName(name);
    makeComSetteiTable();
    // loadFileOptions() must follow makeComSetteiTable(), since it reads the m_fileState and
    // m_loaded that call sets.
    loadFileOptions();
    rebuildForumTopTable();
    // The alert comes after the tables are rebuilt, so the emptied lists are already shown.
    if (m_fileState == FileState::Unreadable) {
        showOkAlertText(m_c.alerts, u"CouldNotReadTsushinSetteiFileErrorTitle",
                        uiText(u"TsushinSetteiUnreadableAlertMessage") + u" (" + name + u')');
    }
}

void CommunicationSettingsEditor::makeComSetteiTable()
{
    // Reset first: with no name, or with a name whose file does not exist, the state stays None
    // and every working list is empty.
    m_loaded = CommunicationSettings();
    m_fileState = FileState::None;
    if (!m_currentName.isEmpty()) {
        const QString path = currentPath();
        const QFileInfo info(path);
        // A name that CommunicationSettingsFolder rejects counts as unreadable without the disk
        // being read.
        if (!CommunicationSettingsFolder::isUsableName(m_currentName)) {
            m_fileState = FileState::Unreadable;
        } else if (info.exists()) {
            QString error;
            const std::optional<PlistValue> value = PropertyList::readFile(path, &error);
            if (value && value->isDict()) {
                m_loaded = CommunicationSettings::fromDictionary(value->toDict());
                m_fileState = FileState::Readable;
            } else if (value && value->isArray() && value->toArray().isEmpty()) {
                m_fileState = FileState::New;
            } else {
                m_fileState = FileState::Unreadable;
                // When the reader gave no reason, the log names the path instead.
                m_c.log.log(error.isEmpty() ? path + QStringLiteral(": not a settings dictionary") : error);
            }
        }
    }
    // Working copies are taken even from an unreadable file, so they become empty rather than
    // keeping the previous file's values.
    m_comSetArray = m_loaded.junkaiArray;
    m_runBeforeProcedure = m_loaded.beforeProcedure;
    m_runAfterProcedure = m_loaded.afterProcedure;
    m_forumTopRealAccessArray = m_loaded.forumTopDownloadArray;
    emit comSetArrayChanged();
    emit proceduresChanged();
}

void CommunicationSettingsEditor::loadFileOptions()
{
    // Only a readable file supplies proxy settings. Otherwise the previous m_fileProxy stays and
    // only the MyDesk flag is cleared.
    if (!m_currentName.isEmpty() && m_fileState == FileState::Readable) {
        m_fileProxy = {m_loaded.isUseProxy, m_loaded.proxies};
        m_isMyDeskMessageAccess = m_loaded.isMyDeskMessageAccess;
    } else {
        m_isMyDeskMessageAccess = false;
    }
    emit fileOptionsChanged();
}

void CommunicationSettingsEditor::settingsFileRenamed(const QString& oldName, const QString& newName)
{
    // A rename of any other file leaves the selection alone, and the shown file is not read again.
    if (!m_currentName.isEmpty() && m_currentName == oldName)
        setCurrentName(newName);
}

void CommunicationSettingsEditor::settingsFileRemoved(const QString& name)
{
    // Selecting the empty name clears every list and sets the state to None.
    if (!m_currentName.isEmpty() && m_currentName == name)
        selectTsuushinKaigiSettei(QString());
}

bool CommunicationSettingsEditor::checkEditable()
{
    // A None or New state passes once a name is set, so a missing file can still be edited and the
    // next write goes to its path.
    if (m_currentName.isEmpty()) {
        showOkAlert(m_c.alerts, u"TsushinSetteiNoFileAlertTitle", u"TsushinSetteiNoFileAlertMessage");
        return false;
    }
    if (m_fileState == FileState::Unreadable) {
        showOkAlertText(m_c.alerts, u"CouldNotReadTsushinSetteiFileErrorTitle",
                        uiText(u"TsushinSetteiUnreadableAlertMessage") + u" (" + m_currentName + u')');
        return false;
    }
    return true;
}

bool CommunicationSettingsEditor::checkEntryFields(const PatrolEntryFields& fields)
{
    QStringView problem;
    // The first problem wins: an empty ID, then an ID that isSafeDataName refuses, then a base URL
    // that isAcceptableUrl refuses or that does not end in "/".
    if (fields.bbsID.isEmpty())
        problem = u"InputErrKaigishitsuNameAlertMessage";
    else if (!isSafeDataName(fields.bbsID))
        problem = u"InputErrKaigishitsuIDAlertMessage";
    else if (!isUsableBaseUrl(fields.jushinURL))
        problem = u"InputErrJushinURLAlertMessage";
    if (problem.isEmpty())
        return true;
    showOkAlert(m_c.alerts, u"InputAlertTitle", problem);
    return false;
}

bool CommunicationSettingsEditor::tsuushinKaigiTsuika(const PatrolEntryFields& fields)
{
    if (!checkEditable() || !checkEntryFields(fields))
        return false;
    // The working list and its signal change before the write; the caller gets the write's result.
    m_comSetArray.append(fields.toEntry());
    emit comSetArrayChanged();
    return writeToFileThisTsushinSettei();
}

bool CommunicationSettingsEditor::tsuushinKaigiHenkou(int row, const PatrolEntryFields& fields)
{
    // The row is checked before the file, so a stale row only beeps, with no alert.
    if (row < 0 || row >= m_comSetArray.size()) {
        m_c.alerts.beep();
        return false;
    }
    if (!checkEditable() || !checkEntryFields(fields))
        return false;
    PatrolEntry entry = fields.toEntry();
    // Keys the fields do not cover are carried over from the old entry, so an edit keeps them.
    entry.otherKeys = m_comSetArray.at(row).otherKeys;
    m_comSetArray[row] = entry;
    emit comSetArrayChanged();
    return writeToFileThisTsushinSettei();
}

bool CommunicationSettingsEditor::tsuushinKaigiSakujo(int row)
{
    if (row < 0 || row >= m_comSetArray.size()) {
        m_c.alerts.beep();
        return false;
    }
    if (!checkEditable())
        return false;
    m_comSetArray.removeAt(row);
    emit comSetArrayChanged();
    return writeToFileThisTsushinSettei();
}

void CommunicationSettingsEditor::sortComSetArray()
{
    // An empty list returns before checkEditable(), so it raises no alert.
    if (m_comSetArray.isEmpty() || !checkEditable())
        return;
    // The sort is stable, so entries with equal IDs keep their order. QString's < compares UTF-16
    // code units, so "B" sorts before "a".
    std::stable_sort(m_comSetArray.begin(), m_comSetArray.end(),
                     [](const PatrolEntry& a, const PatrolEntry& b) { return a.bbsID < b.bbsID; });
    emit comSetArrayChanged();
    writeToFileThisTsushinSettei();
}

bool CommunicationSettingsEditor::addBoardFromBoardList(const QString& bbsID, const QString& accessURL)
{
    // A board that is already listed is refused silently, before any alert; the match is on the
    // exact ID.
    const bool listed = std::any_of(m_comSetArray.cbegin(), m_comSetArray.cend(),
                                    [&](const PatrolEntry& entry) { return entry.bbsID == bbsID; });
    if (listed || !checkEditable())
        return false;
    if (!isSafeDataName(bbsID) || !isUsableBaseUrl(accessURL)) {
        // Unsafe values from the board list are logged, not alerted.
        m_c.log.log(u"Skipped board \"" + bbsID + u"\": unsafe board ID or URL");
        return false;
    }
    PatrolEntryFields fields;
    fields.bbsID = bbsID;
    // Defaults for a board added from the list: readAll on and lastXMessage "20".
    fields.readAll = true;
    fields.lastXMessage = QStringLiteral("20");
    fields.jushinURL = accessURL;
    m_comSetArray.append(fields.toEntry());
    emit comSetArrayChanged();
    return writeToFileThisTsushinSettei();
}

bool CommunicationSettingsEditor::setBeforeAfterProcedure(const QString& before, const QString& after)
{
    const QString paths[] = {CommunicationSettings::standardizedPath(before),
                             CommunicationSettings::standardizedPath(after)};
    for (const QString& path : paths) {
        // An empty path clears that procedure and is not checked.
        if (path.isEmpty())
            continue;
        const QFileInfo info(path);
        // Both paths are checked before the file is, so a bad path alerts even with no file
        // selected. Either failure leaves both procedures as they were.
        if (!info.isAbsolute() || !info.exists()) {
            showOkAlert(m_c.alerts, u"NoFileAlertTitle", u"NoFileAlertMessage");
            return false;
        }
        if (info.isDir() || !info.isExecutable()) {
            showOkAlert(m_c.alerts, u"NoFileAlertTitle", u"ProcedureNotProgramAlertMessage");
            return false;
        }
    }
    if (!checkEditable())
        return false;
    m_runBeforeProcedure = paths[0];
    m_runAfterProcedure = paths[1];
    emit proceduresChanged();
    return writeToFileThisTsushinSettei();
}

std::optional<CommunicationSettingsEditor::ProxyFields>
CommunicationSettingsEditor::selectAllOrOnlyHttpAndHttpsProxy(ProxyScope scope) const
{
    // The all-access proxy comes from preferences, whatever file is selected.
    if (scope == ProxyScope::AllAccess)
        return ProxyFields{m_c.preferences.get(Pref::IsUseProxyAllAccess), allAccessProxy(m_c.preferences)};
    // There are no file proxy fields without a usable file; a None or New file yields the current
    // m_fileProxy.
    if (m_currentName.isEmpty() || m_fileState == FileState::Unreadable)
        return std::nullopt;
    return m_fileProxy;
}

bool CommunicationSettingsEditor::setHttpAndHttpsProxy(ProxyScope scope, const ProxyFields& fields)
{
    if (scope == ProxyScope::AllAccess) {
        // All-access settings go to preferences at once and need no file, so this branch always
        // returns true.
        m_c.preferences.set(Pref::IsUseProxyAllAccess, fields.isUseProxy);
        setAllAccessProxy(m_c.preferences, fields.proxies);
        return true;
    }
    if (!checkEditable())
        return false;
    m_fileProxy = fields;
    return writeToFileThisTsushinSettei();
}

bool CommunicationSettingsEditor::checkOnOffMyDeskMessageAccess(bool on)
{
    if (!checkEditable()) {
        // Tells the view to show the stored flag again when the change is refused.
        emit fileOptionsChanged();
        return false;
    }
    m_isMyDeskMessageAccess = on;
    return writeToFileThisTsushinSettei();
}

void CommunicationSettingsEditor::setNiftyIDAndPassword(const QString& niftyID, const QString& niftyPassword)
{
    // Without a working keyring the values last only until the program quits: said once.
    if (!m_c.account.setNiftyIDAndPassword(niftyID, niftyPassword) && m_c.account.takeKeychainFailureNotice())
        showOkAlert(m_c.alerts, u"KeychainNotSavedTitle", u"KeychainNotSavedMessage");
}

void CommunicationSettingsEditor::setNiftyIDAndPasswordForTemp(const QString& niftyID,
                                                               const QString& niftyPassword)
{
    m_c.account.setNiftyIDAndPasswordForTemp(niftyID, niftyPassword);
}

QString CommunicationSettingsEditor::niftyID() const
{
    return m_c.account.niftyID();
}

QString CommunicationSettingsEditor::niftyPassword() const
{
    return m_c.account.niftyPassword();
}

void CommunicationSettingsEditor::setForumTopRowsSource(std::function<QList<ForumTopEntry>()> source)
{
    m_forumTopRowsSource = std::move(source);
}

void CommunicationSettingsEditor::rebuildForumTopTable()
{
    // Without a source, the table starts empty and holds only the file's stored download entries.
    m_forumTopDataArray = m_forumTopRowsSource ? m_forumTopRowsSource() : QList<ForumTopEntry>();
    checkAndAddForumTopFromNowTsushinSettei();
    emit forumTopTableChanged();
}

void CommunicationSettingsEditor::refreshForumTopTable()
{
    // The rows shown before the refresh, so that keepShownChoices receives both the fresh rows and
    // the shown ones.
    const QList<ForumTopEntry> shown = m_forumTopDataArray;
    m_forumTopDataArray = m_forumTopRowsSource ? m_forumTopRowsSource() : QList<ForumTopEntry>();
    checkAndAddForumTopFromNowTsushinSettei();
    m_forumTopDataArray = ForumTopSelection::keepShownChoices(std::move(m_forumTopDataArray), shown);
    emit forumTopTableChanged();
}

void CommunicationSettingsEditor::checkAndAddForumTopFromNowTsushinSettei()
{
    // Source rows X and Y with stored Y and Z give X as the source has it, Y checked, and Z
    // appended as stored; rows are matched by forumTopURL.
    for (const ForumTopEntry& stored : std::as_const(m_forumTopRealAccessArray)) {
        const auto row =
            std::find_if(m_forumTopDataArray.begin(), m_forumTopDataArray.end(),
                         [&](const ForumTopEntry& r) { return r.forumTopURL == stored.forumTopURL; });
        if (row != m_forumTopDataArray.end())
            row->isDownloadCheck = true;
        else
            m_forumTopDataArray.append(stored);
    }
}

bool CommunicationSettingsEditor::setForumTopRealAccessArray(const QList<ForumTopEntry>& entries)
{
    if (!checkEditable())
        return false;
    // Only the stored list changes; the shown table changes at the next rebuild or refresh.
    m_forumTopRealAccessArray = entries;
    return writeToFileThisTsushinSettei();
}

bool CommunicationSettingsEditor::writeToFileThisTsushinSettei()
{
    // Callers run checkEditable() first; this guard returns false without an alert.
    if (m_currentName.isEmpty() || !CommunicationSettingsFolder::isUsableName(m_currentName) ||
        m_fileState == FileState::Unreadable)
        return false;
    // Starting from m_loaded keeps the keys this editor does not edit at their loaded values.
    CommunicationSettings settings = m_loaded;
    settings.beforeProcedure = m_runBeforeProcedure;
    settings.afterProcedure = m_runAfterProcedure;
    settings.junkaiArray = m_comSetArray;
    settings.forumTopDownloadArray = m_forumTopRealAccessArray;
    settings.isUseProxy = m_fileProxy.isUseProxy;
    settings.proxies = m_fileProxy.proxies;
    settings.isMyDeskMessageAccess = m_isMyDeskMessageAccess;
    QString error;
    if (!CommunicationSettingsFolder(m_c.dataFolder.accessPath()).write(m_currentName, settings, &error)) {
        m_c.log.log(error);
        // On failure, the working fields keep the edits while the file and m_loaded stay as they
        // were.
        showOkAlertText(m_c.alerts, u"TsushinSetteiSaveErrorAlertTitle", error);
        return false;
    }
    m_loaded = settings;
    // A New or absent file counts as Readable after its first successful write.
    m_fileState = FileState::Readable;
    return true;
}

} // namespace tavrel
