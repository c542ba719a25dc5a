// What a packer ticket counts as known and as new, case by case.
#include "receipts/receipt_fixture.h"

#include "receipt_generator/receipts/packer_receipt_builder.h"
#include "services/print_service/current_receipt_context.h"
#include "utils/log_service.h"

using namespace receipttest;

namespace {

// Checks how a packer ticket splits an order into lines that were known and lines that are new,
// and what follows from the split. Each row of the case table builds an order, picks the lines of
// the send, turns id and quantity pairs into histories and compares what _getChanges returns. The
// ticket tests then take such changes on to the drawing code and to printPackerReceipt, where they
// decide whether there is anything to print. Settings reach that code through store(), so it has
// to run after the fields are changed.
struct PackerCase {
    const char* name;
    const char* lines;  // the order's one seat
    QStringList sent;   // ids of the send's lines
    // The quantity sent earlier for each line id. An id the order no longer has, like "gone"
    // below, stands for a removed line.
    QList<std::pair<QString, int>> histories;
    // Expected ids in ticket order. One line can be in both lists, when part of its quantity was
    // known and the rest is new.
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
    // %1 sits inside the seat's array, so a row may give several lines joined by commas. The
    // temporary bytes behind constData() live until orderFrom has returned.
    const Order order =
        orderFrom(QStringLiteral(R"({"id":"o","orderType":"stay","seatList":[{"seat":0,"detailsList":[%1]}]})")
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

// Joins adjacent literals, so id and status must be string literals while qty is turned into text:
// LINE("a", 5, "modified") gives {"id":"a","menuItemID":1,"quantity":5,"sendStatus":"modified"}.
#define LINE(id, qty, status) R"({"id":")" id R"(","menuItemID":1,"quantity":)" #qty R"(,"sendStatus":")" status R"("})"

// A line of 5 with a history of 2 is partly known and partly new, so "a" is in both lists; outside
// the send its growth is left off and "a" is just known. A new line whose history already covers
// its quantity is in neither list. Known lines without new ones make a ticket when there is a
// history, as in nothingNewButKnown, and none without it, as in sentWithoutHistories. A break line
// is in both lists and prints even with no history.
INSTANTIATE_TEST_SUITE_P(
    Cases, PackerChangesTest,
    ::testing::Values(
        PackerCase{
            "firstSend", LINE("a", 1, "new") "," LINE("b", 2, "new"), {"a", "b"}, {}, {}, {"a", "b"}, false, true},
        PackerCase{"addedToKnownLines",
                   LINE("a", 1, "sent") "," LINE("b", 1, "new"),
                   {"b"},
                   {{"a", 1}},
                   {"a"},
                   {"b"},
                   true,
                   true},
        PackerCase{"grownLineInTheSend", LINE("a", 5, "modified"), {"a"}, {{"a", 2}}, {"a"}, {"a"}, true, true},
        PackerCase{"grownLineNotInTheSend", LINE("a", 5, "modified"), {}, {{"a", 2}}, {"a"}, {}, true, true},
        PackerCase{"nothingNewButKnown", LINE("a", 1, "sent"), {}, {{"a", 1}}, {"a"}, {}, true, true},
        PackerCase{"sentWithoutHistories", LINE("a", 1, "sent"), {}, {}, {"a"}, {}, false, false},
        PackerCase{"removedLineCounts", LINE("a", 1, "sent"), {}, {{"gone", 1}}, {"a"}, {}, true, true},
        PackerCase{"newOutsideTheSendGoesNowhere", LINE("a", 1, "new"), {}, {}, {}, {}, false, false},
        PackerCase{"noPrintOutsideTheSendIsKnown", LINE("a", 1, "no print"), {}, {}, {"a"}, {}, false, false},
        PackerCase{"newWithFullHistory", LINE("a", 1, "new"), {"a"}, {{"a", 1}}, {}, {}, true, false},
        PackerCase{"breakLineAlwaysEligible",
                   R"({"id":"x","breakLine":true,"quantity":1})",
                   {},
                   {},
                   {"x"},
                   {"x"},
                   false,
                   true},
        PackerCase{"deletedLineSkipped",
                   R"({"id":"a","menuItemID":1,"quantity":0,"sendStatus":"new"})",
                   {"a"},
                   {},
                   {},
                   {},
                   false,
                   false},
        PackerCase{"otherTypeIgnored",
                   R"({"id":"a","menuItemID":1,"quantity":1,"sendStatus":"sent","orderType":"bar"})",
                   {},
                   {{"a", 1}},
                   {"a"},
                   {},
                   true,
                   true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

class PackerTicketTest : public ReceiptTest {
public:
    void SetUp() override
    {
        ReceiptTest::SetUp();
        packer.showHeader = true;
        packer.showOrderNumber = true;
        packer.showCashierInfo = true;
        packer.cashierInfoSize = 10;
        packer.orderNumberSize = 12;
        packer.showOrder = true;
        packer.orderItemSize = 12;
        packer.modificationSize = 10;
        packer.showPaymentInfo = true;
        packer.subtotalSize = 10;
        packer.totalAmtSize = 12;
        packer.showPaymentType = true;
        packer.paymentTypeSize = 12;
        packer.footerText = "Pack with care";
        packer.footerTextSize = 10;
        printer.languages.removeLast();
        printer.orderTypes << orderTypeOf("to go");
        menuItems = {item(1, {{1, "Wings"}}), item(2, {{1, "Cola"}})};
    }
    // Draws the ticket without the pool: it stores the settings, picks the sent lines, works out
    // the changes, draws into an ESC builder and splits the bytes into text lines.
    QStringList draw(const Order& order, const QList<QString>& sent, const QList<OrderDetailHistory>& histories)
    {
        const StoreSnapshotPtr s = store();
        QList<OrderDetail> details;
        for (const OrderDetail& l : order.detailList())
            if (sent.contains(l.id.value_or(QString()))) details << l;
        const PackerChanges changes = PackerReceiptBuilder::_getChanges(printer, order, details, histories);
        tillprint::EscReceiptBuilder builder;
        // The drawing fills the builder, so run() has to finish before the bytes are read.
        printtest::run(PackerReceiptBuilder::_getPackerReceiptImage(builder, currentReceiptContext(), printer, packer,
                                                                    order, changes, histories, true));
        return lines(builder.bytes());
    }
};

}  // namespace

TEST_F(PackerTicketTest, LaterSendShowsKnownLinesThenWhatWasAdded)
{
    // Line "a" costs 50.00 for 5, so 10.00 each: the 2 in the history make $20.00 and the 3 added
    // make $30.00. With the cola that is 6 items and $52.50.
    const Order order =
        orderFrom(R"({"id":"42","orderNumber":"57","orderType":"to go","orderStatus":"open","serverName":"Ann",
      "seatList":[{"seat":0,"detailsList":[
        {"id":"a","menuItemID":1,"quantity":5,"orderType":"to go","subtotalAmount":50.0,"sendStatus":"modified"},
        {"id":"b","menuItemID":2,"quantity":1,"orderType":"stay","subtotalAmount":2.5,"sendStatus":"new"}]}],
      "subtotalAmount":52.5,"totalAmount":52.5})");
    OrderDetailHistory a;
    a.id = "a";
    a.quantity = 2;
    // "Items: 6" is eight characters wide, so mid(8) cuts the same width off the amount row and
    // the amount stays in its column.
    EXPECT_EQ(draw(order, {"a", "b"}, {a}),
              (QStringList{
                  centred("#57"),
                  centred("To Go"),
                  rightAligned("Server: Ann"),
                  QString(48, '='),
                  // What the kitchen had of the grown line, at its share of the price.
                  "2   Wings                                 $20.00",
                  "",
                  centred("*** NEWLY ADDED ***"),
                  "3   Wings                                 $30.00",
                  "",
                  "    Cola                                   $2.50",
                  "",
                  // A line of another type than the order is marked, dine-in wording outside table orders.
                  "    ※ Dine-in",
                  QString(48, '='),
                  "Items: 6" + amountRow("Subtotal", "$52.50").mid(8),
                  amountRow("Total", "$52.50"),
                  QString(48, '='),
                  centred("Unpaid"),
                  centred("Pack with care"),
              }));
}

TEST_F(PackerTicketTest, PrintingDecidesFromTheChanges)
{
    QStringList logs;
    LogService::setSink([&](const QString& level, const QString& line) { logs << level + ": " + line; });
    store();
    PosTerminalLocalPrinterSettingOption option;
    option.id = "p1";
    option.ip = "bad";
    const Order sent = orderFrom(R"({"id":"1","orderType":"stay","seatList":[{"seat":0,"detailsList":[
        {"id":"a","menuItemID":1,"quantity":1,"sendStatus":"sent"}]}]})");
    EXPECT_EQ(printtest::run(
                  PackerReceiptBuilder::printPackerReceipt(currentReceiptContext(), option, sent, {}, {}, false, true)),
              "Nothing to print");
    EXPECT_TRUE(logs.contains("info: [PackerReceipt - Kitchen 1] Nothing to print"));
    // The same call as above but forced: the lone known line without a history now gets a ticket.
    // The result text tells of the drawing; that the pool refused the address "bad" shows in the
    // log.
    EXPECT_EQ(printtest::run(
                  PackerReceiptBuilder::printPackerReceipt(currentReceiptContext(), option, sent, {}, {}, true, true)),
              "Packer Receipt created")
        << "forced";
    EXPECT_TRUE(logs.contains("error: [Kitchen 1(bad)] Packer Print job failed: the printer pool refused the job"));
    EXPECT_EQ(printtest::run(PackerReceiptBuilder::printPackerReceipt(currentReceiptContext(), option,
                                                                      orderFrom(R"({"id":"2"})"), {}, {}, true, true)),
              "Nothing to print")
        << "an order without lines";
    // The printer now names a receipt without a packer format, and store() publishes that. Force
    // does not help here either.
    printer.virtualReceiptID = "other";
    store();
    EXPECT_EQ(printtest::run(
                  PackerReceiptBuilder::printPackerReceipt(currentReceiptContext(), option, sent, {}, {}, true, true)),
              "No Packer Printer Format");
    // The sink holds a reference to the local logs, so it is removed before the list goes out of
    // scope.
    LogService::setSink({});
}
