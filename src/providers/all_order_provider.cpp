/*
 * Keeps the order overview: it loads the orders of a chosen period, then narrows and sorts them by
 * the filters in the state. A load ends in applyFilters, which builds an Index over the new rows;
 * later filter changes reuse that Index, so typing a search needs neither a load nor a sort.
 * Walking the Index gives a Walk, kept in m_last so that the next walk can start from its result.
 * The period has to be in the state before loadOrders runs, as the dates are read from there.
 */
#include "providers/all_order_provider.h"

#include <algorithm>
#include <set>

#include <QLocale>

#include "constants/order_status.h"
#include "local_storage/local_storage.h"
#include "models/general/pos_terminal_setting/pos_terminal_setting.h"
#include "providers/shared_state_providers.h"
#include "services/http/api_service/order_api/order_api.h"
#include "services/orvo/report_service.h"
#include "services/orvo/staff_service.h"

namespace {

// The day is the local one: 23:30 UTC on 4 May, seen at UTC+2, is 01:30 on 5 May and gives
// midnight of 5 May.
DateTime midnightOf(const DateTime& t)
{
    const DateTime local = t.toLocal();
    return *DateTime::fromParts(local.year(), local.month(), local.day());
}

// Applying this twice changes nothing, so a stored custom end can go through loadOrdersByDate
// again on a reload without moving.
DateTime noonOf(const DateTime& t)
{
    const DateTime local = t.toLocal();
    return *DateTime::fromParts(local.year(), local.month(), local.day(), 12);
}

// Appends the search form of `text`: lower case, letters and digits only, so plain ASCII. A text of
// ASCII alone is folded a character at a time; any other goes through the whole text's lower
// case, as a letter's can be longer than the letter ("İ" gives "i" and a dot).
void appendSearchForm(std::string& out, QStringView text)
{
    // Remembers where this text begins, because `out` may already hold the search forms of earlier
    // texts that must survive the restart below.
    const std::size_t start = out.size();
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if (u >= 0x80) {
            // Drops only what this text has added so far, then folds it again as a whole. "José 5"
            // has given "jos" when the "é" is met; the second pass gives "jos5", as "é" is neither
            // a-z nor a digit. Rows and searches are folded alike, so both lose the same letters.
            out.resize(start);
            for (QChar l : text.toString().toLower())
                if ((l >= u'0' && l <= u'9') || (l >= u'a' && l <= u'z')) out += char(l.unicode());
            return;
        }
        if (u >= u'A' && u <= u'Z')
            out += char(u + (u'a' - u'A'));
        else if ((u >= u'0' && u <= u'9') || (u >= u'a' && u <= u'z'))
            out += char(u);
    }
}

// The set removes duplicates and puts the letters in order: "bob", "Anna" and "adam" give "a",
// "b". Rows without a customer name add nothing.
QStringList firstLettersOf(const QList<SimpleOrder>& rows)
{
    std::set<QString> letters;
    for (const auto& row : rows)
        if (!row.customerName.isEmpty()) letters.insert(row.customerName.left(1).toLower());
    return QStringList(letters.begin(), letters.end());
}

// Bits of one byte per row, so they can be combined: an online order that is also part of a split
// carries 3.
constexpr quint8 kOnline = 1;
constexpr quint8 kCombinedOrSplit = 2;

}  // namespace

OrdersOverviewDTO AllOrderProvider::build()
{
    // A sign-out puts the period back to "now".
    auto signedIn = std::make_shared<bool>(false);
    // Values without data, such as a reload in progress, neither reset the period nor change
    // `signedIn`. Only a step from a known staff member to known absence counts as a sign-out. The
    // flag is shared because it has to outlive this call.
    ref().listen(staffServiceProvider, [this, signedIn](const AsyncValue<std::optional<Staff>>& v) {
        const bool now = v.hasData() && v.value() && v.value()->has_value();
        if (*signedIn && !now && v.hasData()) resetDateRange();
        if (v.hasData()) *signedIn = now;
    });
    return {};
}

QString AllOrderProvider::normaliseSearch(const QString& text)
{
    std::string out;
    appendSearchForm(out, text);
    return QString::fromLatin1(out.data(), qsizetype(out.size()));
}

// Periods are whole local days. With `now` at 14:30 on 15 March, "today" runs from 15 March 00:00
// to 16 March 00:00, "yesterday" from the 14th to the 15th, and "last7" from the 8th to the 15th,
// which leaves today out. Any other choice, "now" included, gives no dates, and loadOrders then
// picks its own limits.
std::pair<std::optional<DateTime>, std::optional<DateTime>> AllOrderProvider::periodOf(const QString& choice,
                                                                                       const DateTime& now)
{
    const DateTime midnight = midnightOf(now);
    if (choice == QLatin1String("today")) return {midnight, midnight.addDays(1)};
    if (choice == QLatin1String("yesterday")) return {midnight.addDays(-1), midnight};
    if (choice == QLatin1String("last7")) return {midnight.addDays(-7), midnight};
    return {std::nullopt, std::nullopt};
}

