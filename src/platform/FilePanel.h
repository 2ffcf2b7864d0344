#pragma once

// Open and save panels: the user picks one file to read, or names one to write.

#include <QString>

#include <optional>

namespace tavrel {

struct FilePanelRequest
{
    QString title;
    // Folder the panel opens at.
    QString startFolder;
    // Save panels: the name proposed for the new file.
    QString proposedName;
    // Open panels: only programs (files the user may run) can be chosen.
    bool programsOnly = false;
};

class FilePanel
{
public:
    virtual ~FilePanel() = default;

    // The chosen existing file (never a folder), or nothing when the user cancels.
    virtual std::optional<QString> chooseFileToOpen(const FilePanelRequest& request) = 0;
    // The path to write, or nothing when the user cancels. Replacing an existing file is
    // confirmed by the panel itself.
    virtual std::optional<QString> chooseFileToSave(const FilePanelRequest& request) = 0;
};

} // namespace tavrel
