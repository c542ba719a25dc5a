// The close-out report read back from its ESC/POS text, its gates and switches, and its printing
// against fake printers, the fake order server and the preview.
#include "receipts/network_printer_fixture.h"
#include "receipts/receipt_fixture.h"
#include "receipts/receipt_pool.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <QImage>

#include "http/http_test_fixture.h"
#include "models/general/pos_terminal_setting/pos_terminal_setting.h"
#include "providers/close_out_report.h"
#include "receipt_generator/printer_pool.h"
#include "receipt_generator/receipts/closeout_receipt_builder.h"
#include "services/orvo/printer_service.h"
#include "services/print_service/current_receipt_context.h"
#include "support/closeout_report_support.h"
#include "support/fake_printer.h"
#include "support/test_util.h"
#include "tillprint/builder/image_receipt_builder.h"
#include "utils/log_service.h"

using namespace receipttest;
using tillprint::EscReceiptBuilder;

namespace {

// ---- report and format fixtures

Json emptyReport()
{
    return testutil::emptyCloseoutReport("2026-12-14T06:00:00.000", "2026-12-15T05:59:00.000");
}

// Lays the patch over an empty report by JSON merge patch: objects merge key by key, so a test
// names just the fields it is about, while a list in the patch replaces the whole list and a null
// would remove the key.
Closeout report(const char* patch)
{
    Json j = emptyReport();
    j.merge_patch(Json::parse(patch));
    return Closeout::fromJson(j);
}

// The JSON keys of the report's switches. format() turns on the ones listed here, so a new switch
// has to be added before a full report can show its block, and also to the table in
// EachSwitchTurnsItsBlockOnAndOff to be checked both ways.
const char* const kFlags[] = {"showHeader",
                              "showTimeOfActions",
                              "branchAddress",
                              "branchPhone",
                              "closeOutSummary",
                              "salesBreakdown",
                              "sales",
                              "paymentSummary",
                              "cashPayment",
                              "creditCardPayment",
                              "creditCardSale",
                              "creditCardBank",
                              "loyalty",
                              "otherPayments",
                              "prepaid",
                              "giftCardSales",
                              "certificateSales",
                              "loyaltyReloads",
                              "salesSummary",
                              "foodSales",
                              "salesCategory",
                              "surcharge",
                              "orderSummary",
                              "bar",
                              "barBreakdown",
                              "pickUp",
                              "pickUpBreakdown",
                              "delivery",
                              "deliveryBreakdown",
                              "togo",
                              "togoBreakdown",
                              "dineIn",
                              "dineInBreakdown",
                              "otherDetails",
                              "deletedDishBreakdown",
                              "discount",
                              "unpaidOrder",
                              "voidOrderBreakdown",
                              "payout",
                              "tipSummary",
                              "creditCardTips",
                              "celebrationCakes",
                              "taxSummary",
                              "taxInfo",
                              "averageSales",
                              "review"};

// Every flag on, then the ones named turned off.
CloseOutReportSetting format(std::initializer_list<const char*> off = {})
{
    Json j = {{"id", "co1"}};
    for (const char* flag : kFlags) j[flag] = true;
    // Runs after the loop that turns the flags on, so a flag named in off ends up false.
    for (const char* flag : off) j[flag] = false;
    return CloseOutReportSetting::fromJson(j);
}
// Only the flags named on.
CloseOutReportSetting only(std::initializer_list<const char*> on)
{
    // The other switches are left out of the JSON rather than set to false; the tests that use
    // this count on a missing key meaning off.
    Json j = {{"id", "co1"}};
    for (const char* flag : on) j[flag] = true;
    return CloseOutReportSetting::fromJson(j);
}

// The figures agree with each other, so an expected row can be traced: gross 120 less discount 10
// is net 110, and with tax 9.50 and tips 12 that makes 131.50. Cash in 60 less payout 5 leaves 55.
// The card line is 50 + 5.50 + 12 + 4 = 71.50, of which 67.50 is left after the fees of 4. The
// refund is below zero, and its row is left out.
const char* kSmallDay = R"({
  "branchName": "Harbour Grill", "branchAddress": "1 Main St", "branchPhone": "555-0100", "closeOutBy": "Kim",
  "closeOutSummary": {"grossSales": 120, "netSales": 110, "discount": 10, "tax": 9.5, "tips": 12,
    "totalSales": 131.5, "total": 131.5, "refund": -2, "payout": 5, "salesAtBottom": 110,
    "orderTypeSales": {"count": 3, "subtotal": 110, "tax": 9.5, "tips": 12, "total": 131.5,
      "details": [{"name": "stay", "count": 3, "subtotal": 110, "tax": 9.5, "tips": 12, "total": 131.5}]}},
  "cashPaymentSummary": {"count": 2, "cashIn": 60, "sale": 60, "payout": 5, "cashRemain": 55, "tax": 4},
  "creditCardPaymentSummary": {"count": 1, "amount": 50, "totalAmt": 71.5, "tips": 12, "tax": 5.5,
    "creditCardFees": 4, "creditCardSale": 55.5, "totalCC": 67.5,
    "details": [{"name": "Visa", "count": 1, "amount": 50, "tips": 12, "tax": 5.5, "fees": 4, "total": 71.5}]},
  "voidOrders": [{"seq": "17", "name": "Ann", "name2": "Kim", "comment": "Wrong table", "amount": 8.5}],
  "taxSummary": {"count": 2, "total": 9.5, "details": [{"name": "State", "count": 2, "amount": 9.5}]}
})";

