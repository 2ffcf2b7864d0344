/*
 * Builds the preset list for the settings panel's base URL buttons from three board hosts of the
 * service configuration, reading the hosts again on each call.
 */
#include "app/settings/BoardUrlPresets.h"

#include "store/ServiceConfiguration.h"

namespace tavrel {

QList<BoardUrlPreset> boardUrlPresets(const ServiceConfiguration& c)
{
    const QString a = c.boardHostA();
    const QString d = c.boardHostD();
    const QString e = c.boardHostE();
    // The first two presets use https and the rest use http. Every path ends in "/", which the
    // settings editor requires of a usable base URL.
    return {
        {QStringLiteral("setNiftyKaiinGenteiUrl"), QStringLiteral("PresetKaiinGenteiButton"),
         u"https://" + a + u"/nbbin_s/nb_wrent/"},
        {QStringLiteral("setNiftyHiKaiinAccessKanouUrl"), QStringLiteral("PresetHiKaiinAccessKanouButton"),
         u"https://" + a + u"/nbbin/nb_wrent/"},
        {QStringLiteral("setNiftyOpenKeijibanUrl"), QStringLiteral("PresetOpenKeijibanButton"),
         u"http://" + a + u"/nbbin/nb_wrent/"},
        {QStringLiteral("setNiftyNewLimitedKeijibanUrl"), QStringLiteral("PresetNewLimitedKeijibanButton"),
         u"http://" + e + u"/mes_s/cf_wrent/"},
        {QStringLiteral("setNiftyNewSemiOpenKeijibanUrl"), QStringLiteral("PresetNewSemiOpenKeijibanButton"),
         u"http://" + e + u"/mes/cf_wrent/"},
        {QStringLiteral("setNiftyAfter200308LimitedKeijibanUrl"),
         QStringLiteral("PresetAfter200308LimitedKeijibanButton"), u"http://" + d + u"/mes_s/cf_wrent/"},
        {QStringLiteral("setNiftyAfter200308SemiOpenKeijibanUrl"),
         QStringLiteral("PresetAfter200308SemiOpenKeijibanButton"), u"http://" + d + u"/mes/cf_wrent/"},
    };
}

} // namespace tavrel
