#pragma once

// The timed patrol's controls as one group: on or off with the minutes between two turns, the
// communication settings to patrol with and the mode. Every change is stored in the
// preferences at once and reported by `changed`, so the group works the same inside its own
// window (TimedPatrolDialog) and inside the preferences panel.

#include <QGroupBox>
#include <QStringList>

class QCheckBox;
class QComboBox;
class QLabel;
class QSpinBox;

namespace tavrel {

class Preferences;

class TimedPatrolBox : public QGroupBox
{
    Q_OBJECT

public:
    explicit TimedPatrolBox(Preferences& preferences, QWidget* parent = nullptr);

    // Fills the controls from the preferences, with these settings names to choose from.
    void load(const QStringList& settingsNames);

    QCheckBox* enabledCheck() const { return m_enabled; }
    QSpinBox* intervalBox() const { return m_interval; }
    QComboBox* settingsPopUp() const { return m_settings; }
    QComboBox* modePopUp() const { return m_mode; }

signals:
    // A preference of the timed patrol changed.
    void changed();

private:
    void store();

    Preferences& m_preferences;
    QCheckBox* m_enabled;
    QSpinBox* m_interval;
    QComboBox* m_settings;
    QComboBox* m_mode;
    QLabel* m_note;
    bool m_loading = false;
};

} // namespace tavrel
