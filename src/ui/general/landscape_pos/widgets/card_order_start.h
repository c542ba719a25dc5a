#pragma once

// What every card page does around the terminal's current card order on the order server: a new
// card order is made for the signed-in staff member once the one the terminal may still hold is
// released, and a page that leaves lets go of the order it started.

#include <functional>
#include <optional>

#include <QString>

#include <qcorotask.h>

#include "models/general/order/card_order.h"

class Page;
class ProviderContainer;

namespace cardorder {

// A code a staff member scanned, swiped or typed, as the cloud look-ups take it: letters and
// digits only.
QString codeOf(const QString& typed);

// The signed-in staff member's id, which the order server and the cloud key their records by;
// none, after a message, when nobody is signed in or the id is no whole number.
std::optional<int> staffIdOrSay(Page& page);

// Releases the terminal's current card order, then makes a new one with `create` (given the staff
// id). False, after a message, when there is no staff id or the order was not made: the caller
// then sends no line.
QCoro::Task<bool> startOrder(Page* page, std::function<QCoro::Task<std::optional<CardOrder>>(int staffId)> create);

// Lets go of the terminal's current card order without waiting (a card page that leaves).
void release(ProviderContainer& container);

}  // namespace cardorder
