#pragma once

// The find panel ("MyFind"): the search field with the history as its list, what to search,
// ignore case, the comparison, the scope, and the buttons. MyFindController does the work.

#include <QWidget>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;

namespace tavrel {

class FindPanel : public QWidget
{
    Q_OBJECT

public:
    explicit FindPanel(QWidget* parent = nullptr);

    QComboBox* kensakuTextField() const { return m_kensakuTextField; }
    QComboBox* kindOfFindPopupButton() const { return m_kindOfFindPopupButton; }
    QCheckBox* optionCaseInsensitiveCheckBox() const { return m_optionCaseInsensitiveCheckBox; }
    QComboBox* optionPopupButton() const { return m_optionPopupButton; }
    QComboBox* kensakuHan_iPopupButton() const { return m_kensakuHan_iPopupButton; }
    QPushButton* kensakuNextButton() const { return m_kensakuNextButton; }
    QPushButton* kensakuPrevButton() const { return m_kensakuPrevButton; }
    QPushButton* findAllButton() const { return m_findAllButton; }
    QLabel* statusLabel() const { return m_status; }

    QString searchText() const;
    void setSearchText(const QString& text);
    // Replaces the field's list, keeping what is typed.
    void setHistory(const QStringList& history);
    // Says whether the search index is being brought up to date.
    void setIndexing(bool indexing);
    // A line about the search index that goes before the indexing status (empty: none).
    void setNotice(const QString& notice);

    void orderFront();

private:
    void showStatus();

    QComboBox* m_kensakuTextField;
    QComboBox* m_kindOfFindPopupButton;
    QCheckBox* m_optionCaseInsensitiveCheckBox;
    QComboBox* m_optionPopupButton;
    QComboBox* m_kensakuHan_iPopupButton;
    QPushButton* m_kensakuNextButton;
    QPushButton* m_kensakuPrevButton;
    QPushButton* m_findAllButton;
    QLabel* m_status;
    bool m_indexing = false;
    QString m_notice;
};

} // namespace tavrel
