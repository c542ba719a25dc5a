// Rows of the sales receipt and the packer ticket whose value is empty or absent, read back from
// the printed bytes: the table, the guests, the customer and the seats.
#include "receipts/receipt_fixture.h"

#include <deque>

#include "receipt_generator/receipts/packer_receipt_builder.h"
#include "receipt_generator/receipts/sales_receipt_builder.h"
#include "services/print_service/current_receipt_context.h"

using namespace receipttest;
using tillprint::EscReceiptBuilder;

namespace {

// Runs one parameterised test over a table of small edits to a fixed JSON order. For a case, the
// test applies the edit, prints the order through the sales or packer builder and turns the
// ESC/POS bytes back into text lines. It then checks for rows that must be there, text that must
// not, and doubled rules. One function builds the table for both receipt kinds, so they answer to
// the same expectations, and the sales list gets extra seat cases. This string is compared with
// whole lines, so its length must match the printed rule.
const QString kRowsRule(48, QLatin1Char('='));

enum class PrintedKind { Sales, Packer };

// Entries of present must equal a whole printed line, padding included, which is why many are
// built with the row helpers. Entries of absent are searched for inside the lines, so "Table:"
// rules out the label with any value after it.
struct EmptyRowCase {
    const char* name;
    PrintedKind kind;
    std::function<void(Json&)> change;
    QStringList present;
    QStringList absent;
    // The rule under the order lines stands even with no lines.
    bool rulesMayRepeat = false;
};

// GoogleTest finds this overload by argument-dependent lookup when it shows a parameter; without
// it a case would appear as a dump of raw bytes.
void PrintTo(const EmptyRowCase& c, std::ostream* os)
{
    *os << c.name;
}

// The address is filled in although a stay order does not print it, so a delivery case can bring
// it out by changing the type alone.
const char* kRowsOrder = R"({
  "id": "42", "orderNumber": "57", "orderType": "stay", "tableName": "T4", "numOfGuest": 4,
  "orderStatus": "open", "serverName": "Ann", "created": "2026-12-15T18:05:00.000",
  "customerName": "Lee Chan", "customerPhone": "555-0101", "customerAddress": "9 Elm St",
  "seatList": [{"seat": 0, "detailsList": [
      {"id": "a", "menuItemID": 1, "quantity": 1, "subtotalAmount": 9.0, "orderType": "stay"}]}],
  "subtotalAmount": 9.0, "totalAmount": 9.0
})";

class EmptyRowsTest : public ReceiptTest, public ::testing::WithParamInterface<EmptyRowCase> {
public:
    // Switches on the sections under test for both receipts. With a section off, its rows would be
    // missing whatever the order held, and the absent checks would prove nothing.
    void SetUp() override
    {
        ReceiptTest::SetUp();
        sales.showOrderTime = true;
        sales.orderTimeSize = 10;
        sales.showCashierInfo = true;
        sales.cashierInfoSize = 10;
        sales.showCustomerInfo = true;
        sales.customerInfoSize = 10;
        sales.showOrder = true;
        sales.orderItemSize = 10;
        packer.showHeader = true;
        packer.showOrderTime = true;
        packer.orderTimeSize = 10;
        packer.showCashierInfo = true;
        packer.cashierInfoSize = 10;
        packer.showCustomerInfo = true;
        packer.customerInfoSize = 10;
        packer.showOrder = true;
        packer.orderItemSize = 10;
        // Id 1 is the menuItemID that the order lines in kRowsOrder refer to.
        menuItems = {item(1, {{1, "Noodles"}, {2, "Noodles"}})};
    }

    QStringList print(PrintedKind kind, const Order& order)
    {
        const StoreSnapshotPtr s = store();
        EscReceiptBuilder builder;
        if (kind == PrintedKind::Sales) {
            printtest::run(SalesReceiptBuilder::_getSalesReceiptImage(builder, currentReceiptContext(), printer, sales,
                                                                      order, std::nullopt, false, true));
        } else {
            // The packer image is drawn from a change set, so the lines of all seats are first
            // gathered into one list and run through _getChanges.
            QList<OrderDetail> sent;
            for (const OrderSeat& seat : order.seatList) sent << seat.detailsList;
            const PackerChanges changes = PackerReceiptBuilder::_getChanges(printer, order, sent, {});
            printtest::run(PackerReceiptBuilder::_getPackerReceiptImage(builder, currentReceiptContext(), printer,
                                                                        packer, order, changes, {}, true));
        }
        return lines(builder.bytes());
    }
};

TEST_P(EmptyRowsTest, PrintsWhatIsThereAndNoEmptyRow)
{
    const EmptyRowCase& c = GetParam();
    // Parsed anew for each parameter, so one case's edit cannot reach the next.
    Json j = Json::parse(kRowsOrder);
    // Cases written with {} hold an empty std::function, which would throw if called.
    if (c.change) c.change(j);
    const QStringList printed = print(c.kind, Order::fromJson(j));
    const QString all = printed.join('\n');
    for (const QString& line : c.present)
        EXPECT_TRUE(printed.contains(line)) << "missing [" << line.toStdString() << "] in\n" << all.toStdString();
    for (const QString& text : c.absent)
        for (const QString& line : printed)
            EXPECT_FALSE(line.contains(text)) << "[" << text.toStdString() << "] in\n" << all.toStdString();
    // An empty section never leaves its rule behind: no two rules in a row.
    for (qsizetype i = 1; i < printed.size() && !c.rulesMayRepeat; ++i)
        EXPECT_FALSE(printed[i] == kRowsRule && printed[i - 1] == kRowsRule) << "two rules in a row in\n"
                                                                             << all.toStdString();
}

