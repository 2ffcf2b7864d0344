/*
 * Shows an application-modal sheet for the deletion run, with a status line, a progress bar, and
 * start and exit buttons that only emit startClicked and exitClicked. The owner opens it with
 * showSakujoSyoriPanel, which resets the status text, the progress and the buttons. It then
 * updates the sheet through setStatusText and setProgress, disables the buttons while it works,
 * and hides it with closeSakujoSyoriPanel. Escape and the title bar's close button reach reject,
 * which forwards to exitClicked only while the exit button is enabled.
 */
#include "ui/maintenance/SakujoSyoriSheet.h"

#include "ui/common/ElidedLabel.h"
#include "ui/common/ProgressValue.h"
#include "ui/common/SheetPlacement.h"
#include "uitexts/UiTexts.h"

#include <QDialogButtonBox>
#include <QMainWindow>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace tavrel {

SakujoSyoriSheet::SakujoSyoriSheet(QWidget* mainWindow)
    : QDialog(mainWindow,
              Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , m_statusText(new ElidedLabel(2, this))
    , m_progress(new QProgressBar(this))
    , m_startButton(new QPushButton(uiText(u"SakujoSyoriStartButton"), this))
    , m_exitButton(new QPushButton(uiText(u"SakujoSyoriExitButton"), this))
{
    setObjectName(QStringLiteral("sakujoSyoriPanel"));
    setWindowTitle(uiText(u"SakujoSyoriSheetTitle"));
    // Every window waits while the boards are rewritten: no patrol, no log cutting, no save
    // point may write a board meanwhile.
    setWindowModality(Qt::ApplicationModal);

    m_statusText->setObjectName(QStringLiteral("sakujoSyoriStatusText"));
    m_progress->setObjectName(QStringLiteral("sakujoSyoriProgress"));
    m_progress->setRange(0, 100);
    m_progress->setTextVisible(false);
    m_startButton->setObjectName(QStringLiteral("sakujoSyoriStartButton"));
    m_exitButton->setObjectName(QStringLiteral("sakujoSyoriExitButton"));
    // Enter presses the start button.
    m_startButton->setDefault(true);

    auto* buttons = new QDialogButtonBox(this);
    // The box only lays the buttons out. Its accepted and rejected signals are not connected, so
    // neither button closes the dialog by itself.
    buttons->addButton(m_exitButton, QDialogButtonBox::RejectRole);
    buttons->addButton(m_startButton, QDialogButtonBox::AcceptRole);
    connect(m_startButton, &QPushButton::clicked, this, &SakujoSyoriSheet::startClicked);
    connect(m_exitButton, &QPushButton::clicked, this, &SakujoSyoriSheet::exitClicked);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_statusText);
    layout->addWidget(m_progress);
    layout->addWidget(buttons);
    resize(sizeHint().expandedTo(QSize(520, 0)));
    setFixedHeight(sizeHint().height());
}

void SakujoSyoriSheet::showSakujoSyoriPanel()
{
    m_statusText->setText(uiText(u"SakujoSyoriOriginalMessage"));
    m_progress->setValue(0);
    setButtonsEnabled(true);
    if (QWidget* owner = parentWidget()) {
        const auto* main = qobject_cast<const QMainWindow*>(owner);
        // A visible menu bar's height, or 0 when the owner is not a QMainWindow or its menu bar is
        // hidden, as in the log cutting sheet.
        const int menuHeight =
            main && main->menuBar() && main->menuBar()->isVisible() ? main->menuBar()->height() : 0;
        placeOver(this, owner, owner->contentsRect().top() + menuHeight);
    }
    // open() returns at once, so the owner keeps control while the sheet is shown.
    open();
}

void SakujoSyoriSheet::closeSakujoSyoriPanel()
{
    // hide() does not pass through reject, so closing the sheet after a run emits no exitClicked.
    hide();
}

void SakujoSyoriSheet::setStatusText(const QString& text)
{
    m_statusText->setText(text);
}

void SakujoSyoriSheet::setProgress(double percent)
{
    m_progress->setValue(progressValue(percent));
}

void SakujoSyoriSheet::setButtonsEnabled(bool enabled)
{
    m_startButton->setEnabled(enabled);
    m_exitButton->setEnabled(enabled);
}

void SakujoSyoriSheet::reject()
{
    // While setButtonsEnabled(false) is in force, Escape and the close button do nothing and the
    // sheet stays open. Otherwise they act like the exit button and leave the closing to its
    // handler.
    if (m_exitButton->isEnabled())
        emit exitClicked();
}

} // namespace tavrel
