// The kitchen runner ticket read back from its ESC/POS text, for fixture orders.
#include "receipts/receipt_fixture.h"

#include "receipt_generator/receipts/kitchen_receipt_builder.h"
#include "receipt_generator/receipts/slip_receipt_builder.h"

using namespace receipttest;
using tillprint::EscReceiptBuilder;

namespace {

// Prints chosen lines of a fixed order as a kitchen ticket and compares the decoded text with the
// expected rows. The fixture sets up a format and two routed menu items; draw picks order lines by
// id, hands them to the builder with the quantities already sent, and returns the printed lines.
// One test pins a whole ticket row by row, another changes the format case by case and looks for
// single rows. A separate test without the fixture checks the number slip, including its character
// size and bold type.
class KitchenTicketTest : public ReceiptTest {
public:
    void SetUp() override
    {
        ReceiptTest::SetUp();
        kitchen.showHeader = true;
        kitchen.showOrderNumber = true;
        kitchen.orderNumberSize = 14;
        kitchen.showOrderType = true;
        kitchen.showTable = true;
        kitchen.orderTypeSize = 12;
        kitchen.showCashierInfo = true;
        kitchen.cashierInfoSize = 10;
        kitchen.orderItemSize = 12;
        kitchen.modificationSize = 10;
        kitchen.orderRemark = true;
        kitchen.orderRemarkSize = 10;
        auto wings = item(1, {{1, "Spicy wings with rice"}, {2, "辣雞翅"}});
        // Both names are the same here, and the ticket prints "Cola" once; the wings have two
        // different names and get a row for each.
        auto cola = item(2, {{1, "Cola"}, {2, "Cola"}});
        routeTo(wings, "p1");
        routeTo(cola, "p1");
        menuItems = {wings, cola};
    }

    // Stands in for sending part of an order: ids names the lines to print, and histories holds
    // what the kitchen already has of them. The selected lines keep the order's own sequence,
    // whatever the sequence of ids, and an id that matches no line adds nothing.
    QStringList draw(const Order& order, const QList<QString>& ids, const QList<OrderDetailHistory>& histories = {})
    {
        const StoreSnapshotPtr s = store();
        QList<OrderDetail> set;
        for (const OrderDetail& l : order.detailList())
            if (l.id && ids.contains(*l.id)) set << l;
        EscReceiptBuilder builder;
        printtest::run(
            KitchenReceiptBuilder::_getRunnerReceiptImage(builder, *s, printer, kitchen, order, set, histories));
        return lines(builder.bytes());
    }
};

// Line a has three units so that a history can cover part of it, and b is a to-go line inside a
// dine-in order, which earns it the To Go row. The break line x prints as a rule between a and b,
// although the tests do not pass its id to draw.
const char* kTicketOrder = R"({
  "id": "42", "orderNumber": "57", "orderType": "stay", "tableName": "T4", "numOfGuest": 3,
  "orderStatus": "open", "serverName": "Ann", "note": "allergy: nuts",
  "timeDue": "2026-12-15T23:30:00.000Z",
  "seatList": [
    {"seat": 0, "detailsList": [
      {"id": "a", "menuItemID": 1, "quantity": 3, "orderType": "stay", "subtotalAmount": 27.0,
       "specialRequestList": [{"prefix": "no", "requestID": 8, "quantity": 1}],
       "modifierList": [{"modifierItemID": 7, "quantity": 2}]},
      {"id": "x", "breakLine": true},
      {"id": "b", "menuItemID": 2, "quantity": 1, "orderType": "to go", "note": "no ice"}]},
    {"seat": 1, "detailsList": [
      {"id": "c", "menuItemID": 2, "quantity": 2, "orderType": "stay"}]}]
})";

}  // namespace

// Compares the complete list, so an extra blank row or a changed sequence fails too. Line b has
// quantity 1 and prints with a blank count column, while c with quantity 2 starts with "2".
TEST_F(KitchenTicketTest, TicketOfNewAndRaisedLinesSeatBySeat)
{
    OrderDetailHistory sent;
    sent.id = "a";
    // Leaves 3 - 1 = 2 units of line a to print.
    sent.quantity = 1;
    EXPECT_EQ(draw(orderFrom(kTicketOrder), {"a", "b", "c"}, {sent}),
              (QStringList{
                  centred("#57", 24),
                  centred("Dine-in 堂食 : T4(3)"),
                  // The due time in local time (the tests run in New York).
                  centred("(12/15/26 Tue 6:30 PM)"),
                  rightAligned("Server: Ann"),
                  QString(48, '='),
                  "* allergy: nuts",
                  QString(48, '='),
                  centred("Shared"),
                  // Three ordered, one already in the kitchen: two go out.
                  "2   Spicy wings with rice",
                  "    辣雞翅",
                  "    - Not found Item Onion",
                  "    Extra cheese 加芝士 ,",
                  QString(48, '='),
                  "    Cola",
                  "",
                  "    ※ To Go 外帶",
                  "    * no ice",
                  centred("Seat 1"),
                  "2   Cola",
                  "",
              }));
}

