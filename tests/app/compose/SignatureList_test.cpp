// The signature list rules: valid entries, duplicates and the stored form.

#include "app/compose/SignatureList.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

using namespace tavrel;
using namespace Qt::StringLiterals;

TEST(SignatureList, EntriesDuplicatesAndTheStoredForm)
{
    // Index 0 is Home and index 1 is Work; the validity cases, storeEntry and duplicate calls
    // below all name entries by these positions.
    QList<Signature> list{{u"Home"_s, u"-- %MYHANDLE"_s, {}}, {u"Work"_s, u"Taro"_s, {}}};
    const QString title = u"Signature"_s;
    // An editing index of -1 checks a new entry; any other index names the entry being edited, so
    // its own description is no clash: Work at index 1 is valid, Work at index 0 is not.
    const struct
    {
        int editing;
        QString description;
        QString contents;
        bool valid;
    } cases[] = {
        {-1, u"New"_s, u"x"_s, true},  {-1, u""_s, u"x"_s, false},     {-1, u"New"_s, u""_s, false},
        {-1, title, u"x"_s, false},    {-1, u"Work"_s, u"x"_s, false}, {1, u"Work"_s, u"changed"_s, true},
        {0, u"Work"_s, u"x"_s, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.description.toStdString() + " at " + std::to_string(c.editing));
        EXPECT_EQ(SignatureList::isValidEntry(list, c.editing, c.description, c.contents, title), c.valid);
    }

    // Index 1 replaces Work with Office and -1 appends Short, so the list is Home, Office, Short
    // before any copy is made.
    SignatureList::storeEntry(list, 1, u"Office"_s, u"T. Neko"_s);
    SignatureList::storeEntry(list, -1, u"Short"_s, u"T"_s);
    // Each copy of Home is appended: the first takes the suffix alone, the next two add 2 and 3 to
    // stay unique, and index 9 is past the end, so nothing is added.
    ASSERT_TRUE(SignatureList::duplicate(list, 0, u" copy"_s));
    ASSERT_TRUE(SignatureList::duplicate(list, 0, u" copy"_s));
    ASSERT_TRUE(SignatureList::duplicate(list, 0, u" copy"_s));
    EXPECT_FALSE(SignatureList::duplicate(list, 9, u" copy"_s));
    QStringList descriptions;
    for (const Signature& s : list)
        descriptions.append(s.description);
    EXPECT_EQ(descriptions, (QStringList{u"Home"_s, u"Office"_s, u"Short"_s, u"Home copy"_s, u"Home copy2"_s,
                                         u"Home copy3"_s}));
    // The last copy carries the contents of Home.
    EXPECT_EQ(list.last().contents, u"-- %MYHANDLE"_s);

    // Other keys of an entry survive; entries that are not dictionaries are dropped.
    QVariantList stored = SignatureList::toVariant(list);
    QVariantMap first = stored.first().toMap();
    first.insert(u"Colour"_s, u"red"_s);
    stored[0] = first;
    // This entry is not a map, so fromVariant drops it and the size comes back equal to list's.
    stored.append(u"not a dictionary"_s);
    const QList<Signature> read = SignatureList::fromVariant(stored);
    ASSERT_EQ(read.size(), list.size());
    EXPECT_EQ(read.first().otherKeys.value(u"Colour"_s), QVariant(u"red"_s));
    EXPECT_EQ(SignatureList::toVariant(read).first().toMap().value(u"Colour"_s), QVariant(u"red"_s));
}
