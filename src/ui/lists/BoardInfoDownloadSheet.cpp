/*
 * A window-modal sheet showing the forum being downloaded, a progress bar and Stop. Stop, Escape
 * and the close button all just emit stopClicked, leaving it to the caller to close the sheet.
 */
#include "ui/lists/BoardInfoDownloadSheet.h"

#include "ui/common/SheetPlacement.h"
#include "uitexts/UiTexts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace tavrel {

BoardInfoDownloadSheet::BoardInfoDownloadSheet(QWidget* parent)
    : QDialog(parent)
    , m_statusText(new QLabel(this))
    , m_progress(new QProgressBar(this))
    , m_stopButton(new QPushButton(uiText(u"ForumListStopButton"), this))
{
    setObjectName(QStringLiteral("forumListBDLPanel"));
    setWindowTitle(uiText(u"BoardInfoDownloadSheetTitle"));
    setWindowModality(Qt::WindowModal);
    m_statusText->setObjectName(QStringLiteral("forumListBDLStatusText"));
    m_statusText->setMinimumWidth(380);
    // Progress in tenths of a percent: a third of the forums shows as such.
    m_progress->setObjectName(QStringLiteral("forumListBDLProgressIndicator"));
    m_progress->setRange(0, 1000);
    m_progress->setTextVisible(false);
    m_stopButton->setObjectName(QStringLiteral("forumListBDLStopButton"));
    connect(m_stopButton, &QPushButton::clicked, this, &BoardInfoDownloadSheet::stopClicked);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_stopButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_statusText);
    layout->addWidget(m_progress);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void BoardInfoDownloadSheet::showSheet()
{
    placeOver(this, parentWidget(), 0);
    // open() shows the sheet window-modal and returns at once, so the caller keeps running while
    // it is up.
    open();
}

void BoardInfoDownloadSheet::setStatusText(const QString& text)
{
    m_statusText->setText(text);
}

void BoardInfoDownloadSheet::setProgress(double percent)
{
    // The percentage is clamped to 0..100 and scaled to the bar's 0..1000 range: 33.3 gives 333,
    // and 120 gives 1000.
    m_progress->setValue(qRound(qBound(0.0, percent, 100.0) * 10));
}

void BoardInfoDownloadSheet::reject()
{
    // The base reject is not called, so the sheet stays up until the caller hides it.
    emit stopClicked();
}

} // namespace tavrel
