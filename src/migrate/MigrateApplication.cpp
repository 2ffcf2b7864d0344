/*
 * Sets up the Qt application and its identity, then builds the controller with a desktop alert
 * panel tied to the controller's window. It shows that window and runs the event loop until the
 * program quits. The alert panel is declared before the controller, so it outlives the converter
 * that holds a reference to it.
 */
#include "migrate/MigrateApplication.h"

#include "migrate/MyObject.h"
#include "platform/desktop/DesktopAlertPanel.h"
#include "store/PreferencesLocation.h"
#include "uitexts/ProgramInfoOptions.h"
#include "uitexts/UiTexts.h"

#include <QApplication>
#include <QWidget>

#include <optional>

namespace tavrel {

int runTavrelMigrate(int argc, char** argv, const std::function<void(MyObject&)>& afterShow)
{
    // --help and --version need no display and touch no preferences or data folder.
    if (const std::optional<int> answered =
            answerProgramInfo(argc, argv, QStringLiteral("TavrelMigrate"), uiText(u"TavrelMigrateHelp")))
        return *answered;
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationDomain(QStringLiteral("tavrel.org"));
    QCoreApplication::setOrganizationName(QStringLiteral("Tavrel"));
    QCoreApplication::setApplicationName(QStringLiteral("TavrelMigrate"));
    QCoreApplication::setApplicationVersion(QStringLiteral(TAVREL_VERSION));

    DesktopAlertPanel alerts;
    MyObject controller(alerts, preferencesFilePath());
    // The panel's parent is set before the window shows, so every alert of a run already has the
    // window as its parent.
    alerts.setParentWidget(controller.myWindow());
    controller.myWindow()->show();

    // The hook runs before the event loop starts.
    if (afterShow)
        afterShow(controller);
    return app.exec();
}

} // namespace tavrel
