#include "ui/general/portrait_pos/pages/payment_page/portrait_pos_payment_page.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <exception>
#include <utility>
#include <vector>

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "constants/order_status.h"
#include "extensions/cents.h"
#include "models/general/setting/tips_setting.h"
#include "models/orvo/data/data.h"
#include "providers/held_orders.h"
#include "ui/general/portrait_pos/widgets/number_pads.h"
#include "utils/assets.h"
#include "platform/run_for.h"
#include "services/orvo/demo_order_book.h"
#include "services/orvo/order_server_mode.h"
#include "providers/payment_adjustments.h"
#include "providers/taking_order.h"
#include "services/flows/card_sale.h"
#include "services/cloud/cloud_service.h"
#include "services/flows/cash_tender.h"
#include "services/flows/handheld_amounts.h"
#include "services/orvo/credit_card_service.h"
#include "services/orvo/payment_terminal_service.h"
#include "providers/shared_state_providers.h"
#include "local_storage/local_storage.h"
#include "services/http/api_service/order_api/order_api.h"
#include "services/orvo/order_service.h"
#include "services/orvo/staff_service.h"
#include "services/orvo/store_snapshot_provider.h"
#include "ui/general/portrait_pos/pages/payment_page/credit_card_payment_page.h"
#include "ui/general/portrait_pos/pages/payment_page/credit_card_receipt_page.h"
#include "ui/general/portrait_pos/pages/payment_page/handheld_gift_card_charge.h"
#include "ui/general/portrait_pos/pages/payment_page/payment_entry_dialogs.h"
#include "ui/general/portrait_pos/pages/payment_page/payment_action_panel.h"
#include "ui/general/portrait_pos/pages/payment_page/payment_complete_dialog.h"
#include "ui/general/portrait_pos/pages/payment_page/payment_tile.h"
#include "ui/general/portrait_pos/widgets/handpos_header_bar.h"
#include "ui/general/portrait_pos/widgets/handpos_look.h"
#include "ui/general/portrait_pos/widgets/payment_info_details.h"
#include "ui/general/portrait_pos/widgets/portrait_pos_routes.h"
#include "ui/kit/load_state.h"
#include "ui/kit/debounce.h"
#include "ui/kit/guarded.h"
#include "ui/kit/palette.h"
#include "ui/kit/style.h"
#include "ui/kit/theme.h"
#include "ui/shared_widgets/card_journal_notice.h"
#include "ui/shared_widgets/notice_dialogs.h"
#include "ui/shared_widgets/payment_scroll_box.h"
#include "ui/shared_widgets/report_toast.h"
#include "ui/shell/overlay_host.h"
#include "ui/shell/router.h"
#include "utils/bounded_text.h"
#include "utils/log_service.h"
#include "utils/math_utils.h"
#include "ui/kit/scale.h"
#include "utils/translator.h"

using handpos::dpText;
using handpos::px;

namespace {

const QString kPaymentThrottle = QStringLiteral("payment");
constexpr int kPaymentThrottleMs = 2000;
const QString kPaymentFailed = QStringLiteral("Payment failed. Please try again.");

QString translated(const char* key) { return Translator::tr(QString::fromLatin1(key)); }

QString groupKeyOf(const Order& order)
{
    const QString group = order.orderGroupID.value_or(QString());
    return group.isEmpty() ? order.id : group;
}

// The invoices of the order's split group, or the order alone when it was never split.
QCoro::Task<QList<SimpleOrder>> invoicesOf(Order order)
{
    // The demo's checks are in its book.
    if (!hasOrderServer()) co_return demoorder::Book::instance().invoicesOf(order);
    QList<SimpleOrder> list;
    try {
        auto splits = OrderApi().getSplitOrders(groupKeyOf(order));
        list = co_await splits;  // unguarded: not a member; a free function; touches only its values
    } catch (const std::exception& e) {
        LogService::info(QStringLiteral("Split orders not read: ") + exceptionText(e));
    }
    if (!list.isEmpty()) co_return list;
    auto single = OrderApi().getSimpleOrder(order.id);
    const SimpleOrder one = co_await single;  // unguarded: not a member; a free function; touches only its values
    co_return QList<SimpleOrder>{one};
}

// A check read by locking it: the lock answers with the check, which it also holds (`asHeld`).
// Refused, it is read as the others.
QCoro::Task<std::optional<Order>> lockedOrRead(NotifierHandle<TakingOrder> taking, NotifierHandle<OrderService> orders,
                                               QString id, std::shared_ptr<OrderPtr> asHeld)
{
    try {
        auto locking = taking->subscribeToOrder(id);
        const OrderPtr held = co_await locking;  // unguarded: not a member; a free function; touches only its values
        if (held && held->id == id) {
            *asHeld = held;
            co_return *held;
        }
    } catch (const std::exception& e) {
        LogService::info(QStringLiteral("Check not locked: ") + exceptionText(e));
    }
    auto reading = orders->getOrderById(id, false);
    co_return co_await reading;  // unguarded: not a member; a free function; touches only its values
}

bool sameEntries(const QList<SimpleOrder>& fresh, const QList<SimpleOrder>& current)
{
    return std::all_of(fresh.begin(), fresh.end(), [&](const SimpleOrder& v) { return current.contains(v); });
}

// Orders compare by everything they hold.
bool sameEntries(const QList<Order>& fresh, const QList<Order>& current)
{
    QList<Json> held;
    for (const Order& o : current) held.append(o.toJson());
    return std::all_of(fresh.begin(), fresh.end(), [&](const Order& v) { return held.contains(v.toJson()); });
}

}  // namespace

// A tender button's press: nothing when the order was paid elsewhere, and one tender per 2 s
// across the three buttons.
QCoro::Task<> PaymentPageBottom::tenderOnce(QPointer<PaymentPageBottom> self, std::function<QCoro::Task<>()> action)
{
    if (!self) co_return;
    auto checking = self->notPaidElsewhere();
    if (!co_await guardedBy(self.data(), checking)) co_return;
    if (!Throttle::allow(kPaymentThrottle, kPaymentThrottleMs)) co_return;
    auto running = action();
    co_await guardedBy(self.data(), running);
}

// ---- the carousel ----

