#include "BoardTreeBuilder.h"

#include "platform/SystemLog.h"
#include "uitexts/UiTexts.h"

#include <QDir>
#include <QFileInfo>

namespace tavrel {

BoardTreeBuilder::BoardTreeBuilder(AlertPanel& alerts, Trash& trash, SystemLog& log)
    : m_log(log)
    , m_damagedFiles(alerts, trash, log)
{}

QStringList BoardTreeBuilder::boardLogNames(const QString& warehousePath)
{
    // Only files: a folder standing in Warehouse is nothing to read or to offer for the trash.
    const QDir warehouse(warehousePath);
    QStringList names = warehouse.entryList(QDir::Files, QDir::Name);
    names.removeIf([](const QString& name) { return name.startsWith(u'.') || name.startsWith(u'_'); });
    return names;
}

KaigishitsuArray BoardTreeBuilder::makeBrowseKaigishitsuTable(const QString& warehousePath)
{
    KaigishitsuArray kaigishitsuArray;
    const QDir warehouse(warehousePath);
    for (const QString& name : boardLogNames(warehousePath)) {
        const QString path = warehouse.filePath(name);
        // A backup put back in place of a damaged file has left its own name.
        const QFileInfo info(path);
        if (!info.exists() && !info.isSymLink())
            continue;
        m_log.logDetail(u"Read File in Warehouse Folder : " + name);
        std::unique_ptr<KaigishitsuItem> board = readBoard(path);
        if (!board)
            continue;
        KaigishitsuItem* node = nullptr;
        for (const auto& forum : kaigishitsuArray) {
            if (forum->forumName() == board->forumName()) {
                node = forum.get();
                break;
            }
        }
        if (!node) {
            // A board without a forum name gets a node of its own: the node shows the
            // "unknown forum" text, which no board's empty name equals.
            const QString forumName =
                board->forumName().isEmpty() ? uiText(u"ForumNameFumei") : board->forumName();
            kaigishitsuArray.push_back(KaigishitsuItem::initWithForumName(forumName));
            node = kaigishitsuArray.back().get();
        }
        node->addChild(std::move(board));
    }
    return kaigishitsuArray;
}

std::unique_ptr<KaigishitsuItem> BoardTreeBuilder::readBoard(const QString& path)
{
    // Each restore uses up a backup, so this ends.
    while (true) {
        auto board = std::make_unique<KaigishitsuItem>();
        QString error;
        if (board->readWithFile(path, &error))
            return board;
        if (m_damagedFiles.offer(path, error) != DamagedBoardFile::Choice::Restored)
            return nullptr;
    }
}

} // namespace tavrel
