#include "ProcedureStep.h"

#include "comm/CommunicationRun.h"
#include "comm/ProcedureTask.h"
#include "store/DataFolder.h"
#include "uitexts/UiTexts.h"

#include <QFileInfo>

namespace tavrel {

namespace {

QString runningStatus(const QString& path)
{
    return QFileInfo(path).fileName() + u' ' + uiText(u"StatusJikkoutyuu");
}

} // namespace

QString ProcedureStep::failureMessage(const QString& path, int exitStatus) const
{
    const QString name = QFileInfo(path).fileName();
    // A stop takes precedence over the exit status, because a stopped task's status says nothing
    // about the program itself.
    if (m_run.isStopped())
        return uiText(u"TsushinStoppedMessage").arg(uiText(u"TsushinStepProcedure").arg(name));
    // -1 means the program never ran or was killed; any other non-zero value is reported as its
    // exit status.
    const QString why = exitStatus < 0
                            ? uiText(u"ProcedureNotRun").arg(name)
                            : uiText(u"ProcedureExitStatus").arg(name, QString::number(exitStatus));
    return uiText(u"RunBeforeDownloadErrorAlertMessage") + u'\n' + why;
}

ProcedureStep::ProcedureStep(CommunicationRun& run)
    : m_run(run)
{}

void ProcedureStep::runBeforeProcedure(const std::function<void()>& next)
{
    const QString path = m_run.runData().beforePath;
    if (path.isEmpty()) {
        next();
        return;
    }
    m_run.showStatus(runningStatus(path));
    m_run.startTask(std::make_unique<ProcedureTask>(path), m_run.collaborators().dataFolder.tmpPath(), {},
                    QString(), [this, next, path](int exitStatus) {
                        // A zero exit still ends the run when the user stopped in the meantime, so
                        // next is never called after a stop.
                        if (exitStatus != 0 || m_run.isStopped()) {
                            m_run.endRunWithAlert(u"RunBeforeDownloadErrorAlertTitle",
                                                  failureMessage(path, exitStatus));
                            return;
                        }
                        next();
                    });
}

void ProcedureStep::runAfterProcedure(const std::function<void()>& next)
{
    const QString path = m_run.runData().afterPath;
    if (!path.isEmpty()) {
        m_run.showStatus(runningStatus(path));
        // Blocks until the program ends; its result is not looked at, so next follows whatever
        // happened.
        ProcedureTask::runAndWait(path, m_run.collaborators().dataFolder.tmpPath());
    }
    next();
}

} // namespace tavrel
