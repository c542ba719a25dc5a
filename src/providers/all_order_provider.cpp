#include "providers/all_order_provider.h"

#include <algorithm>
#include <set>

#include <QLocale>

#include "local_storage/local_storage.h"
#include "models/general/pos_terminal_setting/pos_terminal_setting.h"
#include "providers/shared_state_providers.h"
#include "services/http/api_service/order_api/order_api.h"
#include "services/orvo/report_service.h"
#include "services/orvo/staff_service.h"

namespace {

DateTime midnightOf(const DateTime& t)
{
    const DateTime local = t.toLocal();
    return *DateTime::fromParts(local.year(), local.month(), local.day());
}

DateTime noonOf(const DateTime& t)
{
    const DateTime local = t.toLocal();
    return *DateTime::fromParts(local.year(), local.month(), local.day(), 12);
}

}  // namespace

OrdersOverviewDTO AllOrderProvider::build()
{
    // A sign-out puts the period back to "now".
    auto signedIn = std::make_shared<bool>(false);
    ref().listen(staffServiceProvider, [this, signedIn](const AsyncValue<std::optional<Staff>>& v) {
        const bool now = v.hasData() && v.value() && v.value()->has_value();
        if (*signedIn && !now && v.hasData()) resetDateRange();
        if (v.hasData()) *signedIn = now;
    });
    return {};
}

QString AllOrderProvider::normaliseSearch(const QString& text)
{
    // Written in place: the rows' index normalises three texts of every loaded row. The whole
    // text's lower case, as a letter's can be longer than the letter ("İ" gives "i" and a dot).
    const QString lower = text.toLower();
    QString out(lower.size(), Qt::Uninitialized);
    QChar* to = out.data();
    for (QChar c : lower)
        if ((c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'z')) *to++ = c;
    out.truncate(to - out.constData());
    return out;
}

std::pair<std::optional<DateTime>, std::optional<DateTime>> AllOrderProvider::periodOf(const QString& choice, const DateTime& now)
{
    const DateTime midnight = midnightOf(now);
    if (choice == QLatin1String("today")) return {midnight, midnight.addDays(1)};
    if (choice == QLatin1String("yesterday")) return {midnight.addDays(-1), midnight};
    if (choice == QLatin1String("last7")) return {midnight.addDays(-7), midnight};
    return {std::nullopt, std::nullopt};
}

AllOrderProvider::Viewer AllOrderProvider::viewer() const
{
    Viewer v;
    if (ProviderContainer* home = homeContainer()) {
        const auto staff = home->read(staffServiceProvider);
        if (staff.value()) v.staff = *staff.value();
        v.ownOrdersOnly = home->read(showCurrentStaffOrdersProvider);
    }
    if (const auto setting = LocalStorage::posTerminalSetting())
        v.showCombinedSplits = setting->generalSetting.order.showCombinedSplits;
    return v;
}

QList<SimpleOrder> AllOrderProvider::filterAndSort(const OrdersOverviewDTO& s, const QList<SimpleOrder>& rows, const Viewer& viewer)
{
    return Index(rows).filterAndSort(s, viewer);
}

AllOrderProvider::Index::Index(const QList<SimpleOrder>& rows) : m_rows(rows)
{
    m_keys.reserve(rows.size());
    QList<std::pair<QString, qsizetype>> numbers;
    numbers.reserve(rows.size());
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const SimpleOrder& row = rows[i];
        QString number = row.getAdjustedOrderNumber();
        // Searches are letters and digits only, so the mark between the texts never matches.
        m_keys.append({normaliseSearch(row.customerPhone) + QChar(u'\n') + normaliseSearch(row.customerName) +
                           QChar(u'\n') + normaliseSearch(number),
                       row.customerName.toLower()});
        numbers.append({std::move(number), i});
    }
    // Text order of the adjusted numbers, kept as the overview has always sorted.
    std::stable_sort(numbers.begin(), numbers.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    m_sorted.reserve(numbers.size());
    for (const auto& n : numbers) m_sorted.append(n.second);
}

QList<SimpleOrder> AllOrderProvider::Index::filterAndSort(const OrdersOverviewDTO& s, const Viewer& viewer) const
{
    const QString search = normaliseSearch(s.search);
    const bool ownOnly = viewer.ownOrdersOnly && !(viewer.staff && viewer.staff->hasPermission(StaffPermission::fullAccessOrder));
    const auto passes = [&](qsizetype i) {
        const SimpleOrder& row = m_rows[i];
        if (!s.search.isEmpty() && !m_keys[i].searched.contains(search)) return false;
        if (s.orderStatus != QLatin1String("all") && s.orderStatus != row.orderStatus) return false;
        if (s.nameFilter && !s.nameFilter->isEmpty() &&
            (row.customerName.isEmpty() || !m_keys[i].lowerName.startsWith(*s.nameFilter)))
            return false;
        if (s.orderType == QLatin1String("online")) {
            if (row.origin != QLatin1String("Online Order")) return false;
        } else if (s.orderType != QLatin1String("all") && s.orderType != row.orderType) {
            return false;
        }
        if (!s.paymentTypes.isEmpty() && std::none_of(s.paymentTypes.begin(), s.paymentTypes.end(), [&](const QString& p) {
                return !row.payments.isEmpty() && row.payments.contains(p);
            }))
            return false;
        if (!viewer.showCombinedSplits &&
            (row.orderStatus == QLatin1String("combined") || (row.orderGroupParent && !row.orderGroupParent->isEmpty())))
            return false;
        if (ownOnly && (!viewer.staff || row.serverName != viewer.staff->nickName)) return false;
        return true;
    };
    // The rows are walked in their sorted order (backwards when descending), so what passes comes
    // out sorted: no sort per keystroke.
    QList<SimpleOrder> out;
    const qsizetype n = m_sorted.size();
    for (qsizetype k = 0; k < n; ++k) {
        const qsizetype i = m_sorted[s.isDescending ? n - 1 - k : k];
        if (passes(i)) out.append(m_rows[i]);
    }
    return out;
}

