#pragma once

// The host converter's window and its controller: the convert and stop buttons, a progress
// bar with the percentage beside it and the file being converted. The run itself is
// HostConverter's; this class only shows it and passes the buttons on.

#include "migrate/HostConverter.h"

#include <QObject>

#include <memory>

class QLabel;
class QProgressBar;
class QPushButton;
class QWidget;

namespace tavrel {

class AlertPanel;

class MyObject : public QObject
{
    Q_OBJECT

public:
    MyObject(AlertPanel& alerts, const QString& preferencesFile, QObject* parent = nullptr);
    ~MyObject() override;

    // The convert and stop buttons' actions.
    void startConvert();
    void stopConvert();

    HostConverter& converter() { return m_converter; }

    QWidget* myWindow() const { return m_myWindow.get(); }
    QPushButton* convertButton() const { return m_convertButton; }
    QPushButton* stopButton() const { return m_stopButton; }
    QProgressBar* convertProgressIndicator() const { return m_convertProgressIndicator; }
    QLabel* henkanPercentTextField() const { return m_henkanPercentTextField; }
    QLabel* messageTextField() const { return m_messageTextField; }

    // The progress bar's range: tenths of a percent, as fine as the percentage shows.
    static constexpr int progressSteps = 1000;

private:
    void buildWindow();
    void showProgress(double percent);

    HostConverter m_converter;
    std::unique_ptr<QWidget> m_myWindow;
    QPushButton* m_convertButton = nullptr;
    QPushButton* m_stopButton = nullptr;
    QProgressBar* m_convertProgressIndicator = nullptr;
    QLabel* m_henkanPercentTextField = nullptr;
    QLabel* m_messageTextField = nullptr;
};

} // namespace tavrel
