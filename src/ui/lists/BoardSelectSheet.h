#pragma once

// The board selection sheet (`myBoardSelectPanel`): a window-modal dialog over the settings
// panel with the candidates' table (`myBoardSelectTable`), OK (`myBoardSelectOKButton`) and
// Cancel (`myBoardSelectCancelButton`). OK adds the ticked boards the patrol list lacks; Cancel,
// Escape and the close button change nothing.

#include <QDialog>

class QPushButton;
class QTableView;

namespace tavrel {

class AllBoardCandidates;
class BoardSelectTableModel;

class BoardSelectSheet : public QDialog
{
    Q_OBJECT

public:
    BoardSelectSheet(AllBoardCandidates& candidates, QWidget* parent);

    // Shows the candidates with the given rows selected (the boards already patrolled).
    void showSheet(const QList<int>& selectedRows);

    QTableView* table() const { return m_table; }
    BoardSelectTableModel* model() const { return m_model; }
    QPushButton* okButton() const { return m_okButton; }

signals:
    void okClicked();

private:
    BoardSelectTableModel* m_model;
    QTableView* m_table;
    QPushButton* m_okButton;
};

} // namespace tavrel
