#pragma once

// The customer display's card run: what its sale charges and the reference the terminal gets.
// Money in whole cents; the surcharge is CardSale's.

#include <functional>
#include <memory>
#include <optional>

#include <QString>

#include <qcorotask.h>

#include "services/flows/card_sale.h"

struct TipsSetting;
class HeldOrder;
class Order;
class ProviderContainer;

namespace CustomerDisplayCard {

// The order's total with the card surcharge on it; the guest's tip beside it.
CardSale::Amounts amounts(const TipsSetting* tips, const Order& order, qint64 tipCents);

// Of the milliseconds since the epoch as decimal text, the first 13 digits, the last 12 of
// those, in lower-case hexadecimal.
QString reference(qint64 msSinceEpoch);
// References on the program's clock; never the same twice in one run.
CardSale::ReferenceMaker referenceMaker();

// The display's message to window 0 when a guest leaves a card run whose approval is not
// recorded or whose sale the terminal never answered: window 0 keeps it as its own, so the
// counter records it or settles the same sale, and never charges the card afresh.
inline const QString kHandOverMethod = QStringLiteral("card_unrecorded");
// The message's text for what `sale` holds of order `orderId`; none when it holds nothing.
std::optional<QString> handOverText(const QString& orderId, const CardSale& sale);
// Window 0: the order's CardSale takes what the message hands over; false when it cannot be read.
// An approval of an order no screen here shows (`onScreen` answers false) goes on to the card
// journal's settler, which records it once the order server answers.
bool takeHandOver(ProviderContainer& container, const QString& text,
                  const std::function<bool(const QString& orderId)>& onScreen = {});

// What the display tells window 0 with "payment_complete" after `sale`: where the order takes the
// card itself (no terminal behind the display), the tip the guest chose, in cents; none where the
// display's sale is on the order already.
std::optional<QString> paidText(const CardSale& sale, qint64 tipCents);
// Window 0 hears "payment_complete" with `text`: where its held order takes the card itself, it
// takes what the order owes now with the tip the text names (without one, the order's own tips
// come first, as at a card tender); elsewhere the display's sale is recorded and nothing is done.
QCoro::Task<> takePaid(std::shared_ptr<HeldOrder> held, std::optional<QString> text);

}  // namespace CustomerDisplayCard
