/*
 * Maps between a board's header and the settings sheet. valuesFor reads the header into Values;
 * apply writes them back and then refreshes the last message date from the given messages.
 * Deletion is stored as the text "YES" or "NO".
 */
#include "KobetsuKaigishitsuSettei.h"

#include "app/browse/MessageOrder.h"
#include "text/IntegerValue.h"

namespace tavrel {

KobetsuKaigishitsuSettei::Values KobetsuKaigishitsuSettei::valuesFor(const BoardLogHeader& header)
{
    Values values;
    // Any text other than exactly "YES" reads as off.
    values.sakujo = header.deleteFlag() == u"YES";
    values.sakujoDays = header.deleteDay();
    values.lastMesNo = header.numberOfLastMes();
    values.forumName = header.forumName();
    values.boardName = header.boardName();
    return values;
}

int KobetsuKaigishitsuSettei::stepperValue(const QString& days)
{
    return integerValue(days);
}

void KobetsuKaigishitsuSettei::apply(BoardLogHeader& header, const Values& values,
                                     const QList<MessageRecord>& messageArray)
{
    header.setDeleteFlag(values.sakujo ? QStringLiteral("YES") : QStringLiteral("NO"));
    header.setDeleteDay(values.sakujoDays);
    const int lastNumber = integerValue(values.lastMesNo);
    // Stores the typed text in normalised decimal form, not as it was typed.
    header.setNumberOfLastMes(QString::number(lastNumber));
    header.setForumName(values.forumName);
    header.setBoardName(values.boardName);

    // Looked for in number order, so that a list shown as a tree gives the same message.
    QList<MessageRecord> byNumber = messageArray;
    // The copy is sorted, so the caller's order stays untouched.
    MessageOrder::sortTitleArrayBangouJunOnArray(byNumber);
    // Scans from the highest number down: with numbers 5, 8 and 12 and lastNumber 10, record 8 is
    // taken. When it has no Date, the date is left as it was and the search stops.
    for (qsizetype i = byNumber.size() - 1; i >= 0; --i) {
        if (byNumber[i].numberValue() <= lastNumber) {
            if (byNumber[i].contains(MessageRecord::Date))
                header.setDateOfLastMes(byNumber[i].date());
            break;
        }
    }
}

} // namespace tavrel
