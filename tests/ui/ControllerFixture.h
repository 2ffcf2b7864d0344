/*
 * Sets up each test with a temporary folder, a preferences file inside it and an executable path
 * at bin/curl holding only a shell line. The controller itself is built only when the test calls
 * make or start. makeDataFolder has to run before board, because board reads the data folder path
 * back from the preferences. The fakes and the quits counter are fixture members, so a test can
 * inspect what the controller did to them.
 */
#pragma once

// The main controller over platform fakes, a temporary preferences file and data folder.

#include "app/BrowserTestSupport.h"
#include "platform/FakeAddressBook.h"
#include "platform/FakeAlertPanel.h"
#include "platform/FakeFilePanel.h"
#include "platform/FakeFolderPanel.h"
#include "platform/FakeKeychain.h"
#include "platform/FakeSavePanel.h"
#include "platform/FakeSystemLog.h"
#include "platform/FakeTrash.h"
#include "platform/FakeUrlOpener.h"
#include "store/DataFolder.h"
#include "store/Preferences.h"
#include "support/TempDir.h"
#include "ui/shell/DodOvozaController.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <memory>

namespace tavrel::test {

class ControllerFixture : public ::testing::Test
{
protected:
    // Both initializers use dir, which works only because dir is declared before preferences and
    // curlPath.
    ControllerFixture()
        : preferences(std::make_unique<Preferences>(dir.filePath(QStringLiteral("prefs.plist"))))
        , curlPath(dir.writeFile(QStringLiteral("bin/curl"), "#!/bin/sh\n"))
    {}

    // A valid data folder inside the temporary folder, stored in the preferences.
    QString makeDataFolder()
    {
        const QString path = DataFolder::create(dir.makeDir(QStringLiteral("data"))).value();
        preferences->set(Pref::TVLFolderPath, path);
        return path;
    }

    QString board(const QString& id, const QString& forum, const QList<Msg>& msgs)
    {
        // Calls value() on the stored path, so this depends on makeDataFolder having been called
        // first.
        return writeBoard(DataFolder(preferences->get(Pref::TVLFolderPath).value()).warehousePath() + u'/' +
                              id,
                          makeHeader(id, forum, msgs), msgs);
    }

    DodOvozaController& make()
    {
        // Assigning here destroys any earlier controller once the new one has been built. Calling
        // make a second time therefore starts over with the same fakes and preferences.
        controller = std::make_unique<DodOvozaController>(
            DodOvozaController::Platform{alerts, folders, files, keychain, log, trash, *preferences, curlPath,
                                         binaryDir() + QStringLiteral("/tavrelsplit"), [this] { ++quits; },
                                         &urls, &saves, &addressBook, timedPatrolMinute});
        return *controller;
    }

    // Builds the controller and starts it; the start's answer.
    bool start() { return make().applicationDidFinishLaunching(); }

    TempDir dir;
    std::unique_ptr<Preferences> preferences;
    QString curlPath;
    FakeAlertPanel alerts;
    FakeFolderPanel folders;
    FakeFilePanel files;
    FakeKeychain keychain;
    FakeSystemLog log;
    FakeTrash trash;
    FakeUrlOpener urls;
    FakeSavePanel saves;
    FakeAddressBook addressBook;
    // Counts the calls of the quit callback that make hands to the controller.
    int quits = 0;
    // How long a minute of the timed patrol's interval lasts.
    std::chrono::milliseconds timedPatrolMinute = std::chrono::minutes(1);
    // Declared last, so it is destroyed first, before the fakes and preferences it holds
    // references to.
    std::unique_ptr<DodOvozaController> controller;
};

} // namespace tavrel::test
