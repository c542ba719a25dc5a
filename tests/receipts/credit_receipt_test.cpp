// The card transaction slip read back from its ESC/POS text: copies, tip block, suggestions, EBT.
#include "receipts/card_print_fixture.h"

#include "receipt_generator/receipts/credit_receipt_builder.h"
#include "services/print_service/current_receipt_context.h"

using namespace receipttest;
using namespace cardprint;
using tillprint::EscReceiptBuilder;

namespace {

// An untipped, approved sale that the tests bend one field at a time. Its total of 25.00 and the
// last four card digits, 4242, reappear in the expected rows below, so changing a value here
// changes what many tests expect.
const char* kSale = R"({
  "invoiceNumber": "1057", "tableName": "T4", "numOfGuest": 2, "serverName": "Ann", "orderType": "stay",
  "totalAmount": 25.0, "tipAmount": 0, "saleAmount": 25.0, "authCode": "A1B2C3", "nameOnCard": "JANE Q PUBLIC",
  "cardNum": "4111111111114242", "cardType": "VISA", "POSReferenceNumber": "R-77", "status": "Approved",
  "transactionType": "credit", "transactionTime": "2026-12-15T23:05:00.000Z"
})";

// The change is applied to the JSON before it is parsed, so a case can also remove a key and
// exercise fromJson on incomplete input. The check on change is needed because calling an empty
// std::function throws.
CcTransactionResponse sale(const std::function<void(Json&)>& change = {})
{
    Json j = Json::parse(kSale);
    if (change) change(j);
    return CcTransactionResponse::fromJson(j);
}

// Tests alter the fixture's settings first, then call store(), and only then print through
// currentReceiptContext(). draw() makes that store() call itself; tests that go through
// printTransaction or printTransactionUSB have to make it.
class CreditSlipTest : public ReceiptTest, public PrintedJobs {
public:
    void SetUp() override
    {
        ReceiptTest::SetUp();
        startPrinting();
        sales.showOrderNumber = true;
        sales.orderNumberSize = 12;
        sales.showStoreInfo = true;
        sales.storeInfoSize = 10;
        sales.headerText = "Thanks for dining";
        sales.showCashierInfo = true;
        sales.showOrderTime = true;
        sales.orderTimeSize = 10;
        sales.cashierInfoSize = 10;
        // Copied from the fixture's printer, so the second printer differs only in id and name.
        // The tests reach it as option("p3", "USB").
        Printer usb = printer;
        usb.id = "p3";
        usb.name = "Till";
        extraPrinters = {usb};
    }
    // Undone in the reverse order of SetUp: printing stops before the base fixture is torn down.
    void TearDown() override
    {
        stopPrinting();
        ReceiptTest::TearDown();
    }

    // Renders one slip straight into a builder, without queueing a print job. The defaults suit
    // tests that ignore tip suggestions: subtotal and tax feed the base those are worked out from,
    // while the Amount row comes from the transaction itself.
    QStringList draw(const CcTransactionResponse& t, bool merchant = true, double subtotal = 0, double tax = 0)
    {
        const StoreSnapshotPtr s = store();
        EscReceiptBuilder builder;
        // The drawing has to run to its end before builder.bytes() is read. The empty lines at the
        // end are then dropped, so expected lists can finish with the copy label, while blank
        // lines inside the slip still count.
        printtest::run(CreditReceiptBuilder::_getTransactionImage(builder, currentReceiptContext(), sales, t, subtotal,
                                                                  tax, merchant));
        QStringList out = lines(builder.bytes());
        while (!out.isEmpty() && out.last().isEmpty()) out.removeLast();
        return out;
    }
    // The lines from the first that starts with `from` on.
    static QStringList tail(const QStringList& all, const QString& from)
    {
        // Lines are trimmed for the comparison only, so centred rows are found by their text and
        // come back with their padding intact.
        for (qsizetype i = 0; i < all.size(); ++i)
            if (all[i].trimmed().startsWith(from)) return all.mid(i);
        // No match gives an empty list, which makes block comparisons fail and counts as size 0
        // when positions are compared.
        return {};
    }
    // Looks for text anywhere inside a row, unlike QStringList::contains, which needs the whole
    // row to match, padding included.
    static bool has(const QStringList& all, const QString& text)
    {
        return std::any_of(all.begin(), all.end(), [&](const QString& l) { return l.contains(text); });
    }

