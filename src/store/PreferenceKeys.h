#pragma once

// Every preference of the application, declared once: value type, key, default, stored form.
// Each becomes a constant named after its key, read and written as
//
//     prefs.get(Pref::IsSakujo)          prefs.set(Pref::IsSakujo, true)
//
// Adding a preference is one line in TAVREL_PREFERENCES below; nothing else has to change
// (the store's test then checks its default and its round trip through the file too). The
// value types and stored forms are those of PreferenceKey.h; a form that does not fit the
// type stops the compilation.

#include "store/PreferenceKey.h"

#include <variant>

// clang-format off
#define TAVREL_PREFERENCES(P)                                                                   \
    /* The data folder; nothing until one is chosen. */                                         \
    P(std::optional<QString>, TVLFolderPath, std::nullopt, Text)                                \
    /* The writer's details and quoting (message editor). */                                    \
    P(QString, HandleName, u"", Text)                                                           \
    P(QString, EMailAddress, u"", Text)                                                         \
    P(QString, LinkSite, u"", Text)                                                             \
    P(QString, DefaultInyouFu, uiTextOf(u"DefaultInyouFu"), Text)                               \
    P(QString, DefaultInyouZenchiMojiretsu, u"", Text)                                          \
    P(QString, DefaultInyouKouchiMojiretsu, u"", Text)                                          \
    P(int, KetaSoroeSetteiChi, 75, Integer)                                                     \
    P(QVariantList, SignatureArray, {}, List) /* dictionaries: "Description", "Contents" */     \
    P(QString, MessageTemplateString, u"", Text)                                                \
    P(QString, CommentTemplateString, u"", Text)                                                \
    /* Expiry deletion for boards without their own setting; the wait between two posts. */     \
    P(bool, IsSakujo, false, YesNo)                                                             \
    P(double, SakujoDay, 30, FixedText)                                                         \
    P(double, HatsugenIntervalTime, 31, FixedText)                                              \
    P(bool, IsNoCuttingToolAndSetsumei, false, Flag)                                            \
    /* Reading. */                                                                              \
    P(bool, CompletePageScrollFlag, false, Flag)                                                \
    P(std::optional<QString>, HyoujiMessageUseFont, std::nullopt, Text)                         \
    P(bool, KonoUserHenoActionJokyo, false, Flag)                                               \
    P(bool, IsUseBoardOriginalColorSet, false, Flag)                                            \
    P(RgbaColor, TextBackGroundColor, whiteColor, Components)                                   \
    P(bool, IsSettingMidokuMessageTitleColor, false, Flag)                                      \
    P(RgbaColor, MidokuMessageTitleColor, blackColor, AllComponents)                            \
    P(TitleOrder, TitleHyoujiJun, TitleOrder::Bangou, Text)                                     \
    P(std::optional<double>, TextBrowserBairitsu, std::nullopt, FixedText)                      \
    /* A shown message becomes read after this many seconds (off by default). */                \
    P(bool, IsMarkReadAfterShown, false, Flag)                                                  \
    P(int, MarkReadAfterShownSeconds, 5, Integer)                                               \
    /* Window state, saved at shutdown. */                                                      \
    P(std::optional<double>, HatsugenTitleTableFrameSizeHeight, std::nullopt, Real)             \
    P(std::optional<double>, KaigishitsuTableFrameSizeWidth, std::nullopt, Real)                \
    P(std::optional<QString>, MessageEditorContentsFontName, std::nullopt, Text)                \
    P(std::optional<double>, MessageEditorContentsFontSize, std::nullopt, Real)                 \
    P(bool, KihonLogDetailOutputCheck, false, Flag)                                             \
    /* The main window as it was left (new-user fixes): the message list in columns with its */ \
    /* column layout (a header state in Base64), the window's frame (a geometry in Base64), */    \
    /* and the board (its file name in Warehouse) and message that were shown. */                \
    P(bool, IsHatsugenTitleColumnsView, true, Flag)                                             \
    P(std::optional<QString>, HatsugenTitleColumnsState, std::nullopt, Text)                    \
    P(std::optional<QString>, TavrelWindowGeometry, std::nullopt, Text)                         \
    P(std::optional<QString>, HyoujiKaigishitsuFileName, std::nullopt, Text)                    \
    P(std::optional<QString>, HyoujiHatsugenNumber, std::nullopt, Text)                         \
    /* The version that last ran, rewritten at every start. */                                  \
    P(QString, MyVersion, u"" TAVREL_VERSION, Text)                                             \
    /* Timed patrol: on or off, its settings file, minutes between turns and the */             \
    /* mode (1 patrol, 2 receive only, 3 send only). */                                         \
    P(bool, IsTimedJunkai, false, Flag)                                                         \
    P(QString, TimedJunkaiSetteiName, u"", Text)                                                \
    P(int, TimedJunkaiInterval, 60, Integer)                                                    \
    P(int, TimedJunkaiMode, 1, Integer)                                                         \
    /* The proxy for every access, when the settings file says so. */                           \
    P(bool, IsUseProxyAllAccess, false, Flag)                                                   \
    P(QString, HttpProxyAllAccess, u"", Text)                                                   \
    P(QString, HttpProxyPortAllAccess, u"", Text)                                               \
    P(QString, HttpsProxyAllAccess, u"", Text)                                                  \
    P(QString, HttpsProxyPortAllAccess, u"", Text)                                              \
    /* Overrides of the service configuration table (ServiceConfigurationPreference.h). */      \
    P(QVariantMap, ServiceConfiguration, {}, Dictionary)
// clang-format on

namespace tavrel {

// Any key of the table, for code that walks all of them.
using AnyPreferenceKey =
    std::variant<const PreferenceKey<bool>*, const PreferenceKey<int>*, const PreferenceKey<double>*,
                 const PreferenceKey<std::optional<double>>*, const PreferenceKey<QString>*,
                 const PreferenceKey<std::optional<QString>>*, const PreferenceKey<RgbaColor>*,
                 const PreferenceKey<TitleOrder>*, const PreferenceKey<QVariantList>*,
                 const PreferenceKey<QVariantMap>*>;

namespace Pref {

#define TAVREL_PREFERENCE_KEY(Type, Name, Default, Form)                                                     \
    inline constexpr PreferenceKey<Type> Name{u"" #Name, Default, StoredForm::Form};
TAVREL_PREFERENCES(TAVREL_PREFERENCE_KEY)
#undef TAVREL_PREFERENCE_KEY

#define TAVREL_PREFERENCE_ENTRY(Type, Name, Default, Form) AnyPreferenceKey(&Name),
// Every key, in table order.
inline constexpr AnyPreferenceKey all[] = {TAVREL_PREFERENCES(TAVREL_PREFERENCE_ENTRY)};
#undef TAVREL_PREFERENCE_ENTRY

} // namespace Pref

} // namespace tavrel
