// The report receipts (orders summary, pay-out, tip pools, tip shares, clock-out) read back from
// their ESC/POS text, for small fixtures.
#include "receipts/receipt_fixture.h"

#include "receipt_generator/receipts/attendance_receipt_builder.h"
#include "receipt_generator/receipts/payout_receipt_builder.h"
#include "receipt_generator/receipts/report_print.h"
#include "receipt_generator/receipts/summary_receipt_builder.h"
#include "receipt_generator/receipts/tip_pool_receipt_builder.h"
#include "receipt_generator/receipts/tip_share_receipt_builder.h"
#include "services/print_service/current_receipt_context.h"
#include "tillprint/builder/image_receipt_builder.h"

using namespace receipttest;
using tillprint::EscReceiptBuilder;
using tillprint::IReceiptBuilder;

namespace {

// The result is dereferenced unchecked, so pass only parts that form a real date and time.
DateTime local(int year, int month, int day, int hour, int minute)
{
    return *DateTime::fromParts(year, month, day, hour, minute);
}

// Nothing here forces UTC: the zone comes from the text itself, so the argument needs its trailing
// "Z". The result is dereferenced unchecked and the text must parse.
DateTime utc(const char* text)
{
    return *DateTime::parse(QString::fromLatin1(text));
}

// Printed lines without their trailing blanks; a feed of n lines shows as "~n".
QStringList rows(const QByteArray& bytes)
{
    // Text and feeds keep the order they were printed in, and other kinds of event are left out.
    // Leading blanks stay, because the expectations check centring and right alignment through
    // them. A printed empty line stays as "".
    QStringList out;
    for (const esc::Event& e : esc::decode(bytes).events) {
        if (const auto* t = std::get_if<esc::Text>(&e)) {
            QString text = t->text;
            while (text.endsWith(QLatin1Char(' '))) text.chop(1);
            out << text;
        } else if (const auto* f = std::get_if<esc::Feed>(&e); f && f->lines > 0) {
            // A feed of 2 becomes "~2". Feeds of zero lines were already skipped by the condition
            // above.
            out << QStringLiteral("~%1").arg(f->lines);
        }
    }
    return out;
}

// The printed lines in bold (trailing blanks cut).
QStringList boldRows(const QByteArray& bytes)
{
    // trimmed() cuts the leading blanks as well, unlike rows(), so a centred bold line is compared
    // here by its bare text.
    QStringList out;
    for (const esc::Text& t : esc::decode(bytes).all<esc::Text>())
        if (t.bold) out << t.text.trimmed();
    return out;
}

// A rule fills the whole line of 48 normal-width characters.
const QString kRule(48, QLatin1Char('='));
const QString kDashes(48, QLatin1Char('-'));

// Pins the current time for the whole test, so that print times can be expected as fixed text, and
// adds helpers for a store with staff and for drawing a layout into ESC/POS bytes.
class ReportReceiptTest : public ReceiptTest {
public:
    void SetUp() override
    {
        ReceiptTest::SetUp();
        // The process keeps a pointer to a member of this fixture, so TearDown must take it back
        // before the fixture is destroyed.
        Clock::setCurrent(&clock);
    }
    void TearDown() override
    {
        Clock::setCurrent(nullptr);
        ReceiptTest::TearDown();
    }

    // The store's staff and roles, with the printers of the receipt store.
    void staffStore(QList<Staff> staffs, QList<StaffType> roles = {})
    {
        // Replaces the whole current snapshot rather than adding to it: afterwards the store has
        // this one printer, the given staff and roles, and no receipt formats. Call it after
        // SetUp, which fills `printer`. The base TearDown drops the snapshot again.
        StoreSnapshot::Parts parts;
        auto data = std::make_shared<Data>();
        data->printers = {printer};
        parts.data = data;
        // The printer goes both into the data list and into the map by id, as
        // ReceiptStore::store() does, so that the two views of the snapshot agree.
        parts.printers.insert(printer.id, printer);
        parts.staffs = std::move(staffs);
        parts.staffTypes = std::move(roles);
        testutil::swapStoreSnapshot(std::make_shared<const StoreSnapshot>(std::move(parts)));
    }

