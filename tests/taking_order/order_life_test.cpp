#include <gtest/gtest.h>

#include <algorithm>

#include <QUrlQuery>

#include "models/general/menu/combo_section.h"
#include "taking_order/taking_order_fixture.h"

using namespace httptest;
using namespace takingtest;
using Answer = FakeOrderServer::Answer;

namespace {

QString queryValue(const FakeOrderServer::Request& r, const char* key)
{
    return QUrlQuery(QString::fromUtf8(r.rawQuery)).queryItemValue(QString::fromLatin1(key), QUrl::FullyDecoded);
}

// A small order server that keeps one order and changes it as each request says.
class LivingOrderServer {
public:
    explicit LivingOrderServer(FakeOrderServer& server)
    {
        m_order = Json::parse(orderJson("o-7").toStdString());
        server.setHandler([this](const FakeOrderServer::Request& r) { return handle(r); });
    }
    Json& order() { return m_order; }

private:
    Json& lines() { return m_order["seatList"][0]["detailsList"]; }
    Json* line(const std::string& id)
    {
        for (auto& l : lines())
            if (l["id"] == id) return &l;
        return nullptr;
    }
    std::optional<Answer> handle(const FakeOrderServer::Request& r)
    {
        const QByteArray p = r.rawPath;
        const Json body = r.body.isEmpty() ? Json() : Json::parse(r.body.toStdString());
        if (p == "/api/order/lock/o-7" || p == "/api/order") {
        } else if (p == "/v2/details" && r.method == "PUT") {
            Json l{{"id", "L" + std::to_string(++m_ids)},
                   {"menuItemID", body[0]["menuItemID"]},
                   {"quantity", 1},
                   {"lastAddedTime", "2026-03-01T12:0" + std::to_string(m_ids) + ":00"},
                   {"modifierList", Json::array()}};
            for (const auto& m : body[0]["modifierList"])
                l["modifierList"].push_back({{"modifierItemID", m["modifierId"]}, {"quantity", m["quantity"]}});
            lines().push_back(l);
        } else if (p == "/api/combodetail") {
            Json* parent = line(queryValue(r, "detail_id").toStdString());
            if (!parent) return Answer::text(400, "No such line");
            (*parent)["comboDetailsList"].push_back({{"id", "C" + std::to_string(++m_ids)},
                                                     {"menuItemID", queryValue(r, "item_id").toInt()},
                                                     {"addedTime", "2026-03-01T12:30:00"}});
        } else if (p == "/v2/order/update/quantities") {
            for (const auto& row : body) (*line(row["itemID"]))["quantity"] = row["quantity"];
        } else if (p == "/api/order/discount") {
            m_order["orderDiscountAmount"] = 1.5;
        } else if (p == "/v2/order/surcharge") {
            m_order["totalSurchargeAmount"] = body["value"];
        } else if (p == "/api/order/note") {
            m_order["note"] = queryValue(r, "note").toStdString();
        } else if (p == "/v2/order/update/seats") {
            Json moved = Json::array();
            for (const auto& row : body) {
                moved.push_back(*line(row["itemID"]));
                auto& ls = lines();
                ls.erase(std::remove_if(ls.begin(), ls.end(), [&](const Json& l) { return l["id"] == row["itemID"]; }),
                         ls.end());
            }
            m_order["seatList"].push_back({{"seat", 1}, {"detailsList", moved}});
        } else if (p == "/api/order/tips") {
            m_order["tipsAmount"] = queryValue(r, "tips").toDouble();
        } else if (p == "/v2/payment/cash") {
            m_order["paidAmount"] = queryValue(r, "paid_amount").toDouble();
            m_order["orderStatus"] = "paid";
            m_order["paymentList"] = {{{"paymentType", "cash"}, {"paidAmount", m_order["paidAmount"]}}};
        } else if (p == "/api/order/void" || p == "/api/order/unlock" || p == "/v2/order/print") {
            return Answer::empty(200);
        } else {
            return Answer::text(404, "Unknown request " + p);  // fails the operation
        }
        return Answer::json(200, QByteArray::fromStdString(m_order.dump()));
    }
    Json m_order;
    int m_ids = 0;
};

}  // namespace

