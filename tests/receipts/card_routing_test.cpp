// Card slips, card batches, card-order sales and reservation receipts through the printer routes,
// against a fake printer, the fake order server and a fake built-in printer.
#include "receipts/card_print_fixture.h"
#include "support/run_as.h"

#include "http/http_test_fixture.h"
#include "local_storage/sp_util.h"
#include "models/general/pos_terminal_setting/pos_terminal_setting.h"
#include "platform/sunmi.h"
#include "receipt_generator/receipts/drawer.h"
#include "services/orvo/printer_service.h"

using namespace receipttest;
using namespace cardprint;
using Option = PosTerminalLocalPrinterSettingOption;

namespace {

// Stands in for the device's built-in printer: it records what it is told to print, in order, and
// reports success at once with an empty map.
class FakeBuiltInPrinter : public SunmiPlatform {
public:
    QCoro::Task<QMap<QString, QString>> print(QString printData) override
    {
        printed << printData;
        co_return QMap<QString, QString>{};
    }
    QStringList printed;
};

// Joins the fake order server, the store and the fake network printer, so a test can see which of
// them a document reached. The network printer answers through jobs(), the system printer through
// usbJobs(), the server through printRequests() and the built-in printer through builtIn.
class CardRoutingTest : public httptest::OrderServerTest, public ReceiptStore, public PrintedJobs {
public:
    void SetUp() override
    {
        OrderServerTest::SetUp();
        prepareStore();
        startPrinting();
        testutil::runAs("pos");
        ASSERT_TRUE(device.isListening());
        // A second store printer with the settings of the first. Tests use p1 at the fake device's
        // address and p3 at "USB"; the id zz is never added to the store and plays the unknown
        // printer.
        Printer usb = printer;
        usb.id = "p3";
        usb.name = "Till";
        extraPrinters = {usb};
        sales.showCashierInfo = true;
        store();
        // Print requests with no answer of their own succeed, so the tests look at what was sent
        // and not at error handling.
        server.setFallback(FakeOrderServer::Answer::json(200, "true"));
        SunmiPlatform::setInstance(builtIn);
    }
    void TearDown() override
    {
        // The platform instance, the slip painter and the log sink belong to the whole process.
        // The sink also points into this fixture, so it must be gone before the fixture is.
        SunmiPlatform::setInstance(nullptr);
        PrinterService::setCardSlipPainter({});
        stopPrinting();
        dropStore();
        OrderServerTest::TearDown();
    }

    // Replaces the whole terminal setting, so a second call in a test leaves nothing of the first.
    // byServer is the switch that sends network printers' documents to the order server.
    void terminal(bool byServer, QList<Option> salesPrinters, QList<Option> reportPrinters = {})
    {
        PosTerminalSetting setting;
        setting.localPrinterSetting.printByServer = byServer;
        setting.localPrinterSetting.isBOPrinterFormat = false;
        setting.localPrinterSetting.salesPrinters = salesPrinters;
        setting.localPrinterSetting.reportPrinters = reportPrinters;
        LocalStorage::setPosTerminalSetting(setting);
    }
    // Keeps the order of arrival, which the tests on copies depend on, and skips requests to other
    // paths.
    QList<Json> printRequests(const QByteArray& kind) const
    {
        QList<Json> bodies;
        for (const auto& r : server.requests())
            if (r.rawPath == "/v3/print/" + kind) bodies << Json::parse(r.body.toStdString());
        return bodies;
    }
    // Print log lines never name the cardholder, the card, the auth code or the signature.
    void expectNoCardData() const
    {
        // These texts are the values in cardSale(); a change there must be made here too, or the
        // check looks for something that cannot appear.
        for (const QString& line : logs)
            for (const char* secret : {"JANE", "4111111111114242", "A1B2C3", "c2lnbmF0dXJl"})
                EXPECT_FALSE(line.contains(secret)) << line.toStdString();
    }