// A day with something in every block, for the switches.
const char* kFullDay = R"({
  "branchName": "Harbour Grill", "branchAddress": "1 Main St", "branchPhone": "555-0100", "closeOutBy": "Kim",
  "closeOutSummary": {"grossSales": 500, "netSales": 450, "totalSales": 520, "total": 530, "tax": 40,
    "salesAtBottom": 450, "deliveryFee": 6,
    "orderTypeSales": {"count": 9, "subtotal": 450, "total": 520, "deliveryFee": 6,
      "details": [{"name": "stay", "count": 9, "subtotal": 450, "total": 520}]}},
  "cashPaymentSummary": {"count": 4, "cashIn": 200, "cashRemain": 180},
  "creditCardPaymentSummary": {"count": 5, "amount": 300, "totalAmt": 320, "totalCC": 310,
    "details": [{"name": "Visa", "count": 5, "amount": 300, "total": 320}]},
  "customPaymentSummary": {"count": 1, "subtotal": 20, "total": 20, "details": [{"name": "House", "count": 1}]},
  "otherPaymentSummary": {"count": 1, "subtotal": 10, "total": 10, "details": [{"name": "Voucher", "count": 1}]},
  "giftCardPurchaseSummary": {"count": 1, "total": 50, "details": [{"name": "Gift 50", "count": 1, "total": 50}]},
  "certificatePurchaseSummary": {"count": 1, "total": 25},
  "membershipPurchaseSummary": {"count": 2, "total": 40},
  "foodSales": {"count": 12, "subtotal": 450, "details": [{"name": "Mains", "count": 12, "subtotal": 450}]},
  "salesCategory": {"count": 12, "subtotal": 450, "details": [{"name": "Kitchen", "count": 12, "subtotal": 450}]},
  "surchargeSummary": {"count": 3, "total": 9, "details": [{"name": "Card fee", "count": 3, "amount": 9}]},
  "orderSummaries": [
    {"name": "stay", "count": 5, "details": [{"name": "Lunch stay", "count": 5}]},
    {"name": "to go", "count": 2, "details": [{"name": "Lunch togo", "count": 2}]},
    {"name": "delivery", "count": 1, "details": [{"name": "Lunch delivery", "count": 1}]},
    {"name": "pickup", "count": 1, "details": [{"name": "Lunch pickup", "count": 1}]},
    {"name": "bar", "count": 1, "details": [{"name": "Lunch bar", "count": 1}]}],
  "originSummaries": [{"name": "stay", "count": 9, "details": [{"name": "Counter", "count": 9}]}],
  "deletedDishes": [{"seq": "3", "name": "Ann", "name2": "Soup", "comment": "cold"}],
  "discountSummary": [{"type": "Staff", "orderNum": "12", "subtotal": 20, "discount": 2}],
  "unpaidOrder": {"total": 30, "unpaid": 30, "details": [{"seq": "44", "name": "Bo", "total": 30, "unpaid": 30}]},
  "voidOrders": [{"seq": "17", "name": "Ann", "name2": "Kim", "amount": 8.5}],
  "voidCardOrders": [{"seq": "10:04 AM", "name": "Ann", "name2": "Kim", "amount": 25}],
  "combinedOrders": [{"seq": "21", "name": "Ann", "name2": "Kim", "amount": 40}],
  "payoutSummary": [{"staff": "Ann", "name": "Ice", "description": "supplier", "amount": 15}],
  "voidPayoutSummary": [{"staff": "Ann", "category": "Ice", "deletedBy": "Kim", "Amount": 15}],
  "tipsSummary": {"tips": 30, "total": 520, "details": [{"name": "Ann", "tips": 30, "total": 520}]},
  "tipSharingSummaries": [{"staff": "Ann", "originalTips": 30, "adjustedTips": 25,
                           "adjustments": [{"staff": "Bo", "tips": 5}]}],
  "creditCardTips": {"count": 5, "total": 30, "tips": 29.1, "processingFeePercentage": 3, "processingFee": 0.9,
                     "details": [{"name": "Visa", "count": 5, "amount": 30}]},
  "cakeSummary": {"count": 1, "details": [{"orderNum": 88, "item": "Sponge", "amount": 40, "deposit": 10}]},
  "pickUpCakeSummary": {"count": 1, "details": [{"orderNum": 89, "item": "Choc", "amount": 45, "deposit": 45}]},
  "taxSummary": {"count": 12, "total": 40, "details": [{"name": "State", "count": 12, "amount": 40}]},
  "taxInfo": {"taxableCount": 12, "taxableAmount": 450},
  "averageSales": {"orderCount": 9, "perOrder": 57.78, "dineinCount": 14, "perDinein": 37.14}
})";

// ---- text forms of the rows, as the 48 (or 24) character columns place them

QString rule()
{
    return QString(48, QLatin1Char('='));
}
QString dashes()
{
    return QString(48, QLatin1Char('-'));
}
QString title(const QString& text)
{
    // Titles are laid out on 24 columns, half the number of an ordinary row, so a centred title
    // has a different left margin from a centred 48-column row.
    return centred(text, 24);
}
// Right-aligned cells ending at the given columns; a later cell overwrites an earlier one.
QString cellsEndingAt(const QStringList& texts, QList<int> edges, int columns = 48)
{
    QString out(columns, QLatin1Char(' '));
    // Each text is written over the blanks so that it ends just before its edge: "17" with edge 2
    // fills columns 0 and 1. The replacement is as long as what it covers, so the row keeps its
    // width. Every text needs an edge, and one no smaller than its own length, or the start would
    // be negative.
    for (qsizetype i = 0; i < texts.size(); ++i) out.replace(edges[i] - texts[i].size(), texts[i].size(), texts[i]);
    while (out.endsWith(QLatin1Char(' '))) out.chop(1);
    return out;
}
// The five-column row: 0.2, 0.4, 0.6 and 0.8 of 48 columns cut to 9, 19, 28 and 38.
QString five(const QStringList& texts)
{
    // Fewer than five texts leave the last edges unused; the order-type totals use that for four
    // cells with an empty last column.
    return cellsEndingAt(texts, {9, 19, 28, 38, 48});
}

// Draws into the text builder instead of a picture, so the layout can be compared row by row as
// strings. The setting is passed in, so which format the store names for a printer plays no part.
QStringList drawn(const CloseOutReportSetting& setting, const Closeout& closeout)
{
    EscReceiptBuilder builder;
    printtest::run(CloseoutReceiptBuilder::_getCloseoutImage(builder, setting, closeout));
    return ReceiptStore::lines(builder.bytes());
}
QStringList trimmed(const QStringList& lines)
{
    QStringList out;
    for (const QString& line : lines) out << line.trimmed();
    return out;
}
// Whether any line, without its outer blanks, begins with the text (also without them).
bool printsLineStarting(const QStringList& lines, const QString& text)
{
    // Both sides are trimmed, so a title given with its margin matches wherever it is printed, and
    // a short text matches any longer line that begins with it: "Sale:" finds a Sale line of any
    // amount.
    return std::any_of(lines.begin(), lines.end(),
                       [&](const QString& l) { return l.trimmed().startsWith(text.trimmed()); });
}
// Every line of `present` printed as given, no line beginning with one of `absent`.
void expectLines(const char* name, const QStringList& got, const QStringList& present, const QStringList& absent)
{
    // The two lists are not judged alike. A present row must match in full, blanks included; an
    // absent one is matched as a prefix. A whole row given as absent, amount and all, therefore
    // rules out that amount alone and not the same label with another figure. The order of the
    // rows is not looked at.
    for (const QString& line : present)
        EXPECT_TRUE(got.contains(line)) << name << ": [" << line.toStdString() << "]\n" << got.join('\n').toStdString();
    for (const QString& line : absent)
        EXPECT_FALSE(printsLineStarting(got, line)) << name << ": " << line.toStdString();
}

// ---- the store: printer "p1" whose bundle names the second of two formats

class CloseoutStore : public ReceiptStore {
public:
    // The bundle names its report format by the id co2, whatever formats are passed in. A list
    // without that id gives the bundle nothing to point at, while the preview, which takes the
    // first of the list, still has a format. usb and other are copies of printer and so share its
    // bundle.
    void makeStore(QList<CloseOutReportSetting> formats)
    {
        auto data = std::make_shared<Data>();
        VirtualReceipt bundle;
        bundle.id = "vr";
        bundle.closeOutReportID = "co2";
        data->virtualReceipts << bundle;
        data->closeOutReportSetting = formats;
        Printer usb = printer;
        usb.id = "p3";
        usb.name = "Office";
        Printer other = printer;
        other.id = "p2";
        other.name = "Bar";
        data->printers = {printer, usb, other};
        StoreSnapshot::Parts parts;
        parts.data = data;
        // The printers go in twice, as a list in the data and as a map by id; the map is built
        // from the list, so both hold the same ones.
        for (const Printer& p : data->printers) parts.printers.insert(p.id, p);
        testutil::swapStoreSnapshot(std::make_shared<const StoreSnapshot>(std::move(parts)));
    }
    // The preview's format (header only) first, the printers' (everything) second.
    void twoFormats()
    {
        // The two formats differ in what they print, so a job drawn with the wrong one shows: the
        // sign-off rows appear with co2 and not with co1.
        CloseOutReportSetting preview = only({"showHeader"});
        preview.id = "co1";
        CloseOutReportSetting printing = format();
        printing.id = "co2";
        makeStore({preview, printing});
    }
};

