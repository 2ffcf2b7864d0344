/*
 * Keeps the preferences as a property-list dictionary in memory, loaded once by the constructor
 * and written back whole by sync(). Typed get() and set() turn each table key into one or more raw
 * keys (four for a colour) and its stored form, then go through value(), setValue() and remove().
 * Every change that really alters the dictionary passes through changed(), which marks it dirty
 * and arms a zero-delay timer. Several changes made in one turn of the event loop therefore lead
 * to a single write.
 */
#include "Preferences.h"

#include "PreferenceValue.h"
#include "PreferencesLocation.h"
#include "PropertyList.h"
#include "uitexts/UiTexts.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace tavrel {

namespace {

// Reads the preferences file. A file that exists but is not a readable property-list
// dictionary is moved out of the way, so writing the preferences cannot destroy it; `problem`
// then says so.
PlistDict readOrSetAside(const QString& path, QString& problem)
{
    // A missing or zero-length file is not treated as broken: the preferences start empty and
    // `problem` stays untouched.
    QFile file(path);
    if (!file.exists() || file.size() == 0)
        return {};
    QString error;
    if (std::optional<PlistDict> values = PropertyList::readDictionaryFile(path, &error))
        return std::move(*values);
    // Any earlier ".broken" file is removed first, because QFile::rename refuses an existing
    // destination; only the latest unreadable file is kept.
    const QString aside = path + QStringLiteral(".broken");
    QFile::remove(aside);
    if (!QFile::rename(path, aside))
        problem = QStringLiteral("The preferences file cannot be read (%1) nor moved aside.").arg(error);
    else
        problem = QStringLiteral("The preferences file cannot be read (%1); it was moved to %2 and the "
                                 "preferences start afresh.")
                      .arg(error, aside);
    return {};
}

// The four keys of a colour stored under `stem`.
QString componentKey(QStringView stem, int index)
{
    // The suffixes are in red, green, blue, alpha order, matching component(); stem
    // "TextBackGroundColor" with index 3 gives "TextBackGroundColorAlpha".
    static const char16_t* const names[] = {u"Red", u"Green", u"Blue", u"Alpha"};
    return stem + QStringView(names[index]);
}

double& component(RgbaColor& color, int index)
{
    // Returns a reference so the loops in get() and set() can read and write a colour's parts by
    // the same index that componentKey() uses.
    double* const parts[] = {&color.red, &color.green, &color.blue, &color.alpha};
    return *parts[index];
}

QString titleOrderText(TitleOrder order)
{
    // Only Tree has its own text; every other order is written as "Bangou", which get() reads back
    // as Bangou.
    return order == TitleOrder::Tree ? QStringLiteral("Tree") : QStringLiteral("Bangou");
}

} // namespace

namespace preference_detail {

QString defaultText(const TextDefault& fallback)
{
    // When the default is flagged as a UI text key, it is looked up through uiText() on each call;
    // otherwise the literal itself is the default.
    const QStringView text(fallback.text.data(), qsizetype(fallback.text.size()));
    return fallback.uiTextKey ? uiText(text) : text.toString();
}

} // namespace preference_detail

Preferences::Preferences()
    : Preferences(preferencesFilePath())
{}

Preferences::Preferences(const QString& filePath)
    : m_filePath(filePath)
{
    // The folder is created first so that the first sync() can write the file even when the folder
    // did not exist yet.
    QDir().mkpath(QFileInfo(filePath).absolutePath());
    m_values = readOrSetAside(filePath, m_problem);
    // A single-shot timer with zero interval fires once control returns to the event loop; until
    // then further changes only mark the dictionary dirty.
    m_writeSoon.setSingleShot(true);
    m_writeSoon.setInterval(0);
    QObject::connect(&m_writeSoon, &QTimer::timeout, [this] { sync(); });
}

Preferences::~Preferences()
{
    // Writes what is still pending; a failure here goes unreported, as no error string is passed.
    sync();
}

QString Preferences::filePath() const
{
    return m_filePath;
}

