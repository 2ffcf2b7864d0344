/*
 * Converts the signature preference between variant lists and Signature values and applies the
 * signature window's rules to them. read and write go through fromVariant and toVariant.
 * isValidEntry and duplicate use hasDescription to keep descriptions unique. The caller passes in
 * the lists and they are changed in place.
 */
#include "SignatureList.h"

#include "store/Preferences.h"

namespace tavrel {

namespace {

// The comparison is exact, letter case included. `except` skips the entry being edited, and -1
// matches no index, so every entry is checked.
bool hasDescription(const QList<Signature>& signatures, const QString& description, int except = -1)
{
    for (int i = 0; i < signatures.size(); ++i) {
        if (i != except && signatures.at(i).description == description)
            return true;
    }
    return false;
}

} // namespace

QList<Signature> SignatureList::fromVariant(const QVariantList& list)
{
    QList<Signature> signatures;
    for (const QVariant& entry : list) {
        if (entry.typeId() != QMetaType::QVariantMap)
            continue;
        // take removes the two known keys, so otherKeys holds only the rest. A missing key gives
        // an empty string.
        QVariantMap map = entry.toMap();
        Signature signature;
        signature.description = map.take(QStringLiteral("Description")).toString();
        signature.contents = map.take(QStringLiteral("Contents")).toString();
        signature.otherKeys = map;
        signatures.append(signature);
    }
    return signatures;
}

QVariantList SignatureList::toVariant(const QList<Signature>& signatures)
{
    QVariantList list;
    for (const Signature& signature : signatures) {
        // The two named fields are inserted after otherKeys is copied, so they always replace any
        // same-named keys.
        QVariantMap map = signature.otherKeys;
        map.insert(QStringLiteral("Description"), signature.description);
        map.insert(QStringLiteral("Contents"), signature.contents);
        list.append(map);
    }
    return list;
}

QList<Signature> SignatureList::read(const Preferences& preferences)
{
    return fromVariant(preferences.get(Pref::SignatureArray));
}

void SignatureList::write(Preferences& preferences, const QList<Signature>& signatures)
{
    preferences.set(Pref::SignatureArray, toVariant(signatures));
}

bool SignatureList::isValidEntry(const QList<Signature>& signatures, int editingIndex,
                                 const QString& description, const QString& contents,
                                 const QString& menuTitle)
{
    return !description.isEmpty() && !contents.isEmpty() && description != menuTitle &&
           !hasDescription(signatures, description, editingIndex);
}

void SignatureList::storeEntry(QList<Signature>& signatures, int editingIndex, const QString& description,
                               const QString& contents)
{
    if (editingIndex < 0 || editingIndex >= signatures.size()) {
        // A new entry starts with no other keys.
        signatures.append({description, contents, {}});
        return;
    }
    signatures[editingIndex].description = description;
    signatures[editingIndex].contents = contents;
}

bool SignatureList::duplicate(QList<Signature>& signatures, int index, const QString& noCopy)
{
    if (index < 0 || index >= signatures.size())
        return false;
    Signature copy = signatures.at(index);
    const QString base = copy.description + noCopy;
    copy.description = base;
    // Counts from 2 until no entry has the name. With "Sig" and "Sig copy" present and noCopy "
    // copy", the copy becomes "Sig copy2". The copy keeps the original's other keys.
    for (int n = 2; hasDescription(signatures, copy.description); ++n)
        copy.description = base + QString::number(n);
    signatures.append(copy);
    return true;
}

} // namespace tavrel
