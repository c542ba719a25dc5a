#pragma once

// The parts the card pages about one account share: the two tabs over the account's summary and
// its history, the caption-and-value lines of the summary, and the button that picks the account.

#include <functional>

#include <QList>
#include <QStringList>
#include <QWidget>

#include "ui/shared_widgets/buttons.h"

class QLabel;
class QStackedLayout;
class QVBoxLayout;
class IndividualToggleButtons;

// The page's body: the tabs, and under them the summary or the history. The history is made anew
// each time its tab is chosen; while `makeHistory` gives none (no account loaded) the summary
// stays.
class CardOrderTabs : public QWidget {
    Q_OBJECT
public:
    using HistoryFactory = std::function<QWidget*(QWidget* parent)>;

    CardOrderTabs(const QString& tabsName, const QStringList& labels, HistoryFactory makeHistory,
                  QWidget* parent = nullptr);

    // The parent the summary is made with, before it is handed over.
    QWidget* area() const { return m_area; }
    void setDetails(QWidget* details);

private:
    void showTab(int tab);

    HistoryFactory m_makeHistory;
    IndividualToggleButtons* m_tabs;
    QWidget* m_area;
    QStackedLayout* m_stack;
    QWidget* m_details = nullptr;
    QWidget* m_history = nullptr;
};

// The summary's lines: a caption in the translation of its key, then the value.
class CardOrderLines {
public:
    // A wrapping caption takes two lines rather than push a wide value out of the column.
    CardOrderLines() = default;
    CardOrderLines(QWidget* box, QVBoxLayout* rows, bool wrapCaptions);

    void add(const char* key, QWidget* value);
    void retranslate();

private:
    QWidget* m_box = nullptr;
    QVBoxLayout* m_rows = nullptr;
    bool m_wrap = false;
    QList<QLabel*> m_captions;
};

namespace cardorder {
// The white button with the account's name or number that asks for another account.
ButtonOptions pickerLook(std::function<void()> action);
}  // namespace cardorder
