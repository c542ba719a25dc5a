#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <QLabel>

#include "extensions/cents.h"
#include "standin_checks.h"
#include "standin_counter_road.h"
#include "standin_pace.h"
#include "ui/general/landscape_pos/pages/payment_page/widgets/payment_page_right.h"
#include "utils/math_utils.h"

// The counter on a store's order server: an order of each kind the demo store's home page opens,
// paid each way the payment page takes, at each pace. Each checks what the stand-in holds after:
// one order, the payments it took, the change shown, the checks of a split each paid.
namespace {

enum class Tender {
    ExactCash,
    CashWithChange,
    Card,
    PartCashThenCard,
    SplitEvenly,
    SplitBySeat,
    SplitByItem,
    SplitByAmount
};

struct TenderCase {
    const char* kind;
    OrderKind order;
    const char* tender;
    Tender how;
    StandinPace pace;
};

StandinPace paceOf(const TenderCase& c)
{
    return c.pace;
}
void PrintTo(const TenderCase& c, std::ostream* out)
{
    *out << c.kind << c.tender;
}

std::vector<TenderCase> tenderCases()
{
    // The home page's kinds that open an order here; Online Order lists the kiosks' orders,
    // Reservation books a table, No Sale and Clock In take no order.
    const std::pair<const char*, OrderKind> kinds[] = {
        {"ToGo", OrderKind::ToGo},     {"Stay", OrderKind::Stay},         {"StartOrder", OrderKind::Retail},
        {"Pickup", OrderKind::Pickup}, {"Delivery", OrderKind::Delivery}, {"DineIn", OrderKind::DineIn},
        {"Bar", OrderKind::Bar},
    };
    const std::pair<const char*, Tender> tenders[] = {
        {"ExactCash", Tender::ExactCash},
        {"CashWithChange", Tender::CashWithChange},
        {"Card", Tender::Card},
        {"PartCashThenCard", Tender::PartCashThenCard},
        {"SplitEvenly", Tender::SplitEvenly},
        {"SplitBySeat", Tender::SplitBySeat},
        {"SplitByItem", Tender::SplitByItem},
        {"SplitByAmount", Tender::SplitByAmount},
    };
    std::vector<TenderCase> cases;
    for (const StandinPace pace : {StandinPace::Prompt, StandinPace::Slow})
        for (const auto& [kindName, kind] : kinds)
            for (const auto& [tenderName, how] : tenders) {
                // Seats are taken on dine-in orders alone (the assign-seat action): no split by
                // seat on any other kind.
                if (how == Tender::SplitBySeat && kind != OrderKind::DineIn) continue;
                cases.push_back({kindName, kind, tenderName, how, pace});
            }
    return cases;
}

std::string caseName(const ::testing::TestParamInfo<TenderCase>& info)
{
    return std::string(info.param.kind) + info.param.tender + "_" +
           (info.param.pace == StandinPace::Slow ? "Slow" : "Prompt");
}

bool isSplit(Tender how)
{
    return how == Tender::SplitEvenly || how == Tender::SplitBySeat || how == Tender::SplitByItem ||
           how == Tender::SplitByAmount;
}

class StandinCounterTenderRoad : public PacedRoad<StoreCounterRoad, TenderCase> {
protected:
    void SetUp() override
    {
        StoreCounterRoad::SetUp();
        pace(standin);
    }
    const TenderCase& row() const { return GetParam(); }
    bool atATable() const { return row().order == OrderKind::DineIn || row().order == OrderKind::Bar; }
    bool forACustomer() const { return row().order == OrderKind::Pickup || row().order == OrderKind::Delivery; }
    // Where a completed order's Done leads: a table's back to its floor, a pickup's or delivery's
    // to the customer page of the next, any other to a new order.
    QString afterDone() const
    {
        if (atATable()) return QStringLiteral("/dine-in");
        return forACustomer() ? QStringLiteral("/customer-info") : QStringLiteral("/taking-order");
    }
    QString picture() const
    {
        return QStringLiteral("standin_counter_tender_%1_%2")
            .arg(QString::fromLatin1(row().kind), QString::fromLatin1(row().tender));
    }
    int withLines() const
    {
        int n = 0;
        for (const Order& o : standin.orders()) n += o.detailList().isEmpty() ? 0 : 1;
        return n;
    }

