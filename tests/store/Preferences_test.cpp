/*
 * Tests the store that keeps the program's settings in a property-list file, checking the file on
 * disk as well as the values read back. Each test opens a `Preferences` on a temporary path and
 * sets values through typed `Pref` keys. It then either syncs or lets the store write by itself.
 * The result is checked twice: the raw file is read with `PropertyList`, and a second
 * `Preferences` opens the same path. The tests cover defaults, stored forms, conversion of stored
 * values of unexpected types, start defaults, keys the store does not know, broken files, failed
 * writes and deferred writes.
 */
#include "store/Preferences.h"
#include "store/PreferencesLocation.h"
#include "store/PropertyList.h"
#include "store/ProxyScope.h"
#include "store/ServiceConfigurationPreference.h"
#include "support/QtPrinters.h"
#include "support/TempDir.h"
#include "uitexts/UiTexts.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <functional>

using namespace tavrel;
using tavrel::test::TempDir;

namespace {

// Reads the file as a plain dictionary, without going through `Preferences`, so tests see the
// exact forms stored. A failed read is reported as a test failure and yields an empty dictionary,
// so the caller's lookups still run and fail one by one.
PlistDict readRaw(const QString& path)
{
    QString error;
    const std::optional<PlistDict> dict = PropertyList::readDictionaryFile(path, &error);
    EXPECT_TRUE(dict) << error.toStdString();
    return dict.value_or(PlistDict());
}

// While it lives, the process can open no new file (its descriptor limit is 0): every write of
// a new file fails at its start, even for root.
class NoNewFiles
{
public:
    NoNewFiles()
    {
        // The old limits are saved before anything is changed, so the destructor can put them
        // back. Only the soft limit is lowered and the hard limit is kept, so raising the soft
        // limit again needs no privilege.
        getrlimit(RLIMIT_NOFILE, &m_old);
        rlimit none = m_old;
        none.rlim_cur = 0;
        setrlimit(RLIMIT_NOFILE, &none);
    }
    ~NoNewFiles() { setrlimit(RLIMIT_NOFILE, &m_old); }

private:
    // Holds the limits seen at construction; it starts zeroed in case `getrlimit` leaves it
    // untouched.
    rlimit m_old{};
};

} // namespace

// A path with no file behind it: every getter returns the key's default. Optional keys are empty,
// so `EXPECT_FALSE` is true for them. A missing file also leaves `problem()` empty.
TEST(Preferences, DefaultsWhenNothingIsStored)
{
    TempDir dir;
    Preferences prefs(dir.filePath(QStringLiteral("prefs.plist")));
    EXPECT_FALSE(prefs.get(Pref::TVLFolderPath));
    EXPECT_EQ(prefs.get(Pref::HandleName), QString());
    EXPECT_FALSE(prefs.get(Pref::IsSakujo));
    EXPECT_EQ(prefs.get(Pref::SakujoDay), 30);
    EXPECT_EQ(prefs.get(Pref::HatsugenIntervalTime), 31);
    EXPECT_EQ(prefs.get(Pref::DefaultInyouFu), uiText(u"DefaultInyouFu"));
    EXPECT_EQ(prefs.get(Pref::KetaSoroeSetteiChi), 75);
    EXPECT_FALSE(prefs.get(Pref::HyoujiMessageUseFont));
    // Colours default per key: the text background to opaque white, the unread title to opaque
    // black.
    EXPECT_EQ(prefs.get(Pref::TextBackGroundColor), (RgbaColor{1, 1, 1, 1}));
    EXPECT_EQ(prefs.get(Pref::MidokuMessageTitleColor), (RgbaColor{0, 0, 0, 1}));
    EXPECT_EQ(prefs.get(Pref::TitleHyoujiJun), TitleOrder::Bangou);
    EXPECT_FALSE(prefs.get(Pref::TextBrowserBairitsu));
    EXPECT_FALSE(prefs.get(Pref::HatsugenTitleTableFrameSizeHeight));
    EXPECT_FALSE(prefs.get(Pref::MessageEditorContentsFontSize));
    EXPECT_FALSE(prefs.get(Pref::KihonLogDetailOutputCheck));
    // The version key defaults to the build's own version macro rather than to a fixed text.
    EXPECT_EQ(prefs.get(Pref::MyVersion), QStringLiteral(TAVREL_VERSION));
    EXPECT_FALSE(prefs.get(Pref::IsUseProxyAllAccess));
    EXPECT_TRUE(allAccessProxy(prefs).isEmpty());
    EXPECT_TRUE(prefs.get(Pref::SignatureArray).isEmpty());
    EXPECT_TRUE(serviceConfigurationOverrides(prefs).isEmpty());
    EXPECT_TRUE(prefs.problem().isEmpty());
}

