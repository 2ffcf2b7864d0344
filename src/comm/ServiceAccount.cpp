/*
 * Holds the service ID and password in memory and mirrors them into two generic-password keychain
 * items, each with its own service and account name. A store deletes both items before adding them
 * again. A failed add is latched in m_keychainFailed, so takeKeychainFailureNotice can report it a
 * single time.
 */
#include "ServiceAccount.h"

#include "platform/Keychain.h"

namespace tavrel {

ServiceAccount::ServiceAccount(Keychain& keychain)
    : m_keychain(keychain)
{}

void ServiceAccount::readItem(const QString& service, const QString& account, QString& value)
{
    const std::optional<QByteArray> secret = m_keychain.findGenericPassword(service, account);
    // A missing item, or one longer than maxSecretBytes, leaves `value` as it was.
    if (secret && secret->size() <= maxSecretBytes)
        value = QString::fromUtf8(*secret);
}

void ServiceAccount::readFromKeychain()
{
    readItem(idServiceName(), idAccountName(), m_niftyID);
    readItem(passwordServiceName(), passwordAccountName(), m_niftyPassword);
}

bool ServiceAccount::setNiftyIDAndPassword(const QString& niftyID, const QString& niftyPassword)
{
    // Both old items go first, so the adds below create fresh items.
    m_keychain.deleteGenericPassword(idServiceName(), idAccountName());
    m_keychain.deleteGenericPassword(passwordServiceName(), passwordAccountName());
    // The values are taken before the adds, so they stay in use even when the keychain refuses
    // them.
    setNiftyIDAndPasswordForTemp(niftyID, niftyPassword);
    const bool idStored = m_keychain.addGenericPassword(idServiceName(), idAccountName(), m_niftyID.toUtf8());
    const bool passwordStored =
        m_keychain.addGenericPassword(passwordServiceName(), passwordAccountName(), m_niftyPassword.toUtf8());
    const bool stored = idStored && passwordStored;
    // The flag is only ever set, never cleared, so a later successful store still leaves the
    // notice pending.
    m_keychainFailed |= !stored;
    return stored;
}

bool ServiceAccount::takeKeychainFailureNotice()
{
    // False when nothing failed, or when the failure was already reported.
    if (!m_keychainFailed || m_keychainFailureTold)
        return false;
    m_keychainFailureTold = true;
    return true;
}

bool ServiceAccount::isStoredInKeychain()
{
    QString storedID;
    QString storedPassword;
    readItem(idServiceName(), idAccountName(), storedID);
    readItem(passwordServiceName(), passwordAccountName(), storedPassword);
    // An empty stored ID counts as not stored, even when the ID in use is also empty.
    return !storedID.isEmpty() && storedID == m_niftyID && storedPassword == m_niftyPassword;
}

bool ServiceAccount::removeFromKeychain()
{
    const bool idRemoved = m_keychain.deleteGenericPassword(idServiceName(), idAccountName());
    const bool passwordRemoved =
        m_keychain.deleteGenericPassword(passwordServiceName(), passwordAccountName());
    // The password is cleared even when a removal failed; the ID stays.
    m_niftyPassword.clear();
    return idRemoved && passwordRemoved;
}

void ServiceAccount::setNiftyIDAndPasswordForTemp(const QString& niftyID, const QString& niftyPassword)
{
    m_niftyID = niftyID;
    m_niftyPassword = niftyPassword;
}

} // namespace tavrel
