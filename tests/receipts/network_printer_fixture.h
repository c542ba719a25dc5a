#pragma once

#include <QHostAddress>
#include <QList>
#include <QString>

#include "http/http_test_fixture.h"
#include "local_storage/local_storage.h"
#include "receipts/receipt_fixture.h"
#include "receipts/receipt_pool.h"
#include "support/fake_printer.h"
#include "support/run_as.h"
#include "support/test_util.h"
#include "utils/test_hosts.h"

namespace receipttest {

// A counter terminal against the fake order server, with the receipt store and one fake network
// printer that the process's pool reaches at the address the settings give it: the fake's own
// address, or a label of the test's (then dialled through the test host map).
template <class Store = ReceiptStore>
class NetworkPrinterTest : public httptest::OrderServerTest, public Store {
public:
    explicit NetworkPrinterTest(const QString& address = {}) : frontIp(address.isEmpty() ? front.host() : address) {}

    void SetUp() override
    {
        OrderServerTest::SetUp();
        pool();
        this->prepareStore();
        testutil::runAs("pos");
        ASSERT_TRUE(front.isListening());
        if (frontIp == front.host())
            printerPorts().insert(frontIp, front.port());
        else
            testhosts::mapForTests(frontIp, front.port());
    }
    void TearDown() override
    {
        this->dropStore();
        OrderServerTest::TearDown();
    }

    // One tick of the pool, until every job queued for the printer has reached it and no pass
    // runs; the jobs it received since the last look.
    QList<QByteArray> delivered()
    {
        const qsizetype before = front.received().size();
        const qsizetype queued = pool().queuedJobIds(frontIp).size();
        pool().doPrintJobs();
        EXPECT_TRUE(testutil::waitUntil(
            [&] { return front.received().size() >= before + queued && !pool().hasRunningPasses(); }));
        return front.received().mid(before);
    }

    testutil::FakeEscPosPrinter front{QHostAddress(QStringLiteral("127.0.0.1"))};
    const QString frontIp;  // the printer's address in the settings
};

}  // namespace receipttest
