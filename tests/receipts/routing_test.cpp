// Which printers print what, here or on the order server, against fake printers and a fake server.
#include "receipts/network_printer_fixture.h"
#include "receipts/receipt_fixture.h"
#include "receipts/receipt_pool.h"
#include "support/run_as.h"

#include "models/general/pos_terminal_setting/pos_terminal_setting.h"
#include "models/general/terminal/handpos_setting.h"
#include "providers/taking_order.h"
#include "receipt_generator/printer_pool.h"
#include "receipt_generator/receipts/kitchen_receipt_builder.h"
#include "services/orvo/printer_service.h"
#include "services/print_service/current_receipt_context.h"
#include "support/fake_printer.h"
#include "utils/log_service.h"
#include "utils/test_hosts.h"

using namespace receipttest;

namespace {

// Runs kitchen tickets, slips, sales receipts and the cash drawer against two fake network
// printers, the system printer's queue and a fake order server. SetUp stores three printers that
// differ in the order types they serve, and two menu items routed to different printers. A test
// calls terminal() to say which printers serve a role and who prints, then runs a routine. Jobs
// printed here wait in the pool, so deliver() has to come before tickets(), which returns only
// lines not read before. Jobs for the server are read from its recorded requests.
class RoutingTest : public NetworkPrinterTest<> {
public:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(NetworkPrinterTest::SetUp());
        // Done before the printer is copied, so all three printers have the same languages.
        printer.languages.removeLast();
        LogService::setSink([this](const QString&, const QString& line) { logs << line; });
        ASSERT_TRUE(back.isListening());
        // Gives the second fake printer an address of its own in the settings; connections to it
        // are led to the port the fake listens on, which is why it must be listening first.
        testhosts::mapForTests(backIp, back.port());

        // Without the header a ticket holds its item lines alone, and the tests can compare it
        // whole.
        kitchen.showHeader = false;
        kitchen.orderItemSize = 12;
        kitchen.modificationSize = 10;
        Printer togo = printer;
        togo.id = "p2";
        togo.name = "Bar";
        togo.orderTypes = {orderTypeOf("to go")};
        Printer usb = printer;
        usb.id = "p3";
        usb.name = "Till";
        // Serves both order types, but neither menu item is routed to it.
        usb.orderTypes = {orderTypeOf("stay"), orderTypeOf("to go")};
        extraPrinters = {togo, usb};
        auto wings = item(1, {{1, "Wings"}});
        auto cola = item(2, {{1, "Cola"}});
        // Wings go to both network printers and cola to the second only, so the same order gives
        // different tickets.
        routeTo(wings, "p1");
        routeTo(wings, "p2");
        routeTo(cola, "p2");
        menuItems = {wings, cola};
        // Stores everything set up above. A test that changes a printer or the kitchen setting
        // later has to call it again.
        store();
        server.setFallback(FakeOrderServer::Answer::json(200, "true"));
    }
    void TearDown() override
    {
        LogService::setSink({});
        NetworkPrinterTest::TearDown();
    }

    void terminal(bool byServer, QList<PosTerminalLocalPrinterSettingOption> sales = {},
                  QList<PosTerminalLocalPrinterSettingOption> runners = {},
                  QList<PosTerminalLocalPrinterSettingOption> packers = {})
    {
        // A fresh setting each time, so the printers of an earlier call do not linger; a role left
        // out has none.
        PosTerminalSetting setting;
        setting.localPrinterSetting.printByServer = byServer;
        setting.localPrinterSetting.isBOPrinterFormat = false;
        setting.localPrinterSetting.salesPrinters = sales;
        setting.localPrinterSetting.runnerPrinters = runners;
        setting.localPrinterSetting.packerPrinters = packers;
        LocalStorage::setPosTerminalSetting(setting);
    }

    // One tick of the pool, until each fake printer has the number of new jobs given.
    void deliver(int toFront, int toBack)
    {
        // Counted before the tick, so only new jobs satisfy the wait below. The wait also lasts
        // until no pass is running, so that the next step does not start in the middle of one.
        const qsizetype front0 = front.received().size(), back0 = back.received().size();
        pool().doPrintJobs();
        EXPECT_TRUE(testutil::waitUntil([&] {
            return front.received().size() >= front0 + toFront && back.received().size() >= back0 + toBack &&
                   !pool().hasRunningPasses();
        }));
    }
    // The printed lines of a printer's jobs not looked at yet, without the feeds before the cut.
    QStringList tickets(testutil::FakeEscPosPrinter& printer)
    {
        // A reference, so reading moves the printer's own counter on and the next call starts
        // after the jobs already read.
        qsizetype& seen = &printer == &front ? seenFront : seenBack;
        QStringList texts;
        for (; seen < printer.received().size(); ++seen) {
            QStringList t = lines(printer.received()[seen]);
            while (!t.isEmpty() && t.last().isEmpty()) t.removeLast();
            texts += t;
        }
        return texts;
    }
    qsizetype seenFront = 0, seenBack = 0;

