/*
 * A dialog that fills the BoardListPanel role: a URL field, a message line, and OK and Cancel,
 * whose clicks come out only as okClicked and cancelClicked. It never accepts or rejects by
 * itself; the caller hides it through closePanel.
 */
#include "ui/lists/AllBoardDownloadPanel.h"

#include "ui/common/SheetPlacement.h"
#include "uitexts/UiTexts.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tavrel {

AllBoardDownloadPanel::AllBoardDownloadPanel(const QString& defaultUrl, QWidget* parent)
    : QDialog(parent)
    , m_urlText(new QLineEdit(defaultUrl, this))
    , m_messageText(new QLabel(this))
{
    setObjectName(QStringLiteral("myBoardListDownloadPanel"));
    setWindowTitle(uiText(u"AllBoardDownloadPanelTitle"));
    m_urlText->setObjectName(QStringLiteral("myBoardListDownloadURLText"));
    m_urlText->setMinimumWidth(440);
    auto* buttons = new QDialogButtonBox(this);
    m_okButton = buttons->addButton(uiText(u"OK"), QDialogButtonBox::AcceptRole);
    m_cancelButton = buttons->addButton(uiText(u"CancelButton"), QDialogButtonBox::RejectRole);
    m_okButton->setDefault(true);
    // The buttons are wired only to the signals, not to accept or reject, so clicking OK leaves
    // the dialog open until closePanel is called.
    connect(m_okButton, &QPushButton::clicked, this, &AllBoardDownloadPanel::okClicked);
    connect(m_cancelButton, &QPushButton::clicked, this, &AllBoardDownloadPanel::cancelClicked);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(uiText(u"AllBoardDownloadPanelMessage"), this));
    layout->addWidget(m_urlText);
    layout->addWidget(m_messageText);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void AllBoardDownloadPanel::showPanel()
{
    placeOverOnce(this, parentWidget(), 60);
    show();
    raise();
    activateWindow();
}

void AllBoardDownloadPanel::closePanel()
{
    hide();
}

void AllBoardDownloadPanel::setButtonsEnabled(bool enabled)
{
    m_okButton->setEnabled(enabled);
    m_cancelButton->setEnabled(enabled);
}

void AllBoardDownloadPanel::setMessageText(const QString& text)
{
    m_messageText->setText(text);
}

QString AllBoardDownloadPanel::urlText() const
{
    // Leading and trailing white space is dropped from the URL.
    return m_urlText->text().trimmed();
}

void AllBoardDownloadPanel::reject()
{
    // Escape and the close button act as Cancel only while Cancel is enabled. The dialog stays
    // open, because the base reject is not called.
    if (m_cancelButton->isEnabled())
        emit cancelClicked();
}

} // namespace tavrel
