// The device-side dispatch of receipts: which channel, printer or order-server request each role
// and device ends in, against fake device channels, a fake order server and a fake spooler.
#include "receipts/receipt_fixture.h"
#include "support/run_as.h"

#include <QDirIterator>
#include <QProcess>
#include <QStandardPaths>

#include <unistd.h>

#include <cups/cups.h>

#include "http/http_test_fixture.h"
#include "local_storage/sp_util.h"
#include "models/general/pos_terminal_setting/pos_terminal_setting.h"
#include "models/general/terminal/handpos_setting.h"
#include "platform/system_printer.h"
#include "receipt_generator/canvas/print_utils.h"
#include "receipt_generator/printer_pool.h"
#include "receipts/receipt_pool.h"
#include "services/orvo/kitchen_service.h"
#include "services/orvo/printer_service.h"
#include "services/print_service/current_receipt_context.h"
#include "services/print_service/print_service.h"
#include "support/cups_pdf_queue.h"
#include "support/fake_method_channel.h"
#include "utils/log_service.h"

using namespace receipttest;

namespace {

// Drives PrintService from the outside and checks where each receipt ends: at a device channel, in
// the pool as a system printer job, or in a request to the order server. The fixture fills the
// receipt store, then a test chooses role, brand and printer settings in LocalStorage and prints.
// Some paths finish after printOrder has returned, so tests wait for the expected call, request or
// log line before they count. Logs, recorded requests and the pool's queue outlive a single print,
// so they are cleared or compared with an earlier count. The last test swaps the fake spooler for
// a real CUPS queue.
QByteArray pngOf(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    // A new QImage has undefined pixels, so it is filled before it is encoded.
    image.fill(Qt::white);
    QByteArray png;
    QBuffer device(&png);
    device.open(QIODevice::WriteOnly);
    image.save(&device, "PNG");
    return png;
}

// One unsent line "a" and one sent line "b" on a single seat: the kitchen ticket test relies on
// this pair and on its order. The times are in UTC, which the local time test needs.
const char* kOrder = R"({"id":"42","orderNumber":"57","orderType":"stay","tableName":"12","numOfGuest":2,
  "orderStatus":"open","serverName":"Ann","created":"2024-03-14T18:00:00Z","lastModified":"2024-03-14T18:05:00Z",
  "subtotalAmount":10,"preDiscountSubtotalAmount":10,"totalAmount":10.8,"totalTaxAmount":0.8,
  "seatList":[{"seat":1,"detailsList":[
    {"id":"a","menuItemID":1,"quantity":2,"subtotalAmount":10,"sendStatus":"new"},
    {"id":"b","menuItemID":2,"quantity":1,"subtotalAmount":2,"sendStatus":"sent"}]}]})";

// Joins the fake order server with the receipt store, so that one test can see both what was drawn
// from the settings and what was requested. Each base has its own set-up and tear-down step,
// called by hand below.
class PrintServiceTest : public httptest::OrderServerTest, public ReceiptStore {
public:
    void SetUp() override
    {
        OrderServerTest::SetUp();
        pool();
        prepareStore();
        printer.languages[0].orderIndex = 1;
        printer.languages[1].orderIndex = 2;
        printer.selfOrderPrinter = false;
        // The extra printers are copies of printer as it is at this point, so shared settings must
        // be made above. Later changes to printer do not reach them; a test has to change each
        // one.
        Printer kiosk = printer;
        kiosk.id = "p3";
        kiosk.name = "Kiosk";
        kiosk.selfOrderPrinter = true;
        // Keeps the kiosk printer out of the local ones, so p1 and p2 are the local printers a
        // kitchen ticket can go to.
        kiosk.printToLocal = false;
        Printer bar = printer;
        bar.id = "p2";
        bar.name = "Bar";
        extraPrinters = {bar, kiosk};
        auto wings = item(1, {{1, "Wings"}, {2, "雞翼"}});
        auto cola = item(2, {{1, "Cola"}, {2, "可樂"}});
        routeTo(wings, "p1");
        routeTo(cola, "p1");
        menuItems = {wings, cola};
        printerSetting.ccInCustomerSalesReceipt = true;
        printerSetting.ccReceiptPrintAction = 1;  // the customer's copy alone
        // Publishes the fields set above; a test that changes them later calls store() again.
        store();
        // Answers requests that have no answer of their own, such as the print count, so that they
        // do not fail a print.
        server.setFallback(FakeOrderServer::Answer::json(200, "true"));
        LogService::setSink([this](const QString& level, const QString& line) { logs << level + ": " + line; });
        LocalStorage::setReceiptPaperSize("80mm");
        // An id that no printer here has, so a request that carries it must have taken it from
        // this preference.
        LocalStorage::setPrinterId("pref-7");
        sunmi.answer(QVariantMap{});
        codepay.answer(QVariantMap{});
        payvanta.answer(QVariantMap{});
    }
    void TearDown() override
    {
        // The sink captures this, so it goes first, before the logs it writes to are destroyed.
        LogService::setSink({});
        dropStore();
        OrderServerTest::TearDown();
    }

