/*
 * Shows the sales summary as a tabbed page with an order table, a payout table and a footer of
 * counts and totals, all read from summaryReportProvider. The page loads the report once, then
 * redraws from the provider whenever it changes or another tab is chosen. Choosing a tab sets the
 * status filter, filters the report again with the kept time slots, and passes the tab on to the
 * footer. Orders are flattened into header and part rows, and taps are resolved through that same
 * row list. Printing builds its request from the provider's current report, not from the rows on
 * screen.
 */
#include "ui/general/landscape_pos/pages/summary_page/summary_page.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QStackedLayout>
#include <QVBoxLayout>

#include "constants/order_constants.h"
#include "providers/summary_report.h"
#include "services/orvo/printer_service.h"
#include "ui/general/landscape_pos/pages/summary_page/summary_page_filter.h"
#include "ui/general/landscape_pos/widgets/glyph_button.h"
#include "ui/general/landscape_pos/widgets/order_preview/order_preview.h"
#include "ui/general/landscape_pos/widgets/pos_main_content.h"
#include "ui/general/landscape_pos/widgets/report_table.h"
#include "ui/kit/icons.h"
#include "ui/kit/load_state.h"
#include "ui/kit/palette.h"
#include "ui/kit/style.h"
#include "ui/kit/theme.h"
#include "ui/shared_widgets/buttons.h"
#include "utils/math_utils.h"
#include "utils/payment_type_utils.h"
#include "utils/translator.h"

namespace {

constexpr int kPrintGlyph = 0xF2D5;

// An absent amount is formatted as zero, so money cells are not left blank.
QString summaryMoney(const std::optional<double>& x)
{
    return MathUtils::currencyFormat(x.value_or(0));
}
QString tr_(const QString& key)
{
    return Translator::tr(key);
}

// An order holding a single part counts as unsplit. A true result also guarantees that o.orders is
// set, which callers rely on when they dereference it.
bool isSplit(const SummaryOrder& o)
{
    return o.orders && o.orders->size() >= 2;
}
bool hasStatus(const SummaryOrder& o, OrderStatus s)
{
    return orderStatusOf(o.orderStatus) == s;
}

QList<SummaryOrder> byNumberAsText(QList<SummaryOrder> orders)
{
    // The comparison is by text, so "10" comes before "9", and orders without a number come first
    // as empty strings. The stable sort keeps orders with equal numbers in the sequence they
    // arrived in.
    std::stable_sort(orders.begin(), orders.end(), [](const SummaryOrder& a, const SummaryOrder& b) {
        return a.orderNumber.value_or(QString()) < b.orderNumber.value_or(QString());
    });
    return orders;
}

// Names an order in the set of expanded rows. Without an ID, the number and the position in the
// sorted list stand in, as in "12#3", so that two orders with the same number and no ID do not
// open together.
QString keyOf(const SummaryOrder& o, int index)
{
    if (o.id && !o.id->isEmpty()) return *o.id;
    return o.orderNumber.value_or(QString()) + QLatin1Char('#') + QString::number(index);
}

}  // namespace

// ---- texts ----

QString summarytext::capitalised(const QString& text)
{
    if (text.isEmpty()) return text;
    return text.left(1).toUpper() + text.mid(1);
}

// Payment text for the on-screen table: the code itself with a capital, so "credit" reads
// "Credit". Two or more entries give "Multiple", even if they are equal, and none gives an empty
// string.
QString summarytext::listPayment(const std::optional<QList<QString>>& payments)
{
    if (!payments || payments->isEmpty()) return {};
    if (payments->size() >= 2) return QStringLiteral("Multiple");
    return capitalised(payments->first());
}

