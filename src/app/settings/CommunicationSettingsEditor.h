#pragma once

// The state of the communication settings panel and every edit it makes: the current settings
// file, its patrol list (`comSetArray`), its forum top lists, its procedures, its own proxy and
// MyDesk switch, and the all-access proxy and the service ID and password it also edits.
//
// There is no separate save: every change that belongs to the file rewrites the whole file
// at once through writeToFileThisTsushinSettei(), keeping the keys this program does not know
// (at the root and in each entry) and the order of the entries. Refused input gets an alert
// and changes nothing. A current file that exists but cannot be read is shown empty and is
// never written over, so nothing in it is lost.
//
// The window shows this state and redraws on the signals; board list selections add boards
// through addBoardFromBoardList() and store the forum tops through setForumTopRealAccessArray().

#include "store/CommunicationSettings.h"
#include "store/ForumTopEntry.h"
#include "store/PatrolEntry.h"
#include "store/ProxySettings.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace tavrel {

class AlertPanel;
class DataFolder;
class Preferences;
class ServiceAccount;
class SystemLog;
struct PatrolEntryFields;

class CommunicationSettingsEditor : public QObject
{
    Q_OBJECT

public:
    struct Collaborators
    {
        const DataFolder& dataFolder;
        Preferences& preferences;
        ServiceAccount& account;
        AlertPanel& alerts;
        SystemLog& log;
    };

    // The proxy pop-up's two sets.
    enum class ProxyScope
    {
        ThisFile = 0,
        AllAccess = 1,
    };
    struct ProxyFields
    {
        bool isUseProxy = false;
        ProxySettings proxies;
        friend bool operator==(const ProxyFields&, const ProxyFields&) = default;
    };

    // What the current file held when it was loaded.
    enum class FileState
    {
        // No current file, or no file under its name.
        None,
        // A property-list dictionary.
        Readable,
        // A newly created file (an empty list).
        New,
        // Anything else: shown empty, never written over.
        Unreadable,
    };

    explicit CommunicationSettingsEditor(const Collaborators& collaborators, QObject* parent = nullptr);
    ~CommunicationSettingsEditor() override;

    // State.
    const QString& currentName() const { return m_currentName; }
    QString currentPath() const;
    FileState fileState() const { return m_fileState; }
    const QList<PatrolEntry>& comSetArray() const { return m_comSetArray; }
    const QList<ForumTopEntry>& forumTopRealAccessArray() const { return m_forumTopRealAccessArray; }
    const QList<ForumTopEntry>& forumTopDataArray() const { return m_forumTopDataArray; }
    const QString& runBeforeProcedure() const { return m_runBeforeProcedure; }
    const QString& runAfterProcedure() const { return m_runAfterProcedure; }
    // The file's own proxy and the MyDesk switch as the next save writes them.
    const ProxyFields& fileProxy() const { return m_fileProxy; }
    bool isMyDeskMessageAccess() const { return m_isMyDeskMessageAccess; }

    // Settings files.
    QStringList settingsNames() const;
    // The name the new-file sheet proposes (`orderFrontNewTsuushinSetteiFile:`).
    QString proposeNewName() const;
    // Creates the file, makes it current and loads it (`newTsuushinSetteiOK:`); the proxy
    // and MyDesk values stay as they are, so the first save takes them. False after an alert.
    bool newTsuushinSetteiOK(const QString& name);
    // Makes a listed file current and loads it with its proxy and MyDesk values
    // (`selectTsuushinKaigiSettei:`); an empty name leaves no file current.
    void selectTsuushinKaigiSettei(const QString& name);
    // Reloads the current file's patrol list, procedures and forum top download list.
    void makeComSetteiTable();
    // The settings file list editor renamed or removed a file: the current name follows.
    void settingsFileRenamed(const QString& oldName, const QString& newName);
    void settingsFileRemoved(const QString& name);

