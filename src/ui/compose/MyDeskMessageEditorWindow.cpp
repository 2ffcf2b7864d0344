/*
 * Builds the MyDesk editor window: the member ID and name in a form, the body taking the spare
 * height, and the signature pull-down below it. An owner-supplied callback can stop the window
 * from closing.
 */
#include "ui/compose/MyDeskMessageEditorWindow.h"

#include "uitexts/UiTexts.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace tavrel {

MyDeskMessageEditorWindow::MyDeskMessageEditorWindow(QWidget* parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("myDeskMesEditWindow"));
    // "[*]" marks where Qt shows the modified mark when the controller calls setWindowModified.
    setWindowTitle(uiText(u"MyDeskMessageEditorWindowTitle") + QStringLiteral("[*]"));
    auto* central = new QWidget(this);
    m_id = new QLineEdit(central);
    m_id->setObjectName(QStringLiteral("myDeskMesEditIDTextField"));
    m_name = new QLineEdit(central);
    m_name->setObjectName(QStringLiteral("myDeskMesEditNameTextField"));
    m_contents = new QPlainTextEdit(central);
    m_contents->setObjectName(QStringLiteral("myDeskMesEditContentsTextView"));
    m_syomei = new QComboBox(central);
    m_syomei->setObjectName(QStringLiteral("myDeskMesEditSyomeiPulldownButton"));
    // The pull-down widens to fit its longest item.
    m_syomei->setSizeAdjustPolicy(QComboBox::AdjustToContents);

    auto* fields = new QFormLayout;
    fields->setFieldGrowthPolicy(QFormLayout::ExpandingFieldsGrow);
    fields->addRow(uiText(u"MyDeskMessageEditorIDTitle"), m_id);
    fields->addRow(uiText(u"MyDeskMessageEditorNameTitle"), m_name);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(m_syomei);
    bottom->addStretch(1);
    auto* layout = new QVBoxLayout(central);
    layout->addLayout(fields);
    layout->addWidget(m_contents, 1);
    layout->addLayout(bottom);
    setCentralWidget(central);
    setTabOrder(m_id, m_name);
    setTabOrder(m_name, m_contents);
    resize(520, 440);
}

void MyDeskMessageEditorWindow::closeEvent(QCloseEvent* event)
{
    // With no callback set, the window always closes. closed is emitted only when the close is
    // accepted, so a vetoed close leaves the owner's state open.
    if (m_shouldClose && !m_shouldClose()) {
        event->ignore();
        return;
    }
    event->accept();
    emit closed();
}

} // namespace tavrel
