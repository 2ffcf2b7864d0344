#pragma once

// What the search index keeps of a board log file: for every message its place in number
// order and in tree order, the texts the four kinds of search look at (the message text as
// the view shows it), and what a list of hits shows. The same reading serves the index's
// worker and a search that meets a board the index has not caught up with.

#include "app/browse/MessageDisplay.h"

#include <QList>
#include <QString>

#include <optional>

namespace tavrel {

struct IndexedMessage
{
    int bangou = 0; // place in number order
    int tree = 0;   // place in tree order
    QString number;
    QString title;
    QString name;
    QString date;
    QString memo;
    QString shown;
};

// A file's size and modification time: what tells the index that a file changed.
struct FileStamp
{
    qint64 size = -1;
    qint64 modified = 0; // milliseconds since the epoch

    friend bool operator==(const FileStamp&, const FileStamp&) = default;
};

class BoardIndexer
{
public:
    // The messages of the board log file at `path`, shown with `options`; nothing when the
    // file cannot be read as a board log file.
    static std::optional<QList<IndexedMessage>> read(const QString& path,
                                                     const MessageDisplayOptions& options);
    // The stamp of the file at `path`; size -1 when there is none.
    static FileStamp stamp(const QString& path);
    // The display settings that change the shown text, as one text: an index made with other
    // settings is stale.
    static QString fingerprint(const MessageDisplayOptions& options);
    // A hash of everything the index keeps of these messages.
    static quint64 contentHash(const QList<IndexedMessage>& messages);
};

} // namespace tavrel
