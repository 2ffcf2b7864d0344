#include "SearchIndex.h"

#include "app/browse/BoardTreeModel.h"
#include "app/find/CharacterKeys.h"
#include "app/find/IndexWorker.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <algorithm>

namespace tavrel {

// What the trigram index says of a search string: nothing (no indexed form at all, so every
// message is a candidate), or the messages that may hold a hit, by board.
struct SearchIndex::Candidates
{
    bool everything = true;
    QHash<qint64, QList<qint64>> byBoard;
};

SearchIndex::SearchIndex(const QString& warehousePath, const QString& databasePath, QObject* parent)
    : QObject(parent)
    , m_warehousePath(QDir::cleanPath(QFileInfo(warehousePath).absoluteFilePath()))
    , m_databasePath(databasePath.isEmpty() ? defaultPath(m_warehousePath) : databasePath)
    , m_fingerprint(BoardIndexer::fingerprint(m_options))
{
    QDir().mkpath(QFileInfo(m_databasePath).absolutePath());
    if (!m_store.open(m_databasePath, &m_problem))
        return;
    m_worker = new IndexWorker(m_databasePath, m_warehousePath);
    m_worker->moveToThread(&m_thread);
    connect(&m_thread, &QThread::finished, m_worker, &QObject::deleteLater);
    connect(m_worker, &IndexWorker::failed, this, &SearchIndex::indexFailed);
    connect(m_worker, &IndexWorker::boardIndexed, this, &SearchIndex::boardIndexed);
    m_thread.setObjectName(QStringLiteral("search index"));
    m_thread.start(QThread::LowPriority);
}

SearchIndex::~SearchIndex()
{
    if (m_worker)
        m_worker->stop();
    m_thread.quit();
    m_thread.wait();
}

QString SearchIndex::defaultPath(const QString& warehousePath)
{
    const QString absolute = QDir::cleanPath(QFileInfo(warehousePath).absoluteFilePath());
    const QByteArray key =
        QCryptographicHash::hash(absolute.toUtf8(), QCryptographicHash::Sha1).toHex().left(16);
    return QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) +
           QStringLiteral("/tavrel/index-") + QString::fromLatin1(key) + QStringLiteral(".sqlite");
}

void SearchIndex::setDisplayOptions(const MessageDisplayOptions& options)
{
    const QString fingerprint = BoardIndexer::fingerprint(options);
    m_options = options;
    if (fingerprint == m_fingerprint)
        return;
    m_fingerprint = fingerprint;
    refresh();
}

void SearchIndex::refresh()
{
    request({});
}

void SearchIndex::refreshBoards(const QStringList& paths)
{
    QStringList names;
    for (const QString& path : paths) {
        const QFileInfo info(path);
        if (QDir::cleanPath(info.absolutePath()) == m_warehousePath)
            names.append(info.fileName());
    }
    if (!names.isEmpty())
        request(names);
}

void SearchIndex::request(const QStringList& names)
{
    if (!m_worker)
        return;
    if (m_pending.fetch_add(1) == 0)
        emit indexingChanged(true);
    const MessageDisplayOptions options = m_options;
    IndexWorker* worker = m_worker;
    QMetaObject::invokeMethod(
        m_worker,
        [this, worker, names, options] {
            worker->refresh(names, options);
            if (m_pending.fetch_sub(1) == 1)
                QMetaObject::invokeMethod(
                    this, [this] { emit indexingChanged(isIndexing()); }, Qt::QueuedConnection);
        },
        Qt::QueuedConnection);
}

bool SearchIndex::waitUntilIdle(int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    while (m_pending.load() > 0) {
        if (deadline.hasExpired())
            return false;
        QThread::msleep(2);
    }
    return true;
}

SearchIndex::Candidates SearchIndex::candidatesFor(FindKind kind, const TextFinder& finder) const
{
    Candidates candidates;
    const QString indexed = CharacterKeys::indexed(finder.needle());
    if (!m_store.isOpen() || indexed.isEmpty())
        return candidates;
    candidates.everything = false;
    for (const auto& [board, message] : m_store.candidates(kind, indexed))
        candidates.byBoard[board].append(message);
    return candidates;
}