class FixedTime {
public:
    // Hands out a pointer to its own member, so the object must stay where it is; the destructor
    // takes the pointer back before clock is destroyed.
    explicit FixedTime(DateTime t) : clock(t) { Clock::setCurrent(&clock); }
    ~FixedTime() { Clock::setCurrent(nullptr); }
    FixedClock clock;
};

DateTime at(int y, int m, int d, int h, int min)
{
    // The optional is dereferenced unchecked, so the parts must make a real date and time.
    return *DateTime::fromParts(y, m, d, h, min);
}

class CloseoutReportTest : public ::testing::Test, public CloseoutStore {
public:
    void SetUp() override { prepareStore(); }
    void TearDown() override { dropStore(); }
    // A member, so the clock is fixed before SetUp runs and released after TearDown. Its 22:30 is
    // the 10:30 PM of the Print Time row.
    FixedTime now{at(2026, 12, 15, 22, 30)};
};

}  // namespace

TEST_F(CloseoutReportTest, SmallDayFromHeaderToSignOff)
{
    // Every switch in kFlags is on, so a block missing here is missing for want of data: food
    // sales and order types, for instance. The Sale line breaks where it does because the text up
    // to "Fee -" takes 42 columns, and " Service" would bring it to 50 on a row of 48.
    const QStringList expected{
        "From: 12/14/2026 06:00 AM to 12/15/2026 05:59 AM",
        "Print Time: 12/15/2026 10:30 PM",
        "Branch: Harbour Grill",
        "Address: 1 Main St",
        "Phone: 555-0100",
        "Terminal: All",
        "Printed By: Kim",
        title("Close Out Report"),
        pairRow("Gross Sales", "$120.00"),
        pairRow("Discount", "($10.00)"),
        dashes(),
        pairRow("Net Sales", "$110.00"),
        pairRow("Tax", "$9.50"),
        pairRow("Tips", "$12.00"),
        dashes(),
        pairRow("Total", "$131.50"),
        // A negative refund prints nothing; equal totals print no grand total.
        pairRow("Payout", "($5.00)"),
        title("Total $131.50"),
        five({"Sub", "Tax", "Tip", "Service", "Total"}),
        rule(),
        "stay (3)",
        five({"110.00", "9.50", "12.00", "0.00", "$131.50"}),
        rule(),
        five({"110.00", "9.50", "12.00", "0.00"}),
        pairRow("Total (3)", "$131.50"),
        dashes(),
        "Sale: 110.00 (Total - Tip - Delivery Fee -",
        "Service Charge)",
        title("Payment Summary"),
        title("Cash (2)"),
        pairRow("Total Cash In", "$60.00"),
        pairRow("Cash Tip", "($0.00)"),
        rule(),
        pairRow("Cash Sale", "$60.00"),
        pairRow("Cash Pay Out", "$5.00"),
        rule(),
        pairRow("Cash Remain", "$55.00"),
        pairRow("Cash Tax", "$4.00"),
        pairRow("Cash Service Charge", "$0.00"),
        title("Credit Card"),
        five({"Sub", "Tax", "Tips", "Fees", "Total"}),
        rule(),
        "Visa (1)",
        five({"50.00", "5.50", "12.00", "4.00", "$71.50"}),
        rule(),
        "Total (1)",
        five({"$50.00", "$5.50", "$12.00", "$4.00", "$71.50"}),
        rule(),
        "Sale: $55.50 (Total - Tip - Credit Card Fees)",
        dashes(),
        pairRow("Total", "$71.50"),
        pairRow("Gift CC", "$0.00"),
        pairRow("CC Return", "$0.00"),
        pairRow("CC in the Bank", "$67.50"),
        title("Void Order"),
        cellsEndingAt({"Seq#", "Void By", "Approved", "Amount", "Comment"}, {4, 16, 27, 37, 48}),
        rule(),
        // The comment has the last fifth of the row (columns 38 to 47) and wraps there.
        cellsEndingAt({"17", "Ann", "Kim", "$8.50", "Wrong"}, {2, 12, 22, 37, 47}),
        cellsEndingAt({"table"}, {47}),
        title("Tax"),
        pairRow("State (2)", "$9.50"),
        rule(),
        pairRow("Total (2)", "$9.50"),
        "Card $",
        rule(),
        "Check $",
        rule(),
        "Cash $",
        rule(),
        "Over/Short $",
        rule(),
        "Manager",
        rule(),
        "Date",
        rule(),
    };
    const QStringList got = drawn(format(), report(kSmallDay));
    EXPECT_EQ(got, expected) << got.join('\n').toStdString();
}

TEST_F(CloseoutReportTest, HeaderLines)
{
    // The period line ends in one blank (the text printer drops it, so look at the call).
    class Calls : public EscReceiptBuilder {
    public:
        // Records the text before passing it on, so drawing goes on as usual and the trailing
        // blank can still be seen. The return value is the base builder's, which the caller gets
        // unchanged.
        int write1(const tillprint::ReceiptLine& line) override
        {
            texts << line.text;
            return EscReceiptBuilder::write1(line);
        }
        QStringList texts;
    } calls;
    printtest::run(
        CloseoutReceiptBuilder::_getCloseoutImage(calls, only({"showHeader", "showTimeOfActions"}), report(kSmallDay)));
    EXPECT_EQ(calls.texts.first(), "From: 12/14/2026 06:00 AM to 12/15/2026 05:59 AM ");

    struct Case {
        const char* name;
        CloseOutReportSetting setting;
        const char* patch;
        QStringList lines;
    };
    // The whole output is compared, so a line that should not print fails the case as well. The
    // labels Branch: and Printed By: stay even when the report has no value for them. A report for
    // one staff member and one terminal has the title Shift Report and gains a Staff row.
    const QList<Case> cases{
        {"no header at all, whatever its parts say",
         only({"showTimeOfActions", "branchAddress", "branchPhone"}),
         "{}",
         {}},
        {"bare header", only({"showHeader"}), "{}", {"Branch:", "Terminal: All", "Printed By:"}},
        {"one staff member's shift on one terminal",
         only({"showHeader", "closeOutSummary"}),
         R"({"staff": "Ann", "terminal": "Bar 1", "closeOutSummary": {"total": 5}})",
         // No total sales: no "Total" row, and the grand total under its dashed rule.
         {"Branch:", "Terminal: Bar 1", "Staff: Ann", "Printed By:", title("Shift Report"), dashes(),
          pairRow("Grand Total", "$5.00")}},
    };
    for (const Case& c : cases) EXPECT_EQ(drawn(c.setting, report(c.patch)), c.lines) << c.name;
}