    // The fixture keeps its own pointer, so a test can read and clear what was printed.
    std::shared_ptr<FakeBuiltInPrinter> builtIn = std::make_shared<FakeBuiltInPrinter>();
};

// Carries a full card number, name, auth code and signature on purpose, so that the log check has
// something to find.
CcTransactionResponse cardSale()
{
    return CcTransactionResponse::fromJson(Json::parse(R"({"POSReferenceNumber": "R-77", "status": "Approved",
        "nameOnCard": "JANE Q", "cardNum": "4111111111114242", "authCode": "A1B2C3", "signature": "c2lnbmF0dXJl",
        "cardType": "VISA", "totalAmount": 25.0, "saleAmount": 25.0, "invoiceNumber": "1057"})"));
}

// Holds both the masked and the full gift card number; the full one is what the log check of the
// card-order test looks for.
CardOrder giftCardOrder()
{
    return CardOrder::fromJson(Json::parse(R"({"id": "co-1", "cardOrderType": "gift card", "orderStatus": "paid",
        "createdBy": "Ann", "terminal": "Bar 1", "created": "2026-12-15T18:05:00.000", "subtotalAmount": 25.0,
        "totalAmount": 25.0, "detailsList": [{"displayedCardNumber": "****1111", "cardNumber": "6000001111",
        "subtotalAmount": 25.0}]})"));
}

}  // namespace

