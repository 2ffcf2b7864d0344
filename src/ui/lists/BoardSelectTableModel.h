#pragma once

// The table of the board selection sheet (`myBoardSelectTable`): each candidate's tick
// ("ichirankaraSentakuCheck") and "goCommand jpnForumName : keijibanID (keijibanName)"
// ("ichirankaraSentakuName"). Only the ticks are editable; headers do not sort.

#include <QAbstractTableModel>

namespace tavrel {

class AllBoardCandidates;

class BoardSelectTableModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Column
    {
        CheckColumn,
        NameColumn,
        ColumnCount,
    };

    explicit BoardSelectTableModel(AllBoardCandidates& candidates, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

    void reload();

private:
    AllBoardCandidates& m_candidates;
};

} // namespace tavrel
