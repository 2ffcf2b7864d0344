#pragma once

// The timed patrol's own window: its group of controls and a Close button. Not modal; changes
// take effect as they are made.

#include <QDialog>

namespace tavrel {

class Preferences;
class TimedPatrolBox;

class TimedPatrolDialog : public QDialog
{
    Q_OBJECT

public:
    TimedPatrolDialog(Preferences& preferences, QWidget* parent = nullptr);

    TimedPatrolBox& box() { return *m_box; }

private:
    TimedPatrolBox* m_box;
};

} // namespace tavrel
