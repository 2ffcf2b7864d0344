#pragma once

// The address book of the desktop: one vCard 4.0 file per person in a folder of the user's
// data home ($XDG_DATA_HOME/tavrel/contacts), which contact programs can import and the user
// can open from the program. A file is named by the card's own random identifier, never by
// anything a poster wrote, and written atomically.

#include "platform/AddressBook.h"

namespace tavrel {

class UrlOpener;

class VCardFolderAddressBook : public AddressBook
{
public:
    // Keeps its cards in `folder` (made when first needed) and shows that folder with `urls`.
    VCardFolderAddressBook(const QString& folder, UrlOpener& urls);

    // $XDG_DATA_HOME/tavrel/contacts (~/.local/share by default).
    static QString defaultFolder();

    const QString& folder() const { return m_folder; }

    bool addPerson(const AddressBookPerson& person, QString* error = nullptr) override;
    // Opens the folder with the desktop's handler for folders.
    bool openAddressBook() override;

private:
    bool makeFolder(QString* error) const;

    QString m_folder;
    UrlOpener& m_urls;
};

} // namespace tavrel
