/*
 * Shows the hits from a FindResultsModel it does not own in a single-selection, read-only table,
 * above a summary line and an optional notice. The snippet column is drawn by SnippetDelegate,
 * which marks the hit span in bold on a highlight. Selecting a row emits hitChosen with the model
 * row. showResults should be called once the model is filled, because it reads the row count and
 * searched text and sizes the columns from the contents.
 */
#include "ui/find/FindResultsWindow.h"

#include "app/find/FindResultsModel.h"
#include "ui/common/WindowTexts.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTextLayout>
#include <QVBoxLayout>

namespace tavrel {

namespace {

// Draws the line around a hit with the hit itself bold on a highlight.
class SnippetDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // The style draws the background, selection and focus with the text removed. The text is then
    // drawn by a QTextLayout, so a format range can mark the hit inside it.
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        const QString text = opt.text;
        opt.text.clear();
        QStyle* style = opt.widget ? opt.widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, opt.widget);

        // x is the hit's start and y its length, used as a format range. For example, (4, 3) marks
        // characters 4 to 6.
        const QPoint hit = index.data(FindResultsModel::SnippetHitRole).toPoint();
        QTextLayout layout(text, opt.font);
        QTextCharFormat mark;
        mark.setFontWeight(QFont::Bold);
        mark.setBackground(QColor(0xff, 0xe0, 0x66));
        mark.setForeground(QColor(Qt::black));
        layout.setFormats({{hit.x(), hit.y(), mark}});
        layout.beginLayout();
        QTextLine line = layout.createLine();
        // A very wide line keeps the snippet on one line; the clip rect cuts off whatever does not
        // fit.
        line.setLineWidth(1e6);
        layout.endLayout();
        const QRect area = style->subElementRect(QStyle::SE_ItemViewItemText, &opt, opt.widget);
        painter->save();
        painter->setClipRect(area);
        // The pen follows the selection state for the unmarked text; the hit keeps its own black
        // on yellow.
        painter->setPen(opt.palette.color(opt.state & QStyle::State_Selected ? QPalette::HighlightedText
                                                                             : QPalette::Text));
        // Inset 2 px and centred vertically. For example, an area 20 px high with a 14 px line
        // puts the text 3 px below its top.
        layout.draw(painter, QPointF(area.left() + 2, area.top() + (area.height() - line.height()) / 2));
        painter->restore();
    }
};

} // namespace

FindResultsWindow::FindResultsWindow(FindResultsModel& model, QWidget* parent)
    : QWidget(parent, Qt::Window)
    , m_model(model)
    , m_summary(new QLabel(this))
    , m_notice(new QLabel(this))
    , m_table(new QTableView(this))
{
    setObjectName(QStringLiteral("FindResults"));
    setWindowTitle(windowText(u"FindResultsTitle"));
    m_table->setModel(&m_model);
    // The delegate is parented to the table, so it is deleted with it.
    m_table->setItemDelegateForColumn(FindResultsModel::SnippetColumn, new SnippetDelegate(m_table));
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setAlternatingRowColors(true);
    m_table->setWordWrap(false);
    m_table->verticalHeader()->hide();
    // Rows are one font line plus 6 px.
    m_table->verticalHeader()->setDefaultSectionSize(m_table->fontMetrics().height() + 6);
    m_table->horizontalHeader()->setStretchLastSection(true);
    m_table->horizontalHeader()->setHighlightSections(false);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addWidget(m_summary);
    layout->addWidget(m_notice);
    layout->addWidget(m_table, 1);
    m_notice->setObjectName(QStringLiteral("findResultsNotice"));
    m_notice->setWordWrap(true);
    m_notice->hide();
    resize(980, 420);

    // currentRowChanged fires only when the current row changes, so clicking the row that is
    // already current does not emit again. An invalid index, as when the model is reset, is
    // ignored.
    connect(m_table->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                if (current.isValid())
                    emit hitChosen(current.row());
            });
}

void FindResultsWindow::showResults(const QString& notice)
{
    m_notice->setText(notice);
    m_notice->setVisible(!notice.isEmpty());
    // replace is used instead of arg, so a "%1" inside the searched text stays literal, because %2
    // is filled last.
    m_summary->setText(windowText(u"FindResultsSummary")
                           .replace(QStringLiteral("%1"), QString::number(m_model.rowCount()))
                           .replace(QStringLiteral("%2"), m_model.searched()));
    // Columns are fitted to their contents, then the board, title and name columns are capped at
    // 200 px. A 350 px title column becomes 200; a 120 px one stays.
    m_table->resizeColumnsToContents();
    QHeaderView* header = m_table->horizontalHeader();
    for (int column :
         {FindResultsModel::BoardColumn, FindResultsModel::TitleColumn, FindResultsModel::NameColumn})
        header->resizeSection(column, qMin(header->sectionSize(column), 200));
    show();
    raise();
    activateWindow();
}

} // namespace tavrel
