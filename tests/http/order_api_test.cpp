/*
 * Pins the requests of the order API and the rule by which each kind of answer becomes a result.
 * The first three tests run tables through checkAll, comparing method, path, raw query and body.
 * The others change the fake server's fallback between calls and look at what attempt returns: an
 * outer value tells that the call finished, an inner one whether there was a record. How a status
 * is read depends on the method, so the same 204 can mean false, valid or an empty list. Alerts
 * gather in ui over a test, and several checks compare the running total.
 */
#include <gtest/gtest.h>

#include "http_test_fixture.h"
#include "services/http/api_service/api_service.h"
#include "services/http/api_service/order_api/order_api.h"

using namespace httptest;
using Answer = FakeOrderServer::Answer;

namespace {

const char* kNumberedOrder = R"({"id":"o1","orderNumber":"17"})";
// One row of an order list, with both of its time fields filled. ResultRules wraps it in brackets
// to form a list of one.
const char* kSimple = R"({"id":"o1","createdTimeForDisplay":"2024-05-01T10:00:00","created":"2024-05-01T10:00:00"})";

// Builds one entry of type "detail". The edit tests use it for the call and again for the expected
// body, so both sides hold equal data.
UpdateDetailRequest line(const char* id, int qty)
{
    UpdateDetailRequest r;
    r.itemID = id;
    r.itemType = "detail";
    r.quantity = qty;
    return r;
}

class OrderApiTest : public WireTest {
protected:
    // Replaces the fallback after the base set-up with an order that decodes. Tests for lists or
    // failures override it again.
    void SetUp() override
    {
        WireTest::SetUp();
        server.setFallback(Answer::json(200, kNumberedOrder));
    }
};

TEST_F(OrderApiTest, LifeCycleRequests)
{
    // Terminal and customer data stay unset and must still appear in the query, as bare keys
    // without an equals sign. The table name T/1&2 has to arrive as T%2F1%262; an unescaped &
    // would split it into two parameters. The fee 5 is written 5.0.
    CreateOrderRequest create;
    create.staff = "Ann";
    create.orderType = "dine in";
    create.guests = 2;
    create.tableName = "T/1&2";
    create.deliveryFee = 5;
    // The print choice is left alone here, and the query must carry print=false. voidOrder posts
    // to the same path with the flag given by its caller.
    DeleteOrderRequest del;
    del.orderId = "o1";
    del.voidBy = "Ann";
    del.authorizedBy = "Bob";
    del.voidReason = "Guest left";
    // The odd 45 seconds and 120 milliseconds separate the two due-time calls: updateDueTime sends
    // 18:30:45.120 as it is, while setDueTime sends 18:30:00.000.
    const auto due = *DateTime::fromParts(2024, 5, 1, 18, 30, 45, 120);
    // Ids that become part of a path are escaped as well: a/b#c turns into a%2Fb%23c and stays one
    // segment, and the blank in "o 1" becomes %20.
    checkAll({
        {"createOrder", [=] { return ignoreResult(ApiService().order().createOrder(create)); }, "POST", "/api/order",
         "staff=Ann&order_type=dine%20in&guests=2&terminal&table_name=T%2F1%262&customer_id&customer_name"
         "&customer_phone&customer_address&delivery_fee=5.0",
         std::nullopt},
        {"lockOrderById", [] { return ignoreResult(ApiService().order().lockOrderById("a/b#c")); }, "GET",
         "/api/order/lock/a%2Fb%23c", "", std::nullopt},
        {"isValid", [] { return ignoreResult(ApiService().order().isValid()); }, "GET", "/api/order/is-valid", "",
         std::nullopt},
        {"reopenOrder", [] { return ignoreResult(ApiService().order().reopenOrder()); }, "POST", "/api/order/reopen",
         "", std::nullopt},
        {"voidOrder",
         [] { return ignoreResult(ApiService().order().voidOrder("o1", "Ann", "Bob", "Wrong table", true)); }, "POST",
         "/api/order/void", "order_id=o1&void_by=Ann&authorized_by=Bob&void_reason=Wrong%20table&print=true",
         std::nullopt},
        {"deleteOrder", [=] { return ignoreResult(ApiService().order().deleteOrder(del)); }, "POST", "/api/order/void",
         "order_id=o1&void_by=Ann&authorized_by=Bob&void_reason=Guest%20left&print=false", std::nullopt},
        {"incrementPrintCount", [] { return ignoreResult(ApiService().order().incrementPrintCount("o1")); }, "POST",
         "/v2/order/print", "", QByteArray(R"({"orderID":"o1"})")},
        {"markPickupReady", [] { return ignoreResult(ApiService().order().markPickupReady("o 1")); }, "PATCH",
         "/v2/order/pickup/ready/o%201", "", std::nullopt},
        {"updateDueTime", [=] { return ignoreResult(ApiService().order().updateDueTime(due, 20)); }, "POST",
         "/v2/order/due-time", "", QByteArray(R"({"dueTime":"2024-05-01T18:30:45.120","prepMinutes":20})")},
        {"setDueTime cuts to the minute", [=] { return ignoreResult(ApiService().order().setDueTime(due, 20)); },
         "POST", "/v2/order/due-time", "", QByteArray(R"({"dueTime":"2024-05-01T18:30:00.000","prepMinutes":20})")},
        {"reorderByOrderId",
         [] { return ignoreResult(ApiService().order().reorderByOrderId("o1", "again & again", "Ann")); }, "GET",
         "/api/order/reorder/o1", "staff=Ann&remark=again%20%26%20again", std::nullopt},
    });
}

TEST_F(OrderApiTest, ListsAndDates)
{
    const auto six = *DateTime::fromParts(2024, 5, 1, 6, 0, 0);
    const auto nextSix = *DateTime::fromParts(2024, 5, 2, 6, 0, 0);
    // The calls below mostly expect lists, so the one-order fallback is swapped for an empty
    // array.
    server.setFallback(Answer::json(200, "[]"));
    // Local times go out with a blank between date and time and no zone, UTC times with a trailing
    // Z. The expected 06:00 to 10:00Z holds where local time is four hours behind UTC on these
    // days, so the test depends on the time zone it runs in. The id c+1 needs %2B, since a bare
    // plus in a query is often read as a blank.
    checkAll({
        {"getSimpleOrders", [=] { return ignoreResult(ApiService().order().getSimpleOrders(six, nextSix)); }, "GET",
         "/api/order/date",
         "start=2024-05-01%2006%3A00%3A00.000&end=2024-05-02%2006%3A00%3A00.000&search=", std::nullopt},
        {"getSimpleScheduledOrders in UTC",
         [=] { return ignoreResult(ApiService().order().getSimpleScheduledOrders(six.toUtc(), nextSix.toUtc())); },
         "GET", "/v3/order/scheduled",
         "start=2024-05-01%2010%3A00%3A00.000Z&end=2024-05-02%2010%3A00%3A00.000Z&search=", std::nullopt},
        {"getOrdersByDate without search",
         [] {
             // Dates given as text are passed on as they stand, T included, apart from the
             // escaping. A search that is not given is still sent, as an empty parameter.
             return ignoreResult(ApiService().order().getOrdersByDate("2024-05-01T06:00:00", "2024-05-02T06:00:00"));
         },
         "GET", "/api/order/date", "start=2024-05-01T06%3A00%3A00&end=2024-05-02T06%3A00%3A00&search=", std::nullopt},
        {"getOrderHistoryByCustomerId",
         [] { return ignoreResult(ApiService().order().getOrderHistoryByCustomerId("c+1")); }, "GET",
         "/api/order/customer", "customer_id=c%2B1", std::nullopt},
        {"getScheduleOrderTime", [] { return ignoreResult(ApiService().order().getScheduleOrderTime("o1")); }, "GET",
         "/api/order/schedule", "order_id=o1", std::nullopt},
    });
}

TEST_F(OrderApiTest, EditRequests)
{
    // The note mixes the characters that would break a query if left raw: & would end the value, #
    // the whole query, and + or % could be decoded into something else. setComp takes just the
    // staff name; the comp name in its query is fixed by the method.
    checkAll({
        {"setNote keeps every character",
         [] { return ignoreResult(ApiService().order().setNote("no nuts & #2 + 50%")); }, "POST", "/api/order/note",
         "note=no%20nuts%20%26%20%232%20%2B%2050%25", std::nullopt},
        {"setTips real", [] { return ignoreResult(ApiService().order().setTips(10)); }, "POST", "/api/order/tips",
         "tips=10.0", std::nullopt},
        {"setDiscount", [] { return ignoreResult(ApiService().order().setDiscount("Ann", "Happy", "percent", 12.5)); },
         "POST", "/api/order/discount", "staff=Ann&discount_name=Happy&discount_type=percent&value=12.5", std::nullopt},
        {"setComp always Comp Order", [] { return ignoreResult(ApiService().order().setComp("Ann")); }, "POST",
         "/api/order/discount/comp", "staff=Ann&comp_name=Comp%20Order", std::nullopt},
        {"setSurcharge", [] { return ignoreResult(ApiService().order().setSurcharge("Ann", "Late", "amount", 2)); },
         "POST", "/v2/order/surcharge", "",
         QByteArray(R"({"staff":"Ann","surchargeName":"Late","surchargeType":"amount","value":2.0})")},
        {"setCustomerDetails with absent values",
         [] {
             // Absent phone and address are sent as bare keys, not left out, so the server sees
             // all four parameters either way.
             return ignoreResult(ApiService().order().setCustomerDetails("c1", "Ann Lee", std::nullopt, std::nullopt));
         },
         "POST", "/api/order/customer", "customer_id=c1&name=Ann%20Lee&phone&address", std::nullopt},
        {"setGuestNumber", [] { return ignoreResult(ApiService().order().setGuestNumber(4)); }, "POST",
         "/api/order/guests", "guests=4", std::nullopt},
        {"setGratuity", [] { return ignoreResult(ApiService().order().setGratuity(18, "Ann")); }, "PUT",
         "/v2/order/gratuity", "", QByteArray(R"({"rate":18.0,"staff":"Ann"})")},
        {"clearAuth sends {}", [] { return ignoreResult(ApiService().order().clearAuth()); }, "POST",
         "/v2/order/bar-tab-auth", "", QByteArray("{}")},
        {"updateQuantities", [] { return ignoreResult(ApiService().order().updateQuantities({line("d1", 2)})); },
         "PATCH", "/v2/order/update/quantities", "",
         apijson::array(QList<UpdateDetailRequest>{line("d1", 2)}).dump().c_str()},
        {"deleteItems",
         [] {
             // Two entries show that the body is one array in the order of the call, not one
             // request per line.
             return ignoreResult(ApiService().order().deleteItems({line("d1", 1), line("d2", 1)}));
         },
         "DELETE", "/v2/order/delete/items", "",
         apijson::array(QList<UpdateDetailRequest>{line("d1", 1), line("d2", 1)}).dump().c_str()},
        {"deleteComboModifierItem sends an array of one",
         [] {
             // The method takes a single item, yet the path expects an array, so the body must be
             // that item in brackets.
             DeleteComboModifierItemRequest r;
             r.itemID = "m1";
             r.itemType = "combo_modifier";
             return ignoreResult(ApiService().order().deleteComboModifierItem(r));
         },
         "DELETE", "/v2/order/delete/items", "",
         QByteArray("[") +
             [] {
                 // Built a second time inside a lambda that is called on the spot, which lets the
                 // expected text be made within the table row. The brackets around it are added by
                 // hand, so they are truly part of what is checked.
                 DeleteComboModifierItemRequest r;
                 r.itemID = "m1";
                 r.itemType = "combo_modifier";
                 return QByteArray::fromStdString(r.toJson().dump());
             }() +
             "]"},
        {"splitEvenly", [] { return ignoreResult(ApiService().order().splitEvenly(3)); }, "POST",
         "/v2/order/split/evenly", "", QByteArray(R"({"splitCount":3})")},
        {"combineOrder names the staff twice",
         [] {
             // One staff name fills two fields: whoever combines the orders is also sent as the
             // one who authorized it.
             return ignoreResult(ApiService().order().combineOrder({"o1", "o2"}, "Ann"));
         },
         "POST", "/v2/order/combine", "",
         QByteArray(R"({"orderIds":["o1","o2"],"combinedBy":"Ann","authorizedBy":"Ann"})")},
        {"splitSeat has no body", [] { return ignoreResult(ApiService().order().splitSeat()); }, "POST",
         "/v2/order/split/seat", "", std::nullopt},
    });
}

TEST_F(OrderApiTest, ResultRules)
{
    // true iff 200
    server.setFallback(Answer::empty(204));
    // A 204 is a success in HTTP terms but counts as false here; just 200 gives true. Comparing
    // with false also demands that a value is present, so a failed call would not pass.
    EXPECT_EQ(attempt(ApiService().order().unlockOrder()).value, false);
    server.setFallback(Answer::empty(200));
    EXPECT_EQ(attempt(ApiService().order().unlockOrder()).value, true);

    // isValid: 200 with a reason, 204 valid, 404 none
    server.setFallback(Answer::json(200, R"({"detailID":"d9","reason":"Price missing"})"));
    // isValid has three outcomes: a record with a reason for 200, a record without one for 204,
    // and no record for 404. Both levels are asserted before the record is read, because reading
    // an empty one would be undefined.
    auto blocked = attempt(ApiService().order().isValid());
    ASSERT_TRUE(blocked.value && *blocked.value);
    EXPECT_EQ((*blocked.value)->detailID, "d9");
    EXPECT_TRUE((*blocked.value)->hasInvalidReason());
    server.setFallback(Answer::empty(204));
    auto valid = attempt(ApiService().order().isValid());
    ASSERT_TRUE(valid.value && *valid.value);
    EXPECT_FALSE((*valid.value)->hasInvalidReason());
    server.setFallback(Answer::text(404, "none"));
    auto missing = attempt(ApiService().order().isValid());
    ASSERT_TRUE(missing.value);
    // The outer value is present and the inner one is not: a 404 is an answer to this question,
    // not a failure of the call.
    EXPECT_FALSE(*missing.value);

    // record iff 200
    server.setFallback(Answer::json(404, R"({"id":"x"})"));
    auto notFound = attempt(ApiService().order().getOrderById("x"));
    ASSERT_TRUE(notFound.value);
    EXPECT_FALSE(*notFound.value);
    server.setFallback(Answer::json(200, kNumberedOrder));
    auto found = attempt(ApiService().order().getOrderById("o1"));
    ASSERT_TRUE(found.value && *found.value);
    EXPECT_EQ((*found.value)->id, "o1");

    // record: a GET failure text reaches the method unreported and fails to decode
    server.setFallback(Answer::text(400, "Order is locked by Bar 2"));
    // For this GET the refusal text is not shown or uploaded by the client. It surfaces as a
    // decode error, and telling the user is left to the caller.
    auto locked = attempt(ApiService().order().lockOrderById("o1"));
    ASSERT_TRUE(locked.error);
    EXPECT_EQ(locked.error->kind(), HttpError::Kind::Decode);
    EXPECT_TRUE(waitForLogUploads(0));
    EXPECT_TRUE(ui->alerts.isEmpty());

    // list iff 200: a split answered 204 is no split
    server.setFallback(Answer::empty(204));
    // The split did not take place, but the caller gets an empty list and no error, so emptiness
    // has to be checked.
    auto split = attempt(ApiService().order().splitEvenly(2));
    ASSERT_TRUE(split.value);
    EXPECT_TRUE(split.value->isEmpty());

    // lists decoded whatever the status; a body of another shape fails
    server.setFallback(Answer::json(404, QByteArray("[") + kSimple + "]"));
    auto rows = attempt(ApiService().order().getOrdersByDate("a", "b", "x"));
    ASSERT_TRUE(rows.value);
    EXPECT_EQ(rows.value->size(), 1);
    server.setFallback(Answer::json(200, kNumberedOrder));
    EXPECT_TRUE(attempt(ApiService().order().getOrdersInParty("p1")).failed());

    // 500 is a failure for this family
    server.setFallback(Answer::text(500, "boom"));
    auto failed = attempt(ApiService().order().getOrder());
    ASSERT_TRUE(failed.error);
    // The error keeps the status, so a caller can tell a server fault from a lost connection.
    EXPECT_EQ(failed.error->status(), 500);
}

// These methods turn a lost connection into none or an empty list, so their callers need no error
// handling but also get no sign of the failure in the result.
TEST_F(OrderApiTest, MethodsThatCatchTheirFailures)
{
    server.setFallback(Answer::drop());
    EXPECT_TRUE(answeredNone(attempt(ApiService().order().setDueTime(DateTime(), 1))));
    EXPECT_TRUE(answeredNone(attempt(ApiService().order().reorderByOrderId("o", "", ""))));
    EXPECT_TRUE(answeredNone(attempt(ApiService().order().getPrepTime())));
    EXPECT_TRUE(attempt(ApiService().order().getDispatchedOrders()).value->isEmpty());
    EXPECT_TRUE(attempt(ApiService().order().getOrderHistoryByCustomerId("c")).value->isEmpty());
    // Five failed calls, three with none and two with empty lists, give five alerts: swallowing
    // the error in the method does not hide it from the user.
    EXPECT_EQ(ui->alerts.size(), 5);  // the interceptor still shows each failure

    server.setFallback(Answer::json(200, R"({"value":25})"));
    auto prep = attempt(ApiService().order().getPrepTime());
    ASSERT_TRUE(prep.value && *prep.value);
    EXPECT_EQ(**prep.value, 25);
    // The number must be a JSON number. The text "25" is not converted; it ends as none, just as a
    // failed request does.
    server.setFallback(Answer::json(200, R"({"value":"25"})"));
    EXPECT_TRUE(answeredNone(attempt(ApiService().order().getPrepTime())));
}

TEST_F(OrderApiTest, KioskVoidRunsWithoutAlert)
{
    DeleteOrderRequest del;
    del.orderId = "o1";
    server.setFallback(Answer::text(400, "Oops"));
    // The argument true selects the kiosk form. Its failure comes back as an error with no message
    // on screen and no log upload, so the kiosk code has to react to it itself.
    auto kiosk = attempt(ApiService().order().deleteOrder(del, true));
    ASSERT_TRUE(kiosk.error);
    EXPECT_TRUE(ui->messages.isEmpty());
    EXPECT_TRUE(waitForLogUploads(0));
    // Running silently must not cost the request its identification: the pos_id header is still
    // sent.
    EXPECT_EQ(lastCall().header("pos_id"), "till-7");
    // For a void, 201 counts as done too, unlike unlockOrder, where even a 204 gives false.
    server.setFallback(Answer::empty(201));
    EXPECT_EQ(attempt(ApiService().order().deleteOrder(del, true)).value, true);

    server.setFallback(Answer::text(400, "Oops"));
    // Without the flag the same 400 is reported the other way round: the result is a plain false,
    // and the user gets the refusal alert.
    EXPECT_EQ(attempt(ApiService().order().deleteOrder(del)).value, false);
    EXPECT_EQ(ui->alertTexts(), QStringList{refusedText()});
}

}  // namespace
