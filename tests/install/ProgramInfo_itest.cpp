// Every installed program answers --help and --version (and -h, -v) with exit status 0 and
// its text on standard output, before it needs a display or reads its preferences: the
// platform given to Qt does not exist, so a program that made its application object first
// would end abnormally instead, and the configuration folder must stay empty.

#include "InstallSupport.h"
#include "support/QtPrinters.h"
#include "support/TempDir.h"

#include <QDir>

#include <gtest/gtest.h>

using namespace tavrel;
using namespace tavrel::test;

namespace {

struct InfoOption
{
    const char* option;
    bool version;
};

TEST_F(InstallTest, EveryInstalledProgramAnswersHelpAndVersionWithoutADisplayOrPreferences)
{
    const InfoOption options[] = {{"--version", true}, {"-v", true}, {"--help", false}, {"-h", false}};
    for (const QString& program : installedPrograms()) {
        for (const InfoOption& option : options) {
            SCOPED_TRACE(QString(program + u' ' + QLatin1StringView(option.option)).toStdString());
            TempDir home;
            const QString config = home.makeDir(u"config"_qs);
            QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
            environment.remove(u"DISPLAY"_qs);
            environment.remove(u"WAYLAND_DISPLAY"_qs);
            environment.remove(u"LANGUAGE"_qs);
            environment.insert(u"QT_QPA_PLATFORM"_qs, u"tavrel-no-such-platform"_qs);
            environment.insert(u"LC_ALL"_qs, u"C.UTF-8"_qs);
            environment.insert(u"XDG_CONFIG_HOME"_qs, config);
            const Finished answer =
                run(installed(u"bin/"_qs + program), {QLatin1StringView(option.option)}, environment, 30000);
            EXPECT_EQ(answer.exitCode, 0) << answer.all().toStdString();
            EXPECT_EQ(answer.errors, QString());
            if (option.version) {
                EXPECT_EQ(answer.output, program + u" " TAVREL_VERSION "\n");
            } else {
                EXPECT_TRUE(answer.output.contains(u"Usage: "_qs)) << answer.output.toStdString();
                EXPECT_TRUE(answer.output.contains(program)) << answer.output.toStdString();
                EXPECT_TRUE(answer.output.contains(u"--version"_qs)) << answer.output.toStdString();
            }
            EXPECT_TRUE(QDir(config).isEmpty()) << "the program wrote into its configuration folder";
        }
    }
}

} // namespace
