/*
 * Tracks one editor's target and source paths plus two flags, and performs saves that write the
 * new file before deleting any old one. The targetWritten flag, set only by a successful save or a
 * restore, is what lets later saves reuse the target instead of renaming around it.
 */
#include "MessageEditorState.h"

#include "store/PropertyList.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace tavrel {

MessageEditorState::MessageEditorState(QString sentMessagesFolder)
    : m_sentMessagesFolder(std::move(sentMessagesFolder))
{}

void MessageEditorState::open(const OutgoingMessagePaths& paths)
{
    m_paths = paths;
    m_edited = false;
    m_targetWritten = false;
}

void MessageEditorState::restore(const OutgoingMessagePaths& paths, bool targetWritten, bool edited)
{
    m_paths = paths;
    m_targetWritten = targetWritten;
    m_edited = edited;
}

void MessageEditorState::close()
{
    m_paths = {};
    m_edited = false;
    m_targetWritten = false;
}

bool MessageEditorState::targetIsOwn() const
{
    return m_targetWritten || (!m_paths.source.isEmpty() && isSameFile(m_paths.source, m_paths.target));
}

bool MessageEditorState::isTaken(const QString& path) const
{
    const QFileInfo info(path);
    // QFileInfo::exists is false for a dangling symbolic link, so the link check keeps such a name
    // taken.
    if (info.exists() || info.isSymLink())
        return true;
    return !m_sentMessagesFolder.isEmpty() &&
           QFileInfo::exists(QDir(m_sentMessagesFolder).filePath(info.fileName()));
}

QString MessageEditorState::distinctTarget() const
{
    const QString& target = m_paths.target;
    if (targetIsOwn() || !isTaken(target))
        return target;
    // Suffixes run from -2 to -99999; with "X" and "X-2" taken, "X-3" is returned. When all are
    // taken the result is empty.
    for (int n = 2; n < 100000; ++n) {
        const QString candidate = target + u'-' + QString::number(n);
        if (!isTaken(candidate))
            return candidate;
    }
    return QString();
}

bool MessageEditorState::save(const Dictionary& dictionary, QString* error)
{
    const QString target = distinctTarget();
    if (target.isEmpty()) {
        if (error)
            *error = m_paths.target + QStringLiteral(": no free file name");
        return false;
    }
    // The dictionary is built for the final name, which may carry a suffix.
    if (!PropertyList::writeFile(target, dictionary(target), error))
        return false;
    m_paths.target = target;
    m_targetWritten = true;
    m_edited = false;
    // Removal happens only after a successful write, and its result is ignored.
    if (!m_paths.source.isEmpty() && !isSameFile(m_paths.source, target))
        QFile::remove(m_paths.source);
    return true;
}

bool MessageEditorState::saveAsDraft(const QString& chosenPath, const Dictionary& dictionary, QString* error)
{
    PlistDict dict = dictionary(m_paths.target);
    dict.insert(QStringLiteral("savedPostFilePath"), m_paths.target);
    if (!PropertyList::writeFile(chosenPath, dict, error))
        return false;
    m_edited = false;
    // A target this editor did not write is left in place.
    if (!isSameFile(chosenPath, m_paths.target) && targetIsOwn()) {
        QFile::remove(m_paths.target);
        m_targetWritten = false;
    }
    return true;
}

} // namespace tavrel
