/*
 * Builds the find tool window: an editable combo box whose list is the search history, popups for
 * what to search, the comparison and the scope, an ignore-case box, the find buttons and a status
 * label. The panel holds only the widgets and two pieces of status state, the indexing flag and
 * the notice, which showStatus turns into the label's text. Other code reads the widgets through
 * the accessors and reacts to their buttons.
 */
#include "ui/find/FindPanel.h"

#include "app/find/FindKind.h"
#include "ui/common/WindowTexts.h"
#include "uitexts/UiTexts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tavrel {

// Qt::Tool makes the panel a floating utility window above its parent.
FindPanel::FindPanel(QWidget* parent)
    : QWidget(parent, Qt::Tool)
    , m_kensakuTextField(new QComboBox(this))
    , m_kindOfFindPopupButton(new QComboBox(this))
    , m_optionCaseInsensitiveCheckBox(new QCheckBox(windowText(u"FindIgnoreCaseCheck"), this))
    , m_optionPopupButton(new QComboBox(this))
    , m_kensakuHan_iPopupButton(new QComboBox(this))
    , m_kensakuNextButton(new QPushButton(windowText(u"FindNextButton"), this))
    , m_kensakuPrevButton(new QPushButton(windowText(u"FindPrevButton"), this))
    , m_findAllButton(new QPushButton(windowText(u"FindAllButton"), this))
    , m_status(new QLabel(this))
{
    setObjectName(QStringLiteral("MyFind"));
    setWindowTitle(windowText(u"FindPanelTitle"));
    m_kensakuTextField->setObjectName(QStringLiteral("kensakuTextField"));
    m_kensakuTextField->setEditable(true);
    // NoInsert keeps typed searches out of the list, so only setHistory changes it.
    m_kensakuTextField->setInsertPolicy(QComboBox::NoInsert);
    m_kensakuTextField->setMinimumWidth(320);
    m_kensakuTextField->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Items follow the order Message, Memo, Title, Name, so a popup index stands for the kind at
    // that position.
    for (FindKind kind : {FindKind::Message, FindKind::Memo, FindKind::Title, FindKind::Name})
        m_kindOfFindPopupButton->addItem(uiText(findKindKey(kind)));
    // The order of these items is what the popup index means: plain, anchored, literal.
    m_optionPopupButton->addItems({windowText(u"FindComparisonPlain"), windowText(u"FindComparisonAnchored"),
                                   windowText(u"FindComparisonLiteral")});
    m_kensakuHan_iPopupButton->addItems({windowText(u"FindScopeThisMessage"),
                                         windowText(u"FindScopeThisBoard"),
                                         windowText(u"FindScopeAllBoards")});
    // The scope starts at the third item, all boards.
    m_kensakuHan_iPopupButton->setCurrentIndex(2);
    // Default button, so Return anywhere in the panel presses Next.
    m_kensakuNextButton->setDefault(true);
    m_kensakuNextButton->setAutoDefault(true);
    // The placeholder colour makes the status line dimmer than the field labels.
    m_status->setForegroundRole(QPalette::PlaceholderText);
    m_status->setObjectName(QStringLiteral("findStatus"));
    m_status->setWordWrap(true);

    auto* form = new QFormLayout;
    form->setFieldGrowthPolicy(QFormLayout::ExpandingFieldsGrow);
    form->addRow(windowText(u"FindStringLabel"), m_kensakuTextField);
    auto* kindRow = new QHBoxLayout;
    kindRow->addWidget(m_kindOfFindPopupButton);
    kindRow->addSpacing(12);
    kindRow->addWidget(m_optionCaseInsensitiveCheckBox);
    kindRow->addStretch(1);
    form->addRow(windowText(u"FindKindLabel"), kindRow);
    form->addRow(windowText(u"FindComparisonLabel"), m_optionPopupButton);
    form->addRow(windowText(u"FindScopeLabel"), m_kensakuHan_iPopupButton);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_status, 1);
    buttons->addWidget(m_findAllButton);
    buttons->addWidget(m_kensakuPrevButton);
    buttons->addWidget(m_kensakuNextButton);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 12, 12, 12);
    layout->addLayout(form);
    layout->addSpacing(4);
    layout->addLayout(buttons);

    // Return in the field searches forward, as the default button would.
    connect(m_kensakuTextField->lineEdit(), &QLineEdit::returnPressed, m_kensakuNextButton,
            &QPushButton::click);
    // Loading empties the field.
    setSearchText(QString());
}

QString FindPanel::searchText() const
{
    return m_kensakuTextField->currentText();
}

void FindPanel::setSearchText(const QString& text)
{
    m_kensakuTextField->setEditText(text);
}

void FindPanel::setHistory(const QStringList& history)
{
    const QString typed = searchText();
    // clear() also empties the edit text, so the typed text is saved before and put back
    // afterwards.
    m_kensakuTextField->clear();
    m_kensakuTextField->addItems(history);
    setSearchText(typed);
}

void FindPanel::setIndexing(bool indexing)
{
    m_indexing = indexing;
    showStatus();
}

void FindPanel::setNotice(const QString& notice)
{
    m_notice = notice;
    showStatus();
}

void FindPanel::showStatus()
{
    // The notice takes priority over the indexing text. With notice "X" and indexing on, the label
    // shows "X"; with neither, it is empty.
    m_status->setText(!m_notice.isEmpty() ? m_notice
                      : m_indexing        ? windowText(u"FindIndexingStatus")
                                          : QString());
    // The tooltip always holds just the notice, and is empty when there is none.
    m_status->setToolTip(m_notice);
}

void FindPanel::orderFront()
{
    show();
    raise();
    activateWindow();
    // Selecting the whole text lets the next typing replace the previous search.
    m_kensakuTextField->setFocus();
    m_kensakuTextField->lineEdit()->selectAll();
}

} // namespace tavrel