void AllOrderProvider::applyFilters(Filters f)
{
    OrdersOverviewDTO next = state();
    if (f.isDescending) next.isDescending = *f.isDescending;
    if (f.nameFilter) next.nameFilter = *f.nameFilter;
    if (f.newOrders) next.orders = std::move(*f.newOrders);
    if (f.orderStatus) next.orderStatus = *f.orderStatus;
    if (f.orderType) next.orderType = *f.orderType;
    if (f.paymentTypes) next.paymentTypes = *f.paymentTypes;
    if (f.search) next.search = *f.search;
    if (f.newOrders || !m_index.isFor(next.orders)) m_index = Index(next.orders);
    next.filteredOrders = m_index.filterAndSort(next, viewer());
    setState(std::move(next));
}

QCoro::Task<> AllOrderProvider::loadOrders()
{
    auto keep = keepAlive();
    std::optional<DateTime> start = state().startDate;
    if (!start) {
        auto asking = ReportService::getLastCloseoutTime();
        start = co_await asking;
    }
    const DateTime end = state().endDate.value_or(Clock::current().now().toLocal().addSeconds(24 * 3600));
    ProviderContainer* home = homeContainer();
    const bool scheduled = home && home->read(showScheduledOrdersOnlyProvider);
    OrderApi api;
    auto loading = scheduled ? api.getSimpleScheduledOrders(*start, end) : api.getSimpleOrders(*start, end);
    QList<SimpleOrder> rows = co_await loading;
    applyFilters(Filters{.newOrders = std::move(rows)});
}

QCoro::Task<> AllOrderProvider::loadOrdersByDateRange(std::optional<QString> dateRange)
{
    auto keep = keepAlive();
    const QString choice = dateRange.value_or(QStringLiteral("now"));
    if (choice == QLatin1String("custom")) {
        auto loading = loadOrdersByDate(state().startDate, state().endDate);
        co_await loading;
        co_return;
    }
    OrdersOverviewDTO next = state();
    next.dateRange = choice;
    std::tie(next.startDate, next.endDate) = periodOf(choice, Clock::current().now());
    setState(std::move(next));
    auto loading = loadOrders();
    co_await loading;
}

QCoro::Task<> AllOrderProvider::loadOrdersByDate(std::optional<DateTime> start, std::optional<DateTime> end)
{
    auto keep = keepAlive();
    OrdersOverviewDTO next = state();
    next.startDate = start;
    next.endDate = end ? std::optional<DateTime>(noonOf(*end)) : std::nullopt;
    next.dateRange = QStringLiteral("custom");
    setState(std::move(next));
    auto loading = loadOrders();
    co_await loading;
}

QString AllOrderProvider::getCustomDateRange() const
{
    const auto& s = state();
    if (s.dateRange != QLatin1String("custom")) return {};
    const QLocale c = QLocale::c();
    const auto text = [&](const std::optional<DateTime>& t) {
        return t ? c.toString(t->toLocal().date(), QStringLiteral("MMM dd, yyyy")) : QString();
    };
    return text(s.startDate) + QStringLiteral(" - ") + text(s.endDate ? std::optional<DateTime>(s.endDate->addDays(1)) : std::nullopt);
}

void AllOrderProvider::resetDateRange()
{
    // Quietly: the next load or filter change uses it.
    OrdersOverviewDTO& s = const_cast<OrdersOverviewDTO&>(state());
    s.dateRange = QStringLiteral("now");
    s.paymentTypes.clear();
    s.startDate.reset();
    s.endDate.reset();
}

QStringList AllOrderProvider::getNameFirstLetters() const
{
    std::set<QString> letters;
    for (const auto& row : state().orders)
        if (!row.customerName.isEmpty()) letters.insert(row.customerName.left(1).toLower());
    return QStringList(letters.begin(), letters.end());
}

void AllOrderProvider::toggleSortOrder() { applyFilters(Filters{.isDescending = !state().isDescending}); }

QCoro::Task<> AllOrderProvider::reset()
{
    auto keep = keepAlive();
    OrdersOverviewDTO next = state();
    next.orderStatus = QStringLiteral("all");
    next.orderType = QStringLiteral("all");
    next.search.clear();
    next.nameFilter.reset();
    setState(next);
    auto loading = loadOrdersByDateRange(next.dateRange);
    co_await loading;
}

const NotifierProvider<AllOrderProvider> allOrderProviderProvider(QStringLiteral("allOrderProviderProvider"));
