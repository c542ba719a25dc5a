/*
 * Runs the JSON builders of the UI tests through the order readers, so that a screen test can
 * trust the orders it sets up. A builder's document is turned into text, parsed again and handed
 * to fromJson, and the checks look at the finished record. Two tables of cases drive one shared
 * template, which builds a fresh document for each case and also proves that the case fails on an
 * untouched one. The remaining tests cover what a single-field table can't show: stamps written
 * twice, types inherited by lines, summed card amounts and merged fields.
 */
#include <gtest/gtest.h>

#include <functional>

#include "models/general/order/card_order.h"
#include "models/general/order/order.h"
#include "support/json_text.h"
#include "support/ui/order_json.h"

namespace {

using testutil::compact;
using testutil::parse;

// Goes through text rather than handing the object straight to the reader, so a value that doesn't
// survive being written and parsed shows up here too.
Order read(const OrderJson& built)
{
    return Order::fromJson(parse(compact(built.json())));
}
// The card order twin of read(); both have the same shape, so either can be passed as the Read
// argument of expectEachFieldReadsBack.
CardOrder readCard(const CardOrderJson& built)
{
    return CardOrder::fromJson(parse(compact(built.json())));
}

// A builder's field and what the reader must make of it.
template <class Builder, class Record>
struct FieldCase {
    const char* name;
    std::function<void(Builder&)> set;
    // Must be false for a document that has only an id. A case that sets a field to the value the
    // reader gives by default would therefore fail, so pick values that differ from the default.
    std::function<bool(const Record&)> holds;
};

// Each case's field, set on a document of id "x-9", reads back; unset, it does not.
template <class Builder, class Record, class Read>
void expectEachFieldReadsBack(const std::vector<FieldCase<Builder, Record>>& cases, Read read)
{
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new builder for each case, so no field set by an earlier case can make a later one
        // pass.
        Builder built(QStringLiteral("x-9"));
        c.set(built);
        const Record record = read(built);
        // The id is given to the constructor and not by the case, so this shows that setting the
        // field left the rest of the document readable.
        EXPECT_EQ(record.id, QString("x-9"));
        EXPECT_TRUE(c.holds(record));
        // Reads a second, untouched document. With "guests", the first read must give 3 and this
        // one anything but 3; otherwise the predicate would hold whatever the builder wrote.
        EXPECT_FALSE(c.holds(read(Builder(QStringLiteral("x-9")))))
            << "the case must tell a set field from an unset one";
    }
}

// Every named field of the builder lands in the order the reader makes of it: a wrong key would
// leave the field at its default and the screen tests would test a different order.
TEST(OrderJsonSupport, EachNamedFieldReadsBackThroughTheOrderReader)
{
    // Amounts are compared with ==, so a value such as 1.78 has to come back from the text as the
    // very same double. A new builder method needs its own row here, since nothing lists the
    // methods by itself.
    const std::vector<FieldCase<OrderJson, Order>> cases{
        {"number", [](OrderJson& o) { o.number("12"); }, [](const Order& o) { return o.orderNumber == "12"; }},
        {"status", [](OrderJson& o) { o.status("paid"); },
         [](const Order& o) { return o.orderStatus == OrderStatus::Paid; }},
        {"type", [](OrderJson& o) { o.type("to go"); }, [](const Order& o) { return o.orderType == "to go"; }},
        {"table", [](OrderJson& o) { o.table("T4"); }, [](const Order& o) { return o.tableName == QString("T4"); }},
        {"guests", [](OrderJson& o) { o.guests(3); }, [](const Order& o) { return o.numOfGuest == 3; }},
        {"server", [](OrderJson& o) { o.server("Anne"); }, [](const Order& o) { return o.serverName == "Anne"; }},
        {"created", [](OrderJson& o) { o.created("2026-12-15T10:00:00.000"); },
         [](const Order& o) { return o.created.has_value(); }},
        {"group", [](OrderJson& o) { o.group("g-1"); },
         [](const Order& o) { return o.orderGroupID == QString("g-1"); }},
        {"group sequence", [](OrderJson& o) { o.groupSequence(2); },
         [](const Order& o) { return o.orderGroupSequenceNumber == 2; }},
        {"sequence", [](OrderJson& o) { o.sequence(10); }, [](const Order& o) { return o.sequenceNumber == 10; }},
        {"note", [](OrderJson& o) { o.note("birthday"); }, [](const Order& o) { return o.note == "birthday"; }},
        {"phone", [](OrderJson& o) { o.phone("5550102"); },
         [](const Order& o) { return o.customerPhone == QString("5550102"); }},
        {"paid", [](OrderJson& o) { o.paid(25); }, [](const Order& o) { return o.paidAmount == 25; }},
        {"change", [](OrderJson& o) { o.change(1.5); }, [](const Order& o) { return o.changeAmount == 1.5; }},
        {"taxes",
         [](OrderJson& o) {
             // The size is tested before the first element is read, because the same predicate
             // also runs on the unset document, where indexing an empty list would be out of
             // range.
             o.taxes({QJsonObject{{"name", "Tax"}, {"amount", 1.78}}});
         },
         [](const Order& o) { return o.taxList.size() == 1 && o.taxList[0].amount == 1.78; }},
        {"due", [](OrderJson& o) { o.due(13); },
         [](const Order& o) { return o.totalAmount == 13 && o.balanceAmount == 13; }},
        {"total", [](OrderJson& o) { o.total(20.5); }, [](const Order& o) { return o.totalAmount == 20.5; }},
        {"subtotal", [](OrderJson& o) { o.subtotal(18.5); }, [](const Order& o) { return o.subtotalAmount == 18.5; }},
        {"balance", [](OrderJson& o) { o.balance(7.25); }, [](const Order& o) { return o.balanceAmount == 7.25; }},
        {"tax", [](OrderJson& o) { o.tax(1.33); }, [](const Order& o) { return o.totalTaxAmount == 1.33; }},
        {"tips", [](OrderJson& o) { o.tips(3); }, [](const Order& o) { return o.tipsAmount == 3; }},
        {"gratuity", [](OrderJson& o) { o.gratuity(4); }, [](const Order& o) { return o.gratutityAmount == 4; }},
        {"payments",
         [](OrderJson& o) {
             o.payments({QJsonObject{{"paymentType", "cash"}}});
         },
         [](const Order& o) { return o.paymentList.size() == 1 && o.paymentList[0].paymentType == "cash"; }},
        {"lines on seat 0",
         [](OrderJson& o) {
             // The two lines name no seat. They must be gathered under one seat numbered 0, not
             // spread over two seats.
             o.lines({QJsonObject{{"id", "d-1"}}, QJsonObject{{"id", "d-2"}}});
         },
         [](const Order& o) {
             return o.seatList.size() == 1 && o.seatList[0].seat == 0 && o.seatList[0].detailsList.size() == 2;
         }},
    };
    expectEachFieldReadsBack(cases, read);
}