    // Sets up the counter terminal. The order of the sales printers matters: on a counter with a
    // built-in printer, the first one decides between that printer and the server.
    void terminal(bool byServer, QList<PosTerminalLocalPrinterSettingOption> sales)
    {
        PosTerminalSetting setting;
        setting.localPrinterSetting.printByServer = byServer;
        setting.localPrinterSetting.salesPrinters = sales;
        LocalStorage::setPosTerminalSetting(setting);
    }
    static PosTerminalLocalPrinterSettingOption option(const QString& id, const QString& ip)
    {
        PosTerminalLocalPrinterSettingOption o;
        o.id = id;
        o.ip = ip;
        return o;
    }
    // Counts requests by exact path, with the query left out, since the last server.clear().
    int requestsTo(const QByteArray& path) const
    {
        int n = 0;
        for (const auto& r : server.requests())
            if (r.rawPath == path) ++n;
        return n;
    }
    QList<QByteArray> bodiesOf(const QByteArray& path) const
    {
        QList<QByteArray> out;
        for (const auto& r : server.requests())
            if (r.rawPath == path) out << r.body;
        return out;
    }
    // An approved payment over the full total of kOrder. Different references make separate
    // transactions, which the system printer test needs to get one picture for each.
    static CcTransactionResponse card(const QString& ref)
    {
        CcTransactionResponse t;
        t.posReferenceNumber = ref;
        t.cardNum = "1234";
        t.status = "Approved";
        t.totalAmount = 10.8;
        return t;
    }
    // The picture a channel was handed.
    static QString printed(const FakeMethodChannel& channel, int call = 0)
    {
        // The call must exist, so tests assert the number of calls first. The result is the
        // picture as Base64 text, which can be compared directly with a freshly generated one.
        return channel.calls()[call].arguments.toMap().value("printData").toString();
    }

    QStringList logs;
    // The fakes stand in for the channels by name. A test that creates another fake with the same
    // name gets the calls on that one while it lives.
    FakeMethodChannel sunmi{"sunmi"};
    FakeMethodChannel codepay{"codepay"};
    FakeMethodChannel payvanta{"payvanta"};
};

