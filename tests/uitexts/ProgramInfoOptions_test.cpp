// --help and --version: which command lines ask for them, what is printed, and a standard
// output that cannot take the answer.

#include "support/QtPrinters.h"
#include "uitexts/ProgramInfoOptions.h"
#include "uitexts/UiTexts.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

using namespace tavrel;

namespace {

// One parameter row: the command line given to programInfoRequest and the request it must yield;
// `name` doubles as the test name through the generator lambda below, so it may hold only letters,
// digits and underscores.
struct RequestCase
{
    const char* name;
    QStringList arguments;
    ProgramInfoRequest expected;
};

// gtest calls this overload to print a parameter in failure messages and test listings, so a
// failing row is shown by its name rather than as raw bytes of the struct.
void PrintTo(const RequestCase& row, std::ostream* os)
{
    *os << row.name;
}

class ProgramInfoRequestTest : public ::testing::TestWithParam<RequestCase>
{};

TEST_P(ProgramInfoRequestTest, FindsTheFirstInfoOptionBeforeTheEndOfOptions)
{
    EXPECT_EQ(programInfoRequest(GetParam().arguments), GetParam().expected);
}

// The rows pin the scanning rules: Qt's own options such as "-platform offscreen" and file paths
// do not stop the search, the earliest info option wins ("--version --help" gives Version), "--"
// ends the options so a later "--help" is a file name, and matching is exact and case-sensitive
// ("--helpme", "-version" and "--Help" all give None).
INSTANTIATE_TEST_SUITE_P(
    CommandLines, ProgramInfoRequestTest,
    ::testing::Values(
        RequestCase{"Nothing", {}, ProgramInfoRequest::None},
        RequestCase{"LongHelp", {u"--help"_qs}, ProgramInfoRequest::Help},
        RequestCase{"ShortHelp", {u"-h"_qs}, ProgramInfoRequest::Help},
        RequestCase{"LongVersion", {u"--version"_qs}, ProgramInfoRequest::Version},
        RequestCase{"ShortVersion", {u"-v"_qs}, ProgramInfoRequest::Version},
        RequestCase{"AfterAFile", {u"/tmp/Daily"_qs, u"--version"_qs}, ProgramInfoRequest::Version},
        RequestCase{
            "AfterQtsOwnOptions", {u"-platform"_qs, u"offscreen"_qs, u"--help"_qs}, ProgramInfoRequest::Help},
        RequestCase{"FirstOneWins", {u"--version"_qs, u"--help"_qs}, ProgramInfoRequest::Version},
        RequestCase{"FilesOnly", {u"/tmp/Daily"_qs, u"BRD01"_qs}, ProgramInfoRequest::None},
        RequestCase{"AFileNamedLikeAnOptionAfterTheEnd", {u"--"_qs, u"--help"_qs}, ProgramInfoRequest::None},
        RequestCase{
            "NotQuiteTheOption", {u"--helpme"_qs, u"-version"_qs, u"--Help"_qs}, ProgramInfoRequest::None}),
    [](const ::testing::TestParamInfo<RequestCase>& info) { return std::string(info.param.name); });

TEST(ProgramInfoText, VersionIsTheProgramAndItsVersionOnOneLine)
{
    // For Version the help text argument is ignored; the expected output is the program name, a
    // space, the build's version and a newline.
    EXPECT_EQ(programInfoText(ProgramInfoRequest::Version, u"tavrelsplit"_qs, u"unused"_qs),
              u"tavrelsplit " TAVREL_VERSION "\n"_qs);
    // None produces no text at all, so a caller has nothing to print.
    EXPECT_TRUE(programInfoText(ProgramInfoRequest::None, u"tavrelsplit"_qs, u"help"_qs).isEmpty());
}

TEST(ProgramInfoText, HelpIsTheProgramsTextWithTheOptionsInTheUsersLanguage)
{
    // The language is global state; it is saved here and restored after the loop so later tests
    // run in the language they started with.
    const UiLanguage before = uiLanguage();
    for (const UiLanguage language : {UiLanguage::English, UiLanguage::Japanese}) {
        setUiLanguage(language);
        const QString help = uiText(u"TavrelsplitHelp");
        const QString text = programInfoText(ProgramInfoRequest::Help, u"tavrelsplit"_qs, help);
        EXPECT_TRUE(text.startsWith(help + u"\n\n")) << text.toStdString();
        EXPECT_TRUE(text.contains(uiText(u"ProgramInfoOptions", language))) << text.toStdString();
        EXPECT_TRUE(text.contains(u"--help"_qs) && text.contains(u"--version"_qs)) << text.toStdString();
        EXPECT_TRUE(text.endsWith(u'\n'));
    }
    setUiLanguage(before);
    // Without this check the per-language containment test above would pass even if both languages
    // shared one options text.
    EXPECT_NE(uiText(u"ProgramInfoOptions", UiLanguage::English),
              uiText(u"ProgramInfoOptions", UiLanguage::Japanese));
}

// Standard output on /dev/full for one call, then back.
class FullStandardOutput
{
public:
    // stdout is flushed first so earlier buffered output reaches the real standard output, not
    // /dev/full. The original descriptor is kept with dup, and the /dev/full descriptor is closed
    // once dup2 has copied it. `m_redirected` is true only when all three calls succeeded.
    FullStandardOutput()
    {
        std::fflush(stdout);
        m_saved = ::dup(STDOUT_FILENO);
        const int full = ::open("/dev/full", O_WRONLY);
        m_redirected = m_saved >= 0 && full >= 0 && ::dup2(full, STDOUT_FILENO) >= 0;
        if (full >= 0)
            ::close(full);
    }
    // clearerr resets the error flag that the failed write set on the stdout stream, so later
    // output is not taken as failed; the original descriptor is put back only if it was saved.
    ~FullStandardOutput()
    {
        std::clearerr(stdout);
        if (m_saved >= 0) {
            ::dup2(m_saved, STDOUT_FILENO);
            ::close(m_saved);
        }
    }
    bool redirected() const { return m_redirected; }

private:
    int m_saved = -1;
    bool m_redirected = false;
};

TEST(AnswerProgramInfo, AnswersOnlyWhenAskedAndFailsWhenStandardOutputCannotTakeIt)
{
    const char* plain[] = {"tavrelsplit", "/tmp/BRD01", "/tmp/BRD01.1"};
    // Plain file arguments are not answered: nullopt tells the caller to go on with normal work.
    EXPECT_EQ(answerProgramInfo(3, plain, u"tavrelsplit"_qs, u"help"_qs), std::nullopt);

    const char* version[] = {"tavrelsplit", "--version"};
    // An answered request returns exit status 0.
    EXPECT_EQ(answerProgramInfo(2, version, u"tavrelsplit"_qs, u"help"_qs), std::optional<int>(0));

    std::optional<int> answered;
    {
        FullStandardOutput full;
        ASSERT_TRUE(full.redirected()) << "/dev/full could not take standard output's place";
        // Writes to /dev/full fail with "no space left on device", so answering must report exit
        // status 1.
        answered = answerProgramInfo(2, version, u"tavrelsplit"_qs, u"help"_qs);
    }
    EXPECT_EQ(answered, std::optional<int>(1));
}

} // namespace