TEST_F(CloseoutReportTest, SummaryGates)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* name;
        // Edits the parsed summary and not the JSON, as not-a-number has no JSON form.
        std::function<void(CloseOutSummary&)> change;
        QStringList present;
        QStringList absent;
    };
    // The base has gross equal to net and total equal to total sales, so neither the gross group
    // nor the grand total prints until a case sets one of them apart.
    const auto base = [](CloseOutSummary& t) {
        t.grossSales = 100;
        t.netSales = 100;
        t.totalSales = 100;
        t.total = 100;
    };
    const QList<Case> cases{
        {"zero gross sales and total: nothing, not even the title",
         [](CloseOutSummary& t) {
             // Throws away the base values. Net sales, tax and total sales are then set, yet gross
             // sales and total stay zero, and that closes the whole block.
             t = {};
             t.netSales = 50;
             t.tax = 4;
             t.totalSales = 54;
         },
         {},
         {title("Close Out Report"), pairRow("Net Sales", "$50.00")}},
        {"gross equal to net: no gross group even with a discount",
         [](CloseOutSummary& t) {
             // The amounts alone do not open the group: with gross and net both at 100 it stays
             // shut. In the next case 110 less 5 and 5 comes to the net 100, and the group prints.
             t.discount = 5;
             t.Return = 2;
         },
         {pairRow("Net Sales", "$100.00")},
         {pairRow("Gross Sales", "$100.00"), pairRow("Discount", "($5.00)")}},
        {"gross above net: the group with its rows",
         [](CloseOutSummary& t) {
             t.grossSales = 110;
             t.discount = 5;
             t.Return = 5;
         },
         {pairRow("Gross Sales", "$110.00"), pairRow("Discount", "($5.00)"), pairRow("Returns", "($5.00)")},
         {}},
        {"strict greater than zero: zero, negative and not-a-number print nothing",
         [nan](CloseOutSummary& t) {
             // Not-a-number is not greater than zero, so its row drops out just as it does for
             // zero and for a negative amount. The check is made on the value before rounding:
             // 0.001 passes and prints as $0.00.
             t.tax = 0;
             t.tips = -1;
             t.serviceCharge = nan;
             t.refund = -3;
             t.payout = nan;
             t.giftCardSales = 0.001;
         },
         {pairRow("Gift card sale", "$0.00")},
         {pairRow("Tax", "$0.00"), pairRow("Tips", "-$1.00"), pairRow("Refund", "($3.00)"), "Service Charge"}},
        {"positive refund and payout in brackets",
         [](CloseOutSummary& t) {
             t.refund = 3;
             t.payout = 1.5;
             t.membershipSales = 20;
             t.certificateSales = 10;
             t.deliveryFee = 2;
             t.creditCardFees = 1;
         },
         {pairRow("Refund", "($3.00)"), pairRow("Payout", "($1.50)"), pairRow("Membership reload", "$20.00"),
          pairRow("Certificate sale", "$10.00"), pairRow("Delivery Fee", "$2.00"),
          pairRow("Credit Card Fees", "$1.00")},
         {}},
        {"total differs from total sales: the grand total",
         [](CloseOutSummary& t) { t.total = 90; },
         {pairRow("Grand Total", "$90.00")},
         {}},
        {"total sales zero: no total row, still a grand total",
         [](CloseOutSummary& t) { t.totalSales = 0; },
         {pairRow("Grand Total", "$100.00")},
         {pairRow("Total", "$0.00")}},
        {"breakdown needs a count above zero, and takes its Sale line with it",
         [](CloseOutSummary& t) { t.orderTypeSales.details = {OrderSummaryDetail{}}; },
         {},
         {title("Total $100.00"), "Sale:"}},
        {"breakdown: plain cells without sign or symbol, money in the last; delivery gated on the summary's fee",
         [](CloseOutSummary& t) {
             // The figures come from different places. The title takes totalSales (100) and the
             // last row orderTypeSales.total (99). The Delivery Fee row opens on the summary's own
             // fee (1) but prints the breakdown's (7). The middle cells drop the sign, so tips of
             // -3 read 3.00, while the last cell is money and keeps it: -$4.00.
             t.orderTypeSales.count = 2;
             t.orderTypeSales.total = 99;
             t.orderTypeSales.deliveryFee = 7;
             t.deliveryFee = 1;
             // The Sale line drops the sign too: -12.5 prints as 12.50.
             t.salesAtBottom = -12.5;
             OrderSummaryDetail d;
             d.name = "to go";
             d.count = 2;
             d.subtotal = 1234.5;
             d.tips = -3;
             d.total = -4;
             t.orderTypeSales.details = {d};
         },
         {title("Total $100.00"), "to go (2)", five({"1,234.50", "0.00", "3.00", "0.00", "-$4.00"}),
          pairRow("Delivery Fee", "$7.00"), pairRow("Total (2)", "$99.00"),
          "Sale: 12.50 (Total - Tip - Delivery Fee -"},
         {}},
    };
    for (const Case& c : cases) {
        Closeout r = report("{}");
        base(r.closeOutSummary);
        c.change(r.closeOutSummary);
        expectLines(c.name, drawn(only({"closeOutSummary", "salesBreakdown", "sales"}), r), c.present, c.absent);
    }
}

TEST_F(CloseoutReportTest, EachSwitchTurnsItsBlockOnAndOff)
{
    struct Case {
        const char* flag;
        // A line has to match from end to end, so "Tax" counts the tax block's title and not the
        // summary's Tax row with its amount.
        QString line;  // a line of the block, compared without its outer blanks
        int on, off;   // how many times it prints with the switch on and off
    };
    // A section switch and a switch inside it may share a line: prepaid and giftCardSales both
    // look for Gift Card Sales, and salesSummary and foodSales both look for Food Sales, because
    // turning off either one removes it.
    const Case cases[] = {
        {"showHeader", "Branch: Harbour Grill", 1, 0},
        {"showTimeOfActions", "Print Time: 12/15/2026 10:30 PM", 1, 0},
        {"branchAddress", "Address: 1 Main St", 1, 0},
        {"branchPhone", "Phone: 555-0100", 1, 0},
        {"closeOutSummary", "Close Out Report", 1, 0},
        {"salesBreakdown", "Total $520.00", 1, 0},
        {"sales", "Sale: 450.00 (Total - Tip - Delivery Fee -", 1, 0},
        {"paymentSummary", "Payment Summary", 1, 0},
        {"cashPayment", "Cash (4)", 1, 0},
        {"creditCardPayment", "Credit Card", 1, 0},
        {"creditCardSale", "Sale: $0.00 (Total - Tip - Credit Card Fees)", 1, 0},
        {"creditCardBank", pairRow("CC in the Bank", "$310.00"), 1, 0},
        {"loyalty", "Account", 1, 0},
        {"otherPayments", "Other Payments", 1, 0},
        {"prepaid", "Gift Card Sales", 1, 0},
        {"giftCardSales", "Gift Card Sales", 1, 0},
        {"certificateSales", "Certificate Sales", 1, 0},
        {"loyaltyReloads", "Membership Reloads", 1, 0},
        {"salesSummary", "Food Sales", 1, 0},
        {"foodSales", "Food Sales", 1, 0},
        {"salesCategory", "Sales Category", 1, 0},
        {"surcharge", "Surcharge", 1, 0},
        {"orderSummary", "Order Summary", 1, 0},
        {"pickUp", "Pickup", 1, 0},
        {"pickUpBreakdown", "Lunch pickup (1)", 1, 0},
        {"delivery", "Delivery", 1, 0},
        {"deliveryBreakdown", "Lunch delivery (1)", 1, 0},
        {"togo", "To go", 1, 0},
        {"togoBreakdown", "Lunch togo (2)", 1, 0},
        // The channel summary lists "stay" whatever dineIn says.
        {"dineIn", "Dine-in/Stay", 2, 1},
        {"dineInBreakdown", "Lunch stay (5)", 1, 0},
        {"otherDetails", "Combined Order", 1, 0},
        {"deletedDishBreakdown", "Deleted Dish", 1, 0},
        {"discount", "Discount", 1, 0},
        {"unpaidOrder", "Unpaid Order", 1, 0},
        {"voidOrderBreakdown", "Void Card Order", 1, 0},
        {"payout", "Void Pay Out", 1, 0},
        {"tipSummary", "Shared Tips", 1, 0},
        {"creditCardTips", "Credit Card Tips", 1, 0},
        {"celebrationCakes", "Celebration Cakes Paid", 1, 0},
        {"taxSummary", "Tax", 1, 0},
        {"taxInfo", "Tax Info", 1, 0},
        {"averageSales", "Average Sales", 1, 0},
        {"review", "Over/Short $", 1, 0},
    };
    const Closeout day = report(kFullDay);
    const QStringList all = trimmed(drawn(format(), day));
    for (const Case& c : cases) {
        EXPECT_EQ(all.count(c.line), c.on) << c.flag << " on: " << c.line.toStdString();
        // One switch is off at a time with the rest on, so a line that goes can be put down to
        // that switch.
        const QStringList without = trimmed(drawn(format({c.flag}), day));
        EXPECT_EQ(without.count(c.line), c.off) << c.flag << " off: " << c.line.toStdString();
    }
    // The bar switches change nothing; a "bar" order type is always broken down.
    EXPECT_EQ(trimmed(drawn(format({"bar", "barBreakdown"}), day)), all);
    // Shows that the comparison above covers something: the day does have a bar order type with a
    // line of its own.
    EXPECT_TRUE(all.contains("Lunch bar (1)"));
}

