#include "ServiceConfigurationPreference.h"

#include "Preferences.h"

namespace tavrel {

QString serviceConfigurationPreferenceKey()
{
    return Pref::ServiceConfiguration.key().toString();
}

QVariantMap serviceConfigurationOverrides(const Preferences& preferences)
{
    return preferences.get(Pref::ServiceConfiguration);
}

} // namespace tavrel
