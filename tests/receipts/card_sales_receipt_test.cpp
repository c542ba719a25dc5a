// The card-order receipt read back from its ESC/POS text: the kinds, payments, balances, card block.
#include "receipts/card_print_fixture.h"

#include "receipt_generator/receipts/card_sales_receipt_builder.h"
#include "services/print_service/current_receipt_context.h"

using namespace receipttest;
using namespace cardprint;
using tillprint::EscReceiptBuilder;

namespace {

// A paid order whose figures the tests reuse: lines of 25.00 and 50.00 make 75.00, and 80.00 in
// cash leaves 5.00 change. The first line carries a cardBalance of 10.00 and the second none, so
// the printed balances come out as 10.00 + 25.00 = 35.00 and 0 + 50.00 = 50.00.
const char* kGiftCards = R"({
  "id": "co-1", "cardOrderType": "gift card", "createdBy": "Ann", "terminal": "Bar 1", "orderStatus": "paid",
  "created": "2026-12-15T18:05:00.000", "subtotalAmount": 75.0, "totalAmount": 75.0, "paidAmount": 80.0,
  "changeAmount": 5.0,
  "paymentList": [{"paymentType": "cash", "paidAmount": 80.0}],
  "detailsList": [
    {"displayedCardNumber": "****1111", "cardNumber": "6000001111", "quantity": 1, "subtotalAmount": 25.0, "cardBalance": 10.0},
    {"displayedCardNumber": "****2222", "cardNumber": "6000002222", "quantity": 2, "subtotalAmount": 50.0}]
})";

// Parses the text anew on each call, so an edit made for one case cannot leak into the next. The
// edit works on the JSON before fromJson, which lets a case replace a whole list or add keys the
// base order lacks.
CardOrder giftCards(const std::function<void(Json&)>& change = {})
{
    Json j = Json::parse(kGiftCards);
    if (change) change(j);
    return CardOrder::fromJson(j);
}

CcTransactionResponse cardPayment()
{
    return CcTransactionResponse::fromJson(Json::parse(R"({"nameOnCard": "JANE Q PUBLIC", "cardNum": "4111111111114242",
        "cardType": "VISA", "authCode": "A1B2C3", "status": "Approved", "saleAmount": 75.0, "totalAmount": 75.0})"));
}

class CardSalesReceiptTest : public ReceiptTest, public PrintedJobs {
public:
    void SetUp() override
    {
        ReceiptTest::SetUp();
        startPrinting();
        // dividedLine and the printer's card and signature settings are not touched here; the
        // tests that need them turn them on themselves, so the base receipt has neither separators
        // between its lines nor a card block.
        sales.showHeader = true;
        sales.showOrderNumber = true;
        sales.orderNumberSize = 12;
        sales.headerText = "Gift shop";
        sales.showCashierInfo = true;
        sales.showOrderTime = true;
        sales.orderTimeSize = 10;
        sales.cashierInfoSize = 10;
        sales.showOrder = true;
        sales.orderItemSize = 10;
        sales.showPaymentInfo = true;
        sales.subtotalSize = 10;
        sales.totalAmtSize = 10;
        sales.showPaymentStatus = true;
        sales.paymentStatusSize = 10;
        sales.showPaymentType = true;
        sales.paymentTypeSize = 10;
        sales.footerText = "Thank you";
        sales.footerTextSize = 10;
    }
    void TearDown() override
    {
        stopPrinting();
        ReceiptTest::TearDown();
    }

    // Returns the non-blank rows of the receipt. The format goes in directly as sales, but
    // printerSetting is not an argument: store() runs on every call, before the context is taken,
    // so a setting changed between two draws can take effect in the second.
    QStringList draw(const CardOrder& order, bool printBalance = true,
                     std::optional<CcTransactionResponse> cc = std::nullopt, bool customer = false)
    {
        const StoreSnapshotPtr s = store();
        EscReceiptBuilder builder;
        printtest::run(CardSalesReceiptBuilder::_getSalesReceiptImage(builder, currentReceiptContext(), sales, order,
                                                                      printBalance, cc, customer));
        QStringList out = lines(builder.bytes());
        // Blank rows go, so row numbers such as printed[2] and printed.mid(3) count printed text
        // and do not shift with the spacing.
        out.removeAll(QString());
        return out;
    }
    static bool has(const QStringList& all, const QString& text)
    {
        return std::any_of(all.begin(), all.end(), [&](const QString& l) { return l.contains(text); });
    }
};

}  // namespace