bool SearchIndex::visitBoard(const QString& path, const QHash<QString, SearchIndexStore::Board>& boards,
                             const Candidates& candidates, const SearchIndexStore::MessageVisitor& each)
{
    const QFileInfo info(path);
    const auto known = boards.constFind(info.fileName());
    const bool current = QDir::cleanPath(info.absolutePath()) == m_warehousePath &&
                         known != boards.constEnd() && known->fingerprint == m_fingerprint &&
                         known->stamp == BoardIndexer::stamp(path);
    if (!current) {
        // Not (yet) in the index as it is now: the file itself, and the worker is told, should
        // nobody else have (a command that rewrote files without a save point).
        if (m_worker && QDir::cleanPath(info.absolutePath()) == m_warehousePath)
            m_staleSeen.insert(info.fileName());
        const std::optional<QList<IndexedMessage>> messages = BoardIndexer::read(path, m_options);
        if (!messages)
            return true;
        for (const IndexedMessage& message : *messages) {
            if (!each(0, message))
                return false;
        }
        return true;
    }
    if (candidates.everything) {
        bool goOn = true;
        m_store.forEachMessage(known->id, nullptr,
                               [&](qint64 id, const IndexedMessage& m) { return goOn = each(id, m); });
        return goOn;
    }
    const auto listed = candidates.byBoard.constFind(known->id);
    if (listed == candidates.byBoard.constEnd())
        return true;
    bool goOn = true;
    m_store.forEachMessage(known->id, &*listed,
                           [&](qint64 id, const IndexedMessage& m) { return goOn = each(id, m); });
    return goOn;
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
    return message.shown;
}

} // namespace

std::optional<int> SearchIndex::nextBoardRow(const BoardTreeModel& tree, int row, bool backward,
                                             FindKind kind, const TextFinder& finder)
{
    const Candidates candidates = candidatesFor(kind, finder);
    const QHash<QString, SearchIndexStore::Board> boards =
        m_store.isOpen() ? m_store.boards() : decltype(boards)();
    // A board is searched from its first (backward: last) message with the whole text as the
    // range; titles and names are compared forward.
    const bool textBackward = backward && (kind == FindKind::Message || kind == FindKind::Memo);
    const int step = backward ? -1 : 1;
    for (int r = row + step; r >= 0 && r < tree.flatRowCount(); r += step) {
        const KaigishitsuItem* board = tree.boardAtRow(r);
        if (!board || board->fullPath().isEmpty())
            continue;
        bool hit = false;
        visitBoard(board->fullPath(), boards, candidates, [&](qint64, const IndexedMessage& message) {
            const QString& text = textOf(message, kind);
            hit = !text.isEmpty() && finder.find(text, {0, text.size()}, textBackward).has_value();
            return !hit;
        });
        if (hit) {
            takeStaleBoards();
            return r;
        }
    }
    takeStaleBoards();
    return std::nullopt;
}

void SearchIndex::takeStaleBoards()
{
    if (!m_staleSeen.isEmpty() && !isIndexing())
        request(QStringList(m_staleSeen.begin(), m_staleSeen.end()));
    m_staleSeen.clear();
}

QList<FindHit> SearchIndex::allHits(const BoardTreeModel& tree, TitleOrder order, FindKind kind,
                                    const TextFinder& finder)
{
    QList<FindHit> hits;
    const Candidates candidates = candidatesFor(kind, finder);
    const QHash<QString, SearchIndexStore::Board> boards =
        m_store.isOpen() ? m_store.boards() : decltype(boards)();
    for (int r = 0; r < tree.flatRowCount(); ++r) {
        const KaigishitsuItem* board = tree.boardAtRow(r);
        if (!board || board->fullPath().isEmpty())
            continue;
        QList<FindHit> inBoard;
        visitBoard(board->fullPath(), boards, candidates, [&](qint64, const IndexedMessage& message) {
            const QString& text = textOf(message, kind);
            for (const TextRange& range : FindHit::hitsIn(text, kind, finder)) {
                FindHit hit;
                hit.boardPath = board->fullPath();
                hit.boardTitle =
                    board->boardName().isEmpty() ? board->kaigishitsuTitle() : board->boardName();
                hit.boardRow = r;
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
        std::stable_sort(inBoard.begin(), inBoard.end(),
                         [](const FindHit& a, const FindHit& b) { return a.place < b.place; });
        hits += inBoard;
    }
    takeStaleBoards();
    return hits;
}

} // namespace tavrel
