/*
 * Checks the exact request each order operation sends: method, path, raw query, body and terminal
 * header. The tests are tables of cases run through one check, which holds a two-line order,
 * empties the request log, makes the call and expects exactly one request. What the answer does to
 * the held order is not looked at here. Adding an item has a test of its own, since there the
 * interest lies in the position worked out from the selected line.
 */
#include <gtest/gtest.h>

#include <functional>

#include "taking_order/taking_order_fixture.h"

using namespace httptest;
using namespace takingtest;

namespace {

// Both lines sit on seat 0, the one seat orderJson writes, in this order. The index in the
// add-item test counts on that.
const QString kTwoLines =
    QStringLiteral(R"({"id":"L1","menuItemID":5,"quantity":1},{"id":"L2","menuItemID":6,"quantity":1})");

SelectedOrderItem entry(const char* type, const char* id, std::optional<QString> parent = std::nullopt,
                        std::optional<int> seat = std::nullopt, std::optional<int> itemId = std::nullopt)
{
    SelectedOrderItem e;
    e.type = QString::fromLatin1(type);
    e.id = QString::fromLatin1(id);
    e.parentIds = parent;
    e.seatNumber = seat;
    e.itemId = itemId;
    return e;
}

// The selection the cases draw from. A modifier has an id of its own (M1), the line it belongs to
// (L1) and its option id (77); which of the two ids is sent depends on the operation. The seat is
// set on the dish and the break line only.
const SelectedOrderItem dish = entry("detail", "L1", std::nullopt, 1);
const SelectedOrderItem breakline = entry("breakline", "B1", std::nullopt, 0);
const SelectedOrderItem modifier = entry("modifier", "M1", QStringLiteral("L1"), std::nullopt, 77);
const SelectedOrderItem comboPart = entry("combo_detail", "C1", QStringLiteral("L1"));

// A line-change row: every key present, null unless given.
Json row(const Json& set)
{
    // A key that is null is not equal to a key that is missing, so a request leaving out one of
    // these keys fails the comparison. Keys in set replace the nulls.
    Json r = Json::object();
    for (const char* key : {"itemID", "itemType", "detailParentID", "note", "price", "quantity", "ptn", "seat",
                            "deletedBy", "deleteReason", "discountType", "value", "name", "surchargeName",
                            "surchargeType", "staff", "prefix", "requestID", "requestType"})
        r[key] = nullptr;
    for (const auto& [k, v] : set.items()) r[k] = v;
    return r;
}

struct RequestCase {
    const char* name;
    // The operations give different results. ignoreResult drops them, so that calls of all kinds
    // fit one table.
    std::function<QCoro::Task<>(TakingOrder&)> call;
    QByteArray method;
    QByteArray path;
    QByteArray query;
    // No value means the request must have an empty body. An empty JSON array is a body and is
    // compared as one.
    std::optional<Json> body;  // none: no body
};

class TakingOrderRequests : public TakingOrderTest {
protected:
    void check(const RequestCase& c)
    {
        SCOPED_TRACE(c.name);
        // Held again for each case, because the fallback answer is o-1 without lines and may have
        // replaced the order in the case before.
        hold(order("o-1", kTwoLines));
        server.clear();
        // Only asks that the call came to its end. The request is what counts here, not the
        // result.
        ASSERT_TRUE(attempt(c.call(*taking)).finished);
        ASSERT_EQ(calls().size(), 1) << "one request per operation";
        const auto r = calls().first();
        EXPECT_EQ(r.method, c.method);
        EXPECT_EQ(r.rawPath, c.path);
        // Compared byte for byte, so the order of the parameters and their percent encoding are
        // part of the expectation.
        EXPECT_EQ(r.rawQuery, c.query);
        if (c.body)
            EXPECT_EQ(bodyJson(r), *c.body) << r.body.toStdString();
        else
            EXPECT_TRUE(r.body.isEmpty()) << r.body.toStdString();
        EXPECT_EQ(r.header("pos_id"), "till-7");
    }
};

}  // namespace

