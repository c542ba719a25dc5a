/*
 * Checks how an order's money is divided among guest checks: in even parts, by seat, by dish or by
 * amounts typed in. Small helpers build an order as JSON and parse it into an Order, which the
 * split functions then receive. The table tests compare whole cents, and the rule they share is
 * that the checks plus the unplaced rest equal the total. The later tests take the pieces singly:
 * the even division, the rounding of a line, the count of units placed and the limit on a typed
 * amount.
 */
#include <gtest/gtest.h>

#include <functional>
#include <numeric>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "models/general/order/order.h"
#include "services/flows/split_shares.h"
#include "support/ui/order_json.h"

namespace {

// The subtotal is the money of the whole line, not a unit price: a line of quantity 2 and subtotal
// 10.00 adds 1000 cents to an order, not 2000.
QJsonObject line(const char* id, double subtotal, const QJsonObject& extra = {})
{
    QJsonObject l{{"id", id}, {"menuItemID", 7}, {"quantity", 1}, {"subtotalAmount", subtotal}};
    // Copied after the defaults, so an extra key replaces a default: {"quantity", 3} overrides the
    // 1.
    for (auto it = extra.begin(); it != extra.end(); ++it) l[it.key()] = it.value();
    return l;
}

QJsonObject seat(int number, const QJsonArray& lines = {})
{
    return {{"seat", number}, {"detailsList", lines}};
}

// The helpers below leave total at 0 while the cases expect totals such as 1000, so those figures
// have to come from the lines.
Order orderOf(const QJsonArray& seats, double total = 0)
{
    const QJsonObject o = OrderJson("o-1").status("open").total(total).seats(seats);
    return Order::fromJson(Json::parse(QJsonDocument(o).toJson(QJsonDocument::Compact).toStdString()));
}

// A check of the item split: entries of (line id, share count) in the order placed.
SplitOrderTrackerDto check(const Order& order, std::initializer_list<std::pair<const char*, int>> entries)
{
    SplitOrderTrackerDto c;
    for (const auto& [id, shares] : entries) {
        SplitItemTrackerDto unit;
        // The lookup is dereferenced as it is, so an id in entries must name a line of this order.
        unit.detail = *order.getDetail(QString::fromLatin1(id));
        // One entry is one unit or one share of a unit. {"d-1", 1} given twice places two whole
        // rolls, while {"d-1", 3} places a third of one.
        unit.splitCount = shares;
        c.items.append(unit);
    }
    return c;
}

// The orders of the table; their odd cents do not divide evenly.
Order tenDollars()
{
    return orderOf({seat(0, {line("d-1", 10.0)})});
}
Order fiveCents()
{
    return orderOf({seat(0, {line("d-1", 0.05)})});
}
Order aDeletedLineAndTwoSeats()
{
    // The live lines give 101 + 101 = 202 cents; the deleted 4.00 would show at once as 602.
    return orderOf(
        {seat(0, {line("d-1", 1.01), line("d-9", 4.0, {{"deletedBy", "Ann"}})}), seat(1, {line("d-2", 1.01)})});
}
Order threeGuestsSharingTen()
{
    // Seats 2 and 3 have no lines but are still guests, so seat 0 is divided by three: 334, 333
    // and 333, and the first guest adds 250 for 584.
    return orderOf({seat(0, {line("d-1", 10.0, {{"quantity", 2}})}), seat(1, {line("d-2", 2.5)}), seat(2), seat(3)});
}
// Seats delivered 2, 0, 1.
Order seatsOutOfOrder()
{
    // The shared 901 cents divide into 451 and 450. Seat 1 adds 500 and seat 2 adds 300, giving
    // 951 and 750 although seat 2 was delivered first.
    return orderOf({seat(2, {line("d-3", 3.0)}), seat(0, {line("d-1", 9.01)}), seat(1, {line("d-2", 5.0)})});
}
Order aRefund()
{
    return orderOf({seat(0, {line("d-1", -0.10)})});
}
// Three rolls for 10.00, a shared soup of 0.05 already split in two, and a break line.
Order dishes()
{
    // The soup counts as one unit despite its quantity of 4, because it already carries a
    // splitCount. The break line has no money and is no unit.
    return orderOf(
        {seat(0, {line("d-1", 10.0, {{"quantity", 3}}), line("d-2", 0.05, {{"quantity", 4}, {"splitCount", 2}}),
                  line("d-3", 0, {{"breakLine", true}})})});
}

struct ShareCase {
    const char* what;
    // A function, so that the split runs inside the loop, under the trace that names its case.
    std::function<SplitShares()> split;
    qint64 total;
    QList<qint64> checks;
    // What the cards show, which need not add up. Two lines of 101 cents halved are 50.5 each;
    // rounded line by line they show 51 + 51 = 102, while the check itself is 101.
    QList<qint64> previews;
    qint64 unplaced;
};

TEST(SplitSharesTest, EveryKindsPartsAddUpToTheTotalToTheCent)
{
    const QList<ShareCase> cases{
        {"10.00 evenly in three: the odd cent on the first check, the cards show 3.33",
         [] { return SplitShares::evenly(tenDollars(), 3); },
         1000,
         {334, 333, 333},
         {333, 333, 333},
         0},
        {"0.05 evenly in two: the cards round half up",
         [] { return SplitShares::evenly(fiveCents(), 2); },
         5,
         {3, 2},
         {3, 3},
         0},
        {"10.00 evenly in seven",
         [] { return SplitShares::evenly(tenDollars(), 7); },
         1000,
         {143, 143, 143, 143, 143, 143, 142},
         {143, 143, 143, 143, 143, 143, 143},
         0},
        {"a deleted line counts nowhere; every seat's lines count",
         [] { return SplitShares::evenly(aDeletedLineAndTwoSeats(), 2); },
         202,
         {101, 101},
         {102, 102},
         0},
        {"a refund in three", [] { return SplitShares::evenly(aRefund(), 3); }, -10, {-4, -3, -3}, {-3, -3, -3}, 0},
        {"10.00 shared by three guests, one with a line of his own",
         [] { return SplitShares::bySeat(threeGuestsSharingTen()); },
         1250,
         {584, 333, 333},
         {583, 333, 333},
         0},
        {"seats out of order: the guests follow the seat numbers",
         [] { return SplitShares::bySeat(seatsOutOfOrder()); },
         1701,
         {951, 750},
         {951, 751},
         0},
        {"one guest seat takes the shared seat whole",
         [] { return SplitShares::bySeat(aDeletedLineAndTwoSeats()); },
         202,
         {202},
         {202},
         0},
        {"no guest seat: nothing placed", [] { return SplitShares::bySeat(tenDollars()); }, 1000, {}, {}, 1000},
        {"dishes: a roll each on two checks, the soup shared, a roll left out",
         [] {
             const Order o = dishes();
             // The rolls are worth 334, 333 and 333 and the soup halves 3 and 2. The checks get
             // 334 + 3 = 337 and 333 + 2 = 335, and the third roll's 333 stays unplaced.
             return SplitShares::byDish(o, {check(o, {{"d-1", 1}, {"d-2", 2}}), check(o, {{"d-1", 1}, {"d-2", 2}})});
         },
         1005,
         {337, 335},
         {337, 335},
         333},
        {"dishes: one roll shared by three checks, two on the first",
         [] {
             const Order o = dishes();
             // The three entries of one third divide the last roll, 333 / 3 = 111. The first check
             // holds two whole rolls and the soup besides.
             return SplitShares::byDish(o, {check(o, {{"d-1", 1}, {"d-1", 1}, {"d-1", 3}, {"d-2", 1}}),
                                            check(o, {{"d-1", 3}}), check(o, {{"d-1", 3}})});
         },
         1005,
         {334 + 333 + 111 + 5, 111, 111},
         {783, 111, 111},
         0},
        {"dishes: no checks at all", [] { return SplitShares::byDish(dishes(), {}); }, 1005, {}, {}, 1005},
        {"amounts typed: what is not given stays unplaced",
         [] {
             return SplitShares::custom(10001, {3333, 3333});
         },
         10001,
         {3333, 3333},
         {3333, 3333},
         3335},
    };
    for (const ShareCase& c : cases) {
        SCOPED_TRACE(c.what);
        const SplitShares split = c.split();
        EXPECT_EQ(split.totalCents, c.total);
        QList<qint64> parts, previews;
        for (const SplitShares::Check& check : split.checks) {
            parts << check.cents;
            previews << check.previewCents;
        }
        EXPECT_EQ(parts, c.checks);
        EXPECT_EQ(previews, c.previews);
        EXPECT_EQ(split.unplacedCents, c.unplaced);
        // Holds for negative totals too: the refund gives -4 - 3 - 3 + 0 = -10.
        EXPECT_EQ(std::accumulate(parts.begin(), parts.end(), qint64(0)) + split.unplacedCents, split.totalCents)
            << "every cent is on a check or named as unplaced";
    }
}

TEST(SplitSharesTest, EvenPartsDifferByOneCentAtMostAndAddUp)
{
    for (qint64 cents : {qint64(0), qint64(1), qint64(-1), qint64(99), qint64(1000), qint64(-1001), qint64(123456789)})
        for (int parts : {1, 2, 3, 7, 24, 99}) {
            SCOPED_TRACE(QStringLiteral("%1 in %2").arg(cents).arg(parts).toStdString());
            const QList<qint64> split = SplitShares::evenParts(cents, parts);
            ASSERT_EQ(split.size(), parts);
            EXPECT_EQ(std::accumulate(split.begin(), split.end(), qint64(0)), cents);
            // Dereferencing these needs a list that is not empty; the size assertion above ensures
            // it, as parts is at least 1.
            const auto [low, high] = std::minmax_element(split.begin(), split.end());
            EXPECT_LE(*high - *low, 1);
            // Reverse iterators test for a falling order. A positive amount falls (334, 333, 333)
            // and a negative one rises (-4, -3, -3), so either direction passes.
            EXPECT_TRUE(std::is_sorted(split.rbegin(), split.rend()) || std::is_sorted(split.begin(), split.end()))
                << "the odd cents stand first";
        }
    // Zero parts give an empty list, not a division by zero.
    EXPECT_TRUE(SplitShares::evenParts(1000, 0).isEmpty());
}

TEST(SplitSharesTest, LineCentsRoundAsTheRoundingHelperDoes)
{
    // Binary doubles make these hard: 2.30 * 100 lies just under 230 and 0.285 * 100 just under
    // 28.5, so plain truncation or rounding of the product would lose a cent.
    Order o = orderOf({seat(0, {line("d-1", 2.675), line("d-2", 2.30), line("d-3", 0.285)})});
    QList<qint64> cents;
    for (const OrderDetail& l : o.detailList()) cents << SplitShares::lineCents(l);
    EXPECT_EQ(cents, (QList<qint64>{268, 230, 29}));
}

TEST(ItemSplitCoverageTest, CountsUnitsAndFindsOneLeftOut)
{
    const Order o = dishes();  // three rolls, one soup already split, a break line
    struct Case {
        const char* what;
        QList<SplitOrderTrackerDto> checks;
        // Counts entries, not units: a roll shared by two checks adds two.
        int assigned;
        // Tells a complete split from one whose count merely matches. With one roll shared and the
        // soup forgotten there are 4 entries for 4 units, yet the split is incomplete.
        bool leftOut;
        bool complete;
    };
    const QList<Case> cases{
        {"nothing placed", {}, 0, true, false},
        {"every unit once", {check(o, {{"d-1", 1}, {"d-1", 1}}), check(o, {{"d-1", 1}, {"d-2", 1}})}, 4, false, true},
        {"one roll on two checks and the soup on none: as many entries as units",
         {check(o, {{"d-1", 1}, {"d-1", 1}, {"d-1", 2}}), check(o, {{"d-1", 2}})},
         4,
         true,
         false},
        {"a roll shared by two checks",
         {check(o, {{"d-1", 1}, {"d-1", 1}, {"d-1", 2}, {"d-2", 1}}), check(o, {{"d-1", 2}})},
         5,
         false,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ItemSplitCoverage coverage = ItemSplitCoverage::of(o, c.checks);
        EXPECT_EQ(coverage.units, 4) << "three rolls and one split soup; the break line is none";
        EXPECT_EQ(coverage.assigned, c.assigned);
        EXPECT_EQ(coverage.unitLeftOut, c.leftOut);
        EXPECT_EQ(coverage.complete(), c.complete);
    }

    // The result keeps one list per check at the same index, so an empty check must hold its
    // place.
    const auto lists = ItemSplitCoverage::requests({check(o, {{"d-1", 2}, {"d-2", 1}}), SplitOrderTrackerDto{}});
    ASSERT_EQ(lists.size(), 2);
    ASSERT_EQ(lists[0].size(), 2);
    EXPECT_EQ(lists[0][0].id, QStringLiteral("d-1"));
    EXPECT_EQ(lists[0][0].splits, 2);
    EXPECT_EQ(lists[0][1].id, QStringLiteral("d-2"));
    EXPECT_TRUE(lists[1].isEmpty()) << "an empty check is sent as an empty list";
}

TEST(AmountSplitTest, AnAmountIsAddedOnlyWithinWhatRemains)
{
    struct Case {
        const char* what;
        QList<qint64> before;
        qint64 typed;
        AmountSplit::Add answer;
    };
    const QList<Case> cases{
        {"within", {}, 1000, AmountSplit::Add::Added},
        {"exactly what remains", {2000}, 1001, AmountSplit::Add::Added},
        {"a cent more than remains", {2000}, 1002, AmountSplit::Add::Exceeds},
        {"anything once nothing remains", {3001}, 500, AmountSplit::Add::Exceeds},
        {"nothing typed", {}, 0, AmountSplit::Add::Ignored},
        {"nothing typed and nothing remains", {3001}, 0, AmountSplit::Add::Ignored},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QList<qint64> amounts = c.before;
        EXPECT_EQ(AmountSplit::add(3001, amounts, c.typed), c.answer);
        // A refused or ignored amount must leave the list as it was. With 2000 of 3001 given, 1001
        // is appended and 1002 is not.
        QList<qint64> expected = c.before;
        if (c.answer == AmountSplit::Add::Added) expected << c.typed;
        EXPECT_EQ(amounts, expected);
    }

    // The remainder closes the split exactly; then there is none.
    QList<qint64> amounts{1000};
    ASSERT_TRUE(AmountSplit::addRemainder(3001, amounts));
    EXPECT_EQ(amounts, (QList<qint64>{1000, 2001}));
    EXPECT_EQ(AmountSplit::remaining(3001, amounts), 0);
    // With nothing remaining the call returns false and appends no zero amount.
    EXPECT_FALSE(AmountSplit::addRemainder(3001, amounts));
    EXPECT_EQ(amounts.size(), 2);
}

}  // namespace
