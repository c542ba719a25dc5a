/*
 * Loads the order rows and the payouts, then derives the shown rows and the totals from them. The
 * order path first asks for the last close-out time, which fills m_start and m_end, then fetches
 * the rows for that period into m_all and runs filterReport. That method reads the filter
 * providers, sorts what passes and publishes rows and summary in one state change. Because m_all
 * keeps the unfiltered rows, a changed filter needs only filterReport and no new request. The
 * counting and summing functions are static and depend on their arguments alone.
 */
#include "providers/summary_report.h"

#include <algorithm>

#include "services/http/api_service/payout_api/payout_api.h"
#include "services/http/client/query.h"
#include "services/orvo/report_service.h"

namespace {

// A row counts as split only from two sub-orders on; with none or one, the row itself is counted.
bool hasSubOrders(const SummaryOrder& row)
{
    return row.orders && row.orders->size() >= 2;
}

bool isStatus(const SummaryOrder& row, OrderStatus status)
{
    return orderStatusOf(row.orderStatus) == status;
}

// An empty filter passes every row. With a filter set, a row that has no value fails: {"T1"} drops
// a row without a terminal.
bool named(const QStringList& filter, const std::optional<QString>& value)
{
    return filter.isEmpty() || (value && filter.contains(*value));
}

// Compared as numbers, so "9" sorts before "10". A missing or non-numeric number gives 0 and sorts
// ahead of the positive ones.
qint64 orderNumberOf(const SummaryOrder& row)
{
    return row.orderNumber.value_or(QString()).toLongLong();
}

// Only hour and minute come from the clock value; date, seconds and fractions come from now. With
// now at 14:20:35 and a clock of 09:30, the result is today at 09:30:35.
DateTime todayAt(const DateTime& now, const DateTime& clock)
{
    const DateTime local = clock.toLocal();
    return *DateTime::fromParts(now.year(), now.month(), now.day(), local.hour(), local.minute(), now.second(),
                                now.millisecond(), now.microsecond());
}

}  // namespace

QCoro::Task<> SummaryReport::loadReport()
{
    auto keep = keepAlive();
    // QCoro tasks start running when they are called, so both loads are under way before the first
    // co_await.
    auto orders = loadSummaryOrders();
    auto payouts = loadPayouts();
    co_await orders;
    co_await payouts;
}

QCoro::Task<> SummaryReport::getLastCloseoutTime()
{
    auto keep = keepAlive();
    auto asking = ReportService::getLastCloseoutTime();
    const DateTime last = co_await asking;
    m_start = http::formatQueryDateTime(last.toLocal());
    // 86400 seconds are 24 hours, so the period ends one day after the present moment.
    m_end = http::formatQueryDateTime(Clock::current().now().toLocal().addSeconds(86400));
}

QCoro::Task<> SummaryReport::loadSummaryOrders()
{
    auto keep = keepAlive();
    auto period = getLastCloseoutTime();
    // Must finish first: it sets the m_start and m_end used by the request below, which takes the
    // end before the start.
    co_await period;
    auto loading = ReportService::getSummaryOrders(m_end, m_start);
    m_all = co_await loading;
    filterReport();
}

QCoro::Task<> SummaryReport::loadPayouts()
{
    auto keep = keepAlive();
    auto loading = PayoutApi().payouts(http::formatQueryDateTime(Clock::current().now().toLocal()));
    QList<Payout> payouts = co_await loading;
    // A payout without a time compares as a default DateTime; the stable sort keeps payouts with
    // equal times in the order they arrived.
    std::stable_sort(payouts.begin(), payouts.end(), [](const Payout& a, const Payout& b) {
        return a.payoutTime.value_or(DateTime()) < b.payoutTime.value_or(DateTime());
    });
    setState(state().copyWith(std::nullopt, std::nullopt, std::move(payouts)));
}

