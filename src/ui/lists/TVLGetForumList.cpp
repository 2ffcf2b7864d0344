/*
 * Builds the forum list window: a table over ForumListDownload's forum list, three buttons and two
 * progress sheets. The window keeps no list state. It calls into ForumListDownload, which does the
 * work, and listens to its signals to update the sheets' status and progress, hide them when a
 * download ends and reload the table when the list changes. A header click asks ForumListDownload
 * to sort by that column, and bringing the window up rebuilds the list from saved data.
 */
#include "ui/lists/TVLGetForumList.h"

#include "app/lists/ForumListDownload.h"
#include "ui/lists/BoardInfoDownloadSheet.h"
#include "ui/lists/ForumListDownloadSheet.h"
#include "ui/lists/ForumListTableModel.h"
#include "uitexts/UiTexts.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace tavrel {

// Qt::Window makes this a top-level window even though the main window is its parent and deletes
// it.
TVLGetForumList::TVLGetForumList(ForumListDownload& download, QWidget* parent)
    : QWidget(parent, Qt::Window)
    , m_download(download)
    , m_model(new ForumListTableModel(download, this))
    , m_table(new QTableView(this))
    , m_downloadButton(new QPushButton(uiText(u"ForumListDownloadListButton"), this))
    , m_boardDownButton(new QPushButton(uiText(u"ForumListBoardDownButton"), this))
    , m_clearButton(new QPushButton(uiText(u"ForumListBoardClearButton"), this))
    , m_forumListSheet(new ForumListDownloadSheet(this))
    , m_boardInfoSheet(new BoardInfoDownloadSheet(this))
{
    setObjectName(QStringLiteral("forumListWindow"));
    setWindowTitle(uiText(u"ForumListWindowTitle"));

    m_table->setObjectName(QStringLiteral("forumListTable"));
    m_table->setModel(m_model);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    // No cell is edited in place. Ticks still toggle, because the view handles checkable items
    // apart from edit triggers.
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setAlternatingRowColors(true);
    m_table->setWordWrap(false);
    m_table->verticalHeader()->hide();
    m_table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Rows are fixed at the font height plus 6 pixels, so a 14-pixel font gives 20-pixel rows.
    m_table->verticalHeader()->setDefaultSectionSize(m_table->fontMetrics().height() + 6);
    QHeaderView* header = m_table->horizontalHeader();
    header->setHighlightSections(false);
    // The view does no sorting of its own. Clickable headers only hand the section to
    // ForumListDownload below.
    header->setSectionsClickable(true);
    header->setSectionResizeMode(ForumListTableModel::CheckColumn, QHeaderView::ResizeToContents);
    header->resizeSection(ForumListTableModel::GoCommandColumn, 130);
    header->setStretchLastSection(true);
    connect(header, &QHeaderView::sectionClicked, this, [this](int section) {
        // The array follows the model's Column order: 0 is the tick, 1 the go command and 2 the
        // forum name. The bound check keeps the index inside these three.
        static constexpr ForumListDownload::SortColumn kColumns[] = {
            ForumListDownload::SortColumn::DownloadCheckBox, ForumListDownload::SortColumn::GoCommand,
            ForumListDownload::SortColumn::ForumName};
        if (section >= 0 && section < ForumListTableModel::ColumnCount) {
            m_download.sortForumList(kColumns[section]);
            // Selection is cleared because, after sorting, the selected row number would point at
            // a different forum.
            m_table->clearSelection();
        }
    });

    m_downloadButton->setObjectName(QStringLiteral("forumListDownloadButton"));
    m_boardDownButton->setObjectName(QStringLiteral("forumListBoardDownButton"));
    m_clearButton->setObjectName(QStringLiteral("forumListBoardClearButton"));
    connect(m_downloadButton, &QPushButton::clicked, this, &TVLGetForumList::forumListDownload);
    connect(m_boardDownButton, &QPushButton::clicked, this, &TVLGetForumList::selectedBoardInfoDownload);
    connect(m_clearButton, &QPushButton::clicked, this, &TVLGetForumList::allClearBoardinfo);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_downloadButton);
    buttons->addStretch(1);
    buttons->addWidget(m_clearButton);
    buttons->addWidget(m_boardDownButton);
    auto* layout = new QVBoxLayout(this);
    auto* message = new QLabel(uiText(u"ForumListWindowMessage"), this);
    message->setWordWrap(true);
    layout->addWidget(message);
    layout->addWidget(m_table, 1);
    layout->addLayout(buttons);
    resize(620, 520);

    // The forum list download and its sheet.
    connect(m_forumListSheet, &ForumListDownloadSheet::downloadClicked, this, [this] {
        // The status reads as downloading before the call. If boardInfoDownload returns false, the
        // status is emptied and the controls stay on. Otherwise Download and the URL field stay
        // locked until the sheet is next shown.
        m_forumListSheet->setStatusText(uiText(u"NowDownloadMessage"));
        if (m_download.boardInfoDownload(m_forumListSheet->url()))
            m_forumListSheet->setButtonsEnabled(false);
        else
            m_forumListSheet->setStatusText(QString());
    });
    // Cancel, Escape and the close button all land here, because the sheet's reject emits
    // cancelClicked.
    connect(m_forumListSheet, &ForumListDownloadSheet::cancelClicked, &m_download,
            &ForumListDownload::boardDownloadCancel);
    connect(&m_download, &ForumListDownload::forumListProgressChanged, m_forumListSheet,
            &ForumListDownloadSheet::setProgress);
    // The sheet is hidden only when the download reports its end, not when Cancel is pressed.
    connect(&m_download, &ForumListDownload::forumListDownloadEnded, m_forumListSheet, &QDialog::hide);

    // The board info download and its sheet.
    connect(m_boardInfoSheet, &BoardInfoDownloadSheet::stopClicked, &m_download,
            &ForumListDownload::stopBoardDownload);
    connect(&m_download, &ForumListDownload::boardInfoStatusChanged, m_boardInfoSheet,
            &BoardInfoDownloadSheet::setStatusText);
    connect(&m_download, &ForumListDownload::boardInfoProgressChanged, m_boardInfoSheet,
            &BoardInfoDownloadSheet::setProgress);
    connect(&m_download, &ForumListDownload::boardInfoDownloadEnded, m_boardInfoSheet, &QDialog::hide);

    // Any change to the list resets the model, because the model reads its rows from
    // ForumListDownload on every call.
    connect(&m_download, &ForumListDownload::forumListChanged, m_model, &ForumListTableModel::reload);
}

TVLGetForumList::~TVLGetForumList() = default;

void TVLGetForumList::orderFrontForumListWindow()
{
    // The list is rebuilt from saved data each time, even when the window is already showing.
    m_download.makeForumListArray();
    show();
    raise();
    activateWindow();
}

void TVLGetForumList::forumListDownload()
{
    m_forumListSheet->showSheet(m_download.defaultForumListUrl());
}

void TVLGetForumList::selectedBoardInfoDownload()
{
    // Status and progress are cleared first, so a run does not open showing the previous run's
    // values.
    m_boardInfoSheet->setStatusText(QString());
    m_boardInfoSheet->setProgress(0);
    // Transfers end on the event loop, so the sheet is up before the first one ends.
    if (m_download.selectedBoardInfoDownload())
        m_boardInfoSheet->showSheet();
}

void TVLGetForumList::allClearBoardinfo()
{
    // Nothing is reloaded here. The table changes only through the model reload wired to
    // forumListChanged.
    m_download.allClearBoardinfo();
}

} // namespace tavrel
