/*
 * Answers cross-board searches from a SQLite index that an IndexWorker keeps on its own thread,
 * and reads board log files instead wherever the index is unusable or behind. The constructor
 * opens the database once to make or repair it, then starts the worker and posts open as its first
 * job. post counts pending jobs, so indexingChanged fires when the worker starts and when it runs
 * out of work. Each search runs beginSearch, visitBoard for each board, then endSearch, and
 * repeats once without the index when a step fails. Failures go through stepAside, which asks
 * IndexHealth whether the worker is to rebuild or give up; sync brings the search connection and
 * the notice in line with IndexHealth's state.
 */
#include "SearchIndex.h"

#include "app/browse/BoardTreeModel.h"
#include "app/find/CharacterKeys.h"
#include "app/find/IndexWorker.h"
#include "uitexts/UiTexts.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <algorithm>

namespace tavrel {

// What the index says for one search: the boards it holds, and what the trigram index says
// of the search string: nothing (no indexed form at all, so every message is a candidate), or
// the messages that may hold a hit, by board.
struct SearchIndex::Lookup
{
    // True only when this search reads from the index; when false, visitBoard treats every board
    // as not current.
    bool indexed = false;
    QHash<QString, SearchIndexStore::Board> boards;
    // Stays true when the needle has no indexed form, meaning every message of a current board is
    // visited.
    bool everything = true;
    // Maps board id to the candidate message ids from the trigram lookup.
    QHash<qint64, QList<qint64>> byBoard;
};

// The Warehouse path is stored cleaned and absolute, so it compares equal to
// QDir::cleanPath(info.absolutePath()) in refreshBoards and visitBoard. It is declared before
// m_databasePath, so defaultPath can already use it here.
SearchIndex::SearchIndex(const QString& warehousePath, const QString& databasePath, QObject* parent)
    : QObject(parent)
    , m_warehousePath(QDir::cleanPath(QFileInfo(warehousePath).absoluteFilePath()))
    , m_databasePath(databasePath.isEmpty() ? defaultPath(m_warehousePath) : databasePath)
    , m_fingerprint(BoardIndexer::fingerprint(m_options))
{
    // The cache folder is made first so SQLite can create the file in it.
    QDir().mkpath(QFileInfo(m_databasePath).absolutePath());
    {
        // Made or repaired here, before the worker exists; the worker checks every page.
        SearchIndexStore first;
        // If the file cannot be opened, no worker is made: m_worker stays null, and post and
        // request then do nothing.
        if (!first.open(m_databasePath, &m_problem)) {
            m_health.giveUp(m_problem, false);
            return;
        }
        if (!first.damage().isEmpty())
            m_health.replacedWhenOpened(first.damage());
    }
    m_worker = new IndexWorker(m_databasePath, m_warehousePath, m_health);
    m_worker->moveToThread(&m_thread);
    // The worker is deleted on its own thread once that thread's event loop ends.
    connect(&m_thread, &QThread::finished, m_worker, &QObject::deleteLater);
    connect(m_worker, &IndexWorker::failed, this, &SearchIndex::indexFailed);
    connect(m_worker, &IndexWorker::boardIndexed, this, &SearchIndex::boardIndexed, Qt::DirectConnection);
    // The worker emits from its own thread and this object lives on the owner's, so sync runs
    // queued on the owner's thread.
    connect(m_worker, &IndexWorker::healthChanged, this, &SearchIndex::sync);
    m_thread.setObjectName(QStringLiteral("search index"));
    m_thread.start(QThread::LowPriority);
    // Posted before any other job, so open runs first on the worker's thread.
    post([](IndexWorker& worker) { worker.open(); });
}

SearchIndex::~SearchIndex()
{
    // This connection goes first, so the worker's, the last one, leaves the file whole.
    m_store.close();
    // Stopping lets a running refresh end after its current board, so wait does not sit through
    // the whole request.
    if (m_worker)
        m_worker->stop();
    m_thread.quit();
    m_thread.wait();
}

QString SearchIndex::defaultPath(const QString& warehousePath)
{
    const QString absolute = QDir::cleanPath(QFileInfo(warehousePath).absoluteFilePath());
    // The key is the first 16 hex characters of the SHA-1 of the cleaned absolute path, which
    // gives one file per data folder.
    const QByteArray key =
        QCryptographicHash::hash(absolute.toUtf8(), QCryptographicHash::Sha1).toHex().left(16);
    return QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) +
           QStringLiteral("/tavrel/index-") + QString::fromLatin1(key) + QStringLiteral(".sqlite");
}