// Gathered anew for each applyFilters, so a change of staff or setting takes effect with the next
// filter change or load. Without a home container there is no staff member, and ownOrdersOnly
// keeps its default.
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

// Builds an Index for a single use, sort included. Repeated filtering of the same rows is cheaper
// through a kept Index, as applyFilters does.
QList<SimpleOrder> AllOrderProvider::filterAndSort(const OrdersOverviewDTO& s, const QList<SimpleOrder>& rows,
                                                   const Viewer& viewer)
{
    return Index(rows).filterAndSort(s, viewer);
}

// Two numberings live side by side here. m_sorted, m_searchedAt, m_status, m_type and m_marks are
// addressed by place in the sorted order, while m_rows and m_lowerNames are addressed by row
// index; m_sorted turns a place into a row index. Mixing them up reads another order's data.
AllOrderProvider::Index::Index(const QList<SimpleOrder>& rows) : m_rows(rows)
{
    const qsizetype n = rows.size();
    QList<QString> numbers;
    numbers.reserve(n);
    for (const SimpleOrder& row : rows) numbers.append(row.getAdjustedOrderNumber());
    // Text order of the adjusted numbers, kept as the overview has always sorted. The first four
    // characters, side by side in one number, settle most comparisons without reading the texts.
    std::vector<quint64> heads(std::size_t(n), 0);
    for (qsizetype i = 0; i < n; ++i) {
        const QString& t = numbers[i];
        quint64 head = 0;
        // The first character lands in the highest 16 bits, so comparing the numbers equals
        // comparing the texts' first four characters. Short texts are filled with zeros: "12"
        // comes before "123". Equal heads fall back to the whole texts. This is text order, so
        // "10" comes before "9".
        for (qsizetype k = 0; k < 4; ++k) head = (head << 16) | (k < t.size() ? t[k].unicode() : 0);
        heads[std::size_t(i)] = head;
    }
    m_sorted.resize(n);
    for (qsizetype i = 0; i < n; ++i) m_sorted[i] = i;
    // Rows with equal numbers stay in the order they were loaded. A descending walk runs backwards
    // and so reverses them too.
    std::stable_sort(m_sorted.begin(), m_sorted.end(), [&](qsizetype a, qsizetype b) {
        const quint64 ha = heads[std::size_t(a)], hb = heads[std::size_t(b)];
        return ha != hb ? ha < hb : numbers[a] < numbers[b];
    });

    // What a walk reads, made in the rows' order (each row read once, straight through) and then
    // laid out in the sorted order, so a walk reads memory straight through too.
    const auto codeOf = [](QHash<QString, quint16>& codes, const QString& name) {
        // Codes count up in the order names are met: the first gets 0, the next new one 1. The
        // largest code in use is therefore one below the table's size, which the lookup in walk
        // relies on.
        auto it = codes.constFind(name);
        if (it == codes.constEnd()) it = codes.insert(name, quint16(codes.size()));
        return *it;
    };
    std::string texts;
    texts.reserve(std::size_t(n) * 24);
    std::vector<quint32> textAt;
    textAt.reserve(std::size_t(n) + 1);
    std::vector<quint16> status, type;
    status.reserve(std::size_t(n));
    type.reserve(std::size_t(n));
    std::vector<quint8> marks(std::size_t(n), 0);
    for (qsizetype i = 0; i < n; ++i) {
        const SimpleOrder& row = rows[i];
        // A row with phone "(555) 010-22", name "Ann Lee" and number "A-7" becomes "55501022",
        // "annlee" and "a7" with a line break between them. The search "lee a", folded to "leea",
        // therefore cannot match across name and number.
        textAt.push_back(quint32(texts.size()));
        // Searches are letters and digits only, so the mark between the texts never matches.
        appendSearchForm(texts, row.customerPhone);
        texts += '\n';
        appendSearchForm(texts, row.customerName);
        texts += '\n';
        appendSearchForm(texts, numbers[i]);
        status.push_back(codeOf(m_statusCodes, OrderStatusWire::text(row.orderStatus)));
        type.push_back(codeOf(m_typeCodes, row.orderType));
        if (row.origin == QLatin1String("Online Order")) marks[std::size_t(i)] |= kOnline;
        // A split is recognised by its non-empty parent group, a combined order by its status;
        // either one is enough to be hidden when showCombinedSplits is off.
        if (orderStatusOf(row) == OrderStatus::Combined || (row.orderGroupParent && !row.orderGroupParent->isEmpty()))
            marks[std::size_t(i)] |= kCombinedOrSplit;
    }
    // One closing offset beyond the last row, so that every row's text, the last included, ends
    // where the next offset says.
    textAt.push_back(quint32(texts.size()));
    m_searched.reserve(texts.size());
    m_searchedAt.reserve(std::size_t(n) + 1);
    m_status.reserve(std::size_t(n));
    m_type.reserve(std::size_t(n));
    m_marks.reserve(std::size_t(n));
    for (qsizetype i : m_sorted) {
        const std::size_t r = std::size_t(i);
        m_searchedAt.push_back(quint32(m_searched.size()));
        m_searched.append(texts, textAt[r], textAt[r + 1] - textAt[r]);
        m_status.push_back(status[r]);
        m_type.push_back(type[r]);
        m_marks.push_back(marks[r]);
    }
    m_searchedAt.push_back(quint32(m_searched.size()));
}

