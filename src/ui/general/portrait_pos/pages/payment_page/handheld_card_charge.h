#pragma once

// What one handheld card payment sends to the terminal, worked out from the held order, the
// amount entered and the tip chosen; all in cents.

#include <optional>

#include <QString>

#include "services/flows/card_sale.h"

struct TipsSetting;
class Order;

namespace HandheldCardCharge {

// The card tender's own permission number.
inline constexpr int kCreditCard = 3;

// The entered amount (or the balance less the tips still open), capped at what may be charged;
// the surcharge on the capped amount; the chosen tip, else the open tips the charge can carry.
CardSale::Amounts amounts(const TipsSetting* tips, const Order& order, qint64 enteredCents, std::optional<double> tip);
// The total the tip page shows: the entered amount (or the balance less the order's tips) with
// its surcharge.
qint64 tipPageTotalCents(const TipsSetting* tips, const Order& order, qint64 enteredCents);
// "<order>[-<check>][-<earlier card payments>]".
QString invoiceNumber(const Order& order);
// 16 hexadecimal characters of the name-based UUID of the clock's microseconds and the terminal.
QString reference(qint64 micros, const QString& terminalName);
// The reference of a new sale, on the program's clock; never the same twice in one run.
QString newReference();

}  // namespace HandheldCardCharge
