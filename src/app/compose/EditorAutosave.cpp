/*
 * Turns each editor's contents into a property-list dictionary and back. It also writes the
 * dictionary returned by the snapshot callback to a file once an interval has passed. The "Editor"
 * key tells the two kinds apart, so a board editor's dictionary gives nothing when read as a
 * MyDesk snapshot. changed starts a single-shot timer that calls writeNow; writeNow and discard
 * both stop it, so no write queued before a discard runs after it. An empty path makes writeNow
 * and discard do nothing, so setPath must come before any write.
 */
#include "EditorAutosave.h"

#include "platform/SystemLog.h"
#include "store/PropertyList.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace tavrel {

namespace {

// The values of the "Editor" key, checked on reading.
constexpr QStringView kBoardEditor = u"MessageEditor";
constexpr QStringView kMyDeskEditor = u"MyDeskMessageEditor";

void insertPaths(PlistDict& dict, const OutgoingMessagePaths& paths, bool targetWritten)
{
    dict.insert(QStringLiteral("TargetPath"), paths.target);
    dict.insert(QStringLiteral("SourcePath"), paths.source);
    dict.insert(QStringLiteral("TargetWritten"), targetWritten);
}

// A missing key, or a key of another type, gives the fallback, so a file without it still loads.
bool flag(const PlistDict& dict, QStringView key, bool fallback)
{
    const PlistValue* value = dict.find(key);
    return value && value->type() == PlistValue::Type::Bool ? value->toBool() : fallback;
}

// The editor kind, the message and the target; nothing when any is missing.
const PlistDict* messageOf(const PlistDict& dict, QStringView editor)
{
    // If any of these is missing, the whole dictionary is unusable; the source path may be empty.
    const PlistValue* message = dict.find(u"Message");
    if (dict.string(u"Editor") != editor || !message || !message->isDict() ||
        dict.string(u"TargetPath").isEmpty())
        return nullptr;
    return &message->toDict();
}

OutgoingMessagePaths pathsOf(const PlistDict& dict)
{
    return {dict.string(u"TargetPath"), dict.string(u"SourcePath")};
}

} // namespace

PlistDict BoardEditorSnapshot::toDictionary() const
{
    const EditorFieldStates& s = contents.states;
    PlistDict dict{{QStringLiteral("Editor"), kBoardEditor},
                   {QStringLiteral("Message"), contents.message.toDictionary()},
                   {QStringLiteral("LinkEnabled"), s.linkEnabled},
                   {QStringLiteral("DelkwEnabled"), s.delkwEnabled},
                   {QStringLiteral("SppasswdEnabled"), s.sppasswdEnabled},
                   {QStringLiteral("UseTagEnabled"), s.useTagEnabled}};
    insertPaths(dict, contents.paths, targetWritten);
    return dict;
}

std::optional<BoardEditorSnapshot> BoardEditorSnapshot::fromDictionary(const PlistDict& dict)
{
    const PlistDict* message = messageOf(dict, kBoardEditor);
    if (!message)
        return std::nullopt;
    BoardEditorSnapshot snapshot;
    snapshot.contents.message = BoardMessage::fromDictionary(*message);
    EditorFieldStates& s = snapshot.contents.states;
    // Field switches default to on when absent, while targetWritten defaults to off.
    s.linkEnabled = flag(dict, u"LinkEnabled", true);
    s.delkwEnabled = flag(dict, u"DelkwEnabled", true);
    s.sppasswdEnabled = flag(dict, u"SppasswdEnabled", true);
    s.useTagEnabled = flag(dict, u"UseTagEnabled", true);
    // The use-tag state is taken from the message; the dictionary keeps no separate key for it.
    s.useTag = snapshot.contents.message.useTag;
    snapshot.contents.paths = pathsOf(dict);
    snapshot.targetWritten = flag(dict, u"TargetWritten", false);
    return snapshot;
}

PlistDict MyDeskEditorSnapshot::toDictionary() const
{
    PlistDict dict{{QStringLiteral("Editor"), kMyDeskEditor},
                   {QStringLiteral("Message"), contents.message.toDictionary()}};
    insertPaths(dict, contents.paths, targetWritten);
    return dict;
}

std::optional<MyDeskEditorSnapshot> MyDeskEditorSnapshot::fromDictionary(const PlistDict& dict)
{
    const PlistDict* message = messageOf(dict, kMyDeskEditor);
    if (!message)
        return std::nullopt;
    MyDeskEditorSnapshot snapshot;
    snapshot.contents.message = MyDeskMessage::fromDictionary(*message);
    snapshot.contents.paths = pathsOf(dict);
    snapshot.targetWritten = flag(dict, u"TargetWritten", false);
    return snapshot;
}

EditorAutosave::EditorAutosave(SystemLog& log, std::function<PlistDict()> snapshot, QObject* parent)
    : QObject(parent)
    , m_log(log)
    , m_snapshot(std::move(snapshot))
{
    // Single-shot, so a burst of changes leads to one write at the end of the first interval.
    m_timer.setSingleShot(true);
    m_timer.setInterval(defaultIntervalMs);
    connect(&m_timer, &QTimer::timeout, this, &EditorAutosave::writeNow);
}

QString EditorAutosave::messageEditorPath(const QString& draftsFolder)
{
    return QDir(draftsFolder).filePath(QStringLiteral(".TavrelAutosave-MessageEditor"));
}

QString EditorAutosave::myDeskEditorPath(const QString& draftsFolder)
{
    return QDir(draftsFolder).filePath(QStringLiteral(".TavrelAutosave-MyDeskMessageEditor"));
}

std::optional<PlistDict> EditorAutosave::pending(const QString& path)
{
    if (!QFileInfo::exists(path))
        return std::nullopt;
    return PropertyList::readDictionaryFile(path);
}

void EditorAutosave::changed()
{
    if (!m_timer.isActive())
        m_timer.start();
}

bool EditorAutosave::writeNow()
{
    // Stopping first means a direct call also cancels the timed write it stands in for.
    m_timer.stop();
    if (m_path.isEmpty())
        return false;
    QString error;
    // The snapshot is taken only here, at write time, so it holds the editor as it is now.
    if (PropertyList::writeFile(m_path, m_snapshot(), &error))
        return true;
    m_log.log(QStringLiteral("Could not keep the message being written: ") + error);
    return false;
}

void EditorAutosave::discard()
{
    m_timer.stop();
    // The result of the removal is not checked, so a file that is already gone is not an error.
    if (!m_path.isEmpty())
        QFile::remove(m_path);
}

} // namespace tavrel
