/*
 * Checks one downloaded page: decodes it as CP932 or else Shift_JIS X0213, finds its lowest
 * message number, prefixes the board server to comment links that start with "/", writes the page
 * back atomically and tells the caller whether to go on. PageCheckScan finds the numbers and link
 * positions; check ties them together and updates the caller's lowestNumber.
 */
#include "PageCheck.h"

#include "PageMarkers.h"
#include "ShiftJisX0213Encoder.h"
#include "store/AtomicFile.h"
#include "text/IntegerValue.h"
#include "text/TextEncoding.h"
#include "text/TextScanner.h"

#include <QFile>

#include <algorithm>

namespace tavrel {

namespace {

// Reads every number between the number markers with integerValue and keeps the smallest; nothing
// when the page has none.
std::optional<int> lowestNumberOf(QStringView page)
{
    std::optional<int> lowest;
    TextScanner scanner(page);
    while (!scanner.atEnd()) {
        const qsizetype start = scanner.position();
        if (const std::optional<QStringView> number =
                scanner.textBetween(marker::numberBegin, marker::numberEnd)) {
            const int value = integerValue(*number);
            if (!lowest || value < *lowest)
                lowest = value;
        }
        if (scanner.position() <= start)
            break;
    }
    return lowest;
}

// After each contents end that has a block end after it, the first link opener is looked at; its
// position, that of the following "/", is kept only when it lies before that block end.
QList<qsizetype> relativeLinksOf(QStringView page)
{
    QList<qsizetype> positions;
    TextScanner scanner(page);
    while (!scanner.atEnd()) {
        const qsizetype start = scanner.position();
        if (scanner.scanUpTo(marker::contentsEnd)) {
            const qsizetype contentsEnd = scanner.position();
            if (scanner.scanUpTo(marker::end)) {
                const qsizetype blockEnd = scanner.position();
                scanner.setPosition(contentsEnd);
                if (scanner.scanUpTo(marker::linkOpener) && scanner.scan(marker::linkOpener)) {
                    const qsizetype link = scanner.position();
                    if (link < blockEnd) {
                        if (scanner.scan(u"/"))
                            positions.append(link);
                    } else {
                        // The link belongs to a later block: that block's own comment link
                        // is looked for from this block's end.
                        scanner.setPosition(blockEnd);
                    }
                }
            }
        }
        // A pass that does not move ends the loop, so a page missing its markers cannot loop
        // forever.
        if (scanner.position() <= start)
            break;
    }
    return positions;
}

} // namespace

PageCheckScan PageCheckScan::scan(QStringView page)
{
    return PageCheckScan{lowestNumberOf(page), relativeLinksOf(page)};
}

QString PageCheckScan::absoluteLinks(QStringView page, const QList<qsizetype>& positions,
                                     QStringView boardServer)
{
    QString out;
    // Positions are sorted and clamped between the text already copied and the page end; e.g.
    // positions {10, 4} with server S give page[0,4) S page[4,10) S page[10,end).
    out.reserve(page.size() + positions.size() * boardServer.size());
    qsizetype done = 0;
    QList<qsizetype> sorted = positions;
    std::sort(sorted.begin(), sorted.end());
    for (qsizetype at : sorted) {
        at = qBound<qsizetype>(done, at, page.size());
        out += page.sliced(done, at - done);
        out += boardServer;
        done = at;
    }
    out += page.sliced(done);
    return out;
}

std::optional<QString> PageCheck::boardServer(QStringView urlFormat, QStringView serviceDomain)
{
    const qsizetype at = serviceDomain.isEmpty() ? -1 : urlFormat.indexOf(serviceDomain);
    if (at < 0)
        return std::nullopt;
    return urlFormat.first(at + serviceDomain.size()).toString();
}

PageCheck::Result PageCheck::check(const QString& pagePath, QStringView urlFormat, int& lowestNumber,
                                   int firstWanted, QStringView serviceDomain, QString* error)
{
    QFile file(pagePath);
    if (!file.open(QIODevice::ReadOnly))
        return Result::Finished;
    const QByteArray bytes = file.readAll();
    file.close();

    // The page is written back in the form it was read in, so that nothing of it is lost.
    bool isX0213 = false;
    std::optional<QString> text = encoding::decodeCp932(bytes);
    if (!text) {
        text = encoding::decodeShiftJisX0213(bytes);
        isX0213 = true;
    }
    if (!text)
        return Result::Finished;

    const PageCheckScan scan = PageCheckScan::scan(*text);
    // -1 stands for no number yet.
    const bool lowered = scan.lowestNumber && (lowestNumber == -1 || *scan.lowestNumber < lowestNumber);
    if (lowered)
        lowestNumber = *scan.lowestNumber;

    if (!scan.relativeLinks.isEmpty()) {
        if (const std::optional<QString> server = boardServer(urlFormat, serviceDomain)) {
            const QString rewritten = PageCheckScan::absoluteLinks(*text, scan.relativeLinks, *server);
            std::optional<QByteArray> encoded;
            if (isX0213)
                encoded = encoding::encodeShiftJisX0213(rewritten);
            // When X0213 encoding fails, the lossy CP932 encoder is used, so the page is still
            // written.
            if (!encoded)
                encoded = encoding::encodeCp932Lossy(rewritten);
            (void)AtomicFile::write(pagePath, *encoded, error);
        } else if (error) {
            *error = pagePath + QStringLiteral(": the page URL does not name the service's domain");
        }
    }

    // Continue only when this page lowered the lowest number and it is still above firstWanted;
    // e.g. lowest 150 with firstWanted 100 continues, lowest 100 finishes.
    if (!lowered || firstWanted >= lowestNumber)
        return Result::Finished;
    return Result::Continue;
}

} // namespace tavrel
