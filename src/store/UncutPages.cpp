#include "UncutPages.h"

#include "PropertyList.h"
#include "SafeName.h"

#include <QFile>
#include <QFileInfo>

namespace tavrel {

namespace {

// A name the cutting run could have listed: one file of Tmp that no listing ignores.
bool isPageName(const QString& name)
{
    return isSafeFileName(name) && !name.startsWith(u'.') && !name.startsWith(u'_');
}

} // namespace

UncutPages::UncutPages(QString tmpPath)
    : m_tmpPath(std::move(tmpPath))
{}

QString UncutPages::listPath() const
{
    return m_tmpPath + u'/' + listFileName;
}

QStringList UncutPages::names() const
{
    if (!QFileInfo::exists(listPath()))
        return {};
    const std::optional<PlistValue> list =
        PropertyList::readFile(listPath(), nullptr, PropertyList::Root::Array);
    if (!list)
        return {};
    QStringList names;
    for (const PlistValue& value : list->toArray()) {
        const QString name = value.toString();
        if (isPageName(name) && !names.contains(name) && QFileInfo(m_tmpPath + u'/' + name).isFile())
            names.append(name);
    }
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

} // namespace tavrel