TEST_F(TakingOrderRequests, LineEditsSendOneRowPerTakenEntry)
{
    const RequestCase cases[] = {
        {"quantities: modifier by its option id, break line kept as is",
         [](TakingOrder& t) {
             // The modifier goes out under its option id, as the text "77", with L1 as its parent.
             // The break line keeps its own item type here, while a delete sends it as a detail.
             // Rows come in the order of the entries.
             return ignoreResult(t.setItemQuantity({{dish, 3}, {modifier, 2}, {breakline, 1}}));
         },
         "PATCH", "/v2/order/update/quantities", "",
         Json{row({{"itemID", "L1"}, {"itemType", "detail"}, {"quantity", 3}}),
              row({{"itemID", "77"}, {"itemType", "modifier"}, {"detailParentID", "L1"}, {"quantity", 2}}),
              row({{"itemID", "B1"}, {"itemType", "breakline"}, {"quantity", 1}})}},
        {"delete: a break line goes as a line",
         [](TakingOrder& t) {
             // deletedBy is the nickname of the staff member signed in, and the reason is repeated
             // on each row. A break line has no parent, so its detailParentID stays null.
             return ignoreResult(t.deleteItems({breakline, modifier}, QStringLiteral("Wrong")));
         },
         "DELETE", "/v2/order/delete/items", "",
         Json{row({{"itemID", "B1"}, {"itemType", "detail"}, {"deletedBy", "Ann"}, {"deleteReason", "Wrong"}}),
              row({{"itemID", "77"},
                   {"itemType", "modifier"},
                   {"detailParentID", "L1"},
                   {"deletedBy", "Ann"},
                   {"deleteReason", "Wrong"}})}},
        {"item discount: lines only",
         [](TakingOrder& t) {
             // The modifier comes first in the selection, to show that it is left out wherever it
             // stands and that the line after it still goes. The value is sent as given: 0.15 with
             // type "percent", not 15.
             return ignoreResult(t.discountItems({modifier, dish}, "Item Discount", "percent", 0.15));
         },
         "PATCH", "/v2/order/update/discounts", "",
         Json{row({{"itemID", "L1"},
                   {"itemType", "detail"},
                   {"discountType", "percent"},
                   {"value", 0.15},
                   {"name", "Item Discount"},
                   {"staff", "Ann"}})}},
        {"item discount of modifiers only: an empty list still goes",
         [](TakingOrder& t) { return ignoreResult(t.discountItems({modifier}, "Item Discount", "amount", 2)); },
         "PATCH", "/v2/order/update/discounts", "", Json::array()},
        {"item surcharge",
         [](TakingOrder& t) {
             // The combo part is dropped just as modifiers are for a discount, so two selected
             // entries give one row. The kind and name go under surchargeType and surchargeName,
             // where a discount uses discountType and name.
             return ignoreResult(t.surchargeItems({dish, comboPart}, "Item Surcharge", "amount", 1.5));
         },
         "PATCH", "/v2/order/update/surcharges", "",
         Json{row({{"itemID", "L1"},
                   {"itemType", "detail"},
                   {"surchargeType", "amount"},
                   {"value", 1.5},
                   {"surchargeName", "Item Surcharge"},
                   {"staff", "Ann"}})}},
        {"comp: no item type", [](TakingOrder& t) { return ignoreResult(t.compItems({dish})); }, "PATCH",
         "/v2/order/update/comps", "", Json{row({{"itemID", "L1"}, {"name", "Comp Item"}, {"staff", "Ann"}})}},
        {"price override approved by another: no staff sent",
         [](TakingOrder& t) { return ignoreResult(t.priceOverrideItems({modifier}, 4.5, QStringLiteral("Bob"))); },
         "PATCH", "/v2/order/update/prices", "",
         Json{row({{"itemID", "77"}, {"itemType", "modifier"}, {"detailParentID", "L1"}, {"price", 4.5}})}},
        {"weight: the modifier's own id",
         [](TakingOrder& t) { return ignoreResult(t.weightOverrideItems({modifier}, 1.25)); }, "PATCH",
         "/v2/order/update/ptn", "",
         Json{row({{"itemID", "M1"}, {"itemType", "modifier"}, {"detailParentID", "L1"}, {"ptn", 1.25}})}},
        {"note without a price sends 0, break lines skipped",
         [](TakingOrder& t) {
             // No price is given, yet the row has 0.0 and not null. The break line gives no row.
             return ignoreResult(t.addItemNote({dish, breakline}, QStringLiteral("no salt")));
         },
         "PATCH", "/v2/order/update/notes", "",
         Json{row({{"itemID", "L1"}, {"itemType", "detail"}, {"note", "no salt"}, {"price", 0.0}})}},
        {"reseat: lines only",
         [](TakingOrder& t) {
             // The modifier is not sent on its own. Its line goes with the new seat, 2, not with
             // the seat 1 of the selection.
             return ignoreResult(t.reseatItems({dish, modifier}, 2));
         },
         "PATCH", "/v2/order/update/seats", "",
         Json{row({{"itemID", "L1"}, {"itemType", "detail"}, {"seat", 2}, {"staff", "Ann"}})}},
        {"break line: a line without a seat position goes to seat 0",
         [](TakingOrder& t) {
             // The dish was selected on seat 1 and keeps it; L2 was made without a seat and gets
             // 0. These rows are short objects of two keys, so row() with its nulls is not used
             // for them.
             return ignoreResult(t.breakLine({dish, entry("detail", "L2"), modifier}));
         },
         "POST", "/v2/details/break-line", "",
         Json{{{"detailId", "L1"}, {"seat", 1}}, {{"detailId", "L2"}, {"seat", 0}}}},
        {"to go for a selection of modifiers only: an empty id list",
         [](TakingOrder& t) { return ignoreResult(t.itemOrderType({modifier})); }, "POST", "/v2/details/order-type", "",
         Json{{"orderType", "to go"}, {"detailIDs", Json::array()}}},
        {"special request: one row per line, others skipped",
         [](TakingOrder& t) {
             // The line's id goes out as the parent of the request and itemID stays null. The
             // special request already on L1 is selected too but gives no row, so L1 does not get
             // the new one twice.
             return ignoreResult(t.addSpecialRequest({dish, entry("special_request", "S1", QStringLiteral("L1"))},
                                                     QStringLiteral("NO"), 31, 0.5));
         },
         "POST", "/v2/specialrequest", "",
         Json{row({{"detailParentID", "L1"},
                   {"price", 0.5},
                   {"prefix", "NO"},
                   {"requestID", 31},
                   {"requestType", "special_request"}})}},
    };
    for (const auto& c : cases) check(c);
}

