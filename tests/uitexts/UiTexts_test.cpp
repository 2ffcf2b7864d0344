/*
 * Checks the English and Japanese UI text tables against each other and against the program's
 * sources. Both tables must hold the same keys, each once and with non-empty text, and every key
 * literal passed to uiText, showOkAlert or showOkAlertText anywhere under src must have a text.
 * The source scan finds those calls with one regular expression, cuts out each call's argument
 * list with a parenthesis counter, and collects the string literals inside it that start with an
 * uppercase letter. Lookup is checked for an explicit language, for the current global language,
 * and for the fallback that returns an unknown key unchanged.
 */
#include "support/QtPrinters.h"
#include "uitexts/UiTexts.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>

using namespace tavrel;

namespace {

// The source folder, found from the fixtures folder beside the tests.
QString sourceFolder()
{
    // src lies two folders above the fixtures folder.
    return QDir::cleanPath(QStringLiteral(TAVREL_FIXTURES_DIR "/../../src"));
}

// Counts nesting from the opening parenthesis at `open` and returns the index of its match; for
// "f(a(b))" with open = 1 the depth goes 1, 2, 1, 0 and 6 is returned. Parentheses inside strings
// or comments count as well, and an unbalanced text gives text.size().
qsizetype closingParenthesis(const QString& text, qsizetype open)
{
    int depth = 0;
    for (qsizetype i = open; i < text.size(); ++i) {
        if (text[i] == u'(')
            ++depth;
        else if (text[i] == u')' && --depth == 0)
            return i;
    }
    return text.size();
}

// Every key literal passed to a function that looks up UI texts, anywhere in src/.
QSet<QString> keysUsedInSources()
{
    // The match ends just after the "(", so capturedEnd() - 1 is the index of the opening
    // parenthesis.
    static const QRegularExpression call(
        QStringLiteral(R"re(\b(uiText|showOkAlert|showOkAlertText)\s*\()re"));
    // Only u"Key" and QStringLiteral("Key") literals that start with an uppercase letter and hold
    // only letters, digits and underscores are taken as keys; ordinary sentences and lowercase
    // strings are not.
    static const QRegularExpression literal(
        QStringLiteral(R"re((?:\bu|QStringLiteral\()"([A-Z][A-Za-z0-9_]*)")re"));
    QSet<QString> keys;
    QDirIterator files(sourceFolder(), {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                       QDirIterator::Subdirectories);
    while (files.hasNext()) {
        QFile file(files.next());
        // Files that cannot be opened are skipped without failing the scan.
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QString text = QString::fromUtf8(file.readAll());
        for (auto match = call.globalMatch(text); match.hasNext();) {
            const qsizetype open = match.next().capturedEnd() - 1;
            // The slice runs from the "(" up to, but not including, its ")"; literals in nested
            // calls within the arguments are collected too.
            const QString arguments = text.mid(open, closingParenthesis(text, open) - open);
            for (auto key = literal.globalMatch(arguments); key.hasNext();)
                keys.insert(key.next().captured(1));
        }
    }
    return keys;
}

} // namespace

TEST(UiTexts, BothLanguagesHaveTheSameKeysEachOnceAndNoEmptyText)
{
    const QStringList english = uiTextKeys(UiLanguage::English);
    const QStringList japanese = uiTextKeys(UiLanguage::Japanese);
    const QSet<QString> englishSet(english.begin(), english.end());
    const QSet<QString> japaneseSet(japanese.begin(), japanese.end());
    // A key listed twice makes the set smaller than the list.
    EXPECT_EQ(englishSet.size(), english.size()) << "a key appears twice in the English table";
    EXPECT_EQ(japaneseSet.size(), japanese.size()) << "a key appears twice in the Japanese table";
    EXPECT_EQ(englishSet - japaneseSet, QSet<QString>()) << "keys missing in Japanese";
    EXPECT_EQ(japaneseSet - englishSet, QSet<QString>()) << "keys missing in English";
    for (const QString& key : english) {
        SCOPED_TRACE(key.toStdString());
        EXPECT_FALSE(uiText(key, UiLanguage::English).isEmpty());
        EXPECT_FALSE(uiText(key, UiLanguage::Japanese).isEmpty());
    }
}

TEST(UiTexts, EveryKeyUsedInTheSourcesHasTexts)
{
    const QSet<QString> used = keysUsedInSources();
    // The scan itself must see the keys of this area, or it proves nothing.
    ASSERT_TRUE(used.contains(QStringLiteral("CouldNotCreateTVLFolderAlertMessage")));
    ASSERT_TRUE(used.contains(QStringLiteral("CouldNotReadTsushinSetteiFileErrorTitle")));
    // The English keys suffice as the known set, because the first test requires both tables to
    // hold the same keys.
    const QStringList keys = uiTextKeys(UiLanguage::English);
    const QSet<QString> known(keys.begin(), keys.end());
    EXPECT_EQ(used - known, QSet<QString>()) << "keys used in src/ without texts";
}

TEST(UiTexts, LooksUpByLanguageAndFallsBackToTheKey)
{
    EXPECT_EQ(uiText(u"OK", UiLanguage::English), QStringLiteral("OK"));
    EXPECT_NE(uiText(u"CouldNotCreateAlertTitle", UiLanguage::English),
              uiText(u"CouldNotCreateAlertTitle", UiLanguage::Japanese));
    // An unknown key comes back unchanged instead of as an empty string.
    EXPECT_EQ(uiText(u"NoSuchKeyAnywhere", UiLanguage::Japanese), QStringLiteral("NoSuchKeyAnywhere"));

    // The global language is saved and restored so later tests are unaffected.
    const UiLanguage before = uiLanguage();
    setUiLanguage(UiLanguage::Japanese);
    EXPECT_EQ(uiText(u"StopTsushinAlertTitle"), uiText(u"StopTsushinAlertTitle", UiLanguage::Japanese));
    setUiLanguage(UiLanguage::English);
    EXPECT_EQ(uiText(u"StopTsushinAlertTitle"), uiText(u"StopTsushinAlertTitle", UiLanguage::English));
    setUiLanguage(before);
}
