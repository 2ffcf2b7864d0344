/*
 * Serves a list of FindHit values to a Qt table view: one row per hit, a fixed set of columns.
 * setHits swaps the whole list inside a model reset, so attached views reread every row. data()
 * builds each cell on demand; the snippet text and, through SnippetHitRole, the hit's place in it
 * are both cut with the same widths, so a delegate that highlights the range finds it in the text
 * it shows.
 */
#include "FindResultsModel.h"

#include "uitexts/UiTexts.h"

#include <QPoint>
#include <QRegularExpression>

namespace tavrel {

namespace {

// Characters kept before and after the hit in every snippet; both snippet cells of data() use
// these same values.
constexpr int kBefore = 12;
constexpr int kAfter = 40;

// A stored date text without its seconds and zone: "2004-05-12 13:45".
QString shortDate(const QString& date)
{
    // Only text starting with a full date, hours, minutes and a colon is shortened: "2004-05-12
    // 13:45:10 +0900" keeps its first 16 characters, and anything else is shown as is.
    static const QRegularExpression dateText(QStringLiteral("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:"));
    return dateText.match(date).hasMatch() ? date.left(16) : date;
}

} // namespace

FindResultsModel::FindResultsModel(QObject* parent)
    : QAbstractTableModel(parent)
{}

void FindResultsModel::setHits(QList<FindHit> hits, FindKind kind, const QString& searched)
{
    beginResetModel();
    m_hits = std::move(hits);
    m_kind = kind;
    m_searched = searched;
    endResetModel();
}

int FindResultsModel::rowCount(const QModelIndex& parent) const
{
    // A flat table: only the invisible root has rows.
    return parent.isValid() ? 0 : int(m_hits.size());
}

int FindResultsModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant FindResultsModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_hits.size())
        return {};
    const FindHit& hit = m_hits[index.row()];
    // The snippet is cut again only for the hit range it reports; its text is discarded.
    if (role == SnippetHitRole && index.column() == SnippetColumn) {
        TextRange range;
        hit.snippet(kBefore, kAfter, &range);
        return QPoint(int(range.location), int(range.length));
    }
    // Tool tips give the same cells as the display, except that the date cell shows the full
    // stored date.
    if (role != Qt::DisplayRole && role != Qt::ToolTipRole)
        return {};
    switch (index.column()) {
    case BoardColumn:
        return hit.boardTitle;
    case NumberColumn:
        return hit.number;
    case TitleColumn:
        return hit.title;
    case NameColumn:
        return hit.name;
    case DateColumn:
        return role == Qt::ToolTipRole ? hit.date : shortDate(hit.date);
    case SnippetColumn:
        return hit.snippet(kBefore, kAfter, nullptr);
    default:
        return {};
    }
}

QVariant FindResultsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    switch (section) {
    case BoardColumn:
        return uiText(u"FindResultsBoardColumn");
    case NumberColumn:
        return uiText(u"FindResultsNumberColumn");
    case TitleColumn:
        return uiText(u"FindResultsTitleColumn");
    case NameColumn:
        return uiText(u"FindResultsNameColumn");
    case DateColumn:
        return uiText(u"FindResultsDateColumn");
    case SnippetColumn:
        return uiText(u"FindResultsTextColumn");
    default:
        return {};
    }
}

} // namespace tavrel
