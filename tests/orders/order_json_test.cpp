/*
 * Pins down how an order is read from JSON and written back. The tests cover the full round trip,
 * the defaults for missing keys, conversions of single values, the place reported when a value has
 * the wrong kind, and the two text forms with and without customer data. The written form is
 * checked down to key order and number format, so adding, moving or retyping a field shows up
 * here.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "models/general/order/order.h"
#include "order_fixture.h"

namespace {

TEST(OrderJson, RealisticOrderRoundTripsToIdenticalText)
{
    const std::string text = orderstest::readText("realistic_order.json");
    // readText returns an empty text when the file cannot be opened. Stopping here reports that,
    // instead of a parse error on the next line.
    ASSERT_FALSE(text.empty());
    const Order order = Order::fromJson(Json::parse(text));
    // The comparison is by character, so the fixture file must use two-space indents, the writer's
    // key order and one newline at the end.
    EXPECT_EQ(order.toJson().dump(2) + "\n", text);
    // and a second pass through the decoded record changes nothing
    EXPECT_EQ(Order::fromJson(order.toJson()).toJson(), order.toJson());
}

// Missing keys fall into two groups: plain fields take a default such as "" or 0, and optional
// fields stay absent and are written as null.
TEST(OrderJson, EmptyObjectGivesDefaultsAndWritesEveryKey)
{
    const Order o = orderstest::parse("{}");
    EXPECT_TRUE(o.id.isEmpty());
    EXPECT_TRUE(o.orderNumber.isEmpty());
    EXPECT_EQ(o.numOfGuest, 0);
    EXPECT_FALSE(o.isReprint);
    EXPECT_FALSE(o.sequenceNumber.has_value());
    EXPECT_FALSE(o.totalSurchargeAmount.has_value());
    EXPECT_TRUE(o.seatList.isEmpty());

    const Json out = o.toJson();
    // A new field in the writer changes this count. Stopping on a wrong count also keeps the first
    // and last key from being read out of an empty object.
    ASSERT_EQ(out.size(), 73u);
    // Keys stay in the order they were written. In alphabetical order adjustmentList would come
    // before id.
    EXPECT_EQ(out.begin().key(), "id");
    EXPECT_EQ((--out.end()).key(), "adjustmentList");
    // Looking up a key with [] on a const Json requires that the key exists, which holds because
    // the writer puts out absent values too.
    EXPECT_EQ(out["id"], "");
    EXPECT_TRUE(out["sequenceNumber"].is_null());
    // Dumped as text because comparing numbers would not tell 0 from 0.0.
    EXPECT_EQ(out["totalTaxAmount"].dump(), "0.0");
    EXPECT_TRUE(out["totalSurchargeAmount"].is_null());
    EXPECT_TRUE(out["isCustom"].is_null());
    EXPECT_EQ(out["isReprint"], false);
    EXPECT_EQ(out["taxList"], Json::array());
    EXPECT_EQ(out["originMetaData"], Json::array());
    // an order built in code is the same as one read from nothing
    EXPECT_EQ(Order{}.toJson(), out);
}

TEST(OrderJson, ReadingRulesOfSingleKeys)
{
    struct Case {
        const char* in;
        const char* key;
        const char* written;
    };
    // Keys are matched by exact spelling, so gratuityAmount counts as unknown and is ignored.
    // Whole-number fields drop the fraction toward zero: 12.9 gives 12 and -3.7 gives -3. A time
    // with an offset is written in UTC, so 14:30 at -04:00 becomes 18:30Z, while a time without a
    // zone stays without one. Fractions of a second take three digits, or six when microseconds
    // are present.
    const Case cases[] = {
        {R"({"gratutityAmount":2.5})", "gratutityAmount", "2.5"},
        {R"({"gratuityAmount":2.5})", "gratutityAmount", "0.0"},
        {R"({"sequenceNumber":12.9})", "sequenceNumber", "12"},
        {R"({"sequenceNumber":-3.7})", "sequenceNumber", "-3"},
        {R"({"numOfGuest":null})", "numOfGuest", "0"},
        {R"({"sequenceNumber":null})", "sequenceNumber", "null"},
        {R"({"totalAmount":12})", "totalAmount", "12.0"},
        {R"({"taxList":null})", "taxList", "[]"},
        {R"({"taxList":[]})", "taxList", "[]"},
        {R"({"isCustom":true})", "isCustom", "true"},
        {R"({"created":"2024-05-01T18:30:00.000Z"})", "created", R"("2024-05-01T18:30:00.000Z")"},
        {R"({"created":"2024-05-01T14:30:00"})", "created", R"("2024-05-01T14:30:00.000")"},
        {R"({"created":"2024-05-01T14:30:00-04:00"})", "created", R"("2024-05-01T18:30:00.000Z")"},
        {R"({"lastModified":"2024-05-01T18:30:00.123456Z"})", "lastModified", R"("2024-05-01T18:30:00.123456Z")"},
        {R"({"unknownKey":{"deep":[1,2]},"id":"x"})", "id", R"("x")"},
    };
    for (const auto& c : cases) EXPECT_EQ(orderstest::parse(c.in).toJson()[c.key].dump(), c.written) << c.in;
}

TEST(OrderJson, WrongKindsFailTheWholeOrderWithTheirPlace)
{
    struct Case {
        const char* in;
        const char* where;
    };
    // Kinds are not converted into each other: 1 is no bool, true is no number and "12.00" is no
    // amount. An object in place of a list fails, although null is read as an empty list. A date
    // that cannot be read fails like a wrong kind.
    const Case cases[] = {
        {R"({"totalAmount":"12.00"})", "Order.totalAmount"},
        {R"({"id":42})", "Order.id"},
        {R"({"isTaxExempt":1})", "Order.isTaxExempt"},
        {R"({"numOfGuest":true})", "Order.numOfGuest"},
        {R"({"seatList":{}})", "Order.seatList"},
        {R"({"paymentList":[1]})", "Order.paymentList[0]"},
        {R"({"created":"yesterday"})", "Order.created"},
        {R"({"seatList":[{"detailsList":[{"price":"free"}]}]})", "Order.seatList[0].detailsList[0].price"},
        {R"({"seatList":[{"detailsList":[{"comboDetailsList":[{"taxList":[{"taxRate":"8"}]}]}]}]})",
         "Order.seatList[0].detailsList[0].comboDetailsList[0].taxList[0].taxRate"},
    };
    for (const auto& c : cases) {
        // The exception is caught by hand because its place is checked too. A read that succeeds
        // must be reported explicitly, or the case would pass unnoticed.
        try {
            orderstest::parse(c.in);
            ADD_FAILURE() << "read did not fail: " << c.in;
        } catch (const JsonReadError& e) {
            // The two parts joined give the full place, with list positions counted from 0.
            EXPECT_EQ(e.record() + e.path(), c.where) << c.in;
        }
    }
}

TEST(OrderJson, TextFormMasksCardsAndLeavesOutCustomerButJsonKeepsThem)
{
    const Order o = orderstest::fixtureOrder();
    const QString text = o.toString();
    EXPECT_TRUE(text.startsWith("Order(id: 6650f1a2c3d4e5f600112233, sequenceNumber: 418"));
    // Fragments of the phone number and address are searched for, so a value printed in another
    // format or only in part is still found.
    for (const char* secret : {"6035000012345678", "Ana Ruiz", "ana.ruiz@example.com", "555-0143", "Bleecker"})
        EXPECT_FALSE(text.contains(QLatin1String(secret))) << secret;
    // The last four digits remain: 6035000012345678 becomes ****5678.
    EXPECT_TRUE(text.contains("giftCardNumber: ****5678"));
    EXPECT_TRUE(text.contains("cardNumber: ****4242"));
    EXPECT_TRUE(text.contains("customerID: c-9001"));

    const std::string json = o.toJson().dump();
    for (const char* kept :
         {"6035000012345678", "Ana Ruiz", "ana.ruiz@example.com", "(212) 555-0143", "12 Bleecker St"})
        EXPECT_NE(json.find(kept), std::string::npos) << kept;
}

TEST(OrderJson, SeatsReadAloneAndLabelThemselves)
{
    // A whole number written as 2.0 is accepted and written back as 2.
    const OrderSeat s = OrderSeat::fromJson(Json::parse(R"({"seat":2.0})"));
    EXPECT_EQ(s.seat, 2);
    EXPECT_EQ(s.toJson().dump(), R"({"seat":2,"name":null,"updateTime":null,"detailsList":[]})");

    struct Case {
        int seat;
        std::optional<QString> name;
        const char* label;
    };
    // Seat numbers of 0 and below are the shared seat, and a name on it is ignored. For other
    // seats an empty name counts the same as no name.
    const Case cases[] = {
        {0, QStringLiteral("Anna"), "Shared"},
        {-1, std::nullopt, "Shared"},
        {3, std::nullopt, "Seat 3"},
        {3, QString(), "Seat 3"},
        {3, QStringLiteral("Anna"), "Seat 3 - Anna"},
    };
    for (const auto& c : cases) {
        OrderSeat seat;
        seat.seat = c.seat;
        seat.name = c.name;
        EXPECT_EQ(seat.toString(), c.label);
    }
}

}  // namespace
