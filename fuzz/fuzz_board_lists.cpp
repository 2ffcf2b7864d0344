// Arbitrary bytes as a saved list page: decoded, read as an all-board list, as forum
// board-list pages and as a forum list; checks what must hold for any input.

#include "app/lists/AllBoardCandidates.h"
#include "app/lists/BoardListPage.h"
#include "app/lists/ForumListReader.h"
#include "store/SafeName.h"
#include "store/ServiceConfiguration.h"

#include <QSet>
#include <QString>

#include <cstddef>
#include <cstdint>

namespace {

using namespace tavrel;

void check(bool condition)
{
    if (!condition)
        __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString page = BoardListPage::decode(QByteArrayView(data, qsizetype(size)));
    static const ServiceConfiguration configuration;
    AllBoardCandidates candidates(configuration);

    candidates.makeAllBoardDataArray(page);
    for (const BoardCandidate& row : candidates.rows()) {
        check(!row.keijibanID.isEmpty());
        check(!row.selected);
        check(row.accessURL.startsWith(u"http"));
        // Board IDs end at a blank or "#", names at a line break.
        check(!row.keijibanID.contains(u' ') && !row.keijibanID.contains(u'#') &&
              !row.keijibanID.contains(u'\n'));
        check(!row.keijibanName.contains(u'\n') && !row.keijibanName.contains(u'\r'));
    }

    candidates.readForumBoardLists({{QStringLiteral("fa"), page}, {QStringLiteral("fb"), page}});
    QSet<QString> ids;
    for (const BoardCandidate& row : candidates.rows()) {
        check(!ids.contains(row.keijibanID));
        ids.insert(row.keijibanID);
    }

    QStringList skipped;
    for (const ForumListEntry& forum : ForumListReader::makeForumListArray(page, &skipped)) {
        check(isSafeDataName(forum.goCommand));
        check(!forum.downloadCheckBox);
    }
    for (const QString& name : skipped)
        check(!isSafeDataName(name));
    for (const ForumTopEntry& top : ForumListReader::makeForumTopDataArray(page))
        check((top.forumTopURL.endsWith(u"top.go", Qt::CaseInsensitive) ||
               top.forumTopURL.endsWith(u"top.go/", Qt::CaseInsensitive)) &&
              isSafeDataName(top.forumID));
    return 0;
}