// Inside the cash block the rows differ: Cash Tip and Cash Remain print even at zero, while
// Delivery Fee and the gift, certificate and membership cash rows need an amount above zero.
TEST_F(CloseoutReportTest, PaymentGates)
{
    struct Case {
        const char* name;
        const char* patch;
        CloseOutReportSetting setting;
        QStringList present;
        QStringList absent;
    };
    const CloseOutReportSetting payments =
        only({"paymentSummary", "cashPayment", "creditCardPayment", "loyalty", "otherPayments", "creditCardSale"});
    // The section title prints when at least one block under it will. For cash that depends on the
    // amounts and not on the count: a count of 3 with no money opens nothing, while cash in of 40
    // or cash remain of 9 does. For cards a count of 1 is enough, and so is an online entry with
    // the count at zero. A block that is switched off does not open the title, whatever it holds.
    const QList<Case> cases{
        {"no cash and no counts: no section",
         R"({"cashPaymentSummary": {"count": 3}})",
         payments,
         {},
         {title("Payment Summary")}},
        // Cash taken in shows on its own, even with no other payment counted.
        {"cash in alone",
         R"({"cashPaymentSummary": {"count": 1, "cashIn": 40}})",
         payments,
         {title("Payment Summary"), title("Cash (1)"), pairRow("Total Cash In", "$40.00"),
          pairRow("Cash Remain", "$0.00")},
         {}},
        {"cash switched off: the section prints the other blocks",
         R"({"cashPaymentSummary": {"cashRemain": 9}, "creditCardPaymentSummary": {"count": 1}})",
         only({"paymentSummary", "creditCardPayment"}),
         {title("Payment Summary"), title("Credit Card")},
         {pairRow("Cash Remain", "$9.00"), "Sale: $0.00 (Total - Tip - Credit Card Fees)", "CC in the Bank"}},
        {"only switched-off blocks: no section title either",
         R"({"creditCardPaymentSummary": {"count": 4}})",
         only({"paymentSummary"}),
         {},
         {title("Payment Summary")}},
        {"cash block rows that need an amount",
         R"({"cashPaymentSummary": {"cashRemain": 9, "deliveryFee": 2, "giftCardCash": 1, "certificateCash": 0,
             "memberCash": -1}})",
         payments,
         {pairRow("Cash Tip", "($0.00)"), pairRow("Delivery Fee", "($2.00)"), pairRow("Gift Card Cash", "$1.00")},
         {"Certificate Cash", "Membership Cash"}},
        {"card with only online entries: no rule before its total, entries after a dashed rule",
         R"({"creditCardPaymentSummary": {"deliveryFee": 3,
             "onlineDetails": [{"name": "Web", "count": 2, "amount": 20, "total": 21}]}})",
         payments,
         {"Total (0)", pairRow("Delivery Fee", "($3.00)"), "Web (2)",
          five({"20.00", "0.00", "0.00", "0.00", "$21.00"})},
         {}},
        {"account and other payments: money only in the last cell of the total",
         R"({"customPaymentSummary": {"count": 2, "subtotal": 20, "deliveryFee": 4, "total": 24},
             "otherPaymentSummary": {"count": 1, "subtotal": 8, "total": 8}})",
         payments,
         {title("Account"), five({"Sub", "Tax", "Tips", "Delivery", "Total"}), "Total (2)",
          five({"20.00", "0.00", "0.00", "4.00", "$24.00"}), title("Other Payments"), "Total (1)",
          five({"8.00", "0.00", "0.00", "0.00", "$8.00"})},
         {}},
    };
    for (const Case& c : cases) {
        expectLines(c.name, drawn(c.setting, report(c.patch)), c.present, c.absent);
    }

    // Card block: a rule between the details and the total only when there are details.
    const QStringList online =
        drawn(payments, report(R"({"creditCardPaymentSummary": {"onlineDetails": [{"name": "Web"}]}})"));
    // indexOf gives -1 for a missing line; the assertion stops the test before that is used to
    // reach back to the rows above.
    const qsizetype total = online.indexOf("Total (0)");
    ASSERT_GT(total, 0);
    EXPECT_EQ(online[total - 1], rule());
    // A second rule above the total would sit at this place and push the heads up by one.
    EXPECT_EQ(online[total - 2], five({"Sub", "Tax", "Tips", "Fees", "Total"})) << "the heads' rule only";
    EXPECT_EQ(online[online.indexOf("Web (0)") - 1], dashes());
    // The "Sale: " line is followed by a dashed rule and then the "Total" row.
    const QStringList card = drawn(payments, report(R"({"creditCardPaymentSummary": {"count": 1, "totalAmt": 5}})"));
    const qsizetype sale = card.indexOf("Sale: $0.00 (Total - Tip - Credit Card Fees)");
    ASSERT_GT(sale, 0);
    EXPECT_EQ(card.mid(sale + 1, 2), (QStringList{dashes(), pairRow("Total", "$5.00")}));
}

