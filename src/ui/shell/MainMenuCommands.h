#pragma once

// The commands of the main menus, by item title key: what each item starts. Commands of a
// window group that is not built yet (before the start found the data folder) do nothing.

#include <QHash>
#include <QString>

#include <functional>

namespace tavrel {

class BrowserViewBinder;
class DodOvozaController;

class MainMenuCommands
{
public:
    using Table = QHash<QString, std::function<void()>>;

    // Every item's command but the exports' (ExportActions adds those).
    static Table of(DodOvozaController& controller, BrowserViewBinder& binder);

private:
    // Writing messages: the editors, their files, templates, signatures and tags.
    static void addEditorCommands(Table& commands, DodOvozaController& controller);
    // Preferences, deletion and board maintenance: the shell's panels and runs.
    static void addShellCommands(Table& commands, DodOvozaController& controller);
    // Communication settings and the forum and board lists.
    static void addSettingsCommands(Table& commands, DodOvozaController& controller);
};

} // namespace tavrel