    // Returns the bodies in the order the server got them, which tests use to match a request with
    // its printer.
    QList<QByteArray> printRequests(const QByteArray& kind) const
    {
        QList<QByteArray> bodies;
        for (const auto& r : server.requests())
            if (r.rawPath == "/v3/print/" + kind) bodies << r.body;
        return bodies;
    }

    QStringList logs;
    testutil::FakeEscPosPrinter back{QHostAddress(QStringLiteral("127.0.0.1"))};
    const QString backIp = QStringLiteral("10.0.0.2");  // the address the settings give the back printer
};

// Mixes two order types in one order: two wings to stay, one cola to go. The line's own type, and
// not only the order's, decides who gets it.
const char* kStayOrder = R"({"id":"42","orderNumber":"57","orderType":"stay","tableName":"T4","seatList":[
  {"seat":0,"detailsList":[
    {"id":"a","menuItemID":1,"quantity":2,"orderType":"stay"},
    {"id":"b","menuItemID":2,"quantity":1,"orderType":"to go"}]}]})";

}  // namespace

TEST_F(RoutingTest, RunnerTicketsGoToThePrintersTheirItemsAndOrderTypesName)
{
    // The last option has the second printer's address under an id the store does not know, so a
    // job for it would show up there as an extra ticket.
    terminal(false, {}, {option("p1", front.host()), option("p2", backIp), option("p3", "USB"), option("zz", backIp)});
    const Order order = orderFrom(kStayOrder);
    testutil::runTask(PrinterService::printRunner(order, order.detailList(), {}));

    // p1 takes stay orders and the wings; p2 takes only to-go, but a to-go line brings all its lines.
    deliver(1, 1);
    // The cola is not routed here, so it is missing from this ticket.
    EXPECT_EQ(tickets(front), (QStringList{"2   Wings"}));
    EXPECT_EQ(tickets(back), (QStringList{"2   Wings", "", "    Cola", "", "    ※ To Go"}));
    EXPECT_EQ(logs.filter("Kitchen Receipt Print job created").size(), 2)
        << "the USB and the unknown printer print nothing";

    // What the kitchen already has in full is not printed again; a raised line is.
    logs.clear();
    // Sent so far: both wings, and none of the one cola. That leaves only the cola to print, and
    // so nothing for the first printer.
    OrderDetailHistory a, b;
    a.id = "a";
    a.quantity = 2;
    b.id = "b";
    b.quantity = 0;
    testutil::runTask(PrinterService::printRunner(order, order.detailList(), {a, b}));
    EXPECT_EQ(logs.filter("Kitchen Receipt Print job created").size(), 1);
    deliver(0, 1);
    EXPECT_TRUE(tickets(front).isEmpty());
    EXPECT_EQ(tickets(back), (QStringList{"    Cola", "", "    ※ To Go"}));

    // A line with two histories counts as never sent.
    logs.clear();
    // Line a now has two records that each say 2 were sent, yet both wings are printed again in
    // full.
    testutil::runTask(PrinterService::printRunner(order, order.detailList(), {a, a, b}));
    deliver(1, 1);
    EXPECT_EQ(tickets(front), (QStringList{"2   Wings"}));
}

TEST_F(RoutingTest, ServerPrintsWhenTheTerminalSaysSo)
{
    // The first printer appears in both roles, so the kinds of request have to be told apart by
    // their path.
    terminal(true, {option("p1", front.host()), option("p3", "USB")},
             {option("p1", front.host()), option("p2", backIp)});
    const Order order = orderFrom(kStayOrder);
    testutil::runTask(PrinterService::printRunner(order, order.detailList(), {}));
    const QList<QByteArray> runner = printRequests("runner");
    ASSERT_EQ(runner.size(), 2);
    EXPECT_EQ(Json::parse(runner[0].toStdString())["printerId"], "p1");
    // Each request names only the lines meant for its printer, so the choice by item and order
    // type is made here, before the server is asked.
    EXPECT_EQ(Json::parse(runner[0].toStdString())["content"]["detailIds"], Json::parse(R"(["a"])"));
    EXPECT_EQ(Json::parse(runner[1].toStdString())["content"]["detailIds"], Json::parse(R"(["a","b"])"));

    testutil::runTask(PrinterService::openCashDrawer());
    EXPECT_EQ(printRequests("drawer").size(), 2) << "one per known sales printer, USB included";
    testutil::runTask(PrinterService::printSlip(order));
    // The drawer went to the server for both sales printers, the slip for the network printer
    // alone.
    EXPECT_EQ(printRequests("slip").size(), 1) << "the USB printer's slip prints here";
    EXPECT_TRUE(front.received().isEmpty());
}

