/*
 * Builds the basic settings window and keeps each of its controls tied to one preference or one
 * outgoing signal. The constructor builds the folder group across the top and three more groups in
 * two columns below it. Text fields store on textEdited, which only user typing emits. Check boxes
 * and steppers react to every change, so they store only while m_filling is false.
 * orderFrontKihonSettei sets that flag while it fills every control from Preferences and a State,
 * then brings the window forward. The font is picked through a replaceable chooser that defaults
 * to QFontDialog.
 */
#include "ui/shell/KihonSetteiPanel.h"

#include "app/browse/ReadAfterShown.h"
#include "store/PreferenceValue.h"
#include "store/Preferences.h"
#include "ui/browse/BrowserItemDelegate.h"
#include "ui/common/ColorWell.h"
#include "uitexts/UiTexts.h"

#include <QCheckBox>
#include <QFontDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <cmath>

namespace tavrel {

namespace {

QCheckBox* makeCheck(QWidget* parent, QStringView key, const QString& objectName)
{
    auto* check = new QCheckBox(uiText(key), parent);
    check->setObjectName(objectName);
    return check;
}

QLineEdit* makeText(QWidget* parent, const QString& objectName)
{
    auto* text = new QLineEdit(parent);
    text->setObjectName(objectName);
    return text;
}

// Maps a stored number into the stepper's range of 0 to 99999, rounding to the nearest integer.
// For example 12.6 gives 13, -3 gives 0 and 150000 gives 99999. NaN and infinities give 0 because
// lround has no defined result for them.
int stepperValueOf(double value)
{
    if (!std::isfinite(value))
        return 0;
    return int(std::lround(qBound(0.0, value, 99999.0)));
}

} // namespace

KihonSetteiPanel::KihonSetteiPanel(Preferences& preferences, QWidget* parent)
    : QWidget(parent, Qt::Window)
    , m_preferences(preferences)
{
    setObjectName(QStringLiteral("kihonSetteiPanel"));
    setWindowTitle(uiText(u"KihonSetteiPanelTitle"));
    // The default chooser opens at the stored family, or at QFont() when none is stored. The point
    // size is forced to 12 and only the family comes back, so any size picked in the dialog is
    // dropped. Cancelling returns nullopt.
    m_chooseFont = [this](const QString& current) -> std::optional<QString> {
        QFont font = current.isEmpty() ? QFont() : QFont(current);
        font.setPointSize(12);
        bool ok = false;
        const QFont chosen = QFontDialog::getFont(&ok, font, this);
        return ok ? std::optional<QString>(chosen.family()) : std::nullopt;
    };

    // Two columns under the data folder, so the panel fits beside the main window on a
    // small screen.
    auto* left = new QVBoxLayout;
    left->addWidget(makeWriterGroup());
    left->addWidget(makePatrolGroup());
    left->addStretch(1);
    auto* right = new QVBoxLayout;
    right->addWidget(makeReadingGroup());
    right->addStretch(1);
    auto* columns = new QHBoxLayout;
    columns->addLayout(left, 1);
    columns->addLayout(right, 1);
    auto* layout = new QVBoxLayout(this);
    // The folder group spans the full width above the two columns and is the only part that gets
    // no stretch.
    layout->addWidget(makeFolderGroup());
    layout->addLayout(columns, 1);
}

QWidget* KihonSetteiPanel::makeFolderGroup()
{
    auto* group = new QGroupBox(uiText(u"KihonGroupFolder"), this);
    m_folderPlaceText = makeText(group, QStringLiteral("kihonDodOvozaFolderPlaceText"));
    m_folderChangeButton = new QPushButton(uiText(u"KihonFolderChangeButton"), group);
    m_folderChangeButton->setObjectName(QStringLiteral("kihonFolderPlaceChange"));
    m_folderCreateButton = new QPushButton(uiText(u"KihonFolderCreateButton"), group);
    m_folderCreateButton->setObjectName(QStringLiteral("kihonFolderPlaceCreate"));
    m_folderChangeButton->setAutoDefault(false);
    m_folderCreateButton->setAutoDefault(false);
    // A path is taken when typing ends, not at every letter.
    connect(m_folderPlaceText, &QLineEdit::editingFinished, this, [this] {
        // editingFinished fires on Return and again on focus loss. Clearing the flag makes only
        // the first of these send the path. A field filled by code or left unchanged sends
        // nothing.
        if (m_folderPlaceText->isModified()) {
            m_folderPlaceText->setModified(false);
            emit dataFolderPathTyped(m_folderPlaceText->text());
        }
    });
    connect(m_folderChangeButton, &QPushButton::clicked, this, &KihonSetteiPanel::dataFolderChangeClicked);
    connect(m_folderCreateButton, &QPushButton::clicked, this, &KihonSetteiPanel::dataFolderCreateClicked);

    auto* row = new QHBoxLayout(group);
    row->addWidget(m_folderPlaceText, 1);
    row->addWidget(m_folderChangeButton);
    row->addWidget(m_folderCreateButton);
    return group;
}

QWidget* KihonSetteiPanel::makeWriterGroup()
{
    auto* group = new QGroupBox(uiText(u"KihonGroupWriter"), this);
    auto* form = new QFormLayout(group);
    // Makes one labelled text row whose edits go straight to its store function. textEdited is not
    // emitted by setText, so filling the panel never writes back and needs no m_filling check.
    const auto textRow = [&](QLineEdit*& field, QStringView label, const QString& objectName,
                             std::function<void(const QString&)> store) {
        field = makeText(group, objectName);
        connect(field, &QLineEdit::textEdited, this,
                [store = std::move(store)](const QString& text) { store(text); });
        form->addRow(uiText(label), field);
    };
    // Capturing the reference p by reference binds to the Preferences object itself, so the store
    // lambdas stay valid after this method returns, as long as that object outlives the panel.
    Preferences& p = m_preferences;
    textRow(m_handleNameText, u"KihonHandleNameLabel", QStringLiteral("kihonHandleNameText"),
            [&p](const QString& t) { p.set(Pref::HandleName, t); });
    textRow(m_eMailAddressText, u"KihonEMailAddressLabel", QStringLiteral("kihonEMailAddressText"),
            [&p](const QString& t) { p.set(Pref::EMailAddress, t); });
    textRow(m_linkText, u"KihonLinkLabel", QStringLiteral("kihonLinkText"),
            [&p](const QString& t) { p.set(Pref::LinkSite, t); });
    textRow(m_inyoufuText, u"KihonInyoufuLabel", QStringLiteral("kihonInyoufuText"),
            [&p](const QString& t) { p.set(Pref::DefaultInyouFu, t); });
    textRow(m_inyouZenchiText, u"KihonInyouZenchiLabel", QStringLiteral("kihonInyouZenchiText"),
            [&p](const QString& t) { p.set(Pref::DefaultInyouZenchiMojiretsu, t); });
    textRow(m_inyouKouchiText, u"KihonInyouKouchiLabel", QStringLiteral("kihonInyouKouchiText"),
            [&p](const QString& t) { p.set(Pref::DefaultInyouKouchiMojiretsu, t); });
    return group;
}

// Pairs a text field with a narrow stepper. Both write through the same store, so whichever one
// the user touches updates the other and the preference.
QWidget* KihonSetteiPanel::makeNumberField(QLineEdit*& text, QSpinBox*& stepper, const QString& objectName,
                                           std::function<void(double)> store)
{
    auto* field = new QWidget(this);
    text = makeText(field, objectName + u"Text");
    text->setMaximumWidth(80);
    stepper = new QSpinBox(field);
    stepper->setObjectName(objectName + u"Stepper");
    stepper->setRange(0, 99999);
    // The stepper only steps; the text is what is shown and typed.
    stepper->setFixedWidth(24);
    // The lambdas must hold the new widgets themselves, not the caller's member-pointer
    // references.
    QLineEdit* shownText = text;
    QSpinBox* shownStepper = stepper;
    // If leadingNumber gives 2.5, the stepper shows 3 and the store gets 2.5. The text keeps what
    // was typed. The blocker keeps the stepper's own handler from replacing the text with "3" and
    // storing 3.
    connect(text, &QLineEdit::textEdited, this, [shownStepper, store](const QString& typed) {
        const double value = preference::leadingNumber(typed);
        const QSignalBlocker blocker(shownStepper);
        shownStepper->setValue(stepperValueOf(value));
        store(value);
    });
    // The guard matters because showNumber calls setValue while filling. Without it, a stored 2.5
    // would have its text turned into "3" and 3 stored back.
    connect(stepper, &QSpinBox::valueChanged, this, [this, shownText, store](int value) {
        if (m_filling)
            return;
        // A stepper click replaces whatever was typed with the plain integer, which is then
        // stored.
        shownText->setText(QString::number(value));
        store(value);
    });
    auto* row = new QHBoxLayout(field);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(text);
    row->addWidget(stepper);
    return field;
}

// Precision 12 in 'g' form shows 30 as "30" and 2.5 as "2.5", without trailing zeros. Callers must
// hold m_filling, or the stepper's handler would overwrite this text.
void KihonSetteiPanel::showNumber(QLineEdit* text, QSpinBox* stepper, double value)
{
    text->setText(QString::number(value, 'g', 12));
    stepper->setValue(stepperValueOf(value));
}

QWidget* KihonSetteiPanel::makePatrolGroup()
{
    auto* group = new QGroupBox(uiText(u"KihonGroupPatrol"), this);
    Preferences& p = m_preferences;

    m_sakujoCheck = makeCheck(group, u"KihonHatsugenSakujoCheck", QStringLiteral("kihonHatsugenSakujoCheck"));
    // setChecked during filling emits toggled, so without the guard every fill would write each
    // flag back.
    connect(m_sakujoCheck, &QCheckBox::toggled, this, [this](bool on) {
        if (!m_filling)
            m_preferences.set(Pref::IsSakujo, on);
    });
    auto* sakujoRow = new QHBoxLayout;
    sakujoRow->addWidget(m_sakujoCheck);
    // The row reads as check box, number field, then the days label. The number field stores to
    // SakujoDay independently of the check.
    sakujoRow->addWidget(makeNumberField(m_sakujoText, m_sakujoStepper, QStringLiteral("kihonHatsugenSakujo"),
                                         [&p](double v) { p.set(Pref::SakujoDay, v); }));
    sakujoRow->addWidget(new QLabel(uiText(u"KihonDaysLabel"), group));
    sakujoRow->addStretch(1);

    auto* intervalRow = new QHBoxLayout;
    intervalRow->addWidget(new QLabel(uiText(u"KihonHatsugenIntervalTimeLabel"), group));
    intervalRow->addWidget(makeNumberField(m_intervalText, m_intervalStepper,
                                           QStringLiteral("kihonHatsugenIntervalTime"),
                                           [&p](double v) { p.set(Pref::HatsugenIntervalTime, v); }));
    intervalRow->addWidget(new QLabel(uiText(u"KihonSecondsLabel"), group));
    intervalRow->addStretch(1);

    m_dontCutToolAndSetsumeiCheck = makeCheck(group, u"KihonDontCutToolAndSetsumeiCheck",
                                              QStringLiteral("kihonHyoujiDontCutToolAndSetsumeiCheck"));
    connect(m_dontCutToolAndSetsumeiCheck, &QCheckBox::toggled, this, [this](bool on) {
        if (!m_filling)
            m_preferences.set(Pref::IsNoCuttingToolAndSetsumei, on);
    });

    auto* layout = new QVBoxLayout(group);
    layout->addLayout(sakujoRow);
    layout->addLayout(intervalRow);
    layout->addWidget(m_dontCutToolAndSetsumeiCheck);
    return group;
}

QWidget* KihonSetteiPanel::makeReadingGroup()
{
    auto* group = new QGroupBox(uiText(u"KihonGroupReading"), this);

    m_fontText = new QLabel(group);
    m_fontText->setObjectName(QStringLiteral("kihonMessageHyoujiFontText"));
    m_fontChangeButton = new QPushButton(uiText(u"KihonMessageHyoujiFontChangeButton"), group);
    m_fontChangeButton->setObjectName(QStringLiteral("kihonMessageHyoujiFontChangeButton"));
    m_fontChangeButton->setAutoDefault(false);
    connect(m_fontChangeButton, &QPushButton::clicked, this, &KihonSetteiPanel::kihonMessageHyoujiFontChange);
    auto* fontRow = new QHBoxLayout;
    fontRow->addWidget(new QLabel(uiText(u"KihonMessageHyoujiFontLabel"), group));
    fontRow->addWidget(m_fontText, 1);
    fontRow->addWidget(m_fontChangeButton);

    // Makes a check box bound to one bool preference. The key is captured by reference, so every
    // key passed in must outlive the connection; the ones used here are Pref keys.
    const auto flagCheck = [&](QCheckBox*& check, QStringView key, const QString& objectName,
                               const PreferenceKey<bool>& preference) {
        check = makeCheck(group, key, objectName);
        connect(check, &QCheckBox::toggled, this, [this, &preference](bool on) {
            if (!m_filling)
                m_preferences.set(preference, on);
        });
    };
    flagCheck(m_completePageScrollCheck, u"KihonCompletePageScrollCheck",
              QStringLiteral("kihonCompletePageScrollCheck"), Pref::CompletePageScrollFlag);
    flagCheck(m_notDisplayActionCheck, u"KihonNotDisprayActionToThisUserCheck",
              QStringLiteral("kihonNotDisprayActionToThisUserCheck"), Pref::KonoUserHenoActionJokyo);

    m_useOriginalColorCheck =
        makeCheck(group, u"KihonUseOriginalColorCheck", QStringLiteral("kihonUseOriginalColorCheck"));
    // This switch is not stored here. It goes out as a signal, and the guard stops a fill from
    // echoing the State value back.
    connect(m_useOriginalColorCheck, &QCheckBox::toggled, this, [this](bool on) {
        if (!m_filling)
            emit useOriginalColorChanged(on);
    });

    m_unreadColorCheck = makeCheck(group, u"KihonIfPutColorNotReadMesTitleCheck",
                                   QStringLiteral("kihonIfPutColorNotReadMesTitleCheck"));
    m_unreadColorWell = new ColorWell(group);
    m_unreadColorWell->setObjectName(QStringLiteral("kihonPutColorNotReadMesTitleColorWell"));
    // Both the check box and the colour well send through one method, so either change sends the
    // full pair of switch and colour.
    connect(m_unreadColorCheck, &QCheckBox::toggled, this, &KihonSetteiPanel::emitUnreadTitleColor);
    connect(m_unreadColorWell, &ColorWell::colorChosen, this, &KihonSetteiPanel::emitUnreadTitleColor);
    auto* unreadRow = new QHBoxLayout;
    unreadRow->addWidget(m_unreadColorCheck);
    unreadRow->addWidget(m_unreadColorWell);
    unreadRow->addStretch(1);

    m_logDetailCheck =
        makeCheck(group, u"KihonLogDetailOutputCheck", QStringLiteral("kihonLogDetailOutputCheck"));
    connect(m_logDetailCheck, &QCheckBox::toggled, this, [this](bool on) {
        if (!m_filling)
            emit logDetailChanged(on);
    });

    auto* layout = new QVBoxLayout(group);
    layout->addLayout(fontRow);
    layout->addWidget(m_completePageScrollCheck);
    layout->addWidget(m_notDisplayActionCheck);
    layout->addLayout(makeMarkReadAfterShownRow(group));
    layout->addWidget(m_useOriginalColorCheck);
    layout->addLayout(unreadRow);
    layout->addWidget(m_logDetailCheck);
    return group;
}

// Returns a bare layout for the caller to add. The seconds box is enabled only while its switch is
// on.
QLayout* KihonSetteiPanel::makeMarkReadAfterShownRow(QWidget* group)
{
    m_markReadAfterShownCheck =
        makeCheck(group, u"KihonMarkReadAfterShownCheck", QStringLiteral("kihonMarkReadAfterShownCheck"));
    m_markReadAfterShownSeconds = new QSpinBox(group);
    m_markReadAfterShownSeconds->setObjectName(QStringLiteral("kihonMarkReadAfterShownSeconds"));
    m_markReadAfterShownSeconds->setRange(0, ReadAfterShown::maxSeconds);
    connect(m_markReadAfterShownCheck, &QCheckBox::toggled, this, [this](bool on) {
        // The enabled state follows the switch even while filling. Storing is still skipped then.
        m_markReadAfterShownSeconds->setEnabled(on);
        if (!m_filling)
            m_preferences.set(Pref::IsMarkReadAfterShown, on);
    });
    connect(m_markReadAfterShownSeconds, &QSpinBox::valueChanged, this, [this](int seconds) {
        if (!m_filling)
            m_preferences.set(Pref::MarkReadAfterShownSeconds, seconds);
    });
    auto* row = new QHBoxLayout;
    row->addWidget(m_markReadAfterShownCheck);
    row->addWidget(m_markReadAfterShownSeconds);
    row->addWidget(new QLabel(uiText(u"KihonMarkReadAfterShownSecondsLabel"), group));
    row->addStretch(1);
    return row;
}

// Every setter below runs under m_filling, so no preference is written and no signal goes out
// while the panel is being filled.
void KihonSetteiPanel::orderFrontKihonSettei(const State& state)
{
    m_filling = true;
    const Preferences& p = m_preferences;
    showDataFolderPath(state.dataFolderPath);
    m_handleNameText->setText(p.get(Pref::HandleName));
    m_eMailAddressText->setText(p.get(Pref::EMailAddress));
    m_linkText->setText(p.get(Pref::LinkSite));
    m_inyoufuText->setText(p.get(Pref::DefaultInyouFu));
    m_inyouZenchiText->setText(p.get(Pref::DefaultInyouZenchiMojiretsu));
    m_inyouKouchiText->setText(p.get(Pref::DefaultInyouKouchiMojiretsu));
    m_sakujoCheck->setChecked(p.get(Pref::IsSakujo));
    showNumber(m_sakujoText, m_sakujoStepper, p.get(Pref::SakujoDay));
    showNumber(m_intervalText, m_intervalStepper, p.get(Pref::HatsugenIntervalTime));
    m_dontCutToolAndSetsumeiCheck->setChecked(p.get(Pref::IsNoCuttingToolAndSetsumei));
    showFontName();
    m_completePageScrollCheck->setChecked(p.get(Pref::CompletePageScrollFlag));
    m_notDisplayActionCheck->setChecked(p.get(Pref::KonoUserHenoActionJokyo));
    m_markReadAfterShownCheck->setChecked(p.get(Pref::IsMarkReadAfterShown));
    // Set explicitly because setChecked emits no toggled when the state does not change, so the
    // toggle handler cannot be relied on to set it.
    m_markReadAfterShownSeconds->setEnabled(m_markReadAfterShownCheck->isChecked());
    // The seconds come through ReadAfterShown::delay rather than from the raw preference. Its
    // count is shown as the box's integer.
    m_markReadAfterShownSeconds->setValue(int(ReadAfterShown::delay(p).count()));
    m_useOriginalColorCheck->setChecked(state.useOriginalColor);
    m_unreadColorCheck->setChecked(state.unreadTitleColor.enabled);
    m_unreadColorWell->setColor(BrowserItemDelegate::toQColor(state.unreadTitleColor.color));
    m_logDetailCheck->setChecked(state.logDetail);
    // The flag is cleared before the window is shown, so any change after this point is treated as
    // the user's own.
    m_filling = false;

    show();
    raise();
    activateWindow();
}

void KihonSetteiPanel::keyPressEvent(QKeyEvent* event)
{
    // The fields leave Escape to the window. A folder path still being typed is dropped, as
    // a dialog's Escape drops what was not confirmed; the panel shows the stored one next time.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        // close() can take focus from the path field and fire editingFinished. With the flag
        // cleared, that handler sends nothing.
        m_folderPlaceText->setModified(false);
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

// Used both at fill time and from outside, after the controller accepts or refuses a path. With
// the flag cleared, the shown path is never sent back as typed.
void KihonSetteiPanel::showDataFolderPath(const QString& path)
{
    m_folderPlaceText->setText(path);
    m_folderPlaceText->setModified(false);
}

void KihonSetteiPanel::showUseOriginalColor(bool on)
{
    // The change came from the main window, so it is blocked from going out again as
    // useOriginalColorChanged, which would start a loop.
    const QSignalBlocker blocker(m_useOriginalColorCheck);
    m_useOriginalColorCheck->setChecked(on);
}

void KihonSetteiPanel::kihonMessageHyoujiFontChange()
{
    // Taking focus first ends editing in whatever field had it, so a typed folder path is sent
    // before the modal dialog opens.
    m_fontChangeButton->setFocus();
    const std::optional<QString> family =
        m_chooseFont(m_preferences.get(Pref::HyoujiMessageUseFont).value_or(QString()));
    // On cancel nothing is stored, redrawn or signalled.
    if (!family)
        return;
    m_preferences.set(Pref::HyoujiMessageUseFont, *family);
    showFontName();
    emit messageFontChanged();
}

void KihonSetteiPanel::showFontName()
{
    const std::optional<QString> font = m_preferences.get(Pref::HyoujiMessageUseFont);
    // An unset or empty family shows the "none" text instead of a blank label.
    m_fontText->setText(font && !font->isEmpty() ? *font : uiText(u"KihonMessageHyoujiFontNone"));
}

void KihonSetteiPanel::emitUnreadTitleColor()
{
    // During a fill the colour well and check box are set from State, so nothing is sent back.
    if (m_filling)
        return;
    emit unreadTitleColorChanged(
        {m_unreadColorCheck->isChecked(), BrowserItemDelegate::toRgba(m_unreadColorWell->color())});
}

} // namespace tavrel
