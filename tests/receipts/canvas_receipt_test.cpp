// Receipts drawn as pictures for built-in printers, checked on the painted picture: its width per
// paper size, rows appearing where they should, and nothing of one receipt leaking into the next.
#include "receipts/receipt_fixture.h"

#include <QImage>

#include "models/general/pos_terminal_setting/pos_terminal_setting.h"
#include "receipt_generator/canvas/print_utils.h"
#include "services/print_service/current_receipt_context.h"

using namespace receipttest;

namespace {

// Text that does not decode gives a null image, whose width and height are 0, so size checks fail
// on it instead of crashing.
QImage decodePicture(const QString& base64)
{
    return QImage::fromData(QByteArray::fromBase64(base64.toLatin1()), "PNG");
}

// Reads the row as 32-bit pixels, so the image must be in a 32-bit format. A pixel is ink when its
// grey value is below 128, which leaves pale edge pixels out.
bool inked(const QImage& image, int y)
{
    const QRgb* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = 0; x < image.width(); ++x)
        if (qGray(row[x]) < 128) return true;
    return false;
}

// Rows of ink separated by white: one per printed row of text, rule or picture.
int bands(const QImage& image)
{
    int count = 0;
    bool inside = false;
    for (int y = 0; y < image.height(); ++y) {
        const bool ink = inked(image, y);
        // Counts only the step from white to ink: ink on rows 3 to 5 and again on row 9 gives 2.
        // Printed rows that touch with no white row between them count as one band.
        if (ink && !inside) ++count;
        inside = ink;
    }
    return count;
}

// The widest dark run on any row: a rule across the paper shows as one.
int widestRun(const QImage& image)
{
    int best = 0;
    for (int y = 0; y < image.height(); ++y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        int run = 0;
        for (int x = 0; x < image.width(); ++x) {
            // Any light pixel sets the run back to 0, so dashes or letters never add up to a rule.
            run = qGray(row[x]) < 128 ? run + 1 : 0;
            best = std::max(best, run);
        }
    }
    return best;
}

int blankRowsAtFoot(const QImage& image)
{
    // Walks up from the last row to the first inked one; a wholly white picture gives its full
    // height.
    int n = 0;
    for (int y = image.height() - 1; y >= 0 && !inked(image, y); --y) ++n;
    return n;
}

// The base order of these tests: one line of two pieces of item 1 at seat 1, 10 plus 0.8 tax,
// still open. Tests copy the order and change the copy, so each difference in the picture comes
// from that change.
const char* kOneLine = R"({"id":"42","orderNumber":"57","orderType":"stay","tableName":"12","numOfGuest":3,
  "orderStatus":"open","serverName":"Ann","lastModified":"2024-03-14T14:05:00","created":"2024-03-14T13:00:00",
  "subtotalAmount":10,"preDiscountSubtotalAmount":10,"totalAmount":10.8,"totalTaxAmount":0.8,
  "seatList":[{"seat":1,"detailsList":[
    {"id":"a","menuItemID":1,"quantity":2,"subtotalAmount":10,"sendStatus":"new"}]}]})";

// Tests change the inherited printer, sales and tips settings and then call store() so that the
// next picture is drawn with them. Paper size, device brand and branch go through LocalStorage
// instead and need no new store.
class CanvasReceiptTest : public ReceiptTest {
public:
    void SetUp() override
    {
        ReceiptTest::SetUp();
        // The order indexes run against the list positions, so sorting by index and taking the
        // list as it stands give different orders.
        printer.languages[0].orderIndex = 2;
        printer.languages[1].orderIndex = 1;
        menuItems = {item(1, {{1, "Wings"}, {2, "雞翼"}}), item(2, {{1, "Cola"}, {2, "可樂"}})};
        PosTerminalSetting terminal;
        terminal.localPrinterSetting.salesPrinters = {PosTerminalLocalPrinterSettingOption{}};
        terminal.localPrinterSetting.salesPrinters[0].id = "p1";
        terminal.localPrinterSetting.salesPrinters[0].ip = "local";
        LocalStorage::setPosTerminalSetting(terminal);
        LocalStorage::setReceiptPaperSize("80mm");
    }

    // The current store with the configuration changed as given.
    void storeWith(const std::function<void(Data&)>& edit)
    {
        // A snapshot is shared as const, so the edit goes into a copy of its data and a new
        // snapshot is swapped in. Whoever still holds the old one sees no change.
        const StoreSnapshotPtr s = store();
        StoreSnapshot::Parts parts = s->parts();
        auto data = std::make_shared<Data>(*parts.data);
        edit(*data);
        parts.data = data;
        testutil::swapStoreSnapshot(std::make_shared<const StoreSnapshot>(std::move(parts)));
    }
    // Sales receipts and card slips take their format from the sales bundle.
    void slipStore()
    {
        storeWith([](Data& d) { d.virtualReceipts[0].receiptTypeID = 1; });
    }

