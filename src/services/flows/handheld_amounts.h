#pragma once

// The handheld's card tender: what one sale charges, the numbers the terminal gets (reference and
// ticket) and what the record of an approval carries. Money in whole cents; the surcharge is
// CardSale's.

#include <optional>

#include <QString>

#include "models/general/order/credit_card_transaction.h"
#include "services/flows/card_sale.h"

struct TipsSetting;
class Order;

namespace HandheldCard {

// The payment type staff need to take a card.
inline constexpr int kPaymentType = 3;

// The entered amount (or the balance less the tips still open), capped at what may be charged,
// with the surcharge of the capped amount; the chosen tip, else the open tips the charge can
// carry.
CardSale::Amounts amounts(const TipsSetting* tips, const Order& order, qint64 enteredCents,
                          std::optional<qint64> chosenTipCents);
// The total the tip page shows: the entered amount (or the balance less the order's whole tip)
// with its surcharge.
qint64 tipPageTotalCents(const TipsSetting* tips, const Order& order, qint64 enteredCents);

// "<order>[-<check>][-<earlier card payments>]".
QString invoiceNumber(const Order& order);

// 16 hexadecimal characters of the name-based UUID of the microseconds and the terminal's name.
QString reference(qint64 micros, const QString& terminalName);
// References on the program's clock and this device's name; never the same twice in one run.
CardSale::ReferenceMaker referenceMaker();

// The record of a handheld approval names the terminal the way its voids are routed: a PAX sale
// here settles by itself ("pax-autobatch"); the address is this device's.
void adjustRecord(CreditCardTransaction& transaction, const QString& terminalType, const QString& deviceIp);

}  // namespace HandheldCard