PaymentInvoiceCarousel::PaymentInvoiceCarousel(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("PaymentInvoiceCarousel"));
    m_animation = new QPropertyAnimation(this, "offset", this);
    m_animation->setDuration(500);
    m_animation->setEasingCurve(QEasingCurve::InCubic);
    connect(m_animation, &QPropertyAnimation::finished, this, [this] { arrive(m_current); });
}

void PaymentInvoiceCarousel::setPages(int count, PageMaker make)
{
    for (const auto& old : m_pages)
        if (old) old->deleteLater();
    m_make = std::move(make);
    m_pages = QList<QPointer<QWidget>>(std::max(0, count));
    m_current = std::clamp(m_current, 0, std::max(0, count - 1));
    m_offset = m_current * width();
    place();
}

void PaymentInvoiceCarousel::jumpTo(int index)
{
    if (index < 0 || index >= count()) return;
    m_animation->stop();
    m_current = index;
    setOffset(index * width());
    arrive(index);
}

bool PaymentInvoiceCarousel::sliding() const { return m_animation->state() == QAbstractAnimation::Running; }

void PaymentInvoiceCarousel::animateTo(int index)
{
    if (index < 0 || index >= count()) return;
    m_animation->stop();
    m_current = index;
    m_animation->setStartValue(m_offset);
    m_animation->setEndValue(index * width());
    m_animation->start();
}

void PaymentInvoiceCarousel::setOffset(int offset)
{
    m_offset = offset;
    place();
}

void PaymentInvoiceCarousel::arrive(int index) { emit pageChanged(index); }

void PaymentInvoiceCarousel::place()
{
    const int w = std::max(1, width());
    // In view: the pages under the viewport (all of them while it slides) and the shown one's
    // neighbours.
    const int first = std::max(0, std::min(m_offset / w, m_current - 1));
    const int last = std::min(count() - 1, std::max((m_offset + w - 1) / w, m_current + 1));
    for (int i = first; i <= last && m_make; ++i) {
        if (m_pages[i]) continue;
        QWidget* page = m_make(i, this);
        page->setGeometry(i * width() - m_offset, 0, width(), height());
        page->show();
        m_pages[i] = page;
    }
    for (int i = 0; i < m_pages.size(); ++i)
        if (m_pages[i]) m_pages[i]->setGeometry(i * width() - m_offset, 0, width(), height());
}

void PaymentInvoiceCarousel::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (m_animation->state() != QAbstractAnimation::Running) m_offset = m_current * width();
    place();
}

void PaymentInvoiceCarousel::mousePressEvent(QMouseEvent* event) { m_pressX = event->position().toPoint().x(); }

void PaymentInvoiceCarousel::mouseReleaseEvent(QMouseEvent* event)
{
    if (m_pressX < 0) return;
    const int moved = event->position().toPoint().x() - m_pressX;
    m_pressX = -1;
    // A swipe of a fifth of the width turns one page; none past either end.
    if (std::abs(moved) < width() / 5) return;
    const int next = m_current + (moved < 0 ? 1 : -1);
    if (next >= 0 && next < count()) animateTo(next);
}

// ---- the invoice block ----

