// The stand-in's manager's day as a terminal meets it: line discounts, Undo Split, special
// requests of other kinds, the order check, promotion codes, the working staff, tip-pool
// descriptions, online orders, reservations, the day kept in a file and lost answers.

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <nlohmann/json.hpp>

#include "standin_call_fixture.h"

namespace {

using StandinManagerTest = standintest::StandinCallTest;
using standintest::Answer;

// Plays a manager's work through HTTP requests and checks the answers, at times against the server
// object's own state. The ids the server gives to orders, lines, requests, pools and reservations
// are taken out of one answer and sent in the next, so the steps of a test can't be reordered
// freely. Many requests name no order and act on the one the terminal holds. Most sums start from
// the same two dishes, 15.90 before tax and 17.31 with it. The day-file tests build their own
// servers, as they need two in turn or one without requests.
QString idOf(const Json& j)
{
    return QString::fromStdString(j.value("id", std::string()));
}

// The held order's first line.
Json firstLine(const Json& order)
{
    // Needs an order with at least one seat and one line: on a const Json, operator[] neither adds
    // nor checks a missing key. The line is returned as a copy, so it outlives an answer passed in
    // as a temporary.
    return order["seatList"][0]["detailsList"][0];
}

// One case of the discount test. The name becomes part of the test's name, so it must be unique
// and made of letters and digits.
struct DiscountRow {
    const char* name;
    const char* type;
    // A fraction for "percent", so 0.10 is ten per cent, and dollars for "amount".
    double value;
    qint64 lineOffCents;  // of Spring Rolls, 6.95
};
// GoogleTest finds this by argument lookup, so it must stay in the row's own namespace; without it
// a failing case is printed as raw bytes.
void PrintTo(const DiscountRow& row, std::ostream* out)
{
    *out << row.name;
}

// Adds just the parameter interface, because the fixture already derives from ::testing::Test;
// TestWithParam would bring in that base a second time.
class StandinLineDiscountTest : public StandinManagerTest, public ::testing::WithParamInterface<DiscountRow> {};

// 6.95 + 8.95 with 1.41 tax is 17.31; the line's discount comes off the total untaxed.
TEST_P(StandinLineDiscountTest, ALinesDiscountComesOffTheTotalAndAZeroTakesItOff)
{
    const DiscountRow row = GetParam();
    orderOfTwoDishes("till-1");
    // The discount is addressed to a line and not to the order, so the line's id has to be fetched
    // first.
    const QString line = idOf(firstLine(call("GET", QStringLiteral("/api/order"), "till-1").body));
    const Json entry = {{"itemID", line.toStdString()}, {"itemType", "detail"},    {"discountType", row.type},
                        {"value", row.value},           {"name", "Item Discount"}, {"staff", "Manager"}};
    const Answer discounted =
        call("PATCH", QStringLiteral("/v2/order/update/discounts"), "till-1", Json::array({entry}));
    ASSERT_EQ(discounted.status, 200);
    // For ten per cent: 17.31 - 0.70 = 16.61, which is the reduced subtotal 15.20 plus the
    // unchanged tax of 1.41.
    EXPECT_EQ(cents(discounted.body, "totalAmount"), 1731 - row.lineOffCents);
    EXPECT_EQ(cents(discounted.body, "itemDiscountAmount"), row.lineOffCents);
    EXPECT_EQ(cents(discounted.body, "subtotalAmount"), 1590 - row.lineOffCents);
    // The subtotal before discounts must not move, so that the reduction can still be read from
    // the answer.
    EXPECT_EQ(cents(discounted.body, "preDiscountSubtotalAmount"), 1590);
    EXPECT_EQ(cents(discounted.body, "totalDiscountAmount"), row.lineOffCents);
    EXPECT_EQ(cents(firstLine(discounted.body), "totalDiscountAmount"), row.lineOffCents);
    EXPECT_EQ(firstLine(discounted.body)["discountList"].size(), 1u);

    // The same entry with a value of 0 is how a discount is taken off. The line's list must then
    // be empty, not hold an entry worth nothing.
    Json off = entry;
    off["value"] = 0;
    const Answer undone = call("PATCH", QStringLiteral("/v2/order/update/discounts"), "till-1", Json::array({off}));
    ASSERT_EQ(undone.status, 200);
    EXPECT_EQ(cents(undone.body, "totalAmount"), 1731);
    EXPECT_TRUE(firstLine(undone.body)["discountList"].empty());
}

// The last row shows the cap: 50.00 off a line of 6.95 takes 6.95, so the total is 10.36 and the
// line never goes below zero.
INSTANTIATE_TEST_SUITE_P(Kinds, StandinLineDiscountTest,
                         ::testing::Values(DiscountRow{"TenPercent", "percent", 0.10, 70},  // 0.695 to the cent
                                           DiscountRow{"TwoDollars", "amount", 2.0, 200},
                                           DiscountRow{"MoreThanTheLine", "amount", 50.0, 695}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StandinManagerTest, UndoSplitBringsTheChecksBackAsTheOrderWas)
{
    const QString id = orderOfTwoDishes("till-1");
    const Answer split = call("POST", QStringLiteral("/v2/order/split/evenly"), "till-1", Json{{"splitCount", 2}});
    ASSERT_EQ(split.status, 200);
    ASSERT_EQ(split.body.size(), 2u);
    const QString second = idOf(split.body[1]);
    // Combining needs the ids of both checks, taken from the split's answer.
    const Json ids = Json::array({idOf(split.body[0]).toStdString(), second.toStdString()});

    const Answer combined = call("POST", QStringLiteral("/v2/order/combine"), "till-1",
                                 Json{{"orderIds", ids}, {"combinedBy", "Manager"}, {"authorizedBy", "Manager"}});
    ASSERT_EQ(combined.status, 200);
    // The order comes back under the id it had before the split, so ids noted earlier still find
    // it.
    EXPECT_EQ(idOf(combined.body), id);
    EXPECT_EQ(cents(combined.body, "totalAmount"), 1731);
    EXPECT_EQ(combined.body["seatList"][0]["detailsList"].size(), 2u);
    EXPECT_TRUE(combined.body["orderGroupID"].is_null());
    // The second check is not deleted; it stays on record with a status of its own.
    EXPECT_EQ(OrderStatusWire::text(standin.order(second)->orderStatus), "combined");
    EXPECT_EQ(standin.heldBy(id), "till-1");
    // The group lists no check any more.
    EXPECT_TRUE(call("GET", QStringLiteral("/v2/order/split/") + id, "till-1").body.empty());
}

TEST_F(StandinManagerTest, UndoSplitIsRefusedWhileACheckIsPaid)
{
    orderOfTwoDishes("till-1");
    const Answer split = call("POST", QStringLiteral("/v2/order/split/evenly"), "till-1", Json{{"splitCount", 2}});
    ASSERT_EQ(split.status, 200);
    // The cash goes to the check the terminal holds after the split. 20.00 is more than the whole
    // order's 17.31, so it pays any one check in full.
    ASSERT_EQ(call("POST", QStringLiteral("/v2/payment/cash?paid_amount=20"), "till-1")
                  .body.value("orderStatus", std::string()),
              "paid");
    // One paid check among the ids is enough to refuse the whole combine.
    const Json ids = Json::array({idOf(split.body[0]).toStdString(), idOf(split.body[1]).toStdString()});
    EXPECT_EQ(
        call("POST", QStringLiteral("/v2/order/combine"), "till-1", Json{{"orderIds", ids}, {"combinedBy", "Manager"}})
            .status,
        400);
}

// A request on a modifier is kept on the modifier; a line's request at quantity 2 counts twice,
// and its price can be changed.
TEST_F(StandinManagerTest, SpecialRequestsKeepTheirKindQuantityAndPrice)
{
    orderOfTwoDishes("till-1");
    const QString line = idOf(firstLine(call("GET", QStringLiteral("/api/order"), "till-1").body));
    // The request costs 0.50, which takes the subtotal from 15.90 to 16.40.
    const Json plain = {{"detailParentID", line.toStdString()},
                        {"requestType", "special_request"},
                        {"prefix", "add"},
                        {"requestID", 401},
                        {"price", 0.5}};
    const Answer added = call("POST", QStringLiteral("/v2/specialrequest"), "till-1", Json::array({plain}));
    ASSERT_EQ(added.status, 200);
    EXPECT_EQ(cents(added.body, "subtotalAmount"), 1640);
    // The server gives the request an id of its own; the quantity and price changes below name
    // that id together with the line's.
    const QString request = idOf(firstLine(added.body)["specialRequestList"][0]);

    const Json twice = {{"itemID", request.toStdString()},
                        {"itemType", "special_request"},
                        {"detailParentID", line.toStdString()},
                        {"quantity", 2}};
    const Answer doubled = call("PATCH", QStringLiteral("/v2/order/update/quantities"), "till-1", Json::array({twice}));
    ASSERT_EQ(doubled.status, 200);
    // The request's price counts once per unit: 15.90 + 2 x 0.50 = 16.90.
    EXPECT_EQ(cents(doubled.body, "subtotalAmount"), 1690);
    EXPECT_EQ(firstLine(doubled.body)["specialRequestList"][0].value("quantity", 0), 2);

    const Json dearer = {{"itemID", request.toStdString()},
                         {"itemType", "special_request"},
                         {"detailParentID", line.toStdString()},
                         {"price", 1.25}};
    // Changing the price leaves the quantity at 2, so the subtotal is 15.90 + 2 x 1.25 = 18.40.
    const Answer repriced = call("PATCH", QStringLiteral("/v2/order/update/prices"), "till-1", Json::array({dearer}));
    ASSERT_EQ(repriced.status, 200);
    EXPECT_EQ(cents(repriced.body, "subtotalAmount"), 1840);

    // A modifier request on a line without that modifier is refused; the order stays as it was.
    const Json onModifier = {{"detailParentID", (line + QStringLiteral(",999")).toStdString()},
                             {"requestType", "modifier_special_request"},
                             {"requestID", 401}};
    EXPECT_EQ(call("POST", QStringLiteral("/v2/specialrequest"), "till-1", Json::array({onModifier})).status, 400);
    // The order is read again because the refusal's own answer does not show whether anything was
    // added.
    EXPECT_EQ(cents(call("GET", QStringLiteral("/api/order"), "till-1").body, "subtotalAmount"), 1840);
}

// Beef Chow Fun needs a Spice Level: the check names the line and why.
TEST_F(StandinManagerTest, TheOrderCheckNamesALineShortOfARequiredChoice)
{
    orderOfTwoDishes("till-1");
    // An order with nothing wrong answers 204, without a body; a 200 means that a problem was
    // found and is described in the body.
    EXPECT_EQ(call("GET", QStringLiteral("/api/order/is-valid"), "till-1").status, 204);
    const Answer added =
        call("POST", QStringLiteral("/v3/details"), "till-1", Json{{"menuId", 1}, {"itemId", 1015}, {"quantity", 1}});
    ASSERT_EQ(added.status, 200);
    const Json lines = added.body["seatList"][0]["detailsList"];
    const Answer check = call("GET", QStringLiteral("/api/order/is-valid"), "till-1");
    ASSERT_EQ(check.status, 200);
    // The dish was added last, so its line is the last one, and the check must name it and not the
    // two complete lines before it.
    EXPECT_EQ(check.body.value("detailID", std::string()), lines[lines.size() - 1].value("id", std::string()));
    EXPECT_EQ(check.body.value("reason", std::string()), "Beef Chow Fun needs a choice of Spice Level.");
}

TEST_F(StandinManagerTest, APromotionCodeIsKeptOrRefusedWithItsReason)
{
    orderOfTwoDishes("till-1");
    const Answer refused = call("POST", QStringLiteral("/v2/promotion?code=NO%20SUCH"), "till-1");
    // The refusal carries a message that a terminal can show as it stands, so its wording is
    // checked too.
    EXPECT_EQ(refused.status, 400);
    EXPECT_EQ(refused.body.value("message", std::string()), "This promotion code is not valid.");
    const Answer kept = call("POST", QStringLiteral("/v2/promotion?code=SPRING10"), "till-1");
    ASSERT_EQ(kept.status, 200);
    EXPECT_EQ(kept.body.value("promotionCode", std::string()), "SPRING10");
    const Answer removed = call("DELETE", QStringLiteral("/v2/promotion"), "till-1");
    ASSERT_EQ(removed.status, 200);
    EXPECT_TRUE(removed.body["promotionCode"].is_null());
}

TEST_F(StandinManagerTest, TheWorkingStaffAreThoseNotClockedOut)
{
    // Asks the server anew on each call, so the same lambda serves before and after the shift.
    // QStringList compares in order, so the listing order matters as well.
    const auto names = [&] {
        QStringList out;
        for (const Json& s : call("GET", QStringLiteral("/v2/staff/working-staff"), "till-1").body)
            out << QString::fromStdString(s.value("nickName", std::string()));
        return out;
    };
    // Nobody has clocked in yet and all four are listed: having no shift at all counts as working.
    EXPECT_EQ(names(), (QStringList{"Manager", "Kevin", "Sara", "Leo"}));
    // Kevin has to clock in before he can clock out, and it is the clocking out that takes him off
    // the list.
    ASSERT_EQ(
        call("POST", QStringLiteral("/v2/staff/shift-in"), "till-1", Json{{"staffID", 2}, {"shiftID", nullptr}}).status,
        200);
    ASSERT_EQ(call("POST", QStringLiteral("/v2/staff/shift-out"), "till-1", Json{{"staffID", 2}}).status, 200);
    EXPECT_EQ(names(), (QStringList{"Manager", "Sara", "Leo"}));
}

TEST_F(StandinManagerTest, ATipPoolKeepsItsDescription)
{
    const Answer made =
        call("POST", QStringLiteral("/v2/tippooling"), "till-1", Json{{"name", "Kitchen"}, {"description", "Cooks"}});
    ASSERT_EQ(made.status, 200);
    EXPECT_EQ(made.body.value("description", std::string()), "Cooks");
    ASSERT_EQ(call("PUT", QStringLiteral("/v2/tippooling/") + idOf(made.body), "till-1",
                   Json{{"name", "Kitchen"}, {"description", "Cooks and dishwashers"}})
                  .status,
              200);
    // The description is read from the list, which shows that the change was stored and not just
    // echoed in the answer to the PUT.
    const Answer pools = call("GET", QStringLiteral("/v2/tippooling?include_disabled=true"), "till-1");
    ASSERT_EQ(pools.body.size(), 1u);
    EXPECT_EQ(pools.body[0].value("description", std::string()), "Cooks and dishwashers");
}

// A new online order is listed as new without a number; accepted on the terminal that holds it,
// it is in progress with the next number, due its minutes from now.
TEST_F(StandinManagerTest, AnOnlineOrderMovesThroughItsStages)
{
    const QString id =
        standin.addOnlineOrder(QStringLiteral("KORVESSA"), QStringLiteral("Ana"), {{1, 1001}, {1, 1002}});
    Answer lists = call("GET", QStringLiteral("/v2/external-order"), "till-1");
    ASSERT_EQ(lists.body["newOrders"].size(), 1u);
    // The fallback differs from the expected value, so an answer without the key fails here and
    // does not pass by accident.
    EXPECT_EQ(lists.body["newOrders"][0].value("orderNumber", std::string("x")), "");
    EXPECT_EQ(lists.body["newOrders"][0].value("itemCount", 0), 2);
    // The request names no order, so it is refused until the terminal holds one, although a new
    // online order is waiting.
    EXPECT_EQ(call("PATCH", QStringLiteral("/v2/external-order/status/inprogress"), "till-1",
                   Json{{"staff", "Manager"}, {"duration", 20}})
                  .status,
              400);  // nothing held

    // Locking the order makes this terminal its holder, which is what lets the same request
    // succeed next.
    ASSERT_EQ(call("GET", QStringLiteral("/api/order/lock/") + id, "till-1").status, 200);
    ASSERT_EQ(call("PATCH", QStringLiteral("/v2/external-order/status/inprogress"), "till-1",
                   Json{{"staff", "Manager"}, {"duration", 20}})
                  .status,
              200);
    // The lists are a snapshot of one answer and have to be fetched again after the change.
    lists = call("GET", QStringLiteral("/v2/external-order"), "till-1");
    EXPECT_TRUE(lists.body["newOrders"].empty());
    ASSERT_EQ(lists.body["inprogressOrders"].size(), 1u);
    EXPECT_EQ(lists.body["inprogressOrders"][0].value("orderNumber", std::string()), "1");
    EXPECT_TRUE(standin.order(id)->timeDue.has_value());
    // Acts on the order still held from the lock above and needs no body.
    ASSERT_EQ(call("PATCH", QStringLiteral("/v2/external-order/status/ready"), "till-1").status, 200);
    EXPECT_EQ(call("GET", QStringLiteral("/v2/external-order"), "till-1").body["readyOrders"].size(), 1u);
}

TEST_F(StandinManagerTest, AReservationIsFoundOnItsDayAndCancelled)
{
    const DateTime at = *DateTime::fromParts(2026, 12, 31, 19, 30);
    const Answer made = call("POST", QStringLiteral("/v2/reservation"), "till-1",
                             Json{{"staff", "Manager"},
                                  {"reservationTime", at.toIso8601String().toStdString()},
                                  {"name", "Ana"},
                                  {"phone", "5550100"},
                                  {"email", nullptr},
                                  {"note", nullptr},
                                  {"deposit", 0}});
    ASSERT_EQ(made.status, 200);
    EXPECT_EQ(made.body.value("status", std::string()), "new");
    const QString id = idOf(made.body);
    // The range request takes the start of the day in seconds, while DateTime counts milliseconds.
    const qint64 dayStart = DateTime::fromParts(2026, 12, 31)->millisecondsSinceEpoch() / 1000;
    // Gives how many reservations fall in the period that starts at the given second.
    const auto onDay = [&](qint64 seconds, const char* period) {
        return call("GET",
                    QStringLiteral("/v2/reservation/range/%1?query_period=%2").arg(seconds).arg(QLatin1String(period)),
                    "till-1")
            .body.size();
    };
    EXPECT_EQ(onDay(dayStart, "day"), 1u);
    // One day is 86400 seconds, so this asks for 30 December; the 19:30 booking on the 31st must
    // not be found there.
    EXPECT_EQ(onDay(dayStart - 86400, "day"), 0u);
    // A month is asked for by its first day, and the booking on the 31st still falls inside it.
    EXPECT_EQ(onDay(DateTime::fromParts(2026, 12, 1)->millisecondsSinceEpoch() / 1000, "month"), 1u);

    const Answer cancelled = call("POST", QStringLiteral("/v2/reservation/cancel/") + id, "till-1",
                                  Json{{"staff", "Manager"}, {"cancelReason", "Guest called"}, {"depositWithheld", 0}});
    ASSERT_EQ(cancelled.status, 200);
    EXPECT_EQ(cancelled.body.value("status", std::string()), "cancelled");
    // A cancelled reservation can still be fetched by its id, together with the reason given.
    EXPECT_EQ(call("GET", QStringLiteral("/v2/reservation/") + id, "till-1").body.value("cancelReason", std::string()),
              "Guest called");
}

// A stand-in started again on the same file goes on with the day: the held order, its payment,
// the tip pool, the reservation, and the next order's number and ids.
TEST(StandinDayFile, AStandinStartedAgainGoesOnWithTheDay)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("day.json"));
    QString first;
    QString heldLine;
    {
        // Lives in a block of its own so that the first server is gone before the second one opens
        // the same file.
        standintest::Runner a;
        // Turned on before the first request, so that the whole day goes into the file.
        ASSERT_TRUE(a.standin.keepDayIn(file));
        first = a.orderOfTwoDishes("till-1");
        // A part payment: 5.00 of 17.31 leaves 12.31 due, so the order is still open and held when
        // the server stops.
        ASSERT_EQ(a.call("POST", QStringLiteral("/v2/payment/cash?paid_amount=5"), "till-1").status, 200);
        a.standin.addTipPool(QStringLiteral("Kitchen"), QStringLiteral("Cooks"));
        ASSERT_EQ(a.call("POST", QStringLiteral("/v2/reservation"), "till-1",
                         Json{{"staff", "Manager"}, {"reservationTime", "2026-12-31T19:30:00"}, {"name", "Ana"}})
                      .status,
                  200);
        heldLine = idOf(firstLine(a.call("GET", QStringLiteral("/api/order"), "till-1").body));
    }
    // The file must be closed to the group and to others, since it holds the day's orders,
    // payments and guests.
    EXPECT_EQ(QFile(file).permissions() & (QFile::ReadGroup | QFile::ReadOther), QFile::Permissions());

