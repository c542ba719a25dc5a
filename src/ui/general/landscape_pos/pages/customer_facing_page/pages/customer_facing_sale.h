#pragma once

// The card sale of the customer-facing pages: what is shown for the chosen tip, and the sale of
// the order's CardSale with the approval kept in the run for the pages after it.

#include <QString>

#include <qcorotask.h>

#include "models/general/order/order.h"
#include "services/flows/card_charge.h"
#include "services/flows/card_sale.h"
#include "ui/general/landscape_pos/pages/customer_facing_page/pages/customer_facing_run.h"
#include "ui/kit/page_context.h"

struct TipsSetting;

namespace customerfacing {

inline const QString kMagtek = QStringLiteral("magtek");
inline const QString kCodepay = QStringLiteral("codepay");

// The amounts of a sale for the chosen tip (the order's own tips left out).
struct SaleAmounts {
    double base = 0;       // charged without tip and surcharge
    double surcharge = 0;  // cut to cents
    double tip = 0;        // the order's unpaid tips plus the chosen tip
};
SaleAmounts saleAmounts(const TipsSetting* tips, const Order& order, double paymentAmount, bool isPartialPayment,
                        double chosenTip);

// The sale the next attempt sends for the chosen tip: the one of unknown outcome again, else a
// new one.
CardSale::Sale nextSale(ProviderContainer& container, const CustomerFacingRun& run, const Order& order,
                        double chosenTip);

// Runs `sale` through the counter's customer-facing card flow; an approval is kept in the run.
QCoro::Task<Charge> runSale(PageContext context, QPointer<CustomerFacingRun> run, CardSale::Sale sale);

}  // namespace customerfacing
