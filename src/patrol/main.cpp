// tavrel-patrol SETTINGS_NAME [--receive-only|--send-only]: one whole patrol of Tavrel's data
// folder without windows, with the ID and password of the keyring; for cron and systemd
// timers. Exit statuses: 0 done, 1 failed, 2 done with failed items, 64 wrong arguments, 75
// the data folder in use, 78 not set up.

#include "app/unattended/CommandLinePatrol.h"
#include "comm/CommunicationRun.h"
#include "comm/CurlTransferFactory.h"
#include "comm/ServiceAccount.h"
#include "platform/system/ConsoleAlertPanel.h"
#include "platform/system/SecretServiceKeychain.h"
#include "platform/system/SyslogSystemLog.h"
#include "store/DataFolder.h"
#include "store/DataFolderLock.h"
#include "store/Preferences.h"
#include "store/PreferencesLocation.h"
#include "store/PropertyList.h"
#include "store/ServiceConfiguration.h"
#include "store/ServiceConfigurationPreference.h"
#include "store/StaleTemporaries.h"
#include "uitexts/UiTexts.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>

#include <csignal>
#include <cstdio>

using namespace tavrel;

namespace {

constexpr char kProgram[] = "tavrel-patrol";

void printLine(FILE* stream, const QString& line)
{
    const QByteArray bytes = line.toLocal8Bit();
    std::fprintf(stream, "%s\n", bytes.constData());
    std::fflush(stream);
}

// A line on standard error naming the program, and the exit code to end with.
int fail(int exitCode, const QString& message)
{
    printLine(stderr, QString::fromLatin1(kProgram) + u": " + message);
    return exitCode;
}

// The lock of the data folder, or the exit code of the refusal.
int lockDataFolder(DataFolderLock& lock)
{
    QString problem;
    if (lock.tryLock(&problem))
        return 0;
    if (!lock.isHeldElsewhere())
        return fail(CommandLinePatrol::Failed, problem);
    return fail(CommandLinePatrol::DataFolderInUse,
                uiText(u"CommandLinePatrolInUse").arg(lock.dataFolderPath(), lock.holderText()) + u' ' +
                    lock.removalAdvice());
}

} // namespace

