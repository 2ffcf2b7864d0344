#include "Preferences.h"

#include "PlistSettingsFormat.h"
#include "PreferenceValue.h"
#include "PreferencesLocation.h"
#include "PropertyList.h"
#include "UiTexts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace tavrel {

namespace {

// Moves a preferences file that is not a readable property-list dictionary out of the way,
// so writing the preferences cannot destroy it. Returns a message, empty when all is well.
QString setAsideBrokenFile(const QString& path)
{
    QFile file(path);
    if (!file.exists() || file.size() == 0)
        return {};
    QString error;
    if (PropertyList::readDictionaryFile(path, &error))
        return {};
    const QString aside = path + QStringLiteral(".broken");
    QFile::remove(aside);
    if (!QFile::rename(path, aside))
        return QStringLiteral("The preferences file cannot be read (%1) nor moved aside.").arg(error);
    return QStringLiteral("The preferences file cannot be read (%1); it was moved to %2 and the "
                          "preferences start afresh.")
        .arg(error, aside);
}

// The four keys of a colour stored under `stem`.
QString componentKey(QStringView stem, int index)
{
    static const char16_t* const names[] = {u"Red", u"Green", u"Blue", u"Alpha"};
    return stem + QStringView(names[index]);
}

double& component(RgbaColor& color, int index)
{
    double* const parts[] = {&color.red, &color.green, &color.blue, &color.alpha};
    return *parts[index];
}

QString titleOrderText(TitleOrder order)
{
    return order == TitleOrder::Tree ? QStringLiteral("Tree") : QStringLiteral("Bangou");
}

} // namespace

namespace preference_detail {

QString defaultText(const TextDefault& fallback)
{
    const QStringView text(fallback.text.data(), qsizetype(fallback.text.size()));
    return fallback.uiTextKey ? uiText(text) : text.toString();
}

} // namespace preference_detail

Preferences::Preferences()
    : Preferences(preferencesFilePath())
{}

Preferences::Preferences(const QString& filePath)
{
    QDir().mkpath(QFileInfo(filePath).absolutePath());
    m_problem = setAsideBrokenFile(filePath);
    m_settings = std::make_unique<QSettings>(filePath, plistSettingsFormat());
}

Preferences::~Preferences() = default;

QString Preferences::filePath() const
{
    return m_settings->fileName();
}

bool Preferences::sync()
{
    m_settings->sync();
    return m_settings->status() == QSettings::NoError;
}

bool Preferences::contains(const QString& key) const
{
    return m_settings->contains(key);
}

QVariant Preferences::value(const QString& key) const
{
    return m_settings->value(key);
}

void Preferences::setValue(const QString& key, const QVariant& value)
{
    m_settings->setValue(key, value);
}

void Preferences::remove(const QString& key)
{
    m_settings->remove(key);
}

template<typename T>
T Preferences::get(const PreferenceKey<T>& key) const
{
    const QString name = key.key().toString();
    if constexpr (std::is_same_v<T, RgbaColor>) {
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
        const QVariant stored = value(name);
        if constexpr (std::is_same_v<T, bool>) {
            return preference::flag(stored).value_or(key.defaultValue());
        } else if constexpr (std::is_same_v<T, int>) {
            return preference::integer(stored).value_or(key.defaultValue());
        } else if constexpr (std::is_same_v<T, double>) {
            return preference::number(stored).value_or(key.defaultValue());
        } else if constexpr (std::is_same_v<T, std::optional<double>>) {
            return preference::number(stored);
        } else if constexpr (std::is_same_v<T, QString>) {
            return preference::text(stored).value_or(key.defaultValue());
        } else if constexpr (std::is_same_v<T, std::optional<QString>>) {
            return preference::text(stored);
        } else if constexpr (std::is_same_v<T, TitleOrder>) {
            const std::optional<QString> text = preference::text(stored);
            if (!text)
                return key.defaultValue();
            return *text == u"Tree" ? TitleOrder::Tree : TitleOrder::Bangou;
        } else if constexpr (std::is_same_v<T, QVariantList>) {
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
        RgbaColor color = newValue;
        for (int i = 0; i < 4; ++i)
            setValue(componentKey(name, i), component(color, i));
    } else if constexpr (std::is_same_v<T, bool>) {
        if (key.form() == StoredForm::YesNo)
            setValue(name, newValue ? QStringLiteral("YES") : QStringLiteral("NO"));
        else
            setValue(name, newValue);
    } else if constexpr (std::is_same_v<T, double> || std::is_same_v<T, std::optional<double>>) {
        const std::optional<double> number = newValue;
        if (!number)
            remove(name);
        else if (key.form() == StoredForm::FixedText)
            setValue(name, preference::fixedText(*number));
        else
            setValue(name, *number);
    } else if constexpr (std::is_same_v<T, std::optional<QString>>) {
        if (newValue)
            setValue(name, *newValue);
        else
            remove(name);
    } else if constexpr (std::is_same_v<T, TitleOrder>) {
        setValue(name, titleOrderText(newValue));
    } else {
        setValue(name, QVariant::fromValue(newValue));
    }
}

template<typename T>
bool Preferences::isStored(const PreferenceKey<T>& key) const
{
    if constexpr (std::is_same_v<T, RgbaColor>)
        return contains(componentKey(key.key(), 0));
    else
        return contains(key.key().toString());
}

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
    if (!isStored(Pref::KetaSoroeSetteiChi))
        set(Pref::KetaSoroeSetteiChi, Pref::KetaSoroeSetteiChi.defaultValue());
    if (!isStored(Pref::TextBackGroundColor))
        set(Pref::TextBackGroundColor, Pref::TextBackGroundColor.defaultValue());
    set(Pref::MyVersion, version);
}

} // namespace tavrel
