// The sales receipt read back from its ESC/POS text, for fixture orders.
#include "receipts/receipt_fixture.h"

#include "receipt_generator/receipts/sales_receipt_builder.h"
#include "services/print_service/current_receipt_context.h"
#include "tillprint/builder/image_receipt_builder.h"
#include "utils/log_service.h"

using namespace receipttest;
using tillprint::EscReceiptBuilder;

namespace {

// GoogleTest builds a new fixture object for each test, so a test may change sales, tips or
// printer freely. A test that draws several variants has to undo its own changes between them.
class SalesReceiptTest : public ReceiptTest {
public:
    void SetUp() override
    {
        // The base set-up has to run first, because the assignments below replace parts of the
        // state it leaves behind.
        ReceiptTest::SetUp();
        sales.showOrderNumber = true;
        sales.showOrderType = true;
        sales.orderNumberSize = 12;
        sales.showStoreInfo = true;
        sales.storeInfoSize = 10;
        sales.showOrderTime = true;
        sales.showCashierInfo = true;
        sales.orderTimeSize = 10;
        sales.cashierInfoSize = 10;
        sales.showOrder = true;
        sales.orderItemSize = 12;
        sales.modificationSize = 10;
        sales.showPaymentInfo = true;
        sales.subtotalSize = 10;
        sales.totalAmtSize = 12;
        sales.showPaymentType = true;
        sales.paymentTypeSize = 12;
        sales.footerText = "Thank you";
        sales.footerTextSize = 10;
        sales.unpaidFooterText = "Please pay";
        sales.unpaidFooterTextSize = 10;

        // Both names of the wings are equal and the receipt prints them once, while the cola's two
        // different names take two rows.
        auto wings = item(1, {{1, "Spicy wings with rice"}, {2, "Spicy wings with rice"}});
        auto cola = item(2, {{1, "Cola"}, {2, "可樂"}});
        cola->isFoodStampItem = true;
        auto secret = item(3, {{1, "Staff meal"}});
        // Category 30 is the key under which the hidden category is stored below. It takes the
        // staff meal off the receipt and also out of the item count.
        secret->menuCategoryID = 30;
        MenuCategory hidden;
        hidden.showOnSalesReceipt = false;
        categories.insert(30, hidden);
        menuItems = {wings, cola, secret};
    }

    // Returns the receipt as text rows. The customer flag picks the customer copy of a card
    // receipt; false gives the merchant copy.
    QStringList draw(const Order& order, std::optional<CcTransactionResponse> cc = std::nullopt, bool customer = false)
    {
        // store() has to come before currentReceiptContext(), which picks up the snapshot it
        // installs. Calling it in each draw lets changes made to the fixture since the last draw
        // reach the receipt, and the local pointer keeps the snapshot owned while the receipt is
        // drawn.
        const StoreSnapshotPtr s = store();
        EscReceiptBuilder builder;
        printtest::run(SalesReceiptBuilder::_getSalesReceiptImage(builder, currentReceiptContext(), printer, sales,
                                                                  order, cc, customer, true));
        return lines(builder.bytes());
    }
    // Draws as draw() does, without a card and not as a customer copy, but keeps the decoded
    // commands. QR codes can be checked there as data rather than as rows of text.
    esc::Decoded decoded(const Order& order)
    {
        const StoreSnapshotPtr s = store();
        EscReceiptBuilder builder;
        printtest::run(SalesReceiptBuilder::_getSalesReceiptImage(builder, currentReceiptContext(), printer, sales,
                                                                  order, std::nullopt, false, true));
        return esc::decode(builder.bytes());
    }
};

// The sums matter to the rows expected below: 18.00 + 2.50 = 20.50 before tax, and 20.50 + 1.82 =
// 22.32 in total. The deleted line's 5.00 is not in the subtotal, and the inclusive City tax of
// 0.50 is not added on top.
const char* kPaidOrder = R"({
  "id": "42", "orderNumber": "57", "orderType": "stay", "tableName": "T4", "numOfGuest": 2,
  "orderStatus": "paid", "serverName": "Ann", "created": "2026-12-15T18:05:00.000",
  "seatList": [
    {"seat": 0, "detailsList": [
      {"id": "a", "menuItemID": 1, "quantity": 2, "subtotalAmount": 18.0, "orderType": "stay",
       "modifierList": [{"modifierItemID": 7, "quantity": 1, "totalAmount": 1.5},
                        {"modifierItemID": 8, "quantity": 2}]},
      {"id": "h", "menuItemID": 3, "quantity": 1, "subtotalAmount": 0, "orderType": "stay"}]},
    {"seat": 1, "detailsList": [
      {"id": "b", "menuItemID": 2, "quantity": 1, "subtotalAmount": 2.5, "note": "no ice", "orderType": "to go"},
      {"id": "d", "menuItemID": 2, "quantity": 2, "subtotalAmount": 5.0, "deletedBy": "Ann", "orderType": "stay"}]}],
  "subtotalAmount": 20.5, "totalTaxAmount": 1.82, "totalAmount": 22.32, "paidAmount": 22.32,
  "taxList": [{"name": "Tax", "taxRate": 8.875, "amount": 1.82}, {"name": "City", "amount": 0.5, "inclusiveTax": true}],
  "paymentList": [{"paymentType": "cash", "paidAmount": 22.32}]
})";