// Most of these operations put their arguments in the query. An argument not given is sent as a
// bare key, as in "&terminal&table_name", while an empty tax id keeps its equals sign, "tax_id=".
// Texts are percent-encoded, so "VIP & friends" becomes VIP%20%26%20friends and its ampersand does
// not start a new parameter.
TEST_F(TakingOrderRequests, OrderOperationsSendTheirQueryOrBody)
{
    // The lock names its order in the path; reload and release send no order id at all. The two
    // combo cases differ in the meaning of detail_id: for a modifier it is the combo part, C1,
    // with is_combo=true, and for a variant it is the line, L1, with the part in combo_detail_id.
    const RequestCase cases[] = {
        {"create with defaults", [](TakingOrder& t) { return ignoreResult(t.createOrder(QStringLiteral("to go"))); },
         "POST", "/api/order",
         "staff=Ann&order_type=to%20go&guests=1&terminal&table_name&customer_id&customer_name&customer_phone"
         "&customer_address&delivery_fee=0.0",
         std::nullopt},
        {"lock", [](TakingOrder& t) { return ignoreResult(t.subscribeToOrder(QStringLiteral("o-9"))); }, "GET",
         "/api/order/lock/o-9", "", std::nullopt},
        {"reload", [](TakingOrder& t) { return ignoreResult(t.getOrderFromOrvo()); }, "GET", "/api/order", "",
         std::nullopt},
        {"release", [](TakingOrder& t) { return ignoreResult(t.unsubscribeFromOrder()); }, "GET", "/api/order/unlock",
         "", std::nullopt},
        {"order discount",
         [](TakingOrder& t) { return ignoreResult(t.discountOrder("Order Discount", "percent", 0.15)); }, "POST",
         "/api/order/discount", "staff=Ann&discount_name=Order%20Discount&discount_type=percent&value=0.15",
         std::nullopt},
        {"order surcharge", [](TakingOrder& t) { return ignoreResult(t.surcharge("Order Surcharge", "amount", 2.5)); },
         "POST", "/v2/order/surcharge", "",
         Json{{"staff", "Ann"}, {"surchargeName", "Order Surcharge"}, {"surchargeType", "amount"}, {"value", 2.5}}},
        {"comp order", [](TakingOrder& t) { return ignoreResult(t.compOrder()); }, "POST", "/api/order/discount/comp",
         "staff=Ann&comp_name=Comp%20Order", std::nullopt},
        {"order note", [](TakingOrder& t) { return ignoreResult(t.setOrderNote(QStringLiteral("VIP & friends"))); },
         "POST", "/api/order/note", "note=VIP%20%26%20friends", std::nullopt},
        {"order by seat", [](TakingOrder& t) { return ignoreResult(t.orderBySeat()); }, "POST",
         "/v2/order/order-by-seat", "", std::nullopt},
        {"guests", [](TakingOrder& t) { return ignoreResult(t.setGuests(4)); }, "POST", "/api/order/guests", "guests=4",
         std::nullopt},
        {"tax exemption cleared", [](TakingOrder& t) { return ignoreResult(t.setTaxExemptID(QString())); }, "POST",
         "/api/order/tax-exempt", "tax_id=", std::nullopt},
        {"modifier on a combo part", [](TakingOrder& t) { return ignoreResult(t.addModifier(comboPart, 9)); }, "POST",
         "/api/modifier/toggle", "detail_id=C1&modifier_id=9&is_combo=true", std::nullopt},
        {"variant of a combo part", [](TakingOrder& t) { return ignoreResult(t.setVariant(comboPart, 4)); }, "POST",
         "/api/combodetail/variant", "detail_id=L1&combo_detail_id=C1&variant_id=4", std::nullopt},
    };
    for (const auto& c : cases) check(c);
}

