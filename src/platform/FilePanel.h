#pragma once

// Open panels: the user picks one existing file.

#include <QString>

#include <optional>

namespace tavrel {

struct FilePanelRequest
{
    QString title;
    // Folder the panel opens at; empty for the desktop's choice.
    QString startFolder;
    // Only programs (files the user may execute) can be chosen.
    bool programsOnly = false;
};

class FilePanel
{
public:
    virtual ~FilePanel() = default;

    // The chosen file's path, or nothing when the user cancels.
    virtual std::optional<QString> chooseFile(const FilePanelRequest& request) = 0;
};

} // namespace tavrel
