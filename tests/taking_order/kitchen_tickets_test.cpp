// The kitchen's printer when sends are refused and tried again: real ticket routing, a fake
// ESC/POS printer and the fake order server.
#include <gtest/gtest.h>

#include "http/http_test_fixture.h"
#include "models/general/pos_terminal_setting/pos_terminal_setting.h"
#include "providers/taking_order.h"
#include "receipts/receipt_fixture.h"
#include "receipts/receipt_pool.h"
#include "services/orvo/printer_service.h"
#include "support/fake_printer.h"

using namespace receipttest;

namespace {

class KitchenTicketsOnRetry : public httptest::OrderServerTest, public ReceiptStore {
public:
    void SetUp() override
    {
        OrderServerTest::SetUp();
        pool();
        prepareStore();
        LocalStorage::setPosMode("pos");
        ASSERT_TRUE(kitchenPrinter.isListening());
        printerPorts().insert(kitchenPrinter.host(), kitchenPrinter.port());
        auto wings = item(1, {{1, "Wings"}});
        routeTo(wings, "p1");
        menuItems = {wings};
        store();
        PosTerminalSetting setting;
        setting.localPrinterSetting.printByServer = false;
        setting.localPrinterSetting.isBOPrinterFormat = false;
        setting.localPrinterSetting.runnerPrinters = {option("p1", kitchenPrinter.host())};
        LocalStorage::setPosTerminalSetting(setting);
        window.set(orderPrintingProvider, PrinterService::orderPrinting());

        server.setHandler([this](const FakeOrderServer::Request& r) -> std::optional<FakeOrderServer::Answer> {
            if (r.rawPath.startsWith("/v2/detailhistory/")) return FakeOrderServer::Answer::json(200, "[]");
            if (r.rawPath == "/v2/details/send/new") {
                ++sends;
                if (refuse) return FakeOrderServer::Answer::text(400, "Oops");
                return FakeOrderServer::Answer::json(200, orderWith("sent"));
            }
            return std::nullopt;
        });
    }
    void TearDown() override
    {
        dropStore();
        OrderServerTest::TearDown();
    }

    static QByteArray orderWith(const char* status)
    {
        return QByteArray(R"({"id":"42","orderNumber":"57","orderType":"stay","tableName":"T4","seatList":[{"seat":0,)"
                          R"("detailsList":[{"id":"a","menuItemID":1,"quantity":2,"orderType":"stay","sendStatus":")") +
               status + R"("}]}]})";
    }
    // Hands every queued ticket to the printer and gives how many it has received.
    qsizetype printed()
    {
        pool().doPrintJobs();
        EXPECT_TRUE(testutil::waitUntil([&] {
            return !pool().hasRunningPasses() && pool().queuedJobIds(kitchenPrinter.host()).isEmpty();
        }));
        return kitchenPrinter.received().size();
    }

    testutil::FakeEscPosPrinter kitchenPrinter{QHostAddress(QStringLiteral("127.0.0.1"))};
    bool refuse = true;
    int sends = 0;
};

}  // namespace

TEST_F(KitchenTicketsOnRetry, FiveRefusedSendsAndOneThatWorksPrintOneTicket)
{
    auto taking = window.notifier(takingOrderProvider);
    testutil::runTask(taking->setOrder(orderFrom(orderWith("new").constData())));
    for (int attempt = 0; attempt < 5; ++attempt) {
        SCOPED_TRACE(attempt);
        EXPECT_TRUE(httptest::attempt(taking->sendNew()).failed());
    }
    EXPECT_EQ(window.read(takingOrderProvider)->detailList().first().sendStatus, "new") << "still unsent";
    refuse = false;
    EXPECT_FALSE(httptest::attempt(taking->sendNew()).failed());
    EXPECT_EQ(sends, 6);
    EXPECT_EQ(printed(), 1) << "the wings were ordered once";
    EXPECT_EQ(window.read(takingOrderProvider)->detailList().first().sendStatus, "sent");
}
