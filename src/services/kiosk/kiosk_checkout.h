#pragma once

// What the kiosk's cart review shows and where its check-out leads: the money rows of the order,
// the texts of one cart line, and the routing to the table number, the payment choice, the tip
// page of a card payment, or a cash settlement.

#include <optional>

#include <QList>
#include <QString>
#include <QStringList>

#include <qcorotask.h>

#include "models/dto/order/order_server_answers.h"
#include "models/general/order/order.h"

class ProviderContainer;
class StoreSnapshot;

namespace kioskcheckout {

inline const QString kCheckoutFailed =
    QStringLiteral("An error occurred during checkout. Please return to the start and place your order again.");

// One row of the cart's money summary; `label` is a translation key unless `labelIsKey` is false
// (a promotion's own name).
struct SummaryRow {
    QString label;
    bool labelIsKey = true;
    QString amount;
    bool error = false;  // discounts and promotions
    bool total = false;
    bool operator==(const SummaryRow&) const = default;
};
QList<SummaryRow> summaryRows(const Order& order);
// The sum of the quantities of the first seat's lines.
int itemCount(const Order& order);
bool hasLines(const Order& order);
// The first seat's lines; none without a seat.
QList<OrderDetail> cartLines(const Order& order);

struct CartLineText {
    QString name;            // with " (<variant>)" when the line has a variant
    QStringList promotions;  // "Promo: <name>"
    QString modifiers;       // "" without modifiers
    QStringList combo;       // one per combo line
    QString note;
    QString price;                 // the line's subtotal as money
    QStringList promotionAmounts;  // "- $x.xx" per promotion with an amount, when the first has one
};
CartLineText cartLine(const OrderDetail& line, const StoreSnapshot& store, int language);

enum class Next { TrackingNumber, Payment, Tips, Cash };
// The payment routing that check-out and the table-number page share.
Next paymentRoute(bool acceptCashPmt, bool acceptCard);
// Check-out once the order is valid: a dine-in order in table-tracker mode asks its table first.
Next checkoutRoute(const QString& orderType, bool tableTrackerMode, bool acceptCashPmt, bool acceptCard);
// The order server's check of the window's held order; none when the check itself failed.
QCoro::Task<std::optional<OrderInvalidResponse>> checkHeldOrder(ProviderContainer& window);
// The toast of a check that did not pass; none when the order is valid.
std::optional<QString> checkoutToast(const std::optional<OrderInvalidResponse>& answer);

}  // namespace kioskcheckout
