#pragma once

// One-tap cash amounts of the payment pages, in whole cents, and the card-order page's column of
// them.

#include <functional>
#include <optional>

#include <QList>
#include <QWidget>

#include "models/general/order/order.h"
#include "models/general/setting/tips_setting.h"

namespace quick_cash {

// The order's price when paid in cash under a cash discount (0 when the store gives none), at
// most the balance.
qint64 cashDiscountPriceCents(const Order& order, const std::optional<TipsSetting>& tips);

// The cash view's denomination amounts: for 1, 5, 10, 20, 50 and 100 the balance rounded up to
// that note, each value once, at most `limit` of them.
QList<qint64> cashViewAmounts(qint64 balanceCents, int limit);

// The card-order page's amounts: the smallest multiple of each note that is at least the
// balance in whole dollars and at least the note, rising, at most five.
QList<qint64> cardOrderAmounts(double balance);

}  // namespace quick_cash

// The card-order page's quick-cash column: "QuickCash-<cents>" buttons that hand their amount
// to `onChosen`.
class PaymentQuickCashWidget : public QWidget {
    Q_OBJECT
public:
    PaymentQuickCashWidget(double balance, std::function<void(double)> onChosen, QWidget* parent = nullptr);
};
