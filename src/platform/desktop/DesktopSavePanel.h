#pragma once

// The desktop's save panel: a QFileDialog in save mode. Offered encodings become its file
// type filters ("Shift_JIS (*.txt)", "UTF-8 (*.txt)"), so the choice works in the desktop's
// own dialog too.

#include "platform/SavePanel.h"

class QWidget;

namespace tavrel {

class DesktopSavePanel : public SavePanel
{
public:
    explicit DesktopSavePanel(QWidget* parent = nullptr);

    void setParentWidget(QWidget* parent) { m_parent = parent; }

    std::optional<SavePanelAnswer> runSavePanel(const SavePanelRequest& request) override;

private:
    QWidget* m_parent;
};

} // namespace tavrel