void SummaryReport::filterReport(const std::optional<QList<TimeRange>>& timeRanges)
{
    ProviderContainer* home = homeContainer();
    if (!home) return;
    const QStringList platforms = home->read(summaryPlatformFilterProvider);
    const QString status = home->read(summaryOrderStatusFilterProvider);
    const QStringList payments = home->read(summaryPaymentFilterProvider);
    const QStringList types = home->read(summaryOrderTypeFilterProvider);
    const QStringList servers = home->read(summaryServerFilterProvider);
    const QStringList terminals = home->read(summaryTerminalFilterProvider);
    // Read once, so every row is tested against the same ranges however long the loop runs.
    const DateTime now = Clock::current().now().toLocal();

    QList<SummaryOrder> kept;
    for (const auto& row : m_all) {
        if (!isOrderInTimeRage(row, timeRanges, now)) continue;
        if (!named(terminals, row.terminal) || !named(servers, row.server) || !named(types, row.orderType)) continue;
        // One match is enough: a row paid by cash and card passes a filter of cash only. A row
        // without payments fails as soon as this filter is set.
        if (!payments.isEmpty()) {
            const QList<QString> rowPayments = row.payments.value_or(QList<QString>());
            if (std::none_of(payments.begin(), payments.end(),
                             [&](const QString& p) { return rowPayments.contains(p); }))
                continue;
        }
        if (status != QLatin1String("all") && OrderStatusWire::text(row.orderStatus) != status) continue;
        if (!named(platforms, row.platform)) continue;
        kept.append(row);
    }
    std::stable_sort(kept.begin(), kept.end(),
                     [](const SummaryOrder& a, const SummaryOrder& b) { return orderNumberOf(a) < orderNumberOf(b); });
    // The totals cover the filtered rows only, and are computed before kept is moved into the
    // state.
    Summary summary = summarise(kept);
    setState(state().copyWith(std::move(summary), std::move(kept)));
}

bool SummaryReport::isOrderInTimeRage(const SummaryOrder& row, const std::optional<QList<TimeRange>>& ranges,
                                      const DateTime& now)
{
    if (!ranges || ranges->isEmpty()) return true;
    // One range with an open end lets every row pass, whatever the other ranges say. This runs
    // before the orderTime check, so even a row without a time passes.
    for (const auto& r : *ranges)
        if (!r.start || !r.end) return true;
    if (!row.orderTime) return false;
    for (const auto& r : *ranges) {
        const DateTime from = todayAt(now, *r.start);
        const DateTime to = todayAt(now, *r.end);
        if (row.orderTime->isAfter(from) && row.orderTime->isBefore(to)) return true;
    }
    return false;
}

// A split row is counted by its sub-orders and its own status is ignored: with one paid and one
// open sub-order it gives 2 for no status and 1 for "paid".
int SummaryReport::getOrderCountByOrderStatus(const SummaryOrder& row, const std::optional<QString>& status)
{
    const bool any = !status || status->isEmpty();
    if (hasSubOrders(row)) {
        if (any) return int(row.orders->size());
        return int(std::count_if(row.orders->begin(), row.orders->end(), [&](const SummaryOrder& o) {
            return OrderStatusWire::text(o.orderStatus) == *status;
        }));
    }
    // The conditional operator binds last, so this reads as (any or equal) ? 1 : 0.
    return any || OrderStatusWire::text(row.orderStatus) == *status ? 1 : 0;
}

// isTableOrder matters only for "stay", where a non-empty table name separates table orders from
// the rest; for other types it has no effect.
int SummaryReport::getOrderCountByOrderType(const SummaryOrder& row, const QString& orderType, bool isTableOrder)
{
    const auto matches = [&](const SummaryOrder& o) {
        if (o.orderType != orderType) return false;
        if (orderType != QLatin1String("stay")) return true;
        return (o.tableName && !o.tableName->isEmpty()) == isTableOrder;
    };
    if (hasSubOrders(row)) return int(std::count_if(row.orders->begin(), row.orders->end(), matches));
    return matches(row) ? 1 : 0;
}

double SummaryReport::getOrdersTotalValueByOrderStatus(const QList<SummaryOrder>& rows,
                                                       const std::function<bool(const SummaryOrder&)>& condition,
                                                       const std::function<double(const SummaryOrder&)>& value)
{
    double total = 0;
    for (const auto& row : rows) {
        // Tested before the sub-orders, so a combined row is skipped together with everything
        // under it. A split row of 30 with sub-orders of 10 and 20 adds 10 + 20 and not its own 30
        // as well.
        if (isStatus(row, OrderStatus::Combined)) continue;
        if (!hasSubOrders(row)) {
            if (condition(row)) total += value(row);
            continue;
        }
        for (const auto& sub : *row.orders)
            if (!isStatus(sub, OrderStatus::Combined) && condition(sub)) total += value(sub);
    }
    return total;
}

