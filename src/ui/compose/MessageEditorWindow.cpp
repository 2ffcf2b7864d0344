/*
 * Builds the message editor's window: a grid of labelled header fields, the body editor that takes
 * the extra height, and a bottom row with the signature pull-down, the font button, the byte
 * counter and the preview button. The window holds no editing logic; MessageEditor connects to its
 * widgets. A callback set through setShouldClose can refuse a close, and closed is emitted only
 * when a close goes through.
 */
#include "ui/compose/MessageEditorWindow.h"

#include "ui/common/WindowTexts.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tavrel {

namespace {

QLineEdit* field(QWidget* parent, const QString& name)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    return edit;
}

// The label's buddy is the field it names, so activating the label's shortcut moves focus to that
// field.
QLabel* label(QWidget* parent, QStringView key, QWidget* buddy)
{
    auto* text = new QLabel(windowText(key), parent);
    text->setBuddy(buddy);
    text->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return text;
}

} // namespace

MessageEditorWindow::MessageEditorWindow(QWidget* parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("messageEditorWindow"));
    // "[*]" is Qt's placeholder where setWindowModified shows the unsaved-changes marker.
    setWindowTitle(windowText(u"MessageEditorWindowTitle") + QStringLiteral("[*]"));
    // Closing only hides the window; MessageEditor deletes it and shows it again for the next
    // message.
    setAttribute(Qt::WA_DeleteOnClose, false);

    auto* central = new QWidget(this);
    m_name = field(central, QStringLiteral("messageEditorNameText"));
    m_mail = field(central, QStringLiteral("messageEditorMailAddressText"));
    m_title = field(central, QStringLiteral("messageEditorTitleText"));
    m_link = field(central, QStringLiteral("messageEditorLinkText"));
    m_postURL = field(central, QStringLiteral("messageEditorPostURLText"));
    m_sakujoPassword = field(central, QStringLiteral("messageEditorSakujoPasswordText"));
    m_hogoPassword = field(central, QStringLiteral("messageEditorHogoPasswordText"));
    m_useTag = new QCheckBox(windowText(u"MessageEditorUseTagTitle"), central);
    m_useTag->setObjectName(QStringLiteral("messageEditorUseTagCheckBox"));
    m_contents = new QPlainTextEdit(central);
    m_contents->setObjectName(QStringLiteral("messageEditorContentsText"));
    // Tab types a tab character in the body instead of moving focus.
    m_contents->setTabChangesFocus(false);
    m_mojisu = new QLabel(QStringLiteral("0"), central);
    m_mojisu->setObjectName(QStringLiteral("messageEditorMojisuText"));
    m_mojisu->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Wide enough for five digits, so the counter does not resize the row as the count grows.
    m_mojisu->setMinimumWidth(m_mojisu->fontMetrics().horizontalAdvance(QStringLiteral("00000")));
    m_syomei = new QComboBox(central);
    m_syomei->setObjectName(QStringLiteral("messageEditorSyomeiPullDown"));
    m_syomei->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    m_preview = new QPushButton(windowText(u"MessageEditorPreviewMenuTitle"), central);
    m_preview->setObjectName(QStringLiteral("messageEditorPreviewButton"));
    m_preview->setAutoDefault(false);
    m_font = new QPushButton(windowText(u"MessageEditorFontButtonTitle"), central);
    m_font->setObjectName(QStringLiteral("messageEditorFontButton"));
    m_font->setAutoDefault(false);

    auto* fields = new QGridLayout;
    // Only the field columns stretch, so the labels keep their width when the window is resized.
    fields->setColumnStretch(1, 1);
    fields->setColumnStretch(3, 1);
    fields->addWidget(label(central, u"MessageEditorNameTitle", m_name), 0, 0);
    fields->addWidget(m_name, 0, 1);
    fields->addWidget(label(central, u"MessageEditorMailAddressTitle", m_mail), 0, 2);
    fields->addWidget(m_mail, 0, 3);
    fields->addWidget(label(central, u"MessageEditorTitleTitle", m_title), 1, 0);
    // The title, link and post URL fields span columns 1 to 3, taking the full width.
    fields->addWidget(m_title, 1, 1, 1, 3);
    fields->addWidget(label(central, u"MessageEditorLinkTitle", m_link), 2, 0);
    fields->addWidget(m_link, 2, 1, 1, 3);
    fields->addWidget(label(central, u"MessageEditorPostURLTitle", m_postURL), 3, 0);
    fields->addWidget(m_postURL, 3, 1, 1, 3);
    fields->addWidget(label(central, u"MessageEditorSakujoPasswordTitle", m_sakujoPassword), 4, 0);
    fields->addWidget(m_sakujoPassword, 4, 1);
    fields->addWidget(label(central, u"MessageEditorHogoPasswordTitle", m_hogoPassword), 4, 2);
    fields->addWidget(m_hogoPassword, 4, 3);
    fields->addWidget(m_useTag, 5, 1, 1, 3);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(m_syomei);
    bottom->addWidget(m_font);
    bottom->addStretch(1);
    bottom->addWidget(new QLabel(windowText(u"MessageEditorMojisuTitle"), central));
    bottom->addWidget(m_mojisu);
    bottom->addSpacing(12);
    bottom->addWidget(m_preview);

    auto* layout = new QVBoxLayout(central);
    layout->addLayout(fields);
    // The body takes all the extra height.
    layout->addWidget(m_contents, 1);
    layout->addLayout(bottom);
    setCentralWidget(central);

    // The tab order follows the grid's reading order and ends in the body.
    setTabOrder(m_name, m_mail);
    setTabOrder(m_mail, m_title);
    setTabOrder(m_title, m_link);
    setTabOrder(m_link, m_postURL);
    setTabOrder(m_postURL, m_sakujoPassword);
    setTabOrder(m_sakujoPassword, m_hogoPassword);
    setTabOrder(m_hogoPassword, m_useTag);
    setTabOrder(m_useTag, m_contents);
    resize(640, 560);
}

void MessageEditorWindow::closeEvent(QCloseEvent* event)
{
    // With no callback set, every close is accepted.
    if (m_shouldClose && !m_shouldClose()) {
        event->ignore();
        return;
    }
    // closed is emitted only after the close was accepted, which is when MessageEditor marks its
    // state closed.
    event->accept();
    emit closed();
}

} // namespace tavrel