void SearchIndex::setDisplayOptions(const MessageDisplayOptions& options)
{
    const QString fingerprint = BoardIndexer::fingerprint(options);
    m_options = options;
    // The options are kept in any case for file reads; only a change of fingerprint restarts
    // indexing.
    if (fingerprint == m_fingerprint)
        return;
    m_fingerprint = fingerprint;
    refresh();
}

void SearchIndex::refresh()
{
    // An empty name list asks the worker for every board log file.
    request({});
}

void SearchIndex::refreshBoards(const QStringList& paths)
{
    QStringList names;
    for (const QString& path : paths) {
        const QFileInfo info(path);
        // Only files lying directly in Warehouse are passed, by file name; if none remain, nothing
        // is requested.
        if (QDir::cleanPath(info.absolutePath()) == m_warehousePath)
            names.append(info.fileName());
    }
    if (!names.isEmpty())
        request(names);
}

void SearchIndex::request(const QStringList& names)
{
    if (!m_worker || m_health.state().unusable)
        return;
    // The options are captured by value, so a later setDisplayOptions does not change a job
    // already queued.
    const MessageDisplayOptions options = m_options;
    post([names, options](IndexWorker& worker) { worker.refresh(names, options); });
}

void SearchIndex::post(std::function<void(IndexWorker&)> job)
{
    if (!m_worker)
        return;
    // fetch_add returns the old count, so only the step from 0 to 1 emits true.
    if (m_pending.fetch_add(1) == 0)
        emit indexingChanged(true);
    IndexWorker* worker = m_worker;
    QMetaObject::invokeMethod(
        m_worker,
        [this, worker, job = std::move(job)] {
            job(*worker);
            // Only the last pending job reports back, through a queued call on this object's
            // thread, and isIndexing() is read again there because a new post may have arrived
            // meanwhile.
            if (m_pending.fetch_sub(1) == 1)
                QMetaObject::invokeMethod(
                    this, [this] { emit indexingChanged(isIndexing()); }, Qt::QueuedConnection);
        },
        Qt::QueuedConnection);
}

bool SearchIndex::waitUntilIdle(int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    // Polls every 2 ms without processing events, so queued healthChanged and indexingChanged
    // calls wait until it returns.
    while (m_pending.load() > 0) {
        if (deadline.hasExpired())
            return false;
        QThread::msleep(2);
    }
    return true;
}

void SearchIndex::sync()
{
    const IndexHealth::State state = m_health.state();
    // The search connection is closed when the worker has replaced the file (new generation), when
    // the file is not yet checked, or when it is unusable.
    if (m_store.isOpen() && (state.generation != m_storeGeneration || !state.checked || state.unusable))
        m_store.close();
    // Comparing the failure count with m_announced sets the notice once per new failure;
    // simplified() turns the reason into one line for %1.
    if (state.failures > m_announced) {
        m_announced = state.failures;
        const QString line =
            uiText(state.unusable ? u"SearchIndexGivenUpNotice" : u"SearchIndexRebuiltNotice");
        setNotice(QString(line).replace(QStringLiteral("%1"), state.failure.simplified()));
    } else if (!m_notice.isEmpty() && m_noticeShown && !state.rebuilding && !state.unusable) {
        setNotice(QString());
    }
    if (!m_store.isOpen() && state.checked && !state.unusable) {
        m_storeGeneration = state.generation;
        // Resetting m_filesSeen makes the next beginSearch look at the header of the new file.
        m_filesSeen = {};
        QString error;
        if (!m_store.openForSearching(m_databasePath, &error))
            stepAside(error);
    }
}

void SearchIndex::setNotice(const QString& notice)
{
    // Setting the same notice again leaves m_noticeShown as it is.
    if (notice == m_notice)
        return;
    m_notice = notice;
    m_noticeShown = false;
    emit noticeChanged(m_notice);
}

