/*
 * Tells the guest that a card payment has to be finished at the cashier, and carries out the steps
 * around that message. The kioskcard helpers supply the picture, button look and charged amount,
 * the first two of which the dialog here uses itself. Both buttons of the dialog end in
 * answer(true), the print button only after its receipt has gone through. kioskApprovalNotRecorded
 * runs in a fixed order: get an order number, print, show the dialog, then unlock the order and
 * return to the first page.
 */
#include "ui/general/portrait_kiosk/widgets/kiosk_card_failure.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "constants/order_status.h"
#include "extensions/cents.h"
#include "models/orvo/payment/cc_transaction_response.h"
#include "platform/run_for.h"
#include "providers/payment_adjustments.h"
#include "providers/shared_state_providers.h"
#include "services/flows/self_order_card.h"
#include "services/http/api_service/order_api/order_api.h"
#include "services/orvo/lock_service.h"
#include "services/orvo/order_service.h"
#include "services/print_service/print_service.h"
#include "ui/general/portrait_kiosk/widgets/kiosk_look.h"
#include "ui/kit/debounce.h"
#include "ui/kit/guarded.h"
#include "ui/kit/page.h"
#include "ui/kit/palette.h"
#include "ui/kit/scale.h"
#include "ui/kit/style.h"
#include "ui/kit/theme.h"
#include "ui/shared_widgets/status_alerts.h"
#include "ui/shell/router.h"
#include "utils/assets.h"

namespace kioskcard {

QLabel* warningPicture(QWidget* parent, int size)
{
    auto* warning = new QLabel(parent);
    warning->setPixmap(QPixmap(assetPath(QStringLiteral("images/warning.png")))
                           .scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    warning->setAlignment(Qt::AlignCenter);
    return warning;
}

ButtonOptions okLook(std::function<void()> action)
{
    ButtonOptions ok;
    ok.width = qRound(kit::wf(300));
    ok.height = qRound(kit::hf(100));
    ok.fontSize = 40;
    ok.fontWeight = QFont::Bold;
    ok.action = std::move(action);
    return ok;
}

double chargedTotal(ProviderContainer& container, double tip)
{
    const Order order = container.notifier(orderServiceProvider)->state();
    if (orderPaid(order)) return order.totalAmount;
    return Cents::toAmount(Cents::fromAmount(order.totalAmount) + Cents::fromAmount(tip) +
                           Cents::fromAmount(container.read(surchargeDiscountNotifierProvider).surcharge));
}

}  // namespace kioskcard

KioskCardCashierDialog::KioskCardCashierDialog(const PageContext& context, Order order, bool offerPrint)
    : KioskExclusiveDialog(context), m_order(std::move(order))
{
    setObjectName(QStringLiteral("KioskCardCashierDialog"));
    setKind(this, "roundCard");
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(w(60), h(50), w(60), h(50));
    column->setSpacing(h(30));
    m_title = kiosklook::label(this, QStringLiteral("KioskCardCashierDialogTitle"), 44, QFont::Bold, kit::black87,
                               Qt::AlignCenter);
    column->addWidget(m_title);
    column->addWidget(kioskcard::warningPicture(this, r(160)));
    auto* number = kiosklook::label(this, QStringLiteral("KioskCardCashierDialogNumber"), 90, QFont::Black,
                                    currentTheme().primary, Qt::AlignCenter);
    const QString orderNumber = m_order.orderNumber;
    // Without a number the label stays blank rather than showing a lone "# ".
    number->setText(orderNumber.isEmpty() ? QString() : QStringLiteral("# ") + orderNumber);
    column->addWidget(number);
    m_proceed = kiosklook::label(this, QStringLiteral("KioskCardCashierDialogProceed"), 36, QFont::Normal, kit::black87,
                                 Qt::AlignCenter);
    m_proceed->setWordWrap(true);
    column->addWidget(m_proceed);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    m_ok = new Button(kioskcard::okLook([this] { answer(true); }), this);
    m_ok->setObjectName(QStringLiteral("KioskCardCashierDialogOk"));
    row->addWidget(m_ok);
    if (offerPrint) {
        // The stretches become 1, 2, 1 around two buttons: 400 spare pixels leave 100 at each side
        // and 200 between. Without the print button they are 1 and 1, which centres "ok".
        row->addStretch(2);
        m_print = new Button(kioskcard::okLook([this] {
                                 Debouncer::run(QStringLiteral("printCashReceipt"), kPrintDebounceMs, this, [this] {
                                     // The debounce only deals with taps close together; this flag
                                     // also stops a tap that comes while a slow print is still
                                     // running. Only a failure clears it, so the guest can try
                                     // again, while a success closes the dialog.
                                     if (m_printing) return;
                                     m_printing = true;
                                     runFor(
                                         this, [this] { return print(); }, {},
                                         [this](const RunFailure&) { m_printing = false; },
                                         {.what = QStringLiteral("kiosk unpaid receipt")});
                                 });
                             }),
                             this);
        m_print->setObjectName(QStringLiteral("KioskCardCashierDialogPrint"));
        row->addWidget(m_print);
    }
    row->addStretch(1);
    column->addLayout(row);
}

QSize KioskCardCashierDialog::sizeHint() const
{
    return sizeForWidth(w(820));
}

void KioskCardCashierDialog::retranslate()
{
    m_title->setText(text(QStringLiteral("kiosk.creditCard.paymentFailed")));
    m_proceed->setText(text(QStringLiteral("kiosk.creditCard.proceedToCashier")));
    m_ok->setLabel(text(QStringLiteral("ok")));
    // The print button exists only when the caller offered printing.
    if (m_print) m_print->setLabel(text(QStringLiteral("kiosk.creditCard.printOrder")));
}

QCoro::Task<> KioskCardCashierDialog::print()
{
    auto printing = PrintService::printOrder(m_order);
    co_await guardedBy(this, printing);
    // Reached only when printing ended without an exception. A failed print skips it, so the
    // dialog stays open and the failure callback of the print button runs.
    answer(true);
}

QCoro::Task<> kioskApprovalNotRecorded(Page* page, std::optional<PaymentResponse> approval)
{
    // Kept as a pointer of its own because the unlock at the end belongs to the container, not to
    // the page, which replaceAll takes away.
    ProviderContainer* c = &page->container();
    Order order = c->notifier(orderServiceProvider)->state();
    // The receipt and the dialog both show the number, so an order that has none gets one before
    // either is made.
    if (order.orderNumber.isEmpty()) {
        auto numbering = OrderApi().getSeqNumber();
        order = co_await guardedBy(page, numbering);
    }
    auto printing = selforder::printWithApproval(order, approval);
    co_await guardedBy(page, printing);
    // No print button is offered, since the receipt was printed just above.
    auto* dialog = new KioskCardCashierDialog(page->context(), order, false);
    FailedAlert::toldByDialog(dialog);  // the cashier card tells it
    auto asking = showPortraitKioskExclusiveDialog(dialog);
    const std::optional<bool> answer = co_await guardedBy(page, asking);
    // No answer, or false as when another exclusive dialog takes this one's place, leaves the
    // order locked and the page where it is.
    if (!answer || !*answer) co_return;
    // The unlock is started but not awaited, so the return to the first page does not depend on
    // how long it takes.
    runFor(c, [c] { return c->notifier(lockServiceProvider)->unlockOrder(); }, {}, {},
           {.what = QStringLiteral("kiosk unlock after a card failure")});
    page->router().replaceAll(QStringLiteral("/"));
}
