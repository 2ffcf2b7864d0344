/*
 * Builds the options page of the settings panel: before and after procedures, proxies, a message
 * access check, and the account ID and password. Each group changes CommunicationSettingsEditor
 * only when one of its buttons, or the check, is clicked; typing alone changes nothing. Values
 * flow back through the editor's signals: proceduresChanged refills the procedure fields, and
 * fileOptionsChanged refreshes the check and the proxy fields for the scope chosen in the pop-up.
 * FilePanel supplies the dialog that picks a procedure program.
 */
#include "ui/settings/SettingsOptionsPage.h"

#include "app/settings/CommunicationSettingsEditor.h"
#include "platform/FilePanel.h"
#include "uitexts/UiTexts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tavrel {

namespace {

// autoDefault is off so that, inside a dialog, no button of the page becomes the default on focus
// and Enter in a field presses none of them.
QPushButton* makeButton(QWidget* parent, QStringView textKey, const QString& name)
{
    auto* button = new QPushButton(uiText(textKey), parent);
    button->setObjectName(name);
    button->setAutoDefault(false);
    return button;
}

// Paths, hosts, ports, the ID and the password are typed as Latin text, without automatic capitals
// or prediction.
QLineEdit* makeField(QWidget* parent, const QString& name)
{
    auto* field = new QLineEdit(parent);
    field->setObjectName(name);
    field->setInputMethodHints(Qt::ImhNoAutoUppercase | Qt::ImhNoPredictiveText | Qt::ImhLatinOnly);
    return field;
}

} // namespace

SettingsOptionsPage::SettingsOptionsPage(CommunicationSettingsEditor& editor, FilePanel& files,
                                         QWidget* parent)
    : QWidget(parent)
    , m_editor(editor)
    , m_files(files)
{
    m_myDeskCheck = new QCheckBox(uiText(u"TsuushinSetteiMyDeskCheck"), this);
    m_myDeskCheck->setObjectName(QStringLiteral("tsushinSetteiMyDeskMessageAccessCheck"));
    // Only the user's click saves; showing the editor's value does not.
    connect(m_myDeskCheck, &QCheckBox::clicked, this, [this](bool on) {
        m_editor.checkOnOffMyDeskMessageAccess(on);
        showMyDesk();
    });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(makeProcedureGroup());
    layout->addWidget(makeProxyGroup());
    layout->addWidget(m_myDeskCheck);
    layout->addWidget(makeAccountGroup());
    layout->addStretch(1);

    // The procedure, check and proxy fields are refilled from these signals, so they follow
    // whichever file the editor currently holds.
    connect(&m_editor, &CommunicationSettingsEditor::proceduresChanged, this,
            &SettingsOptionsPage::showProcedures);
    connect(&m_editor, &CommunicationSettingsEditor::fileOptionsChanged, this, [this] {
        showMyDesk();
        selectAllOrOnlyHttpAndHttpsProxy();
    });
}

QWidget* SettingsOptionsPage::makeProcedureGroup()
{
    auto* group = new QGroupBox(uiText(u"TsuushinSetteiProcedureGroup"), this);
    m_beforeText = makeField(group, QStringLiteral("tsuushinSetteiBeforeProcedureText"));
    m_afterText = makeField(group, QStringLiteral("tsuushinSetteiAfterProcedureText"));
    auto* grid = new QGridLayout(group);
    // One entry per procedure row: its field, its label key, and the object names of its choose
    // and clear buttons.
    const struct
    {
        QLineEdit* field;
        QStringView labelKey;
        const char* setName;
        const char* clearName;
    } rows[] = {{m_beforeText, u"TsuushinSetteiBeforeProcedureLabel", "setBeforeProcedureText",
                 "clearBeforeProcedureText"},
                {m_afterText, u"TsuushinSetteiAfterProcedureLabel", "setAfterProcedureText",
                 "clearAfterProcedureText"}};
    int row = 0;
    for (const auto& r : rows) {
        QLineEdit* field = r.field;
        QPushButton* choose =
            makeButton(group, u"TsuushinSetteiChooseButton", QString::fromLatin1(r.setName));
        QPushButton* clear =
            makeButton(group, u"TsuushinSetteiClearButton", QString::fromLatin1(r.clearName));
        // field is captured by pointer, so each choose button fills the field of its own row.
        connect(choose, &QPushButton::clicked, this, [this, field] { chooseProcedure(field); });
        // Clear only empties the field; the editor keeps its procedure until the apply button is
        // pressed.
        connect(clear, &QPushButton::clicked, field, &QLineEdit::clear);
        grid->addWidget(new QLabel(uiText(r.labelKey), group), row, 0, Qt::AlignRight);
        grid->addWidget(field, row, 1);
        grid->addWidget(choose, row, 2);
        grid->addWidget(clear, row, 3);
        ++row;
    }
    QPushButton* apply =
        makeButton(group, u"TsuushinSetteiApplyButton", QStringLiteral("setBeforeAfterProcedure"));
    connect(apply, &QPushButton::clicked, this, &SettingsOptionsPage::setBeforeAfterProcedure);
    // The apply button sits under the clear buttons, in the row after the last procedure.
    grid->addWidget(apply, row, 3);
    // Only the field column grows with the page.
    grid->setColumnStretch(1, 1);
    return group;
}

