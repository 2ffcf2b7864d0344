#pragma once

// The seven board server base URLs the settings panel offers on its preset buttons, made
// from the board hosts of the service configuration.

#include <QList>
#include <QString>

namespace tavrel {

class ServiceConfiguration;

struct BoardUrlPreset
{
    // The panel's action for the button ("setNiftyKaiinGenteiUrl"), also its object name.
    QString action;
    // Key of the button's text.
    QString titleKey;
    QString url;
};

// In button order: the three new-style bases on BoardHostA (members only, open to
// non-members, open), then the old-style limited and semi-open bases on BoardHostE and on
// BoardHostD.
QList<BoardUrlPreset> boardUrlPresets(const ServiceConfiguration& configuration);

} // namespace tavrel
