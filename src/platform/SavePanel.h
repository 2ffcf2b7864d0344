#pragma once

// Save panels of the export commands: the user names the file to write and, where the
// request offers several, picks the text encoding to write it in.

#include <QString>
#include <QStringList>

#include <optional>

namespace tavrel {

struct SavePanelRequest
{
    QString title;
    // The extension the file must have ("txt"); the panel adds it when the name lacks it.
    QString requiredFileType;
    // Folder the panel opens at.
    QString startFolder;
    // The name proposed for the new file.
    QString proposedName;
    // The text encodings offered, by name; the first is chosen unless the user picks another.
    // Empty: the file has no text encoding to choose.
    QStringList encodings;
};

struct SavePanelAnswer
{
    QString path;
    // Index into the request's encodings (0 when it offered none).
    int encoding = 0;
};

class SavePanel
{
public:
    virtual ~SavePanel() = default;

    // The file to write, or nothing when the user cancels. Replacing an existing file is
    // confirmed by the panel itself.
    virtual std::optional<SavePanelAnswer> runSavePanel(const SavePanelRequest& request) = 0;
};

} // namespace tavrel