// Payment text for the printout, which uses fuller names than the table: "credit" becomes "Credit
// Card" here. The match is exact and case-sensitive, and a code not in the list falls back to its
// capitalised form.
QString summarytext::printPayment(const std::optional<QList<QString>>& payments)
{
    if (!payments || payments->isEmpty()) return {};
    if (payments->size() >= 2) return QStringLiteral("Multiple");
    static const QList<std::pair<QString, QString>> kNames = {
        {"membership", "Loyalty"}, {"cash", "Cash"},
        {"credit", "Credit Card"}, {"gift card", "Gift Card"},
        {"coupon", "coupon"},      {"house account", "House Account"},
        {"voucher", "Voucher"},    {"certificate", "Gift-Certificate"}};
    const QString& only = payments->first();
    for (const auto& [code, name] : kNames)
        if (code == only) return name;
    return capitalised(only);
}

// A "stay" order reads as dine-in when it has a table name and as stay otherwise. An unknown type
// is shown capitalised and untranslated, and a missing one gives an empty string.
QString summarytext::orderType(const SummaryOrder& o)
{
    const QString type = o.orderType.value_or(QString());
    if (type == QLatin1String("stay"))
        return tr_(o.tableName && !o.tableName->isEmpty() ? QStringLiteral("pos.summaryPage.orderType.dineIn")
                                                          : QStringLiteral("pos.summaryPage.orderType.stay"));
    if (type == QLatin1String("to go")) return tr_(QStringLiteral("pos.summaryPage.orderType.togo"));
    if (type == QLatin1String("pickup")) return tr_(QStringLiteral("pos.summaryPage.orderType.pickup"));
    if (type == QLatin1String("delivery")) return tr_(QStringLiteral("pos.summaryPage.orderType.delivery"));
    return capitalised(type);
}

PrintOrderSummaryReq summaryPrintRequest(const SummaryData& data, const QStringList& servers)
{
    // The counts and most totals are copied from the report's summary, with zero for what is
    // absent. Cash, credit and the detail lines are worked out from the order list instead.
    const Summary s = data.summary.value_or(Summary{});
    const QList<SummaryOrder> orders = byNumberAsText(data.orders.value_or(QList<SummaryOrder>()));
    PrintOrderSummaryReq req;
    req.count = s.allOrderCount.value_or(0);
    req.total = s.orderTotals.value_or(0);
    req.paid = s.paidAmount.value_or(0);
    req.unpaid = s.unpaidAmount.value_or(0);
    req.printOrderSummaryReqVoid = s.voidAmount.value_or(0);
    req.surcharge = s.surchargeAmount.value_or(0);
    req.tips = s.tipsAmount.value_or(0);
    req.cash = PrintOrderSummaryReq::cashTotal(orders);
    double credit = 0;
    for (const SummaryOrder& o : orders) {
        // Void and combined orders add nothing to the credit total.
        if (hasStatus(o, OrderStatus::Void) || hasStatus(o, OrderStatus::Combined)) continue;
        // Only an order whose single payment is credit counts, and it counts with its full total.
        // An order of 50 paid by cash and credit adds 0, because the list of payment names does
        // not tell how the amount was divided.
        if (o.payments && o.payments->size() == 1 && o.payments->first() == QLatin1String("credit"))
            credit += o.total.value_or(0);
    }
    req.credit = credit;
    req.server = servers.join(QLatin1Char(','));
    req.details = PrintOrderSummaryReq::buildDetails(
        orders, [](const SummaryOrder& o) { return summarytext::printPayment(o.payments); });
    return req;
}

// ---- the footer ----

double SummaryFooter::getPayoutCashPaymentAmount(const QList<Payout>& payouts)
{
    // Deleted payouts stay in the report's list, so each of the three payout sums has to skip them
    // itself. A missing amount adds zero.
    double sum = 0;
    for (const Payout& p : payouts)
        if (!p.isDeleted && p.paymentType.value_or(QString()) == QLatin1String("cash")) sum += p.amount.value_or(0);
    return sum;
}

