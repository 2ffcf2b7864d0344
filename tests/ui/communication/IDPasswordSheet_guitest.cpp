/*
 * Drives the ID and password sheet as a user would: its fields and buttons are found by object
 * name under an owner widget, and its three answer signals are watched with spies. One test checks
 * that showSheet fills both fields and focuses the password field only when an ID comes without a
 * password. Another checks that each way of ending emits exactly one matching signal carrying the
 * typed ID and password, then hides the sheet. The last checks that closeSheet hides it and emits
 * nothing.
 */
#include "support/QtPrinters.h"
#include "ui/communication/IDPasswordSheet.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

using namespace tavrel;

namespace {

// Which of the sheet's three signals one way of ending must emit; the second test compares each
// spy's count against it, expecting one for the matching signal and zero for the other two.
enum class Answer
{
    Keychain,
    Temp,
    Cancel,
};

class IDPasswordSheetTest : public ::testing::Test
{
public:
    // Looks the child up by object name on every call, so widgets are reached without access to
    // the sheet's members; a null result means no child has that name, and the later dereferences
    // rely on the names existing.
    QLineEdit* field(const char* name) { return m_owner.findChild<QLineEdit*>(QString::fromLatin1(name)); }
    QPushButton* button(const char* name)
    {
        return m_owner.findChild<QPushButton*>(QString::fromLatin1(name));
    }
    QLineEdit* idText() { return field("inputNiftyIDText"); }
    QLineEdit* passwordText() { return field("inputNiftyPasswordText"); }

    QWidget m_owner;
    // Initialized after m_owner because members are built in declaration order; as a child of
    // m_owner it is deleted with the owner.
    IDPasswordSheet* m_sheet = new IDPasswordSheet(&m_owner);
};

TEST_F(IDPasswordSheetTest, FieldsStartWithTheCurrentValuesAndHideThePassword)
{
    ASSERT_NE(idText(), nullptr);
    ASSERT_NE(passwordText(), nullptr);
    EXPECT_EQ(passwordText()->echoMode(), QLineEdit::Password);
    EXPECT_EQ(idText()->echoMode(), QLineEdit::Normal);

    struct Case
    {
        QString id;
        QString password;
        const char* focused;
    };
    const Case cases[] = {
        {QString(), QString(), "inputNiftyIDText"},
        {QStringLiteral("ABC01234"), QString(), "inputNiftyPasswordText"},
        {QString(), QStringLiteral("secret"), "inputNiftyIDText"},
        {QStringLiteral("ABC01234"), QStringLiteral("secret"), "inputNiftyIDText"},
    };
    m_owner.show();
    for (const Case& c : cases) {
        // The expected focus field's name is the only tag per case, so failures are labelled with
        // it.
        SCOPED_TRACE(c.focused);
        m_sheet->showSheet(c.id, c.password);
        EXPECT_TRUE(m_sheet->isVisible());
        EXPECT_EQ(idText()->text(), c.id);
        EXPECT_EQ(passwordText()->text(), c.password);
        EXPECT_EQ(m_sheet->focusWidget(), field(c.focused));
        // Empty fields are the login's to refuse, with its own alert: every button works.
        for (const char* name : {"tsuushinSetNiftyIDPasswordForKeychain", "tsuushinSetNiftyIDPasswordForTemp",
                                 "tsuushinCancelNiftyIDPassword"})
            EXPECT_TRUE(button(name)->isEnabled()) << name;
        // Each case closes the sheet again, so the next showSheet starts from a hidden sheet.
        m_sheet->closeSheet();
        EXPECT_FALSE(m_sheet->isVisible());
    }
}

TEST_F(IDPasswordSheetTest, EveryWayOfEndingReportsItsAnswerOnceAndCloses)
{
    // Return in the password field counts as the keychain answer; Escape and the title bar close
    // both count as cancel.
    const struct
    {
        const char* how;
        std::function<void(IDPasswordSheetTest&)> end;
        Answer answer;
    } cases[] = {
        {"keychain button",
         [](IDPasswordSheetTest& t) {
             QTest::mouseClick(t.button("tsuushinSetNiftyIDPasswordForKeychain"), Qt::LeftButton);
         },
         Answer::Keychain},
        {"temporary button",
         [](IDPasswordSheetTest& t) {
             QTest::mouseClick(t.button("tsuushinSetNiftyIDPasswordForTemp"), Qt::LeftButton);
         },
         Answer::Temp},
        {"cancel button",
         [](IDPasswordSheetTest& t) {
             QTest::mouseClick(t.button("tsuushinCancelNiftyIDPassword"), Qt::LeftButton);
         },
         Answer::Cancel},
        {"Return in the password field",
         [](IDPasswordSheetTest& t) { QTest::keyClick(t.passwordText(), Qt::Key_Return); }, Answer::Keychain},
        {"Escape", [](IDPasswordSheetTest& t) { QTest::keyClick(t.idText(), Qt::Key_Escape); },
         Answer::Cancel},
        {"title bar close", [](IDPasswordSheetTest& t) { t.m_sheet->close(); }, Answer::Cancel},
    };
    m_owner.show();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        // The spies are made inside the loop, so each case counts only the signals of its own
        // ending.
        QSignalSpy keychain(m_sheet, &IDPasswordSheet::savedInKeychain);
        QSignalSpy temp(m_sheet, &IDPasswordSheet::usedForTemp);
        QSignalSpy cancelled(m_sheet, &IDPasswordSheet::cancelled);

        // The ID is shown as old and then cleared, so the emitted ID can only come from what is
        // typed afterwards, not from showSheet's argument.
        m_sheet->showSheet(QStringLiteral("old"), QString());
        idText()->clear();
        QTest::keyClicks(idText(), QStringLiteral("user@example.jp"));
        QTest::keyClicks(passwordText(), QStringLiteral("pass word"));
        c.end(*this);
        EXPECT_FALSE(m_sheet->isVisible());
        // Once ended, a late Return or cancel changes nothing.
        QTest::keyClick(passwordText(), Qt::Key_Return);
        m_sheet->reject();

        // Each emission carries the ID then the password, which is the two-element list a spy
        // records for it.
        const QVariantList typed{QStringLiteral("user@example.jp"), QStringLiteral("pass word")};
        EXPECT_EQ(keychain.count(), c.answer == Answer::Keychain ? 1 : 0);
        EXPECT_EQ(temp.count(), c.answer == Answer::Temp ? 1 : 0);
        EXPECT_EQ(cancelled.count(), c.answer == Answer::Cancel ? 1 : 0);
        if (!keychain.isEmpty()) {
            EXPECT_EQ(keychain.at(0), typed);
        }
        if (!temp.isEmpty()) {
            EXPECT_EQ(temp.at(0), typed);
        }
        EXPECT_EQ(passwordText()->text(), QString()) << "the sheet keeps no copy of the password";
    }
}

// Unlike reject or a title bar close, ending the sheet from code with closeSheet must not report a
// cancel.
TEST_F(IDPasswordSheetTest, ClosingFromTheProgramReportsNothing)
{
    QSignalSpy cancelled(m_sheet, &IDPasswordSheet::cancelled);
    m_owner.show();
    m_sheet->showSheet(QStringLiteral("ID"), QStringLiteral("pw"));
    m_sheet->closeSheet();
    EXPECT_FALSE(m_sheet->isVisible());
    EXPECT_EQ(cancelled.count(), 0);
}

} // namespace