bool Preferences::sync(QString* error)
{
    // Stopped first so a pending timeout does not call sync() again for changes already written.
    m_writeSoon.stop();
    // Nothing changed since the last write: the file is not touched and the call succeeds.
    if (!m_dirty)
        return true;
    // On failure m_dirty stays set, so a later sync() or the destructor tries again with the newer
    // contents.
    if (!PropertyList::writeFile(m_filePath, PlistValue(m_values), error))
        return false;
    m_dirty = false;
    return true;
}

void Preferences::changed()
{
    m_dirty = true;
    // Without an application object there is no event loop to run the timer, so changes then wait
    // for an explicit sync() or the destructor; an armed timer is not restarted.
    if (QCoreApplication::instance() && !m_writeSoon.isActive())
        m_writeSoon.start();
}

bool Preferences::contains(const QString& key) const
{
    return m_values.contains(key);
}

QVariant Preferences::value(const QString& key) const
{
    const PlistValue* stored = m_values.find(key);
    return stored ? stored->toVariant() : QVariant();
}

void Preferences::setValue(const QString& key, const QVariant& value)
{
    // An invalid QVariant means no value, so setting one removes the key instead of storing an
    // empty entry.
    if (!value.isValid()) {
        remove(key);
        return;
    }
    PlistValue stored = PlistValue::fromVariant(value);
    // Storing a value equal to the current one neither changes the dictionary nor schedules a
    // write.
    if (const PlistValue* old = m_values.find(key); old && *old == stored)
        return;
    m_values.insert(key, std::move(stored));
    changed();
}

void Preferences::remove(const QString& key)
{
    // Removing an absent key changes nothing and schedules no write.
    if (m_values.remove(key))
        changed();
}

template<typename T>
T Preferences::get(const PreferenceKey<T>& key) const
{
    const QString name = key.key().toString();
    if constexpr (std::is_same_v<T, RgbaColor>) {
        // Starts from the default and overwrites each part that is stored and numeric. In
        // Components form this mix is kept: with only "...Red" stored as 0.5, the result is red
        // 0.5 with the default green, blue and alpha. Any other form uses the stored colour only
        // when all four parts are readable, otherwise the whole default.
        RgbaColor color = key.defaultValue();
        const RgbaColor fallback = color;
        bool complete = true;
        for (int i = 0; i < 4; ++i) {
            const std::optional<double> stored = preference::number(value(componentKey(name, i)));
            complete = complete && stored;
            component(color, i) = stored.value_or(component(color, i));
        }
        return complete || key.form() == StoredForm::Components ? color : fallback;
    } else {
        // Each branch below converts through a preference:: helper and falls back to the key's
        // default when the value is absent or cannot be converted.
        const QVariant stored = value(name);
        if constexpr (std::is_same_v<T, bool>) {
            return preference::flag(stored).value_or(key.defaultValue());
        } else if constexpr (std::is_same_v<T, int>) {
            return preference::integer(stored).value_or(key.defaultValue());
        } else if constexpr (std::is_same_v<T, double>) {
            return preference::number(stored).value_or(key.defaultValue());
        } else if constexpr (std::is_same_v<T, std::optional<double>>) {
            // Optional types give nothing when absent or unconvertible; the key's default is not
            // consulted.
            return preference::number(stored);
        } else if constexpr (std::is_same_v<T, QString>) {
            return preference::text(stored).value_or(key.defaultValue());
        } else if constexpr (std::is_same_v<T, std::optional<QString>>) {
            return preference::text(stored);
        } else if constexpr (std::is_same_v<T, TitleOrder>) {
            const std::optional<QString> text = preference::text(stored);
            if (!text)
                return key.defaultValue();
            // Any text other than exactly "Tree" reads as Bangou; a missing or non-text value
            // gives the default.
            return *text == u"Tree" ? TitleOrder::Tree : TitleOrder::Bangou;
        } else if constexpr (std::is_same_v<T, QVariantList>) {
            // Lists and dictionaries are taken only when stored as that exact type; nothing is
            // converted, so any other type reads as the default.
            return stored.typeId() == QMetaType::QVariantList ? stored.toList() : key.defaultValue();
        } else {
            static_assert(std::is_same_v<T, QVariantMap>);
            return stored.typeId() == QMetaType::QVariantMap ? stored.toMap() : key.defaultValue();
        }
    }
}

