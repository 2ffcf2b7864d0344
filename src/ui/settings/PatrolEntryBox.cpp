/*
 * Builds the group box of entry fields for one patrol list entry and moves its contents in and out
 * as PatrolEntryFields. The owning panel fills it with setFields and reads it back with fields().
 * The panel also enables the tsuika, henkou and sakujo buttons as its selection allows and reacts
 * to their signals; the box stores nothing beyond its widgets. Each preset button only copies its
 * URL into the base URL field. The constructor ends by showing the cleared fields with all three
 * action buttons disabled.
 */
#include "ui/settings/PatrolEntryBox.h"

#include "app/settings/BoardUrlPresets.h"
#include "uitexts/UiTexts.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace tavrel {

namespace {

// A button with its caption looked up by key and its object name set, owned by parent.
QPushButton* makeButton(QWidget* parent, QStringView textKey, const QString& name)
{
    auto* button = new QPushButton(uiText(textKey), parent);
    button->setObjectName(name);
    return button;
}

} // namespace

PatrolEntryBox::PatrolEntryBox(const QList<BoardUrlPreset>& presets, QWidget* parent)
    : QGroupBox(uiText(u"TsuushinSetteiEntryGroup"), parent)
    , m_bbsIDText(new QLineEdit(this))
    , m_readAllRadio(new QRadioButton(uiText(u"TsuushinSetteiReadAllRadio"), this))
    , m_readRecentRadio(new QRadioButton(uiText(u"TsuushinSetteiReadRecentRadio"), this))
    , m_numberRecentPopUp(new QComboBox(this))
    , m_jushinURLText(new QLineEdit(this))
    , m_hogoPasswordText(new QLineEdit(this))
    , m_tsuikaButton(
          makeButton(this, u"TsuushinSetteiTsuikaButton", QStringLiteral("tsuushinSetteiTsuikaButton")))
    , m_henkouButton(
          makeButton(this, u"TsuushinSetteiHenkouButton", QStringLiteral("tsuushinSetteiHenkouButton")))
    , m_sakujoButton(
          makeButton(this, u"TsuushinSetteiSakujoButton", QStringLiteral("tsuushinSetteiSakujoButton")))
{
    m_bbsIDText->setObjectName(QStringLiteral("newWebKaigiText"));
    m_readAllRadio->setObjectName(QStringLiteral("readAllRadio"));
    m_readRecentRadio->setObjectName(QStringLiteral("readRecentRadio"));
    m_numberRecentPopUp->setObjectName(QStringLiteral("numberRecentPopUp"));
    m_jushinURLText->setObjectName(QStringLiteral("tsuushinSetteiJushinURLText"));
    m_hogoPasswordText->setObjectName(QStringLiteral("tsuushinSetteiHogoPasswordText"));
    m_hogoPasswordText->setEchoMode(QLineEdit::Password);
    // The pop-up starts with the standard recent counts; setFields may append others later.
    m_numberRecentPopUp->addItems(PatrolEntryFields::recentCounts());
    // IDs and addresses are ASCII; input methods would make them full-width.
    for (QLineEdit* field : {m_bbsIDText, m_jushinURLText, m_hogoPasswordText})
        field->setInputMethodHints(Qt::ImhNoAutoUppercase | Qt::ImhNoPredictiveText | Qt::ImhLatinOnly);
    m_jushinURLText->setMinimumWidth(300);

    // The group is exclusive, so checking one radio unchecks the other even though they sit in
    // different layout rows.
    auto* readGroup = new QButtonGroup(this);
    readGroup->addButton(m_readAllRadio);
    readGroup->addButton(m_readRecentRadio);
    auto* recentRow = new QHBoxLayout;
    recentRow->addWidget(m_readRecentRadio);
    recentRow->addWidget(m_numberRecentPopUp);
    recentRow->addWidget(new QLabel(uiText(u"TsuushinSetteiMessagesSuffix"), this));
    recentRow->addStretch(1);

    auto* presetGrid = new QGridLayout;
    presetGrid->setSpacing(4);
    for (qsizetype i = 0; i < presets.size(); ++i) {
        const BoardUrlPreset& preset = presets.at(i);
        auto* button = new QPushButton(uiText(preset.titleKey), this);
        button->setObjectName(preset.action);
        button->setToolTip(preset.url);
        // Off, so a preset button never becomes a dialog's default on focus and Enter does not
        // press it.
        button->setAutoDefault(false);
        // New-style bases on the first row, old-style ones below.
        const int row = i < 3 ? 0 : 1 + int(i - 3) / 2;
        const int column = i < 3 ? int(i) : int(i - 3) % 2;
        presetGrid->addWidget(button, row, column);
        // The URL is copied for the lambda because presets is only a reference to the caller's
        // list, which may be gone by the time the button is clicked.
        const QString url = preset.url;
        connect(button, &QPushButton::clicked, this, [this, url] { m_jushinURLText->setText(url); });
    }

    auto* form = new QFormLayout;
    form->setFieldGrowthPolicy(QFormLayout::ExpandingFieldsGrow);
    form->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    form->addRow(uiText(u"TsuushinSetteiBbsIDLabel"), m_bbsIDText);
    // Empty labels keep the radios in the field column, aligned with the text fields.
    form->addRow(QString(), m_readAllRadio);
    form->addRow(QString(), recentRow);
    form->addRow(uiText(u"TsuushinSetteiJushinURLLabel"), m_jushinURLText);
    form->addRow(uiText(u"TsuushinSetteiPresetLabel"), presetGrid);
    form->addRow(uiText(u"TsuushinSetteiHogoPasswordLabel"), m_hogoPasswordText);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_tsuikaButton);
    buttons->addWidget(m_henkouButton);
    buttons->addWidget(m_sakujoButton);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addSpacing(8);
    layout->addLayout(buttons);
    layout->addStretch(1);

    connect(m_tsuikaButton, &QPushButton::clicked, this, &PatrolEntryBox::tsuikaClicked);
    connect(m_henkouButton, &QPushButton::clicked, this, &PatrolEntryBox::henkouClicked);
    connect(m_sakujoButton, &QPushButton::clicked, this, &PatrolEntryBox::sakujoClicked);

    // With the cleared entry shown and every action button off, nothing can be added or changed
    // until the panel enables them.
    setFields(PatrolEntryFields::cleared());
    setTsuikaEnabled(false);
    setHenkouSakujoEnabled(false);
}

