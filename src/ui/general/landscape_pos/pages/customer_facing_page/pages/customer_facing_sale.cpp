/*
 * Joins the customer-facing pages to the card flow: amounts held as doubles are turned into cents
 * on the way in and back on the way out, while pricing, the choice of sale and the charge itself
 * are left to CardSale and countercard.
 */
#include "ui/general/landscape_pos/pages/customer_facing_page/pages/customer_facing_sale.h"

#include "extensions/cents.h"
#include "providers/held_orders.h"
#include "services/flows/counter_card.h"

namespace customerfacing {

SaleAmounts saleAmounts(const TipsSetting* tips, const Order& order, double paymentAmount, bool isPartialPayment,
                        double chosenTip)
{
    const CardSale::Amounts amounts = CardSale::customerFacingAmounts(tips, order, Cents::fromAmount(paymentAmount),
                                                                      isPartialPayment, Cents::fromAmount(chosenTip));
    return {Cents::toAmount(amounts.baseCents), Cents::toAmount(amounts.surchargeCents),
            Cents::toAmount(amounts.tipCents)};
}

CardSale::Sale nextSale(ProviderContainer& container, const CustomerFacingRun& run, const Order& order,
                        double chosenTip)
{
    return countercard::facingSale(container, order, Cents::fromAmount(run.paymentAmount), run.isPartialPayment,
                                   Cents::fromAmount(chosenTip));
}

QCoro::Task<Charge> runSale(PageContext context, QPointer<CustomerFacingRun> run, CardSale::Sale sale)
{
    if (!run) co_return Charge{};
    auto charging = countercard::chargeFacing(context.container, heldTakingOrder(*context.container), sale);
    const Charge charged = co_await charging;  // unguarded: not a member; a free function; the run through its pointer
    // The run can be gone by the time the charge returns, so it is tested again here. An approval
    // is stored whatever the result, which lets the pages tell a failure after an approval from
    // one without.
    if (run && charged.approval) run->cardTransaction = charged.approval->transaction();
    co_return charged;
}

}  // namespace customerfacing