TEST_F(PrintServiceTest, EachRoleAndDeviceTakesOnePath)
{
    struct Row {
        const char* name;
        const char* mode;
        const char* brand;
        const char* model;
        QString printerType;
        const char* handposIp;
        const char* firstSalesIp;  // of the counter terminal
        // How many calls or requests are expected on each path; a zero is checked too, so a
        // receipt that takes two paths fails its row.
        int sunmi, codepay, payvanta, serverPrints, byName;
        // The stored paper size after the print: on the sunmi and wiseasy handhelds the print
        // itself changes it, and the picture's width is checked against the new size.
        const char* paperAfter;
    };
    const QString local = HandposSetting::kPrinterTypeLocal, byIp = HandposSetting::kPrinterTypeByIp,
                  byName = HandposSetting::kPrinterTypeByName;
    const Row rows[] = {
        {"pax handheld", "handpos", "pax", "", local, "", "local", 0, 0, 1, 0, 0, "80mm"},
        {"sunmi handheld", "handpos", "sunmi", "", local, "", "local", 1, 0, 0, 0, 0, "sunmiHandPos"},
        {"wiseasy handheld", "handpos", "wiseasy", "", local, "", "local", 0, 1, 0, 0, 0, "codepayHandPos"},
        {"handheld of another make", "handpos", "zebra", "", local, "", "local", 0, 0, 0, 0, 0, "80mm"},
        {"handheld by address", "handpos", "sunmi", "", byIp, "10.0.0.9", "local", 0, 0, 0, 1, 0, "80mm"},
        {"handheld by address, none set", "handpos", "sunmi", "", byIp, "", "local", 0, 0, 0, 0, 0, "80mm"},
        {"handheld by name", "handpos", "sunmi", "", byName, "", "local", 0, 0, 0, 0, 1, "80mm"},
        {"counter with built-in printer", "pos", "sunmi", "p3_mix_std", local, "", "Local Printer", 1, 0, 0, 0, 0,
         "80mm"},
        {"same counter, network printer first", "pos", "sunmi", "p3_mix_std", local, "", "10.0.0.9", 0, 0, 0, 1, 0,
         "80mm"},
        {"counter of another model", "pos", "sunmi", "t2", local, "", "local", 0, 0, 0, 1, 0, "80mm"},
        {"table-side tablet", "tablet_order", "", "", local, "", "local", 0, 0, 0, 0, 0, "80mm"},
        {"no role", "", "", "", local, "", "local", 0, 0, 0, 0, 0, "80mm"},
    };
    const Order order = orderFrom(kOrder);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // New fakes for each row, so the call counts start at zero.
        FakeMethodChannel sunmiHere{"sunmi"}, codepayHere{"codepay"}, payvantaHere{"payvanta"};
        sunmiHere.answer(QVariantMap{});
        codepayHere.answer(QVariantMap{});
        payvantaHere.answer(QVariantMap{});
        server.clear();
        // An earlier row may have left a handheld paper size behind, so it is set back before each
        // print.
        LocalStorage::setReceiptPaperSize("80mm");
        testutil::runAs(row.mode);
        LocalStorage::setDeviceBrand(row.brand);
        SpUtil::putString("deviceModel", QString::fromLatin1(row.model));
        HandposSetting handpos;
        handpos.printerType = row.printerType;
        handpos.printerId = "p1";
        handpos.printerIp = QString::fromLatin1(row.handposIp);
        // Set in every row, yet the local type still ends at the device channel: for a handheld
        // the printer type decides first.
        handpos.printByServer = true;
        LocalStorage::setHandposSetting(handpos);
        terminal(true, {option("p1", row.firstSalesIp)});

        const auto outcome =
            httptest::attempt(PrintService::printOrder(order, false, QList<CcTransactionResponse>{card("r1")}));
        EXPECT_FALSE(outcome.failed()) << outcome.otherError.toStdString();
        // The print count is sent in every row, even where nothing prints, so there is a request
        // to wait for. The byName check below reads the first request and needs the list not to be
        // empty.
        ASSERT_TRUE(server.waitForRequests(1));
        // These calls may come after printOrder has returned. Waiting just for the expected ones
        // keeps the rows without them fast.
        if (row.payvanta) EXPECT_TRUE(testutil::waitUntil([&] { return !payvantaHere.calls().isEmpty(); }));
        if (row.serverPrints) EXPECT_TRUE(testutil::waitUntil([&] { return requestsTo("/v3/print/order") > 0; }));
        EXPECT_EQ(sunmiHere.calls().size(), row.sunmi);
        EXPECT_EQ(codepayHere.calls().size(), row.codepay);
        EXPECT_EQ(payvantaHere.calls().size(), row.payvanta);
        EXPECT_EQ(requestsTo("/v3/print/order"), row.serverPrints);
        EXPECT_EQ(requestsTo("/api/printv2/order-cc"), row.byName);
        if (row.byName)
            EXPECT_TRUE(server.requests().first().rawQuery.contains("printer_id=pref-7"))
                << "the preference, not the handheld setting";
        EXPECT_EQ(bodiesOf("/v2/order/print"), QList<QByteArray>{R"({"orderID":"42"})"}) << "the print count, once";
        EXPECT_EQ(LocalStorage::receiptPaperSize(), row.paperAfter);
        for (const FakeMethodChannel* c : {&sunmiHere, &codepayHere, &payvantaHere})
            for (const MethodCall& call : c->calls()) {
                EXPECT_EQ(call.method, "print");
                // Decodes what the channel was handed: it must be a readable image, exactly as
                // wide as the paper size now stored. Rows without channel calls skip this.
                const QImage picture =
                    QImage::fromData(QByteArray::fromBase64(call.arguments.toMap()["printData"].toString().toLatin1()));
                EXPECT_EQ(picture.width(), PrintUtils::salesPaper(LocalStorage::receiptPaperSize()).width);
            }
    }
}

