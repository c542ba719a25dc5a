#pragma once

// The home page's summary tab: the orders since the store's last closeout from the order
// server's summary report, filtered by status tabs (all, open, closed = paid, void), with the
// order count, the amount paid, the tips and the open orders computed here. A split order shows
// and counts its parts instead of itself.

#include <optional>

#include <QAbstractButton>
#include <QList>
#include <QPoint>
#include <QWidget>

#include <qcorotask.h>

#include "constants/order_status.h"
#include "models/orvo/summary/summary_order.h"
#include "services/orvo/business_day.h"
#include "ui/kit/page_context.h"

class QLabel;
class QBoxLayout;
class LoadState;

// One line of the list as it is drawn.
struct SummaryLine {
    QString number;                         // "12" or, for a part of a split order, "12-2"
    std::optional<OrderStatusText> status;  // as the server has it
    QString tableName;
    double total = 0;
    QString orderType;
    bool operator==(const SummaryLine&) const = default;
};

struct SummaryResult {
    QList<SummaryOrder> rows;  // the server's rows that pass the filter
    QList<SummaryLine> lines;
    Summary summary;
};

class HomePageSummaryOrderRow : public QWidget {
    Q_OBJECT
public:
    HomePageSummaryOrderRow(const SummaryLine& line, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

class HomePageSummary : public QWidget {
    Q_OBJECT
public:
    HomePageSummary(PageContext context, QWidget* parent = nullptr);

    // The filter of each tab: "", "open", "paid", "void".
    static QString filterFor(int tabIndex);
    // Rows, lines and totals for the fetched rows under a filter.
    static SummaryResult compute(const QList<SummaryOrder>& fetched, const QString& filter);

    int tabIndex() const { return m_tab; }
    QString filter() const { return filterFor(m_tab); }
    const SummaryResult& result() const { return m_result; }
    const BusinessDay& period() const { return m_day; }
    bool firstLoadDone() const { return m_loaded; }
    void selectTab(int index);
    QStringList totalsTexts() const;

signals:
    void loaded();

protected:
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QCoro::Task<> load();
    void startLoad();
    void showResult(const SummaryResult& result);
    void retranslate();

    PageContext m_context;
    int m_tab = 0;
    BusinessDay m_day;
    SummaryResult m_result;
    bool m_loaded = false;
    std::optional<QPoint> m_swipeFrom;
    LoadState* m_load = nullptr;
    QWidget* m_body;
    QList<QAbstractButton*> m_tabs;
    QBoxLayout* m_rows;
    QList<QLabel*> m_totalLabels;
    QList<QLabel*> m_totalValues;
};