PaymentPagePaymentInfo::PaymentPagePaymentInfo(PageContext context, PaymentInvoiceCarousel* carousel, QWidget* parent)
    : QWidget(parent), m_context(context), m_carousel(carousel)
{
    setObjectName(QStringLiteral("PaymentPagePaymentInfo"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, px(8), 0, 0);
    column->setSpacing(px(8));
    // The tabs and the carousel are the invoices' data: their load shows in their place. Each
    // is made where it stays: a widget moved under the window's sheet is restyled whole.
    // The invoices stretch over more room than a failure needs: its views wait for one.
    m_load = handpos::loadState(nullptr, this, QStringLiteral("PaymentPageInvoicesLoad"), LoadState::Views::OnDemand);
    auto* invoices = new QWidget(m_load->contentPlace());
    setKind(invoices, "transparent");
    auto* invoiceColumn = new QVBoxLayout(invoices);
    invoiceColumn->setContentsMargins(0, 0, 0, 0);
    invoiceColumn->setSpacing(px(8));
    // Panned by a finger, tabs and all; a desktop scroll bar would sit over the tabs' lower edge.
    m_strip = new PaymentScrollBox(Qt::Horizontal, invoices, false);
    m_strip->setObjectName(QStringLiteral("PaymentPageSuborders"));
    m_strip->setDragOverChildren(true);
    m_tabs = new QWidget(m_strip);
    setKind(m_tabs, "transparent");
    m_tabRow = new QHBoxLayout(m_tabs);
    m_tabRow->setContentsMargins(px(12), 0, px(12), 0);
    m_tabRow->setSpacing(px(8));
    m_strip->setWidget(m_tabs);
    m_strip->setFixedHeight(px(48));
    invoiceColumn->addWidget(m_strip);
    carousel->setParent(invoices);
    invoiceColumn->addWidget(carousel, 1);
    m_load->setContent(invoices);
    column->addWidget(m_load, 1);
    m_actions = new PaymentActionPanel(context, this);
    column->addWidget(m_actions);
    connect(carousel, &PaymentInvoiceCarousel::pageChanged, this, [this](int i) { invoicePageOnChanged(i); });
    context.container->watch(takingOrderProvider, this, [this](const OrderPtr& held) { heldChanged(held); });
    rebuild();
}

// A lock that holds a check as it was read (the page's own, a tab's, a swipe's) reads no check
// again; any other change of the held order reads them all.
void PaymentPagePaymentInfo::heldChanged(const OrderPtr& held)
{
    showHeld();
    if (m_reading) {
        m_heldChangedWhileReading = true;
        return;
    }
    if (!held || !isShown(*held)) readCarouselOrders();
}

bool PaymentPagePaymentInfo::isShown(const Order& held) const
{
    // A held order is never changed in place: the one the lock answered is shown as it is.
    if (m_heldAsShown && m_heldAsShown.get() == &held) return true;
    return std::any_of(m_carouselOrders.begin(), m_carouselOrders.end(), [&](const Order& o) {
        return o.id == held.id && o.toJson() == held.toJson();
    });
}

void PaymentPagePaymentInfo::readCarouselOrders()
{
    runFor(this, [this] { return setCarouselOrders(); }, {}, {}, {.what = QStringLiteral("invoice orders")});
}

void PaymentPagePaymentInfo::startLoad(std::function<void()> retry)
{
    m_load->setRetry(std::move(retry));
    m_load->begin();
}

void PaymentPagePaymentInfo::showLoadFailure(std::function<void()> retry)
{
    m_load->setRetry(std::move(retry));
    m_load->fail(Translator::tr(QStringLiteral("handpos.paymentPage.loadFailed")));
}

void PaymentPagePaymentInfo::finishLoad() { m_load->finish(); }

bool PaymentPagePaymentInfo::loadFailed() const { return m_load->hasFailed(); }

bool PaymentPagePaymentInfo::loading() const { return m_load->isLoading(); }

QString PaymentPagePaymentInfo::invoiceLabel(const Order& order)
{
    const QString group = order.orderGroupID.value_or(QString());
    if (group.isEmpty() || !order.orderGroupParent) return order.orderNumber;
    return *order.orderGroupParent + QLatin1Char('-') + QString::number(order.orderGroupSequenceNumber.value_or(0));
}

void PaymentPagePaymentInfo::setInvoices(const QList<SimpleOrder>& invoices, const QString& lock)
{
    m_invoices = invoices;
    m_lockAsRead = lock;
    readCarouselOrders();
}

QCoro::Task<> PaymentPagePaymentInfo::setCarouselOrders()
{
    const QList<SimpleOrder> invoices = m_invoices;
    QList<Order> loaded;
    auto orders = m_context.container->notifier(orderServiceProvider);
    const QString locking = std::exchange(m_lockAsRead, QString());
    auto lockAnswer = std::make_shared<OrderPtr>();
    // All reads in flight at once; the answers are taken in the invoices' order.
    std::vector<QCoro::Task<std::optional<Order>>> readings;
    readings.reserve(invoices.size());
    for (const SimpleOrder& invoice : invoices)
        readings.push_back(invoice.id == locking
                               ? lockedOrRead(m_context.container->notifier(takingOrderProvider), orders, invoice.id,
                                              lockAnswer)
                               : orders->getOrderById(invoice.id, false));
    ++m_reading;
    m_heldChangedWhileReading = false;
    const QPointer<PaymentPagePaymentInfo> self(this);
    for (auto& reading : readings) {
        std::optional<Order> order;
        try {
            order = co_await guardedBy(this, reading);
        } catch (const std::exception& e) {
            // A read that failed outright fails the load as one that found nothing does.
            if (!self) throw;
            LogService::info(QStringLiteral("Check not read: ") + exceptionText(e));
        } catch (...) {
            if (self) --m_reading;
            throw;
        }
        if (!order) {
            // The whole load fails: the carousel stays as it was, and the waiter is told.
            --m_reading;
            showLoadFailure([this] {
                m_load->begin();
                readCarouselOrders();
            });
            // The held order moved on meanwhile: read again, as a change after the read would.
            if (m_heldChangedWhileReading && m_reading == 0) readCarouselOrders();
            co_return;
        }
        loaded.append(*order);
    }
    --m_reading;
    m_load->finish();
    if (!m_indexTaken) {
        const OrderPtr held = m_context.container->read(takingOrderProvider);
        m_currentInvoiceIndex = -1;
        for (int i = 0; held && i < invoices.size(); ++i)
            if (invoices[i].id == held->id) m_currentInvoiceIndex = i;
        m_indexTaken = !invoices.isEmpty();
    }
    const bool same = !loaded.isEmpty() && loaded.size() == m_carouselOrders.size() && sameEntries(loaded, m_carouselOrders);
    if (!same) {
        m_carouselOrders = loaded;
        rebuild();
    }
    m_heldAsShown = *lockAnswer;
    // The held order changed while the checks were read: read again unless it is one of them as read.
    if (m_heldChangedWhileReading && m_reading == 0) {
        m_heldChangedWhileReading = false;
        const OrderPtr held = m_context.container->read(takingOrderProvider);
        if (!held || !isShown(*held)) readCarouselOrders();
    }
}

void PaymentPagePaymentInfo::rebuild()
{
    while (QLayoutItem* item = m_tabRow->takeAt(0)) {
        if (QWidget* w = item->widget()) w->deleteLater();
        delete item;
    }
    m_tabTiles.clear();
    m_strip->setVisible(m_carouselOrders.size() >= 2);
    for (int i = 0; m_carouselOrders.size() >= 2 && i < m_carouselOrders.size(); ++i) {
        const Order& order = m_carouselOrders[i];
        auto* tab = new PaymentTile(m_tabs, QStringLiteral("PaymentPageSuborder-") + QString::number(i),
                                    {invoiceLabel(order), MathUtils::currencyFormat(order.totalAmount)},
                                    i == m_currentInvoiceIndex);
        tab->setFixedSize(px(100), px(44));
        // The carousel's arrival locks the check and moves the highlight.
        connect(tab, &QAbstractButton::clicked, this, [this, i] {
            m_moved = true;
            m_carousel->jumpTo(i);
        });
        m_tabRow->addWidget(tab);
        m_tabTiles.append(tab);
    }
    m_tabRow->addStretch(1);
    if (!m_tabTiles.isEmpty()) {
        // Shown, laid out and fitted in the strip now: left to the layout's queued show and
        // posted requests, the tabs were painted once squeezed into the strip's old width and
        // again in their places.
        for (PaymentTile* tab : m_tabTiles) tab->show();
        m_tabRow->activate();
        QCoreApplication::sendPostedEvents(m_strip, QEvent::LayoutRequest);
    }

    m_carousel->setPages(int(m_carouselOrders.size()), [this](int i, QWidget* parent) -> QWidget* {
        // Made in the box and given to it whole: a filled holder moved in is restyled.
        auto* area = new PaymentScrollBox(Qt::Vertical, parent);
        area->setObjectName(QStringLiteral("PaymentPageInvoice"));
        auto* holder = new QWidget(area);
        setKind(holder, "transparent");
        auto* stack = new QVBoxLayout(holder);
        stack->setContentsMargins(px(12), 0, px(12), 0);
        auto* details = new PaymentInfoDetails(holder, 1.2);
        details->setOrder(m_carouselOrders[i]);
        stack->addWidget(details);
        stack->addStretch(1);
        area->setWidget(holder);
        return area;
    });
    showHeld();
}

// The carousel starts on the held order's page and keeps to it until it is moved: the page's own
// lock of the first check may be answered after the checks were read.
void PaymentPagePaymentInfo::showHeld()
{
    if (m_moved || m_carousel->sliding() || m_carouselOrders.isEmpty()) return;
    const OrderPtr held = m_context.container->read(takingOrderProvider);
    for (int i = 0; held && i < m_carouselOrders.size(); ++i) {
        if (m_carouselOrders[i].id != held->id) continue;
        if (m_carousel->current() != i) {
            QSignalBlocker quiet(m_carousel);
            m_carousel->jumpTo(i);
        }
        if (m_currentInvoiceIndex != i) {
            m_currentInvoiceIndex = i;
            highlightTab();
        }
    }
}

// Only the highlight moves: the invoices' pages stay as they are.
void PaymentPagePaymentInfo::highlightTab()
{
    for (int i = 0; i < m_tabTiles.size(); ++i) m_tabTiles[i]->setFilled(i == m_currentInvoiceIndex);
}

void PaymentPagePaymentInfo::invoicePageOnChanged(int index)
{
    m_moved = true;
    const bool changed = m_currentInvoiceIndex != index;
    m_currentInvoiceIndex = index;
    if (index >= 0 && index < m_carouselOrders.size()) {
        const OrderPtr held = m_context.container->read(takingOrderProvider);
        if (!held || held->id != m_carouselOrders[index].id) lock(m_carouselOrders[index].id);
    }
    if (changed) highlightTab();
}

void PaymentPagePaymentInfo::lock(const QString& orderId)
{
    auto orders = m_context.container->notifier(takingOrderProvider);
    runFor(this, [orders, orderId] { return orders->subscribeToOrder(orderId); }, {}, {},
           {.what = QStringLiteral("lock invoice")});
}

// ---- the bottom panel ----

PaymentPageBottom::PaymentPageBottom(PageContext context, std::function<QCoro::Task<>()> onCompletePayment, QWidget* parent)
    : QWidget(parent), m_context(context), m_onCompletePayment(std::move(onCompletePayment))
{
    setObjectName(QStringLiteral("PaymentPageBottom"));
    // The ground is painted (paintEvent), not filled by Qt: an opaque panel is painted on its own
    // and then again under its children in the same frame. Its children keep the ground's colour.
    QPalette ground = palette();
    ground.setColor(QPalette::Window, kit::grey100);
    setPalette(ground);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(px(12), px(8), px(12), px(12));
    column->setSpacing(px(8));

    auto* amountRow = new QHBoxLayout;
    m_balanceBox = new PaymentTile(this, QStringLiteral("PaymentPageBottomBalance"), {translated("balance"), QString()}, false);
    m_balanceBox->setFixedSize(px(110), px(48));
    auto* balanceBox = m_balanceBox;
    connect(balanceBox, &QAbstractButton::clicked, this, [this] {
        m_amount.clear();
        showAmount();
    });
    amountRow->addWidget(balanceBox);
    m_field = handpos::label(this, QStringLiteral("PaymentPageBottomAmount"), dpText(24), QFont::Bold, "hhDarkText");
    m_field->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    amountRow->addWidget(m_field, 1);
    column->addLayout(amountRow);

    auto* padRow = new QHBoxLayout;
    padRow->setSpacing(px(8));
    NumberPadOptions pad;
    pad.height = px(200);
    // As wide as the screen less 120, but never reaching under the quick-cash column beside it.
    const int screenWidth = kit::screenSize().width();
    pad.width = std::min(screenWidth - px(120), screenWidth - 2 * px(12) - padRow->spacing() - px(100));
    pad.keyColor = kit::white;
    pad.keyTextColor = kit::black87;
    pad.backspaceColor = handpos::withOpacity(kit::red, 0.15);
    pad.backspaceIconColor = kit::red;
    pad.onKey = [this](const VirtualNumberKey& key) {
        if (key.keyType == VirtualNumberKeyType::action) onKey({}, true);
        else if (key.text) onKey(*key.text, false);
    };
    auto* numberPad = new NumberPad(pad, this);
    numberPad->setObjectName(QStringLiteral("PaymentPageBottomNumberPad"));
    padRow->addWidget(numberPad, 1);
    m_tiles = new QWidget;
    setKind(m_tiles, "transparent");
    m_tileColumn = new QVBoxLayout(m_tiles);
    m_tileColumn->setContentsMargins(0, 0, 0, 0);
    m_tileColumn->setSpacing(px(4));
    auto* tileArea = new PaymentScrollBox(Qt::Vertical, this, false);
    tileArea->setObjectName(QStringLiteral("PaymentPageBottomTenderSelection"));
    tileArea->setDragOverChildren(true);
    tileArea->setWidget(m_tiles);
    tileArea->setFixedSize(px(100), px(200));
    padRow->addWidget(tileArea);
    column->addLayout(padRow);

    auto* tenders = new QHBoxLayout;
    tenders->setSpacing(px(8));
    auto tender = [this, tenders](const char* name, const char* key, std::function<QCoro::Task<>()> action) {
        auto* b = new PaymentTile(this, QString::fromLatin1(name), {translated(key)}, true);
        b->setFixedHeight(px(40));
        connect(b, &QAbstractButton::clicked, this, [this, action] {
            runFor(this, [this, action] { return tenderOnce(this, action); }, {}, {}, {.what = QStringLiteral("tender")});
        });
        tenders->addWidget(b, 1);
    };
    tender("PaymentPageBottomCash", "handpos.paymentPage.cash", [this] { return payCash(std::nullopt); });
    tender("PaymentPageBottomCreditCard", "handpos.paymentPage.creditCard", [this] { return payCard(); });
    tender("PaymentPageBottomGiftCard", "giftCard", [this] { return payGiftCard(); });
    column->addLayout(tenders);

    context.container->watch(takingOrderProvider, this, [this](const OrderPtr&) { refresh(); });
    refresh();
}

void PaymentPageBottom::paintEvent(QPaintEvent* event)
{
    QPainter(this).fillRect(event->rect(), kit::grey100);
}

QList<qint64> PaymentPageBottom::tenderSelections(const Order* order)
{
    if (!order) return {};
    const double base = order->depositAmount > 0 && order->orderType == QLatin1String("open")
                            ? order->depositAmount - order->paidAmount
                            : order->balanceAmount;
    return CashTender::quickCashCents(std::max<qint64>(0, Cents::fromAmount(base)), 5);
}

qint64 PaymentPageBottom::cashDiscount(const Order& order, const TipsSetting* tips)
{
    return CashTender::cashDiscountPriceCents(order, tips);
}

void PaymentPageBottom::refresh()
{
    const OrderPtr order = m_context.container->read(takingOrderProvider);
    if (!order) return;
    if (order->balanceAmount != m_balance) {
        m_balance = order->balanceAmount;
        m_amount.setCents(Cents::fromAmount(order->balanceAmount));
    }
    static_cast<PaymentTile*>(m_balanceBox)->setLines({translated("balance"), MathUtils::currencyFormat(order->balanceAmount)});
    showAmount();
    // The cash discount follows the order a moment later, as the payment page's adjustments do.
    QTimer::singleShot(10, this, [this] {
        const OrderPtr held = m_context.container->read(takingOrderProvider);
        if (!held) return;
        m_context.container->notifier(surchargeDiscountNotifierProvider)->discountOrCharge(*held);
        m_cashDiscountCents = Cents::fromAmount(m_context.container->read(surchargeDiscountNotifierProvider).discount);
        rebuildTiles();
    });
    rebuildTiles();
}

void PaymentPageBottom::showAmount()
{
    const OrderPtr order = m_context.container->read(takingOrderProvider);
    // Empty: the balance as the hint, in the same look.
    m_field->setText(m_amount.text().isEmpty() && order ? MathUtils::currencyFormat(order->balanceAmount) : m_amount.text());
}

void PaymentPageBottom::onKey(const QString& key, bool backspace)
{
    if (backspace) m_amount.backspace();
    else m_amount.press(key);
    showAmount();
}

void PaymentPageBottom::rebuildTiles()
{
    const OrderPtr order = m_context.container->read(takingOrderProvider);
    const auto data = m_context.container->read(storeSnapshotProvider) ? m_context.container->read(storeSnapshotProvider)->data() : nullptr;
    const TipsSetting* tips = data && data->tipsSetting ? &*data->tipsSetting : nullptr;
    // The column as it should be: the cash-discount tile (or its empty place), then the amounts.
    QList<TileOffer> offers;
    if (order && m_cashDiscountCents > 0 && order->paymentList.isEmpty()) {
        const qint64 price = cashDiscount(*order, tips);
        offers.append({QStringLiteral("PaymentPageBottomCashDiscount"),
                       {translated("cashDiscount"), MathUtils::currencyFormat(Cents::toAmount(price))}, price, true});
    } else {
        offers.append({QStringLiteral("PaymentPageBottomCashDiscountNone"), {QStringLiteral("...")}, 0, false});
    }
    for (const qint64 cents : tenderSelections(order.get()))
        offers.append({QStringLiteral("PaymentPageBottomQuickCash-") + QString::number(cents / 100),
                       {QStringLiteral("$") + QString::number(cents / 100)}, cents, false});
    // Every change of the held order asks again; the same column stays as it is.
    if (offers == m_tileOffers) return;
    m_tileOffers = offers;
    while (QLayoutItem* item = m_tileColumn->takeAt(0)) {
        if (QWidget* w = item->widget()) w->deleteLater();
        delete item;
    }
    for (const TileOffer& offer : offers) {
        auto* tile = new PaymentTile(m_tiles, offer.name, offer.lines, false);
        const qint64 cents = offer.cents;
        if (offer.cashDiscount) {
            connect(tile, &QAbstractButton::clicked, this, [this, cents] {
                m_amount.setCents(cents);
                showAmount();
                runFor(this, [this, cents] { return payCash(cents); }, {}, {}, {.what = QStringLiteral("cash discount")});
            });
        } else if (offer.name == QLatin1String("PaymentPageBottomCashDiscountNone")) {
            tile->setEnabled(false);
        } else {
            connect(tile, &QAbstractButton::clicked, this, [this, cents] {
                runFor(this, [this, cents] { return payCash(cents); }, {}, {}, {.what = QStringLiteral("quick cash")});
            });
        }
        m_tileColumn->addWidget(tile);
    }
    m_tileColumn->addStretch(1);
}

OrderPtr PaymentPageBottom::tenderOrder() const
{
    const OrderPtr order = m_context.container->read(takingOrderProvider);
    // Only the invoice shown, once its lock is held. A tap while nothing is shown is answered.
    if (!order || (m_shownIsHeld && !m_shownIsHeld())) {
        if (m_context.overlays) m_context.overlays->showMessage(Translator::tr(QStringLiteral("handpos.paymentPage.loadFailed")));
        return nullptr;
    }
    return order;
}

QCoro::Task<bool> PaymentPageBottom::notPaidElsewhere()
{
    const OrderPtr order = m_context.container->read(takingOrderProvider);
    if (!order) co_return false;
    auto asking = m_context.container->notifier(orderServiceProvider)->isOrderPaid(order->id);
    const bool paid = co_await guardedBy(this, asking);
    if (paid) m_context.overlays->showMessage(QStringLiteral("Order has been paid!"));
    co_return !paid;
}

QCoro::Task<> PaymentPageBottom::payCash(std::optional<qint64> cents)
{
    if (m_busy) co_return;
    auto allowing = m_context.container->notifier(staffServiceProvider)->isAllowDoPayment(CashTender::kCash);
    if (!co_await guardedBy(this, allowing)) co_return;
    const OrderPtr order = tenderOrder();
    if (!order) co_return;
    qint64 amount = cents.value_or(m_amount.cents());
    if (amount <= 0) amount = Cents::fromAmount(order->balanceAmount);
    if (const auto waiting = CardSale::waitingApproval(order->id)) {
        showFailureToast(*m_context.overlays,
                         CardJournalNotice::approvalText(QStringLiteral("pos.paymentPage.cardWaitsForItsRecord"), *waiting),
                         ToastPosition::Top, 6000);
        co_return;
    }
    m_busy = true;
    BusyHold busy = m_context.overlays->holdBusy({.message = translated("pleaseWait"), .mask = LoadingMask::Black, .indicatorColor = std::nullopt});
    bool paid = false;
    try {
        // The one cash road of every role: on the order server, or on the demo order.
        auto paying = CashTender::pay(heldTakingOrder(*m_context.container), amount);
        paid = co_await guardedBy(this, paying);
    } catch (const std::exception& e) {
        LogService::error(QStringLiteral("Cash payment failed: ") + exceptionText(e));
    }
    m_busy = false;
    busy.release();
    if (!paid) {
        showFailureToast(*m_context.overlays, kPaymentFailed);
        co_return;
    }
    if (!m_onCompletePayment) co_return;
    auto completing = m_onCompletePayment();
    co_await guardedBy(this, completing);
}

// ---- the card tender ----

namespace {

const QString kNotRecorded =
    QStringLiteral("The card was approved, but the payment was not recorded. Tap Credit Card again to record it; the card is not charged again.");
const QString kNoAnswer =
    QStringLiteral("The card terminal did not answer. Tap Credit Card again to settle the same sale.");

}  // namespace

QCoro::Task<> PaymentPageBottom::payCard()
{
    auto allowing = m_context.container->notifier(staffServiceProvider)->isAllowDoPayment(HandheldCard::kPaymentType);
    if (!co_await guardedBy(this, allowing)) co_return;
    const OrderPtr order = tenderOrder();
    if (!order) co_return;
    const bool tipped = std::any_of(order->paymentList.begin(), order->paymentList.end(),
                                    [](const PaymentDetail& p) { return p.tipsAmount > 0; });
    // A payment that carried a tip settled the tip: no tip step; so does an approval waiting for
    // its record, whose tip was chosen already.
    const auto sale = cardSaleFor(*m_context.container, order->id);
    if (tipped || sale->unrecordedApproval() || sale->unsettledSale()) {
        auto paying = makeCreditCardPayment(std::nullopt);
        if (!co_await guardedBy(this, paying) || !m_onCompletePayment) co_return;
        auto completing = m_onCompletePayment();
        co_await guardedBy(this, completing);
        co_return;
    }
    const TipsSetting* tips = tipsSettingOf(m_context.container->read(storeSnapshotProvider));
    const qint64 total = HandheldCard::tipPageTotalCents(tips, *order, m_amount.cents());
    auto* page = new CreditCardPaymentPage(m_context, Cents::toAmount(total), order->tipsAmount,
                                           m_context.container->read(tipSelectProvider), {});
    QPointer<Overlay> shown(page);
    QPointer<PaymentPageBottom> self(this);
    page->setConfirm([self, shown](std::optional<double> tip) {
        if (!self) return;
        runFor(self.data(), [self, shown, tip] { return self->confirmTip(shown, tip); }, {}, {},
               {.what = QStringLiteral("card payment")});
    });
    runFor(this, [page] { return page->ask(); }, {}, {}, {.what = QStringLiteral("tip page")});
}

QCoro::Task<> PaymentPageBottom::confirmTip(QPointer<Overlay> tipPage, std::optional<double> tip)
{
    auto paying = makeCreditCardPayment(tip);
    const bool paid = co_await guardedBy(this, paying);
    if (tipPage) tipPage->finish();
    if (!paid || !m_onCompletePayment) co_return;
    auto completing = m_onCompletePayment();
    co_await guardedBy(this, completing);
}

QCoro::Task<bool> PaymentPageBottom::makeCreditCardPayment(std::optional<double> tip)
{
    if (m_busy) co_return false;
    const OrderPtr order = tenderOrder();
    if (!order) co_return false;
    auto busy = std::make_shared<BusyHold>(m_context.overlays->holdBusy(LoadingRequest{.message = translated("pleaseWait"), .mask = LoadingMask::Black, .indicatorColor = std::nullopt}));
    LogService::info(QStringLiteral("Credit Card Payment -- send request"));
    const std::optional<qint64> chosenTip = tip ? std::optional<qint64>(Cents::fromAmount(*tip)) : std::nullopt;
    const TipsSetting* tips = tipsSettingOf(m_context.container->read(storeSnapshotProvider));
    const CardSale::Amounts amounts = HandheldCard::amounts(tips, *order, m_amount.cents(), chosenTip);
    if (CardSale::paysDemoOrder()) {
        // No terminal in the demo: the demo order takes the card payment, as on the counter.
        auto paying = CardSale::chargeDemo(heldTakingOrder(*m_context.container), amounts.baseCents + amounts.surchargeCents, amounts.tipCents);
        co_await guardedBy(this, paying);
        busy->release();
        co_return true;
    }
    const auto sale = cardSaleFor(*m_context.container, order->id);
    sale->setReferenceMaker(HandheldCard::referenceMaker());
    const CardSale::Sale proposed = sale->next(amounts, order->getOrderType() != QLatin1String("dinein"),
                                               HandheldCard::invoiceNumber(*order));
    const QString terminalType = PaymentTerminalService::configuredTerminalType();
    const QString deviceIp = LocalStorage::deviceIP();
    auto ledger = CardSale::orderLedger(heldTakingOrder(*m_context.container), [terminalType, deviceIp](CreditCardTransaction& t) {
        HandheldCard::adjustRecord(t, terminalType, deviceIp);
    });
    m_busy = true;
    // The terminal's own screen takes over once the sale reached it.
    auto charging = sale->charge(proposed, ledger, [busy] { busy->release(); });
    const CardSale::Outcome outcome = co_await guardedBy(this, charging);
    m_busy = false;
    busy->release();
    switch (outcome.result) {
    case CardSale::Result::Recorded:
        break;
    case CardSale::Result::NotRecorded:
        showFailureToast(*m_context.overlays, kNotRecorded, ToastPosition::Top, 6000);
        co_return false;
    case CardSale::Result::Unknown:
        showFailureToast(*m_context.overlays, kNoAnswer, ToastPosition::Top, 6000);
        co_return false;
    case CardSale::Result::Refused:
        co_return false;
    case CardSale::Result::Declined:
    case CardSale::Result::NotSent: {
        const QString message = outcome.terminal.message;
        showFailureToast(*m_context.overlays, message.isEmpty() ? kPaymentFailed : message);
        co_return false;
    }
    }
    // The payment stands; the screen's copies only follow it.
    QList<CcTransactionResponse> transactions;
    try {
        auto reloading = m_context.container->notifier(takingOrderProvider)->getOrderFromOrvo();
        co_await guardedBy(this, reloading);
        auto fetching = CreditCardService::getOrderCreditCardTransactions();
        transactions = co_await guardedBy(this, fetching);
    } catch (const std::exception& e) {
        LogService::error(QStringLiteral("Card payment recorded; order not reloaded: ") + exceptionText(e));
    }
    m_context.container->notifier(isNoReceiptProvider)->setState(true);
    if (outcome.approval) {
        // The slip is printed from the order's last card transaction; without one the receipt
        // prints without it.
        QList<CcTransactionResponse> last;
        if (!transactions.isEmpty()) last << transactions.last();
        auto* receipt = new CreditCardReceiptPage(m_context, outcome.approval->transaction().totalAmount, last);
        auto choosing = receipt->ask();
        co_await guardedBy(this, choosing);
    }
    co_return true;
}

// ---- the gift-card tender ----

namespace {

const QString kGiftCardPaymentFailed = QStringLiteral("Payment failed.");
const QString kGiftCardNotFound = QStringLiteral("Gift card not found");
constexpr int kGiftCardFundsToastMs = 4000;

}  // namespace

QCoro::Task<> PaymentPageBottom::payGiftCard()
{
    auto allowing = m_context.container->notifier(staffServiceProvider)->isAllowDoPayment(HandheldGiftCardCharge::kGiftCard);
    if (!co_await guardedBy(this, allowing)) co_return;
    if (!tenderOrder()) co_return;
    auto* dialog = new EnterGiftCard(m_context);
    auto asking = dialog->ask();
    const std::optional<QString> number = co_await guardedBy(this, asking);
    if (!number || number->isEmpty()) co_return;
    const OrderPtr order = tenderOrder();
    if (!order) co_return;
    const qint64 amount = std::min(m_amount.cents(), Cents::fromAmount(order->balanceAmount));
    auto paying = makeGiftCardPayment(*number, amount);
    if (!co_await guardedBy(this, paying) || !m_onCompletePayment) co_return;
    auto completing = m_onCompletePayment();
    co_await guardedBy(this, completing);
}

QCoro::Task<bool> PaymentPageBottom::makeGiftCardPayment(QString cardNumber, qint64 amountCents)
{
    if (m_busy) co_return false;
    BusyHold busy = m_context.overlays->holdBusy({.message = translated("pleaseWait"), .mask = LoadingMask::Black, .indicatorColor = std::nullopt});
    const std::optional<Branch> branch = LocalStorage::branch();
    if (!branch || branch->companyID.value_or(QString()).isEmpty() || branch->id.value_or(QString()).isEmpty()) {
        busy.release();
        m_context.overlays->showMessage(kGiftCardPaymentFailed);
        co_return false;
    }
    m_busy = true;
    CloudService cloud;
    auto looking = cloud.lookUpGiftCard(cardNumber);
    const CloudService::GiftCardLookup found = co_await guardedBy(this, looking);
    m_busy = false;
    busy.release();
    using Outcome = CloudService::GiftCardLookup::Outcome;
    if (found.outcome != Outcome::Answered || !found.card) {
        showFailureToast(*m_context.overlays, found.outcome == Outcome::NoCard ? kGiftCardPaymentFailed : kGiftCardNotFound);
        co_return false;
    }
    const OrderPtr order = tenderOrder();
    if (!order) co_return false;
    const HandheldGiftCardCharge charge =
        HandheldGiftCardCharge::of(*order, cardNumber, amountCents, Cents::fromAmount(found.card->balance));
    if (!charge.toast.isEmpty()) m_context.overlays->showMessage(charge.toast, ToastPosition::Top, kGiftCardFundsToastMs);
    if (charge.chargeCents <= 0) co_return false;
    qint64 cents = charge.chargeCents;
    if (charge.earlierCents) {
        auto asking = NoticeDialog::show(m_context, HandheldGiftCardCharge::earlierPaymentQuestion(amountCents),
                                         QStringLiteral("Replace Previous"), QStringLiteral("Add to previous"));
        const std::optional<bool> add = co_await guardedBy(this, asking);
        if (add && *add) cents += *charge.earlierCents;
    }
    bool paid = false;
    m_busy = true;
    try {
        auto paying = m_context.container->notifier(takingOrderProvider)->payGiftCard(cardNumber, Cents::toAmount(cents));
        paid = (co_await guardedBy(this, paying)) != nullptr;
    } catch (const std::exception& e) {
        LogService::error(QStringLiteral("Gift card payment failed: ") + exceptionText(e));
    }
    m_busy = false;
    if (!paid) {
        showFailureToast(*m_context.overlays, kGiftCardPaymentFailed);
    }
    co_return paid;
}

// ---- the page ----

PortraitPosPaymentPage::PortraitPosPaymentPage(const PageContext& context) : Page(context)
{
    setObjectName(QStringLiteral("PortraitPosPaymentPage"));
    setKind(this, "hhPage");
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_header = new HandposOrderHeaderBar(context, [this] { onBack(); }, nullptr, this);
    column->addWidget(m_header);
    // The page waits for the order it pays (its opener reads it). The body is made in its place.
    m_orderLoad = handpos::loadState(nullptr, this, QStringLiteral("PortraitPosPaymentOrderLoad"), LoadState::Views::OnDemand);
    m_body = new QWidget(m_orderLoad->contentPlace());
    setKind(m_body, "hhPage");
    auto* body = new QVBoxLayout(m_body);
    body->setContentsMargins(0, 0, 0, 0);
    body->setSpacing(0);
    m_carousel = new PaymentInvoiceCarousel;
    m_info = new PaymentPagePaymentInfo(context, m_carousel, m_body);
    // No tender while the checks are read: the one shown is not known yet.
    connect(m_info->loadState(), &LoadState::phaseChanged, this, [this] {
        if (m_bottom) m_bottom->setEnabled(!m_info->loading());
    });
    body->addWidget(m_info, 1);
    m_bottomSlot = new QWidget(m_body);
    m_bottomColumn = new QVBoxLayout(m_bottomSlot);
    m_bottomColumn->setContentsMargins(0, 0, 0, 0);
    body->addWidget(m_bottomSlot);
    m_orderLoad->setContent(m_body);
    m_orderLoad->setRetry([this] {
        m_orderLoad->begin();
        refresh();
    });
    column->addWidget(m_orderLoad, 1);

    watch(takingOrderProvider, [this](const OrderPtr&) { refresh(); });
    refresh();
}

void PortraitPosPaymentPage::onBack()
{
    if (router().depth() > 1) router().pop();
}

void PortraitPosPaymentPage::refresh()
{
    const OrderPtr order = container().read(takingOrderProvider);
    if (order) m_orderLoad->finish();
    else if (!m_orderLoad->isLoading() && !m_orderLoad->hasFailed()) m_orderLoad->begin();
    m_body->setVisible(bool(order));
    const QString status = order ? order->orderStatus : QString();
    if (bool(order) != m_hadOrder || status != m_lastStatus) {
        m_hadOrder = bool(order);
        m_lastStatus = status;
        run([this] { return init(); }, {}, {}, {.what = QStringLiteral("payment invoices")});
    }
    if (!order) return;
    const bool paid = status == QLatin1String("paid");
    // The stamp's picture is read once an order is paid: most pages never show it.
    if (paid && !m_stamp) {
        m_stamp = new QLabel(m_info);
        m_stamp->setObjectName(QStringLiteral("PortraitPosPaymentPaidStamp"));
        m_stamp->setPixmap(QPixmap(assetPath(QStringLiteral("images/paid.png")))
                               .scaled(px(100), px(100), Qt::KeepAspectRatio, Qt::SmoothTransformation));
        m_stamp->setFixedSize(px(100), px(100));
        m_stamp->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    if (m_stamp) {
        m_stamp->setVisible(paid);
        m_stamp->move((m_info->width() - px(100)) / 2, (m_info->height() - px(100)) / 2);
        m_stamp->raise();
    }
    if (m_bottomFor != order->id) rebuildBottom();
}

void PortraitPosPaymentPage::rebuildBottom()
{
    const OrderPtr order = container().read(takingOrderProvider);
    m_bottomFor = order ? order->id : QString();
    if (m_bottom) {
        m_bottom->hide();
        m_bottom->deleteLater();
    }
    m_bottom = new PaymentPageBottom(context(), [this] { return onCompletePayment(); }, m_bottomSlot);
    m_bottom->setShownIsHeld([this] {
        const OrderPtr held = container().read(takingOrderProvider);
        const QList<Order>& shown = m_info->carouselOrders();
        const int i = m_carousel->current();
        return held && i >= 0 && i < shown.size() && shown[i].id == held->id;
    });
    m_bottom->setEnabled(!m_info->loading());
    m_bottomColumn->addWidget(m_bottom);
}

QCoro::Task<> PortraitPosPaymentPage::init()
{
    const OrderPtr order = container().read(takingOrderProvider);
    if (!order) co_return;
    QList<SimpleOrder> list;
    m_info->startLoad([this] { run([this] { return init(); }, {}, {}, {.what = QStringLiteral("payment invoices")}); });
    try {
        auto reading = invoicesOf(*order);
        list = co_await guarded(reading);
    } catch (const std::exception& e) {
        // Without its invoices the page has nothing to pay: say so, with a way to try again.
        LogService::info(QStringLiteral("Payment invoices not read: ") + exceptionText(e));
        m_info->showLoadFailure([this] { run([this] { return init(); }, {}, {}, {.what = QStringLiteral("payment invoices")}); });
        co_return;
    }
    // More than one invoice: the order's split group, whose first check is locked once.
    const QList<SimpleOrder> fromServer = list.size() > 1 ? list : QList<SimpleOrder>{};
    const bool fresh = list.isEmpty() || !sameEntries(list, m_invoices) || m_invoices.isEmpty();
    if (fresh) m_invoices = list;
    QString first;
    if (m_invoices.size() > 1 && !m_firstInvoiceLocked && !fromServer.isEmpty()) {
        m_firstInvoiceLocked = true;
        first = fromServer.first().id;
    }
    if (fresh) {
        // The lock answers with the check: it is that check's read.
        m_info->setInvoices(m_invoices, first);
    } else {
        m_info->finishLoad();
        if (!first.isEmpty()) {
            auto orders = container().notifier(takingOrderProvider);
            run([orders, first] { return orders->subscribeToOrder(first); }, {}, {}, {.what = QStringLiteral("lock first invoice")});
        }
    }
}

QCoro::Task<> PortraitPosPaymentPage::showNextOpenInvoice()
{
    int index = -1;
    for (int i = 0; i < m_invoices.size() && index < 0; ++i)
        if (orderStatusOf(m_invoices[i]) == OrderStatus::Open) index = i;
    if (index < 0) {
        // Nothing left to pay: home.
        router().replaceAll(handposroute::kHome);
        co_return;
    }
    const QString id = m_invoices[index].id;
    auto locking = container().notifier(takingOrderProvider)->subscribeToOrder(id);
    co_await guarded(locking);
    // To that invoice's page: the carousel may still list the invoices in their former order.
    const QList<Order>& pages = m_info->carouselOrders();
    for (int i = 0; i < pages.size(); ++i)
        if (pages[i].id == id) index = i;
    m_carousel->animateTo(index);
}

QCoro::Task<> PortraitPosPaymentPage::nextInvoiceOf(QPointer<PortraitPosPaymentPage> self)
{
    if (!self) co_return;
    auto next = self->showNextOpenInvoice();
    co_await guardedBy(self.data(), next);
}

QCoro::Task<> PortraitPosPaymentPage::onCompletePayment()
{
    const OrderPtr order = container().read(takingOrderProvider);
    if (!order) co_return;
    auto reading = invoicesOf(*order);
    const QList<SimpleOrder> list = co_await guarded(reading);
    // The next payment looks for an open invoice in the fresh list, and the carousel shows it.
    m_invoices = list;
    m_info->setInvoices(m_invoices);
    QPointer<PortraitPosPaymentPage> self(this);
    auto* dialog = new PaymentPagePaymentCompleteDialog(context(), list, [self] { return nextInvoiceOf(self); });
    auto asking = dialog->ask();
    const std::optional<QString> result = co_await guarded(asking);
    if (result) router().replaceAll(handposroute::kHome);
}