    // Back to the settings of SetUp.
    void fresh()
    {
        // Cleared before SetUp runs because this class's SetUp assigns only some fields. It does
        // not touch showTips, for example, which suggestTips() turns on.
        sales = {};
        tips = {};
        printerSetting = {};
        printer = {};
        SetUp();
    }
    // Sets up both forms of suggestion: the fixed amounts 2 and 3 apply up to and including a base
    // of 30, the percentages 15 and 20 above it.
    void suggestTips()
    {
        printerSetting.followSalesReceiptTipSuggestion = true;
        sales.showTips = true;
        tips.tip1Perc = 15;
        tips.tip2Perc = 20;
        tips.tip1Amt = 2;
        tips.tip2Amt = 3;
        tips.tipsThreshold = 30;
    }
};

}  // namespace

TEST_F(CreditSlipTest, MerchantCopyFromHeadingToSignature)
{
    // 48 characters is the full row width that the other expected rows are laid out on.
    const QString rule(48, QLatin1Char('='));
    // Compared as whole rows, so the spacing is part of the expectation. The printed 06:05 PM is
    // the 23:05 UTC of kSale less five hours, so the test relies on a local time zone that far
    // behind UTC on that date.
    const QStringList heading{
        centred("#1057"),
        centred("Café-桌12"),
        centred("1 Main St"),
        centred("Springfield IL 62701"),
        centred("555-0100"),
        centred("Thanks for dining"),
        "Table: T4                              Guests: 2",
        // The server wrote UTC; the slip shows the terminal's local time.
        "12/15/26 06:05 PM                    Server: Ann",
        rule,
        pairRow("Order #", "1057"),
        pairRow("Name", "JANE Q PUBLIC"),
        // Only the last four characters of what the server sent.
        pairRow("Account", "XXXX4242"),
        pairRow("Card Type", "VISA"),
        pairRow("Auth Code", "A1B2C3"),
        pairRow("Ref ID", "R-77"),
        pairRow("Transaction Type", "Approved"),
        rule,
        pairRow("Amount", "$25.00"),
        "                     Tip        ________________",
        "                   Total        ________________",
    };
    // Everything after the Total row on a merchant copy. The customer copy has the same heading
    // but ends in its own label, with no agreement text or signature area.
    const QStringList merchant{
        "I AGREE TO PAY THE ABOVE TOTAL AMOUNT ACCORDING",
        "          TO THE CARD ISSUER AGREEMENT",
        rule,
        centred("Signature"),
        centred("(Merchant Copy)"),
    };
    EXPECT_EQ(draw(sale()), heading + merchant);
    EXPECT_EQ(draw(sale(), false), heading + QStringList{centred("(Customer Copy)")});
}

