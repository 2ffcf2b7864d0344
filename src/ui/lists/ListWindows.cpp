/*
 * Connects the forum and board list features to the application. It owns the ForumListDownload and
 * the all-board BoardListDownload, creates the forum list window, the board selection sheet and
 * the all-board download panel, and adds buttons and fields to the communication settings panel.
 * Clicks on that panel come back here and go on to AllBoardCandidates, ForumTopSelection or the
 * settings editor, and the affected model is then reloaded. The windows have other parents, so
 * they are held through QPointer and deleted in the destructor only if still alive.
 */
#include "ui/lists/ListWindows.h"

#include "app/lists/BoardListPage.h"
#include "app/lists/ForumListArguments.h"
#include "app/lists/ForumListDownload.h"
#include "app/lists/ForumListReader.h"
#include "app/settings/CommunicationSettingsEditor.h"
#include "app/settings/ForumTopSelection.h"
#include "comm/BoardListDownload.h"
#include "platform/SystemLog.h"
#include "store/DataFolder.h"
#include "store/KeyedAlert.h"
#include "store/ServiceConfiguration.h"
#include "ui/lists/AllBoardDownloadPanel.h"
#include "ui/lists/BoardSelectSheet.h"
#include "ui/lists/TVLGetForumList.h"
#include "ui/settings/ForumTopTableModel.h"
#include "ui/settings/SettingsWindows.h"
#include "ui/settings/TsuushinSetteiPanel.h"
#include "uitexts/UiTexts.h"

#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