std::vector<EmptyRowCase> casesFor(PrintedKind kind, const char* prefix)
{
    auto name = [prefix](const char* rest) {
        // A case keeps a bare const char*, so the text must outlive it. The static deque is shared
        // by both casesFor calls, and push_back leaves its existing strings where they are. A
        // vector would move them when it grows, and the pointers to short strings, whose
        // characters may sit inside the object, would dangle.
        static std::deque<std::string> names;  // stable addresses as it grows
        names.push_back(std::string(prefix) + rest);
        return names.back().c_str();
    };
    std::vector<EmptyRowCase> cases{
        {name("_tableAndGuests"), kind, {}, {pairRow("Table: T4", "Guests: 4")}, {}},
        // A bar order is a table order without a table: an empty label beside the guests.
        {name("_barWithEmptyTableName"),
         kind,
         [](Json& j) {
             j["orderType"] = "bar";
             // Empty, erased and null are three different JSON inputs; this case and the next two
             // expect the same row from them.
             j["tableName"] = "";
         },
         {rightAligned("Guests: 4")},
         {"Table:"}},
        {name("_barWithoutTableName"),
         kind,
         [](Json& j) {
             j["orderType"] = "bar";
             j.erase("tableName");
         },
         {rightAligned("Guests: 4")},
         {"Table:"}},
        {name("_barWithNullTableName"),
         kind,
         [](Json& j) {
             j["orderType"] = "bar";
             j["tableName"] = nullptr;
         },
         {rightAligned("Guests: 4")},
         {"Table:"}},
        {name("_barWithTable"), kind, [](Json& j) { j["orderType"] = "bar"; }, {pairRow("Table: T4", "Guests: 4")}, {}},
        // A stay order without a table is no table order: no row at all.
        {name("_stayWithoutTable"), kind, [](Json& j) { j["tableName"] = ""; }, {}, {"Table:", "Guests:"}},
        {name("_absentGuests"), kind, [](Json& j) { j.erase("numOfGuest"); }, {pairRow("Table: T4", "Guests: 0")}, {}},
        {name("_notATableOrder"), kind, [](Json& j) { j["orderType"] = "to go"; }, {}, {"Table:", "Guests:"}},
        {name("_cateringHasTheRowWithoutATable"),
         kind,
         [](Json& j) {
             // This type alone prints no table row, as _notATableOrder expects; the platform is
             // what brings the guests back.
             j["orderType"] = "to go";
             j["originPlatform"] = "CATERING";
             j.erase("tableName");
         },
         {rightAligned("Guests: 4")},
         {"Table:"}},
        {name("_customerNameAndPhone"), kind, {}, {"Lee Chan", "555-0101"}, {"9 Elm St"}},
        {name("_emptyCustomerName"), kind, [](Json& j) { j["customerName"] = ""; }, {"555-0101"}, {"Lee Chan"}},
        {name("_absentCustomerPhone"), kind, [](Json& j) { j.erase("customerPhone"); }, {"Lee Chan"}, {"555-0101"}},
        {name("_noCustomerAtAll"),
         kind,
         [](Json& j) {
             // Mixes the three forms of a missing value: erased, null and empty.
             j.erase("customerName");
             j["customerPhone"] = nullptr;
             j["customerAddress"] = "";
         },
         {},
         {"Lee Chan", "555-0101"}},
        {name("_deliveryWithoutAddress"),
         kind,
         [](Json& j) {
             // The type has to change as well: on a stay order the address stays out even when
             // filled in, so an empty one would show nothing.
             j["orderType"] = "delivery";
             j["customerAddress"] = "";
         },
         {"Lee Chan", "555-0101"},
         {"9 Elm St"}},
        {name("_deliveryAddress"), kind, [](Json& j) { j["orderType"] = "delivery"; }, {"9 Elm St"}, {}},
    };
    if (kind == PrintedKind::Sales) {
        // Seat 0 by itself gets no heading; the next case adds seat 2 and then expects both
        // "Shared" and "Seat 2".
        cases.push_back({name("_sharedSeatAloneHasNoHeading"), kind, {}, {}, {"Shared", "Seat "}});
        cases.push_back({name("_sharedAndNumberedSeats"),
                         kind,
                         [](Json& j) {
                             j["seatList"].push_back(Json::parse(R"({"seat": 2, "detailsList": [
                                 {"id": "b", "menuItemID": 1, "quantity": 1, "subtotalAmount": 9.0, "orderType": "stay"}]})"));
                         },
                         {centred("Shared"), centred("Seat 2")},
                         {}});
        // The last true sets rulesMayRepeat, which skips the doubled-rule loop, since no order
        // line stands between the rules here.
        cases.push_back(
            {name("_noSeats"), kind, [](Json& j) { j["seatList"] = Json::array(); }, {}, {"Shared", "Seat "}, true});
    }
    return cases;
}

std::vector<EmptyRowCase> allCases()
{
    std::vector<EmptyRowCase> all = casesFor(PrintedKind::Sales, "sales");
    // Moving a case leaves its name valid, as that points into the static deque. The prefixes keep
    // the two lists apart: both contain _deliveryAddress, and GoogleTest rejects duplicate
    // parameter names.
    for (EmptyRowCase& c : casesFor(PrintedKind::Packer, "packer")) all.push_back(std::move(c));
    return all;
}

INSTANTIATE_TEST_SUITE_P(Rows, EmptyRowsTest, ::testing::ValuesIn(allCases()),
                         [](const ::testing::TestParamInfo<EmptyRowCase>& info) {
                             // Ends the full test name, as in
                             // Rows/EmptyRowsTest.PrintsWhatIsThereAndNoEmptyRow/sales_deliveryAddress,
                             // so a case name may hold just letters, digits and underscores.
                             return std::string(info.param.name);
                         });

}  // namespace