// Sets one key of each kind and syncs. It then checks both the raw file and a fresh instance that
// reads it back.
TEST(Preferences, ValuesSurviveTheFileInTheirStoredForms)
{
    TempDir dir;
    const QString path = dir.filePath(QStringLiteral("prefs.plist"));
    const QVariantList signatures = {QVariantMap{{QStringLiteral("Description"), QStringLiteral("work")},
                                                 {QStringLiteral("Contents"), QStringLiteral("-- \nTaro")}}};
    {
        Preferences prefs(path);
        prefs.set(Pref::TVLFolderPath, QStringLiteral("/home/u/TavrelFolder"));
        prefs.set(Pref::HandleName, QStringLiteral("太郎"));
        prefs.set(Pref::IsSakujo, false);
        prefs.set(Pref::SakujoDay, 14);
        prefs.set(Pref::HatsugenIntervalTime, 7.5);
        prefs.set(Pref::KetaSoroeSetteiChi, 60);
        prefs.set(Pref::CompletePageScrollFlag, true);
        prefs.set(Pref::MidokuMessageTitleColor, {0.25, 0.5, 0.75, 1});
        prefs.set(Pref::TitleHyoujiJun, TitleOrder::Tree);
        prefs.set(Pref::TextBrowserBairitsu, 1.5);
        setAllAccessProxy(
            prefs, {QStringLiteral("proxy.example.com"), QStringLiteral("8080"), QString(), QString()});
        prefs.set(Pref::IsUseProxyAllAccess, true);
        prefs.set(Pref::SignatureArray, signatures);
        prefs.set(Pref::ServiceConfiguration,
                  QVariantMap{{QStringLiteral("ForumHost"), QStringLiteral("forum.example.org")}});
        // Syncs inside the block, so the file is complete before the raw read and the second
        // instance below.
        ASSERT_TRUE(prefs.sync());
    }

    const PlistDict raw = readRaw(path);
    // Numbers in this form are written as text with six decimals, e.g. 14 becomes "14.000000" and
    // 7.5 becomes "7.500000". `KetaSoroeSetteiChi` stays a real integer and
    // `CompletePageScrollFlag` a real boolean.
    EXPECT_EQ(raw.value(u"SakujoDay"), PlistValue(u"14.000000"));
    EXPECT_EQ(raw.value(u"HatsugenIntervalTime"), PlistValue(u"7.500000"));
    EXPECT_EQ(raw.value(u"TextBrowserBairitsu"), PlistValue(u"1.500000"));
    // A false flag in the YES/NO form is written out as "NO", not dropped from the file.
    EXPECT_EQ(raw.value(u"IsSakujo"), PlistValue(u"NO")); // stored, not absent
    EXPECT_EQ(raw.value(u"KetaSoroeSetteiChi"), PlistValue(qint64(60)));
    EXPECT_EQ(raw.value(u"CompletePageScrollFlag"), PlistValue(true));
    EXPECT_EQ(raw.value(u"TitleHyoujiJun"), PlistValue(u"Tree"));

    // A second instance on the same path shows that every stored form converts back to the typed
    // value that was set.
    Preferences again(path);
    EXPECT_EQ(again.get(Pref::TVLFolderPath), QStringLiteral("/home/u/TavrelFolder"));
    EXPECT_EQ(again.get(Pref::HandleName), QStringLiteral("太郎"));
    EXPECT_FALSE(again.get(Pref::IsSakujo));
    EXPECT_EQ(again.get(Pref::SakujoDay), 14);
    EXPECT_EQ(again.get(Pref::HatsugenIntervalTime), 7.5);
    EXPECT_EQ(again.get(Pref::KetaSoroeSetteiChi), 60);
    EXPECT_TRUE(again.get(Pref::CompletePageScrollFlag));
    EXPECT_EQ(again.get(Pref::MidokuMessageTitleColor), (RgbaColor{0.25, 0.5, 0.75, 1}));
    EXPECT_EQ(again.get(Pref::TitleHyoujiJun), TitleOrder::Tree);
    EXPECT_EQ(again.get(Pref::TextBrowserBairitsu), 1.5);
    EXPECT_TRUE(again.get(Pref::IsUseProxyAllAccess));
    EXPECT_EQ(allAccessProxy(again).httpProxyPort, QStringLiteral("8080"));
    EXPECT_EQ(again.get(Pref::SignatureArray), signatures);
    EXPECT_EQ(serviceConfigurationOverrides(again).value(QStringLiteral("ForumHost")),
              QVariant(QStringLiteral("forum.example.org")));
}

