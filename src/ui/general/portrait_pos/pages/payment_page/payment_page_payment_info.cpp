#include "ui/general/portrait_pos/pages/payment_page/payment_page_payment_info.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <exception>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>
#include <QtMath>

#include "platform/run_for.h"
#include "providers/taking_order.h"
#include "services/orvo/order_service.h"
#include "ui/general/portrait_pos/pages/payment_page/payment_action_panel.h"
#include "ui/general/portrait_pos/pages/payment_page/payment_invoice_carousel.h"
#include "ui/general/portrait_pos/pages/payment_page/payment_tile.h"
#include "ui/general/portrait_pos/widgets/handpos_look.h"
#include "ui/general/portrait_pos/widgets/payment_info_details.h"
#include "ui/kit/guarded.h"
#include "ui/kit/load_state.h"
#include "ui/kit/scale.h"
#include "ui/kit/style.h"
#include "ui/shared_widgets/payment_scroll_box.h"
#include "utils/bounded_text.h"
#include "utils/log_service.h"
#include "utils/math_utils.h"
#include "utils/translator.h"

using handpos::px;

namespace {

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

// Orders compare by everything they hold.
bool sameEntries(const QList<Order>& fresh, const QList<Order>& current)
{
    QList<Json> held;
    for (const Order& o : current) held.append(o.toJson());
    return std::all_of(fresh.begin(), fresh.end(), [&](const Order& v) { return held.contains(v.toJson()); });
}

}  // namespace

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
    return std::any_of(m_carouselOrders.begin(), m_carouselOrders.end(),
                       [&](const Order& o) { return o.id == held.id && o.toJson() == held.toJson(); });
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

void PaymentPagePaymentInfo::finishLoad()
{
    m_load->finish();
}

bool PaymentPagePaymentInfo::loadFailed() const
{
    return m_load->hasFailed();
}

bool PaymentPagePaymentInfo::loading() const
{
    return m_load->isLoading();
}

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
        readings.push_back(invoice.id == locking ? lockedOrRead(m_context.container->notifier(takingOrderProvider),
                                                                orders, invoice.id, lockAnswer)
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
    const bool same =
        !loaded.isEmpty() && loaded.size() == m_carouselOrders.size() && sameEntries(loaded, m_carouselOrders);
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
        QSizePolicy keepsPlace = tab->sizePolicy();
        keepsPlace.setRetainSizeWhenHidden(true);
        tab->setSizePolicy(keepsPlace);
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
        // Laid out and fitted in the strip before they are shown: left to the layout's queued
        // show and posted requests, the tabs were painted once squeezed into the strip's old
        // width and again in their places.
        m_tabRow->activate();
        QCoreApplication::sendPostedEvents(m_strip, QEvent::LayoutRequest);
        // The tabs in view now, the ones past the strip's edge (kept in their places while
        // hidden) once the frame with the checks is out, as the carousel's neighbours are:
        // styling a tab as it is shown is most of its cost.
        const int edge = m_strip->offset() + std::max(m_strip->width(), qCeil(kit::screenSize().width()));
        QList<QPointer<PaymentTile>> later;
        for (PaymentTile* tab : m_tabTiles) {
            if (tab->x() < edge) {
                tab->show();
            } else {
                // Hidden on purpose: the strip's own showing would show it with the others.
                tab->hide();
                later.append(tab);
            }
        }
        const auto showLater = [later] {
            for (const QPointer<PaymentTile>& tab : later)
                if (tab) tab->show();
        };
        // On the loop's turn after the carousel's next frame, as its neighbours are made.
        if (!later.isEmpty())
            connect(m_carousel, &PaymentInvoiceCarousel::painted, this, showLater,
                    Qt::ConnectionType(Qt::QueuedConnection | Qt::SingleShotConnection));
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