TEST_F(KitchenTicketTest, LineRowsByFormat)
{
    struct Case {
        const char* name;
        // Changes the format after SetUp has run; left empty, the case uses that format as it is.
        std::function<void(KitchenTicketTest&)> setUp;
        QList<QString> ids;
        int sentOfA;  // the kitchen's copy of line a; 0 for none
        QStringList present, absent;
    };
    // The first case is the exception to the subtraction: with 3 ordered and 3 in the history the
    // difference is 0, yet the line prints with its full quantity. In the price case 27.00 for 3
    // units is 9.00 each, so the 2 units left show $18.00.
    const QList<Case> cases{
        {"a history of the same quantity prints the whole line", {}, {"a"}, 3, {"3   Spicy wings with rice"}, {}},
        {"split units each get their rows",
         [](KitchenTicketTest& t) {
             // Two of the three units are left, and each prints as a row of its own with a blank
             // count, in place of one row starting with "2".
             t.kitchen.splitSameItems = true;
             t.kitchen.dividedLine = true;
         },
         {"a"},
         1,
         {"    Spicy wings with rice"},
         {"2   Spicy wings with rice"}},
        {"prices cut the name slot and follow the units",
         [](KitchenTicketTest& t) { t.kitchen.showPrice = true; },
         {"a"},
         1,
         {"2   Spicy wings with rice                 $18.00"},
         {}},
        {"one line per modifier with its quantity",
         [](KitchenTicketTest& t) { t.kitchen.separateModification = true; },
         {"a"},
         0,
         {"    2* Extra cheese 加芝士"},
         {"    Extra cheese 加芝士 ,"}},
        {"only seats with a printed line are labelled",
         {},
         {"c"},
         0,
         {centred("Seat 1"), "2   Cola"},
         {centred("Shared")}},
        {"no header: the remark still prints",
         [](KitchenTicketTest& t) { t.kitchen.showHeader = false; },
         {"c"},
         0,
         {"* allergy: nuts"},
         {centred("#57", 24), rightAligned("Server: Ann")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases run on one fixture object, so the format is saved here and put back at the end
        // of the pass. Nothing else is restored: a setUp that touched menuItems, say, would affect
        // the cases after it.
        const KitchenReceipt saved = kitchen;
        if (c.setUp) c.setUp(*this);
        QList<OrderDetailHistory> histories;
        if (c.sentOfA) {
            OrderDetailHistory h;
            h.id = "a";
            h.quantity = c.sentOfA;
            histories << h;
        }
        const QStringList printed = draw(orderFrom(kTicketOrder), c.ids, histories);
        for (const QString& line : c.present)
            EXPECT_TRUE(printed.contains(line)) << "missing [" << line.toStdString() << "] in\n"
                                                << printed.join('\n').toStdString();
        // Matches whole lines, unlike a substring search: "2   Cola" would not be found by "Cola".
        for (const QString& line : c.absent) EXPECT_FALSE(printed.contains(line)) << line.toStdString();
        // contains cannot tell one row from two, so the split case also needs a count. It is
        // recognised by the start of its name, which has to stay "split" for this check to run.
        if (QString(c.name).startsWith("split")) EXPECT_EQ(printed.count("    Spicy wings with rice"), 2);
        kitchen = saved;
    }
}

TEST(NumberSlip, BigNumberTypeAndServer)
{
    statetest::PreferenceStore preferences;
    tillprint::EscReceiptBuilder builder;
    printtest::run(SlipReceiptBuilder::_getNumberSlipImage(
        builder, orderFrom(R"({"id":"1","orderNumber":"57","orderType":"to go"})")));
    // Decoded into text runs here, because the checks below need width, height and bold as well as
    // the words.
    const esc::Decoded decoded = esc::decode(builder.bytes());
    const QList<esc::Text> texts = decoded.all<esc::Text>();
    // An ASSERT, since the lines below index up to texts[2] and must not run on a shorter list.
    ASSERT_EQ(texts.size(), 3);
    // Size 36 prints in double-size characters on 24 columns.
    EXPECT_EQ(texts[0].text.trimmed(), "#57");
    // "#57" takes 3 of the 24 columns, and 21 / 2 rounds down to 10, so ten blanks come before the
    // number.
    EXPECT_EQ(texts[0].text.indexOf('#'), (24 - 3) / 2);
    EXPECT_EQ(std::pair(texts[0].width, texts[0].height), std::pair(2, 1));
    EXPECT_TRUE(texts[0].bold && texts[1].bold);
    EXPECT_FALSE(texts[1].text.trimmed().isEmpty()) << "the translated order type";
    EXPECT_TRUE(texts[2].text.endsWith("Server:")) << "no server name: the label alone at the right edge";
}
