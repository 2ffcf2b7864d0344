/*
 * Reads the service configuration's override dictionary, either through the preferences or
 * straight from the preferences file, under the same key in both cases.
 */
#include "ServiceConfigurationPreference.h"

#include "Preferences.h"
#include "PropertyList.h"

namespace tavrel {

QString serviceConfigurationPreferenceKey()
{
    return Pref::ServiceConfiguration.key().toString();
}

QVariantMap serviceConfigurationOverrides(const Preferences& preferences)
{
    return preferences.get(Pref::ServiceConfiguration);
}

QVariantMap serviceConfigurationOverridesFromFile(const QString& preferencesFilePath)
{
    const std::optional<PlistDict> root = PropertyList::readDictionaryFile(preferencesFilePath);
    if (!root)
        return {};
    const QVariant stored = root->value(serviceConfigurationPreferenceKey()).toVariant();
    // A stored value of any other type gives an empty dictionary, as does a file that cannot be
    // read.
    return stored.typeId() == QMetaType::QVariantMap ? stored.toMap() : QVariantMap();
}

} // namespace tavrel
