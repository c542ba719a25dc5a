#include "ui/general/portrait_pos/pages/payment_page/portrait_pos_payment_page.h"

#include <algorithm>
#include <exception>
#include <optional>

#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>

#include "constants/order_status.h"
#include "providers/taking_order.h"
#include "ui/general/portrait_pos/pages/payment_page/payment_complete_dialog.h"
#include "ui/general/portrait_pos/widgets/handpos_header_bar.h"
#include "ui/general/portrait_pos/widgets/handpos_look.h"
#include "ui/general/portrait_pos/widgets/portrait_pos_routes.h"
#include "ui/kit/load_state.h"
#include "ui/kit/palette.h"
#include "ui/kit/style.h"
#include "ui/kit/theme.h"
#include "ui/shell/router.h"
#include "utils/assets.h"
#include "utils/bounded_text.h"
#include "utils/log_service.h"

using handpos::px;

namespace {

bool sameEntries(const QList<SimpleOrder>& fresh, const QList<SimpleOrder>& current)
{
    return std::all_of(fresh.begin(), fresh.end(), [&](const SimpleOrder& v) { return current.contains(v); });
}

}  // namespace

PortraitPosPaymentPage::PortraitPosPaymentPage(const PageContext& context) : Page(context)
{
    setObjectName(QStringLiteral("PortraitPosPaymentPage"));
    // White from its own palette, not the sheet: an opaque page spares the window's fill under it.
    fillBackground(this, kit::white);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_header = new HandposOrderHeaderBar(
        context, [this] { onBack(); }, nullptr, this);
    column->addWidget(m_header);
    // The page waits for the order it pays (its opener reads it). The body is made in its place.
    m_orderLoad =
        handpos::loadState(nullptr, this, QStringLiteral("PortraitPosPaymentOrderLoad"), LoadState::Views::OnDemand);
    // No look of its own: the page's white lies under it, and the same white again was one more
    // fill of nearly the whole window in every frame.
    m_body = new QWidget(m_orderLoad->contentPlace());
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
    if (order)
        m_orderLoad->finish();
    else if (!m_orderLoad->isLoading() && !m_orderLoad->hasFailed())
        m_orderLoad->begin();
    m_body->setVisible(bool(order));
    const OrderStatusText status = order ? order->orderStatus : OrderStatusText();
    if (bool(order) != m_hadOrder || status != m_lastStatus) {
        m_hadOrder = bool(order);
        m_lastStatus = status;
        run([this] { return init(); }, {}, {}, {.what = QStringLiteral("payment invoices")});
    }
    if (!order) return;
    const bool paid = orderPaid(*order);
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
    m_bottom = new PaymentPageBottom(
        context(), [this] { return onCompletePayment(); }, m_bottomSlot);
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
        auto reading = container().notifier(takingOrderProvider)->invoices();
        list = co_await guarded(reading);
    } catch (const std::exception& e) {
        // Without its invoices the page has nothing to pay: say so, with a way to try again.
        LogService::info(QStringLiteral("Payment invoices not read: ") + exceptionText(e));
        m_info->showLoadFailure(
            [this] { run([this] { return init(); }, {}, {}, {.what = QStringLiteral("payment invoices")}); });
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
            run([orders, first] { return orders->subscribeToOrder(first); }, {}, {},
                {.what = QStringLiteral("lock first invoice")});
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
    auto reading = container().notifier(takingOrderProvider)->invoices();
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
