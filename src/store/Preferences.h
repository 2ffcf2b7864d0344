#pragma once

// The user's preferences: one property-list file read and written through QSettings. Every
// preference is declared once in PreferenceKeys.h with its key, default and stored form, and
// read and written through that key:
//
//     prefs.get(Pref::SakujoDay)         prefs.set(Pref::SakujoDay, 14)  // "14.000000"
//
// Values of an unexpected type are converted (see PreferenceValue.h); what cannot be converted
// reads as the default. set() stores at once in memory; sync() writes the file, which QSettings
// also does on its own from the event loop and on destruction.

#include "store/PreferenceKeys.h"

#include <QSettings>
#include <QString>
#include <QVariant>

#include <memory>
#include <type_traits>

namespace tavrel {

class Preferences
{
public:
    // Opens the preferences file at `filePath` (by default the shared location). A file that
    // exists but cannot be read as a property-list dictionary is moved aside to
    // "<path>.broken" and the preferences start empty; problem() then says so.
    explicit Preferences(const QString& filePath);
    Preferences();
    ~Preferences();

    Preferences(const Preferences&) = delete;
    Preferences& operator=(const Preferences&) = delete;

    QString filePath() const;
    // A message about a broken preferences file found on opening; empty when there was none.
    QString problem() const { return m_problem; }
    // Writes pending changes to the file; false when that failed.
    bool sync();

    // The value of a preference; its default when absent or unreadable.
    template<typename T>
    T get(const PreferenceKey<T>& key) const;
    // Stores a value in the key's stored form; an empty optional removes the key.
    template<typename T>
    void set(const PreferenceKey<T>& key, const std::type_identity_t<T>& value);
    // Whether the file holds the key (for a colour, its red component).
    template<typename T>
    bool isStored(const PreferenceKey<T>& key) const;

    // Raw access by key, for keys outside the table (those the platform keeps, unknown ones).
    bool contains(const QString& key) const;
    QVariant value(const QString& key) const;
    void setValue(const QString& key, const QVariant& value);
    void remove(const QString& key);

    // Writes the first-start defaults: "KetaSoroeSetteiChi" 75 when absent, the four
    // background colour values 1 when "TextBackGroundColorRed" is absent, and "MyVersion".
    void writeStartDefaults(const QString& version);

private:
    QString m_problem;
    std::unique_ptr<QSettings> m_settings;
};

} // namespace tavrel