void SearchIndex::stepAside(const QString& reason)
{
    m_store.close();
    // Stale boards found by the abandoned search are dropped.
    m_staleSeen.clear();
    emit indexFailed(reason);
    // Rebuild asks the worker to replace the failing generation, and the worker skips that if it
    // was done already. GiveUp has the worker delete the files. Known adds nothing.
    switch (m_health.reportFailure(reason, m_storeGeneration)) {
    case IndexHealth::Verdict::Rebuild: {
        const quint64 generation = m_storeGeneration;
        const MessageDisplayOptions options = m_options;
        post([generation, options](IndexWorker& worker) { worker.replace(generation, options); });
        break;
    }
    case IndexHealth::Verdict::GiveUp:
        // The worker deletes the files.
        post([](IndexWorker& worker) { worker.replace(0, std::nullopt); });
        break;
    case IndexHealth::Verdict::Known:
        break;
    }
    sync();
}

SearchIndex::Lookup SearchIndex::beginSearch(int attempt, FindKind kind, const TextFinder& finder)
{
    Lookup lookup;
    sync();
    // The second attempt, or a closed store, gives a Lookup with indexed false, so every board is
    // read from its file.
    if (attempt > 0 || !m_store.isOpen())
        return lookup;
    // When the files changed since the last search (the worker wrote them, or something else
    // did), their header is looked at, as a header damaged behind SQLite's back would be seen
    // only by the next connection to open the file, and the pages kept in memory are dropped,
    // as they would hide what happened to the file.
    if (const SearchIndexStore::FilesLook look = SearchIndexStore::lookAt(m_databasePath);
        look != m_filesSeen) {
        m_filesSeen = look;
        if (const QString damage = SearchIndexStore::damageOf(m_databasePath, false); !damage.isEmpty()) {
            stepAside(damage);
            return lookup;
        }
        // Cached pages are dropped only after the header check passes.
        m_store.releaseMemory();
    }
    std::optional<QHash<QString, SearchIndexStore::Board>> boards;
    // A failure to start the read or to list the boards sends this attempt to the files.
    if (!m_store.beginReading() || !(boards = m_store.boards())) {
        stepAside(m_store.error());
        return lookup;
    }
    lookup.boards = std::move(*boards);
    const QString indexed = CharacterKeys::indexed(finder.needle());
    if (!indexed.isEmpty()) {
        const std::optional<QList<std::pair<qint64, qint64>>> candidates = m_store.candidates(kind, indexed);
        if (!candidates) {
            stepAside(m_store.error());
            // An empty Lookup is returned, not the partly filled one, so this attempt reads every
            // board from its file.
            return Lookup();
        }
        lookup.everything = false;
        for (const auto& [board, message] : *candidates)
            lookup.byBoard[board].append(message);
    }
    lookup.indexed = true;
    return lookup;
}

bool SearchIndex::endSearch(const Lookup& lookup, bool failed)
{
    // A failed endReading turns an otherwise good answer into a failure, which makes the caller
    // search again.
    if (lookup.indexed && !failed && !m_store.endReading())
        failed = true;
    if (failed) {
        stepAside(m_store.error());
        return false;
    }
    // Records that the notice was there while a search was answered, so a later sync may clear it.
    if (!m_notice.isEmpty())
        m_noticeShown = true;
    takeStaleBoards();
    return true;
}

bool SearchIndex::visitBoard(const QString& path, const Lookup& lookup,
                             const SearchIndexStore::MessageVisitor& each)
{
    const QFileInfo info(path);
    const bool inWarehouse = QDir::cleanPath(info.absolutePath()) == m_warehousePath;
    const auto known = lookup.boards.constFind(info.fileName());
    // A board counts as current only if the index is in use, its file is directly in Warehouse,
    // its name is known, its fingerprint matches, and its stamp matches the file's present stamp.
    const bool current = lookup.indexed && inWarehouse && known != lookup.boards.constEnd() &&
                         known->fingerprint == m_fingerprint && known->stamp == BoardIndexer::stamp(path);
    if (!current) {
        // Not (yet) in the index as it is now: the file itself, and the worker is told, should
        // nobody else have (a command that rewrote files without a save point).
        if (lookup.indexed && inWarehouse)
            m_staleSeen.insert(info.fileName());
        // A file that cannot be read is skipped and does not count as an index failure; messages
        // read from files are passed with board id 0.
        const std::optional<QList<IndexedMessage>> messages = BoardIndexer::read(path, m_options);
        if (!messages)
            return true;
        for (const IndexedMessage& message : *messages) {
            if (!each(0, message))
                return true;
        }
        return true;
    }
    // With candidates, only the listed messages are visited, and a board with no candidates is
    // skipped without any read.
    if (lookup.everything)
        return m_store.forEachMessage(known->id, nullptr, each);
    const auto listed = lookup.byBoard.constFind(known->id);
    if (listed == lookup.byBoard.constEnd())
        return true;
    return m_store.forEachMessage(known->id, &*listed, each);
}

