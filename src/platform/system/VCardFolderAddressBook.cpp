/*
 * Keeps the address book as a folder of vCard files. Adding a person creates the folder if needed,
 * names a new card after a fresh UUID and writes it atomically. Opening the book passes the folder
 * to the URL opener as a file URL.
 */
#include "VCardFolderAddressBook.h"

#include "platform/UrlOpener.h"
#include "platform/system/VCard.h"
#include "store/AtomicFile.h"

#include <QDir>
#include <QStandardPaths>
#include <QUrl>
#include <QUuid>

namespace tavrel {

VCardFolderAddressBook::VCardFolderAddressBook(const QString& folder, UrlOpener& urls)
    : m_folder(folder)
    , m_urls(urls)
{}

QString VCardFolderAddressBook::defaultFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/tavrel/contacts");
}

bool VCardFolderAddressBook::makeFolder(QString* error) const
{
    // mkpath also succeeds when the folder already exists.
    if (QDir().mkpath(m_folder))
        return true;
    if (error)
        *error = u"Could not create the folder " + m_folder;
    return false;
}

bool VCardFolderAddressBook::addPerson(const AddressBookPerson& person, QString* error)
{
    if (!makeFolder(error))
        return false;
    // One UUID names both the file and the card, for example "<uuid>.vcf" holding the UID
    // "urn:uuid:<uuid>".
    const QString id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    const QString path = QDir(m_folder).filePath(id + QStringLiteral(".vcf"));
    return AtomicFile::write(path, VCard::person(person, u"urn:uuid:" + id), error);
}

bool VCardFolderAddressBook::openAddressBook()
{
    // The address is fully encoded because the opener parses it strictly; a space in the path
    // becomes "%20".
    return makeFolder(nullptr) && m_urls.openUrl(QUrl::fromLocalFile(m_folder).toString(QUrl::FullyEncoded));
}

} // namespace tavrel