    standintest::Runner b;
    ASSERT_TRUE(b.standin.keepDayIn(file));
    const Answer held = b.call("GET", QStringLiteral("/api/order"), "till-1");
    ASSERT_EQ(held.status, 200);
    EXPECT_EQ(idOf(held.body), first);
    EXPECT_EQ(held.body["paymentList"].size(), 1u);
    // 17.31 - 5.00: the payment is restored along with its effect on the balance.
    EXPECT_EQ(b.cents(held.body, "balanceAmount"), 1231);
    ASSERT_EQ(b.standin.tipPools().size(), 1);
    EXPECT_EQ(b.standin.tipPools().first().description, "Cooks");
    EXPECT_EQ(b.standin.reservations().size(), 1);

    // Ordered from another terminal, so the order held by till-1 is not disturbed.
    const Answer next = b.call("POST", QStringLiteral("/api/order?order_type=to%20go&guests=1"), "till-2");
    ASSERT_EQ(next.status, 200);
    EXPECT_EQ(next.body.value("orderNumber", std::string()), "2");
    // An id counter that began again after the restart could hand out the id of the restored order
    // or of its line, so the new id is compared with both.
    EXPECT_NE(idOf(next.body), first);
    EXPECT_NE(idOf(next.body), heldLine);
    EXPECT_EQ(b.standin.orders().size(), 2);
}

