/*
 * Puts questions to a full Order: its lines across seats, its type and number, its payments, and
 * the amounts still to be paid or tipped. Orders come either from a shared fixture with six lines
 * or from short JSON texts that leave everything else at its default, so each table row shows what
 * one combination of fields leads to. The tip base also depends on the store's settings, which are
 * passed in as lookups and not kept in the order.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "models/general/order/order.h"
#include "models/orvo/data/data.h"
#include "order_fixture.h"
#include "support/store_snapshot_support.h"

namespace {

TEST(OrderQueries, LinesAcrossSeatsOfTheFixture)
{
    const Order o = orderstest::fixtureOrder();
    const QList<OrderDetail> lines = o.detailList();
    QStringList ids;
    for (const auto& d : lines) ids << d.id.value_or("?");
    EXPECT_EQ(ids.join(','), "l-1,l-2,l-3,l-4,l-5,l-6");  // the deleted line l-6 included

    // getDetails walks the lines in place, while detailList returns a list; both must reach the
    // same six lines, so the ids are counted here as well.
    int walked = 0;
    for (const auto& d : o.getDetails()) walked += d.id ? 1 : 0;
    EXPECT_EQ(walked, 6);
    // The lookup returns a null pointer for an unknown id, hence the ASSERT before the pointer is
    // followed.
    ASSERT_NE(o.getDetail("l-5"), nullptr);
    EXPECT_EQ(o.getDetail("l-5")->menuItemID, 410);
    EXPECT_EQ(o.getDetail("nope"), nullptr);
    EXPECT_TRUE(o.hasDetails());
    EXPECT_FALSE(o.areItemsSent());  // l-3 is new, l-5 modified

    // One addend for each of the six lines, 65.42 in total; the zeros are kept so that a line
    // which starts to carry an amount stands out.
    EXPECT_DOUBLE_EQ(o.getItemSubtotalAmount(), 12.5 + 28.75 + 18 + 0 + 6.17 + 0);
    EXPECT_DOUBLE_EQ(o.getItemSurchargeAmount(), 0.8);
    EXPECT_DOUBLE_EQ(o.getItemPromotionAmount(), 1.5);
    EXPECT_DOUBLE_EQ(o.getMemberPriceDiscountAmount(), 1.75);
    EXPECT_DOUBLE_EQ(o.getNonMemberItemDiscountAmount(), 2.5);
}

TEST(OrderQueries, SentAndEmptyOrders)
{
    // With no line waiting to be sent, an empty order counts as sent. Callers that need something
    // to have been sent must ask hasDetails too.
    EXPECT_TRUE(Order{}.areItemsSent());
    EXPECT_FALSE(Order{}.hasDetails());
    // A seat without a list and a seat with an empty one are treated the same.
    const Order emptySeats = orderstest::parse(R"({"seatList":[{"seat":0},{"seat":1,"detailsList":[]}]})");
    EXPECT_FALSE(emptySeats.hasDetails());
    EXPECT_TRUE(emptySeats.detailList().isEmpty());
    // The iterator has to step over both empty seats straight away; if it stopped on one, begin
    // would differ from end and a loop would read a line that does not exist.
    EXPECT_EQ(emptySeats.getDetails().begin(), emptySeats.getDetails().end());
    // Held, unprinted and null states count as sent, so only states such as new or modified, as in
    // the fixture, hold the answer back. The seat in the middle has no list and must not end the
    // walk before the last line.
    const Order sent =
        orderstest::parse(R"({"seatList":[{"seat":0,"detailsList":[{"sendStatus":"sent"},{"sendStatus":"hold"},
        {"sendStatus":null}]},{"seat":1},{"seat":2,"detailsList":[{"sendStatus":"no print"}]}]})");
    EXPECT_TRUE(sent.areItemsSent());
    EXPECT_EQ(sent.detailList().size(), 4);
}

TEST(OrderQueries, OrderTypeAndTable)
{
    struct Case {
        const char* json;
        const char* type;
        bool table;
        bool dineIn;
    };
    // "stay" turns into "dinein" only with a non-empty table name, and "sale" is reported as
    // "retail". A bar order is a table order even without a name but never dine-in here, while a
    // to-go order is not one even with a name.
    const Case cases[] = {
        {R"({"orderType":"stay","tableName":"T5"})", "dinein", true, true},
        {R"({"orderType":"stay","tableName":""})", "stay", false, false},
        {R"({"orderType":"stay"})", "stay", false, false},
        {R"({"orderType":"sale","tableName":"T5"})", "retail", false, false},
        {R"({"orderType":"bar"})", "bar", true, false},
        {R"({"orderType":"to go","tableName":"T5"})", "to go", false, false},
    };
    for (const auto& c : cases) {
        const Order o = orderstest::parse(c.json);
        EXPECT_EQ(o.getOrderType(), c.type) << c.json;
        EXPECT_EQ(o.isTableOrder(), c.table) << c.json;
        EXPECT_EQ(o.isDineIn(), c.dineIn) << c.json;
    }
}

TEST(OrderQueries, OrderNumberOfSplitChecks)
{
    // Parent and sequence number alone do not make a group check; orderGroupID has to be set.
    // SimpleOrder's getAdjustedOrderNumber, by contrast, goes by the parent number without asking
    // for a group ID.
    EXPECT_EQ(orderstest::parse(R"({"orderNumber":"1042","orderGroupParent":"1042","orderGroupSequenceNumber":2})")
                  .getOrderNumber(),
              "1042");
    EXPECT_EQ(
        orderstest::parse(
            R"({"orderNumber":"1050","orderGroupID":"g1","orderGroupParent":"1042","orderGroupSequenceNumber":2})")
            .getOrderNumber(),
        "1042 - 2");
    // a group check without its parent number keeps its own number
    EXPECT_EQ(orderstest::parse(R"({"orderNumber":"1050","orderGroupID":"g1"})").getOrderNumber(), "1050");
}

TEST(OrderQueries, OriginPlatforms)
{
    struct Case {
        const char* json;
        bool online;
        bool thirdParty;
        bool korvessa;
    };
    // Any non-empty platform counts as online, whatever its case. Third-party is narrower: QR
    // orders, catering and the platform with its own query are left out of it.
    const Case cases[] = {
        {R"({})", false, false, false},
        {R"({"originPlatform":""})", false, false, false},
        {R"({"originPlatform":"qr order"})", true, false, false},
        {R"({"originPlatform":"Catering"})", true, false, false},
        {R"({"originPlatform":"UBER_EATS"})", true, true, false},
        {R"({"originPlatform":"korvessa"})", true, false, true},
    };
    for (const auto& c : cases) {
        const Order o = orderstest::parse(c.json);
        EXPECT_EQ(o.isOnlineOrderPlatform(), c.online) << c.json;
        EXPECT_EQ(o.isThirdPartyOnlineOrderPlatform(), c.thirdParty) << c.json;
        EXPECT_EQ(o.isKORVESSAOnlineOrderPlatform(), c.korvessa) << c.json;
    }
}

TEST(OrderQueries, PaymentsOfTheOrder)
{
    struct Case {
        const char* json;
        const char* text;
    };
    // The text stays empty while the order is open, even with payments on it, but a void order
    // still describes them. "Multi-Payment" goes by the number of payments, not of types: two cash
    // payments give it.
    const Case cases[] = {
        {R"({"orderStatus":"open","paymentList":[{"paymentType":"cash"},{"paymentType":"credit"}]})", ""},
        {R"({"orderStatus":"paid"})", "Free"},
        {R"({"orderStatus":"paid","paymentList":[{"paymentType":"cash"}]})", "Cash"},
        {R"({"orderStatus":"paid","paymentList":[{"paymentType":"certificate"}]})", "Gift-Certificate"},
        {R"({"orderStatus":"void","paymentList":[{"paymentType":"cash"},{"paymentType":"cash"}]})", "Multi-Payment"},
    };
    for (const auto& c : cases) EXPECT_EQ(orderstest::parse(c.json).getPaymentString(), c.text) << c.json;

    const Order o = orderstest::parse(R"({"paymentList":[
        {"paymentType":"credit","posReferenceNumber":"r1"},
        {"paymentType":"Cash"},
        {"paymentType":"house account","customerID":"c1","paidAmount":1},
        {"paymentType":"house account","customerID":"c1","paidAmount":2},
        {"paymentType":"membership","customerID":"c2","paidAmount":3}]})");
    EXPECT_FALSE(o.containsPaymentType());  // types compare exactly
    EXPECT_TRUE(o.hasPayment("credit"));
    EXPECT_TRUE(o.hasCreditCardPayment("r1"));
    EXPECT_FALSE(o.hasCreditCardPayment("r2"));
    // Two payments fit this customer, and the first in the list is returned: the one of 1, not of
    // 2.
    ASSERT_NE(o.getHouseAccountPayment("c1"), nullptr);
    EXPECT_EQ(o.getHouseAccountPayment("c1")->paidAmount, 1.0);
    // Type and customer must both match; c2 has a membership payment, which a search for a house
    // account must not find.
    EXPECT_EQ(o.getHouseAccountPayment("c2"), nullptr);
    ASSERT_NE(o.getMembershipPayment("c2"), nullptr);
    EXPECT_EQ(o.getMembershipPayment("c1"), nullptr);
}

TEST(OrderQueries, TipsGratuityAndCharge)
{
    EXPECT_DOUBLE_EQ(orderstest::parse(R"({"tipsAmount":9.5})").getTipsRemaining(), 9.5);
    EXPECT_DOUBLE_EQ(orderstest::fixtureOrder().getTipsRemaining(), 1.5);
    // 2 - 1.5 - 1.25 = -0.75: the remainder is not held at zero, so callers have to expect a
    // negative amount when payments carry more tips than the order.
    EXPECT_DOUBLE_EQ(orderstest::parse(R"({"tipsAmount":2,"paymentList":[{"tipsAmount":1.5},{"tipsAmount":1.25}]})")
                         .getTipsRemaining(),
                     -0.75);
    EXPECT_DOUBLE_EQ(
        orderstest::parse(R"({"gratutityAmount":10,"paymentList":[{"gratuityAmount":4}]})").getGratuityRemaining(), 6);

    struct Case {
        const char* json;
        double charge;
    };
    // The charge is normally the balance, passed on unchanged even when negative. An order whose
    // type, not status, is "open" and whose deposit is above zero is charged the unpaid part of
    // the deposit: 20 - 5 = 15. With a deposit of 0 it falls back to the balance.
    const Case cases[] = {
        {R"({"balanceAmount":56.41})", 56.41},
        {R"({"balanceAmount":-3})", -3},
        {R"({"orderStatus":"open","depositAmount":20,"paidAmount":5,"balanceAmount":80})", 80},
        {R"({"orderType":"open","depositAmount":20,"paidAmount":5,"balanceAmount":80})", 15},
        {R"({"orderType":"open","depositAmount":0,"paidAmount":5,"balanceAmount":80})", 80},
    };
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(orderstest::parse(c.json).getChargeAmount(), c.charge) << c.json;
}

TEST(OrderQueries, TotalWithoutCardSurchargeAndCashDiscount)
{
    // Every list mixes entries that count with ones that must be ignored. Surcharges of 7 and 1
    // lack a filled card identifier, the discount of 9 is not a cash discount, and the service tax
    // is skipped although it has a rate.
    const Order o = orderstest::parse(R"({"totalAmount":108.0,
        "surchargeList":[{"amount":3.0,"creditCardSurchargeIdentifier":"cc"},{"amount":7.0,"creditCardSurchargeIdentifier":""},
                         {"amount":1.0}],
        "discountList":[{"amount":4.0,"discountCategory":"cash_discount"},{"amount":9.0,"discountCategory":"order"}],
        "taxList":[{"name":"Sales Tax","taxRate":8.875},{"name":"Service Tax","taxRate":10},{"taxRate":1}]})");
    // 108 - 3 + 4 + 0.36 (8.875 % of 4 rounded up from 0.355) + 0.04 (the unnamed tax)
    EXPECT_NEAR(o.getTotalWithoutPostPaymentModifiers(), 109.40, 1e-9);
    // With none of the three lists present the total comes back unchanged.
    EXPECT_DOUBLE_EQ(orderstest::parse(R"({"totalAmount":50.5})").getTotalWithoutPostPaymentModifiers(), 50.5);
}

TEST(OrderQueries, TipBaseBeforeAConfigurationIsApplied)
{
    // subtotal plus tax, the order discount left in
    EXPECT_DOUBLE_EQ(orderstest::parse(R"({"subtotalAmount":100,"totalTaxAmount":8.88,"orderDiscountAmount":10})")
                         .tipSuggestionBaseAmount(StoreLookups{}),
                     108.88);
}

TEST(OrderQueries, TipBaseFollowsTheStoreTipsSetting)
{
    const Order o = orderstest::parse(R"({"subtotalAmount":100,"totalTaxAmount":8.88,"orderDiscountAmount":10})");
    struct Case {
        bool beforeTax;
        bool afterDiscount;
        double base;
    };
    // The two flags act independently on 100 + 8.88: the first leaves out the tax, the second
    // takes off the discount of 10. Together they give 100 - 10 = 90.
    const Case cases[] = {{false, false, 108.88}, {true, false, 100}, {false, true, 98.88}, {true, true, 90}};
    for (const auto& c : cases) {
        // A new Data for each case keeps the flags of one case from reaching the next.
        auto data = std::make_shared<Data>();
        data->tipsSetting = TipsSetting{};
        data->tipsSetting->isTipBeforeTax = c.beforeTax;
        data->tipsSetting->isTipAfterOrderDiscount = c.afterDiscount;
        EXPECT_NEAR(o.tipSuggestionBaseAmount(testutil::lookupsOf(data)), c.base, 1e-9)
            << c.beforeTax << c.afterDiscount;
    }
    // a configuration without a tips setting counts as the default setting
    EXPECT_NEAR(o.tipSuggestionBaseAmount(testutil::lookupsOf(std::make_shared<Data>())), 108.88, 1e-9);
}

TEST(OrderQueries, DateTexts)
{
    // A missing time reads "ASAP" for the creation time as well as for the due time.
    EXPECT_EQ(Order{}.getCreatedString(), "ASAP");
    EXPECT_EQ(Order{}.getDueTimeString(), "ASAP");
    // The trailing Z marks the first time as UTC, so it moves from 18:30 to 14:30. The second
    // carries no zone and is taken as local, so 09:05 stays as it is.
    const Order o = orderstest::parse(R"({"created":"2024-05-01T18:30:00.000Z","timeDue":"2024-12-24T09:05:00"})");
    EXPECT_EQ(o.getCreatedString(), "May 01 - 02:30 PM");  // New York time
    EXPECT_EQ(o.getDueTimeString(), "Dec 24 - 09:05 AM");
}

}  // namespace
