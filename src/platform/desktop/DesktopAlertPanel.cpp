#include "platform/desktop/DesktopAlertPanel.h"

#include "platform/desktop/TitleBarWidth.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSpacerItem>

namespace tavrel {

DesktopAlertPanel::DesktopAlertPanel(QWidget* parent)
    : m_parent(parent)
{}

AlertAnswer DesktopAlertPanel::runAlert(const AlertRequest& request)
{
    QMessageBox box(m_parent);
    box.setIcon(QMessageBox::Warning);
    box.setWindowTitle(request.title);
    box.setText(request.title);
    box.setInformativeText(request.message);
    // Messages carry names and addresses from files and the network: shown as plain text,
    // and selectable so that a reason or an address can be copied.
    for (QLabel* label : box.findChildren<QLabel*>()) {
        if (label->objectName() != u"qt_msgbox_label" && label->objectName() != u"qt_msgbox_informativelabel")
            continue;
        label->setTextFormat(Qt::PlainText);
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    }

    // The first button is the default, the second the alternate (also Escape when there is
    // no third), the third the other.
    const AlertAnswer answers[] = {AlertAnswer::Default, AlertAnswer::Alternate, AlertAnswer::Other};
    const QMessageBox::ButtonRole roles[] = {QMessageBox::AcceptRole, QMessageBox::RejectRole,
                                             QMessageBox::DestructiveRole};
    QList<QAbstractButton*> buttons;
    const QStringList texts = request.buttons.isEmpty() ? QStringList{QStringLiteral("OK")} : request.buttons;
    for (qsizetype i = 0; i < texts.size() && i < 3; ++i)
        buttons.append(box.addButton(texts.at(i), roles[i]));
    box.setDefaultButton(qobject_cast<QPushButton*>(buttons.first()));
    box.setEscapeButton(buttons.size() > 1 ? buttons.at(1) : buttons.first());
    // The box sizes itself to its layout's minimum: a spacer as wide as the title needs.
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout())) {
        grid->addItem(new QSpacerItem(titleBarWidth(box), 0, QSizePolicy::Minimum, QSizePolicy::Minimum),
                      grid->rowCount(), 0, 1, grid->columnCount());
    }
    box.exec();

    const qsizetype pressed = buttons.indexOf(box.clickedButton());
    return pressed > 0 ? answers[pressed] : AlertAnswer::Default;
}

void DesktopAlertPanel::beep()
{
    QApplication::beep();
}

} // namespace tavrel
