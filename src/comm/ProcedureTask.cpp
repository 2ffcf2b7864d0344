/*
 * Runs a given program as a ProcessTask without standard input, either asynchronously through
 * start or in place through runAndWait.
 */
#include "ProcedureTask.h"

namespace tavrel {

ProcedureTask::ProcedureTask(const QString& program, QObject* parent)
    : ProcessTask(parent)
    , m_program(program)
{}

void ProcedureTask::start(const QString& workingDirectory, const QStringList& arguments)
{
    launch(m_program, arguments, workingDirectory, std::nullopt);
}

int ProcedureTask::runAndWait(const QString& program, const QString& workingDirectory)
{
    ProcedureTask task(program);
    task.start(workingDirectory, {});
    return task.waitForEnd();
}

} // namespace tavrel