TEST_F(PrintServiceTest, ServerPathsGetTheOrderInLocalTime)
{
    testutil::runAs("pos");
    terminal(true, {option("p1", "10.0.0.9")});
    const auto outcome = httptest::attempt(PrintService::printOrder(orderFrom(kOrder)));
    EXPECT_FALSE(outcome.failed());
    ASSERT_EQ(bodiesOf("/v3/print/order").size(), 1);
    const Json sent = Json::parse(bodiesOf("/v3/print/order").first().toStdString());
    const QString created = QString::fromStdString(sent["content"]["order"]["created"].get<std::string>());
    // The order goes out without the UTC mark but still means the same moment: parsed as local
    // time, it must equal 18:00 UTC of the original. Comparing moments keeps the test independent
    // of the machine's time zone.
    EXPECT_FALSE(created.endsWith('Z')) << created.toStdString();
    EXPECT_EQ(DateTime::parse(created)->microsecondsSinceEpoch(),
              DateTime::parse("2024-03-14T18:00:00Z")->microsecondsSinceEpoch());

    // The server path needs the creation time, so an order without one fails the print. The
    // requests are cleared first, because the print above has already sent a count.
    Order undated = orderFrom(kOrder);
    undated.created.reset();
    server.clear();
    EXPECT_TRUE(httptest::attempt(PrintService::printOrder(undated)).failed());
    EXPECT_EQ(requestsTo("/v2/order/print"), 0) << "a failed path sends no print count";
}

TEST_F(PrintServiceTest, BuiltInPrinterFailures)
{
    testutil::runAs("handpos");
    const Order order = orderFrom(kOrder);
    // The default setting is enough here: the brand alone then chooses the built-in channel.
    HandposSetting handpos;
    LocalStorage::setHandposSetting(handpos);
    terminal(false, {option("p1", "local")});

    // Codepay and pax failures are shown and logged, and the count still goes.
    for (const char* brand : {"wiseasy", "pax"}) {
        SCOPED_TRACE(brand);
        // Pax prints through the "payvanta" channel and wiseasy through "codepay". This fake takes
        // the place of the fixture's answering one until the end of the round.
        FakeMethodChannel failing{strcmp(brand, "pax") == 0 ? "payvanta" : "codepay"};
        failing.fail(MethodChannelError(MethodChannelError::Kind::Failed, "E1", "paper out"));
        LocalStorage::setDeviceBrand(brand);
        server.clear();
        ui->messages.clear();
        logs.clear();
        EXPECT_FALSE(httptest::attempt(PrintService::printOrder(order)).failed());
        // printOrder itself does not fail here, so the failure is looked for in the log, and
        // waited for because it may come later.
        EXPECT_TRUE(testutil::waitUntil([&] { return logs.contains("error: local printer -- paper out"); }))
            << logs.join('\n').toStdString();
        EXPECT_EQ(ui->messageTexts(), QStringList{"paper out"});
        EXPECT_TRUE(server.waitForRequests(1));
        EXPECT_EQ(requestsTo("/v2/order/print"), 1);
    }

    // A Sunmi failure fails the print; no count follows.
    FakeMethodChannel failing{"sunmi"};
    // Unlike the two above, this error reaches the caller of printOrder, and the print count that
    // would follow is not sent.
    failing.fail(MethodChannelError(MethodChannelError::Kind::Failed, "E1", "cover open"));
    LocalStorage::setDeviceBrand("sunmi");
    server.clear();
    EXPECT_TRUE(httptest::attempt(PrintService::printOrder(order)).failed());
    EXPECT_EQ(requestsTo("/v2/order/print"), 0);

    // A receipt that cannot be drawn fails before any channel call.
    LocalStorage::setBranch(std::nullopt);
    // Watches the channel this brand would use. It is given no answer, since no call may reach it.
    FakeMethodChannel quiet{"codepay"};
    LocalStorage::setDeviceBrand("wiseasy");
    EXPECT_TRUE(httptest::attempt(PrintService::printOrder(order)).failed());
    EXPECT_TRUE(quiet.calls().isEmpty());
}

