/*
 * Lists the members of the order, food, tax, average, cake and discount records for the record
 * macros. Summary records name their detail records through a details member, so a nested type
 * needs its own list as well.
 */
#include "models/general/closeout/order_summary.h"

#include "models/record_impl.h"

// BasicSummary and TotalSummary differ only in the last member, amount against total. A KV_FIELD
// must repeat the member's spelling exactly, as with orderDisount in FoodSales below; renaming a
// member means changing the header and this list together, along with other code that uses it.
KV_RECORD(BasicSummary, KV_FIELD(name), KV_FIELD(count), KV_FIELD(amount))

KV_RECORD(TotalSummary, KV_FIELD(name), KV_FIELD(count), KV_FIELD(total))

KV_RECORD(OrderSummaryDetail, KV_FIELD(name), KV_FIELD(count), KV_FIELD(discount), KV_FIELD(deliveryFee),
          KV_FIELD(serviceCharge), KV_FIELD(subtotal), KV_FIELD(tax), KV_FIELD(tips), KV_FIELD(total))

KV_RECORD(OrderSummary, KV_FIELD(name), KV_FIELD(count), KV_FIELD(discount), KV_FIELD(deliveryFee),
          KV_FIELD(serviceCharge), KV_FIELD(subtotal), KV_FIELD(tax), KV_FIELD(tips), KV_FIELD(total),
          KV_FIELD(details))

KV_RECORD(FoodSaleDetail, KV_FIELD(name), KV_FIELD(count), KV_FIELD(tax), KV_FIELD(subtotal), KV_FIELD(itemDiscount),
          KV_FIELD(total))

KV_RECORD(FoodSales, KV_FIELD(count), KV_FIELD(subtotal), KV_FIELD(itemDiscount), KV_FIELD(orderDisount),
          KV_FIELD(total), KV_FIELD(tax), KV_FIELD(tips), KV_FIELD(totalNetSales), KV_FIELD(details))

KV_RECORD(TaxSummary, KV_FIELD(count), KV_FIELD(total), KV_FIELD(details))

KV_RECORD(TaxInfo, KV_FIELD(taxableCount), KV_FIELD(taxableAmount), KV_FIELD(nonTaxableCount),
          KV_FIELD(nonTaxableAmount))

KV_RECORD(AverageSales, KV_FIELD(orderCount), KV_FIELD(perOrder), KV_FIELD(dineinCount), KV_FIELD(perDinein))

KV_RECORD(CakeDetail, KV_FIELD(orderNum), KV_FIELD(item), KV_FIELD(amount), KV_FIELD(deposit))

KV_RECORD(CakeSummary, KV_FIELD(count), KV_FIELD(total), KV_FIELD(deposit), KV_FIELD(details))

KV_RECORD(DiscountDetail, KV_FIELD(type), KV_FIELD(orderNum), KV_FIELD(subtotal), KV_FIELD(discount))
