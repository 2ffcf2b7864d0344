#pragma once

// The about panel over the main window: the program's version and notice, and (when
// addresses can be opened) a button to the product's web page. One panel at a time: asking
// again brings it to the front.

#include <QMessageBox>
#include <QObject>
#include <QPointer>

class QWidget;

namespace tavrel {

class AlertPanel;
class SystemLog;
class UrlOpener;

class AboutPanel : public QObject
{
    Q_OBJECT

public:
    struct Setup
    {
        QWidget* mainWindow;
        AlertPanel& alerts;
        SystemLog& log;
        // None: no web page button.
        UrlOpener* urls;
    };

    explicit AboutPanel(const Setup& setup, QObject* parent = nullptr);

    void orderFront();
    // The web page button: the product's web page in the user's browser.
    void openWebPage();

private:
    Setup m_with;
    QPointer<QMessageBox> m_panel;
};

} // namespace tavrel