TEST_F(CardRoutingTest, TheCommonRouteRowByRow)
{
    // One printed document: the way it took and the printer option it was for.
    struct Call {
        QString what, printer;
        bool operator==(const Call&) const = default;
    };
    QList<Call> calls;
    // Builds a route whose callbacks only note that they ran. The server callback stays unset when
    // not asked for, which is how a kind of document says that it has no server form.
    const auto route = [&](bool withServer, bool withLog) {
        PrinterService::DocumentRoute r;
        r.logged = withLog ? std::optional<QList<Json>>(QList<Json>{Json{{"id", "doc-1"}}}) : std::nullopt;
        r.usb = [&](const Option& o) -> QCoro::Task<> {
            calls << Call{"usb", o.id};
            co_return;
        };
        r.local = [&](const Option& o, bool escPos) -> QCoro::Task<> {
            calls << Call{escPos ? "local text" : "local picture", o.id};
            co_return;
        };
        if (withServer)
            r.server = [&](const Option& o) -> QCoro::Task<> {
                calls << Call{"server", o.id};
                co_return;
            };
        return r;
    };
    // p4 is a known store printer, but its option below has a host name where an IP address is
    // expected. It therefore gets log lines and no print, unlike zz, which gets neither.
    Printer bad = printer;
    bad.id = "p4";
    extraPrinters << bad;
    store();
    const QList<Option> printers{option("zz", device.host()), option("p3", "USB"), option("p4", "printer.local"),
                                 option("p1", device.host())};
    struct Row {
        const char* name;
        bool byServer, withServer, withLog;
        QList<Call> calls;
        int logLines;
    };
    // The switch moves only the network printer p1 to the server; p3 on USB prints here in every
    // row. With the switch on but no server callback, p1 falls back to local text.
    const QList<Row> rows{
        {"switch off", false, true, true, {{"usb", "p3"}, {"local text", "p1"}}, 6},
        {"switch on", true, true, true, {{"usb", "p3"}, {"server", "p1"}}, 6},
        {"switch on, no server form", true, false, true, {{"usb", "p3"}, {"local text", "p1"}}, 6},
        {"nothing logged", false, true, false, {{"usb", "p3"}, {"local text", "p1"}}, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        terminal(row.byServer, {});
        calls.clear();
        logs.clear();
        testutil::runTask(PrinterService::printDocument(printers, route(row.withServer, row.withLog)));
        EXPECT_EQ(calls, row.calls) << "the unknown printer and the bad address print nothing";
        // Three of the four options are known (p3, p4 and p1) and each logs two lines, which makes
        // 6. Without a logged document even the option lines are left out.
        EXPECT_EQ(logs.size(), row.logLines) << "the option and the document, for each known printer";
        if (row.withLog) EXPECT_EQ(logs[1], "{id: doc-1}");
    }

    // An unknown printer reaches its own route when the kind has one.
    PrinterService::DocumentRoute r = route(true, false);
    QStringList unknown;
    r.unknown = [&](const Option& o) -> QCoro::Task<> {
        unknown << o.id;
        co_return;
    };
    // With the extra callback set, zz is the one option that reaches it; the known printers, p4
    // with its bad address included, do not.
    testutil::runTask(PrinterService::printDocument(printers, r));
    EXPECT_EQ(unknown, QStringList{"zz"});
}

TEST_F(CardRoutingTest, CardSlipHereOrOnTheServer)
{
    terminal(false, {option("p1", device.host()), option("p3", "USB"), option("zz", device.host())});
    // The system printer's count is compared as a difference, since jobs from earlier may still be
    // in it.
    const qsizetype usbBefore = usbJobs();
    testutil::runTask(PrinterService::printCreditCardTransaction(cardSale(), false, false, 20, 2));
    // p1 prints both copies, merchant first. The unknown zz has the same address, so a job for it
    // would turn up here as well.
    const QList<QStringList> printed = jobs(2);
    ASSERT_EQ(printed.size(), 2);
    EXPECT_EQ(printed[0].last().trimmed(), "(Merchant Copy)");
    EXPECT_EQ(printed[1].last().trimmed(), "(Customer Copy)");
    EXPECT_EQ(usbJobs(), usbBefore + 2) << "the system printer's two copies";
    EXPECT_TRUE(logs.contains("{POSReferenceNumber: R-77, status: Approved}"));
    expectNoCardData();

    // With the switch on, p1 gets one request instead of two jobs: the two flags travel as
    // forcePrintCustomer and forcePrintMerchant, and 20 and 2 as subtotal and tax.
    terminal(true, {option("p1", device.host()), option("p3", "USB")});
    testutil::runTask(PrinterService::printCreditCardTransaction(cardSale(), true, false, 20, 2));
    const QList<Json> requests = printRequests("credit");
    ASSERT_EQ(requests.size(), 1);
    EXPECT_EQ(requests[0]["printerId"], "p1");
    EXPECT_EQ(requests[0]["content"]["forcePrintCustomer"], true);
    EXPECT_EQ(requests[0]["content"]["forcePrintMerchant"], false);
    EXPECT_EQ(requests[0]["content"]["subtotal"], 20.0);
    EXPECT_EQ(requests[0]["content"]["tax"], 2.0);
    EXPECT_EQ(requests[0]["content"]["creditCardTransaction"]["POSReferenceNumber"], "R-77");
    EXPECT_EQ(usbJobs(), usbBefore + 4) << "the system printer prints here with the switch on";
}

TEST_F(CardRoutingTest, CardSlipOnTheBuiltInPrinter)
{
    QList<CcTransactionResponse> painted;
    // Answers with a fixed text for one reference number and with nothing for any other, so the
    // last part can ask for an empty picture by changing that number.
    PrinterService::setCardSlipPainter([&](CcTransactionResponse t) -> QCoro::Task<QString> {
        painted << t;
        co_return t.posReferenceNumber == QLatin1String("R-77") ? QStringLiteral("UE5H") : QString();
    });
    struct Row {
        const char* name;
        const char* brand;
        const char* model;
        QString firstAddress;
        int printed;
    };
    // The built-in printer is used when the brand, the model and the first printer's address all
    // fit. The first row fits, and each later row breaks one of the three.
    const QList<Row> rows{
        {"P3 Mix with a local printer", "sunmi", "p3_mix_std", "LocalPrinter", 2},
        {"another model", "sunmi", "v2_pro", "LocalPrinter", 0},
        {"another brand", "pax", "p3_mix_std", "local", 0},
        {"first printer not local", "sunmi", "p3_mix_std", "10.0.0.9", 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        LocalStorage::setDeviceBrand(row.brand);
        testutil::runTask(SpUtil::putString("deviceModel", row.model));
        // Three options, of which p1 is a store printer and is passed over. The other two make the
        // 2 prints of the first row, and p1 adds none of its own because its address is no IP
        // address.
        terminal(false, {option("built-in", row.firstAddress), option("p1", "printer.local"), option("other", "x")});
        builtIn->printed.clear();
        testutil::runTask(PrinterService::printCreditCardTransaction(cardSale()));
        EXPECT_EQ(builtIn->printed, QStringList(row.printed, "UE5H")) << "once per printer that is not a store printer";
    }
    // An empty picture prints nothing.
    LocalStorage::setDeviceBrand("sunmi");
    testutil::runTask(SpUtil::putString("deviceModel", "p3_mix_std"));
    terminal(false, {option("built-in", "local")});
    builtIn->printed.clear();
    // R-78 is not the number the painter knows, so it returns an empty text although brand, model
    // and address fit.
    CcTransactionResponse other = cardSale();
    other.posReferenceNumber = "R-78";
    testutil::runTask(PrinterService::printCreditCardTransaction(other));
    EXPECT_TRUE(builtIn->printed.isEmpty());
}

TEST_F(CardRoutingTest, BatchSummaryOnTheReportPrinters)
{
    const DateTime from = *DateTime::parse("2026-12-15T09:00:00"), to = *DateTime::parse("2026-12-15T17:30:00");
    CcTransactionResponse t = cardSale();
    t.cardType = "visa";
    // The sales and report lists name different printers, so a batch sent to the wrong list would
    // show on the USB count.
    terminal(false, {option("p3", "USB")}, {option("p1", device.host()), option("zz", device.host())});
    const qsizetype usbBefore = usbJobs();
    testutil::runTask(PrinterService::printCreditCardTransactionSummary(from, true, "Ann", to, {t}));
    const QList<QStringList> printed = jobs(1);
    ASSERT_EQ(printed.size(), 1);
    EXPECT_TRUE(printed[0].contains(centred("Batch Summary", 24)));
    EXPECT_EQ(usbJobs(), usbBefore) << "sales printers take no batch";
    // Logged options and documents are written in braces, so a log without any brace has neither.
    EXPECT_TRUE(logs.filter("{").isEmpty()) << "the batch logs no option and no document";

    terminal(true, {}, {option("p1", device.host())});
    testutil::runTask(PrinterService::printCreditCardTransactionSummary(from, false, "Ann", to, {t}));
    const QList<Json> requests = printRequests("batch");
    ASSERT_EQ(requests.size(), 1);
    EXPECT_EQ(requests[0]["content"]["isBatch"], false);
    EXPECT_EQ(requests[0]["content"]["staffName"], "Ann");
    // The start was parsed without milliseconds but is sent with them.
    EXPECT_EQ(requests[0]["content"]["from"], "2026-12-15T09:00:00.000");
    EXPECT_EQ(requests[0]["content"]["transactions"].size(), 1u);
}

TEST_F(CardRoutingTest, CardOrderCopiesByPrintAction)
{
    // With a card, action 0 asks for the customer and then the merchant copy, 1 for the customer
    // copy, 2 for the merchant copy and 3 for none. Without a card the action does not matter: one
    // copy goes out, not marked as the customer's, even for action 3.
    struct Row {
        int action;
        bool withTransactions;
        QList<bool> copies;  // isCustomerCC of each request
    };
    const QList<Row> rows{
        {0, true, {true, false}}, {1, true, {true}},   {2, true, {false}}, {3, true, {}},
        {3, false, {false}},      {0, false, {false}},
    };
    terminal(true, {option("p1", device.host()), option("zz", device.host())});
    for (const Row& row : rows) {
        SCOPED_TRACE("action " + std::to_string(row.action) + (row.withTransactions ? " with card" : " without"));
        // Requests and log lines pile up over the rows, so both are emptied before each one.
        server.clear();
        logs.clear();
        printerSetting.ccReceiptPrintAction = row.action;
        printerSetting.ccInMerchantSalesReceipt = false;
        store();
        const QList<CcTransactionResponse> cards =
            row.withTransactions ? QList{cardSale()} : QList<CcTransactionResponse>{};
        testutil::runTask(PrinterService::printCardOrder(false, cards, giftCardOrder(), true));
        QList<bool> copies;
        for (const Json& body : printRequests("card-order")) {
            copies << body["content"]["isCustomerCC"].get<bool>();
            EXPECT_EQ(body["content"]["printBalance"], true);
            EXPECT_EQ(body["content"]["creditCardTransaction"].is_null(), !row.withTransactions);
        }
        EXPECT_EQ(copies, row.copies);
        EXPECT_TRUE(logs.contains("{id: co-1, orderStatus: paid}")) << "logged even when no copy prints";
        EXPECT_EQ(logs.contains("{POSReferenceNumber: R-77, status: Approved}"), row.withTransactions);
        expectNoCardData();
        for (const QString& line : logs) EXPECT_FALSE(line.contains("6000001111")) << "no gift card number";
    }
}

TEST_F(CardRoutingTest, CardOrderOpensTheDrawerThenPrintsHere)
{
    printerSetting.ccReceiptPrintAction = 0;
    printerSetting.ccInSalesReceipt = true;
    store();
    // The drawer lookup is shared by the process, so it is taken out again right after the print.
    CashDrawer::setPrinterNameLookup([](const QString& id) -> std::optional<QString> {
        return id == "p3" ? std::optional<QString>("Till") : std::nullopt;
    });
    terminal(false, {option("p3", "USB"), option("p1", device.host())});
    const qsizetype usbBefore = usbJobs();
    testutil::runTask(PrinterService::printCardOrder(true, {cardSale()}, giftCardOrder(), false));
    CashDrawer::setPrinterNameLookup({});
    // One kick and two copies on the system printer make 3.
    EXPECT_EQ(usbJobs(), usbBefore + 3) << "the drawer kick, then a customer and a merchant copy";
    const QStringList opened = logs.filter("Open Drawer");
    ASSERT_EQ(opened.size(), 1);
    // The position in the log stands for the order in time: the drawer has to open before the
    // first receipt job is created.
    EXPECT_LT(logs.indexOf(opened.first()),
              logs.indexOf(logs.filter("[Till(USB)] Card Order Receipt Print job created").first()));
    // The network printer's drawer is pulsed too, as each sales printer's is; the pulse prints no line.
    QList<QStringList> printed = jobs(2);
    // jobs() returns whatever arrived, so the pulse can be among the results as an entry without
    // lines. Dropping such entries leaves the customer copy at 0 and the merchant copy at 1.
    printed.removeIf([](const QStringList& lines) { return lines.isEmpty(); });
    ASSERT_EQ(printed.size(), 2);
    EXPECT_TRUE(printed[0].contains(centred("(Customer Copy)")));
    EXPECT_TRUE(printed[1].contains(centred("(Merchant Copy)")));
}

TEST_F(CardRoutingTest, ReservationPrintsHereEvenWithTheSwitchOn)
{
    // The switch is on, yet the slip must come out on the fake device; zz shares that address and
    // must add nothing to it.
    terminal(true, {option("p1", device.host()), option("p3", "USB"), option("zz", device.host())});
    const Reservation r = Reservation::fromJson(Json::parse(R"({"id": "ab12-cd34", "name": "Kim",
        "customerPhone": "555-0101", "reservationTime": "2026-12-20T19:30:00.000", "status": "new"})"));
    const qsizetype usbBefore = usbJobs();
    testutil::runTask(PrinterService::printReservationReceipt(r, cardSale()));
    const QList<QStringList> printed = jobs(1);
    ASSERT_EQ(printed.size(), 1);
    // The id "ab12-cd34" is printed without its dash and in capitals.
    EXPECT_TRUE(printed[0].contains("ID: AB12CD34"));
    // A reservation prints once per printer, not as a customer and a merchant copy.
    EXPECT_EQ(usbJobs(), usbBefore + 1);
    EXPECT_TRUE(calls().isEmpty() || printRequests("reservation").isEmpty());
    // The log names the reservation by id and status; the checks below make sure that the guest's
    // name and phone stay out.
    EXPECT_TRUE(logs.contains("{id: ab12-cd34, status: new}"));
    for (const QString& line : logs)
        EXPECT_FALSE(line.contains("Kim") || line.contains("555-0101")) << line.toStdString();
    expectNoCardData();
}