TEST_F(CloseoutReportTest, PrepaidFoodSalesAndOrderGates)
{
    // With every switch on, a block that stays away does so for lack of data, which is what the
    // absent lists rely on.
    const CloseOutReportSetting all = format();
    struct Case {
        const char* name;
        const char* patch;
        QStringList present;
        QStringList absent;
    };
    // Amounts a patch leaves out print as zero, which is why some rows end in $0.00 although they
    // have fees. Names get one leading capital: ONLINE prints as Online and korvessa app as
    // Korvessa app. In the delivery case the fourth column shows the fee of 4 (2 for the channel)
    // under the head Delivery, and the service charge of 9 has no column.
    const QList<Case> cases{
        // Voided sales show on their own.
        {"only voided gift cards",
         R"({"giftCardPurchaseSummary": {"voidedCount": 2, "voidedTotal": 50}})",
         {title("Gift Card Sales"), pairRow("Total (0)", "$0.00"), pairRow("Voided (2)", "$50.00")},
         {title("Certificate Sales")}},
        {"food sales: the total row's label is the bare count",
         R"({"foodSales": {"count": 7, "subtotal": 70, "details": [{"name": "Soup", "count": 7, "subtotal": 70}]}})",
         {title("Food Sales"), pairRow("Categories", "Net"), pairRow("Soup (7)", "$70.00"), pairRow("7", "$70.00")},
         {title("Sales Category")}},
        {"surcharge total label without brackets",
         R"({"surchargeSummary": {"count": 3, "total": 9, "details": [{"name": "Fee", "count": 3, "amount": 9}]}})",
         {title("Surcharge"), pairRow("Type", "Total"), pairRow("Fee (3)", "$9.00"), pairRow("Total 3", "$9.00")},
         {title("Food Sales")}},
        {"an unknown order type prints its heading and total, never its lines",
         R"({"orderSummaries": [{"name": "ONLINE", "count": 2, "serviceCharge": 1.5, "total": 10,
             "details": [{"name": "Web", "count": 2}]}]})",
         {title("Online"), five({"Sub", "Tax", "Tips", "Service", "Total"}), "Total (2)",
          five({"0.00", "0.00", "0.00", "1.50", "$10.00"})},
         {"Web (2)"}},
        {"delivery shows delivery fees, the channels always do",
         R"({"orderSummaries": [{"name": "delivery", "count": 1, "deliveryFee": 4, "serviceCharge": 9,
             "details": [{"name": "Lunch", "count": 1, "deliveryFee": 4, "serviceCharge": 9}]}],
             "originSummaries": [{"name": "korvessa app", "count": 1, "deliveryFee": 2, "serviceCharge": 9}]})",
         {title("Delivery"), five({"Sub", "Tax", "Tips", "Delivery", "Total"}), "Lunch (1)",
          five({"0.00", "0.00", "0.00", "4.00", "$0.00"}), title("Order Channel Summary"), title("Korvessa app"),
          five({"0.00", "0.00", "0.00", "2.00", "$0.00"})},
         {five({"Sub", "Tax", "Tips", "Service", "Total"})}},
        {"empty lists: no summary titles", "{}", {}, {title("Order Summary"), title("Order Channel Summary")}},
    };
    for (const Case& c : cases) {
        expectLines(c.name, drawn(all, report(c.patch)), c.present, c.absent);
    }
    // A broken-down order type has a rule after its lines even with none; a plain one has only the heads' rule.
    const QStringList stay =
        drawn(format({"dineInBreakdown"}), report(R"({"orderSummaries": [{"name": "stay"}, {"name": "to go"}]})"));
    // stay has its breakdown off and to go has it on, both without lines. Above the first total
    // stand the heads and one rule; above the second the heads and two, the extra one closing the
    // empty list of lines.
    const qsizetype first = stay.indexOf("Total (0)");
    ASSERT_GT(first, 0);
    EXPECT_EQ(stay.mid(first - 2, 2), (QStringList{five({"Sub", "Tax", "Tips", "Service", "Total"}), rule()}));
    const qsizetype second = stay.indexOf("Total (0)", first + 1);
    EXPECT_EQ(stay.mid(second - 3, 3), (QStringList{five({"Sub", "Tax", "Tips", "Service", "Total"}), rule(), rule()}));
}

// The card tips can be checked by hand: 2.75 per cent of 8.00 is 0.22, which leaves 7.78; without
// a fee the Net Tips row goes. Under shared tips the staff member who made the adjustment is
// indented by four blanks, and the name padded to 43 columns plus the five of "$2.00" fills the
// 48.
TEST_F(CloseoutReportTest, OtherDetails)
{
    const CloseOutReportSetting all = format();
    struct Case {
        const char* name;
        CloseOutReportSetting setting;
        const char* patch;
        // In the void rows the staff names stand at the left of their slots, so the edge given for
        // them is start plus length: Ann from column 9 ends at 12, Kim from 19 at 22. Amounts
        // stand at the right and end on their slot's edge, 37 here.
        QStringList present;
        QStringList absent;
    };
    // Some cases hold data that is not enough: a pick-up cake list with a count of 0 prints no
    // Celebration Cakes Paid block although it has an entry, and a dineinCount of 3 prints no
    // average sales without an order count. Combined orders need otherDetails alone, so they
    // appear with the block switches off.
    const QList<Case> cases{
        {"other details off: nothing, combined orders included",
         format({"otherDetails"}),
         R"({"combinedOrders": [{"seq": "1"}], "taxInfo": {"taxableCount": 1}})",
         {},
         {title("Combined Order"), title("Tax Info")}},
        {"combined orders whatever the block switches say",
         only({"otherDetails"}),
         R"({"combinedOrders": [{"seq": "21", "name": "Ann", "name2": "Kim", "amount": 40}]})",
         {title("Combined Order"), cellsEndingAt({"21", "Ann", "Kim", "$40.00"}, {2, 12, 27, 48})},
         {}},
        {"voided card orders without voided orders; their comment takes the whole row",
         all,
         R"({"voidCardOrders": [{"seq": "10:04 AM", "name": "Ann", "name2": "Kim", "amount": 25,
             "comment": "gone"}]})",
         {title("Void Card Order"),
          cellsEndingAt({"Time", "Void By", "Approved", "Amount", "Comment"}, {4, 16, 27, 37, 48}),
          cellsEndingAt({"10:04 AM", "Ann", "Kim", "$25.00", "gone"}, {8, 12, 22, 37, 48})},
         {title("Void Order")}},
        {"shared tips: code-unit order, the total of the adjusted tips",
         all,
         R"({"tipSharingSummaries": [
             {"staff": "bo", "originalTips": 10, "adjustedTips": 12, "adjustments": [{"staff": "Ann", "tips": 2}]},
             {"staff": "Zed", "originalTips": 20, "adjustedTips": 18}]})",
         {title("Shared Tips"), pairRow("Zed", "$20.00"), pairRow("Adjusted Tips", "$18.00"), pairRow("bo", "$10.00"),
          QStringLiteral("    Ann").leftJustified(43) + "$2.00", pairRow("Total", "$30.00")},
         {}},
        {"card tips without a processing fee",
         all,
         R"({"creditCardTips": {"count": 2, "total": 8, "tips": 8, "details": [{"name": "Visa", "count": 2, "amount": 8}]}})",
         {title("Credit Card Tips"), pairRow("Card Type", "Tips"), pairRow("Visa (2)", "$8.00"),
          pairRow("Total (2)", "$8.00")},
         {"Net Tips"}},
        {"card tips with a whole and a fractional fee",
         all,
         R"({"creditCardTips": {"count": 2, "total": 8, "tips": 7.78, "processingFeePercentage": 2.75, "processingFee": 0.22}})",
         {pairRow("CC Processing Fee (2.75%)", "$0.22"), pairRow("Net Tips", "$7.78")},
         {}},
        {"cake deposits without pick-ups",
         all,
         R"({"cakeSummary": {"count": 2, "details": [{"orderNum": 88, "item": "Sponge", "amount": 40, "deposit": 10}]},
             "pickUpCakeSummary": {"count": 0, "details": [{"orderNum": 89}]}})",
         {"Celebration Cakes Deposit", cellsEndingAt({"88", "Sponge", "$40.00", "$10.00"}, {2, 15, 37, 48})},
         {"Celebration Cakes Paid"}},
        {"tax info with no non-taxable items prints both rows",
         all,
         R"({"taxInfo": {"taxableCount": 1, "taxableAmount": 5}})",
         {pairRow("Taxable Items (1)", "$5.00"), pairRow("Non-taxable Items (0)", "$0.00")},
         {}},
        {"average sales need an order",
         all,
         R"({"averageSales": {"dineinCount": 3, "perDinein": 4}})",
         {},
         {title("Average Sales")}},
        {"unpaid orders with their unlabelled total row",
         all,
         R"({"unpaidOrder": {"total": 30, "unpaid": 20, "details": [{"seq": "44", "name": "Bo", "total": 30, "unpaid": 20}]}})",
         {cellsEndingAt({"44", "Bo", "$30.00", "$20.00"}, {2, 11, 36, 48}),
          cellsEndingAt({"$30.00", "$20.00"}, {36, 48})},
         {}},
    };
    for (const Case& c : cases) {
        expectLines(c.name, drawn(c.setting, report(c.patch)), c.present, c.absent);
    }
}

