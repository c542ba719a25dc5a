/*
 * Works out in whole cents what each check owes when an order is split evenly, by seat, by dish or
 * by typed amounts. Each split builds a SplitShares with the order's total, one pair per check
 * (the amount owed, then a preview figure) and the cents no check has taken. The even and seat
 * splits share out a summed total, while their previews round line by line and may not add up to
 * it. The dish split first turns the checks into requests through ItemSplitCoverage; the typed
 * split takes its remainder from AmountSplit.
 */
#include "services/flows/split_shares.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <numeric>

#include "extensions/cents.h"

QList<qint64> SplitShares::evenParts(qint64 cents, int parts)
{
    return splitunits::evenParts(cents, parts);
}

// Rounds half away from zero in integers: 500 cents over 3 gives (1000 + 3) / 6 = 167, and -5 over
// 2 gives -3. The sign is put back last because integer division truncates toward zero.
qint64 SplitShares::previewPart(qint64 cents, int parts)
{
    if (parts <= 1) return cents;
    const qint64 whole = (2 * std::llabs(cents) + parts) / (2 * qint64(parts));
    return cents < 0 ? -whole : whole;
}

qint64 SplitShares::lineCents(const OrderDetail& line)
{
    return Cents::fromAmount(line.subtotalAmount);
}

// Lines with `deletedBy` set are dropped, so they add nothing to the even and seat totals.
QList<OrderDetail> SplitShares::shownLines(const OrderSeat& seat)
{
    QList<OrderDetail> lines;
    for (const OrderDetail& line : seat.detailsList)
        if (!line.deletedBy) lines.append(line);
    return lines;
}

// Sorts a copy, leaving the order as it was; `bySeat` relies on the lowest seat number coming
// first.
QList<OrderSeat> SplitShares::sortedSeats(const Order& order)
{
    QList<OrderSeat> seats = order.seatList;
    std::stable_sort(seats.begin(), seats.end(),
                     [](const OrderSeat& a, const OrderSeat& b) { return a.seat < b.seat; });
    return seats;
}

SplitShares SplitShares::evenly(const Order& order, int checks)
{
    SplitShares split;
    qint64 preview = 0;
    for (const OrderSeat& seat : order.seatList)
        for (const OrderDetail& line : shownLines(seat)) {
            split.totalCents += lineCents(line);
            // Rounded per line before summing: two lines of 500 over 3 checks preview 334 on each
            // check, though the total is 1000.
            preview += previewPart(lineCents(line), checks);
        }
    for (qint64 part : evenParts(split.totalCents, checks)) split.checks.append({part, preview});
    if (split.checks.isEmpty()) split.unplacedCents = split.totalCents;
    return split;
}

std::map<QString, qint64> SplitShares::evenLineCents(const Order& order, int checks, int check)
{
    std::map<QString, qint64> out;
    // `check` counts from zero; this guard also keeps `parts[check]` within its lists.
    if (checks < 1 || check < 0 || check >= checks) return out;
    QList<SplitItemRequest> everyUnit;
    for (const OrderDetail& line : order.getDetails())
        for (int i = 0; i < int(SplitItemTrackerDto::fromDetail(line).size()); ++i)
            everyUnit.append(SplitItemRequest{line.id, checks});
    const QList<QList<SplitItemRequest>> all(checks, everyUnit);
    const QList<QList<qint64>> parts =
        splitunits::entryParts(order, all, [](const OrderDetail& l) { return lineCents(l); });
    // Every check carries the same entries, so index `e` means the same unit in each list. Units
    // of one line add up under its id; lines without an id share the empty key.
    for (int e = 0; e < everyUnit.size(); ++e) out[everyUnit[e].id.value_or(QString())] += parts[check][e];
    return out;
}

SplitShares SplitShares::bySeat(const Order& order)
{
    SplitShares split;
    const QList<OrderSeat> seats = sortedSeats(order);
    // The lowest seat holds the shared dishes and gets no check, so an order with only that seat
    // leaves its whole total unplaced.
    const int guests = int(seats.size()) - 1;
    qint64 shared = 0;
    qint64 sharedPreview = 0;
    if (!seats.isEmpty())
        for (const OrderDetail& line : shownLines(seats.first())) {
            shared += lineCents(line);
            sharedPreview += previewPart(lineCents(line), guests);
        }
    split.totalCents = shared;
    const QList<qint64> sharedParts = evenParts(shared, guests);
    for (int k = 1; k < seats.size(); ++k) {
        qint64 own = 0;
        for (const OrderDetail& line : shownLines(seats[k])) own += lineCents(line);
        split.totalCents += own;
        // Seat `k` takes shared part `k - 1`, as the shared seat has index 0.
        split.checks.append({own + sharedParts[k - 1], own + sharedPreview});
    }
    if (split.checks.isEmpty()) split.unplacedCents = split.totalCents;
    return split;
}

