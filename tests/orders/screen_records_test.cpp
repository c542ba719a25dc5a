/*
 * Covers the records that screens and the server exchange around an order: pages for the customer
 * display, selected entries, split units, the orders overview and short server answers. A display
 * page is a payload wrapped in a route envelope, sent as text and unwrapped in two steps, first
 * the envelope and then the payload its route name calls for. Selections are built from the lines
 * of the shared order fixture, and the comma-separated path of parent ids decides what kind of
 * entry each one is.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "models/dto/order/order_server_answers.h"
#include "models/dto/order/orders_overview_dto.h"
#include "models/dto/order/payment_result.h"
#include "models/dto/order/split_tracker_dto.h"
#include "models/general/order/order_promotion_detail.h"
#include "models/selected_detail_item/selected_order_item.h"
#include "models/service/secondary_screen_service/secondary_screen_data.h"
#include "order_fixture.h"

namespace {

// A payload that is accepted as it stands; callers get a fresh copy and remove or change one key.
// The fractional staffId and the surcharge flag without an amount are there on purpose, for the
// checks below.
Json paymentPayload()
{
    return Json::parse(
        R"({"terminalName":"POS-1","posId":"dev-1","serverIp":"127.0.0.1","companyId":"co","branchId":"br",
        "terminalType":"cardconnect","terminalIp":"10.0.0.2","requiredSignature":true,"requireCCSurcharge":true,
        "staffId":7.9,"tipsSetting":[{"percentage":15,"amount":3.75,"index":0,"isDefaultTip":true}]})");
}

TEST(CustomerDisplay, RouteEnvelope)
{
    const auto swipe = SecondaryScreenRouteData::fromJson(Json::parse(R"({"routeName":"swipeCard"})"));
    EXPECT_EQ(swipe.routeName, "swipeCard");
    EXPECT_FALSE(swipe.data.has_value());
    EXPECT_EQ(swipe.toJson().dump(), R"({"routeName":"swipeCard","data":null})");
    // The route name is required even when data is present, while data may be missing.
    EXPECT_THROW(SecondaryScreenRouteData::fromJson(Json::parse(R"({"data":[]})")), JsonReadError);
    // The envelope does not judge route names or payloads: an unknown route keeps its data as raw
    // JSON for the receiver to interpret.
    const auto other = SecondaryScreenRouteData::fromJson(Json::parse(R"({"routeName":"elsewhere","data":["a",2]})"));
    EXPECT_EQ(other.data->dump(), R"(["a",2])");
}

TEST(CustomerDisplay, OrderPageCarriesTheOrderAsAnObject)
{
    const auto empty = SecondaryScreenData::fromJson(Json::object());
    EXPECT_FALSE(empty.hasSecondaryScreen || empty.requestCancelPayment || empty.displayDiscountBeforeSubtotal);
    EXPECT_EQ(empty.order, nullptr);
    EXPECT_TRUE(empty.adImageUrls.isEmpty());

    SecondaryScreenData data;
    data.order = std::make_shared<Order>(orderstest::fixtureOrder());
    data.adImageUrls = {"https://img.example/ad1.png"};
    SecondaryScreenRouteData route{"order", data.toJson()};
    // the display side: text across, then the envelope, then the payload
    const Json received = Json::parse(route.toJson().dump());
    // The envelope is a temporary, but it lives until the end of this statement, long enough for
    // the payload to be read out of it.
    const auto back = SecondaryScreenData::fromJson(*SecondaryScreenRouteData::fromJson(received).data);
    ASSERT_NE(back.order, nullptr);
    // The order must be nested as an object; as a string of JSON the receiver would have to parse
    // it a second time.
    EXPECT_TRUE(route.toJson()["data"]["order"].is_object());
    // The two orders are separate objects behind pointers, so their JSON is compared, not the
    // pointers.
    EXPECT_EQ(back.order->toJson(), data.order->toJson());
    EXPECT_EQ(back.adImageUrls, data.adImageUrls);
}

TEST(CustomerDisplay, PaymentAndReceiptPayloadsNeedTheirKeys)
{
    const auto p = SecondaryScreenPaymentData::fromJson(paymentPayload());
    EXPECT_EQ(p.staffId, 7);
    EXPECT_EQ(p.chargedSurcharge(), 0.0);  // required but absent counts as none
    ASSERT_EQ(p.tipsSetting.size(), 1);
    EXPECT_EQ(p.tipsSetting[0].percentage, 15.0);
    EXPECT_EQ(p.tipsSetting[0].amount, 3.75);
    const Json out = p.toJson();
    // Eleven keys came in and sixteen go out: fields that were absent are written too.
    EXPECT_EQ(out.size(), 16u);
    EXPECT_EQ(out["staffId"].dump(), "7");
    EXPECT_EQ(SecondaryScreenPaymentData::fromJson(out), p);

    for (const char* key : {"staffId", "posId", "requiredSignature", "terminalIp"}) {
        // Starts again from the full payload each time, so an exception can be blamed on the one
        // key that was removed.
        Json j = paymentPayload();
        j.erase(key);
        EXPECT_THROW(SecondaryScreenPaymentData::fromJson(j), JsonReadError) << key;
    }
    Json noDefault = paymentPayload();
    // The required keys include those inside each tip row, so one incomplete row refuses the whole
    // payload.
    noDefault["tipsSetting"][0].erase("isDefaultTip");
    EXPECT_THROW(SecondaryScreenPaymentData::fromJson(noDefault), JsonReadError);
    Json withSurcharge = paymentPayload();
    withSurcharge["ccSurcharge"] = 1.25;
    EXPECT_EQ(SecondaryScreenPaymentData::fromJson(withSurcharge).chargedSurcharge(), 1.25);
    // The amount of 1.25 is still there, but without the flag nothing is charged; callers should
    // use chargedSurcharge and not the raw amount.
    withSurcharge["requireCCSurcharge"] = false;
    EXPECT_EQ(SecondaryScreenPaymentData::fromJson(withSurcharge).chargedSurcharge(), 0.0);

    Json receipt =
        Json::parse(R"({"terminalName":"POS-1","posId":"d","serverIp":"127.0.0.1","companyId":"c","branchId":"b",
        "branchName":"Downtown","salesPrinterId":"p1"})");
    EXPECT_EQ(SecondaryScreenReceiptData::fromJson(receipt).toJson().size(), 10u);
    receipt.erase("salesPrinterId");
    EXPECT_THROW(SecondaryScreenReceiptData::fromJson(receipt), JsonReadError);
}

TEST(Selection, EntriesOfTheOrderList)
{
    const Order o = orderstest::fixtureOrder();
    // The reference points into the order, which therefore has to stay alive as long as the line
    // is used.
    const OrderDetail& combo = *o.getDetail("l-3");
    const auto line = SelectedOrderItem::fromOrderDetail(1, combo);
    EXPECT_EQ(line.type, "detail");
    EXPECT_EQ(line.seatNumber, 1);
    EXPECT_EQ(line.menuId, 3);
    EXPECT_EQ(line.itemId, 330);
    EXPECT_FALSE(line.parentIds.has_value());
    EXPECT_FALSE(line.getTopLevelParent().has_value());
    EXPECT_EQ(line.path(), "l-3");
    EXPECT_EQ(SelectedOrderItem::fromOrderDetail(1, *o.getDetail("l-4")).type, "breakline");

    const OrderComboDetail& fries = combo.comboDetailsList[0];
    // The combo's menu item becomes the parent item, 330, and the entry's own item is 340.
    const auto comboItem = SelectedOrderItem::fromOrderComboDetail("l-3", combo.menuItemID, fries);
    EXPECT_EQ(comboItem.type, "combo_detail");
    EXPECT_EQ(comboItem.parentItemId, 330);
    EXPECT_EQ(comboItem.itemId, 340);

    // The number of ids in the parent path picks the type: two, "l-3,c-1", mean a modifier inside
    // a combo, while one, "l-2", means a plain modifier. The path adds the entry's own id at the
    // end.
    const auto comboModifier = SelectedOrderItem::fromModifier("l-3,c-1", fries.menuItemID, fries.modifierList[0]);
    EXPECT_EQ(comboModifier.type, "combo_modifier");
    EXPECT_EQ(comboModifier.getTopLevelParent(), "l-3");
    EXPECT_EQ(comboModifier.path(), "l-3,c-1,m-3");
    // On a modifier's special request the limit lies one step deeper: three ids make it a combo
    // entry, two a plain one. Passing a path of the wrong depth yields the wrong type without an
    // error.
    const auto onModifier =
        SelectedOrderItem::fromModifierSpecialRequest("l-3,c-1,m-3", fries.menuItemID, OrderModifierSpecialRequest{});
    EXPECT_EQ(onModifier.type, "combo_modifier_special_request");
    EXPECT_FALSE(onModifier.itemId.has_value());

    const OrderDetail& burger = *o.getDetail("l-2");
    EXPECT_EQ(SelectedOrderItem::fromModifier("l-2", 205, burger.modifierList[0]).type, "modifier");
    EXPECT_EQ(
        SelectedOrderItem::fromModifierSpecialRequest("l-2,m-1", 205, burger.modifierList[0].specialRequestList[0])
            .type,
        "modifier_special_request");
    EXPECT_EQ(SelectedOrderItem::fromDetailSpecialRequest("l-2", 205, burger.specialRequestList[0]).type,
              "special_request");
    EXPECT_EQ(SelectedOrderItem::fromDetailSpecialRequest("l-3,c-1", 340, OrderSpecialRequest{}).type,
              "combo_special_request");
}

TEST(Selection, ParentsAreWholeIdentifiers)
{
    SelectedOrderItem s;
    s.parentIds = QStringLiteral("l-12,c-3");
    EXPECT_TRUE(s.isParent("l-12"));
    EXPECT_TRUE(s.isParent("c-3"));
    // "l-1" is the beginning of "l-12" and "2,c" spans the comma; a plain substring search would
    // accept both, so whole ids have to be compared.
    EXPECT_FALSE(s.isParent("l-1"));
    EXPECT_FALSE(s.isParent("2,c"));
    EXPECT_FALSE(s.isParent(""));
    EXPECT_FALSE(SelectedOrderItem{}.isParent("l-12"));
}

TEST(Selection, SelectionCode)
{
    // Builds entries with nothing but a type, the one field the code depends on here.
    const auto of = [](std::initializer_list<const char*> types) {
        QList<SelectedOrderItem> items;
        for (const char* t : types) {
            SelectedOrderItem s;
            s.type = QString::fromLatin1(t);
            items << s;
        }
        return SelectedItemUtils::getSelectionCode(items);
    };
    EXPECT_EQ(of({"detail", "modifier"}), 20);
    EXPECT_EQ(of({"breakline"}), 2);
    EXPECT_EQ(of({}), 1);
    EXPECT_EQ(of({"unknown"}), 1);
    // Each type sets a bit and the bits are combined with OR, so the second "detail" changes
    // nothing: 8 | 16 | 32 | 4 = 60, where adding would give 64. An empty selection or an unknown
    // type alone gives 1.
    EXPECT_EQ(of({"combo_detail", "combo_modifier", "modifier_special_request", "detail", "detail"}), 8 | 16 | 32 | 4);
}

TEST(SplitTrackers, UnitsOfALine)
{
    OrderDetail d;
    d.id = QStringLiteral("l-9");
    d.quantity = 3;
    // A line of quantity 3 yields three units that can be moved separately, all with the line's
    // id. Once it is split in 2 it becomes one shared entry that carries the count, whatever its
    // quantity. A split count of 1 means not split, so the three units return.
    const auto units = SplitItemTrackerDto::fromDetail(d);
    ASSERT_EQ(units.size(), 3);
    for (const auto& u : units) EXPECT_EQ(u.splitCount, 0);
    EXPECT_EQ(units[0].id(), "l-9");
    d.splitCount = 2;
    const auto shared = SplitItemTrackerDto::fromDetail(d);
    ASSERT_EQ(shared.size(), 1);
    EXPECT_EQ(shared[0].splitCount, 2);
    d.splitCount = 1;
    EXPECT_EQ(SplitItemTrackerDto::fromDetail(d).size(), 3);
}

TEST(OrdersOverview, LooksAtLoadedOrdersOnly)
{
    OrdersOverviewDTO dto;
    EXPECT_EQ(dto.orderType, "all");
    EXPECT_EQ(dto.dateRange, "now");
    EXPECT_TRUE(dto.isDescending);
    EXPECT_FALSE(dto.hasOnlineOrder());
    // "all" is the default filter value, not a type an order has, so asking for it finds nothing.
    EXPECT_FALSE(dto.hasOrderOfType("all"));
    SimpleOrder online;
    online.origin = QStringLiteral("Online Order");
    online.orderType = QStringLiteral("pickup");
    // Filling just the filtered list must leave the answer at false; the queries look at orders,
    // so filtering does not change what they report.
    dto.filteredOrders = {online};
    EXPECT_FALSE(dto.hasOnlineOrder());
    dto.orders = {online};
    EXPECT_TRUE(dto.hasOnlineOrder());
    EXPECT_TRUE(dto.hasOrderOfType("pickup"));
    EXPECT_FALSE(dto.hasOrderOfType("Pickup"));
}

TEST(ServerAnswers, ValidityAndScheduledSend)
{
    // The reason alone decides: an answer that names a line but has a missing or empty reason
    // counts as valid.
    EXPECT_FALSE(OrderInvalidResponse::fromJson(Json::parse(R"({"detailID":"l-2"})")).hasInvalidReason());
    EXPECT_FALSE(OrderInvalidResponse::fromJson(Json::parse(R"({"reason":""})")).hasInvalidReason());
    const auto invalid = OrderInvalidResponse::fromJson(Json::parse(R"({"detailID":"l-2","reason":"Item 86'd"})"));
    EXPECT_TRUE(invalid.hasInvalidReason());
    EXPECT_EQ(invalid.detailID, "l-2");
    EXPECT_THROW(OrderInvalidResponse::fromJson(Json::parse(R"({"reason":5})")), JsonReadError);

    // The order id is accepted as "orderID" or "orderId", and the send time with or without a
    // zone.
    const auto sched =
        ScheduledOrderResponse::fromJson(Json::parse(R"({"orderID":"o1","sendTime":"2024-05-01T18:30:00Z"})"));
    EXPECT_EQ(sched.sendTime, *DateTime::parse("2024-05-01T18:30:00Z"));
    EXPECT_NO_THROW(
        ScheduledOrderResponse::fromJson(Json::parse(R"({"orderId":"o1","sendTime":"2024-05-01T18:30:00"})")));
    // Four refusals: no id under either key, an id that is not text, no time, and a time that
    // cannot be read.
    for (const char* bad :
         {R"({"sendTime":"2024-05-01T18:30:00Z"})", R"({"orderId":5,"sendTime":"2024-05-01T18:30:00Z"})",
          R"({"orderId":"o1"})", R"({"orderId":"o1","sendTime":"later"})"})
        EXPECT_THROW(ScheduledOrderResponse::fromJson(Json::parse(bad)), JsonReadError) << bad;
}

TEST(SmallResults, DiscountEntriesAdjustmentsAndTerminalResults)
{
    // A percentage is entered as a whole number and stored as a fraction, 15 becoming 0.15; an
    // amount is stored as entered. Dividing again later would make the discount a hundred times
    // too small.
    const auto percent = DiscountSurcharge::fromEntry("percent", 15, "Order Discount");
    EXPECT_DOUBLE_EQ(*percent.rate, 0.15);
    EXPECT_EQ(percent.toJson().dump(), R"({"type":"percent","rate":0.15,"name":"Order Discount"})");
    EXPECT_DOUBLE_EQ(*DiscountSurcharge::fromEntry("amount", 15, "Order Discount").rate, 15);

    EXPECT_EQ(Adjustment::fromJson(Json::parse(R"({"amount":-1})")).displayName(), "Adjustment");
    const auto promo = OrderPromotionDetail::fromJson(Json::parse(R"({"buyQuantity":2.0})"));
    EXPECT_EQ(promo.buyQuantity, 2);
    EXPECT_EQ(promo.name, "");
    EXPECT_EQ(OrderPromotionDetail::fromJson(Json::object()).toJson().size(), 9u);

    // A failed result has a message and a null response, a successful one the reverse, so success
    // must be checked before the response is used.
    const auto failed = PaymentResult::failed("Duplicated transaction");
    EXPECT_FALSE(failed.success);
    EXPECT_EQ(failed.paymentResponse, nullptr);
    const auto ok = PaymentResult::ok(std::make_shared<PaymentResponse>());
    EXPECT_TRUE(ok.success);
    EXPECT_TRUE(ok.message.isEmpty());
    EXPECT_NE(ok.paymentResponse, nullptr);
}

}  // namespace
