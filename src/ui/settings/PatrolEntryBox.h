#pragma once

// The entry fields of the settings panel: board ID (`newWebKaigiText`), read-all and recent
// radios with the recent-count pop-up, the board server base URL (`tsuushinSetteiJushinURLText`)
// with the seven preset buttons, the protection password, and the add, change and delete
// buttons. It only holds what is typed; the panel decides what the buttons do.

#include "app/settings/PatrolEntryFields.h"

#include <QGroupBox>

class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace tavrel {

struct BoardUrlPreset;

class PatrolEntryBox : public QGroupBox
{
    Q_OBJECT

public:
    PatrolEntryBox(const QList<BoardUrlPreset>& presets, QWidget* parent = nullptr);

    PatrolEntryFields fields() const;
    // Shows an entry; a recent count the pop-up lacks is added to it.
    void setFields(const PatrolEntryFields& fields);
    // Empties the board ID and the protection password; the rest keeps its values.
    void clearBbsIDAndPassword();

    void setTsuikaEnabled(bool enabled);
    void setHenkouSakujoEnabled(bool enabled);

signals:
    void tsuikaClicked();
    void henkouClicked();
    void sakujoClicked();

private:
    QLineEdit* m_bbsIDText;
    QRadioButton* m_readAllRadio;
    QRadioButton* m_readRecentRadio;
    QComboBox* m_numberRecentPopUp;
    QLineEdit* m_jushinURLText;
    QLineEdit* m_hogoPasswordText;
    QPushButton* m_tsuikaButton;
    QPushButton* m_henkouButton;
    QPushButton* m_sakujoButton;
};

} // namespace tavrel