QWidget* SettingsOptionsPage::makeProxyGroup()
{
    auto* group = new QGroupBox(uiText(u"TsuushinSetteiProxyGroup"), this);
    m_whatProxyPopup = new QComboBox(group);
    m_whatProxyPopup->setObjectName(QStringLiteral("tsushinSetteiWhatProxyPopup"));
    // Item order matters: the index is cast straight to ProxyScope, so these two items must stay
    // in the scope's order.
    m_whatProxyPopup->addItem(uiText(u"TsuushinSetteiThisFileProxyItem"));
    m_whatProxyPopup->addItem(uiText(u"TsuushinSetteiAllAccessProxyItem"));
    m_isUseProxyCheck = new QCheckBox(uiText(u"TsuushinSetteiUseProxyCheck"), group);
    m_isUseProxyCheck->setObjectName(QStringLiteral("tsushinSetteiIsUseProxyCheck"));
    m_httpProxyText = makeField(group, QStringLiteral("tsushinSetteiHttpProxyTextField"));
    m_httpProxyPortText = makeField(group, QStringLiteral("tsushinSetteiHttpProxyPortTextField"));
    m_httpsProxyText = makeField(group, QStringLiteral("tsushinSetteiHttpsProxyTextField"));
    m_httpsProxyPortText = makeField(group, QStringLiteral("tsushinSetteiHttpsProxyPortTextField"));
    for (QLineEdit* port : {m_httpProxyPortText, m_httpsProxyPortText})
        port->setMaximumWidth(80);
    QPushButton* apply =
        makeButton(group, u"TsuushinSetteiApplyButton", QStringLiteral("setHttpAndHttpsProxy"));

    auto* top = new QHBoxLayout;
    top->addWidget(m_whatProxyPopup);
    top->addWidget(m_isUseProxyCheck);
    top->addStretch(1);
    auto* grid = new QGridLayout;
    const struct
    {
        QStringView labelKey;
        QLineEdit* host;
        QLineEdit* port;
    } rows[] = {{u"TsuushinSetteiHttpProxyLabel", m_httpProxyText, m_httpProxyPortText},
                {u"TsuushinSetteiHttpsProxyLabel", m_httpsProxyText, m_httpsProxyPortText}};
    int row = 0;
    for (const auto& r : rows) {
        grid->addWidget(new QLabel(uiText(r.labelKey), group), row, 0, Qt::AlignRight);
        grid->addWidget(r.host, row, 1);
        grid->addWidget(new QLabel(uiText(u"TsuushinSetteiPortLabel"), group), row, 2, Qt::AlignRight);
        grid->addWidget(r.port, row, 3);
        ++row;
    }
    grid->addWidget(apply, row, 3);
    grid->setColumnStretch(1, 1);
    auto* layout = new QVBoxLayout(group);
    layout->addLayout(top);
    layout->addLayout(grid);

    // Switching the scope reloads the check and the four fields from the editor for that scope.
    connect(m_whatProxyPopup, &QComboBox::currentIndexChanged, this,
            &SettingsOptionsPage::selectAllOrOnlyHttpAndHttpsProxy);
    connect(apply, &QPushButton::clicked, this, &SettingsOptionsPage::setHttpAndHttpsProxy);
    return group;
}

