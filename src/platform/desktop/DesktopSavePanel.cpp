/*
 * Runs a save-mode QFileDialog for the export commands. Each offered encoding becomes a name
 * filter carrying the required extension, and the position of the filter the user leaves selected
 * becomes the answer's encoding index.
 */
#include "platform/desktop/DesktopSavePanel.h"

#include <QDir>
#include <QFileDialog>

namespace tavrel {

DesktopSavePanel::DesktopSavePanel(QWidget* parent)
    : m_parent(parent)
{}

std::optional<SavePanelAnswer> DesktopSavePanel::runSavePanel(const SavePanelRequest& request)
{
    QFileDialog dialog(m_parent, request.title, request.startFolder);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // When the typed name lacks the extension, the dialog appends it, for example "notes" becomes
    // "notes.txt".
    dialog.setDefaultSuffix(request.requiredFileType);
    const QString pattern =
        request.requiredFileType.isEmpty() ? QStringLiteral("*") : u"*." + request.requiredFileType;
    QStringList filters;
    for (const QString& encoding : request.encodings)
        filters.append(encoding + u" (" + pattern + u')');
    if (filters.isEmpty())
        filters.append(pattern);
    dialog.setNameFilters(filters);
    // A proposed name (a message's title) may hold the folder separator.
    QString name = request.proposedName;
    // For example, the name "a/b" becomes "a_b".
    name.replace(u'/', u'_');
    dialog.selectFile(QDir(request.startFolder).filePath(name));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    SavePanelAnswer answer;
    answer.path = dialog.selectedFiles().first();
    // indexOf gives -1 for an unknown filter, and qMax turns that into 0.
    answer.encoding = int(qMax<qsizetype>(0, filters.indexOf(dialog.selectedNameFilter())));
    // With no encodings, filter 0 lies past the empty list, so the answer stays at 0.
    if (answer.encoding >= request.encodings.size())
        answer.encoding = 0;
    return answer;
}

} // namespace tavrel
