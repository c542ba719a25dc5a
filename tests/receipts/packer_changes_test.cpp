// What a packer ticket counts as known and as new, case by case.
#include "receipts/receipt_fixture.h"

#include "receipt_generator/receipts/packer_receipt_builder.h"

using namespace receipttest;

namespace {

struct PackerCase {
    const char* name;
    const char* lines;      // the order's one seat
    QStringList sent;       // ids of the send's lines
    QList<std::pair<QString, int>> histories;
    QStringList existing, added;
    bool hasHistory;
    bool eligible;
};

QString ids(const QList<OrderDetail>& lines)
{
    QStringList out;
    for (const OrderDetail& l : lines) out << l.id.value_or(QString());
    return out.join(',');
}

class PackerChangesTest : public ::testing::TestWithParam<PackerCase> {};

TEST_P(PackerChangesTest, SortsTheLines)
{
    const PackerCase& c = GetParam();
    Printer printer;
    printer.id = "pk";
    printer.orderTypes << orderTypeOf("stay");
    const Order order = orderFrom(QStringLiteral(R"({"id":"o","orderType":"stay","seatList":[{"seat":0,"detailsList":[%1]}]})")
                                      .arg(QString::fromUtf8(c.lines))
                                      .toUtf8()
                                      .constData());
    QList<OrderDetail> sent;
    for (const OrderDetail& l : order.detailList())
        if (c.sent.contains(l.id.value_or(QString()))) sent << l;
    QList<OrderDetailHistory> histories;
    for (const auto& [id, quantity] : c.histories) {
        OrderDetailHistory h;
        h.id = id;
        h.quantity = quantity;
        histories << h;
    }
    const PackerChanges changes = PackerReceiptBuilder::_getChanges(printer, order, sent, histories);
    EXPECT_EQ(ids(changes.existingDetails), c.existing.join(','));
    EXPECT_EQ(ids(changes.newDetails), c.added.join(','));
    EXPECT_EQ(changes.hasHistory, c.hasHistory);
    EXPECT_EQ(changes.areChangesEligibleForPrint(), c.eligible);
}

#define LINE(id, qty, status) R"({"id":")" id R"(","menuItemID":1,"quantity":)" #qty R"(,"sendStatus":")" status R"("})"

INSTANTIATE_TEST_SUITE_P(
    Cases, PackerChangesTest,
    ::testing::Values(
        PackerCase{"firstSend", LINE("a", 1, "new") "," LINE("b", 2, "new"), {"a", "b"}, {}, {}, {"a", "b"}, false, true},
        PackerCase{"addedToKnownLines", LINE("a", 1, "sent") "," LINE("b", 1, "new"), {"b"}, {{"a", 1}}, {"a"}, {"b"}, true, true},
        PackerCase{"grownLineInTheSend", LINE("a", 5, "modified"), {"a"}, {{"a", 2}}, {"a"}, {"a"}, true, true},
        PackerCase{"grownLineNotInTheSend", LINE("a", 5, "modified"), {}, {{"a", 2}}, {"a"}, {}, true, true},
        PackerCase{"nothingNewButKnown", LINE("a", 1, "sent"), {}, {{"a", 1}}, {"a"}, {}, true, true},
        PackerCase{"sentWithoutHistories", LINE("a", 1, "sent"), {}, {}, {"a"}, {}, false, false},
        PackerCase{"removedLineCounts", LINE("a", 1, "sent"), {}, {{"gone", 1}}, {"a"}, {}, true, true},
        PackerCase{"newOutsideTheSendGoesNowhere", LINE("a", 1, "new"), {}, {}, {}, {}, false, false},
        PackerCase{"noPrintOutsideTheSendIsKnown", LINE("a", 1, "no print"), {}, {}, {"a"}, {}, false, false},
        PackerCase{"newWithFullHistory", LINE("a", 1, "new"), {"a"}, {{"a", 1}}, {}, {}, true, false},
        PackerCase{"breakLineAlwaysEligible", R"({"id":"x","breakLine":true,"quantity":1})", {}, {}, {"x"}, {"x"}, false, true},
        PackerCase{"deletedLineSkipped", R"({"id":"a","menuItemID":1,"quantity":0,"sendStatus":"new"})", {"a"}, {}, {}, {}, false, false},
        PackerCase{"otherTypeIgnored", R"({"id":"a","menuItemID":1,"quantity":1,"sendStatus":"sent","orderType":"bar"})",
                   {}, {{"a", 1}}, {"a"}, {}, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