TEST_F(TakingOrderTest, OneOrderFromLockToRelease)
{
    LivingOrderServer living(server);
    auto selection = window.notifier(selectedOrderItemsProvider);
    const auto selected = [&] { return window.read(selectedOrderItemsProvider); };

    ASSERT_EQ(attempt(taking->subscribeToOrder("o-7")).value.value()->id, "o-7");

    // A burger with two rows of the same option: one merged row goes out.
    OrderDetailReqBody burger;
    burger.menuId = 1;
    burger.menuItemId = 40;
    burger.modifierList = {{.modifierId = 3, .quantity = 1, .total = 0.5},
                           {.modifierId = 3, .quantity = 2, .total = 1.0}};
    ASSERT_FALSE(attempt(taking->createOrderDetail(burger)).failed());
    const Json sent = bodyJson(lastCall());
    EXPECT_EQ(sent[0]["modifierList"], Json::parse(R"([{"modifierId":3,"quantity":3,"priceOverride":null}])"));
    EXPECT_EQ(sent[0]["addedBy"], "Ann");
    EXPECT_EQ(sent[0]["orderType"], "stay");
    ASSERT_EQ(held()->detailList().size(), 1);
    EXPECT_EQ(held()->detailList().first().modifierList.first().quantity, 3);
    ASSERT_EQ(selected().size(), 1);
    EXPECT_EQ(selected().first().id, "L1") << "the new line is selected";

    // A combo choice goes onto the selected line and is selected next.
    ComboItem fries;
    fries.menuItemId = 90;
    fries.sectionId = "S1";
    ASSERT_FALSE(attempt(taking->addComboItem(fries)).failed());
    ASSERT_EQ(held()->detailList().first().comboDetailsList.size(), 1);
    EXPECT_EQ(selected().first().type, "combo_detail");
    EXPECT_EQ(selected().first().parentIds, "L1");

    ASSERT_FALSE(attempt(taking->createOrderDetail(burger)).failed());
    const SelectedOrderItem first = SelectedOrderItem::fromOrderDetail(0, held()->detailList()[0]);
    const SelectedOrderItem second = SelectedOrderItem::fromOrderDetail(0, held()->detailList()[1]);
    ASSERT_FALSE(attempt(taking->setItemQuantity({{first, 2}})).failed());
    EXPECT_EQ(held()->detailList()[0].quantity, 2);

    ASSERT_FALSE(attempt(taking->discountOrder("Order Discount", "amount", 1.5)).failed());
    EXPECT_EQ(held()->orderDiscountAmount, 1.5);
    ASSERT_FALSE(attempt(taking->surcharge("Order Surcharge", "percent", 0.1)).failed());
    EXPECT_EQ(held()->totalSurchargeAmount, 0.1);
    ASSERT_FALSE(attempt(taking->setOrderNote("Birthday")).failed());
    EXPECT_EQ(held()->note, "Birthday");
    ASSERT_FALSE(attempt(taking->reseatItems({second}, 1)).failed());
    ASSERT_EQ(held()->seatList.size(), 2);
    EXPECT_EQ(held()->seatList[1].detailsList.first().id, "L3");
    ASSERT_FALSE(attempt(taking->setTips(2.5)).failed());
    EXPECT_EQ(held()->tipsAmount, 2.5);
    ASSERT_FALSE(attempt(taking->payCash(30)).failed());
    EXPECT_EQ(OrderStatusWire::text(held()->orderStatus), "paid");

    ASSERT_EQ(OrderStatusWire::text(attempt(taking->voidOrder("Test order")).value.value()->orderStatus), "void");
    selection->replaceSelectionWithOne(first);
    window.notifier(seatNumberProvider)->setState(1);
    ASSERT_EQ(attempt(taking->unsubscribeFromOrder()).value, true);
    EXPECT_EQ(held(), nullptr);
    EXPECT_TRUE(selected().isEmpty());
    EXPECT_EQ(window.read(seatNumberProvider), 0);
    EXPECT_EQ(relay->resets, 1);
    EXPECT_EQ(relay->shown.size(), 12) << "one mirror per update";
    for (const auto& r : calls()) EXPECT_NE(r.rawPath, "/v2/order/print") << "void without printing";
}