TEST_F(PrintServiceTest, CounterSystemPrintersGetOnePicturePerTransaction)
{
    testutil::runAs("pos");
    LocalStorage::setDeviceBrand("");
    Printer till = printer;
    till.id = "p4";
    till.name = "Till";
    extraPrinters << till;
    store();
    // Two system printers with a network printer between them, so the test also shows that the one
    // with an address adds no system printer job.
    terminal(true, {option("p4", "USB"), option("p2", "10.0.0.9"), option("p1", "USB")});
    // The pool's queue is shared, so the test counts the jobs added, not the jobs present.
    const qsizetype before = pool().queuedJobIds(PrinterPool::usbKey).size();
    const auto outcome = httptest::attempt(
        PrintService::printOrder(orderFrom(kOrder), false, QList<CcTransactionResponse>{card("r1"), card("r2")}));
    EXPECT_FALSE(outcome.failed()) << outcome.otherError.toStdString();
    // Two system printers times two card transactions make 4 jobs: the log lines below show two
    // for each printer. The order is still counted once, not once per picture.
    EXPECT_EQ(pool().queuedJobIds(PrinterPool::usbKey).size() - before, 4);
    EXPECT_EQ(logs.filter("] Sales Receipt Print job created: ").size(), 4) << logs.join('\n').toStdString();
    EXPECT_EQ(logs.filter("[(Till)]").size(), 2);
    EXPECT_EQ(logs.filter("[(Kitchen 1)]").size(), 2);
    EXPECT_EQ(requestsTo("/v2/order/print"), 1);

    // They print on the next tick, each on its own system printer.
    spooler()->pictures.clear();
    // Starts the queued jobs by hand instead of waiting for the pool's own tick.
    pool().doPrintJobs();
    EXPECT_TRUE(testutil::waitUntil([&] { return pool().queuedJobIds(PrinterPool::usbKey).isEmpty(); }));
    QStringList names;
    for (const auto& [name, size] : spooler()->pictures) {
        names << name;
        EXPECT_EQ(size.width(), 576);
    }
    names.sort();  // each printer has its own lane, so the two interleave
    EXPECT_EQ(names, (QStringList{"Kitchen 1", "Kitchen 1", "Till", "Till"}));
}

TEST_F(PrintServiceTest, KioskPicturesGoToTheNamedSystemPrinter)
{
    testutil::runAs("kiosk");
    // The kiosk prints to the system printer with this stored name, not to the printer record
    // named "Kiosk".
    LocalStorage::setPrinterName("Kiosk USB");
    const qsizetype before = pool().queuedJobIds(PrinterPool::usbKey).size();
    EXPECT_FALSE(httptest::attempt(PrintService::printOrder(orderFrom(kOrder))).failed());
    // The job may be queued after printOrder has returned, so the count is polled.
    EXPECT_TRUE(testutil::waitUntil([&] { return pool().queuedJobIds(PrinterPool::usbKey).size() > before; }));
    EXPECT_TRUE(logs.contains("info: kiosk printImageFromServer order: 42"));
    EXPECT_FALSE(logs.filter("[(Kiosk USB)] Sales Receipt Print job created: ").isEmpty())
        << logs.join('\n').toStdString();
    EXPECT_TRUE(server.waitForRequests(1));
    EXPECT_EQ(requestsTo("/v2/order/print"), 1);

    // Without a printer name the pool refuses the job: a failure, never "created".
    LocalStorage::setPrinterName("");
    logs.clear();
    // The refusal does not fail printOrder. The test waits for the failure line first, because
    // checking at once that "created" is missing would prove nothing.
    EXPECT_FALSE(httptest::attempt(PrintService::printOrder(orderFrom(kOrder))).failed());
    EXPECT_TRUE(testutil::waitUntil([&] { return !logs.filter("Print job failed").isEmpty(); }));
    EXPECT_EQ(logs.filter("created").size(), 0);
}

