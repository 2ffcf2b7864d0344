#pragma once

// The mail-client habit, when the preferences ask for it ("IsMarkReadAfterShown"): an unread
// message that stays shown for "MarkReadAfterShownSeconds" seconds becomes read, counted as
// the space key counts it. Showing another message, or none, before the time is up leaves it
// unread; showing it again starts the time anew. With the preference off (the default) a
// shown message keeps its stored mark until the user changes it.

#include <QObject>
#include <QString>

#include <chrono>
#include <memory>

namespace tavrel {

class BoardBrowser;
class OneShotTimer;
class Preferences;
class ReadingNavigator;

class ReadAfterShown : public QObject
{
    Q_OBJECT

public:
    static constexpr int maxSeconds = 3600;

    // The preferences are read at every shown message, so a change applies from the next one.
    ReadAfterShown(BoardBrowser& browser, ReadingNavigator& navigator, const Preferences& preferences,
                   std::unique_ptr<OneShotTimer> timer, QObject* parent = nullptr);
    ~ReadAfterShown() override;

    // The delay the preferences give, from 0 to maxSeconds.
    static std::chrono::seconds delay(const Preferences& preferences);
    // A shown message waits for its time.
    bool isWaiting() const;

private:
    void messageShown();
    void messageCleared();
    void timeUp();

    BoardBrowser& m_browser;
    ReadingNavigator& m_navigator;
    const Preferences& m_preferences;
    std::unique_ptr<OneShotTimer> m_timer;
    // The waiting message: its board log file and number.
    QString m_boardPath;
    QString m_number;
};

} // namespace tavrel
