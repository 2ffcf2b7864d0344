/*
 * Static helpers that move the main window's frame and pane sizes between the window and the
 * preferences. The frame is stored as the Base64 text of the window's geometry bytes. Pane height
 * goes through ViewGeometry both ways, so restore and save stay inverse.
 */
#include "ui/shell/MainWindowState.h"

#include "app/browse/ViewGeometry.h"
#include "store/Preferences.h"
#include "ui/browse/BrowserViewBinder.h"
#include "ui/browse/TavrelWindow.h"

#include <QByteArray>

namespace tavrel {

void MainWindowState::restoreFrame(TavrelWindow& window, const Preferences& preferences)
{
    // A missing preference leaves the window's current frame untouched.
    if (const auto geometry = preferences.get(Pref::TavrelWindowGeometry))
        window.restoreGeometry(QByteArray::fromBase64(geometry->toLatin1()));
}

void MainWindowState::restorePaneSizes(TavrelWindow& window, const Preferences& preferences)
{
    if (const auto height = preferences.get(Pref::HatsugenTitleTableFrameSizeHeight))
        window.setMessageListPaneHeight(ViewGeometry::messageListPaneHeight(*height));
    if (const auto width = preferences.get(Pref::KaigishitsuTableFrameSizeWidth))
        window.setBoardPaneWidth(int(*width));
}

void MainWindowState::save(TavrelWindow& window, BrowserViewBinder& binder, Preferences& preferences)
{
    preferences.set(Pref::TavrelWindowGeometry, QString::fromLatin1(window.saveGeometry().toBase64()));
    // The binder writes the message list's column state itself, alongside the sizes written here.
    binder.saveColumnState();
    preferences.set(Pref::HatsugenTitleTableFrameSizeHeight,
                    ViewGeometry::storedMessageListHeight(window.messageListPaneHeight()));
    preferences.set(Pref::KaigishitsuTableFrameSizeWidth, window.boardPaneWidth());
}

} // namespace tavrel
