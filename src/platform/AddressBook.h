#pragma once

// The user's address book: people with a last name, a home e-mail address and a note.

#include <QString>

namespace tavrel {

struct AddressBookPerson
{
    // Empty when unknown.
    QString lastName;
    QString homeEMail;
    QString note;

    friend bool operator==(const AddressBookPerson&, const AddressBookPerson&) = default;
};

class AddressBook
{
public:
    virtual ~AddressBook() = default;

    // Adds a new person and saves the address book; false, with the reason in `error`, when
    // it could not be saved.
    virtual bool addPerson(const AddressBookPerson& person, QString* error = nullptr) = 0;
    // Shows the address book to the user; false when it could not be shown.
    virtual bool openAddressBook() = 0;
};

} // namespace tavrel