QWidget* SettingsOptionsPage::makeAccountGroup()
{
    auto* group = new QGroupBox(uiText(u"TsuushinSetteiAccountGroup"), this);
    m_niftyIDText = makeField(group, QStringLiteral("niftyIDText"));
    m_niftyPasswordText = makeField(group, QStringLiteral("niftyPasswordText"));
    m_niftyPasswordText->setEchoMode(QLineEdit::Password);
    // The sensitive and hidden-text hints keep input methods from storing or showing what is
    // typed.
    m_niftyPasswordText->setInputMethodHints(m_niftyPasswordText->inputMethodHints() | Qt::ImhSensitiveData |
                                             Qt::ImhHiddenText);
    QPushButton* keychain =
        makeButton(group, u"NiftyIDPasswordKeychainButton", QStringLiteral("setNiftyIDAndPassword"));
    QPushButton* temp =
        makeButton(group, u"NiftyIDPasswordTempButton", QStringLiteral("setNiftyIDAndPasswordForTemp"));
    // Both buttons send the typed ID and password as they are; they differ only in which editor
    // call receives them.
    connect(keychain, &QPushButton::clicked, this,
            [this] { m_editor.setNiftyIDAndPassword(m_niftyIDText->text(), m_niftyPasswordText->text()); });
    connect(temp, &QPushButton::clicked, this, [this] {
        m_editor.setNiftyIDAndPasswordForTemp(m_niftyIDText->text(), m_niftyPasswordText->text());
    });

    auto* form = new QFormLayout;
    form->setFieldGrowthPolicy(QFormLayout::ExpandingFieldsGrow);
    form->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    form->addRow(uiText(u"NiftyIDLabel"), m_niftyIDText);
    form->addRow(uiText(u"NiftyPasswordLabel"), m_niftyPasswordText);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(keychain);
    buttons->addWidget(temp);
    auto* layout = new QVBoxLayout(group);
    layout->addLayout(form);
    layout->addLayout(buttons);
    return group;
}

void SettingsOptionsPage::showProcedures()
{
    m_beforeText->setText(m_editor.runBeforeProcedure());
    m_afterText->setText(m_editor.runAfterProcedure());
}

void SettingsOptionsPage::chooseProcedure(QLineEdit* field)
{
    FilePanelRequest request;
    request.title = uiText(u"TsuushinSetteiChooseProgramTitle");
    // Example: a field holding /opt/tools/run.sh starts the chooser in /opt/tools, while an empty
    // field leaves startFolder unset.
    if (!field->text().isEmpty())
        request.startFolder = QFileInfo(field->text()).path();
    request.programsOnly = true;
    // A cancelled choice gives no value and leaves the field as it was. A chosen path reaches the
    // editor only once the apply button is pressed.
    if (const std::optional<QString> path = m_files.chooseFileToOpen(request))
        field->setText(*path);
}

void SettingsOptionsPage::setBeforeAfterProcedure()
{
    // On a refusal the fields keep what was typed, for correcting.
    m_editor.setBeforeAfterProcedure(m_beforeText->text(), m_afterText->text());
}

void SettingsOptionsPage::selectAllOrOnlyHttpAndHttpsProxy()
{
    // currentIndex is -1 only while the pop-up is empty; qMax turns that into the first scope
    // instead of an out-of-range cast.
    const auto scope = CommunicationSettingsEditor::ProxyScope(qMax(0, m_whatProxyPopup->currentIndex()));
    const std::optional<CommunicationSettingsEditor::ProxyFields> fields =
        m_editor.selectAllOrOnlyHttpAndHttpsProxy(scope);
    // When the editor gives no fields, the page keeps what it shows.
    if (!fields)
        return;
    // setChecked does not emit clicked, and the proxy check has no handler, so filling the fields
    // sends nothing back to the editor.
    m_isUseProxyCheck->setChecked(fields->isUseProxy);
    m_httpProxyText->setText(fields->proxies.httpProxy);
    m_httpProxyPortText->setText(fields->proxies.httpProxyPort);
    m_httpsProxyText->setText(fields->proxies.httpsProxy);
    m_httpsProxyPortText->setText(fields->proxies.httpsProxyPort);
}

void SettingsOptionsPage::setHttpAndHttpsProxy()
{
    // Changing the scope reloads the fields, so the values shown here go back to the same scope
    // they were read for.
    const auto scope = CommunicationSettingsEditor::ProxyScope(qMax(0, m_whatProxyPopup->currentIndex()));
    // The check state and all four texts go together, with the ports still as typed text.
    m_editor.setHttpAndHttpsProxy(scope, {m_isUseProxyCheck->isChecked(),
                                          {m_httpProxyText->text(), m_httpProxyPortText->text(),
                                           m_httpsProxyText->text(), m_httpsProxyPortText->text()}});
}

void SettingsOptionsPage::showMyDesk()
{
    // setChecked does not emit clicked, so refreshing the check cannot trigger another save.
    m_myDeskCheck->setChecked(m_editor.isMyDeskMessageAccess());
}

void SettingsOptionsPage::showNiftyIDAndPassword()
{
    // Overwrites anything typed in both account fields with the editor's current values.
    m_niftyIDText->setText(m_editor.niftyID());
    m_niftyPasswordText->setText(m_editor.niftyPassword());
}

} // namespace tavrel
