#pragma once

// Address book for tests: keeps the people added and counts the openings; can refuse to save.

#include "platform/AddressBook.h"

#include <QList>

namespace tavrel::test {

class FakeAddressBook : public AddressBook
{
public:
    bool addPerson(const AddressBookPerson& person, QString* error = nullptr) override
    {
        if (m_refuse) {
            if (error)
                *error = QStringLiteral("No space left on device");
            return false;
        }
        m_people.append(person);
        return true;
    }
    bool openAddressBook() override
    {
        ++m_openings;
        return !m_refuse;
    }

    void setRefuse(bool refuse) { m_refuse = refuse; }
    const QList<AddressBookPerson>& people() const { return m_people; }
    int openings() const { return m_openings; }

private:
    QList<AddressBookPerson> m_people;
    int m_openings = 0;
    bool m_refuse = false;
};

} // namespace tavrel::test