    QImage salesPicture(const Order& order, std::optional<CcTransactionResponse> cc = std::nullopt)
    {
        return decodePicture(PrintUtils::generateSunmiReceipt(currentReceiptContext(), order, cc));
    }
    QImage kitchen(const Order& order)
    {
        return decodePicture(PrintUtils::generateKitchenReceipt(currentReceiptContext(), order, printer));
    }

    // An approved sale with equal sale and total amounts, so it carries no tip. The time is given
    // in UTC, which the local time test builds on.
    static CcTransactionResponse sale()
    {
        CcTransactionResponse t;
        t.invoiceNumber = "1001";
        t.nameOnCard = "A CARDHOLDER";
        t.cardNum = "1234";
        t.cardType = "visa";
        t.authCode = "A1B2C3";
        t.posReferenceNumber = "R9";
        t.status = "Approved";
        t.saleAmount = 20;
        t.totalAmount = 20;
        t.transactionTime = DateTime::parse("2024-03-14T18:05:00Z");
        return t;
    }
};

TEST_F(CanvasReceiptTest, EachPaperSizeDrawsAtItsWidth)
{
    store();
    slipStore();
    struct Case {
        const char* paper;
        int sales, slip;
    };
    // Sales receipt and card slip agree on width except on paxHandpos, 404 against 576. A name
    // that is not known gets 576 for both, the same as 80mm.
    const Case cases[] = {{"sunmiHandPos", 420, 420},  {"paxHandpos", 404, 576}, {"codepayHandPos", 384, 384},
                          {"48mm", 370, 370},          {"58mm", 550, 550},       {"80mm", 576, 576},
                          {"something else", 576, 576}};
    const Order order = orderFrom(kOneLine);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.paper);
        LocalStorage::setReceiptPaperSize(c.paper);
        const QImage receipt = salesPicture(order);
        EXPECT_EQ(receipt.width(), c.sales);
        // The height is checked as well, because an almost empty picture could still have the
        // right width.
        EXPECT_GT(receipt.height(), 200);
        EXPECT_EQ(decodePicture(PrintUtils::generateCCTransactionReceipt(currentReceiptContext(), sale())).width(),
                  c.slip);
        // The kitchen ticket has one width whatever the paper.
        EXPECT_EQ(kitchen(order).width(), 370);
    }
}

TEST_F(CanvasReceiptTest, KitchenTicketRowsPerLanguageAndOption)
{
    store();
    const Order plain = orderFrom(kOneLine);
    const QImage one = kitchen(plain);
    // The foot is 75 pixels of paper below the last row.
    EXPECT_GE(blankRowsAtFoot(one), 70);

    Order withOptions = plain;
    OrderModifierDetail cheese;
    cheese.modifierItemID = 7;
    cheese.quantity = 3;
    cheese.totalAmount = 4.5;
    withOptions.seatList[0].detailsList[0].modifierList << cheese;
    withOptions.seatList[0].detailsList[0].note = "no onions";
    const QImage more = kitchen(withOptions);
    // The modifier once per printer language, the note once.
    EXPECT_EQ(bands(more), bands(one) + 3);
    EXPECT_GT(more.height(), one.height());

    Order separated = plain;
    // A detail with only breakLine set stands for a separator, so it adds one band and no item
    // text.
    OrderDetail rule;
    rule.breakLine = true;
    separated.seatList[0].detailsList << rule;
    EXPECT_EQ(bands(kitchen(separated)), bands(one) + 1);
    // The ticket is 370 wide, so a rule that stops 10 before the right edge is about 360 long; 355
    // leaves a little slack.
    EXPECT_GE(widestRun(kitchen(separated)), 355) << "the separator runs from the left edge to 10 before the right";

    // The kitchen ticket needs the modification time: without it the call throws rather than print
    // a ticket with no time.
    Order noTime = plain;
    noTime.lastModified.reset();
    EXPECT_THROW(kitchen(noTime), std::invalid_argument);
}

