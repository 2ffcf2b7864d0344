#pragma once

// The user's signatures: preference "SignatureArray", a list of dictionaries with a
// "Description" (the name in menus, unique within the list) and the "Contents" (the text,
// which may hold template placeholders). The rules of the signature window live here.

#include <QList>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

namespace tavrel {

class Preferences;

struct Signature
{
    QString description;
    QString contents;
    // Any other keys the entry had, kept when the list is written back.
    QVariantMap otherKeys;

    friend bool operator==(const Signature&, const Signature&) = default;
};

class SignatureList
{
public:
    // Entries that are not dictionaries are left out.
    static QList<Signature> fromVariant(const QVariantList& list);
    static QVariantList toVariant(const QList<Signature>& signatures);
    static QList<Signature> read(const Preferences& preferences);
    static void write(Preferences& preferences, const QList<Signature>& signatures);

    // An entry of the edit sheet is valid when the description and the text are not empty,
    // the description is not `menuTitle` (the pull-down's title item) and no signature at
    // another index than `editingIndex` (-1 while adding) has that description.
    static bool isValidEntry(const QList<Signature>& signatures, int editingIndex, const QString& description,
                             const QString& contents, const QString& menuTitle);
    // Stores an entry: appended when `editingIndex` is -1 (or out of range), otherwise in
    // place of that signature (keeping its other keys).
    static void storeEntry(QList<Signature>& signatures, int editingIndex, const QString& description,
                           const QString& contents);
    // Appends a copy of the signature at `index`, described as its description followed by
    // `noCopy`, and by the smallest number from 2 up that makes it unique. False when
    // `index` is out of range.
    static bool duplicate(QList<Signature>& signatures, int index, const QString& noCopy);
};

} // namespace tavrel