// Cash, tips and void send a query, the other tenders and the gratuity a JSON body. The staff
// member is named by nickname in most of them, but the house account takes the number, 10.
TEST_F(TakingOrderRequests, PaymentsAndVoidSendTheirQueryOrBody)
{
    // With no approver, Ann stands both as void_by and as authorized_by. Print is false unless
    // asked for.
    const RequestCase cases[] = {
        {"cash", [](TakingOrder& t) { return ignoreResult(t.payCash(12.5)); }, "POST", "/v2/payment/cash",
         "paid_amount=12.5", std::nullopt},
        {"house account with the staff id",
         [](TakingOrder& t) { return ignoreResult(t.payHouseAccount(QStringLiteral("h-3"), 20)); }, "POST",
         "/v2/payment/house-account", "", Json{{"customerId", "h-3"}, {"paidAmount", 20.0}, {"staffId", 10}}},
        {"certificates",
         [](TakingOrder& t) {
             // The certificate ids go as a list of numbers. The inner {4, 5} becomes a JSON array
             // because its first element is not a text, while the outer pairs become an object.
             return ignoreResult(t.payCertificate({4, 5}));
         },
         "POST", "/v2/payment/certificate", "", Json{{"certificates", {4, 5}}, {"staff", "Ann"}}},
        {"coupon", [](TakingOrder& t) { return ignoreResult(t.payCoupon(QStringLiteral("percent"), 0.1)); }, "POST",
         "/v2/payment/coupon", "", Json{{"couponType", "percent"}, {"value", 0.1}}},
        {"tips on an open order", [](TakingOrder& t) { return ignoreResult(t.setTips(2.5)); }, "POST",
         "/api/order/tips", "tips=2.5", std::nullopt},
        {"gratuity", [](TakingOrder& t) { return ignoreResult(t.setGratuity(0.18)); }, "PUT", "/v2/order/gratuity", "",
         Json{{"rate", 0.18}, {"staff", "Ann"}}},
        {"void without approver: the staff member twice",
         [](TakingOrder& t) { return ignoreResult(t.voidOrder(QStringLiteral("Empty Order"))); }, "POST",
         "/api/order/void", "order_id=o-1&void_by=Ann&authorized_by=Ann&void_reason=Empty%20Order&print=false",
         std::nullopt},
    };
    for (const auto& c : cases) check(c);
}

// The index is the place the new item takes on its seat, counted from 0: after L2, the second
// line, it is 2. With no line selected, or one that is not on the seat, it is null and names no
// place.
TEST_F(TakingOrderRequests, AddItemPlacesTheItemAfterTheSelectedLine)
{
    struct AddCase {
        const char* name;
        std::optional<QString> selected;
        Json index;
    };
    // X9 is in neither line of the order, so it must be treated as no selection and not as an
    // error.
    const AddCase cases[] = {
        {"after the second line of the seat", QStringLiteral("L2"), 2},
        {"no selected line", std::nullopt, nullptr},
        {"selected line not on this seat", QStringLiteral("X9"), nullptr},
    };
    MenuMenuItem item;
    item.menuId = 3;
    item.menuItemId = 5;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Held again because the answer to the case before has no lines, and L2 could no longer be
        // found on it.
        hold(order("o-1", kTwoLines));
        server.clear();
        // Only the selected line is set. The seat, price and weight checked below are what goes
        // out when the caller gives none: 0, 0.0 and 0.0.
        AddItemArgs args;
        args.selectedDetailId = c.selected;
        ASSERT_TRUE(attempt(taking->addItem(item, 2, args)).finished);
        ASSERT_EQ(calls().size(), 1);
        EXPECT_EQ(calls().first().rawPath, "/v3/details");
        const Json body = bodyJson(calls().first());
        EXPECT_EQ(body["index"], c.index);
        EXPECT_EQ(body["priceOverride"], 0.0);
        EXPECT_EQ(body["weight"], 0.0);
        EXPECT_EQ(body["seat"], 0);
        EXPECT_EQ(body["quantity"], 2);
        EXPECT_EQ(body["staff"], "Ann");
    }
}
