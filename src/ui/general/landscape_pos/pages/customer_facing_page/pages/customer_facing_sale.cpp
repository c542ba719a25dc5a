#include "ui/general/landscape_pos/pages/customer_facing_page/pages/customer_facing_sale.h"

#include "extensions/cents.h"
#include "models/orvo/data/data.h"
#include "providers/held_orders.h"
#include "providers/taking_order.h"
#include "services/orvo/store_snapshot_provider.h"

namespace customerfacing {

SaleAmounts saleAmounts(const TipsSetting* tips, const Order& order, double paymentAmount, bool isPartialPayment,
                        double chosenTip)
{
    const CardSale::Amounts amounts = CardSale::customerFacingAmounts(
        tips, order, Cents::fromAmount(paymentAmount), isPartialPayment, Cents::fromAmount(chosenTip));
    return {Cents::toAmount(amounts.baseCents), Cents::toAmount(amounts.surchargeCents), Cents::toAmount(amounts.tipCents)};
}

CardSale::Sale nextSale(ProviderContainer& container, const CustomerFacingRun& run, const Order& order, double chosenTip)
{
    const StoreSnapshotPtr store = container.read(storeSnapshotProvider);
    const TipsSetting* tips = store && store->data() && store->data()->tipsSetting ? &*store->data()->tipsSetting : nullptr;
    const CardSale::Amounts amounts = CardSale::customerFacingAmounts(
        tips, order, Cents::fromAmount(run.paymentAmount), run.isPartialPayment, Cents::fromAmount(chosenTip));
    return cardSaleFor(container, order.id)->next(amounts, CardSale::promptsOnTerminal(order));
}

QCoro::Task<SaleOutcome> runSale(PageContext context, QPointer<CustomerFacingRun> run, CardSale::Sale sale)
{
    SaleOutcome outcome;
    const OrderPtr order = context.container->read(takingOrderProvider);
    if (!run || !order) co_return outcome;
    auto charging = cardSaleFor(*context.container, order->id)->charge(sale, CardSale::orderLedger(heldTakingOrder(*context.container)));
    const CardSale::Outcome charged = co_await charging;  // unguarded: not a member; a free function; the run through its pointer
    outcome.result = charged.terminal;
    outcome.recorded = charged.result == CardSale::Result::Recorded;
    outcome.refused = charged.result == CardSale::Result::Refused;
    if (charged.result == CardSale::Result::NotRecorded) outcome.notRecorded = charged.approval;
    if (run && charged.approval) run->cardTransaction = charged.approval->transaction();
    co_return outcome;
}

}  // namespace customerfacing