template<typename T>
void Preferences::set(const PreferenceKey<T>& key, const std::type_identity_t<T>& newValue)
{
    const QString name = key.key().toString();
    if constexpr (std::is_same_v<T, RgbaColor>) {
        // A colour is written as four separate numeric keys, each through setValue(), so unchanged
        // parts are skipped.
        RgbaColor color = newValue;
        for (int i = 0; i < 4; ++i)
            setValue(componentKey(name, i), component(color, i));
    } else if constexpr (std::is_same_v<T, bool>) {
        // YesNo keys are stored as the texts "YES" and "NO"; other bool forms store a real
        // boolean.
        if (key.form() == StoredForm::YesNo)
            setValue(name, newValue ? QStringLiteral("YES") : QStringLiteral("NO"));
        else
            setValue(name, newValue);
    } else if constexpr (std::is_same_v<T, double> || std::is_same_v<T, std::optional<double>>) {
        // Both double types land here: a plain double always has a value, while an empty optional
        // removes the key.
        const std::optional<double> number = newValue;
        if (!number)
            remove(name);
        else if (key.form() == StoredForm::FixedText)
            setValue(name, preference::fixedText(*number));
        else
            setValue(name, *number);
    } else if constexpr (std::is_same_v<T, std::optional<QString>>) {
        // An empty optional removes the key, so isStored() is false afterwards and get() returns
        // nothing.
        if (newValue)
            setValue(name, *newValue);
        else
            remove(name);
    } else if constexpr (std::is_same_v<T, TitleOrder>) {
        setValue(name, titleOrderText(newValue));
    } else {
        // int, QString, QVariantList and QVariantMap are stored as they are; an empty QString is
        // stored as empty text, not removed.
        setValue(name, QVariant::fromValue(newValue));
    }
}

template<typename T>
bool Preferences::isStored(const PreferenceKey<T>& key) const
{
    // For a colour only the red key is checked, so a file holding just the other three parts
    // counts as not stored.
    if constexpr (std::is_same_v<T, RgbaColor>)
        return contains(componentKey(key.key(), 0));
    else
        return contains(key.key().toString());
}

// get, set and isStored are defined in this file, so each value type of the key table needs an
// explicit instantiation here; the ten lines match the ten types of AnyPreferenceKey, and a key of
// a new type would not link without a new line.
#define TAVREL_PREFERENCE_TYPE(T)                                                                            \
    template T Preferences::get(const PreferenceKey<T>&) const;                                              \
    template void Preferences::set<T>(const PreferenceKey<T>&, const std::type_identity_t<T>&);              \
    template bool Preferences::isStored(const PreferenceKey<T>&) const;
TAVREL_PREFERENCE_TYPE(bool)
TAVREL_PREFERENCE_TYPE(int)
TAVREL_PREFERENCE_TYPE(double)
TAVREL_PREFERENCE_TYPE(std::optional<double>)
TAVREL_PREFERENCE_TYPE(QString)
TAVREL_PREFERENCE_TYPE(std::optional<QString>)
TAVREL_PREFERENCE_TYPE(RgbaColor)
TAVREL_PREFERENCE_TYPE(TitleOrder)
TAVREL_PREFERENCE_TYPE(QVariantList)
TAVREL_PREFERENCE_TYPE(QVariantMap)
#undef TAVREL_PREFERENCE_TYPE

void Preferences::writeStartDefaults(const QString& version)
{
    // These two are written only when absent, so the file holds them before the user changes
    // anything, and a stored value is never replaced; the version is written every time.
    if (!isStored(Pref::KetaSoroeSetteiChi))
        set(Pref::KetaSoroeSetteiChi, Pref::KetaSoroeSetteiChi.defaultValue());
    if (!isStored(Pref::TextBackGroundColor))
        set(Pref::TextBackGroundColor, Pref::TextBackGroundColor.defaultValue());
    set(Pref::MyVersion, version);
}

} // namespace tavrel