TEST_F(RoutingTest, CardCopiesOfTheSalesReceipt)
{
    struct Case {
        const char* mode;
        int action;
        bool customerFlag, merchantFlag;
        QList<bool> copies;  // isCustomerCC of each request, for two transactions
    };
    // For two card transactions, action 0 asks for a customer and a merchant copy of each, action
    // 1 for customer copies, action 2 for merchant copies and action 3 for none. With the customer
    // flag off, action 0 leaves the merchant copies. In handpos mode neither the action nor the
    // flags count: each transaction gets its customer copy.
    const QList<Case> cases{
        {"pos", 0, true, true, {true, false, true, false}},
        {"pos", 1, true, true, {true, true}},
        {"pos", 2, true, true, {false, false}},
        {"pos", 3, true, true, {}},
        {"pos", 0, false, true, {false, false}},
        {"handpos", 3, false, false, {true, true}},
    };
    CcTransactionResponse first, second;
    first.authCode = "A1";
    second.authCode = "A2";
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.mode) + " action " + std::to_string(c.action));
        server.clear();
        testutil::runAs(c.mode);
        terminal(true, {option("p1", front.host())});
        // Names the same printer as the terminal setting and also leaves printing to the server,
        // so the mode is what makes the last case differ.
        HandposSetting handpos;
        handpos.printerId = "p1";
        handpos.printerIp = front.host();
        handpos.printByServer = true;
        LocalStorage::setHandposSetting(handpos);
        printerSetting.ccReceiptPrintAction = c.action;
        printerSetting.ccInCustomerSalesReceipt = c.customerFlag;
        printerSetting.ccInMerchantSalesReceipt = c.merchantFlag;
        store();
        testutil::runTask(
            PrinterService::printOrder(orderFrom(kStayOrder), false, QList<CcTransactionResponse>{first, second}));
        // Collected in order of arrival, so the comparison also checks that a customer copy comes
        // before the merchant copy of the same transaction.
        QList<bool> copies;
        for (const QByteArray& body : printRequests("order"))
            copies << Json::parse(body.toStdString())["content"]["isCustomerCC"].get<bool>();
        EXPECT_EQ(copies, c.copies);
    }
}

TEST_F(RoutingTest, UsbPrintersGetPictureJobsUnderTheirName)
{
    terminal(false, {option("p3", "USB")});
    // Kept to compare against, so the test does not depend on an empty queue.
    const QList<QString> before = pool().queuedJobIds(PrinterPool::usbKey);
    testutil::runTask(PrinterService::printSlip(orderFrom(kStayOrder)));
    EXPECT_EQ(pool().queuedJobIds(PrinterPool::usbKey).size(), before.size() + 1);
    EXPECT_EQ(logs.filter("[(Till)] Slip Print job created: ").size(), 1);

    // The slip goes only to printers that serve the order's type.
    testutil::runTask(PrinterService::printSlip(orderFrom(R"({"id":"1","orderType":"delivery"})")));
    // The system printer serves stay and to go, not delivery, so the count is still one above the
    // start.
    EXPECT_EQ(pool().queuedJobIds(PrinterPool::usbKey).size(), before.size() + 1);
}

TEST_F(RoutingTest, AddressesThePrintersAccept)
{
    for (const char* ok :
         {"192.168.1.20", "0.0.0.0", "::1", "fe80::1%eth0", "::ffff:10.0.0.1", "2001:db8::8a2e:370:7334"})
        EXPECT_TRUE(PrinterService::isValidAddress(ok)) << ok;
    // Refused are names, the empty string, three parts instead of four, a part above 255 and a
    // trailing blank, which is not trimmed.
    for (const char* bad : {"USB", "", "192.168.1", "256.1.1.1", "printer.local", "1.2.3.4 "})
        EXPECT_FALSE(PrinterService::isValidAddress(bad)) << bad;
}