TEST_F(CardSalesReceiptTest, GiftCardOrderFromHeaderToFooter)
{
    const QStringList printed = draw(giftCards());
    const QString rule(48, QLatin1Char('='));
    // Two item rows and two balance rows carry a masked number. The count is asserted because
    // lineRows[0] and lineRows[1] are read below; the test ends here before a missing row is
    // indexed.
    QStringList lineRows = printed.filter("****");
    ASSERT_EQ(lineRows.size(), 4) << printed.join('\n').toStdString();
    EXPECT_EQ(printed.mid(0, 2), (QStringList{centred("Gift Card"), centred("Gift shop")}));
    EXPECT_TRUE(printed[2].startsWith("12/15/26 06:05 PM") && printed[2].contains("T: Bar 1") &&
                printed[2].endsWith("Server: Ann"))
        << printed[2].toStdString();
    // One comparison pins the order of everything after the date row. The two item rows are taken
    // from the output itself, so here they prove their place and the checks below prove their
    // text. A single cash payment goes straight from Cash to Change, without a Total Paid row
    // between.
    EXPECT_EQ(printed.mid(3), (QStringList{
                                  rule,
                                  // One card: no quantity; two: the quantity.
                                  lineRows[0],
                                  lineRows[1],
                                  rule,
                                  amountRow("Subtotal", "$75.00"),
                                  amountRow("Total", "$75.00"),
                                  rule,
                                  amountRow("Cash", "$80.00"),
                                  amountRow("Change", "$5.00"),
                                  centred("Paid - Cash"),
                                  amountRow("****1111 Balance", "$35.00"),
                                  amountRow("****2222 Balance", "$50.00"),
                                  rule,
                                  centred("Thank you"),
                              }))
        << printed.join('\n').toStdString();
    // The quantity takes the first four columns: blank for 1, and the digit with three blanks for
    // 2.
    EXPECT_TRUE(lineRows[0].startsWith("    ****1111") && lineRows[0].endsWith("$25.00")) << lineRows[0].toStdString();
    EXPECT_TRUE(lineRows[1].startsWith("2   ****2222") && lineRows[1].endsWith("$50.00")) << lineRows[1].toStdString();
}

TEST_F(CardSalesReceiptTest, KindsTable)
{
    struct Case {
        const char* type;
        QString title, description;
        std::optional<std::pair<QString, double>> balance;  // for a line of 30.00 on balances of 10.00
    };
    // Gift card and membership balances grow by the sale: 10 + 30 = 40. A house account pay-off
    // lowers the balance and stops at zero: 10 - 30 would be -20 and gives 0.0. An empty type is
    // treated like an unknown one and has no balance.
    const QList<Case> cases{
        {"gift card", "Gift Card", "****9", std::pair{QString("****9 Balance"), 40.0}},
        {"certificate", "Certificate", "****9", std::nullopt},
        {"membership", "Membership", "Membership Reload", std::pair{QString("Member Balance"), 40.0}},
        {"house account", "House Account", "House Account Pay-off", std::pair{QString("House Account Balance"), 0.0}},
        {"tip jar", "Rez'i Ruzuvuzid", "Protection Fee", std::nullopt},
        {"", "Rez'i Ruzuvuzid", "Protection Fee", std::nullopt},
    };
    CardOrderDetail line;
    line.displayedCardNumber = "****9";
    line.subtotalAmount = 30;
    line.cardBalance = 10;
    line.accountBalance = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        EXPECT_EQ(CardSalesReceiptBuilder::title(c.type), c.title);
        EXPECT_EQ(CardSalesReceiptBuilder::description(c.type, line), c.description);
        EXPECT_EQ(CardSalesReceiptBuilder::balance(c.type, line), c.balance);
        const QStringList printed = draw(giftCards([&](Json& j) { j["cardOrderType"] = c.type; }));
        EXPECT_EQ(printed.first(), centred(c.title));
        // The order has two lines, so a kind with a balance prints two such rows, whatever the
        // wording of its label. The condition tests whether the optional holds a pair, so the
        // house account's 0.0 still counts as a balance.
        EXPECT_EQ(printed.filter("Balance").size(), c.balance ? 2 : 0) << printed.join('\n').toStdString();
    }
    // A pay-off within the account's balance leaves the rest.
    line.accountBalance = 100;
    // 100 - 30 = 70: the house account is reckoned from accountBalance, as cardBalance is still 10
    // here.
    EXPECT_EQ(CardSalesReceiptBuilder::balance("house account", line)->second, 70.0);
    EXPECT_FALSE(has(draw(giftCards(), false), "Balance")) << "balances only when asked";
}