    // The order to ordering by seat (the shared seat and one for each of its three guests), a
    // dish on each guest's seat and none on the shared one.
    void dishOnEachSeat(const QString& id)
    {
        ASSERT_TRUE(tap(QStringLiteral("TakingOrderPageMiddle_AssignSeat")));
        ASSERT_TRUE(testutil::waitUntil([&] { return held() && held()->seatList.size() == 4; }, 10000))
            << (held() ? held()->seatList.size() : -1);
        const QStringList onSeats = {QStringLiteral("ItemButton_1001"), QStringLiteral("ItemButton_1002"),
                                     QStringLiteral("ItemButton_1001")};
        for (int seat = 1; seat <= 3; ++seat)
            ASSERT_TRUE(tap(QStringLiteral("OrderSeatPanelSeat_%1").arg(seat)) && dishes({onSeats[seat - 1]}))
                << "seat " << seat;
        const Order before = kept(id);
        ASSERT_EQ(before.seatList.size(), 4);
        EXPECT_TRUE(before.seatList[0].detailsList.isEmpty()) << "nothing on the shared seat";
        for (int seat = 1; seat <= 3; ++seat) ASSERT_EQ(before.seatList[seat].detailsList.size(), 1) << "seat " << seat;
    }

    // The completion: what it shows in the picture, then Done and where it leads.
    void completed()
    {
        ASSERT_TRUE(expectShown(QStringLiteral("PaymentCompleteDoneButton"), 10000))
            << noticesSeen().join(QLatin1Char('\n')).toStdString();
        settle();
        screenshot(picture());
        ASSERT_TRUE(tap(QStringLiteral("PaymentCompleteDoneButton"), 10000));
        ASSERT_TRUE(waitForRoute(afterDone(), 10000));
    }

    // Paid at once, however tendered: one order on the stand-in, its payments as tendered.
    void payWhole(const QString& id, qint64 due, qint64 total)
    {
        switch (row().how) {
            case Tender::ExactCash: {
                ASSERT_TRUE(tap(QStringLiteral("payCash")));
                ASSERT_TRUE(keptPaid(id))
                    << "the stand-in holds it " << OrderStatusWire::text(kept(id).orderStatus).toStdString();
                completed();
                const Order paid = kept(id);
                ASSERT_EQ(paid.paymentList.size(), 1);
                EXPECT_EQ(paid.paymentList[0].paymentType, "cash");
                EXPECT_EQ(Cents::fromAmount(paid.paymentList[0].paidAmount), due);
                EXPECT_EQ(standin.countOf("POST", "/v2/payment/cash"), 1);
                break;
            }
            case Tender::CashWithChange: {
                // The next whole ten dollars above the balance.
                const qint64 given = (due / 1000 + 1) * 1000;
                ASSERT_TRUE(cashDollars(given / 100) && tap(QStringLiteral("payCash")));
                auto* change = waitFor<QLabel>(QStringLiteral("PaymentCompleteChange"), 10000);
                ASSERT_TRUE(change);
                EXPECT_EQ(change->text(), MathUtils::currencyFormat(Cents::toAmount(given - due)));
                const Order paid = kept(id);
                EXPECT_EQ(OrderStatusWire::text(paid.orderStatus), "paid");
                EXPECT_EQ(Cents::fromAmount(paid.changeAmount), given - due);
                ASSERT_EQ(paid.paymentList.size(), 1);
                EXPECT_EQ(paid.paymentList[0].paymentType, "cash");
                // The cash is taken in full; the change is what it is beyond the total.
                EXPECT_EQ(Cents::fromAmount(paid.paymentList[0].paidAmount), given);
                EXPECT_EQ(paidOn(paid) - Cents::fromAmount(paid.changeAmount), total);
                EXPECT_EQ(standin.countOf("POST", "/v2/payment/cash"), 1);
                completed();
                break;
            }
            case Tender::Card: {
                ASSERT_TRUE(tap(PaymentPageRight::tenderButtonName(kCard)));
                ASSERT_TRUE(keptPaid(id)) << OrderStatusWire::text(kept(id).orderStatus).toStdString();
                ASSERT_EQ(pax.frames.size(), 1);
                EXPECT_EQ(paxsale::readSale(pax.frames[0]).amountCents, due);
                ASSERT_EQ(standin.cardRecords().size(), 1);
                EXPECT_EQ(standin.cardRecords()[0].reference, paxsale::readSale(pax.frames[0]).reference);
                const Order paid = kept(id);
                ASSERT_EQ(paid.paymentList.size(), 1);
                EXPECT_EQ(paid.paymentList[0].paymentType, "credit");
                EXPECT_EQ(Cents::fromAmount(paid.paymentList[0].paidAmount), due);
                completed();
                break;
            }
            case Tender::PartCashThenCard: {
                // Ten dollars in cash, then the card pays the rest on the PAX terminal.
                ASSERT_GT(due, 1000);
                ASSERT_TRUE(cashDollars(10) && tap(QStringLiteral("payCash")));
                ASSERT_TRUE(testutil::waitUntil([&] { return Cents::fromAmount(kept(id).balanceAmount) == due - 1000; },
                                                10000));
                ASSERT_TRUE(testutil::waitUntil([&] { return balanceCents() == due - 1000; })) << balanceCents();
                EXPECT_EQ(OrderStatusWire::text(kept(id).orderStatus), "open");
                ASSERT_TRUE(tap(PaymentPageRight::tenderButtonName(kCard)));
                ASSERT_TRUE(keptPaid(id)) << OrderStatusWire::text(kept(id).orderStatus).toStdString();
                ASSERT_EQ(pax.frames.size(), 1);
                EXPECT_EQ(paxsale::readSale(pax.frames[0]).amountCents, due - 1000);
                ASSERT_EQ(standin.cardRecords().size(), 1);
                const Order paid = kept(id);
                ASSERT_EQ(paid.paymentList.size(), 2);
                EXPECT_EQ(paid.paymentList[0].paymentType, "cash");
                EXPECT_EQ(Cents::fromAmount(paid.paymentList[0].paidAmount), 1000);
                EXPECT_EQ(paid.paymentList[1].paymentType, "credit");
                EXPECT_EQ(Cents::fromAmount(paid.paymentList[1].paidAmount), due - 1000);
                EXPECT_EQ(paidOn(paid), due);
                completed();
                break;
            }
            default:
                FAIL() << "not a whole payment";
        }
        EXPECT_EQ(withLines(), 1) << "one order";
    }

