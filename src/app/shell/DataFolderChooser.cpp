/*
 * Lets the user pick or create the data folder through folder panels, checking picks with
 * DataFolder::isValid and alerting on failure. At startup it keeps asking until a valid folder
 * exists or the user cancels, then repairs the optional subfolders.
 */
#include "DataFolderChooser.h"

#include "store/DataFolder.h"
#include "store/KeyedAlert.h"
#include "uitexts/UiTexts.h"

#include <QDir>
#include <QFileInfo>

namespace tavrel {

DataFolderChooser::DataFolderChooser(AlertPanel& alerts, FolderPanel& folders)
    : m_alerts(alerts)
    , m_folders(folders)
{}

std::optional<QString> DataFolderChooser::createDataFolder()
{
    // The cancel flag is ignored here: cancelling and a failed creation both give nothing.
    bool cancelled = false;
    return createInChosenParent(cancelled);
}

std::optional<QString> DataFolderChooser::createInChosenParent(bool& cancelled)
{
    const std::optional<QString> parent =
        m_folders.chooseFolder({uiText(u"TVLFolderCreateTitle"), QDir::homePath(), uiText(u"ChooseButton")});
    // Records closing the panel apart from a failed creation, which ensureAtStartup needs to
    // decide whether to ask again.
    cancelled = !parent;
    if (!parent)
        return std::nullopt;
    std::optional<QString> created = DataFolder::create(*parent);
    if (!created)
        showOkAlert(m_alerts, u"CouldNotCreateAlertTitle", u"CouldNotCreateTVLFolderAlertMessage");
    return created;
}

std::optional<QString> DataFolderChooser::chooseDataFolder(const QString& currentPath)
{
    QString start = QDir::homePath();
    if (!currentPath.isEmpty()) {
        // Opens the panel in the current folder's parent, e.g. /Users/a/Data starts at /Users/a;
        // without such a directory the home folder is used.
        const QString parent = QFileInfo(QDir::cleanPath(currentPath)).absolutePath();
        if (QFileInfo(parent).isDir())
            start = parent;
    }
    const std::optional<QString> chosen =
        m_folders.chooseFolder({uiText(u"TVLFolderChangeTitle"), start, uiText(u"ChooseButton")});
    if (!chosen)
        return std::nullopt;
    return acceptExisting(*chosen);
}

std::optional<QString> DataFolderChooser::acceptTypedPath(const QString& typed)
{
    return acceptExisting(typed);
}

std::optional<QString> DataFolderChooser::acceptExisting(const QString& path)
{
    if (!DataFolder::isValid(path)) {
        showOkAlert(m_alerts, u"CouldNotSelectAlertTitle", u"CouldNotSelectTVLFolderAlertMessage");
        return std::nullopt;
    }
    return QDir::cleanPath(path);
}

std::optional<QString> DataFolderChooser::ensureAtStartup(const QString& storedPath)
{
    QString path = QFileInfo(storedPath).isDir() ? QDir::cleanPath(storedPath) : QString();
    // After a failed creation the panel is offered again; only a cancel ends the loop without a
    // folder.
    while (!DataFolder::isValid(path)) {
        bool cancelled = false;
        const std::optional<QString> created = createInChosenParent(cancelled);
        if (cancelled)
            return std::nullopt;
        if (created)
            path = *created;
    }
    // Reached only with a valid folder, either the stored one or a newly created one.
    DataFolder(path).repairOptionalFolders();
    return path;
}

} // namespace tavrel