int main(int argc, char** argv)
{
    // A write past the file size limit then fails with its reason instead of ending the program.
    std::signal(SIGXFSZ, SIG_IGN);
    QCoreApplication app(argc, argv);
    QCoreApplication::setOrganizationDomain(QStringLiteral("tavrel.org"));
    QCoreApplication::setOrganizationName(QStringLiteral("Tavrel"));
    // The name the data folder's lock shows to Tavrel and TavrelMigrate.
    QCoreApplication::setApplicationName(QString::fromLatin1(kProgram));
    QCoreApplication::setApplicationVersion(QStringLiteral(TAVREL_VERSION));

    QCommandLineParser parser;
    parser.setApplicationDescription(uiText(u"CommandLinePatrolDescription"));
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption receiveOnly(QStringLiteral("receive-only"),
                                         uiText(u"CommandLinePatrolReceiveOnly"));
    const QCommandLineOption sendOnly(QStringLiteral("send-only"), uiText(u"CommandLinePatrolSendOnly"));
    parser.addOption(receiveOnly);
    parser.addOption(sendOnly);
    parser.addPositionalArgument(QStringLiteral("SETTINGS_NAME"), uiText(u"CommandLinePatrolSettingsName"));
    if (!parser.parse(app.arguments()))
        return fail(CommandLinePatrol::UsageError, parser.errorText());
    if (parser.isSet(QStringLiteral("help"))) {
        printLine(stdout, parser.helpText());
        return 0;
    }
    if (parser.isSet(QStringLiteral("version"))) {
        printLine(stdout, QString::fromLatin1(kProgram) + u' ' + QCoreApplication::applicationVersion());
        return 0;
    }
    const QStringList names = parser.positionalArguments();
    if (names.size() != 1 || names.first().isEmpty() || (parser.isSet(receiveOnly) && parser.isSet(sendOnly)))
        return fail(CommandLinePatrol::UsageError, uiText(u"CommandLinePatrolUsage"));
    const RunMode mode = parser.isSet(receiveOnly) ? RunMode::Jushin
                         : parser.isSet(sendOnly)  ? RunMode::Soushin
                                                   : RunMode::Junkai;

    // Tavrel's own preferences name the data folder; they are only read here.
    const QString preferencesPath = preferencesFilePath();
    if (!QFileInfo::exists(preferencesPath))
        return fail(CommandLinePatrol::NotSetUp,
                    uiText(u"CommandLinePatrolNoPreferences").arg(preferencesPath));
    QString error;
    if (!PropertyList::readDictionaryFile(preferencesPath, &error))
        return fail(CommandLinePatrol::NotSetUp,
                    uiText(u"CommandLinePatrolBadPreferences").arg(preferencesPath, error));
    Preferences preferences(preferencesPath);
    const QString dataFolderPath = preferences.get(Pref::TVLFolderPath).value_or(QString());
    if (!DataFolder::isValid(dataFolderPath))
        return fail(CommandLinePatrol::NotSetUp,
                    uiText(u"CommandLinePatrolNoDataFolder").arg(dataFolderPath));
    const QString curl = QStringLiteral("/usr/bin/curl");
    if (!QFileInfo::exists(curl))
        return fail(CommandLinePatrol::NotSetUp, uiText(u"NoCURLAlertMessage"));
    const QString cutter = QCoreApplication::applicationDirPath() + QStringLiteral("/tavrelsplit");
    if (!QFileInfo(cutter).isExecutable())
        return fail(CommandLinePatrol::NotSetUp, uiText(u"CommandLinePatrolNoCutter").arg(cutter));

    // Held until the program ends: Tavrel and TavrelMigrate stay out of the folder meanwhile.
    DataFolderLock lock(dataFolderPath);
    if (const int refused = lockDataFolder(lock))
        return refused;
    const DataFolder dataFolder(dataFolderPath);
    dataFolder.repairOptionalFolders();
    // What writes killed with an earlier holder left; nobody else writes the folder now.
    for (const QString& failure : StaleTemporaries::removeFrom(dataFolder).failures)
        fail(0, failure);

    SyslogSystemLog log(kProgram);
    log.setDetailEnabled(preferences.get(Pref::KihonLogDetailOutputCheck));
    ConsoleAlertPanel alerts(kProgram);
    SecretServiceKeychain keychain(log);
    ServiceAccount account(keychain);
    account.readFromKeychain();
    const ServiceConfiguration configuration =
        ServiceConfiguration::withOverrides(serviceConfigurationOverrides(preferences));
    CurlTransferFactory transfers;

    CommandLinePatrol patrol({dataFolder, account, configuration, preferences, alerts, log, transfers, cutter,
                              [](const QString& line) { printLine(stdout, line); },
                              [](const QString& line) { fail(0, line); }});
    QObject::connect(&patrol, &CommandLinePatrol::finished, &app, [&patrol](int exitCode) {
        if (exitCode == CommandLinePatrol::Succeeded) {
            printLine(stdout, uiText(u"CommandLinePatrolFinished"));
        } else if (exitCode == CommandLinePatrol::FinishedWithFailures) {
            // Every failed item, with why; the summary line came when the run ended.
            printLine(stdout, uiText(u"CommandLinePatrolFinishedWithFailures"));
            for (const RunReport::Failure& failure : patrol.run().report().failures())
                printLine(stdout, u"  " + RunReport::failureLine(failure));
        } else if (exitCode == CommandLinePatrol::Failed) {
            fail(0, uiText(u"CommandLinePatrolFailed"));
        }
        QCoreApplication::exit(exitCode);
    });
    patrol.start(names.first(), mode);
    return app.exec();
}
