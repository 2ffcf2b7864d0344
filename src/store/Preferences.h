#pragma once

// The user's preferences: one property-list file, held in memory as a dictionary (keys that
// no code here knows survive untouched) and written whole through the atomic writer. Every
// preference is declared once in PreferenceKeys.h with its key, default and stored form, and
// read and written through that key:
//
//     prefs.get(Pref::SakujoDay)         prefs.set(Pref::SakujoDay, 14)  // "14.000000"
//
// Adding a preference is one line in PreferenceKeys.h; this class does not change.
// Values of an unexpected type are converted (see PreferenceValue.h); what cannot be converted
// reads as the default. A change is stored at once in memory and written to the file from the
// event loop soon after; sync() writes it at once and says why when it cannot, and the
// destructor writes what is still pending.

#include "store/PlistDict.h"
#include "store/PreferenceKeys.h"

#include <QString>
#include <QTimer>
#include <QVariant>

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
    // Writes pending changes to the file; false when that failed, with the reason in `error`
    // (the file then keeps its old contents and the changes stay pending).
    bool sync(QString* error = nullptr);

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
    // An invalid value removes the key.
    void setValue(const QString& key, const QVariant& value);
    void remove(const QString& key);

    // Writes the first-start defaults: "KetaSoroeSetteiChi" 75 when absent, the four
    // background colour values 1 when "TextBackGroundColorRed" is absent, and "MyVersion".
    void writeStartDefaults(const QString& version);

private:
    void changed();

    QString m_filePath;
    QString m_problem;
    PlistDict m_values;
    bool m_dirty = false;
    // Writes the pending changes once the event loop runs.
    QTimer m_writeSoon;
};

} // namespace tavrel
