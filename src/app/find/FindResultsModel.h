#pragma once

// The results view's table: one row per hit of a search over all boards, with the board,
// the message's number, title, name and date, and a line of text around the hit.

#include "app/find/FindHit.h"

#include <QAbstractTableModel>
#include <QList>

namespace tavrel {

class FindResultsModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Column
    {
        BoardColumn,
        NumberColumn,
        TitleColumn,
        NameColumn,
        DateColumn,
        SnippetColumn,
        ColumnCount
    };
    // On the snippet column: the hit's place in the line, as a QPoint (start, length).
    static constexpr int SnippetHitRole = Qt::UserRole + 1;

    explicit FindResultsModel(QObject* parent = nullptr);

    void setHits(QList<FindHit> hits, FindKind kind, const QString& searched);
    const QList<FindHit>& hits() const { return m_hits; }
    FindKind kind() const { return m_kind; }
    const QString& searched() const { return m_searched; }
    const FindHit& hitAt(int row) const { return m_hits.at(row); }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QList<FindHit> m_hits;
    FindKind m_kind = FindKind::Message;
    QString m_searched;
};

} // namespace tavrel
