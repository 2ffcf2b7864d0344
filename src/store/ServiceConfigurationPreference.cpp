#include "ServiceConfigurationPreference.h"

#include "Preferences.h"
#include "PropertyList.h"

namespace tavrel {

QString serviceConfigurationPreferenceKey()
{
    return QStringLiteral("ServiceConfiguration");
}

QVariantMap serviceConfigurationOverrides(const Preferences& preferences)
{
    const QVariant stored = preferences.value(serviceConfigurationPreferenceKey());
    return stored.typeId() == QMetaType::QVariantMap ? stored.toMap() : QVariantMap();
}

QVariantMap serviceConfigurationOverridesFromFile(const QString& preferencesFilePath)
{
    const std::optional<PlistDict> root = PropertyList::readDictionaryFile(preferencesFilePath);
    if (!root)
        return {};
    const QVariant stored = root->value(serviceConfigurationPreferenceKey()).toVariant();
    return stored.typeId() == QMetaType::QVariantMap ? stored.toMap() : QVariantMap();
}

} // namespace tavrel
