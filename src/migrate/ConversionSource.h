#pragma once

// What a host conversion needs from Tavrel's preferences file: the data folder
// ("TVLFolderPath") and the host names (the compiled-in service configuration with the
// overrides the preferences hold under "ServiceConfiguration", as Tavrel reads them).
// The file is only read, never moved or repaired: it belongs to Tavrel.

#include "migrate/HostRewriteRules.h"

#include <QString>

namespace tavrel {

class ConversionSource
{
public:
    enum class Problem
    {
        None,
        NoPreferencesFile, // missing, or not a property-list dictionary
        NoFolderPath,      // no non-empty text under "TVLFolderPath"
    };

    static ConversionSource read(const QString& preferencesFile);

    Problem problem() const { return m_problem; }
    // With a problem: the file and what is wrong with it ("<path>: <reason>").
    QString problemDetail() const { return m_problemDetail; }
    QString dataFolderPath() const { return m_dataFolderPath; }
    const HostRewriteRules& rules() const { return m_rules; }

private:
    ConversionSource();

    Problem m_problem = Problem::None;
    QString m_problemDetail;
    QString m_dataFolderPath;
    HostRewriteRules m_rules;
};

} // namespace tavrel
