#pragma once

#include <map>

#include <QList>
#include <QString>
#include <QtGlobal>

#include "models/dto/order/split_tracker_dto.h"
#include "models/general/order/order.h"
#include "models/orvo/order_detail/update_detail_request.h"

// The money of a split of the held order, in whole cents, for every role's split page. Each
// kind gives every check its exact part: the parts and what no check takes add up to the split's
// total to the cent. Beside it stands the figure a preview card shows, where each line's part is
// rounded on its own and no odd cent is placed: the order server decides where the real checks'
// cents go.
struct SplitShares {
    struct Check {
        qint64 cents = 0;         // the exact part
        qint64 previewCents = 0;  // the card's figure
        bool operator==(const Check&) const = default;
    };

    qint64 totalCents = 0;
    QList<Check> checks;
    // What no check takes: the amount still to be given, or the units on no check.
    qint64 unplacedCents = 0;

    // `cents` in `parts` parts that differ by one cent at most, the odd cents on the first parts.
    static QList<qint64> evenParts(qint64 cents, int parts);
    // A preview's figure of `cents` on one of `parts` checks, halves away from zero (0.05 in two
    // is 0.03).
    static qint64 previewPart(qint64 cents, int parts);
    static qint64 lineCents(const OrderDetail& line);

    // The lines a preview shows and counts: those not deleted.
    static QList<OrderDetail> shownLines(const OrderSeat& seat);
    // The seats in ascending order of their number (the shared seat first).
    static QList<OrderSeat> sortedSeats(const Order& order);

    // `checks` equal checks of the shown lines of every seat.
    static SplitShares evenly(const Order& order, int checks);
    // Each line's subtotal cents on check `check` (from 0) of an even split in `checks`, by line
    // id: every unit shared by every check, the odd cents as the split places them, so a check's
    // lines add up to the check.
    static std::map<QString, qint64> evenLineCents(const Order& order, int checks, int check);
    // One check per guest seat: its own lines and an even part of the shared seat's lines.
    static SplitShares bySeat(const Order& order);
    // The units placed on checks; a unit on several checks is divided among them.
    static SplitShares byDish(const Order& order, const QList<SplitOrderTrackerDto>& checks);

    // Checks of the amounts given, of the order's total.
    static SplitShares custom(qint64 totalCents, const QList<qint64>& amounts);
};

// The item split's checks: how many unit entries stand on them against the order's units, and
// the request lists they become.
struct ItemSplitCoverage {
    int assigned = 0;
    int units = 0;
    bool unitLeftOut = false;
    // Anything less asks before the split is sent.
    bool complete() const { return assigned >= units && !unitLeftOut; }

    static ItemSplitCoverage of(const Order& order, const QList<SplitOrderTrackerDto>& checks);
    // One list of line shares per check, entries in the order they were placed.
    static QList<QList<SplitItemRequest>> requests(const QList<SplitOrderTrackerDto>& checks);
};

// The split by amount as it is typed: an amount becomes a check only when something remains
// and it is not more than what remains.
struct AmountSplit {
    enum class Add { Added, Exceeds, Ignored };

    static qint64 remaining(qint64 totalCents, const QList<qint64>& amounts);
    static Add add(qint64 totalCents, QList<qint64>& amounts, qint64 typedCents);
    // What remains as the last check; false when nothing remains.
    static bool addRemainder(qint64 totalCents, QList<qint64>& amounts);
};
