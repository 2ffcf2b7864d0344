/*
 * Keeps one group of timed patrol controls and the four matching preferences in step. Each
 * control's change signal leads to store(), which writes all four preferences at once and emits
 * changed only when one of them differs from before. load() refills the controls while m_loading
 * mutes store(), then stores once, so the preferences match what is shown.
 */
#include "ui/unattended/TimedPatrolBox.h"

#include "app/unattended/TimedPatrol.h"
#include "store/Preferences.h"
#include "ui/common/WindowTexts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QSpinBox>

#include <algorithm>

namespace tavrel {

TimedPatrolBox::TimedPatrolBox(Preferences& preferences, QWidget* parent)
    : QGroupBox(windowText(u"TimedJunkaiBoxTitle"), parent)
    , m_preferences(preferences)
    , m_enabled(new QCheckBox(windowText(u"TimedJunkaiCheckTitle"), this))
    , m_interval(new QSpinBox(this))
    , m_settings(new QComboBox(this))
    , m_mode(new QComboBox(this))
    , m_note(new QLabel(windowText(u"TimedJunkaiNote"), this))
{
    m_enabled->setObjectName(QStringLiteral("timedJunkaiCheck"));
    m_interval->setObjectName(QStringLiteral("timedJunkaiInterval"));
    m_settings->setObjectName(QStringLiteral("timedJunkaiSettings"));
    m_mode->setObjectName(QStringLiteral("timedJunkaiMode"));
    // The minutes run from 1 to TimedPatrol::maxInterval; the spin box clamps a stored value
    // outside that range when loaded, and the store() that follows writes the clamped value back,
    // e.g. a stored 0 shows and is stored as 1.
    m_interval->setRange(1, TimedPatrol::maxInterval);
    m_interval->setSuffix(windowText(u"TimedJunkaiMinutesSuffix"));
    // The stored mode is the item's index plus one: 1 patrol, 2 receive only, 3 send only.
    m_mode->addItems({windowText(u"TimedJunkaiModePatrol"), windowText(u"TimedJunkaiModeReceive"),
                      windowText(u"TimedJunkaiModeSend")});
    m_note->setWordWrap(true);

    auto* every = new QHBoxLayout;
    every->addWidget(m_enabled);
    every->addWidget(m_interval);
    every->addStretch(1);
    auto* form = new QFormLayout(this);
    form->addRow(every);
    form->addRow(windowText(u"TimedJunkaiSettingsLabel"), m_settings);
    form->addRow(windowText(u"TimedJunkaiModeLabel"), m_mode);
    form->addRow(m_note);

    // Each control stores on its own change, so there is no separate apply step.
    connect(m_enabled, &QCheckBox::toggled, this, &TimedPatrolBox::store);
    connect(m_interval, &QSpinBox::valueChanged, this, &TimedPatrolBox::store);
    connect(m_settings, &QComboBox::currentIndexChanged, this, &TimedPatrolBox::store);
    connect(m_mode, &QComboBox::currentIndexChanged, this, &TimedPatrolBox::store);
}

void TimedPatrolBox::load(const QStringList& settingsNames)
{
    // Clearing and refilling the combo box and setting each control fire the signals wired to
    // store(); muted, they cannot store a half-filled state such as the empty name right after
    // clear().
    m_loading = true;
    const Preferences& p = m_preferences;
    m_settings->clear();
    m_settings->addItems(settingsNames);
    // A stored name whose file is gone stays shown, so nothing changes behind the user's back.
    const QString stored = p.get(Pref::TimedJunkaiSetteiName);
    if (!stored.isEmpty() && !settingsNames.contains(stored))
        m_settings->addItem(stored);
    // An empty stored name picks the first item, e.g. names A and B show A; a missing stored name
    // C was appended above, and findText finds it at index 2.
    m_settings->setCurrentIndex(stored.isEmpty() ? 0 : m_settings->findText(stored));
    m_interval->setValue(p.get(Pref::TimedJunkaiInterval));
    // A stored mode of 0 shows as patrol and 7 as send only: clamped to 1..3, then shifted to an
    // index.
    m_mode->setCurrentIndex(std::clamp(p.get(Pref::TimedJunkaiMode), 1, 3) - 1);
    m_enabled->setChecked(p.get(Pref::IsTimedJunkai));
    m_loading = false;
    // A first choice of settings is stored as shown.
    store();
}

void TimedPatrolBox::store()
{
    if (m_loading)
        return;
    Preferences& p = m_preferences;
    // The old values are read before any set(), since the comparison below needs them.
    const bool wasEnabled = p.get(Pref::IsTimedJunkai);
    const QString wasName = p.get(Pref::TimedJunkaiSetteiName);
    const int wasInterval = p.get(Pref::TimedJunkaiInterval);
    const int wasMode = p.get(Pref::TimedJunkaiMode);
    p.set(Pref::IsTimedJunkai, m_enabled->isChecked());
    p.set(Pref::TimedJunkaiSetteiName, m_settings->currentText());
    p.set(Pref::TimedJunkaiInterval, m_interval->value());
    p.set(Pref::TimedJunkaiMode, m_mode->currentIndex() + 1);
    // A signal that repeats the same value stores again but emits nothing.
    if (wasEnabled != m_enabled->isChecked() || wasName != m_settings->currentText() ||
        wasInterval != m_interval->value() || wasMode != m_mode->currentIndex() + 1)
        emit changed();
}

} // namespace tavrel
