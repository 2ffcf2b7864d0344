/*
 * Reads Tavrel's preferences file once and returns a ConversionSource whose problem says which
 * step stopped the read. The steps stop at the first problem, so a later field stays empty. The
 * private constructor already builds rules from the compiled-in configuration, so a source with a
 * problem still carries rules without overrides.
 */
#include "ConversionSource.h"

#include "store/PropertyList.h"
#include "store/ServiceConfiguration.h"
#include "store/ServiceConfigurationPreference.h"

namespace tavrel {

ConversionSource::ConversionSource()
    : m_rules(HostRewriteRules::fromConfiguration(ServiceConfiguration()))
{}

ConversionSource ConversionSource::read(const QString& preferencesFile)
{
    ConversionSource source;
    const std::optional<PlistDict> preferences =
        PropertyList::readDictionaryFile(preferencesFile, &source.m_problemDetail);
    if (!preferences) {
        source.m_problem = Problem::NoPreferencesFile;
        return source;
    }
    source.m_dataFolderPath = preferences->string(u"TVLFolderPath");
    // On a failed file read, problemDetail holds whatever readDictionaryFile filled in; only this
    // case builds its own text.
    if (source.m_dataFolderPath.isEmpty()) {
        source.m_problem = Problem::NoFolderPath;
        source.m_problemDetail = preferencesFile + u": no text under \"TVLFolderPath\"";
        return source;
    }
    // A value under the key that is not a map counts as no overrides, so the compiled-in host
    // names apply.
    const QVariant overrides = preferences->value(serviceConfigurationPreferenceKey()).toVariant();
    source.m_rules = HostRewriteRules::fromConfiguration(ServiceConfiguration::withOverrides(
        overrides.typeId() == QMetaType::QVariantMap ? overrides.toMap() : QVariantMap()));
    return source;
}

} // namespace tavrel
