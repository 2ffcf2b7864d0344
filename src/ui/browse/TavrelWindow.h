#pragma once

// The main window: the board outline on the left; on the right the message list above the
// message text; above them a bar with the board label, the count label, the order pop-up,
// the board-colour check box, the zoom slider, the background colour well and the read
// button. It holds the widgets only; DodOvozaController wires them to the logic.
//
// The window fits a small screen: the board label elides and the slider shrinks, so the bar
// never makes the window much wider than about 600 pixels. The count label is always whole,
// as wide as its text: the board label gives way to it. The controls of the bar take no focus
// from a click: the reading keys stay with the message text.

// The labels and the list are included whole: callers use them as QLabel and QTreeView.
#include "ui/browse/MessageListView.h"
#include "ui/common/ElidedLabel.h"

#include <QMainWindow>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QSlider;
class QSplitter;
class QToolButton;
class QTreeView;

namespace tavrel {

class ColorWell;
class MessageTextView;

class TavrelWindow : public QMainWindow
{
    Q_OBJECT

public:
    explicit TavrelWindow(QWidget* parent = nullptr);

    QTreeView* kaigishitsuTable() const { return m_kaigishitsuTable; }
    MessageListView* hatsugenTitleTable() const { return m_hatsugenTitleTable; }
    MessageTextView* hatsugenNaiyouTextView() const { return m_textView; }
    QPushButton* readMidokuButton() const { return m_readMidokuButton; }
    QComboBox* titleHyoujiJunPopUp() const { return m_orderPopUp; }
    ElidedLabel* boardLabel() const { return m_boardLabel; }
    QLabel* countLabel() const { return m_countLabel; }
    QSlider* zoomSlider() const { return m_zoomSlider; }
    ColorWell* tavrelColorWell() const { return m_colorWell; }
    QCheckBox* useOriginalColorCheck() const { return m_useOriginalColorCheck; }
    // The memo button: opens the memo window; its image tells whether the message has a memo.
    QToolButton* memoHyoujiButton() const { return m_memoHyoujiButton; }

    // The zoom slider's value as a factor (1 = natural size).
    double zoomFactor() const;
    void setZoomFactor(double factor);

    // Pane sizes saved with the preferences.
    int messageListPaneHeight() const;
    void setMessageListPaneHeight(int height);
    int boardPaneWidth() const;
    void setBoardPaneWidth(int width);

signals:
    // The user closed the window: the application is asked to quit.
    void quitRequested();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QWidget* makeBar();

    QTreeView* m_kaigishitsuTable;
    MessageListView* m_hatsugenTitleTable;
    MessageTextView* m_textView;
    QPushButton* m_readMidokuButton;
    QComboBox* m_orderPopUp;
    ElidedLabel* m_boardLabel;
    QLabel* m_countLabel;
    QSlider* m_zoomSlider;
    ColorWell* m_colorWell;
    QCheckBox* m_useOriginalColorCheck;
    QToolButton* m_memoHyoujiButton;
    QSplitter* m_mainSplitter;
    QSplitter* m_rightSplitter;
};

} // namespace tavrel
