/*
 * Wraps a TimedPatrolBox in a dialog whose only button closes it; the box stores each change
 * itself, so closing discards nothing.
 */
#include "ui/unattended/TimedPatrolDialog.h"

#include "ui/common/WindowTexts.h"
#include "ui/unattended/TimedPatrolBox.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace tavrel {

TimedPatrolDialog::TimedPatrolDialog(Preferences& preferences, QWidget* parent)
    : QDialog(parent)
    , m_box(new TimedPatrolBox(preferences, this))
{
    setWindowTitle(windowText(u"TimedJunkaiWindowTitle"));
    // The window's title names the group already.
    m_box->setTitle(QString());
    m_box->setFlat(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_box);
    auto* buttons = new QDialogButtonBox(this);
    // With the reject role, pressing the button arrives as rejected, which closes the window.
    buttons->addButton(windowText(u"TimedJunkaiCloseButton"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::close);
    layout->addWidget(buttons);
    setMinimumWidth(420);
}

} // namespace tavrel
