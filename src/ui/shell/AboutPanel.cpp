/*
 * Shows one about box over the main window and opens the product's web page from it. orderFront
 * builds a QMessageBox that deletes itself on close and is tracked by a QPointer. A second request
 * while it is open only raises it; once it is closed the pointer is null and the next request
 * builds a new box. The web page button is added only when a URL opener was given, and openWebPage
 * logs a page that could not be opened.
 */
#include "ui/shell/AboutPanel.h"

#include "app/browse/LinkOpening.h"
#include "platform/SystemLog.h"
#include "platform/UrlOpener.h"
#include "ui/common/WindowTexts.h"
#include "uitexts/UiTexts.h"

#include <QApplication>
#include <QIcon>
#include <QPushButton>

namespace tavrel {

namespace {

// The product's web page, opened from the about panel.
constexpr QStringView productWebPage = u"https://tavrel.org/";

} // namespace

AboutPanel::AboutPanel(const Setup& setup, QObject* parent)
    : QObject(parent)
    , m_with(setup)
{}

void AboutPanel::orderFront()
{
    // WA_DeleteOnClose deletes the box when it closes and the QPointer then reads null, so this
    // branch runs only while a box is on screen.
    if (m_panel) {
        m_panel->raise();
        m_panel->activateWindow();
        return;
    }
    // The version text's "%1" placeholder takes the build's version macro.
    const QString version = windowText(u"CFBundleShortVersionString")
                                .replace(QStringLiteral("%1"), QStringLiteral(TAVREL_VERSION));
    auto* panel = new QMessageBox(m_with.mainWindow);
    panel->setObjectName(QStringLiteral("aboutThisProgramPanel"));
    panel->setAttribute(Qt::WA_DeleteOnClose);
    panel->setWindowTitle(windowText(u"AboutMenuTitle"));
    panel->setTextFormat(Qt::RichText);
    // Both texts are HTML-escaped because the box shows rich text; a '<' in a translation would
    // otherwise be read as markup.
    panel->setText(u"<h3>Tavrel</h3><p>" + version.toHtmlEscaped() + u"</p><p>" +
                   windowText(u"AboutNoticeText").toHtmlEscaped() + u"</p>");
    if (const QIcon icon = QApplication::windowIcon(); !icon.isNull())
        panel->setIconPixmap(icon.pixmap(64, 64));
    panel->addButton(QMessageBox::Ok);
    if (m_with.urls) {
        QPushButton* web = panel->addButton(uiText(u"AboutWebPageButton"), QMessageBox::ActionRole);
        web->setObjectName(QStringLiteral("pushGoMyWWWSiteOnAboutPanel"));
        connect(web, &QPushButton::clicked, this, &AboutPanel::openWebPage);
    }
    m_panel = panel;
    // open() shows the box window-modal and returns at once, so orderFront does not block.
    panel->open();
}

void AboutPanel::openWebPage()
{
    // Without an opener nothing happens and nothing is logged; the log line is written only when
    // LinkOpening::open reports failure.
    if (m_with.urls && !LinkOpening::open(productWebPage.toString(), *m_with.urls, m_with.alerts))
        m_with.log.log(u"Could not open " + productWebPage.toString());
}

} // namespace tavrel
