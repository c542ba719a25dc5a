/*
 * Lets the held order be split in one of three ways and then leads on to payment. One content
 * widget at a time sits in m_contentSlot and does the splitting; the page reaches it through a
 * SplitTrigger for each method and reads the result from the shared SplitOutcome. A footer button
 * runs attempt, which flips the trigger, shows the waiting overlay and waits for the outcome.
 * After that onSplit opens the payment page if the split succeeded, and onSplitAndPrint prints the
 * checks first. Changes of the held order arrive in refresh, which passes them to header, tabs and
 * content.
 */
#include "ui/general/portrait_pos/pages/split_check_page/portrait_pos_split_check_page.h"

#include <nlohmann/json.hpp>

#include <exception>

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QVBoxLayout>

#include "extensions/cents.h"
#include "providers/taking_order.h"
#include "services/orvo/order_service.h"
#include "services/orvo/printer_service.h"
#include "ui/general/portrait_pos/pages/split_check_page/split_check_content.h"
#include "ui/general/portrait_pos/pages/split_check_page/split_custom_content.h"
#include "ui/general/portrait_pos/pages/split_check_page/split_dish_content.h"
#include "ui/general/portrait_pos/pages/split_check_page/split_evenly_content.h"
#include "ui/general/portrait_pos/widgets/handpos_header_bar.h"
#include "ui/general/portrait_pos/widgets/handpos_look.h"
#include "ui/kit/style.h"
#include "ui/kit/ui_clock.h"
#include "ui/shell/overlay_host.h"
#include "ui/shell/router.h"
#include "utils/bounded_text.h"
#include "utils/log_service.h"
#include "utils/math_utils.h"
#include "utils/translator.h"

using handpos::dpText;
using handpos::px;

namespace {

const QString kEvenly = QStringLiteral("evenly");
const QString kByDish = QStringLiteral("byDish");
const QString kCustom = QStringLiteral("custom");
const QString kPayment = QStringLiteral("/payment");

// Any method other than the first two gets the custom label, so a new method needs its own line
// here.
QString tabKey(const QString& method)
{
    if (method == kEvenly) return QStringLiteral("splitEvenly");
    if (method == kByDish) return QStringLiteral("splitDish");
    return QStringLiteral("splitCustom");
}

}  // namespace

// ---- header ----