SplitShares SplitShares::byDish(const Order& order, const QList<SplitOrderTrackerDto>& checks)
{
    SplitShares split;
    for (const OrderDetail& line : order.getDetails()) split.totalCents += lineCents(line);
    qint64 placed = 0;
    for (const QList<qint64>& parts :
         splitunits::entryParts(order, ItemSplitCoverage::requests(checks), &SplitShares::lineCents)) {
        const qint64 cents = std::accumulate(parts.begin(), parts.end(), qint64(0));
        placed += cents;
        split.checks.append({cents, cents});
    }
    split.unplacedCents = split.totalCents - placed;
    return split;
}

SplitShares SplitShares::custom(qint64 totalCents, const QList<qint64>& amounts)
{
    SplitShares split;
    split.totalCents = totalCents;
    for (qint64 amount : amounts) split.checks.append({amount, amount});
    split.unplacedCents = AmountSplit::remaining(totalCents, amounts);
    return split;
}

// ---- the item split's checks ----

ItemSplitCoverage ItemSplitCoverage::of(const Order& order, const QList<SplitOrderTrackerDto>& checks)
{
    ItemSplitCoverage coverage;
    std::map<QString, int> unitsOfLine;
    for (const OrderDetail& line : order.detailList()) {
        if (line.breakLine) continue;  // a rule between lines: nothing to place on a check
        // A line already split counts as one unit, whatever its quantity.
        const int units = line.splitCount < 2 ? line.quantity : 1;
        coverage.units += units;
        unitsOfLine[line.id.value_or(QString())] += units;
    }
    // Entries with share count s stand for a s-th as many units.
    std::map<QString, std::map<int, int>> entriesOfLine;
    for (const SplitOrderTrackerDto& check : checks) {
        coverage.assigned += int(check.items.size());
        // The floor of 1 keeps the division below from dividing by zero.
        for (const SplitItemTrackerDto& unit : check.items) ++entriesOfLine[unit.id()][std::max(1, unit.splitCount)];
    }
    for (const auto& [line, units] : unitsOfLine) {
        int placed = 0;
        if (const auto found = entriesOfLine.find(line); found != entriesOfLine.end())
            for (const auto& [shares, entries] : found->second) placed += (entries + shares - 1) / shares;
        if (placed < units) coverage.unitLeftOut = true;
    }
    return coverage;
}

// A check with no items still yields an empty list, so positions match the checks.
QList<QList<SplitItemRequest>> ItemSplitCoverage::requests(const QList<SplitOrderTrackerDto>& checks)
{
    QList<QList<SplitItemRequest>> lists;
    for (const SplitOrderTrackerDto& check : checks) {
        QList<SplitItemRequest> shares;
        for (const SplitItemTrackerDto& unit : check.items) {
            SplitItemRequest share;
            share.id = unit.id();
            share.splits = unit.splitCount;
            shares.append(share);
        }
        lists.append(shares);
    }
    return lists;
}

// ---- the split by amount ----

qint64 AmountSplit::remaining(qint64 totalCents, const QList<qint64>& amounts)
{
    // Goes negative once the amounts exceed the total.
    return totalCents - std::accumulate(amounts.begin(), amounts.end(), qint64(0));
}

AmountSplit::Add AmountSplit::add(qint64 totalCents, QList<qint64>& amounts, qint64 typedCents)
{
    const qint64 left = remaining(totalCents, amounts);
    // Tested first, so with 400 left 500 is refused as Exceeds; with nothing left any positive
    // amount is too. `amounts` changes only on Added.
    if (typedCents > left) return Add::Exceeds;
    if (left <= 0 || typedCents <= 0) return Add::Ignored;
    amounts.append(typedCents);
    return Add::Added;
}

bool AmountSplit::addRemainder(qint64 totalCents, QList<qint64>& amounts)
{
    const qint64 left = remaining(totalCents, amounts);
    if (left <= 0) return false;
    amounts.append(left);
    return true;
}
