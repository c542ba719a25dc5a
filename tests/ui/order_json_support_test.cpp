#include <gtest/gtest.h>

#include <functional>

#include "models/general/order/order.h"
#include "support/json_text.h"
#include "support/ui/order_json.h"

namespace {

using testutil::compact;
using testutil::parse;

Order read(const OrderJson& built) { return Order::fromJson(parse(compact(built.json()))); }

// Every named field of the builder lands in the order the reader makes of it: a wrong key would
// leave the field at its default and the screen tests would test a different order.
TEST(OrderJsonSupport, EachNamedFieldReadsBackThroughTheOrderReader)
{
    struct Case {
        const char* name;
        std::function<void(OrderJson&)> set;
        std::function<bool(const Order&)> holds;
    };
    const std::vector<Case> cases{
        {"number", [](OrderJson& o) { o.number("12"); }, [](const Order& o) { return o.orderNumber == "12"; }},
        {"status", [](OrderJson& o) { o.status("paid"); }, [](const Order& o) { return o.orderStatus == "paid"; }},
        {"type", [](OrderJson& o) { o.type("to go"); }, [](const Order& o) { return o.orderType == "to go"; }},
        {"table", [](OrderJson& o) { o.table("T4"); }, [](const Order& o) { return o.tableName == QString("T4"); }},
        {"guests", [](OrderJson& o) { o.guests(3); }, [](const Order& o) { return o.numOfGuest == 3; }},
        {"server", [](OrderJson& o) { o.server("Anne"); }, [](const Order& o) { return o.serverName == "Anne"; }},
        {"created", [](OrderJson& o) { o.created("2026-12-15T10:00:00.000"); },
         [](const Order& o) { return o.created.has_value(); }},
        {"group", [](OrderJson& o) { o.group("g-1"); }, [](const Order& o) { return o.orderGroupID == QString("g-1"); }},
        {"total", [](OrderJson& o) { o.total(20.5); }, [](const Order& o) { return o.totalAmount == 20.5; }},
        {"subtotal", [](OrderJson& o) { o.subtotal(18.5); }, [](const Order& o) { return o.subtotalAmount == 18.5; }},
        {"balance", [](OrderJson& o) { o.balance(7.25); }, [](const Order& o) { return o.balanceAmount == 7.25; }},
        {"tax", [](OrderJson& o) { o.tax(1.33); }, [](const Order& o) { return o.totalTaxAmount == 1.33; }},
        {"tips", [](OrderJson& o) { o.tips(3); }, [](const Order& o) { return o.tipsAmount == 3; }},
        {"gratuity", [](OrderJson& o) { o.gratuity(4); }, [](const Order& o) { return o.gratutityAmount == 4; }},
        {"payments", [](OrderJson& o) { o.payments({QJsonObject{{"paymentType", "cash"}}}); },
         [](const Order& o) { return o.paymentList.size() == 1 && o.paymentList[0].paymentType == "cash"; }},
        {"lines on seat 0", [](OrderJson& o) { o.lines({QJsonObject{{"id", "d-1"}}, QJsonObject{{"id", "d-2"}}}); },
         [](const Order& o) {
             return o.seatList.size() == 1 && o.seatList[0].seat == 0 && o.seatList[0].detailsList.size() == 2;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OrderJson built("o-9");
        c.set(built);
        const Order order = read(built);
        EXPECT_EQ(order.id, "o-9");
        EXPECT_TRUE(c.holds(order));
        EXPECT_FALSE(c.holds(read(OrderJson("o-9")))) << "the case must tell a set field from an unset one";
    }
}

TEST(OrderJsonSupport, MergedFieldsReplaceWhatWasSet)
{
    const QJsonObject o = OrderJson().status("open").total(5).merge({{"orderStatus", "paid"}, {"note", "late"}});
    EXPECT_EQ(o, (QJsonObject{{"id", "o-1"}, {"orderStatus", "paid"}, {"totalAmount", 5}, {"note", "late"}}));
}

}  // namespace
