/*
 * Declares the QFileDialog form of FilePanel. Its dialogs are parented to a widget that can be
 * changed between calls.
 */
#pragma once

// The desktop's open and save panels (QFileDialog).

#include "platform/FilePanel.h"

class QWidget;

namespace tavrel {

class DesktopFilePanel : public FilePanel
{
public:
    explicit DesktopFilePanel(QWidget* parent = nullptr);

    void setParentWidget(QWidget* parent) { m_parent = parent; }

    std::optional<QString> chooseFileToOpen(const FilePanelRequest& request) override;
    std::optional<QString> chooseFileToSave(const FilePanelRequest& request) override;

private:
    // May be null; the dialogs then open without a parent window.
    QWidget* m_parent;
};

} // namespace tavrel