// The JSON is parsed afresh on each call and edited before Order::fromJson, so one caller's change
// cannot reach another's order.
Order paidOrder(const std::function<void(Json&)>& change = {})
{
    Json j = Json::parse(kPaidOrder);
    // Calling an empty std::function throws, so the test is needed for the default argument and
    // for table cases that leave the change as {}.
    if (change) change(j);
    return Order::fromJson(j);
}

}  // namespace

TEST_F(SalesReceiptTest, PaidTableOrderFromHeadingToFooter)
{
    // The whole list is compared, so an extra, missing or moved row fails. Rows are 48 columns
    // wide and a Chinese character takes two: "Dine-in 堂食" is 8 + 4 = 12 wide and gets (48 - 12) /
    // 2 = 18 leading blanks. The item count is 2 + 1 + 2 = 5, with the hidden staff meal left out.
    EXPECT_EQ(draw(paidOrder()),
              (QStringList{
                  "                      #57",
                  "                  Dine-in 堂食",
                  "                   Café-桌12",
                  "                   1 Main St",
                  "              Springfield IL 62701",
                  "                    555-0100",
                  "Table: T4                              Guests: 2",
                  "12/15/26 06:05 PM                    Server: Ann",
                  "================================================",
                  "                     Shared",
                  // The hidden category's line is left out; the price is the line's, options unpriced.
                  "2   Spicy wings with rice                 $18.00",
                  "      Extra cheese 加芝士 Onion x2",
                  "                     Seat 1",
                  // The food-stamp mark stands in its own slot, the name keeps its first letters.
                  "  F Cola                                   $2.50",
                  "    可樂",
                  "",
                  "    ※ To Go 外帶",
                  "    * no ice",
                  "================================================",
                  // The deleted line prints nothing but its quantity counts.
                  "Items: 5               Subtotal           $20.50",
                  "                            Tax            $1.82",
                  "               City  (Included)            $0.50",
                  "                          Total           $22.32",
                  "================================================",
                  "                  Paid - Cash",
                  "                   Thank you",
                  "              Powered by Korvessa",
              }));
}