    // The patrol list. Each refuses, with an alert, when no file is current or the current
    // one cannot be read, and for an empty or unusable board ID (alert "InputAlertTitle")
    // or a base URL that is not an http or https address ending in "/".
    bool tsuushinKaigiTsuika(const PatrolEntryFields& fields);
    // Replaces the entry at `row`, keeping the keys of the old entry this program does not know.
    bool tsuushinKaigiHenkou(int row, const PatrolEntryFields& fields);
    bool tsuushinKaigiSakujo(int row);
    // Ascending by "BbsID", a literal comparison (the header click).
    void sortComSetArray();
    // A board chosen from a board list: appended with read-all, "20" recent messages and no
    // protection password, unless the list has the board ID already or the ID is unusable.
    // True when it was added (and saved).
    bool addBoardFromBoardList(const QString& bbsID, const QString& accessURL);

    // Procedures (`setBeforeAfterProcedure:`): both paths standardized; refused with the
    // alert "NoFileAlertTitle" when a non-empty one names nothing or no program.
    bool setBeforeAfterProcedure(const QString& before, const QString& after);

    // Proxies: the values the pop-up's set shows; nothing for this file when no file is
    // current (the fields then stay as they are).
    std::optional<ProxyFields> selectAllOrOnlyHttpAndHttpsProxy(ProxyScope scope) const;
    // Stores the fields into the set: this file's (saved) or the all-access one (preferences).
    bool setHttpAndHttpsProxy(ProxyScope scope, const ProxyFields& fields);

    // The MyDesk switch; saves.
    bool checkOnOffMyDeskMessageAccess(bool on);

    // The service ID and password: into the keychain and memory, or memory only.
    void setNiftyIDAndPassword(const QString& niftyID, const QString& niftyPassword);
    void setNiftyIDAndPasswordForTemp(const QString& niftyID, const QString& niftyPassword);
    QString niftyID() const;
    QString niftyPassword() const;

    // Forum tops. The rows of the forum top table come from `source` (the forum list);
    // without one they are the file's own entries.
    void setForumTopRowsSource(std::function<QList<ForumTopEntry>()> source);
    // Rebuilds the rows and ticks (or appends) the file's forum tops.
    void rebuildForumTopTable();
    // The same when the forum list changed under a table the user may have worked on: the
    // shown rows' ticks and the rows added by hand stay (ForumTopSelection::keepShownChoices).
    void refreshForumTopTable();
    QList<ForumTopEntry>& forumTopDataArray() { return m_forumTopDataArray; }
    // Stores a new forum top download list and saves.
    bool setForumTopRealAccessArray(const QList<ForumTopEntry>& entries);

    // Writes the current file from the state; false when there is no current file, it cannot
    // be read (it is left as it is), or writing failed (alert with the system's reason).
    bool writeToFileThisTsushinSettei();

signals:
    void currentNameChanged(const QString& name);
    // A file was created: lists of settings names need refilling.
    void settingsFileCreated(const QString& name);
    void comSetArrayChanged();
    void proceduresChanged();
    void forumTopTableChanged();
    // The proxy or MyDesk values of the file were loaded.
    void fileOptionsChanged();

private:
    bool checkEditable();
    bool checkEntryFields(const PatrolEntryFields& fields);
    void setCurrentName(const QString& name);
    void loadFileOptions();
    void checkAndAddForumTopFromNowTsushinSettei();

    Collaborators m_c;
    QString m_currentName;
    FileState m_fileState = FileState::None;
    // The file as loaded, for the keys this program does not know.
    CommunicationSettings m_loaded;
    QList<PatrolEntry> m_comSetArray;
    QList<ForumTopEntry> m_forumTopRealAccessArray;
    QList<ForumTopEntry> m_forumTopDataArray;
    QString m_runBeforeProcedure;
    QString m_runAfterProcedure;
    ProxyFields m_fileProxy;
    bool m_isMyDeskMessageAccess = false;
    std::function<QList<ForumTopEntry>()> m_forumTopRowsSource;
};

} // namespace tavrel