    static Staff staff(int id, const QString& nick, const QString& first, const QString& last)
    {
        Staff s;
        s.id = id;
        s.nickName = nick;
        s.firstName = first;
        s.lastName = last;
        return s;
    }

    // Runs a layout on a fresh builder and returns the bytes it produced. A layout may draw
    // directly and return nothing, or return something that printtest::run has to drive to its end
    // before the bytes are read.
    template <class Layout>
    static QByteArray drawn(Layout&& layout)
    {
        EscReceiptBuilder builder;
        // decltype does not evaluate its operand, so the layout is not called here and draws once.
        // The branch must be constexpr because a void result could not be passed to
        // printtest::run.
        if constexpr (std::is_void_v<decltype(layout(builder))>)
            layout(builder);
        else
            printtest::run(layout(builder));
        return builder.bytes();
    }

    // Prints as "03-05-2025 02:07 PM" in the summary and as "03/05/2025 02:07 PM" in the other
    // reports that show a print time.
    FixedClock clock{local(2025, 3, 5, 14, 7)};
};

// ---- Orders summary ----

// A label at the left edge and its value from column 19 (0.4 of 48, cut).
QString valueRow(const QString& label, const QString& value)
{
    // 0.4 * 48 = 19.2, cut to 19. "Credit Card Paid:" has 17 characters, so two blanks follow it.
    // leftJustified does not shorten a longer label; it would push the value to the right.
    return label.leftJustified(19) + value;
}

// A row of the order table: each text in its column of 48, as the table gives offset, width and
// alignment.
QString tableRow(const QStringList& cells)
{
    // Starts from a full blank line and overwrites it in place. Each text replaces as many
    // characters as it has, so the line stays 48 long and later columns do not shift. Expects
    // seven texts, counted by characters and not by wide cells.
    QString line(48, QLatin1Char(' '));
    const auto put = [&](int at, const QString& text) { line.replace(at, text.size(), text); };
    put(0, cells[0]);
    // Column c ends before position 6 * c + 6. "11.50" in column 1 starts at 6 + 6 - 5 = 7 and
    // fills 7 to 11, leaving one blank after the six characters of the order number.
    for (int c = 1; c <= 5; ++c) put(6 * c + 6 - int(cells[c].size()), cells[c]);  // right in 6 columns
    // The last column covers positions 36 to 47. An odd remainder is cut: "Payment" has 5 blanks
    // to share and starts at 38, "Credit Card" has 1 and starts at 36.
    put(36 + (12 - int(cells[6].size())) / 2, cells[6]);                           // centred in 12
    while (line.endsWith(QLatin1Char(' '))) line.chop(1);
    return line;
}

const QStringList kTableHeader{"#", "Sub", "Tax", "Tip", "Disc", "Total", "Payment"};

PrintOrderSummaryDetail detail(const QString& number, std::optional<QString> server, double total,
                               const QString& payment)
{
    PrintOrderSummaryDetail d;
    d.orderNumber = number;
    d.server = std::move(server);
    d.subtotal = total - 1;
    d.tax = 1;
    d.total = total;
    d.payment = payment;
    return d;
}

TEST_F(ReportReceiptTest, SummaryWithoutOrdersPrintsItsTotalsAndNoTable)
{
    PrintOrderSummaryReq r;
    r.count = 3;
    r.total = 1234.5;
    r.paid = 100;
    r.unpaid = 0.05;
    r.printOrderSummaryReqVoid = -12.5;  // plain money: the sign is not printed
    r.surcharge = 2;
    r.tips = 3.25;
    r.cash = 40;
    r.credit = 999;  // not printed: the card total comes from the orders
    const QStringList printed =
        rows(drawn([&](IReceiptBuilder& b) { return SummaryReceiptBuilder::_getSummaryImage(b, r); }));
    // No server is set, so no staff row stands between the title and the count. The list ends with
    // the feed after the totals because there are no orders to make a table of.
    EXPECT_EQ(printed,
              (QStringList{"03-05-2025 02:07 PM", "~2", "Orders Summary", valueRow("Count:", "3"),
                           valueRow("Total:", "1,234.50"), valueRow("Paid:", "100.00"), valueRow("Unpaid:", "0.05"),
                           valueRow("Void:", "12.50"), valueRow("Surcharge:", "2.00"), valueRow("Tip:", "3.25"),
                           valueRow("Cash Paid:", "40.00"), valueRow("Credit Card Paid:", "0.00"), "~1"}));
}

TEST_F(ReportReceiptTest, SummaryTableOfAllOrdersWithoutAServerFilter)
{
    PrintOrderSummaryReq r;
    // A server that is set but empty counts as no filter, so the orders come as one table without
    // headings.
    r.server = "";
    PrintOrderSummaryDetail a = detail("101", QString("Ann"), 12.5, "Credit Card");
    a.tips = 2;
    a.discount = -1.5;
    PrintOrderSummaryDetail b = detail("102", QString("Bob"), 7, "credit card");  // other letter case: not card
    PrintOrderSummaryDetail c;                                                    // every amount absent
    c.orderNumber = "103";
    c.payment = "Credit Card";
    r.details = {a, b, c};
    const QByteArray bytes = drawn([&](IReceiptBuilder& b) { return SummaryReceiptBuilder::_getSummaryImage(b, r); });
    const QStringList printed = rows(bytes);
    EXPECT_FALSE(printed.contains(valueRow("Staff:", ""))) << "no server filter, no staff row";
    // Only the first order adds to this sum. The second has 7.00 but its payment text differs in
    // case, and the third matches the text but has no total.
    EXPECT_TRUE(printed.contains(valueRow("Credit Card Paid:", "12.50")));
    // The feed after the title is "~2", so the first "~1" is the one that closes the totals, and
    // everything behind it is the table.
    const QStringList table = printed.mid(printed.indexOf("~1") + 1);
    EXPECT_EQ(table, (QStringList{tableRow(kTableHeader),
                                  tableRow({"101", "11.50", "1.00", "2.00", "1.50", "12.50", "Credit Card"}),
                                  tableRow({"102", "6.00", "1.00", "0.00", "0.00", "7.00", "credit card"}),
                                  tableRow({"103", "0.00", "0.00", "0.00", "0.00", "0.00", "Credit Card"})}));
    EXPECT_EQ(boldRows(bytes), QStringList{"Orders Summary"}) << "no group headings";
}

TEST_F(ReportReceiptTest, SummaryColumnsAtTheirEdges)
{
    // Six characters fill an amount column of 48 / 8; a wider amount wraps under itself and leaves
    // its neighbours alone.
    PrintOrderSummaryReq r;
    // The amounts need not add up here; they are picked for their width. "999.99" has exactly six
    // characters and must stay on one line, while "1,234.56" has eight and must break after
    // "1,234.".
    PrintOrderSummaryDetail d = detail("7", std::nullopt, 1234.56, "Cash");
    d.subtotal = 999.99;
    d.tax = 0;
    r.details = {d};
    const QStringList printed =
        rows(drawn([&](IReceiptBuilder& b) { return SummaryReceiptBuilder::_drawTable(b, r.details); }));
    // Must stop the test on failure, since the next lines index into the list.
    ASSERT_EQ(printed.size(), 3);
    EXPECT_EQ(printed[1], tableRow({"7", "999.99", "0.00", "0.00", "0.00", "1,234.", "Cash"}));
    // The rest of the wrapped amount is right-aligned in its own column again, and the other
    // columns are blank on this line.
    EXPECT_EQ(printed[2], tableRow({"", "", "", "", "", "56", ""}));

    EXPECT_TRUE(rows(drawn([](IReceiptBuilder& b) { return SummaryReceiptBuilder::_drawTable(b, {}); })).isEmpty())
        << "an empty list draws nothing, not even the header";
}

TEST_F(ReportReceiptTest, SummaryGroupsOrdersByServerInOrderOfFirstOccurrence)
{
    PrintOrderSummaryReq r;
    // A non-empty server text switches the table to groups. It does not drop orders: number 4 has
    // no server and is still printed, in a group of its own.
    r.server = "Ann,Bob";
    r.details = {detail("1", QString("Ann"), 5, "Cash"), detail("2", QString("Bob"), 6, "Cash"),
                 detail("3", QString("Ann"), 7, "Cash"), detail("4", std::nullopt, 8, "Cash")};
    const QByteArray bytes = drawn([&](IReceiptBuilder& b) { return SummaryReceiptBuilder::_getSummaryImage(b, r); });
    const QStringList printed = rows(bytes);
    // Date, feed and title come first, so the staff row is the fourth entry.
    EXPECT_EQ(printed[3], valueRow("Staff:", "Ann,Bob"));
    const QStringList groups = printed.mid(printed.indexOf("~1") + 1);
    // Order 3 moves up to order 1 under "Ann", although order 2 stands between them in the input.
    // Each group has its own heading, table header and closing feed, and the group without a
    // server has an empty heading line.
    EXPECT_EQ(
        groups,
        (QStringList{"Ann", tableRow(kTableHeader), tableRow({"1", "4.00", "1.00", "0.00", "0.00", "5.00", "Cash"}),
                     tableRow({"3", "6.00", "1.00", "0.00", "0.00", "7.00", "Cash"}), "~1", "Bob",
                     tableRow(kTableHeader), tableRow({"2", "5.00", "1.00", "0.00", "0.00", "6.00", "Cash"}), "~1", "",
                     tableRow(kTableHeader), tableRow({"4", "7.00", "1.00", "0.00", "0.00", "8.00", "Cash"}), "~1"}));
    EXPECT_EQ(boldRows(bytes), (QStringList{"Orders Summary", "Ann", "Bob", ""}))
        << "headings are bold, the empty one too";
}

// ---- Pay-out ----

TEST_F(ReportReceiptTest, PayoutRecordNewEditedAndVoided)
{
    // The amount is left unset on purpose and must print as $0.00.
    Payout p;
    p.payoutTime = utc("2025-03-05T19:07:00Z");  // 2:07 PM in New York
    p.payoutCategory = "Supplies";
    p.paymentType = "Cash";
    p.payoutTo = "Market";
    p.payoutBy = "Ann";
    // The dashes lie above U+0100, so cells() counts each as two columns when the banner is
    // centred.
    const QString banner = QStringLiteral("——————Void——————");
    const QStringList head{
        centred("Café-桌12"), centred("1 Main St"), centred("Springfield IL 62701"), centred("555-0100"), kRule,
        "Pay Out Record"};
    const QStringList body{
        "~2", "Time: 3/5/25 02:07 PM", "Category: Supplies", "Payment: Cash", "Amount: $0.00", "To: Market", "By: Ann"};
    const QStringList tail{"~5", kRule, centred("Signature")};

    struct Case {
        const char* name;
        std::optional<QString> modifiedBy;
        bool isDeleted;
        QStringList between;  // what follows "Pay Out Record" before the body, and the body before the tail
        QStringList changes;
    };
    // The banner depends on isDeleted alone, and the change lines on a non-empty modifiedBy. The
    // last case separates the two: it is voided, but with an empty name it shows the banner and no
    // "Void On" or "Void By".
    const QList<Case> cases{
        {"new", std::nullopt, false, {}, {}},
        {"edited", QString("Bob"), false, {}, {"~1", "Last Modified: 3/6/25 09:30 AM", "Modified By: Bob"}},
        {"voided", QString("Bob"), true, {centred(banner)}, {"~1", "Void On: 3/6/25 09:30 AM", "Void By: Bob"}},
        {"voided without who", QString(""), true, {centred(banner)}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Payout q = p;
        q.modifiedBy = c.modifiedBy;
        q.isDeleted = c.isDeleted;
        // Set in every case, the new record included, which shows that a change time without a
        // name prints no change lines. 14:30 UTC is 9:30 AM in New York.
        q.lastModified = utc("2025-03-06T14:30:00Z");
        const QByteArray bytes = drawn(
            [&](IReceiptBuilder& b) { return PayoutReceiptBuilder::_getPayoutImage(b, currentReceiptContext(), q); });
        EXPECT_EQ(rows(bytes), head + c.between + body + c.changes + tail);
        // This comparison works on the bare banner because boldRows() also removes the blanks that
        // centre it.
        EXPECT_EQ(boldRows(bytes).contains(banner), c.isDeleted);
    }
}

// Drawing needs a payout time, a change time once modifiedBy names someone, and a branch. Each
// step below takes away one of these and keeps the others satisfied, so that a throw can be put
// down to the one that is absent.
TEST_F(ReportReceiptTest, PayoutRecordIsNotDrawnWithoutItsTimes)
{
    Payout p;
    p.payoutTime = utc("2025-03-05T19:07:00Z");
    p.modifiedBy = "Bob";  // changed, but no change time
    // The context is taken inside the lambda, so it reflects the branch at the time of each call,
    // and a throw from taking it counts as well as one from the layout.
    const auto draw = [](Payout q) {
        EscReceiptBuilder b;
        printtest::run(PayoutReceiptBuilder::_getPayoutImage(b, currentReceiptContext(), q));
    };
    EXPECT_ANY_THROW(draw(p));
    // With modifiedBy gone, the unset change time no longer matters and the payout time is the
    // sole cause of the next throw.
    p.modifiedBy.reset();
    p.payoutTime.reset();
    EXPECT_ANY_THROW(draw(p));
    p.payoutTime = utc("2025-03-05T19:07:00Z");
    // This changes the stored branch beyond the fixture's own members; prepareStore() sets it
    // again for the next test.
    LocalStorage::setBranch(std::nullopt);
    EXPECT_ANY_THROW(draw(p));
}

// ---- Tip pools ----

TipPoolTransaction transaction(double amount, const QString& staff, DateTime created)
{
    TipPoolTransaction t;
    t.amount = amount;
    t.staff = staff;
    t.created = created;
    return t;
}

// Date at the left, employee from column 14 (0.3 of 48, cut), amount at the right edge.
QString transactionRow(const QString& date, const QString& staff, const QString& amount)
{
    // 0.3 * 48 = 14.4, cut to 14. "03-05 2:07 PM" has 13 characters, which leaves one blank before
    // the employee.
    const QString left = date.leftJustified(14) + staff;
    return left + rightAligned(amount, 48 - int(left.size()));
}

TEST_F(ReportReceiptTest, TipPoolWithAndWithoutContributions)
{
    TipPool pool;
    pool.name = "Bar pool";
    // Times print as held: this one is held in UTC and prints 14:07, not New York time.
    pool.contributions = {transaction(12.5, "Ann", utc("2025-03-05T14:07:00Z")),
                          transaction(-2.25, "Bob", local(2025, 3, 6, 9, 5))};
    const QString header = transactionRow("Date", "Employee", "Amount");
    const QByteArray bytes =
        drawn([&](IReceiptBuilder& b) { return TipPoolReceiptBuilder::_getTipPoolImage(b, pool); });
    // The balance is 12.50 - 2.25 = 10.25. A negative amount keeps its sign, placed before the
    // dollar sign.
    EXPECT_EQ(rows(bytes),
              (QStringList{"Bar pool", "Print Time: 03/05/2025 02:07 PM", "~1", header, kRule,
                           transactionRow("03-05 2:07 PM", "Ann", "$12.50"),
                           transactionRow("03-06 9:05 AM", "Bob", "-$2.25"), kRule, pairRow("Balance", "$10.25")}));
    EXPECT_EQ(boldRows(bytes), QStringList{pairRow("Balance", "$10.25")});

    // Without contributions the header and both rules are still drawn, with nothing between them,
    // and the balance is zero. mid(3) skips the name, the print time and the feed.
    pool.contributions.clear();
    EXPECT_EQ(rows(drawn([&](IReceiptBuilder& b) { return TipPoolReceiptBuilder::_getTipPoolImage(b, pool); })).mid(3),
              (QStringList{header, kRule, kRule, pairRow("Balance", "$0.00")}));
}

TEST_F(ReportReceiptTest, TipPoolDistributionWithItsTwoTables)
{
    // Staff 4 has a nick name that differs from the first name, so the expected "Annie" shows
    // which of them is printed. Staff 5 has an empty nick name for the loop at the end.
    staffStore({staff(4, "Annie", "Ann", "Lee"), staff(5, "", "Bo", "")});
    TipPoolDistribution d;
    d.staffId = 4;
    d.poolName = "Bar pool";
    d.contributions = {transaction(30, "Ann", utc("2025-03-05T14:07:00Z")),
                       transaction(10, "Bob", utc("2025-03-05T21:00:00Z"))};
    const QString header = transactionRow("Date", "Employee", "Amount");
    // A wide line holds 24 characters, so the 13 of the title get (24 - 13) / 2 = 5 blanks before
    // them.
    const QString contributions = centred("Contributions", 24);  // 14 units: a line of 24 wide cells
    const QByteArray bytes = drawn([&](IReceiptBuilder& b) {
        return TipPoolDistributionReceiptBuilder::_getTipPoolDistributionImage(b, currentReceiptContext(), d);
    });
    // Dates in these tables read "03/05 2:07PM", with a slash and no blank before PM, unlike the
    // "03-05 2:07 PM" of the pool receipt. The second table stays empty, as no distributions are
    // set, and its total is zero.
    EXPECT_EQ(
        rows(bytes),
        (QStringList{"Bar pool", "Distribution By: Annie", "Print Time: 03/05/2025 02:07 PM", "~1", contributions, "~1",
                     header, kRule, transactionRow("03/05 2:07PM", "Ann", "$30.00"),
                     transactionRow("03/05 9:00PM", "Bob", "$10.00"), kRule, pairRow("Pool Total", "$40.00"), "~1",
                     centred("Distributions", 24), "~1", header, kRule, kRule, pairRow("Total Distributed", "$0.00")}));
    // Kept in a variable because the iterator found below points into it. The text events are
    // needed since rows() drops width and weight.
    const QList<esc::Text> texts = esc::decode(bytes).all<esc::Text>();
    const auto title = std::find_if(texts.begin(), texts.end(),
                                    [&](const esc::Text& t) { return t.text.trimmed() == "Contributions"; });
    ASSERT_NE(title, texts.end());
    EXPECT_EQ(title->width, 2);
    EXPECT_TRUE(title->bold);

    for (int by : {5, 99}) {  // a staff member without nick name, and none at all
        d.staffId = by;
        EXPECT_EQ(rows(drawn([&](IReceiptBuilder& b) {
                      return TipPoolDistributionReceiptBuilder::_getTipPoolDistributionImage(b, currentReceiptContext(),
                                                                                             d);
                  }))[1],
                  "Distribution By: N/A")
            << by;
    }
}

// The receipt is drawn for staff 4. Their own entry gets no row but still counts in "Adjusted
// Tips", and the rows of the others show amounts without a sign.
TEST_F(ReportReceiptTest, TipShareRowsLeaveOutTheEmployeeAndTheirSign)
{
    staffStore({staff(4, "Annie", "Ann", "Lee"), staff(6, "Cy", "Cy", "Ray")});
    const auto share = [](int id, double tips, std::optional<QString> name = std::nullopt) {
        TipSharingResponse s;
        s.staffId = id;
        s.tips = tips;
        s.staffName = std::move(name);
        return s;
    };
    struct Case {
        const char* name;
        QList<TipSharingResponse> shares;
        QStringList employees;
        QString adjusted;
    };
    // A name given with the share comes first, then first and last name from the staff list, then
    // the id. The sums run over all shares with their signs: 50 - 20 = 30, -5 + 12 + 3 = 10, and 5
    // - 10 = -5.
    const QList<Case> cases{
        {"own entry only", {share(4, 50)}, {}, "$50.00"},
        {"own and a share", {share(4, 50), share(7, -20, QString("Dee"))}, {pairRow("Dee", "$20.00")}, "$30.00"},
        {"names from the staff list or the id",
         {share(6, -5), share(4, 12), share(8, 3)},
         {pairRow("Cy Ray", "$5.00"), pairRow("8", "$3.00")},
         "$10.00"},
        {"a negative balance keeps its sign", {share(4, 5), share(6, -10)}, {pairRow("Cy Ray", "$10.00")}, "-$5.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QStringList printed = rows(drawn([&](IReceiptBuilder& b) {
            return TipShareReceiptBuilder::_getTipShareImage(b, currentReceiptContext(), 4, c.shares);
        }));
        const QStringList expected =
            QStringList{"Shared tips info for:",       "Ann Lee", "Print Time: 03/05/2025 02:07 PM", "~2",
                        pairRow("Employee", "Amount"), kRule} +
            c.employees + QStringList{kRule, pairRow("Adjusted Tips", c.adjusted), "~5"};
        EXPECT_EQ(printed, expected);
    }
    // Staff 31 is not in the store and has no shares; the second line then falls back to the id.
    EXPECT_EQ(rows(drawn([](IReceiptBuilder& b) {
                  return TipShareReceiptBuilder::_getTipShareImage(b, currentReceiptContext(), 31, {});
              }))[1],
              "31")
        << "an employee the store does not know shows as the id";
}

