#pragma once

// The sheet that asks for the name of a new communication settings file
// (`tsuushinSetteiNameInputPanel`): a window-modal dialog over the settings panel with the
// name field (`shinkiTsuushinSetteiNameText`), Create and Cancel. Create reports the name as
// typed and leaves the sheet open, so that the answer can close it or let the user correct a
// refused name; Cancel, Escape and the close button close it.

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace tavrel {

class SettingsNameSheet : public QDialog
{
    Q_OBJECT

public:
    explicit SettingsNameSheet(QWidget* parent);

    // Shows the sheet with the proposed name selected.
    void showSheet(const QString& proposal);
    void closeSheet();
    QString name() const;

signals:
    void createClicked(const QString& name);

private:
    QLineEdit* m_nameText;
    QPushButton* m_createButton;
};

} // namespace tavrel
