#include "platform/desktop/DesktopFilePanel.h"

#include <QDir>
#include <QFileDialog>

namespace tavrel {

namespace {

std::optional<QString> run(QFileDialog& dialog)
{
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
    return run(dialog);
}

std::optional<QString> DesktopFilePanel::chooseFileToSave(const FilePanelRequest& request)
{
    QFileDialog dialog(m_parent, request.title, request.startFolder);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // A name may not hold the folder separator.
    QString name = request.proposedName;
    name.replace(u'/', u':');
    dialog.selectFile(QDir(request.startFolder).filePath(name));
    return run(dialog);
}

} // namespace tavrel