// ---- Clock-out ----

class AttendanceReceiptTest : public ReportReceiptTest {
public:
    // The base SetUp must run first: it fills the printer that staffStore() uses and sets the
    // plain branch, which is then replaced by one whose phone number has brackets, to be printed
    // as 217-555-0100.
    void SetUp() override
    {
        ReportReceiptTest::SetUp();
        Branch b = branch();
        b.phone = "(217) 555-0100";
        LocalStorage::setBranch(b);
        StaffType cook;
        cook.id = 2;
        cook.name = "Cook";
        staffStore({staff(4, "Annie", "Ann", "Lee")}, {cook});
        attendance.staffId = 4;
        attendance.staffTypeId = 2;
        attendance.start = utc("2025-03-05T14:00:00Z");  // 9:00 AM in New York
        attendance.end = utc("2025-03-05T21:30:00Z");
        // Matches the times above, 9:00 AM to 4:30 PM being 7.5 hours, but is a value of its own:
        // the tests change it without touching start and end.
        attendance.mins = 450;
        attendance.overMins = 30;
        shift.start = utc("2025-03-05T09:00:00Z");  // shift times print as held
        shift.end = utc("2025-03-05T16:00:00Z");
        shift.duration = 420;
    }
    // Draws the fixture's current `attendance` and takes a new context each time, so a test may
    // change either between calls.
    QByteArray report(std::optional<Shift> s)
    {
        return drawn([&](IReceiptBuilder& b) {
            return AttendanceReceiptBuilder::_getAttendanceImage(b, currentReceiptContext(), attendance, s);
        });
    }
    Attendance attendance;
    Shift shift;
};