Summary SummaryReport::summarise(const QList<SummaryOrder>& rows)
{
    const auto count = [&](const std::optional<QString>& status) {
        int n = 0;
        for (const auto& r : rows) n += getOrderCountByOrderStatus(r, status);
        return n;
    };
    const auto countType = [&](const char* type, bool table = false) {
        int n = 0;
        for (const auto& r : rows) n += getOrderCountByOrderType(r, QString::fromLatin1(type), table);
        return n;
    };
    const auto sum = [&](const std::function<bool(const SummaryOrder&)>& c,
                         const std::function<double(const SummaryOrder&)>& v) {
        return getOrdersTotalValueByOrderStatus(rows, c, v);
    };
    const auto notVoid = [](const SummaryOrder& o) { return !isStatus(o, OrderStatus::Void); };

    Summary s;
    // Counts do not leave out combined rows as the sums do, so this can be more than paid, open
    // and void together.
    s.allOrderCount = count(std::nullopt);
    s.closeOrderCount = count(QStringLiteral("paid"));
    s.openOrderCount = count(QStringLiteral("open"));
    s.voidOrderCount = count(QStringLiteral("void"));
    // The same wire type "stay" feeds two figures: without a table name here, with one in the next
    // line.
    s.stayOrderCount = countType("stay", false);
    s.dineInOrderCount = countType("stay", true);
    s.barOrderCount = countType("bar");
    s.togoOrderCount = countType("to go");
    s.pickupOrderCount = countType("pickup");
    s.deliveryOrderCount = countType("delivery");
    int guests = 0;
    // Guests are taken from the top-level rows only; sub-orders add none.
    for (const auto& r : rows) guests += r.guestNum.value_or(0);
    s.numberOfGuests = guests;
    s.orderTotals = sum(notVoid, [](const SummaryOrder& o) { return o.total.value_or(0); });
    // The payment is capped at the order's total: 25 paid on a total of 20 counts as 20, so the
    // excess does not enter the sum.
    s.paidAmount = sum(
        [](const SummaryOrder& o) { return !isStatus(o, OrderStatus::Void) && !isStatus(o, OrderStatus::Combined); },
        [](const SummaryOrder& o) { return std::min(o.paid.value_or(0), o.total.value_or(0)); });
    s.tipsAmount = sum(notVoid, [](const SummaryOrder& o) { return o.tip.value_or(0); });
    s.unpaidAmount = sum([](const SummaryOrder& o) { return isStatus(o, OrderStatus::Open); },
                         [](const SummaryOrder& o) { return o.amountDue.value_or(0); });
    s.voidAmount = sum([](const SummaryOrder& o) { return isStatus(o, OrderStatus::Void); },
                       [](const SummaryOrder& o) { return o.total.value_or(0); });
    s.surchargeAmount = sum(notVoid, [](const SummaryOrder& o) { return o.surcharge.value_or(0); });
    return s;
}

// A const object at namespace scope is private to its source file by default; the extern
// declarations in the included header make these visible to other files.
const NotifierProvider<SummaryReport> summaryReportProvider(QStringLiteral("summaryReportProvider"));
const NotifierProvider<SummaryPlatformFilter> summaryPlatformFilterProvider(
    QStringLiteral("summaryPlatformFilterProvider"));
const NotifierProvider<SummaryOrderStatusFilter> summaryOrderStatusFilterProvider(
    QStringLiteral("summaryOrderStatusFilterProvider"));
const NotifierProvider<SummaryPaymentFilter> summaryPaymentFilterProvider(
    QStringLiteral("summaryPaymentFilterProvider"));
const NotifierProvider<SummaryOrderTypeFilter> summaryOrderTypeFilterProvider(
    QStringLiteral("summaryOrderTypeFilterProvider"));
const NotifierProvider<SummaryServerFilter> summaryServerFilterProvider(QStringLiteral("summaryServerFilterProvider"));
const NotifierProvider<SummaryTerminalFilter> summaryTerminalFilterProvider(
    QStringLiteral("summaryTerminalFilterProvider"));
