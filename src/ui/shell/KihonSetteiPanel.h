#pragma once

// The basic settings panel (`kihonSetteiPanel`): the data folder, the writer's details and
// quoting, expiry deletion and the post interval, and the reading options. Every control
// stores its preference the moment it changes; there is no OK or Cancel, and Escape closes it.
// The panel is a window of its own, not owned by the main window, so the sheets that come down
// over the main window (and block it) leave it usable.
//
// What is not a plain preference goes out as a signal: the data folder (which must be checked
// and taken over by the controller), the board colour switch (which the main window's own
// check box carries), the unread title colour (shown at once, stored at quit), the detailed
// log switch (stored at quit) and the message font (the shown message is drawn again).

#include "app/browse/BrowserRoles.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QCheckBox;
class QKeyEvent;
class QLabel;
class QLayout;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace tavrel {

class ColorWell;
class Preferences;

class KihonSetteiPanel : public QWidget
{
    Q_OBJECT

public:
    // The state the panel shows that the preferences do not hold (or hold only at quit).
    struct State
    {
        QString dataFolderPath;
        bool useOriginalColor = false;
        UnreadTitleColor unreadTitleColor;
        bool logDetail = false;
    };

    explicit KihonSetteiPanel(Preferences& preferences, QWidget* parent = nullptr);

    // `orderFrontKihonSettei:`: fills every control and brings the panel to the front.
    void orderFrontKihonSettei(const State& state);
    // Shows the data folder path (after a change was accepted, or to undo a refused one).
    void showDataFolderPath(const QString& path);
    // The main window's board colour check box changed.
    void showUseOriginalColor(bool on);

    // Asks for a font family, starting at `current` (empty: the default font); nothing when
    // cancelled. QFontDialog unless replaced (tests).
    using FontChooser = std::function<std::optional<QString>(const QString& current)>;
    void setFontChooser(FontChooser chooser) { m_chooseFont = std::move(chooser); }

signals:
    void dataFolderPathTyped(const QString& path);
    void dataFolderChangeClicked();
    void dataFolderCreateClicked();
    void useOriginalColorChanged(bool on);
    void unreadTitleColorChanged(const tavrel::UnreadTitleColor& color);
    void logDetailChanged(bool on);
    void messageFontChanged();

protected:
    // Escape closes the panel, as it closes a dialog.
    void keyPressEvent(QKeyEvent* event) override;

private:
    QWidget* makeFolderGroup();
    QWidget* makeWriterGroup();
    QWidget* makePatrolGroup();
    QWidget* makeReadingGroup();
    // "Mark a message read after showing it for N seconds": a switch and the seconds.
    QLayout* makeMarkReadAfterShownRow(QWidget* group);
    // A text field with a stepper beside it for a "%f" number preference.
    QWidget* makeNumberField(QLineEdit*& text, QSpinBox*& stepper, const QString& objectName,
                             std::function<void(double)> store);
    void showNumber(QLineEdit* text, QSpinBox* stepper, double value);
    void kihonMessageHyoujiFontChange();
    void showFontName();
    void emitUnreadTitleColor();

    Preferences& m_preferences;
    FontChooser m_chooseFont;
    bool m_filling = false;

    QLineEdit* m_folderPlaceText = nullptr;
    QPushButton* m_folderChangeButton = nullptr;
    QPushButton* m_folderCreateButton = nullptr;
    QLineEdit* m_handleNameText = nullptr;
    QLineEdit* m_eMailAddressText = nullptr;
    QLineEdit* m_linkText = nullptr;
    QLineEdit* m_inyoufuText = nullptr;
    QLineEdit* m_inyouZenchiText = nullptr;
    QLineEdit* m_inyouKouchiText = nullptr;
    QCheckBox* m_sakujoCheck = nullptr;
    QLineEdit* m_sakujoText = nullptr;
    QSpinBox* m_sakujoStepper = nullptr;
    QLineEdit* m_intervalText = nullptr;
    QSpinBox* m_intervalStepper = nullptr;
    QCheckBox* m_dontCutToolAndSetsumeiCheck = nullptr;
    QLabel* m_fontText = nullptr;
    QPushButton* m_fontChangeButton = nullptr;
    QCheckBox* m_completePageScrollCheck = nullptr;
    QCheckBox* m_notDisplayActionCheck = nullptr;
    QCheckBox* m_markReadAfterShownCheck = nullptr;
    QSpinBox* m_markReadAfterShownSeconds = nullptr;
    QCheckBox* m_useOriginalColorCheck = nullptr;
    QCheckBox* m_unreadColorCheck = nullptr;
    ColorWell* m_unreadColorWell = nullptr;
    QCheckBox* m_logDetailCheck = nullptr;
};

} // namespace tavrel