TEST_F(SalesReceiptTest, RowsThatDependOnTheOrderAndFormat)
{
    // setUp changes the fixture and change edits the order's JSON; either may be empty. Rows in
    // present and absent are matched whole, blanks included, so an absent row must be spelled
    // exactly as it would print or its check can never fail.
    struct Case {
        const char* name;
        std::function<void(SalesReceiptTest&)> setUp;
        std::function<void(Json&)> change;
        QStringList present;
        QStringList absent;
    };
    const QList<Case> cases{
        {"reprint mark with two blanks",
         {},
         [](Json& j) {
             // The number in brackets is printCount as it stands, and isReprint picks the word in
             // front of it. The next case leaves that flag out and gets "Duplicate".
             j["printCount"] = 2;
             j["isReprint"] = true;
         },
         {rightAligned("Reprint  (2)")},
         {}},
        {"duplicate when not a reprint",
         {},
         [](Json& j) { j["printCount"] = 1; },
         {rightAligned("Duplicate  (1)")},
         {}},
        {"single shared seat has no heading",
         {},
         [](Json& j) { j["seatList"].erase(1); },
         {"Items: 2" + amountRow("Subtotal", "$20.50").mid(8)},
         {centred("Shared")}},
        {"long names wrap between words",
         [](SalesReceiptTest& t) { t.menuItems[0]->nameList[0].localName = "Spicy wings with rice and extra sauce"; },
         {},
         {"2   Spicy wings with rice and             $18.00", "    extra sauce"},
         {}},
        {"no order number: no type, platform or due rows",
         [](SalesReceiptTest& t) { t.sales.showOrderNumber = false; },
         [](Json& j) {
             // showOrderType is still true from SetUp, yet the "Dine-in" row has to go as well:
             // the order number switch governs the type row too.
             j["origin"] = "Online Order";
             j["originPlatform"] = "korvessa";
             j["timeDue"] = "2026-12-15T19:00:00.000";
         },
         {},
         {centred("#57"), centred("Dine-in 堂食")}},
        {"online order: platform once per distinct label, external number, due time",
         {},
         [](Json& j) {
             // The heading shows the platform's own number A12 between dashes, the status as a
             // word, and the due time with its weekday on a 12-hour clock, so 19:00 becomes 7:00
             // PM.
             j["origin"] = "Online Order";
             j["originPlatform"] = "catering";
             j["originOrderNumber"] = "A12";
             j["timeDue"] = "2026-12-15T19:00:00.000";
             j["originStatus"] = "scheduled";
         },
         // Size 16 rows take 24 columns on the text printer.
         {centred("***Catering 團體餐***", 24), centred("———#A12———", 24), centred("Scheduled", 24),
          centred("12/15/26 Tue 7:00 PM", 24)},
         {}},
        {"discounts shown: item subtotal then discounted subtotal",
         [](SalesReceiptTest& t) { t.displayDiscount = true; },
         [](Json& j) {
             // The order's subtotal already has the item discount taken off. The receipt works
             // back to 20.00 + 2.00 = 22.00 for the item subtotal, then takes off the order
             // discount for the second one: 20.00 - 1.00 = 19.00.
             j["subtotalAmount"] = 20.0;
             j["itemDiscountAmount"] = 2.0;
             j["orderDiscountAmount"] = 1.0;
             j["totalDiscountAmount"] = 3.0;
             j["discountList"] = Json::parse(R"([{"name":"Happy hour","amount":1.0}])");
         },
         {"Items: 5" + amountRow("Item Subtotal", "$22.00").mid(8), amountRow("Item Discount", "-$2.00"),
          amountRow("Happy hour", "-$1.00"), amountRow("Subtotal", "$19.00")},
         {}},
        {"card price and surcharge: a paid order follows dualPrices",
         [](SalesReceiptTest& t) {
             // Adjustment type 0 gives the card price rows here; the case further down uses type 2
             // and expects no cash price row.
             t.tips.paymentAdjustmentType = 0;
             t.tips.ccSurchargeValue = 4;
             t.tips.ccSurchargeDisplayName = "Card fee";
             t.sales.showSurchargePaymentInfo = true;
             t.sales.paidShowSurchargePaymentInfo = true;
             t.sales.dualPrices = "detail";
         },
         [](Json& j) {
             // The tips are left out of the surcharge base but stay in the price: 70.00 + 2.40 =
             // 72.40. The order's subtotal is still 20.50, so the cash price has to come from
             // totalAmount and not from adding up the lines.
             j["totalAmount"] = 70.0;
             j["tipsAmount"] = 10.0;
             j["taxList"] = Json::array();
         },
         // 4 % of 70.00 less 10.00 of tips.
         {amountRow("Card fee", "$2.40"), amountRow("Credit Card Price / 信用卡費用", "$72.40"),
          amountRow("Cash Price / 現金費用", "$70.00")},
         {}},
        {"the card surcharge is cut to cents, not rounded",
         [](SalesReceiptTest& t) {
             t.tips.paymentAdjustmentType = 0;
             // This rate is chosen so that cutting and rounding differ: 3.456 is cut to 3.45,
             // while the nearest cent would be 3.46. The card price follows the cut value, 100.00
             // + 3.45 = 103.45.
             t.tips.ccSurchargeValue = 3.456;
             t.tips.ccSurchargeDisplayName = "Card fee";
             t.sales.showSurchargePaymentInfo = true;
             t.sales.paidShowSurchargePaymentInfo = true;
             t.sales.dualPrices = "detail";
         },
         [](Json& j) {
             j["totalAmount"] = 100.0;
             j["tipsAmount"] = 0.0;
             j["taxList"] = Json::array();
         },
         // 3.456 % of 100.00 is 3.456.
         {amountRow("Card fee", "$3.45"), amountRow("Credit Card Price / 信用卡費用", "$103.45")},
         {amountRow("Card fee", "$3.46")}},
        {"no card price lines without a price adjustment",
         [](SalesReceiptTest& t) {
             // Both surcharge switches are on, so they are not what keeps the row away. The amount
             // in the absent row is the order's unchanged total of 22.32.
             t.tips.paymentAdjustmentType = 2;
             t.sales.showSurchargePaymentInfo = true;
             t.sales.paidShowSurchargePaymentInfo = true;
         },
         {},
         {},
         {amountRow("Cash Price / 現金費用", "$22.32")}},
        {"payments, total paid, change and multi-payment",
         [](SalesReceiptTest& t) {
             t.sales.showPaymentStatus = true;
             t.sales.paymentStatusSize = 10;
         },
         [](Json& j) {
             // The two payments add up to the total paid, 20.00 + 2.32 = 22.32. The gift card
             // shows the last four characters of its number and what is left after this payment:
             // 10.00 - 2.32 = 7.68. With more than one payment the status names no single type.
             j["paymentList"] = Json::parse(R"([{"paymentType":"cash","paidAmount":20.0},
                 {"paymentType":"gift card","paidAmount":2.32,"giftCardNumber":"6001234","giftCardBalance":10.0}])");
             // A change of zero still gets its row, as $0.00.
             j["changeAmount"] = 0.0;
         },
         {amountRow("Cash", "$20.00"), amountRow("Total Paid", "$22.32"), amountRow("Change", "$0.00"),
          centred("Paid - Multi-payment"), pairRow("Gift Card #", "1234"), pairRow("Balance", "$7.68")},
         {}},
        {"unpaid footer",
         {},
         [](Json& j) {
             // paidAmount stays at 22.32, yet the receipt has to say "Unpaid" and swap the footer
             // text. The "Powered by" row stays in both states.
             j["orderStatus"] = "open";
             j["paymentList"] = Json::array();
         },
         {centred("Unpaid"), centred("Please pay"), centred("Powered by Korvessa")},
         {centred("Thank you")}},
        {"percentage tip suggestion above the threshold",
         [](SalesReceiptTest& t) {
             // Tips are rounded to the nearest cent, unlike the card surcharge: 15 % of 22.32 is
             // 3.348, printed as 3.35, and 22.32 + 3.35 = 25.67. For 12.5 % it is 2.79 and 25.11.
             t.sales.showTips = true;
             t.tips.tipsThreshold = 10;
             t.tips.tip1Perc = 15;
             t.tips.tip2Perc = 12.5;
         },
         {},
         // A base of 22.32 above the threshold: percentages of it, added to the total without tip.
         {centred("Tip Suggestion"), centred("15.0% (Tip: $3.35 Total: $25.67)"),
          centred("12.5% (Tip: $2.79 Total: $25.11)")},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SalesReceiptTest& self = *this;
        // All cases share this one fixture object, so what a case may change is copied before its
        // setUp runs and put back at the end of the round. A case that touches another member
        // needs a save and a restore here too.
        const SalesReceipt savedSales = sales;
        const TipsSetting savedTips = tips;
        // The names are copied by value because the case changes the item behind the pointer;
        // saving menuItems would keep the same changed item.
        const auto savedNames = menuItems[0]->nameList;
        if (c.setUp) c.setUp(self);
        const QStringList printed = draw(paidOrder(c.change));
        // EXPECT checks carry on after a failure, so the restore below is still reached and the
        // remaining cases run with clean settings.
        for (const QString& line : c.present)
            EXPECT_TRUE(printed.contains(line)) << "missing [" << line.toStdString() << "] in\n"
                                                << printed.join('\n').toStdString();
        for (const QString& line : c.absent) EXPECT_FALSE(printed.contains(line)) << line.toStdString();
        sales = savedSales;
        tips = savedTips;
        displayDiscount = false;
        menuItems[0]->nameList = savedNames;
    }
}

