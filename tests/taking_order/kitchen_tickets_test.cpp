// The kitchen's printer when sends are refused and tried again: real ticket routing, a fake
// ESC/POS printer and the fake order server.
#include <gtest/gtest.h>

#include <utility>

#include <QRegularExpression>

#include "models/general/pos_terminal_setting/pos_terminal_setting.h"
#include "providers/taking_order.h"
#include "receipts/network_printer_fixture.h"
#include "services/orvo/printer_service.h"
#include "utils/log_service.h"

using namespace receipttest;

namespace {

// Sends orders through the real printing code against a server that refuses until told otherwise.
// Tests look at three traces: the number of sends, the jobs named in the log and what reached the
// printer.
class KitchenTicketsOnRetry : public NetworkPrinterTest<> {
public:
    void SetUp() override
    {
        // A fatal failure inside the base SetUp only returns from that function; the macro makes
        // this one stop too.
        ASSERT_NO_FATAL_FAILURE(NetworkPrinterTest::SetUp());
        // The log is the source for jobsCreated. The sink captures this, so TearDown has to remove
        // it before the fixture is gone.
        LogService::setSink([this](const QString&, const QString& line) { logs << line; });
        auto wings = item(1, {{1, "Wings"}});
        routeTo(wings, "p1");
        auto cola = item(2, {{1, "Cola"}});
        routeTo(cola, "p1");
        menuItems = {wings, cola};
        store();
        // No packer printers to begin with, so a send gives a runner ticket alone unless a test
        // asks for more.
        terminal({});
        window.set(orderPrintingProvider, PrinterService::orderPrinting());

        server.setHandler([this](const FakeOrderServer::Request& r) -> std::optional<FakeOrderServer::Answer> {
            if (r.rawPath.startsWith("/v2/detailhistory/")) return FakeOrderServer::Answer::json(200, history);
            if (r.rawPath == "/v2/details/send/new") {
                // Counted before the refusal, so refused sends are in the number too.
                ++sends;
                if (refuse) return FakeOrderServer::Answer::text(400, "Oops");
                return FakeOrderServer::Answer::json(200, sentOrder);
            }
            return std::nullopt;
        });
    }
    void TearDown() override
    {
        LogService::setSink({});
        NetworkPrinterTest::TearDown();
    }

    // Runner tickets print on the front printer, and so do packer tickets where asked.
    void terminal(QList<PosTerminalLocalPrinterSettingOption> packers)
    {
        PosTerminalSetting setting;
        setting.localPrinterSetting.printByServer = false;
        setting.localPrinterSetting.isBOPrinterFormat = false;
        setting.localPrinterSetting.runnerPrinters = {option("p1", frontIp)};
        setting.localPrinterSetting.packerPrinters = packers;
        LocalStorage::setPosTerminalSetting(setting);
    }

    static QByteArray orderWith(const char* status)
    {
        return QByteArray(R"({"id":"42","orderNumber":"57","orderType":"stay","tableName":"T4","seatList":[{"seat":0,)"
                          R"("detailsList":[{"id":"a","menuItemID":1,"quantity":2,"orderType":"stay","sendStatus":")") +
               status + R"("}]}]})";
    }
    // The same with a second line, the cola.
    static QByteArray twoLinesWith(const char* status)
    {
        QByteArray json = orderWith(status);
        // Reopens the tail of the one-line order: the closing brackets become a comma, the second
        // line and the same brackets again. The pattern must match the end of orderWith exactly,
        // or nothing is replaced and the order keeps one line.
        json.replace("}]}]}",
                     QByteArray(R"(},{"id":"b","menuItemID":2,"quantity":1,"orderType":"stay","sendStatus":")") +
                         status + R"("}]}]})");
        return json;
    }
    // The kinds of the print jobs created since the last look, in order.
    QStringList jobsCreated()
    {
        // Captures the words between the bracketed prefix and "job created", such as "Packer
        // Print".
        static const QRegularExpression created(QStringLiteral("^\\[[^]]*\\] (.*) job created: "));
        QStringList kinds;
        // The exchange empties logs while reading them, so the next call sees only jobs created
        // after this one.
        for (const QString& line : std::exchange(logs, {}))
            if (const QRegularExpressionMatch m = created.match(line); m.hasMatch()) kinds << m.captured(1);
        return kinds;
    }

    QStringList logs;
    bool refuse = true;
    int sends = 0;
    // The order as the server returns it after a send that works. It should have the same lines as
    // the order being sent, so a test with two lines replaces it.
    QByteArray sentOrder = orderWith("sent");
    QByteArray history = "[]";  // the lines as the kitchen has them
};

}  // namespace

