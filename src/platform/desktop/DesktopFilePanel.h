#pragma once

// The desktop's open panel: a QFileDialog that picks one existing file.

#include "platform/FilePanel.h"

class QWidget;

namespace tavrel {

class DesktopFilePanel : public FilePanel
{
public:
    explicit DesktopFilePanel(QWidget* parent = nullptr);

    void setParentWidget(QWidget* parent) { m_parent = parent; }

    std::optional<QString> chooseFile(const FilePanelRequest& request) override;

private:
    QWidget* m_parent;
};

} // namespace tavrel
