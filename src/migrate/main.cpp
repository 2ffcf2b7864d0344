// TavrelMigrate: rewrites the old host names in the communication settings files and board
// log files of Tavrel's data folder, found through Tavrel's preferences file.

#include "migrate/MyObject.h"
#include "platform/desktop/DesktopAlertPanel.h"
#include "store/PreferencesLocation.h"

#include <QApplication>
#include <QWidget>

#include <chrono>

using namespace tavrel;

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationDomain(QStringLiteral("tavrel.org"));
    QCoreApplication::setOrganizationName(QStringLiteral("Tavrel"));
    QCoreApplication::setApplicationName(QStringLiteral("TavrelMigrate"));
    QCoreApplication::setApplicationVersion(QStringLiteral(TAVREL_VERSION));

    DesktopAlertPanel alerts;
    MyObject controller(alerts, preferencesFilePath());
    alerts.setParentWidget(controller.myWindow());
    controller.myWindow()->show();

    // For screenshots and manual checks only: TAVREL_MIGRATE_SHOW_RUN=<milliseconds> starts a
    // conversion at once, pausing that long before each file.
    if (const QString pause = qEnvironmentVariable("TAVREL_MIGRATE_SHOW_RUN"); !pause.isEmpty()) {
        controller.converter().setFilePause(std::chrono::milliseconds(pause.toInt()));
        controller.startConvert();
    }
    return app.exec();
}
