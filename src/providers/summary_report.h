#pragma once

// The sales summary of the current business period: the rows since the last close-out, the
// day's payouts, the rows that pass the page's six filters and the totals over them.

#include <functional>
#include <optional>

#include <QList>
#include <QString>
#include <QStringList>

#include <qcorotask.h>

#include "models/general/menu/catalogue_small_records.h"
#include "models/orvo/summary/summary_order.h"
#include "platform/provider/provider.h"
#include "utils/date_time.h"

// A filter the summary page sets: a list of names (empty: all) or one status ("all": all).
class SummaryListFilter : public Notifier<QStringList> {
public:
    QStringList build() override { return {}; }
    void set(QStringList values) { setState(std::move(values)); }
};
class SummaryPlatformFilter : public SummaryListFilter {};
class SummaryPaymentFilter : public SummaryListFilter {};
class SummaryOrderTypeFilter : public SummaryListFilter {};
class SummaryServerFilter : public SummaryListFilter {};
class SummaryTerminalFilter : public SummaryListFilter {};
class SummaryOrderStatusFilter : public Notifier<QString> {
public:
    QString build() override { return QStringLiteral("all"); }
    void set(QString status) { setState(std::move(status)); }
};

class SummaryReport : public Notifier<SummaryData> {
public:
    SummaryData build() override { return {}; }

    // Loads the rows and the payouts side by side.
    QCoro::Task<> loadReport();
    // Recomputes the shown rows and the totals from the loaded rows and the filters.
    void filterReport(const std::optional<QList<TimeRange>>& timeRanges = std::nullopt);

    const QString& periodStart() const { return m_start; }
    const QString& periodEnd() const { return m_end; }
    const QList<SummaryOrder>& loadedOrders() const { return m_all; }
    // For tests and the page's demo data: the rows as if the server had sent them.
    void setLoadedOrders(QList<SummaryOrder> rows) { m_all = std::move(rows); }

    // Whether the row lies within one of the ranges, taken on today's date.
    static bool isOrderInTimeRage(const SummaryOrder& row, const std::optional<QList<TimeRange>>& ranges,
                                  const DateTime& now);
    static int getOrderCountByOrderStatus(const SummaryOrder& row, const std::optional<QString>& status);
    static int getOrderCountByOrderType(const SummaryOrder& row, const QString& orderType, bool isTableOrder = false);
    // "combined" rows never add; a row of two or more sub-orders adds its sub-orders instead.
    static double getOrdersTotalValueByOrderStatus(const QList<SummaryOrder>& rows,
                                                   const std::function<bool(const SummaryOrder&)>& condition,
                                                   const std::function<double(const SummaryOrder&)>& value);
    static Summary summarise(const QList<SummaryOrder>& rows);

private:
    QCoro::Task<> loadSummaryOrders();
    QCoro::Task<> loadPayouts();
    QCoro::Task<> getLastCloseoutTime();

    QString m_start;
    QString m_end;
    QList<SummaryOrder> m_all;
};

extern const NotifierProvider<SummaryReport> summaryReportProvider;
extern const NotifierProvider<SummaryPlatformFilter> summaryPlatformFilterProvider;
extern const NotifierProvider<SummaryOrderStatusFilter> summaryOrderStatusFilterProvider;
extern const NotifierProvider<SummaryPaymentFilter> summaryPaymentFilterProvider;
extern const NotifierProvider<SummaryOrderTypeFilter> summaryOrderTypeFilterProvider;
extern const NotifierProvider<SummaryServerFilter> summaryServerFilterProvider;
extern const NotifierProvider<SummaryTerminalFilter> summaryTerminalFilterProvider;
