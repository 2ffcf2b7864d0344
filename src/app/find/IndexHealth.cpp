/*
 * Holds the search index's shared health state behind one mutex, so the worker and search threads
 * read and change it as a unit. Each method locks for its whole body. Generation numbers tie each
 * failure report to one database file, so a report about a file already replaced or already
 * handled changes nothing.
 */
#include "IndexHealth.h"

namespace tavrel {

IndexHealth::State IndexHealth::state() const
{
    QMutexLocker lock(&m_mutex);
    return m_state;
}

void IndexHealth::replacedWhenOpened(const QString& reason)
{
    QMutexLocker lock(&m_mutex);
    ++m_state.failures;
    m_state.failure = reason;
    m_state.rebuilding = true;
    // With rebuilding set, the next failure reported on the current file gives up instead of
    // asking for another rebuild.
    m_failedGeneration = 0; // the file before the first one
}

IndexHealth::Verdict IndexHealth::reportFailure(const QString& reason, quint64 generation)
{
    QMutexLocker lock(&m_mutex);
    // Reports for an unusable index, an older file, or a file already handled are ignored, so
    // several connections meeting one damaged file count it once.
    if (m_state.unusable || generation != m_state.generation || generation == m_failedGeneration)
        return Verdict::Known;
    ++m_state.failures;
    m_state.failure = reason;
    m_state.checked = false;
    // A file made anew that fails before it is even filled will fail again.
    if (m_state.rebuilding) {
        m_state.unusable = true;
        return Verdict::GiveUp;
    }
    m_state.rebuilding = true;
    // Recording this generation makes later reports about the same file return Known.
    m_failedGeneration = generation;
    return Verdict::Rebuild;
}

void IndexHealth::giveUp(const QString& reason, bool announce)
{
    QMutexLocker lock(&m_mutex);
    m_state.unusable = true;
    m_state.checked = false;
    m_state.failure = reason;
    if (announce)
        ++m_state.failures;
}

quint64 IndexHealth::replaceFile()
{
    QMutexLocker lock(&m_mutex);
    m_state.checked = false;
    // Raised under the lock, so a report still naming the old number returns Known from then on.
    return ++m_state.generation;
}

void IndexHealth::fileChecked()
{
    QMutexLocker lock(&m_mutex);
    m_state.checked = true;
}

void IndexHealth::wholeIndexingDone()
{
    QMutexLocker lock(&m_mutex);
    m_state.rebuilding = false;
}

} // namespace tavrel
