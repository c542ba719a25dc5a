#include "models/general/closeout/order_summary.h"

#include "models/record_impl.h"

KV_RECORD(BasicSummary,
          KV_FIELD(name, "name"),
          KV_FIELD(count, "count"),
          KV_FIELD(amount, "amount"))

KV_RECORD(TotalSummary,
          KV_FIELD(name, "name"),
          KV_FIELD(count, "count"),
          KV_FIELD(total, "total"))

KV_RECORD(OrderSummaryDetail,
          KV_FIELD(name, "name"),
          KV_FIELD(count, "count"),
          KV_FIELD(discount, "discount"),
          KV_FIELD(deliveryFee, "deliveryFee"),
          KV_FIELD(serviceCharge, "serviceCharge"),
          KV_FIELD(subtotal, "subtotal"),
          KV_FIELD(tax, "tax"),
          KV_FIELD(tips, "tips"),
          KV_FIELD(total, "total"))

KV_RECORD(OrderSummary,
          KV_FIELD(name, "name"),
          KV_FIELD(count, "count"),
          KV_FIELD(discount, "discount"),
          KV_FIELD(deliveryFee, "deliveryFee"),
          KV_FIELD(serviceCharge, "serviceCharge"),
          KV_FIELD(subtotal, "subtotal"),
          KV_FIELD(tax, "tax"),
          KV_FIELD(tips, "tips"),
          KV_FIELD(total, "total"),
          KV_FIELD(details, "details"))

KV_RECORD(FoodSaleDetail,
          KV_FIELD(name, "name"),
          KV_FIELD(count, "count"),
          KV_FIELD(tax, "tax"),
          KV_FIELD(subtotal, "subtotal"),
          KV_FIELD(itemDiscount, "itemDiscount"),
          KV_FIELD(total, "total"))

KV_RECORD(FoodSales,
          KV_FIELD(count, "count"),
          KV_FIELD(subtotal, "subtotal"),
          KV_FIELD(itemDiscount, "itemDiscount"),
          KV_FIELD(orderDisount, "orderDisount"),
          KV_FIELD(total, "total"),
          KV_FIELD(tax, "tax"),
          KV_FIELD(tips, "tips"),
          KV_FIELD(totalNetSales, "totalNetSales"),
          KV_FIELD(details, "details"))

KV_RECORD(TaxSummary,
          KV_FIELD(count, "count"),
          KV_FIELD(total, "total"),
          KV_FIELD(details, "details"))

KV_RECORD(TaxInfo,
          KV_FIELD(taxableCount, "taxableCount"),
          KV_FIELD(taxableAmount, "taxableAmount"),
          KV_FIELD(nonTaxableCount, "nonTaxableCount"),
          KV_FIELD(nonTaxableAmount, "nonTaxableAmount"))

KV_RECORD(AverageSales,
          KV_FIELD(orderCount, "orderCount"),
          KV_FIELD(perOrder, "perOrder"),
          KV_FIELD(dineinCount, "dineinCount"),
          KV_FIELD(perDinein, "perDinein"))

KV_RECORD(CakeDetail,
          KV_FIELD(orderNum, "orderNum"),
          KV_FIELD(item, "item"),
          KV_FIELD(amount, "amount"),
          KV_FIELD(deposit, "deposit"))

KV_RECORD(CakeSummary,
          KV_FIELD(count, "count"),
          KV_FIELD(total, "total"),
          KV_FIELD(deposit, "deposit"),
          KV_FIELD(details, "details"))

KV_RECORD(DiscountDetail,
          KV_FIELD(type, "type"),
          KV_FIELD(orderNum, "orderNum"),
          KV_FIELD(subtotal, "subtotal"),
          KV_FIELD(discount, "discount"))