TEST_F(PrintServiceTest, TallPicturesPrintWholeInOrder)
{
    // Parts whose Base64 ends with and without padding, one after another.
    const QList<QByteArray> parts = {pngOf({576, 40}), pngOf({576, 41}), pngOf({576, 42})};
    QString text;
    for (const QByteArray& p : parts) text += QString::fromLatin1(p.toBase64());
    // In Base64 "=" appears as padding at the end, so one inside the joined text marks a border
    // between parts. Without any, the harder way of splitting would go untested.
    ASSERT_TRUE(text.contains('='));
    EXPECT_EQ(PrintService::pictureParts(text), parts);
    EXPECT_THROW(PrintService::pictureParts("not a picture"), std::invalid_argument);
    // Valid Base64 of the first 60 bytes of a PNG: the text decodes, but the picture is cut short
    // and must be refused.
    EXPECT_THROW(PrintService::pictureParts(QString::fromLatin1(parts[0].left(60).toBase64())), std::invalid_argument);

    spooler()->pictures.clear();
    const qsizetype before = pool().queuedJobIds(PrinterPool::usbKey).size();
    PrintService::_printToPrinter(text, QStringLiteral("Till"));
    // One job for each part. All go to the same printer, so they must come out in the order they
    // were queued.
    EXPECT_EQ(pool().queuedJobIds(PrinterPool::usbKey).size() - before, 3);
    pool().doPrintJobs();
    EXPECT_TRUE(testutil::waitUntil([&] { return pool().queuedJobIds(PrinterPool::usbKey).isEmpty(); }));
    ASSERT_EQ(spooler()->pictures.size(), 3);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(spooler()->pictures[i].second.height(), 40 + i);

    // A text that is no picture is logged, never thrown at the caller.
    logs.clear();
    // The pool is not touched here: the broken text shows up as a single error line.
    PrintService::_printToPrinter("%%%", QStringLiteral("Till"));
    EXPECT_EQ(logs.filter("error: System printer picture failed").size(), 1);
}

TEST_F(PrintServiceTest, KitchenTicketOfTheUnsentLines)
{
    const Order order = orderFrom(kOrder);
    // What the ticket should hold: the order without its sent line "b". Drawing it gives the
    // reference picture for both comparisons below.
    Order expected = order;
    expected.seatList[0].detailsList.removeLast();  // only sent

    // A seat of sent lines alone is dropped; the others still print.
    Order twoSeats = order;
    // A second seat with just the sent line "b". Filtering leaves it empty, so the ticket must
    // equal that of the single seat.
    OrderSeat sentOnly = order.seatList[0];
    sentOnly.seat = 2;
    sentOnly.detailsList.removeFirst();
    twoSeats.seatList << sentOnly;
    // The first print goes through the tickets object of PrinterService, the later ones call
    // PrintService directly; both must give the same picture.
    const auto tickets = PrinterService::kitchenTickets();
    EXPECT_FALSE(httptest::attempt(tickets->printKitchenReceipt(twoSeats)).failed());
    ASSERT_EQ(sunmi.calls().size(), 1);
    EXPECT_EQ(printed(sunmi), PrintUtils::generateKitchenReceipt(currentReceiptContext(), expected, printer));

    // An item that goes to two local printers is on the ticket once.
    auto wings = item(1, {{1, "Wings"}, {2, "雞翼"}});
    routeTo(wings, "p1");
    // Wings now belong to p1 and p2, both local. Taking the lines printer by printer without
    // removing repeats would put them on the ticket twice.
    routeTo(wings, "p2");
    auto cola = item(2, {{1, "Cola"}});
    menuItems = {wings, cola};
    store();
    sunmi.answer(QVariantMap{});
    EXPECT_FALSE(httptest::attempt(PrintService::printKitchenReceipt(order)).failed());
    ASSERT_EQ(sunmi.calls().size(), 2);
    EXPECT_EQ(printed(sunmi, 1), PrintUtils::generateKitchenReceipt(currentReceiptContext(), expected, printer));

    // Nothing to print: no lines left, no local printer, no seats.
    Order nothingNew = order;
    nothingNew.seatList[0].detailsList[0].sendStatus = "sent";
    Order noSeats = order;
    noSeats.seatList.clear();
    for (const Order& o : {nothingNew, noSeats})
        EXPECT_FALSE(httptest::attempt(PrintService::printKitchenReceipt(o)).failed());
    // p1 and p2 must both be switched off, as p2 is a copy with its own flag. The kiosk printer
    // has been off since the set-up.
    printer.printToLocal = false;
    extraPrinters[0].printToLocal = false;
    store();
    EXPECT_FALSE(httptest::attempt(PrintService::printKitchenReceipt(order)).failed());
    // Still the two calls from above: none of the three empty cases reached the channel, and none
    // failed.
    EXPECT_EQ(sunmi.calls().size(), 2);
    EXPECT_TRUE(server.requests().isEmpty()) << "no print count for a kitchen ticket";
}

