/*
 * Implements the board tree node. Forum nodes made by initWithForumName hold no header, while
 * board items hold the header read from a board log file; a file that failed to read keeps the
 * empty header the constructor made. Each header accessor falls back to an empty string, ":" or
 * zero when there is no header, so a forum node can be queried like a board. Children are owned
 * through unique_ptr, and each child points back to its parent with a plain pointer set by
 * addChild. The unread count is stored in the header as text and converted on each read and write.
 */
#include "KaigishitsuItem.h"

#include "store/BoardLogFile.h"
#include "text/IntegerValue.h"

namespace tavrel {

// The header starts engaged and empty, so a board whose file fails to read still answers header
// queries; only initWithForumName clears it.
KaigishitsuItem::KaigishitsuItem()
    : m_kaigishitsuHeader(BoardLogHeader())
{}

std::unique_ptr<KaigishitsuItem> KaigishitsuItem::initWithForumName(const QString& forumName)
{
    auto item = std::make_unique<KaigishitsuItem>();
    // Clearing the header is what makes a forum node: header() then returns nullptr and every
    // accessor takes its fallback.
    item->m_kaigishitsuHeader.reset();
    item->m_isFirstLevel = true;
    item->m_forumName = forumName;
    return item;
}

std::unique_ptr<KaigishitsuItem> KaigishitsuItem::initWithFile(const QString& path)
{
    auto item = std::make_unique<KaigishitsuItem>();
    // The bool result is dropped, so callers learn of a failure only through isBrokenFile().
    item->readWithFile(path);
    return item;
}

bool KaigishitsuItem::readWithFile(const QString& path, QString* error)
{
    m_fullPath = path;
    std::optional<BoardLogHeader> header = BoardLogFile::readHeader(path, error);
    // On failure m_fullPath is already set, while the previous header and forum name stay
    // unchanged.
    if (!header) {
        m_isBrokenFile = true;
        return false;
    }
    m_isBrokenFile = false;
    header->deriveNames();
    // The forum name is copied before the move below empties the optional's source.
    m_forumName = header->forumName();
    m_kaigishitsuHeader = std::move(*header);
    return true;
}

QString KaigishitsuItem::boardName() const
{
    return m_kaigishitsuHeader ? m_kaigishitsuHeader->boardName() : QString();
}

QString KaigishitsuItem::kaigishitsuTitle() const
{
    // Keeps the "ID:name" shape with both parts empty.
    if (!m_kaigishitsuHeader)
        return QStringLiteral(":");
    return m_kaigishitsuHeader->forumID() + u':' + m_kaigishitsuHeader->kaigishitsuName();
}

QString KaigishitsuItem::kaigishitsuTitleForTable() const
{
    return m_kaigishitsuHeader ? m_kaigishitsuHeader->kaigishitsuName() : QString();
}

QString KaigishitsuItem::kaigishitsuID() const
{
    return m_kaigishitsuHeader ? m_kaigishitsuHeader->forumID() : QString();
}

QString KaigishitsuItem::postURL() const
{
    return m_kaigishitsuHeader ? m_kaigishitsuHeader->postURL() : QString();
}

int KaigishitsuItem::midokuSuu() const
{
    return m_kaigishitsuHeader ? integerValue(m_kaigishitsuHeader->midokuSu()) : 0;
}

void KaigishitsuItem::addMidokuSuu(int n)
{
    // Reads the current count, adds n through saturatingAdd and writes it back as decimal text:
    // "3" with n = -1 becomes "2". Without a header nothing changes.
    if (m_kaigishitsuHeader)
        m_kaigishitsuHeader->setMidokuSu(QString::number(saturatingAdd(midokuSuu(), n)));
}

bool KaigishitsuItem::isMidokuAri() const
{
    // A forum node ignores its own header and checks only its direct children.
    if (!m_isFirstLevel)
        return midokuSuu() > 0;
    for (const auto& child : m_children) {
        if (child->midokuSuu() > 0)
            return true;
    }
    return false;
}

void KaigishitsuItem::setKaigishitsuName(const QString& name)
{
    if (m_kaigishitsuHeader)
        m_kaigishitsuHeader->setKaigishitsuName(name);
}

void KaigishitsuItem::setBoardName(const QString& name)
{
    if (m_kaigishitsuHeader)
        m_kaigishitsuHeader->setBoardName(name);
}

void KaigishitsuItem::setForumName(const QString& name)
{
    m_forumName = name;
    if (m_kaigishitsuHeader)
        m_kaigishitsuHeader->setForumName(name);
}

KaigishitsuItem* KaigishitsuItem::childAtIndex(int index) const
{
    if (index < 0 || index >= numberOfChildren())
        return nullptr;
    return m_children[size_t(index)].get();
}

int KaigishitsuItem::indexOfChild(const KaigishitsuItem* child) const
{
    // Linear search by pointer identity; -1 when `child` is not a direct child of this item.
    for (int i = 0; i < numberOfChildren(); ++i) {
        if (m_children[size_t(i)].get() == child)
            return i;
    }
    return -1;
}

void KaigishitsuItem::addChild(std::unique_ptr<KaigishitsuItem> child)
{
    // The back pointer stays valid only while this item owns the child in m_children.
    child->m_parent = this;
    m_children.push_back(std::move(child));
}

} // namespace tavrel
