/*
 * Collects a run's counts and failures and renders them through uiText templates. summary picks
 * the template by the ending and fills in the four counts. failureLines lists the failures in the
 * order they were added, capped at maxListedFailures.
 */
#include "RunReport.h"

#include "text/IntegerValue.h"
#include "uitexts/UiTexts.h"

#include <QStringList>

namespace tavrel {

void RunReport::addBoardFetched(int newMessages)
{
    ++m_boardsFetched;
    // A negative count adds nothing.
    m_newMessages = saturatingAdd(m_newMessages, qMax(0, newMessages));
}

QString RunReport::failureLine(const Failure& failure)
{
    return uiText(u"RunFailureLine").arg(failure.item, failure.reason);
}

QString RunReport::httpReason(int httpStatus)
{
    return uiText(u"RunReasonHttpStatus").arg(httpStatus);
}

QString RunReport::summary() const
{
    const QString counts = uiText(u"RunSummaryCounts")
                               .arg(QString::number(m_boardsFetched), QString::number(m_newMessages),
                                    QString::number(m_messagesSent), QString::number(m_failures.size()));
    // Each ending has its own template; Finished breaks out to the one after the switch.
    switch (m_ending) {
    case Ending::EndedEarly:
        return uiText(u"RunSummaryEndedEarly").arg(counts);
    case Ending::Stopped:
        return uiText(u"RunSummaryStopped").arg(counts);
    case Ending::Finished:
        break;
    }
    return uiText(u"RunSummaryFinished").arg(counts);
}

QString RunReport::failureLines() const
{
    QStringList lines;
    // Example: with 15 failures, 12 lines are listed and a final line reports the remaining 3.
    const qsizetype listed = qMin<qsizetype>(m_failures.size(), maxListedFailures);
    for (qsizetype i = 0; i < listed; ++i)
        lines.append(failureLine(m_failures.at(i)));
    if (m_failures.size() > listed)
        lines.append(uiText(u"RunFailuresMore").arg(m_failures.size() - listed));
    return lines.join(u'\n');
}

QString RunReport::summaryWithFailures() const
{
    return m_failures.isEmpty() ? summary() : summary() + u'\n' + failureLines();
}

} // namespace tavrel