TEST_F(AttendanceReceiptTest, ClockOutReportWithAndWithoutAShift)
{
    const QStringList top{"Print Time: 03/05/2025 02:07 PM",
                          "Branch: Café-桌12",
                          "Address: 1 Main St, Springfield, IL, 62701",
                          "Phone: 217-555-0100",
                          kRule,
                          centred("Clock Out Report", 24),
                          "~1",
                          pairRow("Employee Name:", "Ann Lee"),
                          pairRow("Role:", "Cook"),
                          pairRow("Clock In:", "03/05/2025 09:00 AM"),
                          pairRow("Clock Out:", "03/05/2025 04:30 PM"),
                          pairRow("Total Hours:", "7.5 hr(s)")};
    EXPECT_EQ(rows(report(std::nullopt)), top) << "no shift: no dashed line and no overtime, whatever overMins says";

    // The shift's end stands on a line of its own, right-aligned with a leading dash. 420 minutes
    // print as 7.0 hours.
    const QStringList shiftRows{kDashes, pairRow("Scheduled Shift:", "03/05/2025 09:00 AM"),
                                rightAligned("-03/05/2025 04:00 PM"), pairRow("Shift Duration:", "7.0 hr(s)")};
    const QStringList overtime{pairRow("Overtime:", "30 min(s)")};
    EXPECT_EQ(rows(report(shift)), top + shiftRows + overtime);
    // The lunch break goes between the shift's duration and the overtime. Unset, as before this
    // line, and zero, as below, both leave the row out.
    shift.lunchBreak = 45;
    const QStringList withLunch{pairRow("Lunch Break:", "45 min(s)"), pairRow("Overtime:", "30 min(s)")};
    EXPECT_EQ(rows(report(shift)), top + shiftRows + withLunch);
    shift.lunchBreak = 0;
    attendance.overMins = 0;
    EXPECT_EQ(rows(report(shift)), top + shiftRows) << "no lunch break, no overtime: ends with the duration";

    // Feeds are not text events, so index 5 is the title: print time, branch, address, phone and
    // rule come before it.
    const QList<esc::Text> texts = esc::decode(report(shift)).all<esc::Text>();
    EXPECT_EQ(texts[5].width, 2) << "the title prints in wide cells";
}

