/*
 * Gives FilePanel its desktop form through QFileDialog. Each chooser builds a modal dialog at the
 * request's start folder, and both hand it to run(), which turns the outcome into a path or
 * nothing. An open panel limited to programs switches to Qt's own dialog widgets so that
 * ProgramFilter can narrow its listing. A save panel preselects the proposed name inside the start
 * folder.
 */
#include "platform/desktop/DesktopFilePanel.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QSortFilterProxyModel>

namespace tavrel {

namespace {

// Shows folders and the files the user may run.
class ProgramFilter : public QSortFilterProxyModel
{
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;

protected:
    // Folders always pass, so the user can still move through the tree to reach a program.
    bool filterAcceptsRow(int row, const QModelIndex& parent) const override
    {
        const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
        // Without a file system model underneath, no row can be judged, so every row is shown.
        if (!files)
            return true;
        const QFileInfo info = files->fileInfo(files->index(row, 0, parent));
        return info.isDir() || info.isExecutable();
    }
};

std::optional<QString> run(QFileDialog& dialog)
{
    // A cancelled dialog and an accepted one with no selection both count as cancelling.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().first();
}

} // namespace

DesktopFilePanel::DesktopFilePanel(QWidget* parent)
    : m_parent(parent)
{}

std::optional<QString> DesktopFilePanel::chooseFileToOpen(const FilePanelRequest& request)
{
    QFileDialog dialog(m_parent, request.title, request.startFolder);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    if (request.programsOnly) {
        // The filter needs the dialog's own widgets, not the desktop's native panel.
        dialog.setOption(QFileDialog::DontUseNativeDialog, true);
        // The dialog is the filter's parent, so the filter is deleted together with the dialog.
        dialog.setProxyModel(new ProgramFilter(&dialog));
    }
    return run(dialog);
}

std::optional<QString> DesktopFilePanel::chooseFileToSave(const FilePanelRequest& request)
{
    QFileDialog dialog(m_parent, request.title, request.startFolder);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // A name may not hold the folder separator.
    QString name = request.proposedName;
    // For example, the proposed name "Re: a/b" becomes "Re: a:b".
    name.replace(u'/', u':');
    dialog.selectFile(QDir(request.startFolder).filePath(name));
    return run(dialog);
}

} // namespace tavrel