TEST_F(KitchenTicketsOnRetry, FiveRefusedSendsAndOneThatWorksPrintOneTicket)
{
    auto taking = window.notifier(takingOrderProvider);
    testutil::runTask(taking->setOrder(orderFrom(orderWith("new").constData())));
    for (int attempt = 0; attempt < 5; ++attempt) {
        SCOPED_TRACE(attempt);
        // The loop variable hides the function of the same name, so the call needs its namespace.
        EXPECT_TRUE(httptest::attempt(taking->sendNew()).failed());
    }
    EXPECT_EQ(window.read(takingOrderProvider)->detailList().first().sendStatus, "new") << "still unsent";
    refuse = false;
    EXPECT_FALSE(httptest::attempt(taking->sendNew()).failed());
    // Five refused and one accepted. The line stayed new through the refusals, which is why the
    // sixth call still had something to send.
    EXPECT_EQ(sends, 6);
    EXPECT_EQ(delivered().size(), 1) << "the wings were ordered once";
    EXPECT_EQ(window.read(takingOrderProvider)->detailList().first().sendStatus, "sent");
}

TEST_F(KitchenTicketsOnRetry, RefusedSendsAndOneThatWorksPrintOnePackerTicketPerLine)
{
    // The packer prints on the same printer as the runner, so both kinds of ticket end up in one
    // list of deliveries.
    terminal({option("p1", frontIp)});
    packer.showOrder = true;
    packer.orderItemSize = 12;
    // SetUp called this before the packer settings were changed, so it is called again.
    store();
    sentOrder = twoLinesWith("sent");
    auto taking = window.notifier(takingOrderProvider);
    testutil::runTask(taking->setOrder(orderFrom(twoLinesWith("new").constData())));
    for (int attempt = 0; attempt < 3; ++attempt) {
        SCOPED_TRACE(attempt);
        EXPECT_TRUE(httptest::attempt(taking->sendNew()).failed());
    }
    refuse = false;
    EXPECT_FALSE(httptest::attempt(taking->sendNew()).failed());
    EXPECT_EQ(sends, 4);
    // The runner ticket first, then the packer's, as on a send that works at once.
    EXPECT_EQ(jobsCreated(), (QStringList{"Kitchen Receipt Print", "Packer Print"}));
    const QList<QByteArray> jobs = delivered();
    ASSERT_EQ(jobs.size(), 2);
    // The runner's job comes first, so index 1 is the packer's. Both dishes are on that one
    // ticket, and a repeat from a refused send would show as a second match.
    const QStringList packed = lines(jobs[1]);
    EXPECT_EQ(packed.filter("Wings").size(), 1) << packed.join('\n').toStdString();
    EXPECT_EQ(packed.filter("Cola").size(), 1) << packed.join('\n').toStdString();

    // A later change of a sent line is packed again, once.
    history = R"([{"id":"a","modelType":"detail","objectInMenuId":1,"quantity":1,"children":[]},)"
              R"({"id":"b","modelType":"detail","objectInMenuId":2,"quantity":1,"children":[]}])";
    // The kitchen's history has one portion of wings while this order has two, so there is a real
    // change to send.
    testutil::runTask(taking->setOrder(orderFrom(twoLinesWith("modified").constData())));
    EXPECT_FALSE(httptest::attempt(taking->sendNew()).failed());
    // The earlier look emptied the log, so this counts only what the change itself printed.
    EXPECT_EQ(jobsCreated().count("Packer Print"), 1);
}