TEST_F(CardSalesReceiptTest, PaymentsStatusAndVoid)
{
    // Each edit starts from the paid order above, so a field it does not name keeps its value. The
    // void case leaves orderStatus at "paid" and still reads Void because of its void fields; the
    // open case leaves paidAmount at 80.00 and still has no Total Paid row.
    const QList<RowCase> cases{
        {"one payment: change, no total paid",
         {},
         {amountRow("Change", "$5.00"), centred("Paid - Cash")},
         {"Total Paid"}},
        {"two payments",
         [](Json& j) {
             j["paymentList"] =
                 Json::parse(R"([{"paymentType":"cash","paidAmount":40},{"paymentType":"cash","paidAmount":40}])");
         },
         {amountRow("Total Paid", "$80.00"), amountRow("Change", "$5.00"), centred("Paid - Multi-payment")},
         {}},
        {"no payment: open order",
         [](Json& j) {
             j["paymentList"] = Json::array();
             j["orderStatus"] = "open";
         },
         {centred("Unpaid")},
         {"Total Paid"}},
        {"unknown status", [](Json& j) { j["orderStatus"] = "lost"; }, {centred("Error - Cash")}, {}},
        {"voided",
         [](Json& j) {
             j["voidBy"] = "Bo";
             j["voidReason"] = "typo";
         },
         {centred("———Void Order———"), "Void Reason: typo", centred("Void"), amountRow("Total", "$75.00")},
         {"Change", "Cash", "Balance", "Paid"}},
        {"customer",
         [](Json& j) {
             j["customerName"] = "Kim";
             j["customerPhone"] = "555-0101";
         },
         {"Name: Kim", "Phone: 555-0101"},
         {}},
    };
    for (const RowCase& c : cases) {
        SCOPED_TRACE(c.name);
        expectRows(draw(giftCards(c.change)), c.present, c.absent);
    }

    // Separators between lines, and the gift-card signature line.
    sales.dividedLine = true;
    printerSetting.reqGiftCardSignature = true;
    const QStringList printed = draw(giftCards());
    // Items print ahead of balances, so the first row with ****1111 is the item. Without
    // dividedLine the second item follows it directly, as the first test shows; here a rule comes
    // between.
    const qsizetype first = printed.indexOf(printed.filter("****1111").first());
    EXPECT_EQ(printed[first + 1], QString(48, QLatin1Char('=')));
    EXPECT_TRUE(printed.contains(centred("I AGREE TO PAY THE ABOVE TOTAL AMOUNT")));
    EXPECT_TRUE(printed.contains(centred("Signature")));
}

TEST_F(CardSalesReceiptTest, CardBlockAsCustomerOrMerchantCopy)
{
    // Drawn before the switch is turned on: the payment is passed in, yet the block stays off the
    // receipt.
    EXPECT_FALSE(has(draw(giftCards(), true, cardPayment()), "VISA")) << "only with the card block setting";
    printerSetting.ccInSalesReceipt = true;
    const QStringList merchant = draw(giftCards(), true, cardPayment(), false);
    for (const QString& line :
         {pairRow("Name", "JANE Q PUBLIC"), pairRow("Account", "XXXX4242"), pairRow("Card Type", "VISA"),
          pairRow("Auth Code", "A1B2C3"), pairRow("Transaction Type", "Approved"), pairRow("Amount", "$75.00"),
          centred("Signature"), centred("(Merchant Copy)")})
        EXPECT_TRUE(merchant.contains(line)) << line.toStdString() << "\n" << merchant.join('\n').toStdString();
    // Looks for the last ten digits of the number, so a mask that hid just the first six would
    // fail too.
    EXPECT_FALSE(has(merchant, "1111114242")) << "never the full card number";
    const QStringList customer = draw(giftCards(), true, cardPayment(), true);
    EXPECT_TRUE(customer.contains(centred("(Customer Copy)")));
    EXPECT_FALSE(has(customer, "Signature"));
    EXPECT_EQ(customer.last(), centred("Thank you"));
}

TEST_F(CardSalesReceiptTest, QueuedUnderThePrinterOrItsSystemName)
{
    Printer usb = printer;
    usb.id = "p3";
    usb.name = "Till";
    extraPrinters = {usb};
    store();
    EXPECT_TRUE(printtest::run(CardSalesReceiptBuilder::printSalesReceipt(
        currentReceiptContext(), option("p1", device.host()), giftCards(), true, true)));
    EXPECT_EQ(jobs(1).size(), 1);
    EXPECT_EQ(logs.filter("[Kitchen 1(" + device.host() + ")] Card Order Receipt Print job created: ").size(), 1);

    const qsizetype before = usbJobs();
    printtest::run(
        CardSalesReceiptBuilder::printSalesReceiptUSB(currentReceiptContext(), option("p3", "USB"), giftCards(), true));
    EXPECT_EQ(usbJobs(), before + 1) << "one part: the picture is not cut";
    EXPECT_EQ(logs.filter("[Till(USB)] Card Order Receipt Print job created: ").size(), 1);

    // No format: nothing printed, nothing said; a refused job is a failure.
    logs.clear();
    // Renaming the format leaves the printer without one; store() has to run again for the change
    // to be seen.
    sales.id = "other";
    store();
    EXPECT_FALSE(printtest::run(CardSalesReceiptBuilder::printSalesReceipt(
        currentReceiptContext(), option("p1", device.host()), giftCards(), true, true)));
    printtest::run(
        CardSalesReceiptBuilder::printSalesReceiptUSB(currentReceiptContext(), option("p3", "USB"), giftCards(), true));
    EXPECT_TRUE(logs.isEmpty());
    EXPECT_EQ(usbJobs(), before + 1);
    // The id goes back first, so the next failure comes from the empty address and not from a
    // missing format.
    sales.id = "s1";
    store();
    EXPECT_FALSE(printtest::run(CardSalesReceiptBuilder::printSalesReceipt(currentReceiptContext(), option("p1", ""),
                                                                           giftCards(), true, true)));
    EXPECT_EQ(logs.filter("Card Order Receipt Print job failed").size(), 1);
}
