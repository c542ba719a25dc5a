#include "ui/general/landscape_pos/pages/customer_facing_page/pages/customer_facing_sale.h"

#include "models/orvo/data/data.h"
#include "platform/provider/async_value.h"
#include "providers/taking_order.h"
#include "services/orvo/payment_terminal_service.h"
#include "services/orvo/store_snapshot_provider.h"
#include "ui/general/landscape_pos/pages/payment_page/dialog/tender_view_parts.h"
#include "utils/log_service.h"

namespace customerfacing {

namespace {
using tenderview::toCents;
double fromCents(qint64 cents) { return double(cents) / 100; }
}  // namespace

SaleAmounts saleAmounts(const TipsSetting* tips, const Order& order, double paymentAmount, bool isPartialPayment,
                        double chosenTip)
{
    const qint64 tipsRemaining = toCents(order.getTipsRemaining());
    const qint64 base = isPartialPayment ? toCents(paymentAmount) : toCents(order.balanceAmount) - tipsRemaining;
    // Tips and gratuity carry no surcharge.
    const qint64 surchargeBase =
        isPartialPayment ? toCents(paymentAmount) : base - toCents(order.getGratuityRemaining());
    SaleAmounts out;
    out.base = fromCents(base);
    out.surcharge = CardTender::cardSurchargeOnBase(tips, fromCents(surchargeBase));
    out.tip = fromCents(tipsRemaining + toCents(chosenTip));
    return out;
}

CardTender::Sale nextSale(const CustomerFacingRun& run, const Order& order, double chosenTip)
{
    if (run.unsettledSale) {
        LogService::info(
            QStringLiteral("Card sale %1 sent again: its outcome was unknown").arg(run.unsettledSale->reference));
        return *run.unsettledSale;
    }
    const auto data = currentStoreData();
    const SaleAmounts amounts = saleAmounts(data && data->tipsSetting ? &*data->tipsSetting : nullptr, order,
                                            run.paymentAmount, run.isPartialPayment, chosenTip);
    CardTender::Sale sale;
    sale.reference = CardTender::newReference();
    sale.surcharge = amounts.surcharge;
    sale.amount = fromCents(toCents(amounts.base) + toCents(amounts.surcharge));
    sale.tip = amounts.tip;
    sale.dineinOverride = order.getOrderType() != QLatin1String("dinein");
    return sale;
}

QCoro::Task<SaleOutcome> runSale(PageContext context, QPointer<CustomerFacingRun> run, CardTender::Sale sale)
{
    SaleOutcome outcome;
    if (!run) co_return outcome;
    const bool again = run->cardTransaction.has_value();
    if (again) {
        // The card was charged already; only the order server's record is missing.
        LogService::info(QStringLiteral("Card payment %1 recorded again").arg(run->cardTransaction->ecrRefNum.value_or(QString())));
        outcome.result.success = true;
    } else {
        auto pay = PaymentTerminalService::payCC(sale.reference, sale.amount, sale.tip, sale.dineinOverride);
        outcome.result = co_await pay;
        if (!run) co_return outcome;
        PaymentTerminalService::keepWhileUnknown(run->unsettledSale, sale, outcome.result);
        if (!outcome.result.success || !outcome.result.paymentResponse) co_return outcome;
        run->cardTransaction =
            CreditCardTransaction::fromPaymentResponse(*outcome.result.paymentResponse, sale.surcharge);
    }
    auto recording = CardTender::recordApproval(context, *run->cardTransaction, again);
    outcome.recorded = co_await recording;
    co_return outcome;
}

}  // namespace customerfacing