TEST_F(CreditSlipTest, CopiesByPrintActionAndForceFlags)
{
    struct Case {
        int action;
        bool forceMerchant, forceCustomer;
        QStringList copies;  // the copy label of each job, in queue order
    };
    const QString m = "(Merchant Copy)", c = "(Customer Copy)";
    // Action 0 prints both copies, 1 the customer's, 2 the merchant's and 3 none. A force flag
    // adds its copy if the action left it out and never doubles one: action 0 with both flags
    // still gives two jobs, not four. The merchant copy comes first, even when it is the forced
    // one, as with action 1.
    const QList<Case> cases{
        {0, false, false, {m, c}}, {1, false, false, {c}},  {2, false, false, {m}},  {3, false, false, {}},
        {3, false, true, {c}},     {3, true, false, {m}},   {3, true, true, {m, c}}, {2, false, true, {m, c}},
        {1, true, false, {m, c}},  {0, true, true, {m, c}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE("action " + std::to_string(k.action) + " merchant " + std::to_string(k.forceMerchant) +
                     " customer " + std::to_string(k.forceCustomer));
        printerSetting.ccReceiptPrintAction = k.action;
        store();
        // Cleared for each case so that the counts below cover this case's jobs alone.
        logs.clear();
        const QString result = printtest::run(
            CreditReceiptBuilder::printTransaction(currentReceiptContext(), option("p1", device.host()), sale(),
                                                   k.forceMerchant, k.forceCustomer, true, 0, 0));
        // Printing no copies at all, as with action 3 and no flags, still reports success.
        EXPECT_EQ(result, "true");
        EXPECT_EQ(logs.filter("[Kitchen 1(" + device.host() + ")] Credit Transaction Print job created: ").size(),
                  k.copies.size());
        EXPECT_EQ(logs.last(), "[CreditReceipt - Kitchen 1] true");
        QStringList labels;
        // The label is the last row of a job only because suggestions are off in this test; with
        // signatureBeforeTipSuggestion set they would follow it.
        for (const QStringList& job : jobs(k.copies.size())) labels << job.last().trimmed();
        EXPECT_EQ(labels, k.copies);
    }
}

TEST_F(CreditSlipTest, SystemPrinterGetsEachCopyAsItsOwnPictureJobs)
{
    printerSetting.ccReceiptPrintAction = 0;
    store();
    // Taken as a baseline so the checks compare the jobs added here, not an absolute count.
    const qsizetype before = usbJobs();
    printtest::run(CreditReceiptBuilder::printTransactionUSB(currentReceiptContext(), option("p3", "USB"), sale(),
                                                             false, false, 0, 0));
    const QStringList created = logs.filter("[Till(USB)] Credit Transaction Print job created: ");
    EXPECT_EQ(created.size(), 2) << "one part per copy";
    EXPECT_EQ(usbJobs(), before + 2);

    // Another address, or a printer without a sales format, prints nothing and says nothing.
    logs.clear();
    // Both copies are forced, so the missing output comes from the address not matching and not
    // from the choice of copies.
    printtest::run(CreditReceiptBuilder::printTransactionUSB(currentReceiptContext(), option("p3", device.host()),
                                                             sale(), true, true, 0, 0));
    // Here the address is "USB" again and only the sales format's id differs, which leaves the
    // printer without a format.
    sales.id = "other";
    store();
    printtest::run(CreditReceiptBuilder::printTransactionUSB(currentReceiptContext(), option("p3", "USB"), sale(), true,
                                                             true, 0, 0));
    EXPECT_EQ(usbJobs(), before + 2);
    EXPECT_TRUE(logs.isEmpty()) << logs.join('\n').toStdString();
}

TEST_F(CreditSlipTest, WithoutSalesFormatOrPoolTheSlipSaysSo)
{
    sales.id = "other";
    store();
    // The caller gets the message itself instead of "true" or "false", and the same text is the
    // single log entry.
    EXPECT_EQ(printtest::run(CreditReceiptBuilder::printTransaction(
                  currentReceiptContext(), option("p1", device.host()), sale(), true, true, true, 0, 0)),
              "[CreditReceipt - Kitchen 1] No Sales Printer");
    EXPECT_EQ(logs, QStringList{"[CreditReceipt - Kitchen 1] No Sales Printer"});

    // A refused job is a failure, never a created job.
    sales.id = "s1";
    store();
    logs.clear();
    // The format is back in place and the empty address is what makes the job fail. Only the
    // merchant copy is forced; the customer copy comes from the print action, hence two failures.
    EXPECT_EQ(printtest::run(CreditReceiptBuilder::printTransaction(currentReceiptContext(), option("p1", ""), sale(),
                                                                    true, false, true, 0, 0)),
              "false");
    EXPECT_TRUE(logs.filter("job created").isEmpty());
    EXPECT_EQ(logs.filter("[Kitchen 1()] Credit Transaction Print job failed").size(), 2) << "both copies";
    EXPECT_EQ(logs.last(), "[CreditReceipt - Kitchen 1] false");
}

namespace {
// "Tip" and "Total" end at the middle of the row, their amounts at the right edge.
QString tipRow(const QString& label, const QString& value)
{
    // Two halves of 24 make up the 48 character row. "Tip" gets 21 spaces before it, and "$5.00"
    // gets 19.
    return rightAligned(label, 24) + rightAligned(value, 24);
}
// As wide as the line a customer writes on, so in a 24 character half it leaves 8 spaces after the
// label.
const QString kBlank(16, QLatin1Char('_'));
}  // namespace

TEST_F(CreditSlipTest, TipAndTotalBlock)
{
    // setUp changes the fixture's settings and change edits the transaction; either may be left
    // empty.
    struct Case {
        const char* name;
        std::function<void(CreditSlipTest&)> setUp;
        std::function<void(Json&)> change;
        QStringList present;
        QStringList absent;
    };
    // totalAmount already includes the tip, so a tip of 5.00 on 25.00 gives an Amount of $20.00
    // and leaves Total at $25.00. Suggestions replace the blank lines only when the sale is
    // untipped and has an order type; without the order type both are printed.
    const QList<Case> cases{
        {"untipped sale: lines to write on", {}, {}, {tipRow("Tip", kBlank), tipRow("Total", kBlank)}, {}},
        {"tipped sale: the amounts",
         {},
         [](Json& j) { j["tipAmount"] = 5.0; },
         {pairRow("Amount", "$20.00"), tipRow("Tip", "$5.00"), tipRow("Total", "$25.00")},
         {}},
        {"closed batch fills the amounts in",
         {},
         [](Json& j) { j["isBatchClosed"] = true; },
         {tipRow("Tip", "$0.00"), tipRow("Total", "$25.00")},
         {kBlank}},
        {"void fills the amounts in", {}, [](Json& j) { j["status"] = "Void"; }, {tipRow("Tip", "$0.00")}, {kBlank}},
        {"refund: no tip lines, the copy block stays",
         {},
         [](Json& j) { j["status"] = "Refund"; },
         {centred("(Merchant Copy)")},
         {"Tip", "Total"}},
        {"return likewise", {}, [](Json& j) { j["status"] = "Return"; }, {}, {"Tip", "Total"}},
        {"suggestions stand in for an untipped sale",
         [](CreditSlipTest& t) { t.suggestTips(); },
         {},
         {centred("Tip Suggestion")},
         {tipRow("Tip", kBlank)}},
        {"a tipped sale keeps its lines beside the suggestions",
         [](CreditSlipTest& t) { t.suggestTips(); },
         [](Json& j) { j["tipAmount"] = 5.0; },
         {tipRow("Tip", "$5.00"), centred("Tip Suggestion")},
         {}},
        {"no order type: no suggestions to stand in",
         [](CreditSlipTest& t) { t.suggestTips(); },
         [](Json& j) { j.erase("orderType"); },
         {tipRow("Tip", kBlank), centred("Tip Suggestion")},
         {}},
        {"gratuity above 0", {}, [](Json& j) { j["gratuityAmount"] = 3.0; }, {pairRow("Gratuity", "$3.00")}, {}},
        {"no gratuity row at 0", {}, {}, {}, {"Gratuity"}},
        {"no invoice number: neither number row", {}, [](Json& j) { j["invoiceNumber"] = ""; }, {}, {"#", "Order #"}},
        {"no table: no table row", {}, [](Json& j) { j.erase("tableName"); }, {}, {"Table:", "Guests:"}},
        {"no header text: no header row", [](CreditSlipTest& t) { t.sales.headerText.clear(); }, {}, {}, {"Thanks"}},
        {"no order time: the server alone",
         [](CreditSlipTest& t) { t.sales.showOrderTime = false; },
         {},
         {rightAligned("Server: Ann")},
         {"12/15/26"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Must come before the case's own setUp, which would otherwise be wiped; draw() then
        // stores the result. Without it, settings from one case would leak into the next.
        fresh();
        if (c.setUp) c.setUp(*this);
        // Subtotal 20 and tax 2 keep the suggestion base at 22 or less, under the threshold of 30.
        expectRows(draw(sale(c.change), true, 20, 2), c.present, c.absent);
    }
}

TEST_F(CreditSlipTest, TipSuggestionLinesAndTheirPlace)
{
    suggestTips();
    struct Case {
        const char* name;
        bool tipBeforeTax;
        double subtotal, tax, tip;
        QStringList lines;  // the suggestion block, trimmed
    };
    // The base only picks the form and feeds the percentages; each Total adds the tip to the sale
    // without its tip. Base 30 gives 25 + 2 = 27. Base 30.01 gives 15% = 4.5015, printed as $4.50,
    // and a Total of $29.50. Tax 10.01 on 20 reaches the same 30.01 unless tips are taken before
    // tax. With 5 already tipped, the sale part is 20, so the Totals are 22 and 23.
    const QList<Case> cases{
        {"base at the threshold: amounts with boxes",
         false,
         30,
         0,
         0,
         {"Tip Suggestion", "□ Tip: $2.00 Total: $27.00", "□ Tip: $3.00 Total: $28.00", "□ $__________  $_________",
          "Custom Tip   Total"}},
        {"a cent above: percentages",
         false,
         30.01,
         0,
         0,
         {"Tip Suggestion", "□ 15.0% (Tip: $4.50 Total: $29.50)", "□ 20.0% (Tip: $6.00 Total: $31.00)",
          "□ $__________  $_________", "Custom Tip   Total"}},
        {"tax counts in the base",
         false,
         20,
         10.01,
         0,
         {"Tip Suggestion", "□ 15.0% (Tip: $4.50 Total: $29.50)", "□ 20.0% (Tip: $6.00 Total: $31.00)",
          "□ $__________  $_________", "Custom Tip   Total"}},
        {"tips before tax leave it out",
         true,
         20,
         10.01,
         0,
         {"Tip Suggestion", "□ Tip: $2.00 Total: $27.00", "□ Tip: $3.00 Total: $28.00", "□ $__________  $_________",
          "Custom Tip   Total"}},
        {"tipped: no boxes, no custom tip",
         false,
         30,
         0,
         5,
         {"Tip Suggestion", "Tip: $2.00 Total: $22.00", "Tip: $3.00 Total: $23.00"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Assigned in every case because the fixture is not reset between them.
        tips.isTipBeforeTax = c.tipBeforeTax;
        const QStringList printed = draw(sale([&](Json& j) { j["tipAmount"] = c.tip; }), true, c.subtotal, c.tax);
        QStringList block;
        // Cut to the expected length because the agreement text follows the block on a merchant
        // copy. If the heading is missing, the block stays empty and the comparison fails.
        for (const QString& line : tail(printed, "Tip Suggestion").mid(0, c.lines.size())) block << line.trimmed();
        EXPECT_EQ(block, c.lines) << printed.join('\n').toStdString();
    }

    // Above the signature area, or below it when the setting puts the signature first.
    const auto before = [](const QStringList& l, const QString& a, const QString& b) {
        // The earlier a text stands, the longer the tail that starts with it. A missing text has
        // size 0, so the result can be true only if the first text is on the slip.
        return tail(l, a).size() > tail(l, b).size();
    };
    EXPECT_TRUE(before(draw(sale()), "Tip Suggestion", "I AGREE"));
    printerSetting.signatureBeforeTipSuggestion = true;
    const QStringList signatureFirst = draw(sale());
    EXPECT_TRUE(before(signatureFirst, "(Merchant Copy)", "Tip Suggestion")) << signatureFirst.join('\n').toStdString();
    // The customer copy has no agreement or signature, so its label is the mark to measure from.
    EXPECT_TRUE(before(draw(sale(), false), "(Customer Copy)", "Tip Suggestion"));

    // No suggestions on refunds and voids, nor without the format's tips.
    for (const char* status : {"Refund", "Return", "Void"})
        EXPECT_FALSE(has(draw(sale([&](Json& j) { j["status"] = status; })), "Tip Suggestion")) << status;
    // Turns off only the format's switch; the tip amounts and percentages set by suggestTips()
    // stay in place.
    sales.showTips = false;
    EXPECT_FALSE(has(draw(sale()), "Tip Suggestion"));
    EXPECT_TRUE(draw(sale()).contains(tipRow("Tip", kBlank))) << "the lines come back without the suggestions";
}

TEST_F(CreditSlipTest, EbtSlipsShowBalancesAndNoCopyBlock)
{
    struct Case {
        const char* cardType;
        double food, cash;
        QStringList balances;
    };
    // The card's own balance is printed even at 0, the other one only when it is above 0. Food
    // comes before cash, also on a cash card. A card type that is neither, with both balances at
    // 0, prints no balance row.
    const QList<Case> cases{
        {"food", 0, 0, {"EBT Food Stamp Balance: $0.00"}},
        {"cash", 0, 0, {"EBT Cash Balance: $0.00"}},
        {"food", 0, 7.5, {"EBT Food Stamp Balance: $0.00", "EBT Cash Balance: $7.50"}},
        {"cash", 12.25, 1, {"EBT Food Stamp Balance: $12.25", "EBT Cash Balance: $1.00"}},
        {"other", 0, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.cardType) + " " + std::to_string(c.food) + " " + std::to_string(c.cash));
        const auto ebt = sale([&](Json& j) {
            j["transactionType"] = "ebt";
            j["cardType"] = c.cardType;
            j["ebtFoodBalance"] = c.food;
            j["ebtCashBalance"] = c.cash;
            j["signature"] = "";
        });
        const QStringList merchant = draw(ebt, true);
        // Rows are compared untrimmed, so each balance has to start at the left edge.
        QStringList balances = merchant.filter("EBT ");
        EXPECT_EQ(balances, c.balances);
        // The merchant flag must make no difference here, so the absence checks below need only
        // one of the two slips.
        EXPECT_EQ(merchant, draw(ebt, false)) << "both copies look the same";
        // "Copy)" covers both copy labels, and "Tip" covers the tip line as well as the suggestion
        // heading.
        for (const char* text : {"Copy)", "Signature", "I AGREE", "Tip"}) EXPECT_FALSE(has(merchant, text)) << text;
    }
}