SplitCheckPageHeader::SplitCheckPageHeader(const PageContext& context, QWidget* parent)
    : QWidget(parent), m_context(context)
{
    setObjectName(QStringLiteral("SplitCheckPageHeader"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* bar = new QWidget(this);
    bar->setFixedHeight(px(52));
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(px(4), 0, px(12), 0);
    row->setSpacing(px(4));
    row->addWidget(new HandposHeaderBarBack([this] { onBack(); }, bar));
    auto* title = handpos::label(bar, QStringLiteral("SplitCheckPageTitle"), dpText(18), QFont::Bold);
    title->setText(QStringLiteral("Split Bill"));
    row->addWidget(title);
    row->addStretch(1);
    m_total = handpos::label(bar, QStringLiteral("SplitCheckPageTotal"), dpText(14), QFont::Bold, "hhSplitTotal");
    m_total->setAlignment(Qt::AlignCenter);
    m_total->setMinimumWidth(px(80));
    m_total->setFixedHeight(px(34));
    row->addWidget(m_total);
    column->addWidget(bar);
    column->addWidget(handpos::divider(this));
}

// Does nothing on the bottom page of the router, where a pop would leave no page to show, or when
// the context has no router.
void SplitCheckPageHeader::onBack()
{
    if (m_context.router && m_context.router->depth() > 1) m_context.router->pop();
}

void SplitCheckPageHeader::setOrder(const Order* order)
{
    // Without an order there is no total to show: the box stays, empty.
    m_total->setText(order ? MathUtils::currencyFormat(order->totalAmount) : QString());
}

// ---- mode tabs ----

SplitCheckPageSelections::SplitCheckPageSelections(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("SplitCheckPageSelections"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    for (const QString& method : {kEvenly, kByDish, kCustom}) {
        auto* tab = new QPushButton(this);
        // The method is part of the object name, and the other functions read it back from there:
        // "SplitCheckPageTab-byDish" yields "byDish". Renaming the tabs means changing setOrder,
        // setSplitMethod and retranslate too.
        tab->setObjectName(QStringLiteral("SplitCheckPageTab-") + method);
        tab->setFocusPolicy(Qt::NoFocus);
        tab->setFixedHeight(px(44));
        setKind(tab, "hhSplitTab");
        setTextSize(tab, dpText(12), QFont::Bold);
        connect(tab, &QPushButton::clicked, this, [this, method] { emit onSelect(method); });
        row->addWidget(tab, 1);
        m_tabs.append(tab);
    }
    // Each tab is a third of the width, however many are offered.
    row->addStretch(0);
    retranslate();
}

// No order, or an order without the flag, counts as not custom.
bool SplitCheckPageSelections::isCustomOrder(const Order* order)
{
    return order && order->isCustom.value_or(false);
}

// A custom order can only be split by custom amounts, and an order with a group id only evenly or
// by dish. Any other order, and no order at all, gets all three. The test for no order must stand
// before the group id is read.
QStringList SplitCheckPageSelections::offeredMethods(const Order* order)
{
    QStringList methods;
    if (!isCustomOrder(order)) methods << kEvenly << kByDish;
    if (isCustomOrder(order) || !order || order->orderGroupID.value_or(QString()).isEmpty()) methods << kCustom;
    return methods;
}

void SplitCheckPageSelections::setOrder(const Order* order)
{
    const QStringList offered = offeredMethods(order);
    // Tabs are hidden, not removed, so the same three serve whichever order comes next.
    for (QPushButton* tab : m_tabs) tab->setVisible(offered.contains(tab->objectName().section(QLatin1Char('-'), 1)));
}

void SplitCheckPageSelections::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The width is divided by 3 even when fewer tabs are visible: in a row 400 wide, a single
    // custom tab is 133 wide.
    for (QPushButton* tab : m_tabs) tab->setFixedWidth(width() / 3);
}

// Changes only the look; the method itself is kept by the page. A name that belongs to none of the
// tabs leaves them all unselected.
void SplitCheckPageSelections::setSplitMethod(const QString& method)
{
    for (QPushButton* tab : m_tabs) {
        const bool chosen = tab->objectName().endsWith(QLatin1Char('-') + method);
        setLookState(tab, chosen ? "selected" : "");
    }
}

void SplitCheckPageSelections::retranslate()
{
    for (QPushButton* tab : m_tabs)
        tab->setText(Translator::tr(tabKey(tab->objectName().section(QLatin1Char('-'), 1))));
}

// ---- footer ----

SplitCheckPageFooter::SplitCheckPageFooter(std::function<void()> onSplitAndPrint, std::function<void()> onSplit,
                                           QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("SplitCheckPageFooter"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(px(12), px(8), px(12), px(12));
    row->setSpacing(px(8));
    auto button = [this, row](const char* name, const char* kind, std::function<void()> action) {
        auto* b = new QPushButton(this);
        b->setObjectName(QString::fromLatin1(name));
        b->setFocusPolicy(Qt::NoFocus);
        b->setFixedHeight(px(48));
        setKind(b, kind);
        setTextSize(b, dpText(16), QFont::Bold);
        connect(b, &QPushButton::clicked, this, std::move(action));
        row->addWidget(b, 1);
        return b;
    };
    m_print = button("confirmSplitPrint", "hhSplitFooterPrint", std::move(onSplitAndPrint));
    m_split = button("confirmSplit", "hhSplitFooterConfirm", std::move(onSplit));
    retranslate();
}

// A translation such as "A & B" is set as "A && B" and appears with a single "&".
void SplitCheckPageFooter::retranslate()
{
    // A button reads "&" as the mark of a shortcut key.
    m_print->setText(
        Translator::tr(QStringLiteral("confirmSplitPrint")).replace(QLatin1Char('&'), QStringLiteral("&&")));
    m_split->setText(Translator::tr(QStringLiteral("confirmSplit")));
}

// ---- the page ----

PortraitPosSplitCheckPage::PortraitPosSplitCheckPage(const PageContext& context)
    : Page(context),
      m_evenlySplitTrigger(new SplitTrigger(this)),
      m_dishSplitTrigger(new SplitTrigger(this)),
      m_customSplitTrigger(new SplitTrigger(this)),
      m_outcome(new SplitOutcome(this))
{
    setObjectName(QStringLiteral("PortraitPosSplitCheckPage"));
    setKind(this, "hhPage");
    const OrderPtr held = container().read(takingOrderProvider);
    // Starts on a method whose tab is offered: a custom order has no tab for the even split. This
    // is decided once, when the page is made; without an order it is the even split.
    m_splitMethod = SplitCheckPageSelections::isCustomOrder(held.get()) ? kCustom : kEvenly;

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_header = new SplitCheckPageHeader(context, this);
    column->addWidget(m_header);
    m_selections = new SplitCheckPageSelections(this);
    connect(m_selections, &SplitCheckPageSelections::onSelect, this, &PortraitPosSplitCheckPage::setSplitMethod);
    column->addWidget(m_selections);
    // Holds the content of the current method and takes all the height the header, tabs and footer
    // leave.
    m_contentSlot = new QVBoxLayout;
    m_contentSlot->setContentsMargins(0, 0, 0, 0);
    column->addLayout(m_contentSlot, 1);
    // Turns one of the page's coroutines into a footer action. The member pointer is captured by
    // value, and each tap starts a new task.
    auto start = [this](QCoro::Task<> (PortraitPosSplitCheckPage::*step)()) {
        return [this, step] {
            run([this, step] { return (this->*step)(); }, {}, {}, {.what = QStringLiteral("split check")});
        };
    };
    m_footer = new SplitCheckPageFooter(start(&PortraitPosSplitCheckPage::onSplitAndPrint),
                                        start(&PortraitPosSplitCheckPage::onSplit), this);
    column->addWidget(m_footer);

    watch(takingOrderProvider, [this](const OrderPtr&) { refresh(); });
    refresh();
}

// A tap on the current tab changes nothing, so what was entered in its content is kept.
void PortraitPosSplitCheckPage::setSplitMethod(const QString& method)
{
    if (method == m_splitMethod) return;
    m_splitMethod = method;
    refresh();
}

// Decides between updating and rebuilding. While the method stays the same the content only
// receives the new order and keeps its state; another method, or a content not yet made, goes
// through getContent. Without an order the tabs are hidden and the content is removed.
void PortraitPosSplitCheckPage::refresh()
{
    const OrderPtr order = container().read(takingOrderProvider);
    m_header->setOrder(order.get());
    m_selections->setVisible(bool(order));
    m_selections->setOrder(order.get());
    m_selections->setSplitMethod(m_splitMethod);
    if (!order) {
        delete m_content;
        m_contentMethod.clear();
        return;
    }
    if (m_content && m_contentMethod == m_splitMethod)
        m_content->setOrder(*order);
    else
        getContent();
}

void PortraitPosSplitCheckPage::getContent()
{
    // The old content stops listening now and loses its state; coming back starts afresh.
    delete m_content;
    // Records which method the content was built for; refresh compares it with the chosen one to
    // know when to build anew.
    m_contentMethod = m_splitMethod;
    const OrderPtr order = container().read(takingOrderProvider);
    if (!order) return;
    // Each content listens to the trigger of its own method, so a flip reaches just the kind being
    // shown. All of them report to the same m_outcome, so the page need not know which one did the
    // split.
    if (m_splitMethod == kEvenly)
        m_content = new SplitEvenlyContent(context(), *order, m_evenlySplitTrigger, m_outcome, this);
    else if (m_splitMethod == kByDish)
        m_content = new SplitDishContent(context(), *order, m_dishSplitTrigger, m_outcome, this);
    else if (m_splitMethod == kCustom)
        m_content = new SplitCustomContent(context(), *order, m_customSplitTrigger, m_outcome, this);
    if (m_content) m_contentSlot->addWidget(m_content);
}

// An unknown method has no trigger, and attempt then ends without starting anything.
SplitTrigger* PortraitPosSplitCheckPage::triggerOf(const QString& method) const
{
    if (method == kEvenly) return m_evenlySplitTrigger;
    if (method == kByDish) return m_dishSplitTrigger;
    if (method == kCustom) return m_customSplitTrigger;
    return nullptr;
}

void PortraitPosSplitCheckPage::retranslate()
{
    m_selections->retranslate();
    m_footer->retranslate();
}

// The result says whether a split was tried, not whether it worked; that is for the callers to
// read from m_outcome. After true the waiting overlay is still up, and the caller must see to it
// that dismissWaiting runs.
QCoro::Task<bool> PortraitPosSplitCheckPage::attempt()
{
    SplitTrigger* trigger = triggerOf(m_splitMethod);
    if (!trigger) co_return false;
    trigger->flip();  // the content's split runs now
    // Read after the flip, since it is the flip that makes the content start. The shared pointer
    // keeps the latch alive for the wait below, even if the outcome moves on to another one.
    const std::shared_ptr<EventLatch> pending = m_outcome->pending();
    // The content's own checks stopped it and it said why: its message stays.
    if (m_content && !pending) co_return false;
    m_waiting = overlays().holdBusy(LoadingRequest{QStringLiteral("Please wait"), LoadingMask::Black, std::nullopt});
    // A lower bound for the wait: a quick answer still takes kOutcomeMs, and a slower one is then
    // waited for through the latch.
    auto waiting = sleepOn(uiClock(), "splitOutcome", kOutcomeMs);
    co_await guarded(waiting);
    // A slow order server is waited for: reading the outcome early would leave the page on an
    // order the server has split.
    if (pending) co_await guarded(pending->wait());
    co_return true;
}

QCoro::Task<> PortraitPosSplitCheckPage::onSplit()
{
    auto trying = attempt();
    const bool tried = co_await guarded(trying);
    if (tried) navigateToPayment();
}

// Does not look at the success itself: printAllInvoices does so first and takes down the overlay
// if the split failed.
QCoro::Task<> PortraitPosSplitCheckPage::onSplitAndPrint()
{
    auto trying = attempt();
    const bool tried = co_await guarded(trying);
    if (!tried) co_return;
    auto printing = printAllInvoices();
    co_await guarded(printing);
}

void PortraitPosSplitCheckPage::dismissWaiting()
{
    // A message a content showed meanwhile runs its own time.
    m_waiting.release();
}

void PortraitPosSplitCheckPage::navigateToPayment()
{
    // Comes before the check, so that after a failed split the overlay is gone too and the page
    // can be used for another try.
    dismissWaiting();
    if (m_outcome->isSplitSuccess()) openPayment();
}

// The checks' payment page takes the place of the one the split was opened from: left below, that
// page went on answering the held order's changes, and once a check was paid it locked the first
// check again, so the completion showed that check.
void PortraitPosSplitCheckPage::openPayment()
{
    router().replaceWithOpener(kPayment, QStringLiteral("PortraitPosPaymentRoute"));
}

// Once the split has succeeded, this ends on the payment page whatever happens to the printing:
// errors from listing or printing are logged and not passed on.
QCoro::Task<> PortraitPosSplitCheckPage::printAllInvoices()
{
    if (!m_outcome->isSplitSuccess()) {
        dismissWaiting();
        co_return;
    }
    QList<SimpleOrder> checks;
    try {
        auto taking = container().notifier(takingOrderProvider);
        // The held order is loaded again before its checks are listed, as the split has changed it
        // on the server.
        auto reloading = taking->getOrderFromOrvo();
        co_await guarded(reloading);
        auto reading = taking->invoices();
        checks = co_await guarded(reading);
        // A check without an id could not be loaded below, so it is dropped before any time is
        // spent on it.
        checks.removeIf([](const SimpleOrder& check) { return check.id.isEmpty(); });
    } catch (const std::exception& e) {
        // Reported by the order-server client; the split itself is done.
        LogService::error(QStringLiteral("Split checks not listed: ") + exceptionText(e));
    }
    // m_waiting now holds the "Printing" overlay in place of the earlier one, so the single
    // dismissWaiting at the end is enough. If the listing failed, checks is empty and the loop is
    // passed over.
    m_waiting = overlays().holdBusy(LoadingRequest{QStringLiteral("Printing"), LoadingMask::Black, std::nullopt});
    auto orders = container().notifier(orderServiceProvider);
    for (const SimpleOrder& check : checks) {
        // The pause comes before each check, the first included: three checks take at least three
        // times kPrintGapMs.
        auto gap = sleepOn(uiClock(), "splitPrint", kPrintGapMs);
        co_await guarded(gap);
        // The try is inside the loop, so a check that fails to load or print does not keep the
        // following ones from printing.
        try {
            auto loading = orders->getOrderById(check.id);
            const std::optional<Order> found = co_await guarded(loading);
            if (!found) continue;  // skipped without a message; the others still print
            auto printing = PrinterService::printOrder(*found);
            co_await guarded(printing);
        } catch (const std::exception& e) {
            LogService::error(QStringLiteral("Split check not printed: ") + exceptionText(e));
        }
    }
    dismissWaiting();
    openPayment();
}
