// The reservation deposit receipt and the card batch report read back from their ESC/POS text.
#include "receipts/card_print_fixture.h"

#include "receipt_generator/receipts/batch_receipt_builder.h"
#include "receipt_generator/receipts/reservation_receipt_builder.h"
#include "services/print_service/current_receipt_context.h"

using namespace receipttest;
using namespace cardprint;
using tillprint::EscReceiptBuilder;

namespace {

// Draws the reservation and card batch receipts into an ESC/POS builder, reads the bytes back as
// lines and compares them with the rows wanted; two tests print for real and look at jobs and log
// lines instead. The data starts as JSON, of which a test may change single keys, and goes through
// fromJson before it is drawn. The clock stands at 6:05 PM on December 15, 2026, so printed times
// can be compared exactly. Rows looked up by position are counted after the empty lines have been
// taken out.
const char* kReservation = R"({
  "id": "ab12-cd34-ef56-7890", "name": "Kim", "customerPhone": "555-0101", "customerEmail": "kim@example.com",
  "reservationTime": "2026-12-20T19:30:00.000", "deposit": 20.0, "paymentType": "cash", "note": "window seat",
  "status": "new", "staffName": "Ann", "created": "2026-12-15T10:00:00.000"
})";

Reservation reservation(const std::function<void(Json&)>& change = {})
{
    // Parsed anew on each call, so a change made for one case does not reach the next.
    Json j = Json::parse(kReservation);
    if (change) change(j);
    return Reservation::fromJson(j);
}

CcTransactionResponse tx(const char* json)
{
    return CcTransactionResponse::fromJson(Json::parse(json));
}

// The words of a row of columns.
QStringList cellsOf(const QString& row)
{
    // Dropping the empty parts makes the comparison independent of column widths. A cell with a
    // blank inside falls apart: the heading Card Type becomes two words, and so does a total
    // written as - $5.00.
    return row.split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

// Joins the stored receipt settings with the printing helpers and a clock that does not move. Both
// bases need their own start and stop, and the overrides call them in opposite order.
class FixedTimeTest : public ReceiptTest, public PrintedJobs {
public:
    void SetUp() override
    {
        ReceiptTest::SetUp();
        startPrinting();
        // The clock is handed over by pointer and belongs to this fixture, so TearDown must reset
        // it before the fixture goes away.
        Clock::setCurrent(&clock);
        // A second printer under its own id and name, for the jobs of the system printer; the name
        // is what their log lines show.
        Printer usb = printer;
        usb.id = "p3";
        usb.name = "Till";
        extraPrinters = {usb};
        store();
    }
    void TearDown() override
    {
        Clock::setCurrent(nullptr);
        stopPrinting();
        ReceiptTest::TearDown();
    }
    // Takes a callable that starts drawing on the builder it is given. The drawing is run to its
    // end before the bytes are read, so the callable may hold its arguments by reference.
    template <class Draw>
    static QStringList drawn(Draw draw)
    {
        EscReceiptBuilder builder;
        printtest::run(draw(builder));
        QStringList out = lines(builder.bytes());
        // A null string equals an empty one, so this removes each empty line, while lines made of
        // blanks stay. Row positions in the tests depend on it.
        out.removeAll(QString());
        return out;
    }
    QStringList drawReservation(const Reservation& r, std::optional<CcTransactionResponse> cc = std::nullopt)
    {
        return drawn(
            [&](EscReceiptBuilder& b) { return ReservationReceiptBuilder::_getReservationReceiptImage(b, r, cc); });
    }
    // The period starts at 9:00 AM on December 15 and by default ends at 5:30 PM the same day; a
    // test passes another end to see how a later date is written.
    QStringList drawBatch(const QList<CcTransactionResponse>& list, bool isBatch = true,
                          DateTime to = *DateTime::parse("2026-12-15T17:30:00"))
    {
        return drawn([&](EscReceiptBuilder& b) {
            return BatchReceiptBuilder::_getBatchImage(b, list, "Ann", isBatch, *DateTime::parse("2026-12-15T09:00:00"),
                                                       to);
        });
    }

    // Later than the default end of the batch period, so a receipt that mixed up the two times
    // would show it.
    FixedClock clock{*DateTime::parse("2026-12-15T18:05:00")};
};

// A rule across the full 48 columns.
const QString kDoubleRule(48, QLatin1Char('='));

}  // namespace

