/*
 * Holds the service's host names and page marker texts as key and value pairs: the constructor
 * fills them from two built-in tables, and withOverrides() lays checked values from outside over
 * them. Keys that are unknown, or whose values fail the checks, are recorded as rejected and keep
 * their built-in value. The key lists are built from the same tables, so a new table entry becomes
 * both a default and an accepted override key.
 */
#include "ServiceConfiguration.h"

namespace tavrel {

namespace {

// Both pointers refer to string literals with static storage, so an entry owns no memory.
struct Entry
{
    const char16_t* key;
    const char16_t* value;
};

// Hosts live under the reserved documentation domain, which only the simulated service
// answers (through curl's connect-to).
constexpr Entry kHosts[] = {
    {u"BoardHostA", u"nbbs-a.example.com"}, {u"BoardHostB", u"nbbs-b.example.com"},
    {u"BoardHostC", u"nbbs-c.example.com"}, {u"BoardHostD", u"mes-d.example.com"},
    {u"BoardHostE", u"mes-e.example.com"},  {u"BoardHostELegacy", u"mes.example.com"},
    {u"ForumHost", u"forum.example.com"},   {u"PortalHost", u"portal.example.com"},
    {u"MemberHost", u"member.example.com"}, {u"MemberHostLegacy", u"club.example.com"},
    {u"ServiceDomain", u"example.com"},
};

constexpr Entry kTexts[] = {
    {u"Maru", u"○"},
    {u"HatsugenSuru", u"発言する"},
    {u"MessageInboxMidokuIMGTag", u"<img src=\"/forum/img/icon_midoku.gif\""},
    {u"MessageInboxKidokuIMGTag", u"<img src=\"/forum/img/icon_kidoku.gif\""},
    {u"ToolBetsuTsuikaJouhouStart", u"<!-- TOOLINFO B -->"},
    {u"ToolBetsuTsuikaJouhouEnd", u"<!-- TOOLINFO E -->"},
    {u"SaisyuuHatsugenNichiji", u"最終発言日時"},
    {u"ToolMeiToSetsumeiBunStart", u"<!-- SETSUMEI B -->"},
    {u"ToolMeiToSetsumeiBunEnd", u"<!-- SETSUMEI E -->"},
    {u"ActionToThisUser", u"このユーザーへのアクション"},
    {u"KonoUserHenoAction", u"このユーザーへのアクション"},
    {u"KeijibanTitleSeparator", u"："},
    {u"LoginSessionCookie", u"NFSESSION"},
};

template<std::size_t N>
QStringList keysOf(const Entry (&entries)[N])
{
    QStringList keys;
    for (const Entry& entry : entries)
        keys.append(QString::fromUtf16(entry.key));
    return keys;
}

} // namespace

ServiceConfiguration::ServiceConfiguration()
{
    // Hosts first, then texts; the two tables share no key, so neither overwrites the other.
    for (const Entry& entry : kHosts)
        m_values.insert(QString::fromUtf16(entry.key), QString::fromUtf16(entry.value));
    for (const Entry& entry : kTexts)
        m_values.insert(QString::fromUtf16(entry.key), QString::fromUtf16(entry.value));
}

ServiceConfiguration ServiceConfiguration::withOverrides(const QVariantMap& overrides)
{
    ServiceConfiguration configuration;
    // Every override is judged on its own against fresh defaults. Only an exact QString counts: a
    // number stored for a text key gives an empty value and is rejected, not converted. For
    // example {"ForumHost": "forum host"} fails on the space, so the default stays and "ForumHost"
    // is added to m_rejected.
    for (auto it = overrides.constBegin(); it != overrides.constEnd(); ++it) {
        const QString& key = it.key();
        const bool isText = it.value().metaType().id() == QMetaType::QString;
        const QString value = isText ? it.value().toString() : QString();
        bool usable = isKnownKey(key) && !value.isEmpty() && !value.contains(QChar(0));
        if (usable && hostKeys().contains(key))
            usable = isPlainHostName(value);
        if (usable)
            configuration.m_values.insert(key, value);
        else
            configuration.m_rejected.append(key);
    }
    return configuration;
}

const QStringList& ServiceConfiguration::hostKeys()
{
    // Built on the first call and kept for the program's life, in table order.
    static const QStringList keys = keysOf(kHosts);
    return keys;
}

const QStringList& ServiceConfiguration::textKeys()
{
    static const QStringList keys = keysOf(kTexts);
    return keys;
}

bool ServiceConfiguration::isKnownKey(const QString& key)
{
    return hostKeys().contains(key) || textKeys().contains(key);
}

bool ServiceConfiguration::isPlainHostName(const QString& host)
{
    // Besides the 253-character limit and the first character, each character must be an ASCII
    // letter, digit, "-" or "."; "nbbs-a.example.com" passes, while "host:8080" fails on ":".
    if (host.isEmpty() || host.size() > 253 || host.startsWith(u'-') || host.startsWith(u'.'))
        return false;
    for (const QChar c : host) {
        const char16_t u = c.unicode();
        const bool allowed = (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') ||
                             (u >= u'0' && u <= u'9') || u == u'-' || u == u'.';
        if (!allowed)
            return false;
    }
    return true;
}

QVariantMap ServiceConfiguration::toVariantMap() const
{
    QVariantMap map;
    // Copies each pair into a QVariantMap, which keeps its keys sorted whatever the order of
    // m_values.
    for (auto it = m_values.constBegin(); it != m_values.constEnd(); ++it)
        map.insert(it.key(), it.value());
    return map;
}

} // namespace tavrel
