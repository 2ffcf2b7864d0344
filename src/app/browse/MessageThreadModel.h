#pragma once

// The message list as a comment tree in columns (number, title, name, date), over the flat
// list of MessageListModel. The flat list's order and "IndentLevel"s decide the tree: a row's
// parent is the nearest row above it with a lower level, so walking the tree depth first
// gives the flat rows in their order. In tree order that is the comment tree the order
// arranged; in number order every level is 0 and the tree is a plain list.
//
// The browser keeps speaking of flat rows; rowForIndex / indexForRow translate. The flat
// model's changes reach this one: a reset or a new order rebuilds the tree (views then set
// their selection and expansion again), a changed record redraws its row.

#include "app/browse/MessageListModel.h"

#include <QAbstractItemModel>

#include <vector>

namespace tavrel {

class MessageThreadModel : public QAbstractItemModel
{
    Q_OBJECT

public:
    enum Column
    {
        NumberColumn,
        TitleColumn,
        NameColumn,
        DateColumn,
        ColumnCount,
    };

    explicit MessageThreadModel(MessageListModel& list, QObject* parent = nullptr);

    // The flat row of an index (any column); -1 for an invalid one.
    int rowForIndex(const QModelIndex& index) const;
    // The index of a flat row in `column`; invalid out of range.
    QModelIndex indexForRow(int row, int column = 0) const;
    // The depth of a flat row in the tree (0 at the top); -1 out of range.
    int depthOfRow(int row) const;
    // Whether some row has comments below it (never in number order).
    bool hasThreads() const { return m_hasThreads; }

    // "2026/12/13 09:06" for a stored date text; the text itself when it does not parse.
    static QString shortDate(const QString& dateText);

    QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    bool hasChildren(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    void rebuild();
    void sourceDataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight);
    const std::vector<int>& childrenOf(int row) const;

    MessageListModel& m_list;
    // For each flat row: its parent row (-1 at the top), its place among its siblings and
    // its children; then the top-level rows.
    std::vector<int> m_parent;
    std::vector<int> m_place;
    std::vector<std::vector<int>> m_children;
    std::vector<int> m_topRows;
    std::vector<int> m_depth;
    bool m_hasThreads = false;
};

} // namespace tavrel
