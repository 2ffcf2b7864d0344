/*
 * Builds the sample messages for the benchmarks. `phraseText` fills a head from `messageHead` with
 * lines of stock Japanese phrases, picked by the caller's generator, so a given seed always gives
 * the same text. `sampleMessage` wraps such a text in a `MessageRecord` with a fixed title, name
 * and flags.
 */
#include "support/MessageTexts.h"

#include "store/DateText.h"

#include <iterator>

namespace tavrel::bench {

namespace {

const char16_t* const phrases[] = {
    u"こんにちは、皆さん。",
    u"昨日の会議の件ですが、",
    u"資料を添付しますのでご確認ください。",
    u"ＰｏｗｅｒＢｏｏｋ　Ｇ４の調子が悪く、",
    u"再起動すると直りました。",
    u"よろしくお願いいたします。",
    u"ｶﾀｶﾅも少し混ざります。",
    u"Mac OS X 10.3 で試したところ、",
    u"&amp; 記号や &lt;タグ&gt; の話も出ます。",
    u"それでは、また。",
};

} // namespace

QString messageHead(const QString& label)
{
    return QStringLiteral("<font color=\"#000080\">") + label + QStringLiteral("</font> <b>題名</b><br>\r\n");
}

QString phraseText(std::mt19937& random, const QString& head, qsizetype bytes)
{
    QString text = head;
    // Reckoned as three bytes a phrase character, as most are Japanese; cheap, and close enough.
    qsizetype size = head.size();
    // Size is only checked between lines, so the text overshoots `bytes` by up to one line of
    // eight phrases. The head is counted by its character count, not its UTF-8 bytes.
    while (size < bytes) {
        for (int i = 0; i < 8; ++i) {
            // Each draw takes one of the ten phrases by the generator's next value modulo the
            // table size.
            const QString phrase = QString::fromUtf16(phrases[random() % std::size(phrases)]);
            text += phrase;
            // Counts three bytes per UTF-16 unit, but the "<br>\r\n" added after each line is not
            // counted.
            size += phrase.size() * 3;
        }
        text += QStringLiteral("<br>\r\n");
    }
    return text;
}

MessageRecord sampleMessage(int number, int comment, const QDateTime& date, QString contents)
{
    MessageRecord record;
    record.setNumber(QString::number(number));
    record.setComment(QString::number(comment));
    record.setTitle(QStringLiteral("Ｒｅ：会議の件 ") + QString::number(number));
    record.setName(QStringLiteral("山田 太郎"));
    record.setDate(formatDateText(date));
    record.setContents(std::move(contents));
    record.setDontRead(QStringLiteral("NO"));
    record.setLock(QStringLiteral("NO"));
    record.setMemo(QString());
    record.setLabel(QString());
    record.setIndentLevel(QStringLiteral("0"));
    return record;
}

} // namespace tavrel::bench