TEST_F(RoutingTest, KitchenTicketsCutOnePerUnitOrRefused)
{
    // With both switches on, a line of several equal items is split into units and each unit is
    // cut as its own ticket.
    kitchen.cutOneByOne = true;
    kitchen.splitSameItems = true;
    store();
    const Order order = orderFrom(R"({"id":"42","orderType":"stay","seatList":[{"seat":0,"detailsList":[
        {"id":"a","menuItemID":1,"quantity":5,"orderType":"stay"}]}]})");
    PrintHistory set;
    OrderDetailHistory sent;
    sent.id = "a";
    // Two of the five units are already sent, so 5 - 2 = 3 tickets remain. They show no number, as
    // each is for a single unit.
    sent.quantity = 2;
    set.addRecord(order.detailList().first(), sent);
    const PosTerminalLocalPrinterSettingOption p1 = option("p1", front.host());
    EXPECT_EQ(printtest::run(KitchenReceiptBuilder::printRunnerReceipt(currentReceiptContext(), p1, order, set, true)),
              "true");
    deliver(3, 0);
    EXPECT_EQ(tickets(front), (QStringList{"    Wings", "    Wings", "    Wings"}))
        << "one ticket for each unit not yet sent";

    // The history still leaves three units to print, so the refusal comes from this switch. The
    // reason is returned as the result and also logged under the printer's name.
    printer.printToLocal = false;
    store();
    EXPECT_EQ(printtest::run(KitchenReceiptBuilder::printRunnerReceipt(currentReceiptContext(), p1, order, set, true)),
              "This is not a local kitchen printer");
    EXPECT_TRUE(logs.contains("[KitchenReceipt - Kitchen 1] This is not a local kitchen printer"));
    // Switched back on first, or the earlier refusal would hide the one for the missing receipt
    // format.
    printer.printToLocal = true;
    printer.virtualReceiptID = "elsewhere";
    store();
    EXPECT_EQ(printtest::run(KitchenReceiptBuilder::printRunnerReceipt(currentReceiptContext(), p1, order, set, true)),
              "No receipt format found");
}

TEST_F(RoutingTest, SendingPrintsTheTicketsBeforeTheServerMarksTheLinesSent)
{
    terminal(false, {option("p1", front.host())}, {option("p1", front.host())}, {});
    printerSetting.printerNumSlip = true;
    // The order is to go, which the first printer does not serve by default.
    printer.orderTypes << orderTypeOf("to go");
    store();
    QStringList timeline;
    // Replaces the fixture's sink, so logs stays empty here. Log lines and server requests go into
    // one list, which is what makes their order comparable.
    LogService::setSink([&](const QString&, const QString& line) {
        // Cuts the printer's name before the bracket and the job id after the colon, as both would
        // get in the way of a fixed comparison.
        if (line.contains("Print job created")) timeline << line.section(']', 1).section(':', 0, 0).trimmed();
    });
    const QByteArray sentOrder =
        R"({"id":"42","orderNumber":"57","orderType":"to go","seatList":[{"seat":0,"detailsList":[
        {"id":"a","menuItemID":1,"quantity":2,"orderType":"to go","sendStatus":"sent"}]}]})";
    server.setHandler([&](const FakeOrderServer::Request& r) -> std::optional<FakeOrderServer::Answer> {
        // Log uploads are left out of the timeline, since they are no step of the sending; they
        // get the fallback answer.
        if (r.rawPath.startsWith("/api/log/")) return std::nullopt;
        timeline << QString::fromUtf8(r.method + " " + r.rawPath);
        // An empty history means nothing was sent before, so both wings are due on the ticket.
        if (r.rawPath.startsWith("/v2/detailhistory/")) return FakeOrderServer::Answer::json(200, "[]");
        return FakeOrderServer::Answer::json(200, sentOrder);
    });
    auto taking = window.notifier(takingOrderProvider);
    testutil::runTask(
        taking->setOrder(orderFrom(R"({"id":"42","orderNumber":"57","orderType":"to go","seatList":[{"seat":0,
        "detailsList":[{"id":"a","menuItemID":1,"quantity":2,"orderType":"to go","sendStatus":"new"}]}]})")));
    testutil::runTask(taking->sendNew());

    // The history must come first, because the ticket is worked out from it. The ticket is created
    // before the post that marks the lines as sent; afterwards they would no longer count as new.
    // The slip follows last.
    EXPECT_EQ(timeline, (QStringList{"GET /v2/detailhistory/order/42", "Kitchen Receipt Print job created",
                                     "POST /v2/details/send/new", "Slip Print job created"}));
    deliver(2, 0);
    const QStringList printed = tickets(front);
    EXPECT_TRUE(printed.contains("2   Wings")) << printed.join('\n').toStdString();
    EXPECT_TRUE(printed.contains(centred("#57", 24))) << "the slip's number";
    // The order was set with the line as new, so sent can only come from the server's answer,
    // which the provider has taken over.
    EXPECT_EQ(window.read(takingOrderProvider)->detailList().first().sendStatus, "sent");
}
