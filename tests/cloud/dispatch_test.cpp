/*
 * Checks how a one-line delivery address is split into parts, and what the dispatch calls send and
 * make of the answers. The service tests first give the fake server zapiro an answer, run a call
 * through attempt, then read the request from zapiro.last(). That returns the newest request, so
 * it has to be read before the next call. The accept and cancel checks start from deliveryOrder
 * and alter copies of it.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "cloud_fixture.h"
#include "services/delivery_dispatch/deliverect_service.h"

namespace {

using cloudtest::CloudTest;
using httptest::attempt;
using A = FakeOrderServer::Answer;

struct AddressCase {
    const char* text;
    std::optional<DispatchAddress> expected;
};

bool same(const DispatchAddress& a, const DispatchAddress& b)
{
    return a.address1 == b.address1 && a.address2 == b.address2 && a.city == b.city && a.state == b.state &&
           a.zipcode == b.zipcode;
}

TEST(DispatchAddress, WholeTextMatchWithTheShortestStreet)
{
    // The refused rows each spoil an otherwise normal address in one way: a lower-case state, a
    // full stop or a digit in the city, no zip code, or text after it. The last row has no text at
    // all.
    const QList<AddressCase> cases = {
        {"123 Main St Apt 4B, New York, NY 10001", DispatchAddress{"123 Main St", "Apt 4B", "New York", "NY", "10001"}},
        // The shortest street lets a unit after a comma split off, the comma kept in the street.
        {"123 Main St, Apt 4B, New York, NY 10001",
         DispatchAddress{"123 Main St,", "Apt 4B", "New York", "NY", "10001"}},
        // A word that is no unit after a comma stays in the street part.
        {"123 Main St, Rear, New York, NY 10001", DispatchAddress{"123 Main St, Rear", "", "New York", "NY", "10001"}},
        {"9 Elm Rd, New York, NY 10001", DispatchAddress{"9 Elm Rd", "", "New York", "NY", "10001"}},
        {"9 Elm Rd #12, Troy, MI 48084-1234", DispatchAddress{"9 Elm Rd", "#12", "Troy", "MI", "48084-1234"}},
        {"1 Loop Suite 300,Austin,TX 73301", DispatchAddress{"1 Loop", "Suite 300", "Austin", "TX", "73301"}},
        // A unit must touch its comma; otherwise it is part of the street.
        {"5 Oak Ave Unit 2 , Salem , OR 97301", DispatchAddress{"5 Oak Ave Unit 2", "", "Salem", "OR", "97301"}},
        {"5 Oak Ave Fl 3, Salem, OR 97301", DispatchAddress{"5 Oak Ave", "Fl 3", "Salem", "OR", "97301"}},
        {"5 Oak Ave, Salem, or 97301", std::nullopt},
        {"5 Oak Ave, St. Paul, MN 55101", std::nullopt},
        {"5 Oak Ave, Area 51, NV 89001", std::nullopt},
        {"5 Oak Ave, Salem, OR", std::nullopt},
        {"5 Oak Ave, Salem, OR 97301 USA", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto got = DeliverectService::parseFullAddress(QString::fromUtf8(c.text));
        // Compared first so that both sides hold a value when dereferenced below. A mismatch ends
        // the whole test, not just this row.
        ASSERT_EQ(got.has_value(), c.expected.has_value());
        if (got) EXPECT_TRUE(same(*got, *c.expected)) << got->toJson().dump();
    }
}

// The amounts agree with each other: 2 × 10 gives the subtotal of 20, and 1.5 tax makes 21.5, all
// of it paid.
Order deliveryOrder()
{
    Order o;
    o.id = QStringLiteral("ord-1");
    o.orderType = QStringLiteral("delivery");
    o.totalTaxAmount = 1.5;
    o.subtotalAmount = 20;
    o.totalAmount = 21.5;
    o.paidAmount = 21.5;
    o.created = *DateTime::fromParts(2025, 5, 2, 11, 0);
    o.timeDue = *DateTime::fromParts(2025, 5, 2, 11, 45);
    // The lower-case state makes parseFullAddress refuse this text, as in the table above.
    o.customerAddress = QStringLiteral("5 Oak Ave, Salem, or 97301");
    OrderSeat seat;
    OrderDetail line;
    line.menuItemID = 42;
    line.menuItemName = QStringLiteral("Soup");
    line.price = 10;
    line.quantity = 2;
    seat.detailsList.append(line);
    o.seatList.append(seat);
    // Differs from the "val-1" passed to acceptQuote, so the tests can tell the argument from the
    // order's own id.
    o.dispatchValidationId = QStringLiteral("val-7");
    return o;
}

TEST_F(CloudTest, DispatchRequestsAndAnswers)
{
    answerAll(zapiro, FakeCloud::envelope(0, true));
    const Order order = deliveryOrder();
    EXPECT_EQ(attempt(DeliverectService::acceptQuote("val-1", order)).value, true);
    const auto& r = zapiro.last();
    EXPECT_EQ(r.method, "POST");
    EXPECT_EQ(r.rawPath, "/deliverect-service/co-pref/br-pref/orders");
    EXPECT_EQ(r.header("content-type"), "application/json");
    const Json body = Json::parse(r.body.toStdString());
    // The list comparison depends on order, so it pins the sequence of the keys as well as their
    // names. Json must therefore keep insertion order; sorted keys would begin with "branchId".
    QStringList keys;
    for (const auto& [k, v] : body.items()) keys << QString::fromStdString(k);
    EXPECT_EQ(keys,
              QStringList({"id", "branchId", "companyId", "validationId", "orderType", "taxes", "subtotal", "total",
                           "createDate", "pickUpDate", "coordinates", "deliveryAddress", "payment", "orderItems"}));
    EXPECT_EQ(body["validationId"], "val-1");
    // An address that cannot be parsed does not stop the order: the five parts go out as empty
    // strings.
    EXPECT_EQ(body["deliveryAddress"],
              Json({{"address1", ""}, {"address2", ""}, {"city", ""}, {"state", ""}, {"zipcode", ""}}));
    EXPECT_EQ(body["payment"], Json({{"type", ""}, {"prepaidAmount", 21.5}}));
    EXPECT_EQ(
        body["orderItems"],
        Json::array(
            {{{"id", 42}, {"name", "Soup"}, {"basePrice", 10.0}, {"price", 10.0}, {"total", 0.0}, {"quantity", 2}}}));
    EXPECT_EQ(body["coordinates"], Json({{"longitude", 0.0}, {"latitude", 0.0}}));

    // The text "true" counts like the boolean. Null data, a 201 even with true data, a server
    // error and a dropped connection all come back as a plain false.
    const QList<std::pair<A, bool>> answers = {
        {FakeCloud::envelope(0, "true"), true},
        {FakeCloud::envelope(0, false), false},
        {FakeCloud::envelope(0, nullptr), false},
        {A::json(201, R"({"data":true})"), false},
        {A::json(500, "{}"), false},
        {A::drop(), false},
    };
    for (const auto& [answer, expected] : answers) {
        answerAll(zapiro, answer);
        EXPECT_EQ(attempt(DeliverectService::acceptQuote("val-1", order)).value, expected);
        EXPECT_EQ(attempt(DeliverectService::cancelDispatch(order)).value, expected);
    }
    // The newest request is the cancel from the dropped-connection row, which the fake server
    // records although it gives no answer.
    EXPECT_EQ(zapiro.last().method, "DELETE");
    EXPECT_EQ(Json::parse(zapiro.last().body.toStdString())["validationId"], "val-7");

    // Nothing to cancel, or no times on the order: no request.
    zapiro.clear();
    // With no validation id a cancel has nothing to do and counts as done, hence true; an accept
    // without a due time is a failure, hence false.
    Order plain = order;
    plain.dispatchValidationId = QString();
    EXPECT_EQ(attempt(DeliverectService::cancelDispatch(plain)).value, true);
    Order untimed = order;
    untimed.timeDue.reset();
    EXPECT_EQ(attempt(DeliverectService::acceptQuote("v", untimed)).value, false);
    EXPECT_TRUE(zapiro.requests().isEmpty());
}

TEST_F(CloudTest, DispatchStatusesOfABatch)
{
    // The second entry has no courier and names its order by another key, yet it must still be
    // counted.
    answerAll(zapiro,
              A::json(200, R"([{"channelOrderId":"o1","courier":{"status":3,"courierName":"Kim"}},{"orderId":"x"}])"));
    const auto out = attempt(DeliverectService::getDispatchStatuses({"o1", "o2"}));
    ASSERT_EQ(out.value->size(), 2);
    EXPECT_EQ((*out.value)[0].courier->courierName, "Kim");
    EXPECT_EQ(zapiro.last().rawPath, "/deliverect-service/co-pref/br-pref/orders/batch");
    EXPECT_EQ(Json::parse(zapiro.last().body.toStdString()), Json::array({"o1", "o2"}));
    // Failures give an empty list that is still a value, so a caller sees no statuses rather than
    // an error.
    for (const A& bad : {A::json(200, R"({"not":"a list"})"), A::json(500, "[]"), A::drop()}) {
        answerAll(zapiro, bad);
        EXPECT_TRUE(attempt(DeliverectService::getDispatchStatuses({"o1"})).value->isEmpty());
    }
}

}  // namespace
