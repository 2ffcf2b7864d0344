#pragma once

// KobetsuSetteiSheet (kobetsu settei: individual settings): one board's settings sheet.
//
// The per-board settings sheet: expiry deletion and its age in days, the last message number
// the next receive continues from, and the forum and board names.

#include "app/browse/KobetsuKaigishitsuSettei.h"

#include <QDialog>

class QCheckBox;
class QLineEdit;

namespace tavrel {

class Stepper;

class KobetsuSetteiSheet : public QDialog
{
    Q_OBJECT

public:
    explicit KobetsuSetteiSheet(QWidget* parent = nullptr);

    void setValues(const KobetsuKaigishitsuSettei::Values& values);
    KobetsuKaigishitsuSettei::Values values() const;

    QLineEdit* daysText() const { return m_daysText; }
    Stepper* daysStepper() const { return m_daysStepper; }

private:
    QCheckBox* m_sakujoCheck;
    QLineEdit* m_daysText;
    Stepper* m_daysStepper;
    QLineEdit* m_lastMesNoText;
    QLineEdit* m_forumNameText;
    QLineEdit* m_boardNameText;
};

} // namespace tavrel