TEST_F(AttendanceReceiptTest, HoursRoleAndMissingTimes)
{
    // Hours are used above 60 minutes, so 60 itself still prints as minutes. 61 / 60 = 1.0167 is
    // rounded to 1.02, while 2 and 7.5 keep one decimal. Zero and the 25 hours of 1500 minutes
    // print as bounds instead of a figure.
    const QList<std::pair<int, QString>> hours{{450, "7.5 hr(s)"}, {120, "2.0 hr(s)"}, {61, "1.02 hr(s)"},
                                               {60, "60 min(s)"},  {45, "45 min(s)"},  {0, "<1 min"},
                                               {1500, ">1 day(s)"}};
    for (const auto& [mins, text] : hours) {
        attendance.mins = mins;
        EXPECT_EQ(rows(report(std::nullopt)).last(), pairRow("Total Hours:", text)) << mins;
    }
    attendance.staffTypeId = 9;
    attendance.staffId = 99;
    const QStringList printed = rows(report(std::nullopt));
    EXPECT_TRUE(printed.contains("Employee Name:")) << "unknown staff: an empty name";
    EXPECT_TRUE(printed.contains("Role:")) << "unknown role: an empty role";

    // Besides throwing, the layout must not have started: an absent value has to be noticed before
    // the first line goes to the builder, or half a receipt would be left in it.
    const auto fails = [&](Attendance a, std::optional<Shift> s) {
        EscReceiptBuilder b;
        EXPECT_ANY_THROW(
            printtest::run(AttendanceReceiptBuilder::_getAttendanceImage(b, currentReceiptContext(), a, s)));
        EXPECT_TRUE(b.bytes().isEmpty()) << "nothing drawn";
    };
    // A copy, so that the fixture's attendance keeps its end and the later calls fail for their
    // own reason alone.
    Attendance noEnd = attendance;
    noEnd.end.reset();
    fails(noEnd, std::nullopt);
    Shift noStart = shift;
    noStart.start.reset();
    fails(attendance, noStart);
    // Comes last because each call after it would fail for want of a branch.
    LocalStorage::setBranch(std::nullopt);
    fails(attendance, std::nullopt);
}

// ---- The builder a network print draws on ----

TEST(ReportBuilderChoice, PictureUnlessTextIsAskedAndAllowed)
{
    struct Case {
        const char* address;
        bool useEscPos, pictureForUsb, text;
    };
    // Text needs useEscPos, and is still refused when pictureForUsb is set and the address is
    // exactly "USB". The comparison minds letter case, so "usb" gets text like any other address.
    for (const Case& c :
         {Case{"10.0.0.9", true, true, true}, Case{"10.0.0.9", false, true, false}, Case{"USB", true, true, false},
          Case{"usb", true, true, true}, Case{"USB", true, false, true}, Case{"USB", false, false, false}}) {
        const auto builder = receipts::reportBuilder(c.address, c.useEscPos, c.pictureForUsb);
        EXPECT_EQ(dynamic_cast<EscReceiptBuilder*>(builder.get()) != nullptr, c.text)
            << c.address << " " << c.useEscPos << " " << c.pictureForUsb;
        // Checking both types shows that the builder is one of the two and never something else.
        EXPECT_EQ(dynamic_cast<tillprint::ImageReceiptBuilder*>(builder.get()) != nullptr, !c.text);
    }
}

}  // namespace