PatrolEntryFields PatrolEntryBox::fields() const
{
    // Read-all is taken from its radio alone. The recent count is the pop-up's current text,
    // whichever radio is checked.
    return {m_bbsIDText->text(), m_readAllRadio->isChecked(), m_numberRecentPopUp->currentText(),
            m_jushinURLText->text(), m_hogoPasswordText->text()};
}

void PatrolEntryBox::setFields(const PatrolEntryFields& fields)
{
    m_bbsIDText->setText(fields.bbsID);
    // Both radios are set explicitly, so the one matching readAll ends up checked in either case.
    m_readAllRadio->setChecked(fields.readAll);
    m_readRecentRadio->setChecked(!fields.readAll);
    // Example: a lastXMessage the list lacks is appended, selected, and stays in the pop-up for
    // later entries. An empty lastXMessage gives -1 and no append, so qMax selects item 0.
    int item = m_numberRecentPopUp->findText(fields.lastXMessage, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (item < 0 && !fields.lastXMessage.isEmpty()) {
        m_numberRecentPopUp->addItem(fields.lastXMessage);
        item = m_numberRecentPopUp->count() - 1;
    }
    m_numberRecentPopUp->setCurrentIndex(qMax(0, item));
    m_jushinURLText->setText(fields.jushinURL);
    m_hogoPasswordText->setText(fields.hogoPassword);
}

void PatrolEntryBox::clearBbsIDAndPassword()
{
    m_bbsIDText->clear();
    m_hogoPasswordText->clear();
}

void PatrolEntryBox::setTsuikaEnabled(bool enabled)
{
    m_tsuikaButton->setEnabled(enabled);
}

void PatrolEntryBox::setHenkouSakujoEnabled(bool enabled)
{
    // The henkou and sakujo buttons are switched only together, through this call.
    m_henkouButton->setEnabled(enabled);
    m_sakujoButton->setEnabled(enabled);
}

} // namespace tavrel