TEST(StandinDayFile, AFileThatIsNotADayIsRefusedAndLeftAlone)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("notes.json"));
    {
        // The block ends the QFile, which flushes and closes it before the server reads the file.
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        // Well-formed JSON, so the refusal has to come from the contents and not from a parse
        // error.
        out.write(R"({"shopping":["rice"]})");
    }
    StandinOrderServer standin;
    EXPECT_FALSE(standin.keepDayIn(file));
    QFile in(file);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    // Compared byte for byte, so even rewriting the same data in another layout would fail.
    EXPECT_EQ(in.readAll(), QByteArray(R"({"shopping":["rice"]})"));
}

// Every second answer is lost after the stand-in acted on it.
TEST_F(StandinManagerTest, LostAnswersAreActedOn)
{
    // Counting starts here: the first request is answered, the second loses its answer and the
    // third is answered again. An extra request in between would shift which one is lost.
    standin.loseEveryNth(2);
    const Answer made = call("POST", QStringLiteral("/api/order?order_type=to%20go&guests=1"), "till-1");
    EXPECT_EQ(made.status, 200);
    const Answer lost =
        call("POST", QStringLiteral("/v3/details"), "till-1", Json{{"menuId", 1}, {"itemId", 1001}, {"quantity", 1}});
    // No complete head arrives, so the status keeps its starting value of 0.
    EXPECT_EQ(lost.status, 0);
    // Looks into the server object directly, which does not use up a place in the count, and finds
    // the dish on the order although the terminal got no answer.
    EXPECT_EQ(standin.order(idOf(made.body))->detailList().size(), 1);
    EXPECT_EQ(call("GET", QStringLiteral("/api/order"), "till-1").status, 200);
}

}  // namespace