TEST_F(CanvasReceiptTest, SeatHeadersOnlyOnTheSunmiHandheld)
{
    store();
    Order twoSeats = orderFrom(kOneLine);
    OrderSeat shared = twoSeats.seatList[0];
    // Seat 0 becomes a second group with the same lines as seat 1. Two groups mean two headers,
    // hence the plus 2 on the handheld.
    shared.seat = 0;
    twoSeats.seatList << shared;
    LocalStorage::setReceiptPaperSize("48mm");
    // The baseline is the same two-seat order on other paper, so the extra lines of the second
    // seat cancel out and only the headers are left.
    const int plain = bands(kitchen(twoSeats));
    LocalStorage::setReceiptPaperSize("sunmiHandPos");
    EXPECT_EQ(bands(kitchen(twoSeats)), plain + 2);

    Order oneSeat = orderFrom(kOneLine);
    // With a single seat there is nothing to tell apart, so the handheld prints no header and both
    // papers give the same count.
    const int single = bands(kitchen(oneSeat));
    LocalStorage::setReceiptPaperSize("48mm");
    EXPECT_EQ(bands(kitchen(oneSeat)), single);
}

TEST_F(CanvasReceiptTest, SalesReceiptGrowsWithLinesAndSections)
{
    store();
    Order order = orderFrom(kOneLine);
    const QImage one = salesPicture(order);
    order.seatList[0].detailsList << order.seatList[0].detailsList[0] << order.seatList[0].detailsList[0];
    const QImage three = salesPicture(order);
    EXPECT_GT(three.height(), one.height());
    // Two more lines, each in two languages.
    EXPECT_EQ(bands(three), bands(one) + 4);

    // A paid order with the code shown: the code and its room, 260 pixels, and no "Unpaid".
    Order paid = orderFrom(kOneLine);
    // The same paid order is drawn with and without the code, so the height difference holds
    // nothing but the code and its room.
    paid.orderStatus = "paid";
    PaymentDetail cash;
    cash.paymentType = "cash";
    cash.paidAmount = 10.8;
    paid.paymentList << cash;
    const int withoutCode = salesPicture(paid).height();
    // The setting reaches the painter through the store, so store() has to run again before the
    // next picture.
    sales.showBarcode = true;
    store();
    EXPECT_NEAR(salesPicture(paid).height() - withoutCode, 260, 1);

    // The card section adds its rows.
    const int withoutCard = bands(salesPicture(paid));
    EXPECT_EQ(bands(salesPicture(paid, sale())), withoutCard + 8) << "a rule, five rows, a rule and the amount";
}

TEST_F(CanvasReceiptTest, PaxAdditionalInfoPairs)
{
    printer.selfOrderPrinter = false;
    store();
    LocalStorage::setDeviceBrand("pax");
    const Order order = orderFrom(kOneLine);
    CcTransactionResponse cc = sale();
    // Counted on the pax device before the extra pairs are set, so the later difference is theirs
    // alone.
    const int plain = bands(salesPicture(order, cc));
    // Names and values alternate between the bars: AID with its value and TVR with its value make
    // two pairs, and so two rows.
    cc.additionalInfo = "AID|A0000000031010|TVR|0080008000";
    EXPECT_EQ(bands(salesPicture(order, cc)), plain + 2);
    LocalStorage::setDeviceBrand("sunmi");
    printer.selfOrderPrinter = true;
    store();
    // The transaction still carries the pairs here; the count falls back because the device is no
    // longer a pax.
    EXPECT_EQ(bands(salesPicture(order, cc)), plain) << "only a pax device prints the terminal's extra pairs";
}

TEST_F(CanvasReceiptTest, TipSuggestionsByThreshold)
{
    // A base below 20 offers the fixed amounts and a larger one the percentages. The third amount
    // is 0 and is left out, so 1, 2 and 3 remain.
    tips.tipsThreshold = 20;
    tips.tip1Amt = 1;
    tips.tip2Amt = 2;
    tips.tip3Amt = 0;
    tips.tip4Amt = 3;
    tips.tip1Perc = 15;
    tips.tip2Perc = 18;
    store();
    Order order = orderFrom(kOneLine);
    order.subtotalAmount = 14.2;
    order.totalTaxAmount = 0.8;  // base 15.00
    using T = PrintUtils::TipSelection;
    EXPECT_EQ(PrintUtils::_populateTips(currentReceiptContext(), order),
              (QList<T>{{std::nullopt, 1}, {std::nullopt, 2}, {std::nullopt, 3}}));
    order.subtotalAmount = 99.2;  // base 100.00
    EXPECT_EQ(PrintUtils::_populateTips(currentReceiptContext(), order), (QList<T>{{15.0, 15}, {18.0, 18}}));
    tips.isTipBeforeTax = true;
    store();
    // Before tax the base is 99.20 instead of 100.00: 15 percent is 14.88, and 18 percent is
    // 17.856, rounded to 17.86.
    EXPECT_EQ(PrintUtils::_populateTips(currentReceiptContext(), order), (QList<T>{{15.0, 14.88}, {18.0, 17.86}}));
}

