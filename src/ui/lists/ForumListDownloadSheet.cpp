/*
 * Builds the window-modal sheet that takes the forum list URL and then shows a status line and a
 * 0-100 progress bar while the download runs. The sheet downloads nothing itself. Download and
 * Cancel only re-emit as downloadClicked and cancelClicked, and the owner feeds back
 * setStatusText, setProgress and setButtonsEnabled. showSheet resets every field before each
 * opening, so one sheet serves every download.
 */
#include "ui/lists/ForumListDownloadSheet.h"

#include "ui/common/SheetPlacement.h"
#include "uitexts/UiTexts.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace tavrel {

ForumListDownloadSheet::ForumListDownloadSheet(QWidget* parent)
    : QDialog(parent)
    , m_urlText(new QLineEdit(this))
    , m_statusText(new QLabel(this))
    , m_progress(new QProgressBar(this))
{
    setObjectName(QStringLiteral("forumListDLPPanel"));
    setWindowTitle(uiText(u"ForumListDownloadSheetTitle"));
    setWindowModality(Qt::WindowModal);
    m_urlText->setObjectName(QStringLiteral("forumListDLPURLText"));
    m_urlText->setMinimumWidth(440);
    m_statusText->setObjectName(QStringLiteral("forumListDLPStatusText"));
    m_progress->setObjectName(QStringLiteral("forumListDLPProgressIndicator"));
    // setProgress takes a percentage. QProgressBar ignores a value outside 0-100 and keeps the bar
    // where it was.
    m_progress->setRange(0, 100);

    auto* buttons = new QDialogButtonBox(this);
    m_downloadButton = buttons->addButton(uiText(u"ForumListDownloadButton"), QDialogButtonBox::AcceptRole);
    m_cancelButton = buttons->addButton(uiText(u"CancelButton"), QDialogButtonBox::RejectRole);
    m_downloadButton->setObjectName(QStringLiteral("forumListDLPDownloadButton"));
    m_cancelButton->setObjectName(QStringLiteral("forumListDLPCancelButton"));
    // As the default button, Download is the one Enter presses while the URL field has focus.
    m_downloadButton->setDefault(true);
    // The buttons feed signals, not accept or reject, so Download leaves the sheet open to show
    // progress and hiding it is up to the owner.
    connect(m_downloadButton, &QPushButton::clicked, this, &ForumListDownloadSheet::downloadClicked);
    connect(m_cancelButton, &QPushButton::clicked, this, &ForumListDownloadSheet::cancelClicked);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(uiText(u"ForumListDownloadSheetMessage"), this));
    layout->addWidget(m_urlText);
    layout->addWidget(m_statusText);
    layout->addWidget(m_progress);
    layout->addWidget(buttons);
    // The sheet is fixed at its size hint, so it grows and shrinks with the status text and cannot
    // be resized by hand.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void ForumListDownloadSheet::showSheet(const QString& url)
{
    m_urlText->setText(url);
    m_statusText->clear();
    m_progress->setValue(0);
    // Turns Download and the URL field back on after an earlier download locked them.
    setButtonsEnabled(true);
    // open() shows the sheet window-modally and returns at once, without running its own event
    // loop.
    placeOver(this, parentWidget(), 0);
    open();
}

QString ForumListDownloadSheet::url() const
{
    // Surrounding whitespace, such as that from a pasted address, is dropped, so an all-blank
    // field yields an empty string.
    return m_urlText->text().trimmed();
}

void ForumListDownloadSheet::setStatusText(const QString& text)
{
    m_statusText->setText(text);
}

void ForumListDownloadSheet::setProgress(int percent)
{
    m_progress->setValue(percent);
}

void ForumListDownloadSheet::setButtonsEnabled(bool enabled)
{
    m_downloadButton->setEnabled(enabled);
    // The URL field is locked together with Download, so the address cannot change mid-download.
    // Cancel stays enabled.
    m_urlText->setEnabled(enabled);
}

void ForumListDownloadSheet::reject()
{
    // QDialog::reject is not called, so the sheet does not close here. Closing is left to whoever
    // handles cancelClicked.
    emit cancelClicked();
}

} // namespace tavrel
