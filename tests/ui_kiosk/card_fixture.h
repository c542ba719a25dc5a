#pragma once

// The kiosk with the fake PAX terminal on 127.0.0.1 as its card terminal and an open order of
// 20.00 ("o-1", number "12") held.

#include "flows/pax_sale_frames.h"
#include "kiosk_fixture.h"
#include "support/fake_pax_terminal.h"

namespace kiosktest {

class KioskCardTest : public KioskTest {
protected:
    void SetUp() override
    {
        KioskTest::SetUp();
        ASSERT_TRUE(terminal.start());
        paxsale::useAsTerminal(terminal);
        LocalStorage::setCreditCardTestMode(false);
        route("GET /api/order/unlock", Answer::empty(200));
        // Before an approval is recorded the order's card payments are looked up for it: none yet.
        route("GET /api/creditcard/transactions/order", Answer::json(200, "[]"));
    }
    void TearDown() override
    {
        KioskTest::TearDown();
        PaxApi::setPortForTesting(0);
        LocalStorage::setPosTerminalSetting(std::nullopt);
        LocalStorage::setRequestSignature(true);
    }
    void openWithOrder(QJsonObject orderExtra = {{"totalAmount", 20}})
    {
        openKiosk();
        route("POST /api/order", json(orderJson("o-1", "open", orderExtra)));
        CreateOrderRequest request;
        request.orderType = QStringLiteral("to go");
        ASSERT_TRUE(testutil::runTask(window->container().notifier(orderServiceProvider)->createOrder(request)));
    }

    FakePaxTerminal terminal;
};

}  // namespace kiosktest