TEST_F(FixedTimeTest, ReservationWithCashDeposit)
{
    // The whole receipt is compared, so an extra, missing or moved row fails. The id
    // ab12-cd34-ef56-7890 is cut to eight characters, in capitals and without hyphens. The first
    // row shows the clock's time, the last one the time the reservation was created.
    EXPECT_EQ(drawReservation(reservation()), (QStringList{
                                                  "Print Time: 12/15/26 6:05 PM",
                                                  "ID: AB12CD34",
                                                  "Name: Kim",
                                                  "Phone: 555-0101",
                                                  "Email: kim@example.com",
                                                  "Reservation Time: 12/20/26 7:30 PM",
                                                  "Deposit: Cash - $20.00",
                                                  "Remarks:",
                                                  "  window seat",
                                                  kDoubleRule,
                                                  "Received By: Ann (12/15/26 10:00 AM)",
                                              }));
}

TEST_F(FixedTimeTest, ReservationRowsThatDependOnIt)
{
    // Each case changes the cash reservation above, then lists rows that must be there and texts
    // that must not.
    const QList<RowCase> cases{
        {"no deposit",
         [](Json& j) { j["deposit"] = 0; },
         {kDoubleRule, "Received By: Ann (12/15/26 10:00 AM)"},
         {"Deposit"}},
        {"withheld", [](Json& j) { j["depositWithheld"] = 5.0; }, {"Deposit: Cash - $20.00 (Withheld: $5.00)"}, {}},
        {"note as the label",
         [](Json& j) {
             // Both keys are set so that the two labels compete: the note Visa 4242 is printed in
             // place of Credit.
             j["paymentType"] = "credit";
             j["paymentTypeNote"] = "Visa 4242";
         },
         {"Deposit: Visa 4242 - $20.00"},
         {}},
        {"credit", [](Json& j) { j["paymentType"] = "credit"; }, {"Deposit: Credit - $20.00"}, {}},
        {"third party account", [](Json& j) { j["paymentType"] = "third party account"; }, {"Deposit:  - $20.00"}, {}},
        {"other type", [](Json& j) { j["paymentType"] = "cheque"; }, {"Deposit: Payment - $20.00"}, {}},
        {"no type: the money alone", [](Json& j) { j.erase("paymentType"); }, {"Deposit: $20.00"}, {}},
        {"empty note: only the heading", [](Json& j) { j["note"] = ""; }, {"Remarks:"}, {"window"}},
        {"cancelled",
         [](Json& j) {
             j["status"] = "cancelled";
             j["cancelReason"] = "rain";
         },
         {centred("CANCELLED"), "Reason: rain"},
         {}},
    };
    for (const RowCase& c : cases) {
        SCOPED_TRACE(c.name);
        expectRows(drawReservation(reservation(c.change)), c.present, c.absent);
    }
    // Looks at the order only, the heading before the id; that the heading is printed is the
    // matter of the cancelled case above.
    const QStringList cancelled = drawReservation(reservation([](Json& j) { j["status"] = "cancelled"; }));
    EXPECT_LT(cancelled.indexOf(centred("CANCELLED")), cancelled.indexOf("ID: AB12CD34"));

    // The card block of a deposit paid by card, last four characters only.
    const QStringList card = drawReservation(
        reservation(), tx(R"({"nameOnCard":"KIM L","cardNum":"4111111111114242","cardType":"VISA","authCode":"A9",
                              "status":"Approved","totalAmount":20.0})"));
    // The card number 4111111111114242 becomes XXXX4242. The transaction type row shows the
    // status.
    const QStringList block{kDoubleRule,
                            pairRow("Name", "KIM L"),
                            pairRow("Account", "XXXX4242"),
                            pairRow("Card Type", "VISA"),
                            pairRow("Auth Code", "A9"),
                            pairRow("Transaction Type", "Approved"),
                            pairRow("Amount", "$20.00"),
                            kDoubleRule};
    // Takes as many rows as the block has, starting right after the note. This also checks that
    // the block follows the note directly and that both of its rules are in place.
    EXPECT_EQ(card.mid(card.indexOf("  window seat") + 1, block.size()), block) << card.join('\n').toStdString();
}

