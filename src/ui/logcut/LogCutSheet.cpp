/*
 * Shows a window-modal progress sheet for a log cutting run and turns the user's stop request into
 * a single stopClicked signal. The run drives it through the LogCutPanel calls: showLogCutPanel
 * resets and opens it, setCuttingFileText and setProgress update it, and closeLogCutPanel hides
 * it. Escape goes through reject to the same requestStop as the stop button. The button's enabled
 * state records whether a stop was already asked, until the next showLogCutPanel enables it again.
 */
#include "LogCutSheet.h"

#include "ui/common/ElidedLabel.h"
#include "ui/common/ProgressValue.h"
#include "ui/common/SheetPlacement.h"
#include "uitexts/UiTexts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace tavrel {

namespace {

// Height to skip below the owner's top so the sheet does not cover a visible menu bar. A widget
// that is not a QMainWindow, or one whose menu bar is hidden, gives 0.
int menuBarHeight(const QWidget* window)
{
    const auto* main = qobject_cast<const QMainWindow*>(window);
    return main && main->menuBar() && main->menuBar()->isVisible() ? main->menuBar()->height() : 0;
}

} // namespace

LogCutSheet::LogCutSheet(QWidget* mainWindow)
    : QDialog(mainWindow, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , m_cuttingFileText(new ElidedLabel(2, this))
    , m_progress(new QProgressBar(this))
    , m_stopButton(new QPushButton(uiText(u"LogCutStopButton"), this))
{
    setObjectName(QStringLiteral("logCutPanel"));
    setWindowTitle(uiText(u"LogCutSheetTitle"));
    setWindowModality(Qt::WindowModal);

    auto* message = new QLabel(uiText(u"LogCutSheetMessage"), this);
    QFont bold = message->font();
    bold.setBold(true);
    message->setFont(bold);

    m_cuttingFileText->setObjectName(QStringLiteral("logCutCuttingFileText"));
    // Two lines: the sorting pass shows its message above the file name.

    m_progress->setObjectName(QStringLiteral("logCutProgress"));
    m_progress->setRange(0, 100);
    m_progress->setValue(0);
    m_progress->setTextVisible(false);

    m_stopButton->setObjectName(QStringLiteral("stopLogCut"));
    // Off, so the button never becomes the dialog's default on focus and Enter does not stop the
    // run by accident.
    m_stopButton->setAutoDefault(false);
    connect(m_stopButton, &QPushButton::clicked, this, &LogCutSheet::requestStop);

    auto* progressRow = new QHBoxLayout;
    progressRow->addWidget(m_progress, 1);
    progressRow->addWidget(m_stopButton);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(message);
    layout->addWidget(m_cuttingFileText);
    layout->addLayout(progressRow);

    // The sheet is at least 440 pixels wide and as high as hinted; fixing the height then leaves
    // only the width resizable.
    resize(sizeHint().expandedTo(QSize(440, 0)));
    setFixedHeight(sizeHint().height());
}

void LogCutSheet::showLogCutPanel()
{
    m_cuttingFileText->clear();
    m_progress->setValue(0);
    m_stopButton->setEnabled(true);
    // Down from the top of the main window's contents, below its menu bar.
    if (const QWidget* owner = parentWidget())
        placeOver(this, owner, owner->contentsRect().top() + menuBarHeight(owner));
    // open() returns at once, so the caller keeps running the cut while the sheet is shown.
    open();
}

void LogCutSheet::closeLogCutPanel()
{
    // Hiding bypasses reject, so closing the sheet from the run never emits stopClicked.
    hide();
}

void LogCutSheet::setCuttingFileText(const QString& text)
{
    m_cuttingFileText->setText(text);
}

void LogCutSheet::setProgress(double percent)
{
    m_progress->setValue(progressValue(percent));
}

void LogCutSheet::reject()
{
    // Escape would otherwise close the dialog; here it only asks for a stop and the sheet stays
    // up.
    requestStop();
}

void LogCutSheet::requestStop()
{
    // A disabled button means a stop was already requested, so repeated clicks or Escape presses
    // emit stopClicked only once per showing.
    if (!m_stopButton->isEnabled())
        return;
    // Once asked, the stop takes its course; the button shows that it was taken.
    m_stopButton->setEnabled(false);
    emit stopClicked();
}

} // namespace tavrel