TEST_F(CanvasReceiptTest, EveryReceiptStartsAfresh)
{
    store();
    const Order order = orderFrom(kOneLine);
    // Kept as text, so the comparison at the end is of the whole encoded picture and not just of
    // its size or row count.
    const QString fresh = PrintUtils::generateSunmiReceipt(currentReceiptContext(), order, std::nullopt);

    // A handheld receipt sets its own scale, and a failed one stops half-way down.
    LocalStorage::setReceiptPaperSize("sunmiHandPos");
    PrintUtils::generateSunmiReceipt(currentReceiptContext(), order, std::nullopt);
    // Without a branch the receipt throws partway, which leaves the painter in the state the last
    // comparison is about.
    LocalStorage::setBranch(std::nullopt);
    EXPECT_THROW(PrintUtils::generateSunmiReceipt(currentReceiptContext(), order, std::nullopt), std::invalid_argument);
    // The branch goes back first, so that the next failure comes from the signature and the last
    // receipt can be drawn at all.
    LocalStorage::setBranch(ReceiptStore::branch());
    CcTransactionResponse badSignature = sale();
    badSignature.signature = "not base64 !";
    slipStore();
    EXPECT_THROW(PrintUtils::generateCCTransactionReceipt(currentReceiptContext(), badSignature),
                 std::invalid_argument);
    // Undoes the change slipStore() made, since the last receipt must be drawn with the same
    // configuration as the first.
    store();

    LocalStorage::setReceiptPaperSize("80mm");
    EXPECT_EQ(PrintUtils::generateSunmiReceipt(currentReceiptContext(), order, std::nullopt), fresh);
}

TEST_F(CanvasReceiptTest, CardSlipRows)
{
    store();
    EXPECT_EQ(PrintUtils::generateCCTransactionReceipt(currentReceiptContext(), sale()), "")
        << "no bundle of the sales kind";
    slipStore();

    // Tip and total blanks 28 apart, then room before the agreement; a void fills them in 10 apart.
    CcTransactionResponse voided = sale();
    // The two slips differ in their status alone, so the 48 pixels come entirely from how a void
    // is laid out.
    voided.status = "Void";
    const int saleHeight =
        decodePicture(PrintUtils::generateCCTransactionReceipt(currentReceiptContext(), sale())).height();
    EXPECT_EQ(
        saleHeight - decodePicture(PrintUtils::generateCCTransactionReceipt(currentReceiptContext(), voided)).height(),
        48);

    // An EBT slip has its balance and no agreement or signing room.
    CcTransactionResponse ebt = sale();
    ebt.transactionType = "ebt";
    // The food card type goes with the food balance set below.
    ebt.cardType = "food";
    ebt.ebtFoodBalance = 12.5;
    EXPECT_LT(decodePicture(PrintUtils::generateCCTransactionReceipt(currentReceiptContext(), ebt)).height(),
              saleHeight - 50);

    // Whatever the server sends, the account shows its last four characters.
    CcTransactionResponse full = sale();
    full.cardNum = "4111111111111234";
    // sale() carries just "1234", so the pictures can be equal only if the twelve leading digits
    // of the long number leave no trace.
    EXPECT_EQ(PrintUtils::generateCCTransactionReceipt(currentReceiptContext(), full),
              PrintUtils::generateCCTransactionReceipt(currentReceiptContext(), sale()));
}

TEST_F(CanvasReceiptTest, CardSlipTimeIsLocal)
{
    // The time has to be on the slip, otherwise the comparison with a later time below would find
    // two equal pictures.
    sales.showOrderTime = true;
    sales.orderTimeSize = 10;
    store();
    slipStore();
    CcTransactionResponse utc = sale();
    CcTransactionResponse local = sale();
    // The same instant held as local time: both forms must print alike, so the slip cannot simply
    // print the fields it was given.
    local.transactionTime = utc.transactionTime->toLocal();
    EXPECT_EQ(PrintUtils::generateCCTransactionReceipt(currentReceiptContext(), utc),
              PrintUtils::generateCCTransactionReceipt(currentReceiptContext(), local));
    CcTransactionResponse later = sale();
    // An hour later must change the picture, which shows that the equality above is not due to a
    // missing time.
    later.transactionTime = utc.transactionTime->addSeconds(3600);
    EXPECT_NE(PrintUtils::generateCCTransactionReceipt(currentReceiptContext(), later),
              PrintUtils::generateCCTransactionReceipt(currentReceiptContext(), local));

    utc.transactionTime.reset();
    EXPECT_THROW(PrintUtils::generateCCTransactionReceipt(currentReceiptContext(), utc), std::invalid_argument);
}

}  // namespace