TEST_F(SalesReceiptTest, QrCodeCarriesUtf8AndFollowsItsConditions)
{
    sales.showBarcode = true;
    // The list holds order type ids, not the names that orders carry, so the name is looked up
    // first.
    sales.barcodeOrderTypeList = {*orderTypeIdOf("stay")};
    const esc::Decoded paid = decoded(paidOrder());
    // A fatal check, because first() on the next line needs a list that is not empty.
    ASSERT_EQ(paid.all<esc::Qr>().size(), 1);
    // The code carries the order's id 42, not its number 57, then a comma and the name from the
    // heading. Bytes are compared, so an encoding other than UTF-8 would fail on the é and the 桌.
    EXPECT_EQ(paid.all<esc::Qr>().first().data, QStringLiteral("42,Café-桌12").toUtf8());

    EXPECT_TRUE(decoded(paidOrder([](Json& j) { j["customerID"] = "c-1"; })).all<esc::Qr>().isEmpty())
        << "a customer's order gets no code";
    EXPECT_TRUE(decoded(paidOrder([](Json& j) { j["orderStatus"] = "open"; })).all<esc::Qr>().isEmpty())
        << "unpaid orders only when the format says so";
    // This switch stays on for the check after it, which is about a paid order and does not depend
    // on it.
    sales.unpaidShowBarcode = true;
    EXPECT_EQ(decoded(paidOrder([](Json& j) { j["orderStatus"] = "open"; })).all<esc::Qr>().size(), 1);
    // The type of the order decides, not that of its lines: the unchanged order also has a "to go"
    // line and still gets its code.
    EXPECT_TRUE(decoded(paidOrder([](Json& j) { j["orderType"] = "to go"; })).all<esc::Qr>().isEmpty())
        << "order types outside the list get none";
}