// The list pages read the shown time from its own key; the order reader keeps only "created".
TEST(OrderJsonSupport, CreatedShownSetsBothStamps)
{
    // Checked on the built object itself instead of through read(), since the display key has no
    // field to look at in the order.
    const QJsonObject o = OrderJson().createdShown("2026-12-15T10:00:00.000");
    EXPECT_EQ(o.value("created"), "2026-12-15T10:00:00.000");
    EXPECT_EQ(o.value("createdTimeForDisplay"), "2026-12-15T10:00:00.000");
}

// Lines without an order type take the order's; a line that names its own keeps it.
TEST(OrderJsonSupport, LinesOfATypeKeepALinesOwnType)
{
    // The second argument is the type for lines that lack one: d-1 has none and gets "stay", while
    // d-2 already says "to go" and must not be overwritten.
    const Order order = read(OrderJson().lines({LineJson("d-1"), LineJson("d-2").type("to go")}, "stay"));
    // Fatal checks, because the lines below index into both lists.
    ASSERT_EQ(order.seatList.size(), 1);
    ASSERT_EQ(order.seatList[0].detailsList.size(), 2);
    EXPECT_EQ(order.seatList[0].detailsList[0].orderType, QString("stay"));
    EXPECT_EQ(order.seatList[0].detailsList[1].orderType, QString("to go"));
}

// The card order builder's fields land in the card order the reader makes of it.
TEST(OrderJsonSupport, EachCardOrderFieldReadsBackThroughTheCardOrderReader)
{
    // Same rule as for the orders: each predicate has to fail on a card order with nothing but an
    // id, and list sizes are checked before indexing.
    const std::vector<FieldCase<CardOrderJson, CardOrder>> cases{
        {"type", [](CardOrderJson& o) { o.type("gift card"); },
         [](const CardOrder& o) { return o.cardOrderType == "gift card"; }},
        {"status", [](CardOrderJson& o) { o.status("paid"); },
         [](const CardOrder& o) { return o.orderStatus == OrderStatus::Paid; }},
        {"created by", [](CardOrderJson& o) { o.createdBy("Ann"); },
         [](const CardOrder& o) { return o.createdBy == "Ann"; }},
        {"created", [](CardOrderJson& o) { o.created("2026-12-15T10:00:00.000"); },
         [](const CardOrder& o) { return o.created.has_value(); }},
        {"subtotal", [](CardOrderJson& o) { o.subtotal(25); },
         [](const CardOrder& o) { return o.subtotalAmount == 25; }},
        {"tips", [](CardOrderJson& o) { o.tips(2); }, [](const CardOrder& o) { return o.tipsAmount == 2; }},
        {"total", [](CardOrderJson& o) { o.total(27); }, [](const CardOrder& o) { return o.totalAmount == 27; }},
        {"payments",
         [](CardOrderJson& o) {
             o.payments({QJsonObject{{"paymentType", "cash"}}});
         },
         [](const CardOrder& o) { return o.paymentList.size() == 1; }},
        {"cards",
         [](CardOrderJson& o) {
             o.cards({QJsonObject{{"id", "d-1"}, {"cardNumber", "7777"}}});
         },
         [](const CardOrder& o) { return o.detailsList.size() == 1 && o.detailsList[0].cardNumber == "7777"; }},
    };
    expectEachFieldReadsBack(cases, readCard);
}

TEST(OrderJsonSupport, CardsTotalledAddUpTheirAmounts)
{
    const QJsonObject o = CardOrderJson().cardsTotalled(
        {QJsonObject{{"id", "d-1"}, {"totalAmount", 25.0}}, QJsonObject{{"id", "d-2"}, {"totalAmount", 5.5}}});
    EXPECT_EQ(o.value("totalAmount").toDouble(), 30.5);
    EXPECT_EQ(o.value("detailsList").toArray().size(), 2);
}

// A merged key wins over one set earlier, and keys that the merge doesn't name stay as they were.
TEST(OrderJsonSupport, MergedFieldsReplaceWhatWasSet)
{
    const QJsonObject o = OrderJson().status("open").total(5).merge({{"orderStatus", "paid"}, {"note", "late"}});
    // Compares the whole object, so a stray key fails as well. "open" gives way to "paid", the
    // total of 5 is untouched, the note is new, and "o-1" is the id a builder has when none is
    // given.
    EXPECT_EQ(o, (QJsonObject{{"id", "o-1"}, {"orderStatus", "paid"}, {"totalAmount", 5}, {"note", "late"}}));
}

}  // namespace
