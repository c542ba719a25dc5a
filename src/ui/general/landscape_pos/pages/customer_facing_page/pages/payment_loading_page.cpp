/*
 * Runs the Codepay sale that the tip page has left in the run, showing only a spinner meanwhile.
 * Being shown and a change of the pending sale both lead to the same start check, which lets one
 * reference start once per showing. The result picks the next page: the signature for a recorded
 * sale, otherwise the tip page again, with an alert where the failure has not been told yet.
 */
#include "ui/general/landscape_pos/pages/customer_facing_page/pages/payment_loading_page.h"

#include <QVBoxLayout>

#include "extensions/cents.h"
#include "providers/taking_order.h"
#include "ui/general/landscape_pos/pages/customer_facing_page/pages/customer_facing_run.h"
#include "ui/general/landscape_pos/pages/customer_facing_page/pages/customer_facing_sale.h"
#include "ui/general/landscape_pos/widgets/card_tender.h"
#include "ui/kit/spinner.h"
#include "ui/kit/style.h"
#include "ui/shared_widgets/status_alerts.h"

PaymentLoadingPage::PaymentLoadingPage(const PageContext& context, CustomerFacingRun* runState, QWidget* parent)
    : Page(context, parent), m_run(runState)
{
    setObjectName(QStringLiteral("PaymentLoadingPage"));
    setKind(this, "panel");
    m_spinner = new Spinner(this, r(80));  // action: the card sale runs
    m_spinner->setObjectName(QStringLiteral("PaymentLoadingPageSpinner"));
    auto* column = new QVBoxLayout(this);
    column->addStretch(1);
    column->addWidget(m_spinner, 0, Qt::AlignCenter);
    column->addStretch(1);
    if (m_run)
        connect(m_run, &CustomerFacingRun::pendingSaleChanged, this, [this] {
            // The tip page sets the sale before it asks for this page, so the signal can come
            // while the page is hidden. It is ignored then, and showEvent starts the sale.
            if (isVisible()) startIfNew();
        });
}

void PaymentLoadingPage::applyTheme(const AppTheme& theme)
{
    m_spinner->setColor(theme.primary);
}

void PaymentLoadingPage::showEvent(QShowEvent* event)
{
    Page::showEvent(event);
    startIfNew();
}

void PaymentLoadingPage::hideEvent(QHideEvent* event)
{
    // A sale sent again keeps its reference; the next showing runs it.
    m_started.clear();
    Page::hideEvent(event);
}

void PaymentLoadingPage::startIfNew()
{
    if (!m_run || !m_run->pendingReferenceNumber || *m_run->pendingReferenceNumber == m_started) return;
    // Noted before the sale starts, so a second trigger with the same reference during this
    // showing does not charge again.
    m_started = *m_run->pendingReferenceNumber;
    run([this] { return onPayment(); }, {}, {}, {.what = QStringLiteral("customer-facing Codepay sale")});
}

QCoro::Task<> PaymentLoadingPage::onPayment()
{
    const PageContext ctx = context();
    QPointer<CustomerFacingRun> run = m_run;
    const OrderPtr order = ctx.container->read(takingOrderProvider);
    if (!run || !order) co_return;
    // The sale is put together again from the run's fields, with amounts turned back into cents.
    // The run does not carry dineinOverride, so it is worked out from the order.
    CardSale::Sale sale;
    sale.reference = run->pendingReferenceNumber.value_or(QString());
    sale.amountCents = Cents::fromAmount(run->pendingAmount.value_or(0));
    sale.tipCents = Cents::fromAmount(run->pendingTip.value_or(0));
    sale.surchargeCents = Cents::fromAmount(run->pendingSurcharge.value_or(0));
    sale.dineinOverride = CardSale::promptsOnTerminal(*order);

    auto selling = customerfacing::runSale(ctx, run, sale);
    const Charge charged = co_await guarded(selling);
    if (!run) co_return;
    if (charged.result == CardSale::Result::Recorded) {
        run->jumpToPage(CustomerFacingRun::kSignature);
        co_return;
    }
    // The page changes first, so an alert comes up over the tip page, where the customer can try
    // again. A refused sale returns without a message from here.
    run->jumpToPage(CustomerFacingRun::kTip);
    if (charged.result == CardSale::Result::Refused) co_return;
    // An approval the order server did not take has been told by the order server already.
    if (run->cardTransaction) co_return;
    FailedAlert::show(ctx, charged.message.isEmpty() ? CardTender::kUnknownError : charged.message);
}