TEST_F(FixedTimeTest, ReservationJobsAndTheirLogLines)
{
    EXPECT_TRUE(printtest::run(ReservationReceiptBuilder::printReservationReceipt(option("p1", device.host()),
                                                                                  reservation(), std::nullopt, true)));
    EXPECT_EQ(jobs(1).size(), 1);
    // The network line says Reservation job, the system printer's line below says Reservation
    // Print job, so the two filters do not find each other's lines.
    EXPECT_EQ(logs.filter("[" + device.host() + "] Reservation job created: ").size(), 1);
    const qsizetype before = usbJobs();
    printtest::run(ReservationReceiptBuilder::printReservationReceiptUSB(currentReceiptContext(), option("p3", "USB"),
                                                                         reservation(), std::nullopt));
    EXPECT_EQ(usbJobs(), before + 1);
    EXPECT_EQ(logs.filter("[(Till)] Reservation Print job created: ").size(), 1);
    printtest::run(ReservationReceiptBuilder::printReservationReceiptUSB(
        currentReceiptContext(), option("nobody", "USB"), reservation(), std::nullopt));
    EXPECT_EQ(usbJobs(), before + 1) << "no printer name, no job";
    // A host name is no address to print to, so the call reports failure and logs it instead of a
    // created job.
    EXPECT_FALSE(printtest::run(ReservationReceiptBuilder::printReservationReceipt(option("p1", "printer.local"),
                                                                                   reservation(), std::nullopt, true)));
    EXPECT_EQ(logs.filter("[printer.local] Reservation job failed").size(), 1);
    // The log is not cleared during the test, so this covers the lines of all four calls, the
    // failed one included: the guest's name and phone number stay out of it.
    for (const QString& line : logs)
        EXPECT_FALSE(line.contains("Kim") || line.contains("555-0101")) << line.toStdString();
}

namespace {
// The parts add up to the total: 10.00 sale, 2.00 tip and 0.30 surcharge make 12.30.
const char* kVisaSale = R"({"cardType":"visa","status":"Approved","saleAmount":10.0,"tipAmount":2.0,"totalAmount":12.3,
                            "creditCardSurchargeCharge":0.3,"cardNum":"4111111111114242"})";
// Has neither tip nor surcharge, so those columns must come out as zero.
const char* kVisaRefund =
    R"({"cardType":"visa","status":"Refund","saleAmount":5.0,"totalAmount":5.0,"cardNum":"************1881"})";
const char* kMcSale = R"({"cardType":"mc","status":"Approved","saleAmount":20.0,"totalAmount":20.0,"cardNum":"5454"})";
}  // namespace

