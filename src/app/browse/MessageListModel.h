#pragma once

// The message list of the displayed board (`messageArray`) as a one-column table model: row r
// is record r. The list is read from the board's log file and put in the chosen order; the
// records change here (marks, read state) and are written back by the save point.
//
// The list of the MyDesk log (the log file named "message") shows no message numbers: its
// records carry the day they were sent as their "Number", the same for every message of a
// day. Its messages are numbered by their place in the log as read (1 to n) instead, a place
// that stays with the message whatever the order.

#include "app/browse/BrowserRoles.h"
#include "store/MessageRecord.h"
#include "store/PlistDict.h"
#include "store/Preferences.h"

#include <QAbstractTableModel>
#include <QList>

#include <functional>
#include <vector>

namespace tavrel {

class MessageListModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    explicit MessageListModel(QObject* parent = nullptr);

    // Replaces the list by the "Body" of the board log file at `path`. A file that cannot be
    // read gives an empty list and false (with a message in `error`); a file without "Body" an
    // empty list.
    bool readFromFile(const QString& path, QString* error = nullptr);
    // Empties the list (no board).
    void clear();
    // The file the list was read from; empty when none was read or reading failed. Only a list
    // read from a file may be written back to it.
    const QString& sourcePath() const { return m_sourcePath; }
    // Root keys of that file other than "Header" and "Body", to be written back with the list.
    const PlistDict& otherRootKeys() const { return m_otherRootKeys; }
    // True when the list was read from the MyDesk log.
    bool isMyDeskLog() const { return m_isMyDeskLog; }
    // True when `path` names the MyDesk log (a file named "message").
    static bool isMyDeskLogPath(const QString& path);

    void applyOrder(TitleOrder order);
    void sortTitleArrayBangouJun();
    void sortTitleArrayTreeJun();

    const QList<MessageRecord>& messageArray() const { return m_messageArray; }
    int size() const { return int(m_messageArray.size()); }
    const MessageRecord& recordAt(int row) const { return m_messageArray.at(row); }
    // The first row whose "Number" text is `number`; -1 when none.
    int rowOfNumber(const QString& number) const;
    // The number the list shows for `row`: its "Number", or in the MyDesk log its place in
    // the log (from 1). Empty out of range.
    QString shownNumber(int row) const;

    // Changes the records at `rows` (rows out of range are skipped) and redraws them.
    void changeRecords(const QList<int>& rows, const std::function<void(MessageRecord&)>& change);
    void changeAllRecords(const std::function<void(MessageRecord&)>& change);

    void setUnreadTitleColor(const UnreadTitleColor& color);
    // Redraws every row.
    void reloadData();

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    void reorder(const std::function<std::vector<qsizetype>(QList<MessageRecord>&)>& sort);

    QList<MessageRecord> m_messageArray;
    // For each row, the place (from 1) its record had in the file the list was read from.
    std::vector<int> m_logPlaces;
    QString m_sourcePath;
    PlistDict m_otherRootKeys;
    bool m_isMyDeskLog = false;
    UnreadTitleColor m_unreadTitleColor;
};

} // namespace tavrel
