#pragma once

// The small panel that sets the line width for digit alignment ("KetaSoroeSetteiChi"): the
// field shows the stored width when the panel opens; Set stores the field's integer value and
// closes, Cancel puts the stored value back and closes.

#include <QDialog>

class QLineEdit;

namespace tavrel {

class Preferences;

class KetaSoroeSetteiPanel : public QDialog
{
    Q_OBJECT

public:
    explicit KetaSoroeSetteiPanel(Preferences& preferences, QWidget* parent = nullptr);

    // `myOrderFrontKetaSoroeSetteiPanel:`.
    void myOrderFrontKetaSoroeSetteiPanel();
    // `kihonKetaSoroeSettei:`.
    void kihonKetaSoroeSettei();
    // `kihonKetaSoroeCancel:`.
    void kihonKetaSoroeCancel();

public slots:
    void reject() override;

private:
    Preferences& m_preferences;
    QLineEdit* m_ketaSuuText;
};

} // namespace tavrel