QList<SimpleOrder> AllOrderProvider::Index::filterAndSort(const OrdersOverviewDTO& s, const Viewer& viewer) const
{
    return picked(walk(s, viewer)).toList();
}

// `last` must come from this same Index, since its places are positions in this m_sorted; pass
// null after a rebuild. The result holds the filters used as well as the rows found, so that the
// next walk can compare them.
AllOrderProvider::Index::Walk AllOrderProvider::Index::walk(const OrdersOverviewDTO& s, const Viewer& viewer,
                                                            const Walk* last) const
{
    Walk w;
    // The test is on the folded search: one of punctuation alone, such as "--", folds to nothing
    // and lets every row through.
    if (!s.search.isEmpty()) appendSearchForm(w.search, s.search);
    w.orderStatus = s.orderStatus;
    w.orderType = s.orderType;
    w.nameFilter = s.nameFilter;
    w.paymentTypes = s.paymentTypes;
    w.isDescending = s.isDescending;
    // Full order access lifts the restriction to own orders. With nobody signed in the restriction
    // stays, and as there is no name to compare, no row passes.
    w.ownOnly =
        viewer.ownOrdersOnly && !(viewer.staff && viewer.staff->hasPermission(StaffPermission::fullAccessOrder));
    if (w.ownOnly && viewer.staff) w.ownNick = viewer.staff->nickName;
    w.showCombinedSplits = viewer.showCombinedSplits;
    w.hasStaff = viewer.staff.has_value();

    const std::string_view search(w.search);
    // A name no row has matches none: its code is past the codes met.
    const auto wanted = [](const QHash<QString, quint16>& codes, const QString& name) {
        return int(codes.value(name, quint16(codes.size())));
    };
    const bool anyStatus = s.orderStatus == QLatin1String("all");
    const int status = anyStatus ? -1 : wanted(m_statusCodes, s.orderStatus);
    const bool online = s.orderType == QLatin1String("online");
    const bool anyType = s.orderType == QLatin1String("all");
    // "online" is decided by the order's origin through its mark, not by its type, so no type code
    // is looked up.
    const int type = anyType || online ? -1 : wanted(m_typeCodes, s.orderType);
    const bool byName = s.nameFilter && !s.nameFilter->isEmpty();
    // The lower-case names only for a letter's filter, made the first time one is chosen.
    if (byName && !m_lowerNames) {
        QList<QString> lower;
        lower.reserve(m_rows.size());
        for (const SimpleOrder& row : m_rows) lower.append(row.customerName.toLower());
        m_lowerNames = std::move(lower);
    }
    const QList<QString>* lowerNames = byName ? &*m_lowerNames : nullptr;
    // `k` is the row's place in the sorted order.
    const auto passes = [&](qsizetype k) {
        const std::size_t at = std::size_t(k);
        if (!search.empty()) {
            const std::string_view text(m_searched.data() + m_searchedAt[at], m_searchedAt[at + 1] - m_searchedAt[at]);
            if (text.find(search) == std::string_view::npos) return false;
        }
        // The tests up to here and the next three use the compact arrays; the row itself is read
        // only once those have passed.
        const qsizetype i = m_sorted[k];
        if (!anyStatus && m_status[at] != status) return false;
        if (online ? !(m_marks[at] & kOnline) : (!anyType && m_type[at] != type)) return false;
        if (!w.showCombinedSplits && (m_marks[at] & kCombinedOrSplit)) return false;
        // The comparison is case-sensitive against lower-case names, so the filter has to be lower
        // case, as firstLettersOf makes its letters.
        if (byName && ((*lowerNames)[i].isEmpty() || !(*lowerNames)[i].startsWith(*s.nameFilter))) return false;
        const SimpleOrder& row = m_rows[i];
        // One matching payment type is enough. A row without payments fails as soon as any type is
        // chosen.
        if (!s.paymentTypes.isEmpty() &&
            std::none_of(s.paymentTypes.begin(), s.paymentTypes.end(),
                         [&](const QString& p) { return !row.payments.isEmpty() && row.payments.contains(p); }))
            return false;
        if (w.ownOnly && (!w.hasStaff || row.serverName != w.ownNick)) return false;
        return true;
    };
    // A longer search with every other filter the same only narrows what the last one let through.
    const bool narrows =
        last && last->search.size() <= w.search.size() && search.find(last->search) != std::string_view::npos &&
        last->orderStatus == w.orderStatus && last->orderType == w.orderType && last->nameFilter == w.nameFilter &&
        last->paymentTypes == w.paymentTypes && last->isDescending == w.isDescending && last->ownOnly == w.ownOnly &&
        last->ownNick == w.ownNick && last->showCombinedSplits == w.showCombinedSplits && last->hasStaff == w.hasStaff;
    auto passed = std::make_shared<std::vector<qsizetype>>();
    const auto keep = [&](qsizetype k) {
        if (!passes(k)) return;
        w.places.push_back(k);
        passed->push_back(m_sorted[k]);
    };
    // Going from "12" to "123" or "512" narrows, as a text holding the new search also holds the
    // old one; going back to "1" walks all rows. The old places are already in the right order
    // because the direction had to match. A new filter tested in `passes` must also be stored in
    // Walk and compared for `narrows`, or rows the old filter removed would stay missing.
    if (narrows) {
        w.places.reserve(last->places.size());
        passed->reserve(last->places.size());
        for (qsizetype k : last->places) keep(k);
    } else {
        // The rows are walked in their sorted order (backwards when descending), so what passes
        // comes out sorted: no sort per keystroke.
        const qsizetype n = m_sorted.size();
        if (s.isDescending)
            for (qsizetype k = n - 1; k >= 0; --k) keep(k);
        else
            for (qsizetype k = 0; k < n; ++k) keep(k);
    }
    w.passed = std::move(passed);
    return w;
}