TEST_F(CloseoutReportTest, FiveColumnEdgesAt48And24Columns)
{
    struct Case {
        // The size decides the column count: 8 is drawn on 48 columns and 14 on 24.
        int size;
        QStringList cells;
        QStringList lines;
    };
    // On 48 columns the slots are 9, 10, 9, 10 and 10 wide, on 24 columns 4, 5, 5, 5 and 5.
    // "$1,234.56" has nine characters and just fits the first; "$12,345.67" has ten, so its 7
    // wraps to a second row, right-aligned behind eight blanks. In the last case each cell fills
    // its slot, and the figures run together with no blank between.
    const QList<Case> cases{
        // 0.6 of 48 is 28.799…: the third cell ends at column 28, not 29.
        {8, {"1", "2", "3", "4", "5"}, {cellsEndingAt({"1", "2", "3", "4", "5"}, {9, 19, 28, 38, 48})}},
        // A cell as wide as its slot stays on one line.
        {8,
         {"$1,234.56", "9,999.99", "9,999.99", "9,999.99", "$12,345.67"},
         {cellsEndingAt({"$1,234.56", "9,999.99", "9,999.99", "9,999.99", "$12,345.67"}, {9, 19, 28, 38, 48})}},
        // One wider is cut at the slot's edge.
        {8, {"$12,345.67", "", "", "", ""}, {"$12,345.6", "        7"}},
        {14, {"1", "2", "3", "4", "5"}, {cellsEndingAt({"1", "2", "3", "4", "5"}, {4, 9, 14, 19, 24}, 24)}},
        {14, {"1234", "12345", "12345", "12345", "12345"}, {"123412345123451234512345"}},
    };
    for (const Case& c : cases) {
        EscReceiptBuilder builder;
        CloseoutReceiptBuilder::_fiveColumns(builder, c.cells, c.size);
        EXPECT_EQ(lines(builder.bytes()), c.lines) << c.cells.join(' ').toStdString();
    }
}

// ---- printing

namespace {

// Runs the print calls against a fake printer at a fixed address and the fake order server, and
// gathers the log lines as "level: text", since several outcomes can be told apart just there.
class CloseoutPrintingTest : public NetworkPrinterTest<CloseoutStore> {
public:
    CloseoutPrintingTest() : NetworkPrinterTest(QStringLiteral("10.0.0.7")) {}
    void SetUp() override
    {
        // A fatal failure in the base SetUp returns from that function alone; the macro carries
        // the stop up to here, so the rest does not run on a half-built fixture.
        ASSERT_NO_FATAL_FAILURE(NetworkPrinterTest::SetUp());
        LogService::setSink([this](const QString& level, const QString& line) { logs << level + ": " + line; });
        // Comes after the base SetUp, so that this snapshot is the one in place when the test
        // starts.
        twoFormats();
        // Requests with no answer of their own get 200 and true, so a print request has a reply
        // without each test setting one up.
        server.setFallback(FakeOrderServer::Answer::json(200, "true"));
    }
    void TearDown() override
    {
        // The sink holds this fixture's address, so it is taken out before the fixture goes; a
        // later log line would otherwise be written into a destroyed list.
        LogService::setSink({});
        NetworkPrinterTest::TearDown();
    }

    // Stores a new setting each time, so nothing of an earlier call is left. byServer hands
    // network printing to the order server; reports lists the printers the close-out routine goes
    // through.
    void terminal(bool byServer, QList<PosTerminalLocalPrinterSettingOption> reports)
    {
        PosTerminalSetting setting;
        setting.localPrinterSetting.printByServer = byServer;
        setting.localPrinterSetting.reportPrinters = reports;
        LocalStorage::setPosTerminalSetting(setting);
    }
    QList<QByteArray> printRequests() const
    {
        QList<QByteArray> bodies;
        for (const auto& r : server.requests())
            if (r.rawPath == "/v3/print/closeout") bodies << r.body;
        return bodies;
    }

    QStringList logs;
    FixedTime now{at(2026, 12, 15, 22, 30)};
};

// The same data as report(kSmallDay), still as JSON, for the calls that take a map and for the
// fake server's answer.
Json smallDayJson()
{
    Json j = emptyReport();
    j.merge_patch(Json::parse(kSmallDay));
    return j;
}

}  // namespace

TEST_F(CloseoutPrintingTest, NetworkPrinterQueuesOneJobInItsOwnFormat)
{
    const QString result = printtest::run(
        CloseoutReceiptBuilder::printCloseout(currentReceiptContext(), frontIp, printer, report(kSmallDay), true));
    // An empty string means success; a failure comes back as its message.
    EXPECT_EQ(result, "");
    ASSERT_EQ(logs.filter("Close Out Print job created: ").size(), 1) << logs.join('\n').toStdString();
    EXPECT_TRUE(logs.last().startsWith("info: [Kitchen 1(10.0.0.7)] Close Out Print job created: "));
    const QList<QByteArray> jobs = delivered();
    ASSERT_EQ(jobs.size(), 1);
    const esc::Decoded printed = esc::decode(jobs.first());
    EXPECT_TRUE(printed.all<esc::Beep>().isEmpty()) << "beep count 0";
    // The printer's bundle names the second format (everything), not the preview's first.
    EXPECT_TRUE(lines(jobs.first()).contains(QStringLiteral("Date")));

    // A refused job is a failure in the result and the log line, never a created job.
    logs.clear();
    // Printer and format are the same as before, so the address alone makes the difference. The
    // returned text is short, and the log line adds the reason.
    const QString refused = printtest::run(CloseoutReceiptBuilder::printCloseout(
        currentReceiptContext(), "not-an-address", printer, report(kSmallDay), true));
    EXPECT_EQ(refused, "Close Out Print job failed");
    EXPECT_TRUE(logs.filter("Print job created").isEmpty());
    EXPECT_TRUE(logs.contains(
        "error: [Kitchen 1(not-an-address)] Close Out Print job failed: the printer pool refused the job"))
        << logs.join('\n').toStdString();

    // No close-out format behind the printer's bundle: logged, returned, nothing queued.
    logs.clear();
    // No bundle has this id, so the format lookup ends before a job is made. The queue being as
    // long as before shows it, and the log holds this one line, at info and not at error level.
    Printer unbundled = printer;
    unbundled.virtualReceiptID = "none";
    const qsizetype queued = pool().queuedJobIds(frontIp).size();
    EXPECT_EQ(printtest::run(CloseoutReceiptBuilder::printCloseout(currentReceiptContext(), frontIp, unbundled,
                                                                   report(kSmallDay), false)),
              "[CloseoutReceipt - Kitchen 1] No Report Printer");
    EXPECT_EQ(logs, QStringList{"info: [CloseoutReceipt - Kitchen 1] No Report Printer"});
    EXPECT_EQ(pool().queuedJobIds(frontIp).size(), queued);
}

