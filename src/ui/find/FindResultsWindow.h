#pragma once

// The results view: every hit of a search over all boards, one row each; choosing a row shows
// that message with the hit selected.

#include <QWidget>

class QLabel;
class QTableView;

namespace tavrel {

class FindResultsModel;

class FindResultsWindow : public QWidget
{
    Q_OBJECT

public:
    FindResultsWindow(FindResultsModel& model, QWidget* parent = nullptr);

    QTableView* table() const { return m_table; }
    QLabel* noticeLabel() const { return m_notice; }
    // Shows the window in front with the summary of the model's hits and, when not empty, a
    // line about how they were found (the search index's notice).
    void showResults(const QString& notice = QString());

signals:
    // The user chose the hit at `row`.
    void hitChosen(int row);

private:
    FindResultsModel& m_model;
    QLabel* m_summary;
    QLabel* m_notice;
    QTableView* m_table;
};

} // namespace tavrel