// Worked out on first use and kept as long as the Index, so the letters cover all loaded orders,
// not just the filtered ones.
const QStringList& AllOrderProvider::Index::nameFirstLetters() const
{
    if (!m_letters) m_letters = firstLettersOf(m_rows);
    return *m_letters;
}

// Fields of `f` that are not set leave the state as it is. The result is published with a single
// setState, so filters and filtered rows change together.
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
    // Moving the list out above leaves f.newOrders set, so a load still counts as fresh. The old
    // walk is then withheld, because its places belong to the Index just replaced.
    const bool fresh = f.newOrders || !m_index.isFor(next.orders);
    if (fresh) m_index = Index(next.orders);
    m_last = m_index.walk(next, viewer(), fresh ? nullptr : &m_last);
    next.filteredOrders = m_index.picked(m_last);
    setState(std::move(next));
}

// Without a start date the period begins at the last closeout; without an end date it runs to 24
// hours from now. applyFilters copies the state only after the rows have arrived, so filters
// changed during the wait are kept and applied to them.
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
    // A custom period has no dates to work out, so the stored ones are loaded again.
    if (choice == QLatin1String("custom")) {
        auto loading = loadOrdersByDate(state().startDate, state().endDate);
        co_await loading;
        co_return;
    }
    OrdersOverviewDTO next = state();
    next.dateRange = choice;
    std::tie(next.startDate, next.endDate) = periodOf(choice, Clock::current().now());
    // Has to come before loadOrders, which takes both dates from the state. For "now" both are
    // empty, which clears the dates of an earlier choice.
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

// Empty unless the period is custom. The end is shown one day after the stored date: 1 March to
// noon on 14 March reads "Mar 01, 2024 - Mar 15, 2024" for 2024. A missing date leaves its side of
// the dash blank.
QString AllOrderProvider::getCustomDateRange() const
{
    const auto& s = state();
    if (s.dateRange != QLatin1String("custom")) return {};
    const QLocale c = QLocale::c();
    const auto text = [&](const std::optional<DateTime>& t) {
        return t ? c.toString(t->toLocal().date(), QStringLiteral("MMM dd, yyyy")) : QString();
    };
    return text(s.startDate) + QStringLiteral(" - ") +
           text(s.endDate ? std::optional<DateTime>(s.endDate->addDays(1)) : std::nullopt);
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
    // The page asks on every change: the letters follow the load, not the filters.
    if (m_index.isFor(state().orders)) return m_index.nameFirstLetters();
    return firstLettersOf(state().orders);
}

void AllOrderProvider::toggleSortOrder()
{
    applyFilters(Filters{.isDescending = !state().isDescending});
}

// Clears status, type, search and letter but keeps the period, payment types and sort direction.
// The state is set before the load because the load builds on it; the filtered rows follow when
// the orders arrive.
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
