/*
 * Keeps a property-list array of page names in Tmp and edits it by reading the whole list,
 * changing it in memory and writing it back. listed reads and filters the entries, and names also
 * drops those whose file is gone. add and remove write only when something changed, and write
 * deletes the file rather than store an empty array.
 */
#include "UncutPages.h"

#include "PropertyList.h"
#include "SafeName.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace tavrel {

namespace {

// A name the cutting run could have listed: one file of Tmp that no listing ignores.
bool isPageName(const QString& name)
{
    return isSafeFileName(name) && !name.startsWith(u'.') && !name.startsWith(u'_');
}

// The number of a name "<stem>.<digits>", or nothing.
std::optional<int> numberOf(const QString& name, QStringView stem)
{
    // With stem "page", "page.12" gives 12, while "page.", "pages.3" and "page.-1" give nothing.
    if (name.size() <= stem.size() + 1 || !name.startsWith(stem) || name.at(stem.size()) != u'.')
        return std::nullopt;
    bool ok = false;
    const int number = QStringView(name).sliced(stem.size() + 1).toInt(&ok);
    if (!ok || number < 0)
        return std::nullopt;
    return number;
}

} // namespace

UncutPages::UncutPages(QString tmpPath)
    : m_tmpPath(std::move(tmpPath))
{}

QString UncutPages::listPath() const
{
    return m_tmpPath + u'/' + listFileName;
}

std::optional<QStringList> UncutPages::listed(QString* error) const
{
    // A missing list file means nothing is waiting, which is not an error.
    if (!QFileInfo::exists(listPath()))
        return QStringList();
    const std::optional<PlistValue> list =
        PropertyList::readFile(listPath(), error, PropertyList::Root::Array);
    if (!list)
        return std::nullopt;
    QStringList names;
    for (const PlistValue& value : list->toArray()) {
        const QString name = value.toString();
        // Non-page names and repeats are dropped, and the first occurrence keeps its place.
        if (isPageName(name) && !names.contains(name))
            names.append(name);
    }
    return names;
}

QStringList UncutPages::names() const
{
    // An unreadable list counts as empty here, so nothing is kept.
    QStringList names = listed(nullptr).value_or(QStringList());
    names.removeIf([this](const QString& name) { return !QFileInfo(m_tmpPath + u'/' + name).isFile(); });
    return names;
}

QStringList UncutPages::namesToKeep() const
{
    QStringList keep = names();
    if (!keep.isEmpty())
        keep.append(listFileName.toString());
    return keep;
}

bool UncutPages::write(const QStringList& names, QString* error) const
{
    if (names.isEmpty()) {
        QFile file(listPath());
        if (!file.exists() || file.remove())
            return true;
        if (error)
            *error = listPath() + u": " + file.errorString();
        return false;
    }
    PlistArray list;
    list.reserve(names.size());
    for (const QString& name : names)
        list.append(PlistValue(name));
    return PropertyList::writeFile(listPath(), PlistValue(std::move(list)), error);
}

bool UncutPages::add(const QStringList& names, QString* error) const
{
    std::optional<QStringList> list = listed(error);
    if (!list)
        return false;
    const qsizetype before = list->size();
    for (const QString& name : names) {
        if (isPageName(name) && !list->contains(name))
            list->append(name);
    }
    // When nothing new was added, the list is not rewritten.
    return list->size() == before || write(*list, error);
}

bool UncutPages::remove(const QStringList& names, QString* error) const
{
    std::optional<QStringList> list = listed(error);
    if (!list)
        return false;
    const qsizetype removed = list->removeIf([&names](const QString& name) { return names.contains(name); });
    // When the last name goes, write removes the file.
    return removed == 0 || write(*list, error);
}

int UncutPages::firstFreeNumber(QStringView stem) const
{
    QStringList taken = QDir(m_tmpPath).entryList(QDir::Files | QDir::Hidden | QDir::System);
    // Listed names count too, so Tmp holding "page.3" with "page.7" listed gives 8.
    taken += listed(nullptr).value_or(QStringList());
    // A run saves far fewer pages than this: a page numbered above it is never reached.
    constexpr int reach = 1 << 20;
    int first = 0;
    for (const QString& name : std::as_const(taken)) {
        const std::optional<int> number = numberOf(name, stem);
        // A number of 2^20 or more is ignored, so it never pushes the start that far.
        if (number && *number < reach)
            first = qMax(first, *number + 1);
    }
    return first;
}

} // namespace tavrel