TEST_F(SalesReceiptTest, CardBlockAndCopies)
{
    printerSetting.ccInSalesReceipt = true;
    CcTransactionResponse cc;
    cc.nameOnCard = "ANN LEE";
    cc.cardNum = "4242";
    cc.cardType = "VISA";
    cc.authCode = "A1";
    cc.status = "Approved";
    // The three amount rows have to agree: 22.32 + 5.00 of tip = 27.32.
    cc.totalAmount = 27.32;
    cc.tipAmount = 5;
    const Order order =
        paidOrder([](Json& j) { j["paymentList"] = Json::parse(R"([{"paymentType":"credit","paidAmount":27.32}])"); });

    // The response holds just the last four digits; the receipt puts XXXX in front of them.
    const QStringList merchant = draw(order, cc, false);
    for (const QString& line : {pairRow("Account", "XXXX4242"), pairRow("Amount", "$22.32"), pairRow("Tip", "$5.00"),
                                pairRow("Total", "$27.32"), centred("Signature"), centred("(Merchant Copy)")})
        EXPECT_TRUE(merchant.contains(line)) << line.toStdString() << "\n" << merchant.join('\n').toStdString();

    const QStringList customer = draw(order, cc, true);
    EXPECT_TRUE(customer.contains(centred("(Customer Copy)")));
    EXPECT_FALSE(customer.contains(centred("Signature")));

    // The same response is turned into an EBT one, so this part has to stay after both card copies
    // are drawn.
    cc.transactionType = "ebt";
    cc.cardType = "food";
    cc.ebtFoodBalance = 12.5;
    const QStringList ebt = draw(order, cc, false);
    EXPECT_TRUE(ebt.contains("EBT Food Stamp Balance: $12.50"));
    EXPECT_FALSE(ebt.contains(centred("(Merchant Copy)"))) << "no signature for EBT";
}

TEST_F(SalesReceiptTest, PrintingQueuesOrRefusesWithALogLine)
{
    QStringList logs;
    // The sink holds a reference to the local list. It has to be taken out again before the test
    // returns, or a later log line would write to a destroyed list; the checks in between are
    // therefore ones that do not leave the test on failure.
    LogService::setSink([&](const QString& level, const QString& line) { logs << level + ": " + line; });
    store();
    PosTerminalLocalPrinterSettingOption option;
    option.id = "p1";
    // Text that is not an address makes the pool refuse the job, so the test needs no printer.
    option.ip = "not-an-address";
    // The refusal does not show in the returned text, which stays empty; it is reported through
    // the log alone. A missing format, further down, is both returned and logged.
    EXPECT_EQ(printtest::run(SalesReceiptBuilder::printSalesReceipt(currentReceiptContext(), option, paidOrder(),
                                                                    std::nullopt, false, true)),
              "");
    EXPECT_TRUE(logs.contains(
        "error: [Kitchen 1(not-an-address)] Sales Receipt Print job failed: the printer pool refused the job"))
        << logs.join('\n').toStdString();

    printer.virtualReceiptID = "none";
    // Installs the snapshot again, so that the changed virtualReceiptID is what the next print
    // call finds.
    store();
    EXPECT_EQ(printtest::run(SalesReceiptBuilder::printSalesReceipt(currentReceiptContext(), option, paidOrder(),
                                                                    std::nullopt, false, true)),
              "No Sales Printer Format");
    EXPECT_TRUE(logs.contains("info: [SalesReceipt - Kitchen 1] No Sales Printer Format"));
    LogService::setSink({});
}