// Each case plants one key holding a value of an unexpected kind, then reads it through the typed
// getter. Text numbers take their leading number: " 12.5 days" gives 12.5 and "1e2" gives 100.
// Text with no digits, or that overflows like "1e999", gives 0. A dictionary gives the key's
// default instead, 31. Integers drop the fraction (72.9 gives 72) and clamp at `INT_MAX`.
TEST(Preferences, ValuesOfUnexpectedTypesAreConverted)
{
    struct Case
    {
        const char* name;
        QString key;
        PlistValue stored;
        std::function<QVariant(const Preferences&)> read;
        QVariant expected;
    };
    // Each reader wraps its typed result in a `QVariant`, so one `Case` type can hold bool,
    // double, int and text expectations.
    const auto sakujo = [](const Preferences& p) { return QVariant(p.get(Pref::IsSakujo)); };
    const auto scroll = [](const Preferences& p) { return QVariant(p.get(Pref::CompletePageScrollFlag)); };
    const auto days = [](const Preferences& p) { return QVariant(p.get(Pref::SakujoDay)); };
    const auto interval = [](const Preferences& p) { return QVariant(p.get(Pref::HatsugenIntervalTime)); };
    const auto width = [](const Preferences& p) { return QVariant(p.get(Pref::KetaSoroeSetteiChi)); };
    const auto handle = [](const Preferences& p) { return QVariant(p.get(Pref::HandleName)); };
    // Reduced to "is it Tree", so the case-sensitive match on "Tree" can be compared as a bool.
    const auto order = [](const Preferences& p) {
        return QVariant(p.get(Pref::TitleHyoujiJun) == TitleOrder::Tree);
    };
    const Case cases[] = {
        {"flag from YES", QStringLiteral("IsSakujo"), PlistValue(u"YES"), sakujo, true},
        {"flag from NO", QStringLiteral("IsSakujo"), PlistValue(u"NO"), sakujo, false},
        {"flag from a boolean", QStringLiteral("IsSakujo"), PlistValue(true), sakujo, true},
        {"flag from text YES", QStringLiteral("CompletePageScrollFlag"), PlistValue(u"YES"), scroll, true},
        {"flag from a number", QStringLiteral("CompletePageScrollFlag"), PlistValue(qint64(1)), scroll, true},
        {"flag from zero", QStringLiteral("CompletePageScrollFlag"), PlistValue(0.0), scroll, false},
        {"flag from a list", QStringLiteral("CompletePageScrollFlag"), PlistValue(PlistArray{true}), scroll,
         false},
        {"number from an integer", QStringLiteral("SakujoDay"), PlistValue(qint64(7)), days, 7.0},
        {"number from leading text", QStringLiteral("SakujoDay"), PlistValue(u" 12.5 days"), days, 12.5},
        {"number from exponent text", QStringLiteral("SakujoDay"), PlistValue(u"1e2"), days, 100.0},
        {"number from no digits", QStringLiteral("HatsugenIntervalTime"), PlistValue(u"soon"), interval, 0.0},
        {"number from huge text", QStringLiteral("HatsugenIntervalTime"), PlistValue(u"1e999"), interval,
         0.0},
        {"number from a dictionary", QStringLiteral("HatsugenIntervalTime"), PlistValue(PlistDict()),
         interval, 31.0},
        {"integer from text", QStringLiteral("KetaSoroeSetteiChi"), PlistValue(u"60 columns"), width, 60},
        {"integer from a real", QStringLiteral("KetaSoroeSetteiChi"), PlistValue(72.9), width, 72},
        {"integer clamps", QStringLiteral("KetaSoroeSetteiChi"), PlistValue(u"99999999999"), width, INT_MAX},
        {"text from a number", QStringLiteral("HandleName"), PlistValue(qint64(42)), handle,
         QStringLiteral("42")},
        {"order needs exactly Tree", QStringLiteral("TitleHyoujiJun"), PlistValue(u"tree"), order, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh folder per case keeps one case's file from leaking into the next.
        TempDir dir;
        const QString path = dir.filePath(QStringLiteral("prefs.plist"));
        // Written through `PropertyList` directly, because `Preferences::set` would store the
        // key's own form.
        ASSERT_TRUE(PropertyList::writeFile(path, PlistDict{{c.key, c.stored}}));
        Preferences prefs(path);
        EXPECT_EQ(c.read(prefs), c.expected);
    }
}

// Colours are stored as four keys ending in Red, Green, Blue and Alpha. The unread-title colour
// lacks Alpha here, so all of it falls back to opaque black. The background has only Red, which is
// used while each missing part takes its default: {0.5, 1, 1, 1}.
TEST(Preferences, ColoursNeedAllFourComponentsForTheUnreadTitle)
{
    TempDir dir;
    const QString path = dir.filePath(QStringLiteral("prefs.plist"));
    ASSERT_TRUE(PropertyList::writeFile(path, PlistDict{{QStringLiteral("MidokuMessageTitleColorRed"), 1.0},
                                                        {QStringLiteral("MidokuMessageTitleColorGreen"), 0.5},
                                                        {QStringLiteral("MidokuMessageTitleColorBlue"), 0.5},
                                                        {QStringLiteral("TextBackGroundColorRed"), 0.5}}));
    Preferences prefs(path);
    EXPECT_EQ(prefs.get(Pref::MidokuMessageTitleColor), (RgbaColor{0, 0, 0, 1}));
    EXPECT_EQ(prefs.get(Pref::TextBackGroundColor), (RgbaColor{0.5, 1, 1, 1}));
}

// `writeStartDefaults` stores default values into the file itself. It also sets the version to the
// one it is given.
TEST(Preferences, StartDefaultsFillOnlyWhatIsMissingAndAlwaysTheVersion)
{
    TempDir dir;
    {
        Preferences fresh(dir.filePath(QStringLiteral("fresh.plist")));
        fresh.writeStartDefaults(QStringLiteral("2.0"));
        // `value()` returns the raw stored variant, so this shows the default is really in the
        // file and not just supplied on read.
        EXPECT_EQ(fresh.value(QStringLiteral("KetaSoroeSetteiChi")), QVariant(75));
        for (const char* part : {"Red", "Green", "Blue", "Alpha"})
            EXPECT_EQ(fresh.value(QStringLiteral("TextBackGroundColor") + QLatin1String(part)),
                      QVariant(1.0));
        EXPECT_EQ(fresh.get(Pref::MyVersion), QStringLiteral("2.0"));
    }

    // A used file keeps its own values; only the version is overwritten, from "1.0" to "2.0".
    const QString path = dir.filePath(QStringLiteral("used.plist"));
    ASSERT_TRUE(PropertyList::writeFile(path, PlistDict{{QStringLiteral("KetaSoroeSetteiChi"), qint64(60)},
                                                        {QStringLiteral("TextBackGroundColorRed"), 0.5},
                                                        {QStringLiteral("MyVersion"), u"1.0"}}));
    Preferences used(path);
    used.writeStartDefaults(QStringLiteral("2.0"));
    EXPECT_EQ(used.get(Pref::KetaSoroeSetteiChi), 60);
    // With Red already stored, the background colour counts as present, so none of its other parts
    // is added.
    EXPECT_FALSE(used.contains(QStringLiteral("TextBackGroundColorGreen")));
    EXPECT_EQ(used.get(Pref::MyVersion), QStringLiteral("2.0"));
}

TEST(Preferences, TheSharedPathFindsTheFileTheApplicationWrote)
{
    // Relies on `XDG_CONFIG_HOME` being set by the test environment. The default path is that
    // folder plus the domain name and ".plist".
    const QString path = preferencesFilePath();
    EXPECT_EQ(path, QString::fromLocal8Bit(qgetenv("XDG_CONFIG_HOME")) + u'/' + preferencesDomain() +
                        QStringLiteral(".plist"));
    {
        Preferences prefs;
        EXPECT_EQ(prefs.filePath(), path);
        prefs.set(Pref::TVLFolderPath, QStringLiteral("/data/TavrelFolder"));
        ASSERT_TRUE(prefs.sync());
    }
    // What the host converter does: read the file as a plain property list.
    EXPECT_EQ(readRaw(path).string(u"TVLFolderPath"), QStringLiteral("/data/TavrelFolder"));

    // Deleting the preferences forgets the data folder.
    ASSERT_TRUE(QFile::remove(path));
    // A new instance after the file is removed finds nothing, so no earlier value is carried over.
    Preferences fresh;
    EXPECT_FALSE(fresh.get(Pref::TVLFolderPath));
}

// Keys the store has no entry for, here an array and a UTC date, must pass through a rewrite
// unchanged. A file that cannot be parsed is kept beside the new one.
TEST(Preferences, UnknownKeysSurviveAndABrokenFileIsSetAside)
{
    TempDir dir;
    const QString path = dir.filePath(QStringLiteral("prefs.plist"));
    ASSERT_TRUE(PropertyList::writeFile(
        path, PlistDict{{QStringLiteral("DodOvozaKeijibanOutlineView"), PlistArray{u"a", u"b"}},
                        {QStringLiteral("SomeoneElsesKey"),
                         QDateTime(QDate(2004, 5, 6), QTime(7, 8, 9), Qt::UTC)}}));
    {
        Preferences prefs(path);
        prefs.set(Pref::HandleName, QStringLiteral("x"));
        ASSERT_TRUE(prefs.sync());
    }
    const PlistDict raw = readRaw(path);
    EXPECT_EQ(raw.value(u"DodOvozaKeijibanOutlineView"), PlistValue(PlistArray{u"a", u"b"}));
    EXPECT_EQ(raw.value(u"SomeoneElsesKey").toDate(), QDateTime(QDate(2004, 5, 6), QTime(7, 8, 9), Qt::UTC));

    // The bare ampersand and the missing closing tags make this unreadable XML.
    const QByteArray broken = "<?xml version=\"1.0\"?><plist><dict><key>HandleName</key><string>a & b";
    tavrel::test::TempDir other;
    const QString brokenPath = other.writeFile(QStringLiteral("prefs.plist"), broken);
    {
        Preferences prefs(brokenPath);
        // `problem()` reports the failed parse, but the instance stays usable and can still be
        // written.
        EXPECT_FALSE(prefs.problem().isEmpty());
        prefs.set(Pref::HandleName, QStringLiteral("new"));
        ASSERT_TRUE(prefs.sync());
    }
    // The unreadable file is moved to the same name plus ".broken", byte for byte, before the new
    // file is written.
    EXPECT_EQ(tavrel::test::readFile(brokenPath + QStringLiteral(".broken")), broken);
    EXPECT_EQ(readRaw(brokenPath).string(u"HandleName"), QStringLiteral("new"));
}

namespace {

// A value of the key's type that differs from its default.
template<typename T>
T otherThanDefault(const PreferenceKey<T>& key)
{
    // For example, an int default of 75 gives 82, an empty optional double gives 2.5, and text
    // gains Japanese characters, "&" and "<x>" so the file's escaping is exercised too. Any type
    // not named above is taken to be a dictionary.
    const T fallback = key.defaultValue();
    if constexpr (std::is_same_v<T, bool>)
        return !fallback;
    else if constexpr (std::is_same_v<T, int> || std::is_same_v<T, double>)
        return fallback + 7;
    else if constexpr (std::is_same_v<T, std::optional<double>>)
        return fallback.value_or(0) + 2.5;
    else if constexpr (std::is_same_v<T, QString>)
        return fallback + u" 太郎 & <x>";
    else if constexpr (std::is_same_v<T, std::optional<QString>>)
        return u"太郎 & <x>"_qs;
    else if constexpr (std::is_same_v<T, RgbaColor>)
        return RgbaColor{0.25, 0.5, 0.75, 0.125};
    else if constexpr (std::is_same_v<T, TitleOrder>)
        return fallback == TitleOrder::Tree ? TitleOrder::Bangou : TitleOrder::Tree;
    else if constexpr (std::is_same_v<T, QVariantList>)
        return QVariantList{QVariantMap{{QStringLiteral("Description"), QStringLiteral("d")},
                                        {QStringLiteral("Contents"), QStringLiteral("c")}}};
    else
        return QVariantMap{{QStringLiteral("ForumHost"), QStringLiteral("forum.example.org")}};
}

// Checks that the file holds `value` in the key's stored form.
template<typename T>
void expectStoredForm(const PlistDict& raw, const PreferenceKey<T>& key, const T& value)
{
    // Looks the key up by its name, then checks the raw value against the key's stored form. Forms
    // whose exact text is not fixed by the value are checked only by type.
    const QString name = key.key().toString();
    const PlistValue stored = raw.value(name);
    switch (key.form()) {
    case StoredForm::Text:
        EXPECT_EQ(stored.type(), PlistValue::Type::String);
        if constexpr (std::is_same_v<T, TitleOrder>) {
            // The title order is stored by name, "Tree" or "Bangou".
            EXPECT_EQ(stored.toString(), value == TitleOrder::Tree ? u"Tree"_qs : u"Bangou"_qs);
        }
        break;
    case StoredForm::Flag:
        if constexpr (std::is_same_v<T, bool>) {
            EXPECT_EQ(stored, PlistValue(value));
        }
        break;
    case StoredForm::YesNo:
        if constexpr (std::is_same_v<T, bool>) {
            EXPECT_EQ(stored, PlistValue(value ? u"YES"_qs : u"NO"_qs));
        }
        break;
    case StoredForm::Integer:
        EXPECT_EQ(stored.type(), PlistValue::Type::Integer);
        break;
    case StoredForm::Real:
        EXPECT_EQ(stored.type(), PlistValue::Type::Real);
        break;
    case StoredForm::FixedText:
        // Wrapping in an optional lets plain and optional doubles share one path. For example, the
        // default 31 plus 7 must read "38.000000".
        if constexpr (std::is_same_v<T, double> || std::is_same_v<T, std::optional<double>>) {
            EXPECT_EQ(stored, PlistValue(QString::number(std::optional<double>(value).value(), 'f', 6)));
        }
        break;
    // Both colour forms keep nothing under the bare name; each of the four suffixed keys must hold
    // a real.
    case StoredForm::Components:
    case StoredForm::AllComponents:
        EXPECT_FALSE(stored.isValid());
        for (const char16_t* part : {u"Red", u"Green", u"Blue", u"Alpha"})
            EXPECT_EQ(raw.value(QString(name + QStringView(part))).type(), PlistValue::Type::Real)
                << name.toStdString();
        break;
    case StoredForm::List:
        EXPECT_TRUE(stored.isArray());
        break;
    case StoredForm::Dictionary:
        EXPECT_TRUE(stored.isDict());
        break;
    }
}

} // namespace

// Every key of the table: its default on an empty file, and a value other than the default
// written with all the others into one file, read back, and found there in its stored form.
TEST(Preferences, EveryKeyOfTheTableKeepsItsDefaultAndRoundTrips)
{
    TempDir dir;
    const QString path = dir.filePath(QStringLiteral("prefs.plist"));
    {
        Preferences empty(path);
        // `Pref::all` holds pointers to keys of different value types in a variant. `std::visit`
        // instantiates the lambda for each type, so `get`, `set` and `otherThanDefault` stay
        // typed.
        for (const AnyPreferenceKey& any : Pref::all) {
            std::visit(
                [&](const auto* key) {
                    SCOPED_TRACE(key->key().toString().toStdString());
                    // A key starts unstored on an empty file and counts as stored as soon as it is
                    // set.
                    EXPECT_FALSE(empty.isStored(*key));
                    EXPECT_EQ(empty.get(*key), key->defaultValue());
                    empty.set(*key, otherThanDefault(*key));
                    EXPECT_TRUE(empty.isStored(*key));
                },
                any);
        }
        // All keys go into one file, so one key's stored form cannot hide or overwrite another's.
        ASSERT_TRUE(empty.sync());
    }

    const PlistDict raw = readRaw(path);
    Preferences again(path);
    for (const AnyPreferenceKey& any : Pref::all) {
        std::visit(
            [&](const auto* key) {
                SCOPED_TRACE(key->key().toString().toStdString());
                const auto value = otherThanDefault(*key);
                // Guards the helper: a value equal to the default would pass the read-back below
                // without proving anything.
                EXPECT_NE(value, key->defaultValue());
                EXPECT_EQ(again.get(*key), value);
                expectStoredForm(raw, *key, value);
            },
            any);
    }
}

TEST(Preferences, AFailedWriteKeepsTheOldFileSaysWhyAndKeepsTheChangesForTheNextWrite)
{
    TempDir dir;
    const QString path = dir.filePath(QStringLiteral("prefs.plist"));
    // The file holds an unknown key, to show that a later successful write still keeps it.
    ASSERT_TRUE(PropertyList::writeFile(path, PlistDict{{QStringLiteral("HandleName"), u"old"},
                                                        {QStringLiteral("SomeoneElsesKey"), qint64(7)}}));
    const QByteArray before = tavrel::test::readFile(path);

    Preferences prefs(path);
    prefs.set(Pref::HandleName, QStringLiteral("new"));
    QString error;
    bool written = true;
    {
        // While `noFiles` lives, sync cannot open any file, so the write fails at its start. The
        // limit is restored when the block ends.
        NoNewFiles noFiles;
        written = prefs.sync(&error);
    }
    EXPECT_FALSE(written);
    // The error text carries the system's message for too many open files.
    EXPECT_TRUE(error.contains(QString::fromLocal8Bit(std::strerror(EMFILE)))) << error.toStdString();
    // Compared with the bytes read before, so the failed write must have left the old file exactly
    // as it was.
    EXPECT_EQ(tavrel::test::readFile(path), before);

    // The change is still pending and reaches the file once writing works again.
    ASSERT_TRUE(prefs.sync(&error)) << error.toStdString();
    EXPECT_EQ(readRaw(path).string(u"HandleName"), QStringLiteral("new"));
    EXPECT_EQ(readRaw(path).value(u"SomeoneElsesKey"), PlistValue(qint64(7)));
}

TEST(Preferences, AChangeReachesTheFileFromTheEventLoopOrAtTheLatestOnDestruction)
{
    TempDir dir;
    const QString path = dir.filePath(QStringLiteral("prefs.plist"));
    Preferences prefs(path);
    prefs.set(Pref::HandleName, QStringLiteral("soon"));
    QElapsedTimer waited;
    waited.start();
    // Polls the event loop in 50 ms slices for at most 5 s, until the deferred write creates the
    // file.
    while (!QFile::exists(path) && waited.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_EQ(readRaw(path).string(u"HandleName"), QStringLiteral("soon"));

    const QString other = dir.filePath(QStringLiteral("other.plist"));
    {
        // Destroyed with no sync and no event processing, so only the destructor can have written
        // the file. 9 is stored as "9.000000".
        Preferences closing(other);
        closing.set(Pref::SakujoDay, 9);
    }
    EXPECT_EQ(readRaw(other).value(u"SakujoDay"), PlistValue(u"9.000000"));
}