TEST_F(FixedTimeTest, BatchTotalsTableAndGroups)
{
    const QStringList printed = drawBatch({tx(kVisaSale), tx(kVisaRefund), tx(kMcSale)});
    // The sums for the three transactions: sales 10 + 20 = 30.00 with the refund listed apart, and
    // a total of 12.30 - 5.00 + 20.00 = 27.30. The end of the period shows no date, as it falls on
    // the starting day. Row 10 is compared with itself because its column spacing does not matter;
    // its words are checked next.
    EXPECT_EQ(printed.mid(0, 12), (QStringList{
                                      "From 12-15-2026 09:00 AM to 5:30 PM",
                                      "Batch Time: 12-15-2026 06:05 PM",
                                      "Batch By: Ann",
                                      centred("Batch Summary", 24),
                                      pairRow("Total Transactions", "3"),
                                      pairRow("Total Sales", "$30.00"),
                                      pairRow("Total Tips", "$2.00"),
                                      pairRow("Total Refunds", "$5.00"),
                                      pairRow("Total Fees", "$0.30"),
                                      "Total" + rightAligned("$27.30", 19),
                                      printed[10],
                                      kDoubleRule,
                                  }))
        << printed.join('\n').toStdString();
    EXPECT_EQ(cellsOf(printed[10]), (QStringList{"Card", "Type", "Sale", "Tips", "Fees", "Total"}));
    // Card types in the order they first occur, sales less refunds.
    EXPECT_EQ(cellsOf(printed[12]), (QStringList{"VISA", "$5.00", "$2.00", "$0.30", "$7.30"}));
    // The sale has no tip or surcharge key, and the row prints both as $0.00.
    EXPECT_EQ(cellsOf(printed[13]), (QStringList{"MC", "$20.00", "$0.00", "$0.00", "$20.00"}));
    EXPECT_EQ(printed[14], kDoubleRule);
    EXPECT_EQ(printed[15], centred("Transaction Details", 24));

    // Each group's transactions with signed refunds; the totals take the refund's sale amount off.
    const qsizetype visa = printed.indexOf("VISA(2)"), mc = printed.indexOf("MC(1)");
    // Fatal, since the rows below are read relative to these positions, and an index of -1 would
    // point at the wrong ones. VISA comes first because its sale was first in the list.
    ASSERT_TRUE(visa > 15 && mc > visa) << printed.join('\n').toStdString();
    EXPECT_EQ(cellsOf(printed[visa + 1]), (QStringList{"Account", "Sale", "Tips", "Fees", "Total"}));
    EXPECT_EQ(cellsOf(printed[visa + 3]), (QStringList{"4242", "$10.00", "$2.00", "$0.30", "$12.30"}));
    // A refund is signed in two ways: the sale as -$5.00, the total with a blank after the sign,
    // which splits it into two cells.
    EXPECT_EQ(cellsOf(printed[visa + 4]), (QStringList{"1881", "-$5.00", "$0.00", "$0.00", "-", "$5.00"}));
    // The group's total nets the refund: 10.00 - 5.00 = 5.00 for sales and 12.30 - 5.00 = 7.30 in
    // all.
    EXPECT_EQ(cellsOf(printed[visa + 6]), (QStringList{"Total", "$5.00", "$2.00", "$0.30", "$7.30"}));
    EXPECT_EQ(cellsOf(printed[mc + 3]), (QStringList{"5454", "$20.00", "$0.00", "$0.00", "$20.00"}));
    EXPECT_FALSE(printed.join('\n').contains("4111111111114242")) << "the account shows the last four only";
}