    // The split page from the payment page (the lines go to the kitchen first), the checks made
    // as the row asks, checked as the stand-in holds them.
    // `lines`: the order's lines as the counter held them before.
    void splitThenPayEach(const QString& id, qint64 total, const Order& before, const QList<OrderDetail>& lines)
    {
        ASSERT_TRUE(tap(QStringLiteral("PaymentPageMiddle_split")) &&
                    tap(QStringLiteral("NoticeDialogConfirmButton")) && waitForRoute(QStringLiteral("/split-check")));
        int count = 2;
        switch (row().how) {
            case Tender::SplitEvenly:
                // The evenly tab starts at the guests, two at least.
                break;
            case Tender::SplitBySeat:
                count = 3;
                ASSERT_TRUE(tap(QStringLiteral("SplitCheckTab_seat")));
                break;
            case Tender::SplitByItem:
                ASSERT_TRUE(tap(QStringLiteral("SplitCheckTab_item")));
                for (int unit = 0; unit < 2; ++unit)
                    ASSERT_TRUE(tap(QStringLiteral("SplitDishUnit_%1").arg(unit)) &&
                                tap(QStringLiteral("SplitDishCheck_%1").arg(unit)));
                break;
            case Tender::SplitByAmount:
                // Ten dollars on the first check, the remainder on the second.
                ASSERT_TRUE(tap(QStringLiteral("SplitCheckTab_custom")));
                ASSERT_TRUE(tapKeys(QStringLiteral("NumberKeyPad_"), QStringLiteral("1000")) &&
                            tap(QStringLiteral("SplitCustomAdd")));
                ASSERT_TRUE(tap(QStringLiteral("SplitCustomRemainder")));
                break;
            default:
                FAIL() << "not a split";
        }
        ASSERT_TRUE(tap(QStringLiteral("confirmSplit")));
        ASSERT_TRUE(waitForRoute(QStringLiteral("/payment"), 10000));
        ASSERT_TRUE(testutil::waitUntil([&] { return checksOf(standin, id).size() == count; }, 10000))
            << checksOf(standin, id).size();
        const QList<Order> checks = checksOf(standin, id);
        qint64 split = 0;
        for (const Order& check : checks) split += cents(check.totalAmount);
        EXPECT_EQ(split, total);
        switch (row().how) {
            case Tender::SplitEvenly:
                // Each dish in halves, its odd cent on one of them (a delivery's fee goes on one check).
                EXPECT_LE(qAbs(cents(checks[0].subtotalAmount) - cents(checks[1].subtotalAmount)), lines.size());
                break;
            case Tender::SplitBySeat:
                for (int c = 0; c < count; ++c) {
                    ASSERT_EQ(checks[c].detailList().size(), 1) << "check " << c;
                    EXPECT_EQ(checks[c].detailList()[0].menuItemID, before.seatList[c + 1].detailsList[0].menuItemID)
                        << "check " << c;
                }
                break;
            case Tender::SplitByItem:
                for (int c = 0; c < count; ++c) {
                    ASSERT_EQ(checks[c].detailList().size(), 1) << "check " << c;
                    EXPECT_EQ(checks[c].detailList()[0].menuItemID, lines[c].menuItemID) << "check " << c;
                }
                break;
            case Tender::SplitByAmount:
                EXPECT_EQ(cents(checks[0].totalAmount), 1000);
                EXPECT_EQ(cents(checks[1].totalAmount), total - 1000);
                break;
            default:
                break;
        }

        // Each check paid in cash on the payment page, one after the other; the last completion
        // shows in the picture, and its Done leads on.
        for (int paid = 1; paid <= count; ++paid) {
            ASSERT_TRUE(testutil::waitUntil([&] { return held() && held()->orderStatus == OrderStatus::Open; }, 10000));
            const QString check = held()->id;
            ASSERT_TRUE(tap(QStringLiteral("payCash")));
            ASSERT_TRUE(keptPaid(check)) << "check " << paid;
            if (paid == count) {
                completed();
            } else {
                ASSERT_TRUE(tap(QStringLiteral("PaymentCompleteDoneButton"), 10000));
            }
        }
        qint64 paidCents = 0;
        for (const Order& check : checksOf(standin, id)) {
            EXPECT_EQ(OrderStatusWire::text(check.orderStatus), "paid") << check.id.toStdString();
            ASSERT_EQ(check.paymentList.size(), 1) << check.id.toStdString();
            EXPECT_EQ(check.paymentList[0].paymentType, "cash");
            EXPECT_EQ(paidOn(check), cents(check.totalAmount)) << check.id.toStdString();
            paidCents += paidOn(check);
        }
        EXPECT_EQ(paidCents, total);
        if (row().how == Tender::SplitByAmount) {
            EXPECT_EQ(paidOn(kept(checks[0].id)), 1000);
            EXPECT_EQ(paidOn(kept(checks[1].id)), total - 1000);
        }
        // One order: every order with lines is the split one or a check of it.
        for (const Order& o : standin.orders())
            if (!o.detailList().isEmpty())
                EXPECT_TRUE(o.id == id || o.orderGroupID.value_or(QString()) == id)
                    << o.id.toStdString() << " is another order";
    }
};

TEST_P(StandinCounterTenderRoad, PaysAsTenderedAndTheStandinHoldsIt)
{
    const bool bySeat = row().how == Tender::SplitBySeat;
    if (bySeat) standin.configure([](Json& data) { data["posDisplaySetting"]["orderBySeat"] = true; });
    ASSERT_TRUE(startAtStoreHome(withPax()));
    ASSERT_TRUE(openOrder(row().order, bySeat ? 3 : 2));
    ASSERT_TRUE(testutil::waitUntil([&] { return held() && !held()->id.isEmpty(); }, 10000));
    const QString id = held()->id;
    if (bySeat) {
        ASSERT_NO_FATAL_FAILURE(dishOnEachSeat(id));
    } else {
        ASSERT_TRUE(dishes({QStringLiteral("ItemButton_1001"), QStringLiteral("ItemButton_1002")}));
    }
    const Order before = kept(id);
    const QList<OrderDetail> lines = held()->detailList();
    const qint64 total = cents(before.totalAmount);
    const qint64 due = balanceCents();
    ASSERT_GT(due, 0);
    EXPECT_EQ(due, total) << "nothing paid yet";
    ASSERT_TRUE(toPayment());
    if (isSplit(row().how)) {
        ASSERT_NO_FATAL_FAILURE(splitThenPayEach(id, total, before, lines));
    } else {
        ASSERT_NO_FATAL_FAILURE(payWhole(id, due, total));
    }
    // The counter is on a new order of its own, made on the stand-in; on the floor, or on the
    // customer page of the next, with none held.
    if (atATable() || forACustomer()) {
        EXPECT_TRUE(testutil::waitUntil([&] { return !held(); }, 10000)) << "still holds " << held()->id.toStdString();
    } else {
        ASSERT_TRUE(testutil::waitUntil([&] { return held() && held()->id != id && standin.order(held()->id); }, 10000))
            << "no next order";
    }
}

INSTANTIATE_TEST_SUITE_P(Tenders, StandinCounterTenderRoad, ::testing::ValuesIn(tenderCases()), caseName);

}  // namespace