TEST_F(PrintServiceTest, CardOrderAndBatchSummary)
{
    // The card order asks for transactions, so the fallback is an empty list here instead of
    // "true".
    server.setFallback(FakeOrderServer::Answer::json(200, "[]"));
    CardOrder cardOrder;
    // With the default arguments nothing is requested; with the last one true, the transactions
    // are fetched once. Neither call fails, although the list is empty.
    EXPECT_FALSE(httptest::attempt(PrintService::printCardOrder(cardOrder)).failed());
    EXPECT_EQ(requestsTo("/api/creditcard/transactions/card-order"), 0);
    EXPECT_FALSE(httptest::attempt(PrintService::printCardOrder(cardOrder, false, true)).failed());
    EXPECT_EQ(requestsTo("/api/creditcard/transactions/card-order"), 1);

    // A null time leaves transactionTime unset, which the sorting below depends on.
    auto dated = [](const char* ref, const char* at, const char* status) {
        auto t = std::make_shared<CcTransactionResponse>(card(ref));
        t->status = status;
        if (at) t->transactionTime = DateTime::parse(at);
        return std::shared_ptr<const CcTransactionResponse>(t);
    };
    BatchSummaryDetail visa;
    // The undated "Void" transaction does not stop the summary, while an undated "Approved" one
    // does further down. The dates are given out of order across the two details, so there is
    // something to sort.
    visa.transactions = {dated("b", "2024-03-14T12:00:00", "Approved"), dated("v", nullptr, "Void")};
    BatchSummaryDetail master;
    master.transactions = {dated("a", "2024-03-14T11:00:00", "Approved")};
    const DateTime from, to;
    for (const char* mode : {"pos", "handpos", "kiosk"}) {
        testutil::runAs(mode);
        EXPECT_NO_THROW(PrintService::printCreditCardTransactionSummary({visa, master}, from, true, "Ann", to));
        EXPECT_NO_THROW(PrintService::printCreditCardTransactionSummary({}, from, true, "Ann", to));
        // Sorted on every role, so an undated transaction fails even where nothing prints.
        BatchSummaryDetail undated;
        undated.transactions = {dated("u", nullptr, "Approved")};
        EXPECT_THROW(PrintService::printCreditCardTransactionSummary({visa, undated}, from, true, "Ann", to),
                     std::invalid_argument);
    }
}

// A cupsd of our own with a cups-pdf queue; the pool's system printer prints a receipt picture
// through it as a real job.
TEST_F(PrintServiceTest, SystemPrinterJobThroughCupsPdf)
{
    testutil::CupsPdfQueue queue;
    if (!queue.skipReason().isEmpty()) GTEST_SKIP() << queue.skipReason().toStdString();

    spooler()->useReal(platform::defaultSystemPrinter());
    // Puts the fake back even when an assertion leaves the test early. Declared after the queue,
    // it runs before the queue is destroyed.
    const auto unplug = qScopeGuard([&] { spooler()->useReal(nullptr); });
    PrintService::_printToPrinter(QString::fromLatin1(pngOf({576, 300}).toBase64()), QStringLiteral("ReceiptPdf"));
    const QStringList queued = pool().queuedJobIds(PrinterPool::usbKey);
    // Exactly one job is required, since its id is used below to find its log lines.
    ASSERT_EQ(queued.size(), 1);
    pool().doPrintJobs();
    // Takes either ending of this job, so a failed print ends the wait at once and shows its log
    // line in the comparison below.
    const auto outcome = [&] { return logs.filter(queued.first()).filter(QRegularExpression("complete|failed")); };
    ASSERT_TRUE(testutil::waitUntil([&] { return !outcome().isEmpty(); }, 20000));
    EXPECT_EQ(outcome(), QStringList{"info: [USB] Print job complete: " + queued.first()});

    // The scheduler took the job as a real one.
    cups_job_t* jobs = nullptr;
    // By now the job may be finished, so jobs in every state are asked for, not just the active
    // ones.
    const int count = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, "ReceiptPdf", 0, CUPS_WHICHJOBS_ALL);
    cupsFreeJobs(count, jobs);
    EXPECT_EQ(count, 1);
}

}  // namespace
