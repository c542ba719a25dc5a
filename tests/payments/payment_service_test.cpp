/*
 * Runs the kiosk cash step and the cash tip of the payment service against the fake order server.
 * SetUp stores the terminal and branch settings, holds a sale order and only then takes the
 * service from the window. The test sets the answers with route, runs each task on the fixture's
 * manual clock and then checks the result, the requests sent, the log and the held order.
 */
#include <gtest/gtest.h>

#include "models/general/pos_terminal_setting/pos_terminal_setting.h"
#include "payments/payments_fixture.h"
#include "providers/device_mode_providers.h"
#include "providers/payment_adjustments.h"
#include "providers/shared_state_providers.h"
#include "services/http/api_service/pax_api/pax_api.h"
#include "services/http/api_service/payment_terminal_api/payment_terminal_api.h"
#include "services/orvo/kitchen_service.h"
#include "services/orvo/payment_service.h"
#include "support/fake_pax_terminal.h"
#include "terminals/terminal_fixture.h"

using namespace paytest;

namespace {

// An order of 10.00 with 1.00 off, 0.80 tax, 0.50 service charge, 0.25 gratuity and a 2.00 tip.
Json saleOrder(Json extra = Json::object())
{
    // The balance follows from the parts: 10.00 - 1.00 + 0.80 + 0.50 + 0.25 + 2.00 = 12.55.
    Json j = order("ORDER-0123456789ABCDEF", {Json::array()},
                   {{"subtotalAmount", 10.0},
                    {"orderDiscountAmount", 1.0},
                    {"totalTaxAmount", 0.8},
                    {"serviceChargeAmount", 0.5},
                    {"gratutityAmount", 0.25},
                    {"tipsAmount", 2.0},
                    {"balanceAmount", 12.55},
                    {"sequenceNumber", 42},
                    {"tableName", "T4"},
                    {"numOfGuest", 3}});
    // Fields in `extra` replace those above one by one and nothing is recalculated: with a
    // tipsAmount of 3.0 the balance stays 12.55.
    for (auto& [k, v] : extra.items()) j[k] = v;
    return j;
}

class Payments : public PaymentTest {
protected:
    void SetUp() override
    {
        PaymentTest::SetUp();
        PosTerminalSetting setting;
        setting.paymentSetting.terminalType = QStringLiteral("pax");
        setting.paymentSetting.ipAddress = QStringLiteral("127.0.0.1");
        LocalStorage::setPosTerminalSetting(setting);
        LocalStorage::setTerminalName("Kiosk 2");
        LocalStorage::setBranch(Branch::make("C1", "B7", "Main Street"));
        route("POST /v2/payment/credit-card",
              ok(order("ORDER-0123456789ABCDEF", {Json::array()}, {{"orderStatus", "paid"}})));
        route("GET /api/order/unlock", FakeOrderServer::Answer::empty(200));
        hold(saleOrder());
        payments = window.notifier(paymentServiceProvider);
    }
    void TearDown() override
    {
        // Released before the base teardown, as the handle comes from the window of the base
        // fixture.
        payments = {};
        PaymentTest::TearDown();
    }

    NotifierHandle<PaymentService> payments;
};

TEST_F(Payments, KioskCashStepAndCashTip)
{
    route("GET /api/order/hold", FakeOrderServer::Answer::empty(200));
    route("GET /api/order/ORDER-0123456789ABCDEF", ok(saleOrder({{"note", "fetched"}})));
    route("GET /api/order/lock/ORDER-0123456789ABCDEF", ok(saleOrder()));
    EXPECT_EQ(run(payments->kioskMakeCashPayment(false, "ORDER-0123456789ABCDEF")).value, true);
    EXPECT_EQ(targets().first(), "GET /api/order/hold");
    EXPECT_EQ(targets().last(), "GET /api/order/unlock");
    EXPECT_TRUE(log.lines.contains("info: kioskMakeCashPayment - orderId ORDER-0123456789ABCDEF, directSend - false"));

    server.clear();
    for (int status : {404, 500}) {
        // Clearing in each round lets the exact comparison below see the requests of one status
        // only.
        server.clear();
        route("GET /api/order/hold", FakeOrderServer::Answer::empty(status));
        EXPECT_EQ(run(payments->kioskMakeCashPayment(false, "ORDER-0123456789ABCDEF")).value, false) << status;
        // A failed hold ends the step at once: the order is neither fetched nor locked, so there
        // is no unlock either.
        EXPECT_EQ(requestTexts(), QStringList{"GET /api/order/hold"});
    }

    route("POST /v2/payment/adjust/cash-tips", ok(saleOrder({{"tipsAmount", 3.0}})));
    run(payments->adjustTip(3));
    // The orders served before this had a tip of 2.00, so 3.0 can only come from the adjustment.
    EXPECT_DOUBLE_EQ(window.read(orderServiceProvider).tipsAmount, 3.0);
    EXPECT_EQ(lastCall().target(), "/v2/payment/adjust/cash-tips?tips=3.0");
}

}  // namespace