namespace {

const QString& textOf(const IndexedMessage& message, FindKind kind)
{
    switch (kind) {
    case FindKind::Message:
        return message.shown;
    case FindKind::Memo:
        return message.memo;
    case FindKind::Title:
        return message.title;
    case FindKind::Name:
        return message.name;
    }
    // Reached only for a value outside the enumerators.
    return message.shown;
}

} // namespace

std::optional<int> SearchIndex::nextBoardRow(const BoardTreeModel& tree, int row, bool backward,
                                             FindKind kind, const TextFinder& finder)
{
    // A board is searched from its first (backward: last) message with the whole text as the
    // range; titles and names are compared forward.
    const bool textBackward = backward && (kind == FindKind::Message || kind == FindKind::Memo);
    const int step = backward ? -1 : 1;
    // The second attempt, after the index failed, reads every board from its file.
    for (int attempt = 0;; ++attempt) {
        const Lookup lookup = beginSearch(attempt, kind, finder);
        std::optional<int> found;
        bool failed = false;
        // Starting at row + step leaves out the current board; the loop ends at the first board
        // with a hit or at a failure.
        for (int r = row + step; r >= 0 && r < tree.flatRowCount() && !found && !failed; r += step) {
            const KaigishitsuItem* board = tree.boardAtRow(r);
            // Rows with no board or an empty path are skipped.
            if (!board || board->fullPath().isEmpty())
                continue;
            bool hit = false;
            failed = !visitBoard(board->fullPath(), lookup, [&](qint64, const IndexedMessage& message) {
                const QString& text = textOf(message, kind);
                hit = !text.isEmpty() && finder.find(text, {0, text.size()}, textBackward).has_value();
                // Returning false stops the visit at the first matching message.
                return !hit;
            });
            if (hit && !failed)
                found = r;
        }
        // When visitBoard reads from files it always returns true, so the second attempt always
        // ends here; at most two passes are made.
        if (endSearch(lookup, failed))
            return found;
    }
}

void SearchIndex::takeStaleBoards()
{
    // Stale boards are requested only while the worker is idle, and the set is cleared either way.
    if (!m_staleSeen.isEmpty() && !isIndexing())
        request(QStringList(m_staleSeen.begin(), m_staleSeen.end()));
    m_staleSeen.clear();
}

QList<FindHit> SearchIndex::allHits(const BoardTreeModel& tree, TitleOrder order, FindKind kind,
                                    const TextFinder& finder)
{
    for (int attempt = 0;; ++attempt) {
        const Lookup lookup = beginSearch(attempt, kind, finder);
        QList<FindHit> hits;
        bool failed = false;
        for (int r = 0; r < tree.flatRowCount() && !failed; ++r) {
            const KaigishitsuItem* board = tree.boardAtRow(r);
            if (!board || board->fullPath().isEmpty())
                continue;
            QList<FindHit> inBoard;
            failed = !visitBoard(board->fullPath(), lookup, [&](qint64, const IndexedMessage& message) {
                const QString& text = textOf(message, kind);
                // One FindHit is made for each range that hitsIn returns in the text.
                for (const TextRange& range : FindHit::hitsIn(text, kind, finder)) {
                    FindHit hit;
                    hit.boardPath = board->fullPath();
                    hit.boardTitle =
                        board->boardName().isEmpty() ? board->kaigishitsuTitle() : board->boardName();
                    hit.boardRow = r;
                    // The place is the message's position under the chosen title order, which
                    // showFindHit checks against the list.
                    hit.place = order == TitleOrder::Tree ? message.tree : message.bangou;
                    hit.number = message.number;
                    hit.title = message.title;
                    hit.name = message.name;
                    hit.date = message.date;
                    hit.text = text;
                    hit.range = range;
                    inBoard.append(hit);
                }
                return true;
            });
            // The sort is stable, so hits within a message keep their text order; boards are
            // appended in tree order.
            std::stable_sort(inBoard.begin(), inBoard.end(),
                             [](const FindHit& a, const FindHit& b) { return a.place < b.place; });
            hits += inBoard;
        }
        // A failed attempt drops its hits, and the loop searches again from the files.
        if (endSearch(lookup, failed))
            return hits;
    }
}

} // namespace tavrel