TEST_F(FixedTimeTest, BatchStatusClassesAndSigns)
{
    struct Case {
        const char* status;
        QString sales, refunds, detailSale, detailTotal;
    };
    // Statuses are matched with case, so approved in small letters counts neither as a sale nor as
    // a refund, just like Void. Refund and Return add the full $12.00 to the refunds, tip
    // included, and not the $10.00 sale.
    const QList<Case> cases{
        {"Approved", "$10.00", "$0.00", "$10.00", "$12.00"},
        {"Tip Adjust", "$10.00", "$0.00", "$10.00", "$12.00"},
        {"Pending Adjust", "$10.00", "$0.00", "$10.00", "$12.00"},
        {"Refund", "$0.00", "$12.00", "-$10.00", "- $12.00"},
        {"Return", "$0.00", "$12.00", "-$10.00", "- $12.00"},
        {"Void", "$0.00", "$0.00", "$10.00", "$12.00"},
        {"approved", "$0.00", "$0.00", "$10.00", "$12.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        Json j =
            Json::parse(R"({"cardType":"visa","saleAmount":10.0,"tipAmount":2.0,"totalAmount":12.0,"cardNum":"4242"})");
        j["status"] = c.status;
        const QStringList printed = drawBatch({CcTransactionResponse::fromJson(j)});
        // Counts each transaction whatever its status, so a void adds to the number but not to the
        // sums.
        EXPECT_TRUE(printed.contains(pairRow("Total Transactions", "1")));
        EXPECT_TRUE(printed.contains(pairRow("Total Sales", c.sales)));
        EXPECT_TRUE(printed.contains(pairRow("Total Refunds", c.refunds)));
        // The first transaction stands three rows below its group's heading, as in the table test.
        const QString row = printed[printed.indexOf("VISA(1)") + 3];
        // The blanks around the sale amount matter: without them $10.00 would also be found inside
        // -$10.00.
        EXPECT_TRUE(row.startsWith("4242") && row.contains(" " + c.detailSale + " ") &&
                    row.endsWith(" " + c.detailTotal))
            << row.toStdString();
    }
}

TEST_F(FixedTimeTest, BatchHeadingsAndAnEmptyList)
{
    // With isBatch false the headings speak of a print and a credit summary instead of a batch.
    // The period ends on the next day, so its end now carries the date 12-16.
    const QStringList interim = drawBatch({}, false, *DateTime::parse("2026-12-16T01:15:00"));
    EXPECT_EQ(interim.mid(0, 4),
              (QStringList{"From 12-15-2026 09:00 AM to 12-16 1:15 AM", "Print Time: 12-15-2026 06:05 PM",
                           "Print By: Ann", centred("Credit Summary", 24)}));
    EXPECT_TRUE(interim.contains(pairRow("Total Transactions", "0")));
    EXPECT_TRUE(interim.contains("Total" + rightAligned("$0.00", 19)));
    EXPECT_EQ(interim.last(), centred("Transaction Details", 24)) << "no groups";

    // A missing fee counts 0; an empty card type is a group of its own.
    const QStringList printed =
        drawBatch({tx(R"({"status":"Approved","saleAmount":4.0,"totalAmount":4.0,"cardNum":"1"})")});
    EXPECT_TRUE(printed.contains(pairRow("Total Fees", "$0.00")));
    // The heading is the card type followed by the count, so an empty type leaves the count alone.
    EXPECT_TRUE(printed.contains("(1)"));
}

TEST_F(FixedTimeTest, BatchJobsAndTheirLogLines)
{
    EXPECT_TRUE(printtest::run(
        BatchReceiptBuilder::printBatch(device.host(), {tx(kMcSale)}, "Ann", true, clock.now(), clock.now(), true)));
    EXPECT_EQ(jobs(1).size(), 1);
    // Here the report is called Credit Card Batch, while the system printer's line below calls it
    // Summary. Both wordings are checked as they are.
    EXPECT_EQ(logs.filter("[(" + device.host() + ")] Credit Card Batch Print job created: ").size(), 1);
    const qsizetype before = usbJobs();
    printtest::run(BatchReceiptBuilder::printBatchUSB(currentReceiptContext(), option("p3", "USB"), {tx(kMcSale)},
                                                      "Ann", true, clock.now(), clock.now()));
    EXPECT_EQ(usbJobs(), before + 1);
    EXPECT_EQ(logs.filter("[(Till)] Summary Print job created: ").size(), 1);
    // The printer is known and named, but its option holds a network address, so the system
    // printer's routine queues nothing.
    printtest::run(BatchReceiptBuilder::printBatchUSB(currentReceiptContext(), option("p3", device.host()),
                                                      {tx(kMcSale)}, "Ann", true, clock.now(), clock.now()));
    EXPECT_EQ(usbJobs(), before + 1);
}
