#pragma once

// The sales summary since the last closeout: status tabs with the filter bar, the order list
// (split orders open to their parts), the day's payouts, the footer's counts and totals, and the
// print of what is shown.

#include <optional>
#include <set>

#include <QList>
#include <QStringList>

#include "models/general/menu/catalogue_small_records.h"
#include "models/orvo/summary/summary_order.h"
#include "ui/kit/page.h"

class QLabel;
class QHBoxLayout;
class QStackedLayout;
class QVBoxLayout;
class ReportTable;
class LoadState;
class SimpleButton;
class SummaryPageFilter;
class ReportTab;
struct ReportRow;

namespace summarytext {
// "Open", "Gift card": the first letter in upper case.
QString capitalised(const QString& text);
// The list's payment column: empty, the one payment capitalised, or "Multiple".
QString listPayment(const std::optional<QList<QString>>& payments);
// The print's payment name.
QString printPayment(const std::optional<QList<QString>>& payments);
// The order type as the list shows it (translated keys, else the type capitalised).
QString orderType(const SummaryOrder& order);
}  // namespace summarytext

// The print request of the orders shown.
PrintOrderSummaryReq summaryPrintRequest(const SummaryData& data, const QStringList& servers);

class SummaryFooter : public Page {
    Q_OBJECT
public:
    SummaryFooter(const PageContext& context, QWidget* parent = nullptr);

    void setTab(const QString& tab);
    const QString& displayType() const { return m_displayType; }
    void setDisplayType(const QString& type);
    // The items as shown, upper band then lower band.
    QStringList upperItems() const;
    QStringList lowerItems() const;

    static double getPayoutCashPaymentAmount(const QList<Payout>& payouts);
    static double getPayoutOtherPaymentAmount(const QList<Payout>& payouts);
    static double getPayoutTotal(const QList<Payout>& payouts);

private:
    void redraw();

    QString m_tab = QStringLiteral("all");
    QString m_displayType = QStringLiteral("type");
    QWidget* m_switch;
    ReportTab* m_byType;
    ReportTab* m_byStatus;
    QLabel* m_upper;
    QLabel* m_lower;
    QStringList m_upperItems;
    QStringList m_lowerItems;
};

class SummaryPage : public Page {
    Q_OBJECT
public:
    explicit SummaryPage(const PageContext& context);

    bool loaded() const { return m_loaded; }
    LoadState* loadState() const { return m_load; }
    const QString& selectedTab() const { return m_tab; }
    void selectTab(const QString& tab);
    void onPrint();
    ReportTable* orderTable() const { return m_orders; }
    ReportTable* payoutTable() const { return m_payouts; }
    SummaryFooter* footer() const { return m_footer; }
    SummaryPageFilter* filterBar() const { return m_filter; }
    // The rows the order list shows: each order, and under an open split order its parts.
    struct ListRow {
        int order = 0;
        int part = -1;  // -1: the order's own line
    };
    const QList<ListRow>& listRows() const { return m_rows; }

protected:
    void retranslate() override;

private:
    void reload();
    QCoro::Task<> load();
    void redraw();
    void drawOrders();
    void drawPayouts();
    void buildFilterBar();
    void onOrderTap(int row);
    ReportRow orderRow(int row) const;

    QString m_tab = QStringLiteral("all");
    bool m_loaded = false;
    std::optional<QList<TimeRange>> m_timeSlots;
    std::set<QString> m_expanded;  // split orders open, by id or number
    std::optional<Payout> m_selectedPayout;
    QList<SummaryOrder> m_shown;
    QList<ListRow> m_rows;
    LoadState* m_load;
    QList<ReportTab*> m_tabs;
    class GlyphButton* m_print;
    QVBoxLayout* m_filterSlot;
    SummaryPageFilter* m_filter = nullptr;
    QStackedLayout* m_lists;
    ReportTable* m_orders;
    ReportTable* m_payouts;
    SummaryFooter* m_footer;
};
