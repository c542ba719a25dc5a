/*
 * Feeds small JSON texts to the records behind the order, party, card-sale and online-order lists,
 * then checks what their queries answer and what they write back. In most tests the data runs from
 * text through fromJson into a record, and from there to a query or to toJson. Key counts of the
 * written JSON are pinned, so a field added to a record means a new number here. Two pieces of
 * state lie outside the records: the store lookups built from a Data object, and the current
 * Clock, which the duration test replaces and must put back before it ends.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "models/general/order/card_order.h"
#include "models/general/order/online_order.h"
#include "models/general/order/party.h"
#include "models/general/order/simple_order.h"
#include "models/orvo/data/data.h"
#include "support/store_snapshot_support.h"
#include "utils/translator.h"

namespace {

// Fills in the two times SimpleOrder insists on, so a case names just the fields it is about.
// "created" is overwritten even if the caller gave one, while "createdTimeForDisplay" is set only
// when absent. Both fall on 3 May 2024 at noon, and the due-time cases of the order number test
// are measured against that day.
SimpleOrder row(const char* extra)
{
    Json j = Json::parse(extra);
    j["created"] = "2024-05-03T12:00:00";
    if (!j.contains("createdTimeForDisplay")) j["createdTimeForDisplay"] = "2024-05-03T12:00:00";
    return SimpleOrder::fromJson(j);
}

TEST(SimpleOrderJson, TwoTimesAreRequired)
{
    // An absent key and an explicit null are refused alike for a required time, whereas the
    // optional fields below accept both.
    EXPECT_THROW(SimpleOrder::fromJson(Json::parse(R"({"createdTimeForDisplay":"2024-05-03T12:00:00"})")),
                 JsonReadError);
    EXPECT_THROW(SimpleOrder::fromJson(Json::parse(R"({"created":"2024-05-03T12:00:00"})")), JsonReadError);
    EXPECT_THROW(
        SimpleOrder::fromJson(Json::parse(R"({"created":"2024-05-03T12:00:00","createdTimeForDisplay":null})")),
        JsonReadError);
    const SimpleOrder s = row("{}");
    EXPECT_EQ(s.id, "");
    EXPECT_EQ(s.itemCount, 0);
    EXPECT_FALSE(s.isStandingOrder);
    // The operands are optionals, so this asks whether a value is present, not what it is; one
    // field that is set fails the line.
    EXPECT_FALSE(s.orderGroupID || s.originPlatform || s.tableName || s.barTabAuthRef || s.timeDue);
    const Json out = s.toJson();
    // ASSERT stops the test here because reading an absent key with operator[] on a const Json is
    // undefined.
    ASSERT_EQ(out.size(), 28u);
    EXPECT_EQ(out["created"], "2024-05-03T12:00:00.000");
    EXPECT_TRUE(out["timeDue"].is_null());
    // Compared as text because the JSON numbers 0 and 0.0 are equal as values; the dump shows that
    // the amount is written as a floating-point number.
    EXPECT_EQ(out["gratutityAmount"].dump(), "0.0");
    // The output holds nulls for the unset fields, so this also proves that fromJson reads its own
    // nulls back as unset.
    EXPECT_EQ(SimpleOrder::fromJson(out), s);
}

TEST(SimpleOrderJson, TextFormLeavesOutTheCustomer)
{
    const SimpleOrder s =
        row(R"({"customerName":"Ana Ruiz","customerPhone":"2125550143","customerAddress":"12 Bleecker"})");
    // Each fragment is searched for separately, so a text form that shows just part of the name or
    // address fails too.
    for (const char* secret : {"Ana", "2125550143", "Bleecker"}) EXPECT_FALSE(s.toString().contains(secret));
    EXPECT_EQ(s.toJson()["customerName"], "Ana Ruiz");
}

// A non-empty group parent replaces the order's own number and is followed by the group sequence
// number, or by sequenceNumber when the former is 0: parent 12 with 0 and 3 gives "12 - 3". A due
// time on another calendar day adds a date, and that date is the order's own day, not the due day:
// due 05/04 gives "77 - 05/03". Due at 00:00 or 23:59 of the same day adds nothing, so days are
// compared, not hours. The last case has both additions, group first.
TEST(SimpleOrderQueries, AdjustedOrderNumber)
{
    struct Case {
        const char* json;
        const char* number;
    };
    const Case cases[] = {
        {R"({"orderNumber":"77","orderGroupParent":"12","orderGroupSequenceNumber":0,"sequenceNumber":3})", "12 - 3"},
        {R"({"orderNumber":"77","orderGroupParent":"12","orderGroupSequenceNumber":2,"sequenceNumber":3})", "12 - 2"},
        {R"({"orderNumber":"77","orderGroupParent":"","orderGroupSequenceNumber":2})", "77"},
        {R"({"orderNumber":"77","timeDue":"2024-05-04T09:00:00"})", "77 - 05/03"},
        {R"({"orderNumber":"77","timeDue":"2024-05-03T23:59:00"})", "77"},
        {R"({"orderNumber":"77","timeDue":"2024-05-03T00:00:00"})", "77"},
        {R"({"orderGroupParent":"12","orderGroupSequenceNumber":1,"timeDue":"2024-06-01T09:00:00"})", "12 - 1 - 05/03"},
    };
    for (const auto& c : cases) EXPECT_EQ(row(c.json).getAdjustedOrderNumber(), c.number) << c.json;
}

TEST(SimpleOrderQueries, NothingIsMarkedReadyBeforeAConfigurationIsApplied)
{
    // This order can be marked ready in the first case of the next test; here just the lookups
    // differ, which are empty.
    EXPECT_FALSE(row(R"({"orderType":"pickup","orderStatus":"paid","originStatus":"inprogress"})")
                     ._canMarkReady(StoreLookups{}));
}

TEST(SimpleOrderQueries, ReadyMarkWhileThePickupScreenIsInUse)
{
    // The setting is an optional inside Data, so it has to be given a value before its flag can be
    // set through the arrow.
    auto data = std::make_shared<Data>();
    data->pickupScreenSetting = PickupScreenSetting{};
    data->pickupScreenSetting->usePickupScreen = true;
    const StoreLookups store = testutil::lookupsOf(data);
    struct Case {
        const char* json;
        bool ready;
    };
    // Pickup, to-go and stay orders without a table qualify, and an empty table name counts as no
    // table. An origin status of "ready", a named table, a void order or a delivery each turn the
    // answer to false.
    const Case cases[] = {
        {R"({"orderType":"pickup","orderStatus":"paid","originStatus":"inprogress"})", true},
        {R"({"orderType":"to go","orderStatus":"open"})", true},
        {R"({"orderType":"stay","orderStatus":"open","tableName":""})", true},
        {R"({"orderType":"pickup","orderStatus":"paid","originStatus":"ready"})", false},
        {R"({"orderType":"pickup","orderStatus":"paid","tableName":"T5"})", false},
        {R"({"orderType":"pickup","orderStatus":"void"})", false},
        {R"({"orderType":"delivery","orderStatus":"paid"})", false},
    };
    for (const auto& c : cases) EXPECT_EQ(row(c.json)._canMarkReady(store), c.ready) << c.json;
    // Flips the flag in the Data object the lookups were built from, without building them again,
    // and expects a paid pickup order to lose its mark.
    data->pickupScreenSetting->usePickupScreen = false;
    EXPECT_FALSE(row(R"({"orderType":"pickup","orderStatus":"paid"})")._canMarkReady(store));
}

TEST(SimpleOrderQueries, CarMarkForOutsidePlatformsWithAnAddress)
{
    // The first two lines differ only in the house number: "12 Bleecker St" shows the car and
    // "Bleecker St" does not. The last two keep the full address and change the platform, so
    // neither condition is enough alone.
    EXPECT_TRUE(row(R"({"originPlatform":"DOORDASH","customerAddress":"12 Bleecker St"})").showCar());
    EXPECT_FALSE(row(R"({"originPlatform":"DOORDASH","customerAddress":"Bleecker St"})").showCar());
    EXPECT_FALSE(row(R"({"originPlatform":"korvessa","customerAddress":"12 Bleecker St"})").showCar());
    EXPECT_FALSE(row(R"({"customerAddress":"12 Bleecker St"})").showCar());
}

TEST(PartyJson, EmptyPartyAndWriting)
{
    const Party p = Party::fromJson(Json::object());
    EXPECT_FALSE(p.id || p.partySize || p.hasQROrder || p.amountDue);
    EXPECT_TRUE(p.tables.isEmpty());
    // "share" is the answer when no order supplies a status; the next test gets it as well from an
    // order whose status is null.
    EXPECT_EQ(p.getStatus(), "share");
    EXPECT_EQ(p.getOrderNumber(), "");
    const Party full =
        Party::fromJson(Json::parse(R"({"partySize":4.0,"tables":["T1",null],"orders":[{"orderNum":"105"}]})"));
    const Json out = full.toJson();
    EXPECT_EQ(out.size(), 12u);
    // A null table keeps its place in the list instead of being dropped, so positions survive a
    // round trip.
    EXPECT_EQ(out["tables"].dump(), R"(["T1",null])");
    // The order was read from a single key and is written with its full set of 11, the unset ones
    // as null.
    EXPECT_EQ(out["orders"][0].size(), 11u);
    EXPECT_TRUE(out["orders"][0]["partySize"].is_null());
    EXPECT_EQ(Party::fromJson(out), full);
    // Text that is no time raises an error; it is not quietly read as "no seat time".
    EXPECT_THROW(Party::fromJson(Json::parse(R"({"seatTime":"not a time"})")), JsonReadError);
}

TEST(PartyQueries, StatusOrderNumberAndRows)
{
    const auto party = [](const char* text) { return Party::fromJson(Json::parse(text)); };
    struct Case {
        const char* json;
        const char* status;
    };
    // With several orders the status comes from a ranking, not from their sequence: "check" wins
    // over "paid" although it stands second, "sent" wins over "check", and "seated" wins over
    // "paid".
    const Case cases[] = {
        {R"({"orders":[{"orderStatus":"paid"},{"orderStatus":"check"}]})", "check"},
        {R"({"orders":[{"orderStatus":"paid"},{"orderStatus":"seated"}]})", "seated"},
        {R"({"orders":[{"orderStatus":"check"},{"orderStatus":"sent"}]})", "sent"},
        {R"({"orders":[{"orderStatus":"paid"}]})", "paid"},
        {R"({"orders":[{"orderStatus":null}]})", "share"},
    };
    for (const auto& c : cases) EXPECT_EQ(party(c.json).getStatus(), c.status) << c.json;

    const Party bar = party(R"({"partySize":4,"tables":["B1","B2"],"orders":[{"orderNum":"105 Bar","orderID":"o1",
        "staffName":"Maya","partySize":2},{"orderNum":"106"}]})");
    // Built from the first order's number without the word after the space, plus the party's size:
    // "105 Bar" and 4 give "105 (4)".
    EXPECT_EQ(bar.getOrderNumber(), "105 (4)");
    EXPECT_EQ(party(R"({"partySize":2,"orders":[{"orderNum":"106"}]})").getOrderNumber(), "106 (2)");

    // The row takes the table names from the party, joined by commas, but the size from the order:
    // 2 here, not the party's 4. Unlike getOrderNumber it keeps "105 Bar" whole.
    const SimplePartyOrder r = SimplePartyOrder::fromPartyOrder(bar, bar.orders[0]);
    EXPECT_EQ(r.orderID, "o1");
    EXPECT_EQ(r.tableNames, "B1,B2");
    EXPECT_EQ(r.orderNum, "105 Bar");
    EXPECT_EQ(r.partySize, 2);
    EXPECT_EQ(SimplePartyOrder::fromPartyOrder(Party{}, PartyOrder{}).tableNames, "");
}

TEST(PartyQueries, SeatedDuration)
{
    FixedClock clock(*DateTime::fromParts(2024, 5, 1, 20, 0));
    // The clock is a local object handed over by address, so it must be taken out again before the
    // test returns; otherwise later tests would read a dead object.
    Clock::setCurrent(&clock);
    PartyOrder o;
    // 75 minutes and 59 seconds show as "1:15": leftover seconds are cut off, not rounded up.
    o.seatTime = clock.now().addSeconds(-(75 * 60 + 59));
    EXPECT_EQ(o.getDuration(), "1:15");
    // The same instant expressed in UTC must still count as five minutes, so the duration compares
    // instants; comparing wall-clock readings would add the zone offset.
    o.seatTime = clock.now().toUtc().addSeconds(-5 * 60);
    EXPECT_EQ(o.getDuration(), "0:05");
    o.seatTime.reset();
    EXPECT_EQ(o.getDuration(), "");
    Clock::setCurrent(nullptr);
}

TEST(CardOrders, ReadingAndQueries)
{
    const CardOrder empty = CardOrder::fromJson(Json::object());
    EXPECT_EQ(OrderStatusWire::text(empty.orderStatus), "open");
    EXPECT_EQ(empty.cardOrderType, "");
    EXPECT_EQ(empty.getPaymentString(), "");
    EXPECT_EQ(empty.toJson().size(), 19u);
    // The key is matched by exact case: "customerId" is not read as customerID.
    EXPECT_FALSE(CardOrder::fromJson(Json::parse(R"({"customerId":"c1"})")).customerID.has_value());
    EXPECT_EQ(CardOrderDetail::fromJson(Json::object()).quantity, 1);

    const auto card = [](const char* text) { return CardOrder::fromJson(Json::parse(text)); };
    // A paid order without payments is "Free", one payment gives its name, and two give
    // "Multi-Payment" even when the entries are empty objects. The unpaid order above gives an
    // empty text.
    EXPECT_EQ(card(R"({"orderStatus":"paid"})").getPaymentString(), "Free");
    EXPECT_EQ(card(R"({"orderStatus":"paid","paymentList":[{"paymentType":"credit"}]})").getPaymentString(),
              "Credit Card");
    EXPECT_EQ(card(R"({"orderStatus":"paid","paymentList":[{},{}]})").getPaymentString(), "Multi-Payment");

    const CardOrder sold = card(R"({"tipsAmount":5,"customerName":"Ana Ruiz","customerPhone":"2125550143",
        "paymentList":[{"paymentType":"credit","tipsAmount":2},{"paymentType":"cash","tipsAmount":1.5}],
        "detailsList":[{"cardNumber":"6035000011112222","displayedCardNumber":"**** 2222"},{"cardNumber":"B2"}]})");
    // Tips of the order less the tips already on its payments: 5 - 2 - 1.5 = 1.5.
    EXPECT_DOUBLE_EQ(sold.getTipsRemaining(), 1.5);
    EXPECT_DOUBLE_EQ(card(R"({"tipsAmount":5})").getTipsRemaining(), 5);
    EXPECT_TRUE(sold.hasCashPayment());
    EXPECT_TRUE(sold.doesPaymentOfTypeExist());
    EXPECT_FALSE(empty.hasCashPayment());
    // Uses the full card numbers, not the displayed ones, so the result must not go where toString
    // would be used.
    EXPECT_EQ(sold.getCardNumbers(), "6035000011112222, B2");
    EXPECT_EQ(empty.getCardNumbers(), "");

    const QString text = sold.toString();
    EXPECT_TRUE(text.startsWith("CardOrder(id: null, customerID: null, cardOrderType: "));
    for (const char* secret : {"6035000011112222", "Ana Ruiz", "2125550143"})
        EXPECT_FALSE(text.contains(secret)) << secret;
    EXPECT_EQ(sold.toJson()["detailsList"][0]["cardNumber"], "6035000011112222");
}

TEST(OnlineOrdersJson, ListsAndRows)
{
    const OnlineOrder row = OnlineOrder::fromJson(Json::object());
    EXPECT_EQ(row.platform, "");
    EXPECT_FALSE(row.restaurantDelivery);
    const Json out = row.toJson();
    EXPECT_EQ(out.size(), 14u);
    EXPECT_TRUE(out["created"].is_null());
    EXPECT_EQ(out["totalAmount"].dump(), "0.0");
    // A fractional count is cut to its whole part: 2.9 becomes 2.
    EXPECT_EQ(OnlineOrder::fromJson(Json::parse(R"({"itemCount":2.9})")).itemCount, 2);

    // A null list reads as empty, while a text in its place throws further down. An unreadable
    // time inside a row makes the whole read fail.
    const OnlineOrders lists =
        OnlineOrders::fromJson(Json::parse(R"({"readyOrders":[{"id":"r1"},{"id":"r2"}],"newOrders":null})"));
    EXPECT_TRUE(lists.newOrders.isEmpty());
    EXPECT_EQ(lists.getOrders("allactive").size(), 2);
    EXPECT_EQ(lists.getOrders("ready").size(), 2);
    EXPECT_TRUE(lists.getOrders("inProgress").isEmpty());
    EXPECT_TRUE(lists.getOrders("").isEmpty());
    EXPECT_EQ(lists.toJson().size(), 9u);
    EXPECT_THROW(OnlineOrders::fromJson(Json::parse(R"({"readyOrders":[{"timeDue":"later"}]})")), JsonReadError);
    EXPECT_THROW(OnlineOrders::fromJson(Json::parse(R"({"newOrders":"none"})")), JsonReadError);

    const OnlineOrders all = OnlineOrders::fromJson(Json::parse(
        R"({"newOrders":[{"id":"n"}],"inprogressOrders":[{"id":"i"}],"readyOrders":[{"id":"r"}],"voidOrders":[{"id":"v"}]})"));
    QStringList ids;
    // "allactive" joins new, in-progress and ready orders in that order and leaves the void ones
    // out.
    for (const auto& o : all.getOrders("allactive")) ids << o.id;
    EXPECT_EQ(ids.join(','), "n,i,r");
}

TEST(OnlineOrderQueries, DueTimeTypeAndFilters)
{
    const OnlineOrder asap = OnlineOrder::fromJson(Json::object());
    EXPECT_EQ(asap.getFormattedDuetime(), "ASAP");
    EXPECT_EQ(asap.getFormattedDuetime(true), "ASAP");
    // 02:15 UTC on 2 May is 22:15 on 1 May in New York, four hours behind, so the conversion also
    // moves the date. Passing true asks for the date alone.
    const OnlineOrder due = OnlineOrder::fromJson(Json::parse(R"({"timeDue":"2024-05-02T02:15:00Z"})"));
    EXPECT_EQ(due.getFormattedDuetime(), "May 01 - 10:15 PM");
    EXPECT_EQ(due.getFormattedDuetime(true), "05-01-2024");

    const OnlineOrder toGo = OnlineOrder::fromJson(Json::parse(R"({"orderType":"to go","itemCount":3})"));
    // The label goes through Translator, so the expectation does too and holds in any language. A
    // delivery made by the restaurant gets its own label below instead of the plain delivery one.
    EXPECT_EQ(toGo.getOrderTypeAndItemsString(), Translator::tr("togo") + " - 3 Item(s)");
    const OnlineOrder delivered =
        OnlineOrder::fromJson(Json::parse(R"({"orderType":"delivery","itemCount":1,"restaurantDelivery":true})"));
    EXPECT_EQ(delivered.getOrderTypeAndItemsString(), Translator::tr("restaurantDelivery") + " - 1 Item(s)");

    const OnlineOrder o = OnlineOrder::fromJson(Json::parse(R"({"platform":"DOORDASH","orderType":"pickup",
        "orderNumber":"a1","customerPhone":"(555) 123-4567","customerName":"José","originStatus":"ready"})"));
    // An empty filter lets every order through; a filled one is compared exactly, including case.
    EXPECT_TRUE(o.hasPlatform(""));
    EXPECT_TRUE(o.hasPlatform("DOORDASH"));
    EXPECT_FALSE(o.hasPlatform("doordash"));
    EXPECT_TRUE(o.hasOrderType(""));
    EXPECT_FALSE(o.hasOrderType("delivery"));
    struct Case {
        const char* keyword;
        bool found;
    };
    // Keyword and fields are compared without case, spaces or punctuation: "555-12" becomes 55512
    // and is found in 5551234567, and "A 1" finds "a1". A keyword with nothing left, such as "--",
    // matches even an empty order. "ready" and "door" miss because status and platform are not
    // searched.
    const Case cases[] = {{"555-12", true}, {"A 1", true}, {"--", true},   {"", true},    {"ready", false},
                          {"door", false},  {"jos", true}, {"josé", true}, {"xyz", false}};
    for (const auto& c : cases) EXPECT_EQ(o.hasKeyword(c.keyword), c.found) << c.keyword;
    EXPECT_FALSE(asap.hasKeyword("a"));
    EXPECT_TRUE(asap.hasKeyword("--"));
}

}  // namespace