double SummaryFooter::getPayoutOtherPaymentAmount(const QList<Payout>& payouts)
{
    // A payout without a payment type is compared as an empty string and so lands here, not under
    // cash. That way the cash and other sums together cover the same payouts as getPayoutTotal.
    double sum = 0;
    for (const Payout& p : payouts)
        if (!p.isDeleted && p.paymentType.value_or(QString()) != QLatin1String("cash")) sum += p.amount.value_or(0);
    return sum;
}

double SummaryFooter::getPayoutTotal(const QList<Payout>& payouts)
{
    double sum = 0;
    for (const Payout& p : payouts)
        if (!p.isDeleted) sum += p.amount.value_or(0);
    return sum;
}

SummaryFooter::SummaryFooter(const PageContext& context, QWidget* parent) : Page(context, parent)
{
    setObjectName(QStringLiteral("SummaryFooter"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(w(8), h(8), w(8), h(8));
    column->setSpacing(h(8));
    auto* upper = new QHBoxLayout;
    m_switch = new QWidget(this);
    auto* switchRow = new QHBoxLayout(m_switch);
    switchRow->setContentsMargins(0, 0, 0, 0);
    switchRow->setSpacing(0);
    // Builds one half of the type/status switch. The button starts without text because redraw
    // sets the label and selection, and the type is captured by value since the click comes long
    // after this call has returned.
    const auto part = [this](const QString& type, const char* name) {
        auto* b = new ReportTab(QString(), currentTheme().primary, 18, m_switch);
        b->setObjectName(QString::fromLatin1(name));
        b->setFixedSize(w(130), h(44));
        connect(b, &QAbstractButton::clicked, this, [this, type] { setDisplayType(type); });
        return b;
    };
    m_byType = part(QStringLiteral("type"), "SummaryDisplayType_type");
    m_byStatus = part(QStringLiteral("status"), "SummaryDisplayType_status");
    switchRow->addWidget(m_byType);
    switchRow->addWidget(m_byStatus);
    upper->addWidget(m_switch);
    upper->addSpacing(w(16));
    m_upper = new QLabel(this);
    m_upper->setObjectName(QStringLiteral("SummaryFooterUpper"));
    m_upper->setTextFormat(Qt::PlainText);
    setTextSize(m_upper, 20, QFont::Bold);
    upper->addWidget(m_upper, 1);
    column->addLayout(upper);
    m_lower = new QLabel(this);
    m_lower->setObjectName(QStringLiteral("SummaryFooterLower"));
    m_lower->setTextFormat(Qt::PlainText);
    setTextSize(m_lower, 20, QFont::Bold);
    column->addWidget(m_lower);
    // The handler ignores the data it is given, because redraw reads the provider itself. This
    // lets setTab and setDisplayType use the same path without holding a copy of the report.
    watch(summaryReportProvider, [this](const SummaryData&) { redraw(); });
    redraw();
}

// The page calls this from its own redraw, so the footer follows the page's tab and has no tab
// logic of its own.
void SummaryFooter::setTab(const QString& tab)
{
    m_tab = tab;
    redraw();
}

void SummaryFooter::setDisplayType(const QString& type)
{
    m_displayType = type;
    redraw();
}

// The entries as last drawn, before they are joined into one label text.
QStringList SummaryFooter::upperItems() const
{
    return m_upperItems;
}
QStringList SummaryFooter::lowerItems() const
{
    return m_lowerItems;
}

// Rebuilds both footer lines from the report, the tab and the display type. Nothing is carried
// over from the previous drawing, so it can be called at any time after the constructor has made
// the labels and buttons.
void SummaryFooter::redraw()
{
    const SummaryData data = container().read(summaryReportProvider);
    const Summary s = data.summary.value_or(Summary{});
    const QList<Payout> payouts = data.payouts.value_or(QList<Payout>());
    const bool payoutTab = m_tab == QLatin1String("payout");
    const auto item = [this](const char* key, const QString& value) {
        return text(QString::fromLatin1(key)) + QStringLiteral(": ") + value;
    };
    const auto count = [](const std::optional<int>& n) { return n.value_or(0); };
    // True when the current tab is one of those listed; it decides which entries a tab may show.
    const auto in = [this](std::initializer_list<const char*> tabs) {
        for (const char* t : tabs)
            if (m_tab == QLatin1String(t)) return true;
        return false;
    };

    QStringList upper;
    if (!payoutTab && m_displayType == QLatin1String("type")) {
        const int dineIn = count(s.dineInOrderCount);
        const int stay = count(s.stayOrderCount);
        QString group;
        // Dine-in and stay orders share one entry. With 3 dine-in and 2 stay orders it reads as
        // the dine-in label, the table label, 3, a bar, the orders label and 2. With only one kind
        // present, the leading label and the bar drop out, and trimming removes the space left in
        // front.
        if (dineIn > 0 && stay > 0) group += text(QStringLiteral("summaryPage.dineInOrderCount"));
        if (dineIn > 0)
            group += QStringLiteral(" ") + text(QStringLiteral("summaryPage.tableOrderCount")) + QStringLiteral(" ") +
                     QString::number(dineIn);
        if (dineIn > 0 && stay > 0) group += QStringLiteral(" |");
        if (stay > 0)
            group += QStringLiteral(" ") + text(QStringLiteral("summaryPage.orders")) + QStringLiteral(" ") +
                     QString::number(stay);
        if (!group.trimmed().isEmpty()) upper << group.trimmed();
        const std::pair<const char*, int> types[] = {{"summaryPage.barOrderCount", count(s.barOrderCount)},
                                                     {"summaryPage.togoOrderCount", count(s.togoOrderCount)},
                                                     {"summaryPage.pickUpOrderCount", count(s.pickupOrderCount)},
                                                     {"summaryPage.deliveryOrderCount", count(s.deliveryOrderCount)}};
        // Types without orders are left out, so this line can be empty.
        for (const auto& [key, n] : types)
            if (n > 0)
                upper << text(QString::fromLatin1(key)) + QStringLiteral(" ") +
                             text(QStringLiteral("summaryPage.orders")) + QStringLiteral(" ") + QString::number(n);
    } else if (!payoutTab) {
        // The total appears on each order tab, while the closed, open and void counts appear only
        // under "all" and their own tab.
        if (count(s.allOrderCount) > 0)
            upper << item("summaryPage.totalOrders", QString::number(count(s.allOrderCount)));
        if (count(s.closeOrderCount) > 0 && in({"all", "paid"}))
            upper << item("summaryPage.closedOrders", QString::number(count(s.closeOrderCount)));
        if (count(s.openOrderCount) > 0 && in({"all", "open"}))
            upper << item("summaryPage.openOrders", QString::number(count(s.openOrderCount)));
        if (count(s.voidOrderCount) > 0 && in({"all", "void"}))
            upper << item("summaryPage.voidOrders", QString::number(count(s.voidOrderCount)));
    }
    QStringList lower;
    if (payoutTab) {
        int live = 0;
        // Counts only payouts that are not deleted, to agree with the sums below, although the
        // table still lists deleted ones.
        for (const Payout& p : payouts)
            if (!p.isDeleted) ++live;
        upper << item("pos.summaryPage.payout.payoutCount", QString::number(live));
        lower << item("pos.summaryPage.payout.cashPayment", summaryMoney(getPayoutCashPaymentAmount(payouts)))
              << item("pos.summaryPage.payout.otherPayment", summaryMoney(getPayoutOtherPaymentAmount(payouts)))
              << item("pos.summaryPage.payout.total", summaryMoney(getPayoutTotal(payouts)));
    } else {
        const double totals = s.orderTotals.value_or(0), paid = s.paidAmount.value_or(0),
                     tips = s.tipsAmount.value_or(0), unpaid = s.unpaidAmount.value_or(0),
                     voided = s.voidAmount.value_or(0);
        // Each amount needs both a positive value and a fitting tab. The void tab therefore shows
        // the voided amount but not the order total, and the "paid" tab leaves out the unpaid
        // amount.
        if (totals > 0 && !in({"payout", "void"})) lower << item("summaryPage.orderTotals", summaryMoney(totals));
        if (paid > 0 && in({"all", "open", "paid"})) lower << item("summaryPage.totalPaid", summaryMoney(paid));
        if (tips > 0 && in({"all", "open", "paid"})) lower << item("pos.summaryPage.totalTip", summaryMoney(tips));
        if (unpaid > 0 && in({"all", "open"})) lower << item("summaryPage.totalUnpaid", summaryMoney(unpaid));
        if (voided > 0 && in({"all", "void"})) lower << item("summaryPage.totalVoid", summaryMoney(voided));
        // Has no condition, so the lower line shows the guest count on each order tab even when it
        // is zero.
        lower << item("summaryPage.guests", QString::number(count(s.numberOfGuests)));
    }
    m_upperItems = upper;
    m_lowerItems = lower;
    m_upper->setText(upper.join(QStringLiteral("     ")));
    m_lower->setText(lower.join(QStringLiteral("     ")));

    m_switch->setVisible(!payoutTab);
    for (auto* b : {m_byType, m_byStatus}) {
        // Comparing the two tests lights exactly one button: the type button when the display type
        // is "type", the status button for any other value.
        const bool on = (b == m_byType) == (m_displayType == QLatin1String("type"));
        b->setText(text(b == m_byType ? QStringLiteral("summaryPage.displayTypeType")
                                      : QStringLiteral("summaryPage.displayTypeStatus")));
        b->setSelected(on);
    }
}

// ---- the page ----

SummaryPage::SummaryPage(const PageContext& context) : Page(context)
{
    setObjectName(QStringLiteral("SummaryPage"));
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(w(16), h(12), w(16), h(8));
    column->setSpacing(h(12));
    auto* tabs = new QHBoxLayout;
    tabs->setSpacing(w(8));
    // Pairs of label key and tab value. The two can differ: the tab labelled "closed" carries the
    // value "paid", and it is the value that goes to the filter and the footer.
    const QList<std::pair<QString, QString>> kTabs = {{"pos.summaryPage.header.payout", "payout"},
                                                      {"pos.summaryPage.header.allOrders", "all"},
                                                      {"open", "open"},
                                                      {"closed", "paid"},
                                                      {"pos.summaryPage.header.voidOrders", "void"}};
    for (const auto& [label, value] : kTabs) {
        auto* tab = new ReportTab(QString(), currentTheme().primaryDark, 22, content);
        tab->setObjectName(QStringLiteral("SummaryTab_") + value);
        // The key is kept on the button so that retranslate can look the label up again; the value
        // below it is what redraw compares with m_tab.
        tab->setProperty("labelKey", label);
        tab->setProperty("value", value);
        tab->setMinimumHeight(h(64));
        connect(tab, &QAbstractButton::clicked, this, [this, v = value] { selectTab(v); });
        tabs->addWidget(tab, 1);
        m_tabs << tab;
    }
    m_print = new GlyphButton(
        kPrintGlyph, r(36), [this] { onPrint(); }, content);
    m_print->setObjectName(QStringLiteral("SummaryPrintButton"));
    m_print->setColor(kit::black87);
    m_print->setFixedSize(h(64), h(64));
    tabs->addWidget(m_print);
    column->addLayout(tabs);
    m_filterSlot = new QVBoxLayout;
    m_filterSlot->setContentsMargins(0, 0, 0, 0);
    column->addLayout(m_filterSlot);

    m_lists = new QStackedLayout;
    // Created without headers; retranslate supplies them before the first load starts.
    m_orders = new ReportTable({}, ReportTable::Widths::Equal, content);
    m_orders->setObjectName(QStringLiteral("SummaryOrderList"));
    m_orders->setMarkerWidth(w(40));
    m_orders->setFontSize(16);
    m_orders->onTap = [this](int row, int) { onOrderTap(row); };
    m_payouts = new ReportTable({}, ReportTable::Widths::Equal, content);
    m_payouts->setObjectName(QStringLiteral("SummaryPayoutList"));
    m_payouts->setFontSize(16);
    // Keeps a copy of the tapped payout rather than its row number, so the mark follows the payout
    // if the rows change. The list is read afresh, and the range check covers a report that has
    // become shorter since it was drawn.
    m_payouts->onTap = [this](int row, int) {
        const auto payouts = container().read(summaryReportProvider).payouts.value_or(QList<Payout>());
        if (row >= 0 && row < payouts.size()) m_selectedPayout = payouts[row];
        drawPayouts();
    };
    // The order of these two calls matters: redraw picks the orders by index 0 and the payouts by
    // index 1.
    m_lists->addWidget(m_orders);
    m_lists->addWidget(m_payouts);
    column->addLayout(m_lists, 1);
    m_footer = new SummaryFooter(context, content);
    column->addWidget(m_footer);
    m_load = new LoadState(content);
    m_load->setObjectName(QStringLiteral("SummaryLoad"));
    m_load->setSpinnerColor(currentTheme().primary);
    m_load->setRetry([this] { reload(); });

    PosMainContent::Options frame;
    frame.body = m_load;
    frame.backgroundColor = kit::white;
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(new PosMainContent(context, frame, this));
    // Report changes before the first load has completed are ignored here; load does the first
    // drawing itself.
    watch(summaryReportProvider, [this](const SummaryData&) {
        if (m_loaded) redraw();
    });
    // Must come before the load, as it fills in tab labels and headers. It skips the redraw at
    // this point because m_loaded is still false.
    retranslate();
    // One load per visit.
    reload();
}

// Also serves as the retry action. Failures are handed to the load state, which is given this same
// method to call again.
void SummaryPage::reload()
{
    m_load->begin();
    run([this] { return load(); }, {}, [this](const RunFailure& failure) { m_load->fail(failure); },
        {.what = QStringLiteral("sales summary")});
}

QCoro::Task<> SummaryPage::load()
{
    auto report = container().notifier(summaryReportProvider);
    auto loading = report->loadReport();
    co_await guarded(loading);
    // Set only after the await, so the watch in the constructor stays quiet while the report is
    // loading. The calls below then build the filter bar and draw the tables explicitly.
    m_loaded = true;
    buildFilterBar();
    m_load->finish();
    redraw();
}

void SummaryPage::buildFilterBar()
{
    if (m_filter) {
        // deleteLater frees the bar only once control is back in the event loop, so it is hidden
        // now to keep it from showing beside its replacement.
        m_filter->hide();
        m_filter->deleteLater();
        m_filter = nullptr;
    }
    // The payout tab has no filter bar, so m_filter stays null there.
    if (m_tab == QLatin1String("payout")) return;
    // The bar starts from the stored time slots and writes each new choice back. A bar rebuilt
    // after a visit to the payout tab therefore shows the earlier choice, and selectTab uses the
    // same value.
    m_filter = new SummaryPageFilter(context(), m_timeSlots,
                                     [this](std::optional<QList<TimeRange>> chosen) { m_timeSlots = chosen; });
    m_filterSlot->addWidget(m_filter);
}

void SummaryPage::selectTab(const QString& tab)
{
    // Has to be read before m_tab is overwritten, since it tells whether the payout tab is being
    // left.
    const bool wasPayout = m_tab == QLatin1String("payout");
    m_tab = tab;
    container().notifier(summaryOrderStatusFilterProvider)->set(tab);
    // The chosen time slots stay in force across tabs.
    container().notifier(summaryReportProvider)->filterReport(m_timeSlots);
    // The bar is rebuilt only on entering or leaving the payout tab; going from "all" to "open"
    // keeps the existing one. buildFilterBar reads m_tab, so the new tab must already be stored.
    if (wasPayout != (tab == QLatin1String("payout"))) buildFilterBar();
    redraw();
}

void SummaryPage::retranslate()
{
    for (auto* tab : m_tabs) tab->setText(text(tab->property("labelKey").toString()));
    QStringList headers;
    // These 13 headers must keep the order of the cells in orderRow: five text columns, then the
    // eight amounts from subtotal to balance.
    for (const char* key : {"receipt", "server", "orderType", "status", "payment", "subtotal", "tax", "tip", "discount",
                            "surcharge", "total", "paid", "balance"})
        headers << text(QStringLiteral("summaryPage.") + QString::fromLatin1(key));
    m_orders->setHeaders(headers);
    // The first payout column has no title; drawPayouts puts the name of whoever made the payout
    // there. The six headers that follow match its remaining cells.
    QStringList payoutHeaders{QString()};
    for (const char* key : {"issueTime", "category", "paymentType", "payTo", "amount", "status"})
        payoutHeaders << text(QStringLiteral("summaryPage.") + QString::fromLatin1(key));
    m_payouts->setHeaders(payoutHeaders);
    if (m_loaded) redraw();
}

void SummaryPage::redraw()
{
    for (auto* tab : m_tabs) tab->setSelected(tab->property("value").toString() == m_tab);
    const bool payoutTab = m_tab == QLatin1String("payout");
    m_print->setVisible(!payoutTab);
    m_lists->setCurrentIndex(payoutTab ? 1 : 0);
    // Redraws the footer as well, even if the tab is unchanged.
    m_footer->setTab(m_tab);
    if (payoutTab)
        drawPayouts();
    else
        drawOrders();
}

void SummaryPage::drawOrders()
{
    // Flattens the orders into m_rows, where part -1 marks an order's own row. With three orders,
    // the second split in two and expanded, the rows are {0,-1}, {1,-1}, {1,0}, {1,1}, {2,-1}.
    m_shown = byNumberAsText(container().read(summaryReportProvider).orders.value_or(QList<SummaryOrder>()));
    m_rows.clear();
    m_rows.reserve(m_shown.size());
    for (int i = 0; i < m_shown.size(); ++i) {
        m_rows.append({i, -1});
        const SummaryOrder& o = m_shown[i];
        if (isSplit(o) && m_expanded.count(keyOf(o, i)))
            for (int p = 0; p < o.orders->size(); ++p) m_rows.append({i, p});
    }
    // The table receives a count and a function instead of finished rows. m_shown and m_rows must
    // therefore stay in step with each other and with this count until the next call.
    m_orders->setRowSource(int(m_rows.size()), [this](int row) { return orderRow(row); });
}

ReportRow SummaryPage::orderRow(int index) const
{
    const ListRow& lr = m_rows[index];
    const SummaryOrder& order = m_shown[lr.order];
    ReportRow row;
    // Appends the eight money cells in header order. It has to run after row.cells is assigned,
    // because that assignment replaces the whole list.
    const auto amounts = [&](const SummaryOrder& o) {
        for (const auto& v : {o.subtotal, o.tax, o.tip, o.discount, o.surcharge, o.total, o.paid, o.amountDue})
            row.cells.append(ReportCell{summaryMoney(v)});
    };
    const QString number = order.orderNumber.value_or(QString());
    // The order's own row. A split order shows its number of parts, as in "12 (3)", and a marker
    // that is turned while its parts are listed.
    if (lr.part < 0) {
        const bool split = isSplit(order);
        const bool open = split && m_expanded.count(keyOf(order, lr.order));
        row.marker = split ? QStringLiteral("▼") : QString();
        row.markerTurned = open;
        row.muted = open;
        row.cells = {ReportCell{split ? number + QStringLiteral(" (") + QString::number(order.orders->size()) +
                                            QStringLiteral(")")
                                      : number},
                     ReportCell{order.server.value_or(QString())}, ReportCell{summarytext::orderType(order)},
                     ReportCell{OrderConstants::shownOrderStatus(order.orderStatus)},
                     ReportCell{summarytext::listPayment(order.payments)}};
        amounts(order);
    } else {
        // A part row is numbered from 1, as in "12-1". Server and order type come from the parent
        // order, while status, payment and amounts are the part's own.
        const SummaryOrder& part = (*order.orders)[lr.part];
        row.nested = true;
        row.cells = {ReportCell{number + QStringLiteral("-") + QString::number(lr.part + 1)},
                     ReportCell{order.server.value_or(QString())}, ReportCell{summarytext::orderType(order)},
                     ReportCell{OrderConstants::shownOrderStatus(part.orderStatus)},
                     ReportCell{summarytext::listPayment(part.payments)}};
        amounts(part);
    }
    return row;
}

void SummaryPage::onOrderTap(int index)
{
    if (index < 0 || index >= m_rows.size()) return;
    // Copied rather than referenced, since drawOrders clears m_rows.
    const ListRow lr = m_rows[index];
    const SummaryOrder& order = m_shown[lr.order];
    // Tapping a split order only opens or closes its parts; a preview is reached from the part
    // rows or from an unsplit order.
    if (lr.part < 0 && isSplit(order)) {
        const QString key = keyOf(order, lr.order);
        // erase returns 0 when the key was not in the set, so this one line toggles: an open order
        // closes and a closed one opens.
        if (!m_expanded.erase(key)) m_expanded.insert(key);
        drawOrders();
        return;
    }
    const SummaryOrder& target = lr.part < 0 ? order : (*order.orders)[lr.part];
    // Without an ID there is nothing to ask the preview for, so the tap does nothing.
    if (!target.id || target.id->isEmpty()) return;
    OrderPreview::Inputs inputs;
    inputs.orderId = *target.id;
    inputs.source = QStringLiteral("all_order");
    inputs.showActions = false;
    inputs.detailColor = currentTheme().primaryDark;
    run(OrderPreview::ask(context(), inputs), {}, {}, {.what = QStringLiteral("order preview")});
}

void SummaryPage::drawPayouts()
{
    const auto payouts = container().read(summaryReportProvider).payouts.value_or(QList<Payout>());
    // The time is converted to local time but formatted in US English whatever the display
    // language, so 13:05 reads "1:05 PM".
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    QList<ReportRow> rows;
    for (const Payout& p : payouts) {
        ReportRow row;
        row.cells = {ReportCell{p.payoutBy.value_or(QString())},
                     ReportCell{p.payoutTime ? english.toString(p.payoutTime->toLocal().toQDateTime().time(),
                                                                QStringLiteral("h:mm AP"))
                                             : QString()},
                     ReportCell{p.payoutCategory.value_or(QString())},
                     ReportCell{PaymentTypeUtils::getPaymentType(p.paymentType.value_or(QString()))},
                     ReportCell{p.payoutTo.value_or(QString())},
                     ReportCell{summaryMoney(p.amount)},
                     ReportCell{p.isDeleted ? QStringLiteral("Void") : QString()}};
        // Compared by value, so the mark survives a redraw as long as an equal payout is still in
        // the list.
        row.selected = m_selectedPayout && *m_selectedPayout == p;
        rows.append(std::move(row));
    }
    m_payouts->setHighlight(currentTheme().primary);
    m_payouts->setRows(std::move(rows));
}

void SummaryPage::onPrint()
{
    // Prints the orders the provider holds at this moment, along with the servers chosen in the
    // server filter. Which orders are expanded on screen makes no difference.
    const PrintOrderSummaryReq request =
        summaryPrintRequest(container().read(summaryReportProvider), container().read(summaryServerFilterProvider));
    run(PrinterService::printSummary(request), {}, {}, {.what = QStringLiteral("summary print")});
}