namespace tavrel {

ListWindows::ListWindows(const Setup& setup, QObject* parent)
    : QObject(parent)
    , m_setup(setup)
    , m_download(std::make_unique<ForumListDownload>(
          ForumListDownload::Collaborators{setup.dataFolder, setup.preferences, setup.configuration,
                                           setup.transfers, setup.gate, setup.alerts, setup.log}))
    , m_candidates(setup.configuration)
{
    m_window = new TVLGetForumList(*m_download, setup.mainWindow);
    // The sheet is parented to the settings panel so that it opens over it. Its OK goes to
    // selectFromAllBoardOK, which closes it.
    m_selectSheet = new BoardSelectSheet(m_candidates, &setup.settings.panel());
    connect(m_selectSheet, &BoardSelectSheet::okClicked, this, &ListWindows::selectFromAllBoardOK);

    m_allBoardPanel = new AllBoardDownloadPanel(u"http://" + setup.configuration.forumHost() +
                                                    u"/fwebkk/cm_freeboard/cm_freeboard_all.html",
                                                setup.mainWindow);
    m_allBoardDownload = std::make_unique<BoardListDownload>(BoardListDownload::Collaborators{
        setup.dataFolder, setup.preferences, setup.alerts, *m_allBoardPanel, setup.transfers, setup.gate});
    // The panel only emits signals. OK starts the download's fetch slot and Cancel its cancel
    // slot.
    connect(m_allBoardPanel, &AllBoardDownloadPanel::okClicked, m_allBoardDownload.get(),
            &BoardListDownload::tsuushinGetAllBoard);
    connect(m_allBoardPanel, &AllBoardDownloadPanel::cancelClicked, m_allBoardDownload.get(),
            &BoardListDownload::tsuushinGetCancelAllBoard);

    // The forum top table: the forums of the saved forum list that have a top page.
    CommunicationSettingsEditor& editor = setup.settings.editor();
    // Capturing pointers keeps the lambda from copying the DataFolder and SystemLog objects
    // themselves.
    const DataFolder* dataFolder = &setup.dataFolder;
    SystemLog* log = &setup.log;
    editor.setForumTopRowsSource([dataFolder, log] {
        QStringList skipped;
        // Each call of the source reads the saved forum list file anew, so the table reflects
        // whatever file is there at that moment.
        QList<ForumTopEntry> rows = ForumListReader::forumTopRows(
            QDir(dataFolder->forumListPath()).filePath(forumlist::kForumListFile.toString()), &skipped);
        // Forums that the reader passes over are left out of the rows, and each is logged by name.
        for (const QString& name : std::as_const(skipped))
            log->log(u"Skipped forum with an unusable go command: " + name);
        return rows;
    });
    // A new or cleared forum list shows in the forum top table at once.
    connect(m_download.get(), &ForumListDownload::forumListChanged, &editor,
            &CommunicationSettingsEditor::refreshForumTopTable);
    // Ticks in the forum top table are what setDownloadForumTop later stores.
    setup.settings.panel().forumTopModel()->setTicksEditable(true);
    addPanelControls();
}

ListWindows::~ListWindows()
{
    // They show this object's data.
    delete m_window;
    delete m_selectSheet;
    delete m_allBoardPanel;
}

void ListWindows::addPanelControls()
{
    TsuushinSetteiPanel& panel = m_setup.settings.panel();
    // Each button is created as a child of the panel, which then owns it, and gets an object name
    // and a translated caption.
    const auto button = [&panel](const QString& name, QStringView textKey) {
        auto* result = new QPushButton(uiText(textKey), &panel);
        result->setObjectName(name);
        return result;
    };

    QPushButton* fromAll =
        button(QStringLiteral("tsushinSetteiSelectFromAllBoardButton"), u"SelectFromAllBoardButton");
    QPushButton* fromForums =
        button(QStringLiteral("tsushinSetteiSelectFromCm_FreeboardButton"), u"SelectFromCm_FreeboardButton");
    panel.boardListButtonRow()->addWidget(fromAll);
    panel.boardListButtonRow()->addWidget(fromForums);
    panel.addFileDependentWidget(fromAll);
    panel.addFileDependentWidget(fromForums);
    connect(fromAll, &QPushButton::clicked, this, &ListWindows::orderFrontSelectBoardPanel);
    connect(fromForums, &QPushButton::clicked, this, &ListWindows::orderFrontSelectCm_FreeboardPanel);

    const auto field = [&panel](const QString& name, QStringView placeholderKey, int width) {
        auto* result = new QLineEdit(&panel);
        result->setObjectName(name);
        result->setPlaceholderText(uiText(placeholderKey));
        result->setMinimumWidth(width);
        return result;
    };
    m_newForumTopID = field(QStringLiteral("tsushinSetteiNewForumTopIDTextField"), u"NewForumTopIDField", 80);
    m_newForumTopName =
        field(QStringLiteral("tsushinSetteiNewForumTopNameTextField"), u"NewForumTopNameField", 120);
    m_newForumTopURL =
        field(QStringLiteral("tsushinSetteiNewForumTopURLTextField"), u"NewForumTopURLField", 200);
    QPushButton* add = button(QStringLiteral("tsushinSetteiNewForumTopAddButton"), u"NewForumTopAddButton");
    QPushButton* store =
        button(QStringLiteral("tsushinSetteiForumTopSettingButton"), u"ForumTopSettingButton");
    QPushButton* forumList = button(QStringLiteral("forumListWindowButton"), u"ForumListWindowButton");
    QHBoxLayout* row = panel.forumTopButtonRow();
    // The row holds a stretch at its start: the fields go before it, the buttons after.
    row->insertWidget(0, m_newForumTopID);
    row->insertWidget(1, m_newForumTopName);
    // Stretch factor 1 lets the URL field widen with the row while the ID and name fields keep
    // their widths.
    row->insertWidget(2, m_newForumTopURL, 1);
    row->insertWidget(3, add);
    // The forum list button and then the store button go after the stretch, at the row's right
    // end.
    row->addWidget(forumList);
    row->addWidget(store);
    panel.addFileDependentWidget(store);
    connect(add, &QPushButton::clicked, this, &ListWindows::addNewForumTop);
    connect(store, &QPushButton::clicked, this, &ListWindows::setDownloadForumTop);
    connect(forumList, &QPushButton::clicked, this, &ListWindows::orderFrontForumListWindow);
}

void ListWindows::orderFrontForumListWindow()
{
    m_window->orderFrontForumListWindow();
}

void ListWindows::orderFrontAllBoardDownloadPanel()
{
    m_allBoardDownload->orderFrontAllBoardDownloadPanel();
}

void ListWindows::orderFrontSelectBoardPanel()
{
    // With no current setting name, the click is ignored and no alert is shown.
    if (m_setup.settings.editor().currentName().isEmpty())
        return;
    // When read yields no page, an alert is shown in place of an empty sheet.
    const std::optional<QString> page = BoardListPage::read(m_setup.dataFolder.allBoardListPath());
    if (!page) {
        showOkAlert(m_setup.alerts, u"CM_FREEBOARD_AllNotExistTitle", u"CM_FREEBOARD_AllNotExistMessage");
        return;
    }
    // The candidates are rebuilt from the page on each click, before the sheet opens.
    m_candidates.makeAllBoardDataArray(*page);
    showSelectSheet();
}

void ListWindows::orderFrontSelectCm_FreeboardPanel()
{
    if (m_setup.settings.editor().currentName().isEmpty())
        return;
    // Unlike the all-board path, nothing is checked here. The freeboard list path and the log go
    // straight to AllBoardCandidates, which builds the rows.
    m_candidates.makeAllBoardDataArrayFromCm_Freeboard(m_setup.dataFolder.freeboardListPath(), m_setup.log);
    showSelectSheet();
}

void ListWindows::showSelectSheet()
{
    // The rows that checkAndAddFromNowTsushinSettei returns for the current setting's comSetArray
    // become the sheet's first selection.
    m_selectSheet->showSheet(
        m_candidates.checkAndAddFromNowTsushinSettei(m_setup.settings.editor().comSetArray()));
}

void ListWindows::selectFromAllBoardOK()
{
    // selectFromAllBoardOK returns a count. With 3 boards added the settings table gets
    // clickTsushinSetteiTable(-1); with 0 it is left alone.
    if (m_candidates.selectFromAllBoardOK(m_setup.settings.editor()) > 0)
        m_setup.settings.panel().clickTsushinSetteiTable(-1);
    // accept() closes the sheet whatever the count was.
    m_selectSheet->accept();
}

void ListWindows::addNewForumTop()
{
    CommunicationSettingsEditor& editor = m_setup.settings.editor();
    // The three fields' raw text goes to ForumTopSelection along with the alerts. The forum top
    // table is reloaded only when the call returns true.
    if (ForumTopSelection::addNewForumTop(editor.forumTopDataArray(), m_newForumTopID->text(),
                                          m_newForumTopName->text(), m_newForumTopURL->text(),
                                          m_setup.alerts))
        m_setup.settings.panel().forumTopModel()->reload();
}

void ListWindows::setDownloadForumTop()
{
    CommunicationSettingsEditor& editor = m_setup.settings.editor();
    // The ticked forum top rows become the editor's real access array in the reversed order that
    // tickedRowsReversed gives.
    editor.setForumTopRealAccessArray(ForumTopSelection::tickedRowsReversed(editor.forumTopDataArray()));
}

} // namespace tavrel
