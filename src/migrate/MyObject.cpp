/*
 * Builds the window's widgets and wires them both ways. Button clicks go to the converter's start
 * and stop, and the converter's signals drive the bar, the labels and both buttons' enabled
 * states. Every widget is a child of the window held by m_myWindow, so the raw widget pointers are
 * valid as long as the controller. Because the window is declared after the converter, it is
 * destroyed first.
 */
#include "MyObject.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>

#include <cmath>

namespace tavrel {

MyObject::MyObject(AlertPanel& alerts, const QString& preferencesFile, QObject* parent)
    : QObject(parent)
    , m_converter(alerts, preferencesFile)
    , m_myWindow(std::make_unique<QWidget>())
{
    // Must run before the connections below, which use the widget pointers it sets.
    buildWindow();
    connect(m_convertButton, &QPushButton::clicked, this, &MyObject::startConvert);
    connect(m_stopButton, &QPushButton::clicked, this, &MyObject::stopConvert);
    connect(&m_converter, &HostConverter::progressIndicatorChanged, this, &MyObject::showProgress);
    connect(&m_converter, &HostConverter::percentTextChanged, m_henkanPercentTextField, &QLabel::setText);
    connect(&m_converter, &HostConverter::messageTextChanged, m_messageTextField, &QLabel::setText);
    connect(&m_converter, &HostConverter::convertButtonEnabledChanged, m_convertButton,
            &QPushButton::setEnabled);
    // Stop means something only while a run goes on and has not been stopped yet.
    connect(&m_converter, &HostConverter::nowStatusChanged, m_stopButton,
            [this](int status) { m_stopButton->setEnabled(status != HostConverter::Idle); });
}

MyObject::~MyObject() = default;

void MyObject::buildWindow()
{
    QWidget* window = m_myWindow.get();
    window->setObjectName(QStringLiteral("myWindow"));
    window->setWindowTitle(QStringLiteral("TavrelMigrate"));

    auto* intro = new QLabel(QStringLiteral("Rewrites the old host names in the communication settings "
                                            "files and board log files of Tavrel's data folder. "
                                            "Quit Tavrel before converting."),
                             window);
    intro->setWordWrap(true);

    m_convertProgressIndicator = new QProgressBar(window);
    m_convertProgressIndicator->setObjectName(QStringLiteral("convertProgressIndicator"));
    // 0 to 1000 steps, one step per tenth of a percent.
    m_convertProgressIndicator->setRange(0, progressSteps);
    m_convertProgressIndicator->setValue(0);
    m_convertProgressIndicator->setTextVisible(false);

    // "%6.1f %%" lines up in a fixed-width font.
    m_henkanPercentTextField = new QLabel(HostConverter::percentText(0), window);
    m_henkanPercentTextField->setObjectName(QStringLiteral("henkanPercentTextField"));
    m_henkanPercentTextField->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    m_henkanPercentTextField->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_henkanPercentTextField->setTextFormat(Qt::PlainText);

    // File names are shown as they are, never as markup.
    m_messageTextField = new QLabel(window);
    m_messageTextField->setObjectName(QStringLiteral("messageTextField"));
    m_messageTextField->setTextFormat(Qt::PlainText);
    m_messageTextField->setMinimumWidth(360);

    m_stopButton = new QPushButton(QStringLiteral("Stop"), window);
    m_stopButton->setObjectName(QStringLiteral("stopButton"));
    m_stopButton->setEnabled(false);
    m_convertButton = new QPushButton(QStringLiteral("Convert"), window);
    m_convertButton->setObjectName(QStringLiteral("convertButton"));
    // As the default button, Convert takes the Enter key in the window.
    m_convertButton->setDefault(true);

    auto* progressRow = new QHBoxLayout;
    progressRow->addWidget(m_convertProgressIndicator, 1);
    progressRow->addWidget(m_henkanPercentTextField);
    auto* buttonRow = new QHBoxLayout;
    buttonRow->addStretch(1);
    buttonRow->addWidget(m_stopButton);
    buttonRow->addWidget(m_convertButton);

    auto* layout = new QVBoxLayout(window);
    layout->addWidget(intro);
    layout->addSpacing(6);
    layout->addLayout(progressRow);
    layout->addWidget(m_messageTextField);
    layout->addStretch(1);
    layout->addLayout(buttonRow);
    // At least 480 pixels wide, otherwise the layout's own size.
    window->resize(window->sizeHint().expandedTo(QSize(480, 0)));
}

void MyObject::startConvert()
{
    m_converter.startConvert();
}

void MyObject::stopConvert()
{
    m_converter.stopConvert();
}

void MyObject::showProgress(double percent)
{
    // Values at or below 0, and NaN (for which the comparison is false), show as 0; values above
    // 100 are capped.
    const double clamped = percent > 0 ? std::min(percent, 100.0) : 0.0;
    // Example: 37.25 % gives 372.5 steps, which lround makes 373.
    m_convertProgressIndicator->setValue(int(std::lround(clamped * progressSteps / 100.0)));
}

} // namespace tavrel