TEST_F(CloseoutPrintingTest, SystemPrinterGetsEachPartOnceUnderItsName)
{
    // A long day: many parts of at most 1662 pixels each.
    Json day = smallDayJson();
    // These rows are added to the one void order already in the small day, which makes the report
    // long enough to be cut into several parts.
    for (int i = 0; i < 120; ++i)
        day["voidOrders"].push_back({{"seq", std::to_string(i)}, {"name", "Ann"}, {"amount", 1.0}});
    const Closeout longDay = Closeout::fromJson(day);
    // System printers share one queue, kept under usbKey, so the new jobs are counted as a
    // difference.
    const qsizetype before = pool().queuedJobIds(PrinterPool::usbKey).size();
    printtest::run(CloseoutReceiptBuilder::printCloseoutUSB(currentReceiptContext(), option("p3", "USB"), longDay));
    const qsizetype parts = pool().queuedJobIds(PrinterPool::usbKey).size() - before;
    EXPECT_GE(parts, 2);
    EXPECT_EQ(logs.filter("info: [(Office)] Close Out Print job created: ").size(), parts);

    logs.clear();
    // A known printer with a network address, then an unknown id with the address USB: either is
    // enough for the call to print nothing and, unlike a refused job, to log nothing.
    printtest::run(CloseoutReceiptBuilder::printCloseoutUSB(currentReceiptContext(), option("p3", frontIp), longDay));
    printtest::run(
        CloseoutReceiptBuilder::printCloseoutUSB(currentReceiptContext(), option("unknown", "USB"), longDay));
    EXPECT_EQ(pool().queuedJobIds(PrinterPool::usbKey).size(), before + parts)
        << "a network option or an unknown printer";
    EXPECT_TRUE(logs.isEmpty()) << logs.join('\n').toStdString();
}

TEST_F(CloseoutPrintingTest, RoutineServesEachReportPrinter)
{
    const Json map = smallDayJson();
    // Four kinds of entry: a network printer, a system printer, an id the store lacks although its
    // address is that of a working printer, and a known printer whose address is a host name.
    terminal(false, {option("p1", frontIp), option("p3", "USB"), option("zz", frontIp), option("p2", "printer.local")});
    const qsizetype usbBefore = pool().queuedJobIds(PrinterPool::usbKey).size();
    printtest::run(PrinterService::printCloseOut(map));

    // Three known printers are logged with the report; the unknown one is skipped.
    for (const auto& o : {option("p1", frontIp), option("p3", "USB"), option("p2", "printer.local")})
        EXPECT_EQ(logs.count("info: " + PrinterService::mapText(o.toJson())), 1) << o.id.toStdString();
    EXPECT_EQ(logs.count("info: " + PrinterService::mapText(option("zz", frontIp).toJson())), 0);
    // The whole report is logged once for each known printer, the one with the unusable address
    // included.
    EXPECT_EQ(logs.count("info: " + PrinterService::mapText(map)), 3);
    EXPECT_EQ(logs.filter("[Kitchen 1(10.0.0.7)] Close Out Print job created: ").size(), 1);
    EXPECT_GT(pool().queuedJobIds(PrinterPool::usbKey).size(), usbBefore);
    EXPECT_TRUE(logs.filter("Bar").isEmpty()) << "an address that is neither valid nor USB prints nothing";
    const QList<QByteArray> jobs = delivered();
    // One job and not two: the zz entry names the same address and must not reach it.
    ASSERT_EQ(jobs.size(), 1);
    // The terminal prints pictures unless told to use ESC/POS text; either way one job.
    EXPECT_TRUE(printRequests().isEmpty());

    // With the server-print switch on, the order server prints for the network printer; the system
    // printer still prints here.
    logs.clear();
    // Read afresh, as the first run has already put jobs in the queue.
    const qsizetype usbMid = pool().queuedJobIds(PrinterPool::usbKey).size();
    terminal(true, {option("p1", frontIp), option("p3", "USB")});
    printtest::run(PrinterService::printCloseOut(map));
    const QList<QByteArray> requests = printRequests();
    ASSERT_EQ(requests.size(), 1);
    const Json body = Json::parse(requests.first().toStdString());
    EXPECT_EQ(body["printerIp"], frontIp.toStdString());
    EXPECT_EQ(body["printerId"], "p1");
    // The server gets the report itself and not a drawn receipt; read back through fromJson it
    // equals the small day's report.
    EXPECT_EQ(Closeout::fromJson(body["content"]), report(kSmallDay));
    EXPECT_GT(pool().queuedJobIds(PrinterPool::usbKey).size(), usbMid);
    // A local print would have logged under this name, so silence here means the job went by the
    // server alone.
    EXPECT_TRUE(logs.filter("Kitchen 1(").isEmpty());

    // A map that is not a report ends the routine with its error.
    EXPECT_ANY_THROW(printtest::run(PrinterService::printCloseOut(Json{{"from", nullptr}})));
}

TEST_F(CloseoutPrintingTest, PreviewUsesTheFirstFormat)
{
    // The header-only format is first in the list, so the preview is short and takes one picture,
    // though the printers' bundle names the other format.
    const QList<QImage> preview = printtest::run(PrinterService::getCloseoutImage(report(kSmallDay)));
    ASSERT_EQ(preview.size(), 1);
    EXPECT_EQ(preview.first().width(), tillprint::ImageReceiptBuilder::receiptWidth);

    // The same report in the printers' format (everything) is taller than the header alone.
    makeStore({format()});
    // The list now holds one format, with everything on; the preview goes by position and does not
    // need the bundle's id co2.
    const QList<QImage> full = printtest::run(PrinterService::getCloseoutImage(report(kSmallDay)));
    ASSERT_FALSE(full.isEmpty());
    EXPECT_GT(full.first().height(), preview.first().height());

    makeStore({});
    // No formats gives an empty list of pictures rather than an error, so a caller must not read
    // the first one unchecked.
    EXPECT_TRUE(printtest::run(PrinterService::getCloseoutImage(report(kSmallDay))).isEmpty());
}

TEST_F(CloseoutPrintingTest, CloseOutStateShowsThePreviewPictures)
{
    CloseOutReport::setImageRenderer(nullptr);  // the receipt's own pictures
    // The order server answers with the small day, so the state goes the whole way from request to
    // pictures.
    answer("/api/report/closeout",
           FakeOrderServer::Answer::json(200, QByteArray::fromStdString(smallDayJson().dump())));
    ProviderContainer c;
    // Keeps a listener on the provider until the test ends; the pictures are read after the task
    // has finished, so the callback itself has nothing to do.
    auto hold = c.listen(closeOutReportProvider, [](const QList<QImage>&) {});
    auto state = c.notifier(closeOutReportProvider);
    ASSERT_TRUE(testutil::runTask(state->getCloseout(at(2026, 12, 15, 0, 0), at(2026, 12, 15, 0, 0), "kim")));
    const QList<QImage> images = c.read(closeOutReportProvider);
    ASSERT_EQ(images.size(), 1);
    EXPECT_EQ(images.first().width(), 576);
}