TEST_F(SalesReceiptTest, PictureForSystemPrinters)
{
    store();
    EXPECT_FALSE(printtest::run(SalesReceiptBuilder::getSalesReceiptImageForWinKiosk(
        currentReceiptContext(), paidOrder(), std::nullopt, std::nullopt)))
        << "no self-order printer";
    printer.selfOrderPrinter = true;
    store();
    const std::optional<QString> picture = printtest::run(SalesReceiptBuilder::getSalesReceiptImageForWinKiosk(
        currentReceiptContext(), paidOrder(), std::nullopt, std::nullopt));
    // Fatal, because the picture is dereferenced next. The text is base64 of a PNG, hence plain
    // ASCII, and toLatin1() loses nothing.
    ASSERT_TRUE(picture);
    const QImage image = QImage::fromData(QByteArray::fromBase64(picture->toLatin1()), "PNG");
    // The width has to be exact, while the height grows with the rows and gets a lower bound. Data
    // that does not decode gives a null image of width 0 and fails here.
    EXPECT_EQ(image.width(), 576);
    EXPECT_GT(image.height(), 300);
}

// A context made by hand draws the receipt with nothing installed for the process: no store
// snapshot, no stored branch, no logo. Its bytes are those of the context the print service makes.
TEST_F(SalesReceiptTest, AContextAloneDrawsTheSameReceiptWithNothingInstalled)
{
    sales.showBarcode = true;
    sales.showLogo = true;
    // Held to the end of the test: the snapshot is used again after dropStore() has taken it away
    // from the process.
    const StoreSnapshotPtr s = store();
    const Order order = paidOrder();
    // This lambda hides the fixture's draw() on purpose of the check: that one calls store() and
    // would install again what the test removes.
    const auto draw = [&](const ReceiptContext& context) {
        EscReceiptBuilder builder;
        printtest::run(SalesReceiptBuilder::_getSalesReceiptImage(builder, context, printer, sales, order, std::nullopt,
                                                                  false, true));
        return builder.bytes();
    };
    // The reference bytes have to be taken while the store and the branch are still installed.
    const QByteArray installed = draw(currentReceiptContext());

    dropStore();
    LocalStorage::setBranch(std::nullopt);
    // Without these two checks a leftover snapshot or branch could feed the receipt, and the
    // comparison below would prove nothing.
    ASSERT_EQ(currentStoreSnapshot(), nullptr);
    ASSERT_FALSE(LocalStorage::branch());
    ReceiptContext alone;
    alone.snapshot = s;
    alone.preferences.branch = branch();
    EXPECT_EQ(draw(alone), installed);
    // Equal bytes alone could also mean two receipts lacking the same heading, so the name from
    // the branch is looked for as well.
    const QStringList printed = lines(draw(alone));
    EXPECT_TRUE(printed.contains("                   Café-桌12")) << printed.join('\n').toStdString();

    // The logo is the context's: a picture goes out above the order number.
    alone.logo = printtest::base64Png(printtest::filled(40, 20, Qt::black));
    // showLogo was on for the earlier drawings too, but their context had no picture. The three
    // bytes checked below are the ESC/POS command GS v 0, which starts a raster image.
    const QByteArray withLogo = draw(alone);
    EXPECT_GT(withLogo.size(), installed.size());
    EXPECT_TRUE(withLogo.contains(QByteArray("\x1d\x76\x30", 3))) << "a raster picture";

    // Without a snapshot the receipt cannot be drawn, whatever the process holds.
    EXPECT_THROW(draw(ReceiptContext{}), CacheNotReady);
}
