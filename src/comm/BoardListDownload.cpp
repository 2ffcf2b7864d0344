/*
 * The board list download: the OK button takes the transfer gate, clears any download lying beside
 * the old list, checks the URL and starts a transfer task. The task's end, or a refused URL, goes
 * to finish, which releases the gate, commits or discards the downloaded file, sets the panel
 * message, closes the panel and emits finished.
 */
#include "BoardListDownload.h"

#include "comm/BoardListPanel.h"
#include "comm/ProxyArguments.h"
#include "comm/Transfer.h"
#include "comm/TransferArguments.h"
#include "comm/TransferGate.h"
#include "platform/AlertPanel.h"
#include "store/DataFolder.h"
#include "store/DownloadedFile.h"
#include "store/KeyedAlert.h"
#include "store/Preferences.h"
#include "store/ProxyScope.h"
#include "store/SafeName.h"
#include "uitexts/UiTexts.h"

namespace tavrel {

namespace {

constexpr QStringView kAllBoardList = u"cm_freeboard_all.html";

} // namespace

BoardListDownload::BoardListDownload(const Collaborators& collaborators, QObject* parent)
    : QObject(parent)
    , m_c(collaborators)
{}

BoardListDownload::~BoardListDownload() = default;

void BoardListDownload::orderFrontAllBoardDownloadPanel()
{
    m_c.panel.setButtonsEnabled(true);
    m_c.panel.setMessageText(QString());
    m_c.panel.showPanel();
}

void BoardListDownload::tsuushinGetCancelAllBoard()
{
    m_c.panel.closePanel();
}

void BoardListDownload::tsuushinGetAllBoard()
{
    // A task already running or a gate held by another command is refused with a beep; the gate
    // taken here is released only in finish.
    if (m_task || !m_c.gate.tryAcquire()) {
        m_c.alerts.beep();
        return;
    }
    m_c.panel.setMessageText(uiText(u"NowDownloadMessage"));
    m_c.panel.setButtonsEnabled(false);
    // The list is downloaded beside the old one, which stays until the new one is complete.
    DownloadedFile::discard(m_c.dataFolder.path(), kAllBoardList.toString());

    const QString url = m_c.panel.urlText();
    if (!isAcceptableUrl(url)) {
        // A refused URL still goes through finish, so the gate is released, the download is
        // discarded and the error alert is shown.
        finish(-1);
        return;
    }
    // The proxy of this download only; a run builds its own when it starts.
    const QString proxy = ProxyArguments::allAccessHttpArgument(
        m_c.preferences.get(Pref::IsUseProxyAllAccess), allAccessProxy(m_c.preferences));
    m_task = m_c.transfers.create();
    connect(m_task.get(), &Transfer::ended, this, [this](int exitStatus) {
        // release() empties m_task before finish runs, so isRunning is already false there;
        // deleteLater frees the transfer only after its signal handler has returned.
        m_task.release()->deleteLater();
        finish(exitStatus);
    });
    m_task->start(m_c.dataFolder.path(), withProxy(transfer::boardListArguments(url), proxy));
}

void BoardListDownload::finish(int exitStatus)
{
    m_c.gate.release();
    bool succeeded = exitStatus == 0;
    if (succeeded)
        succeeded = DownloadedFile::commit(m_c.dataFolder.path(), kAllBoardList.toString());
    else
        DownloadedFile::discard(m_c.dataFolder.path(), kAllBoardList.toString());
    if (succeeded) {
        m_c.panel.setMessageText(uiText(u"DownloadOKMessage"));
    } else {
        m_c.panel.setMessageText(uiText(u"DownloadErrorMessage"));
        showOkAlert(m_c.alerts, u"ErrorTitle", u"DownloadErrorMessage");
    }
    m_c.panel.closePanel();
    emit finished(succeeded);
}

} // namespace tavrel
