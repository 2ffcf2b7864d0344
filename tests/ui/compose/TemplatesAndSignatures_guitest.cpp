// The template editor and the signature window: editing, the sample expansion, the questions
// about unsaved edits, and what the message editor then takes from them.

#include "platform/AlertPanel.h"
#include "ui/EditorFixture.h"
#include "ui/compose/MyMessageTemplateEdit.h"
#include "ui/compose/SyomeiHensyuSheet.h"
#include "ui/compose/TVLSyomeiSettei.h"
#include "uitexts/UiTexts.h"

#include <QComboBox>
#include <QPushButton>
#include <QTableWidget>

namespace tavrel::test {
namespace {

using namespace Qt::StringLiterals;

class TemplatesAndSignatures : public EditorFixture
{
protected:
    MyMessageTemplateEdit& templates() { return controller->editors()->templateEditController(); }
    TVLSyomeiSettei& signatures() { return controller->editors()->syomeiSettei(); }
    SyomeiHensyuSheet& sheet() { return *signatures().sheet(); }
    QStringList descriptions() const
    {
        QStringList list;
        for (const Signature& s : SignatureList::read(*preferences))
            list.append(s.description);
        return list;
    }
    void selectSignatureRow(int row) { signatures().setsumeiTable()->selectRow(row); }
    // Fills the sheet and presses OK.
    void enterSignature(const QString& description, const QString& contents)
    {
        sheet().setsumeiText()->clear();
        commitText(sheet().setsumeiText(), description);
        sheet().signatureText()->clear();
        commitText(sheet().signatureText(), contents);
        sheet().okButton()->click();
    }
};

TEST_F(TemplatesAndSignatures, TemplateEditorStoresEachKindAndAsksAboutEdits)
{
    preferences->set(Pref::CommentTemplateString, u"%NAME さん、"_s);
    ASSERT_TRUE(menu(u"MessageTemplateMenuTitle"_s));
    ASSERT_TRUE(templates().isVisible());
    EXPECT_EQ(templates().shownKind(), MyMessageTemplateEdit::MessageTemplate);
    EXPECT_TRUE(templates().templateTextView()->toPlainText().isEmpty());

    // Typing refreshes the sample at once, with the sample message and board.
    commitText(templates().templateTextView(), u"%FORUM の "_s);
    templates().selectAndSetTemplateItem(26);
    EXPECT_EQ(templates().templateTextView()->toPlainText(),
              u"%FORUM の %KEISYONAME(TITLE:\"\",EXCEPT:\"\",\"\")"_s);
    EXPECT_EQ(templates().templateSampleTextView()->toPlainText(), u"<<Forum Name>> の <<Name>>"_s);
    EXPECT_TRUE(templates().isEdited());
    templates().templateTextView()->undo();
    EXPECT_EQ(templates().templateTextView()->toPlainText(), u"%FORUM の "_s) << "one undo step";

    // Another kind while edited: Cancel puts the popup back.
    alerts.queueAnswer(AlertAnswer::Other);
    templates().templatePopup()->setCurrentIndex(1);
    templates().selectTemplatePattern(1);
    EXPECT_EQ(templates().templatePopup()->currentIndex(), 0);
    EXPECT_EQ(templates().templateTextView()->toPlainText(), u"%FORUM の "_s);
    // Save stores under the kind shown before, then the comment template is loaded.
    alerts.queueAnswer(AlertAnswer::Default);
    templates().templatePopup()->setCurrentIndex(1);
    templates().selectTemplatePattern(1);
    EXPECT_EQ(preferences->get(Pref::MessageTemplateString), u"%FORUM の "_s);
    EXPECT_EQ(templates().templateTextView()->toPlainText(), u"%NAME さん、"_s);
    EXPECT_FALSE(templates().isEdited());
    // Don't save drops the edit.
    commitText(templates().templateTextView(), u"捨てる"_s);
    alerts.queueAnswer(AlertAnswer::Alternate);
    templates().templatePopup()->setCurrentIndex(0);
    templates().selectTemplatePattern(0);
    EXPECT_EQ(preferences->get(Pref::CommentTemplateString), u"%NAME さん、"_s);
    EXPECT_EQ(alerts.alerts().size(), 3);

    // OK stores without a question; closing when stored asks nothing.
    templates().templateTextView()->selectAll();
    commitText(templates().templateTextView(), u"%JGREETING。%BOARD にて"_s);
    templates().templateOKButton()->click();
    EXPECT_EQ(preferences->get(Pref::MessageTemplateString), u"%JGREETING。%BOARD にて"_s);
    EXPECT_TRUE(templates().close());
    EXPECT_EQ(alerts.alerts().size(), 3);

    // Closing while edited: Cancel stays, Save stores and closes.
    templates().orderTemplateWindow();
    commitText(templates().templateTextView(), u"!"_s);
    alerts.queueAnswer(AlertAnswer::Other);
    EXPECT_FALSE(templates().close());
    alerts.queueAnswer(AlertAnswer::Default);
    EXPECT_TRUE(templates().close());
    EXPECT_EQ(preferences->get(Pref::MessageTemplateString), u"!%JGREETING。%BOARD にて"_s);

    // The message editor starts with the expanded template.
    preferences->set(Pref::MessageTemplateString, u"%BOARD へ"_s);
    selectBoard(u"new1"_s);
    ASSERT_TRUE(menu(u"FileNewMessageMenuTitle"_s));
    EXPECT_EQ(body()->toPlainText(), u"board new1 へ"_s);
    EXPECT_FALSE(editor().isEdited()) << "the template is not an edit";
}

TEST_F(TemplatesAndSignatures, SignatureWindowAddsEditsDuplicatesAndDeletes)
{
    ASSERT_TRUE(menu(u"SyomeiSetteiMenuTitle"_s));
    ASSERT_TRUE(signatures().isVisible());
    EXPECT_EQ(signatures().setsumeiTable()->rowCount(), 0);

    signatures().syomeiSetteiTsuika();
    ASSERT_TRUE(sheet().isVisible());
    EXPECT_EQ(signatures().editingSignatureIndex(), -1);
    // The preview follows the text, with the sample message and board.
    commitText(sheet().signatureText(), u"-- "_s);
    sheet().selectAndSetSyomeiItem(17); // %TITLE
    EXPECT_EQ(sheet().signatureText()->toPlainText(), u"-- %TITLE"_s);
    EXPECT_EQ(sheet().sampleTextView()->toPlainText(), u"-- <<Title>>"_s);

    // Refused: no description, the pull-down's own title.
    for (const QString& description : {QString(), uiText(u"EditMessageSyomeiMenuTitle")}) {
        SCOPED_TRACE(description.toStdString());
        enterSignature(description, u"本文"_s);
        EXPECT_TRUE(sheet().isVisible()) << "the sheet stays";
    }
    EXPECT_EQ(alerts.alerts().size(), 2);
    EXPECT_EQ(alerts.beeps(), 2);
    EXPECT_EQ(alerts.alerts().first().title, uiText(u"SyomeiSetteiErrorTitle"));
    EXPECT_TRUE(descriptions().isEmpty());

    enterSignature(u"自宅"_s, u"-- %MYHANDLE"_s);
    EXPECT_FALSE(sheet().isVisible());
    EXPECT_EQ(descriptions(), QStringList{u"自宅"_s}) << "stored at once";
    EXPECT_EQ(signatures().setsumeiTable()->item(0, 0)->text(), u"自宅"_s);

    // A second one; a repeated description is refused.
    signatures().syomeiSetteiTsuika();
    enterSignature(u"自宅"_s, u"x"_s);
    EXPECT_TRUE(sheet().isVisible());
    enterSignature(u"会社"_s, u"ねこ商事"_s);
    EXPECT_EQ(descriptions(), (QStringList{u"自宅"_s, u"会社"_s}));

    // Edit (a double click too) keeps its own description valid and replaces in place.
    selectSignatureRow(1);
    signatures().setsumeiTable()->cellDoubleClicked(1, 0);
    ASSERT_TRUE(sheet().isVisible());
    EXPECT_EQ(sheet().description(), u"会社"_s);
    EXPECT_EQ(sheet().contents(), u"ねこ商事"_s);
    EXPECT_EQ(sheet().sampleTextView()->toPlainText(), u"ねこ商事"_s);
    enterSignature(u"会社"_s, u"ねこ商事 営業部"_s);
    EXPECT_FALSE(sheet().isVisible());
    EXPECT_EQ(SignatureList::read(*preferences).at(1).contents, u"ねこ商事 営業部"_s);
    // Cancel changes nothing.
    selectSignatureRow(0);
    signatures().syomeiSetteiEdit();
    sheet().cancelButton()->click();
    EXPECT_FALSE(sheet().isVisible());
    EXPECT_EQ(descriptions(), (QStringList{u"自宅"_s, u"会社"_s}));

    // Duplicate twice, then delete; an open editor keeps the list it read.
    selectBoard(u"new1"_s);
    ASSERT_TRUE(menu(u"FileNewMessageMenuTitle"_s));
    selectSignatureRow(0);
    signatures().syomeiSetteiDuplicate();
    selectSignatureRow(0);
    signatures().syomeiSetteiDuplicate();
    const QString copy = u"自宅"_s + uiText(u"NoCopy");
    EXPECT_EQ(descriptions(), (QStringList{u"自宅"_s, u"会社"_s, copy, copy + u'2'}));
    selectSignatureRow(1);
    signatures().syomeiSetteiDelete();
    EXPECT_EQ(descriptions(), (QStringList{u"自宅"_s, copy, copy + u'2'}));
    EXPECT_EQ(signatures().setsumeiTable()->rowCount(), 3);
    signatures().setsumeiTable()->clearSelection();
    signatures().syomeiSetteiDelete();
    EXPECT_EQ(descriptions().size(), 3) << "nothing selected, nothing deleted";

    QComboBox* pullDown = editorWindow().syomeiPullDown();
    ASSERT_EQ(pullDown->count(), 3);
    EXPECT_EQ(pullDown->itemText(0), uiText(u"EditMessageSyomeiMenuTitle"));
    EXPECT_EQ(pullDown->itemText(2), u"会社"_s);
    pullDown->activated(1);
    EXPECT_TRUE(body()->toPlainText().endsWith(u"-- ねこ太郎"_s));
}

} // namespace
} // namespace tavrel::test
