#pragma once

// The card sale of the customer-facing pages: what is charged for the chosen tip, the sale on
// the terminal and the record it leaves on the order.

#include <optional>

#include <QString>

#include <qcorotask.h>

#include "models/dto/order/payment_result.h"
#include "models/general/order/order.h"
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

// The sale to send: the one of unknown outcome again, else a new one with a new reference.
CardTender::Sale nextSale(const CustomerFacingRun& run, const Order& order, double chosenTip);

struct SaleOutcome {
    PaymentResult result;
    bool recorded = false;  // approved and recorded on the order
};
// Runs `sale` on the device's terminal; an approval is kept in the run and recorded on the
// order. A sale whose outcome stays unknown is kept for the next attempt.
QCoro::Task<SaleOutcome> runSale(PageContext context, QPointer<CustomerFacingRun> run, CardTender::Sale sale);

}  // namespace customerfacing
