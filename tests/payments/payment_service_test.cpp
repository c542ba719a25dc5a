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
    Json j = order("ORDER-0123456789ABCDEF", {Json::array()},
                   {{"subtotalAmount", 10.0}, {"orderDiscountAmount", 1.0}, {"totalTaxAmount", 0.8},
                    {"serviceChargeAmount", 0.5}, {"gratutityAmount", 0.25}, {"tipsAmount", 2.0},
                    {"balanceAmount", 12.55}, {"sequenceNumber", 42}, {"tableName", "T4"}, {"numOfGuest", 3}});
    for (auto& [k, v] : extra.items()) j[k] = v;
    return j;
}

Data surchargeData(int adjustmentType, int flag, double value)
{
    Data d;
    TipsSetting tips;
    tips.paymentAdjustmentType = adjustmentType;
    tips.ccSurchargeFlag = flag;
    tips.ccSurchargeValue = value;
    d.tipsSetting = tips;
    return d;
}

PaymentResponse approvedResponse()
{
    PaymentResponse r;
    r.statusID = 5;
    r.status = "Approved";
    r.saleAmount = 10.55;
    r.tipAmount = 2;
    r.totalAmount = 12.55;
    r.authCode = "AUTH42";
    r.cardNum = "4111111111111111";
    r.cardType = "MC";
    r.expDate = "12/29";
    r.nameOnCard = "JANE DOE";
    r.ecrRefNum = "ORDER-0123456789";
    r.additionalInfo = "EDC=CREDIT";
    r.transactionType = "SALE";
    r.transactionNumber = "1001";
    r.signature = "terminal-signature";
    r.terminalIP = "10.0.0.9";
    r.terminalPort = "10009";
    r.creditTerminalType = "pax";
    return r;
}

class Payments : public PaymentTest {
protected:
    void SetUp() override
    {
        PaymentTest::SetUp();
        ASSERT_TRUE(terminal.start());
        PaxApi::setPortForTesting(terminal.port());
        PosTerminalSetting setting;
        setting.paymentSetting.terminalType = QStringLiteral("pax");
        setting.paymentSetting.ipAddress = QStringLiteral("127.0.0.1");
        LocalStorage::setPosTerminalSetting(setting);
        LocalStorage::setTerminalName("Kiosk 2");
        LocalStorage::setBranch(Branch::make("C1", "B7", "Main Street"));
        route("POST /v2/payment/credit-card", ok(order("ORDER-0123456789ABCDEF", {Json::array()}, {{"orderStatus", "paid"}})));
        route("GET /api/order/unlock", FakeOrderServer::Answer::empty(200));
        hold(saleOrder());
        payments = window.notifier(paymentServiceProvider);
    }
    void TearDown() override
    {
        payments = {};
        PaxApi::setPortForTesting(0);
        PaymentTest::TearDown();
    }
    std::optional<PaymentResponse> held() { return window.read(creditCardPaymentResProvider); }
    void holdResponse(const PaymentResponse& r) { window.notifier(creditCardPaymentResProvider)->setState(r); }
    QStringList paymentDataLines() const { return log.lines.filter("payment data request"); }

    FakePaxTerminal terminal;
    NotifierHandle<PaymentService> payments;
};

TEST_F(Payments, ALiveSaleChargesTheOrderOnTheTerminalWithItsOwnReference)
{
    terminal.script.append({200, approval()});
    const auto result = run(payments->makeCreditCardPayment());
    ASSERT_TRUE(result.value.has_value()) << result.error.toStdString();
    EXPECT_TRUE(result.value->isSuccess) << result.value->message.value_or("").toStdString();
    EXPECT_EQ(terminal.frames.size(), 1);
    // 10 - 1 + 0.80 + 0.25 + 0.50, the order's own tip beside it, the order id as the reference.
    ASSERT_EQ(paymentDataLines().size(), 1);
    EXPECT_TRUE(paymentDataLines()[0].contains("tip: 2.0, amount: 10.55,")) << paymentDataLines()[0].toStdString();
    EXPECT_TRUE(paymentDataLines()[0].contains("ecrRefNum: ORDER-0123456789,"));
    ASSERT_TRUE(held().has_value());
    EXPECT_EQ(held()->statusID, 5);
    EXPECT_TRUE(clock->started().empty()) << "no test-mode wait";
    EXPECT_TRUE(log.lines.contains("info: credit card payment go through, go to signature page"));

    // The tablet charges no tip unless one is given.
    window.notifier(creditCardPaymentResProvider)->clear();
    terminal.script.append({200, approval()});
    ASSERT_TRUE(run(payments->makeTabletCreditCardPayment()).value.value_or(PaymentProcessResult{}).isSuccess);
    ASSERT_EQ(paymentDataLines().size(), 2);
    EXPECT_TRUE(paymentDataLines()[1].contains("tip: 0.0, amount: 10.55,")) << paymentDataLines()[1].toStdString();
}

TEST_F(Payments, TestModeRunsOnlyInUatBuilds)
{
    LocalStorage::setCreditCardTestMode(true);
    struct Case {
        const char* flavor;
        bool testMode;
    } cases[] = {{"kiosk_uat", true}, {"kiosk_prod", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.flavor);
        FlavorUtils::setFlavor(c.flavor);
        window.notifier(creditCardPaymentResProvider)->clear();
        terminal.frames.clear();
        log.lines.clear();
        const auto started = clock->started().size();
        terminal.script.append({200, approval()});
        // A fresh order each time: an approval held for the order would not charge again.
        hold(saleOrder({{"id", c.testMode ? "UAT-ORDER-000000001" : "PROD-ORDER-00000001"}}));
        const auto result = run(payments->makeCreditCardPayment(1.5));
        ASSERT_TRUE(result.value.has_value());
        EXPECT_TRUE(result.value->isSuccess);
        ASSERT_TRUE(held().has_value());
        if (c.testMode) {
            EXPECT_TRUE(terminal.frames.isEmpty());
            ASSERT_EQ(clock->started().size(), started + 1);
            EXPECT_EQ(clock->started().back().name, "card test mode");
            EXPECT_EQ(clock->started().back().ms, 5000);
            // The live formula: the order discount is taken off in test mode too.
            EXPECT_DOUBLE_EQ(held()->saleAmount, 9.8);
            EXPECT_DOUBLE_EQ(held()->totalAmount, 10.55);
            EXPECT_DOUBLE_EQ(held()->tipAmount, 1.5);
            EXPECT_EQ(held()->ecrRefNum, "UAT-ORDER-000000");
            EXPECT_EQ(held()->terminalPort, "10009");
            EXPECT_EQ(held()->transactionNumber, "42");
            EXPECT_EQ(held()->nameOnCard, "Korvessa");
            EXPECT_EQ(held()->cardNum, "1234");
        } else {
            EXPECT_EQ(terminal.frames.size(), 1) << "a real sale";
            EXPECT_EQ(clock->started().size(), started);
            EXPECT_EQ(log.lines.filter("test mode is ignored").size(), 1) << log.all().toStdString();
        }
    }
}

TEST_F(Payments, TestModePortFollowsTheTerminalType)
{
    FlavorUtils::setFlavor("tablet_order_uat");
    LocalStorage::setCreditCardTestMode(true);
    PosTerminalSetting setting;
    setting.paymentSetting.terminalType = QStringLiteral("dejavoo");
    LocalStorage::setPosTerminalSetting(setting);
    ASSERT_TRUE(run(payments->makeCreditCardPayment()).value.value_or(PaymentProcessResult{}).isSuccess);
    ASSERT_TRUE(held().has_value());
    EXPECT_EQ(held()->terminalPort, "8443");
}

TEST_F(Payments, SaleFailuresCarryTheirMessage)
{
    // A declined card: the terminal's message.
    terminal.script.append({200, approval("100001", "DECLINED")});
    auto declined = run(payments->makeCreditCardPayment());
    ASSERT_TRUE(declined.value.has_value());
    EXPECT_FALSE(declined.value->isSuccess);
    EXPECT_FALSE(declined.value->message.value_or("").isEmpty());

    // No terminal setting: the dispatcher's message.
    LocalStorage::setPosTerminalSetting(std::nullopt);
    auto unset = run(payments->makeCreditCardPayment());
    ASSERT_TRUE(unset.value.has_value());
    EXPECT_FALSE(unset.value->isSuccess);
    EXPECT_EQ(unset.value->message, PaymentTerminalApi::kNotSetUpText);
}

TEST_F(Payments, SurchargeByAdjustmentType)
{
    struct Case {
        const char* name;
        int type, flag;
        double value, expected;
    } cases[] = {
        {"percent of the charge without the tip still owed", 0, 0, 3, 0.31},  // (12.55 - 2) x 3 %, cut
        {"fixed amount whatever the order", 0, 1, 1.5, 1.5},
        {"cash discount", 1, 0, 3, 0},
        {"none", 2, 1, 1.5, 0},
    };
    for (const auto& c : cases) {
        statetest::AppliedData data(surchargeData(c.type, c.flag, c.value));
        EXPECT_DOUBLE_EQ(run(payments->getSurcharge()).value.value_or(-1), c.expected) << c.name;
    }
    EXPECT_DOUBLE_EQ(run(payments->getSurcharge()).value.value_or(-1), 0) << "no configuration";
}

TEST_F(Payments, TheRecordedTransactionFieldByField)
{
    statetest::AppliedData data(surchargeData(0, 1, 0.75));
    holdResponse(approvedResponse());
    ASSERT_EQ(run(payments->createCreditCardTransaction(QStringLiteral("guest-signature"))).value, true);
    const Json body = stripNulls(bodyOf("/v2/payment/credit-card"));
    const Json expected = Json::parse(R"({
        "companyID": "C1", "branchID": "B7", "invoiceId": "ORDER-0123456789ABCDEF", "staffId": 10, "serverID": 10,
        "tableName": "T4", "guestNum": 3, "saleAmount": 10.55, "totalAmount": 12.55, "authCode": "AUTH42",
        "cardNum": "4111111111111111", "cardType": "MC", "expDate": "12/29", "nameOnCard": "JANE DOE",
        "ecrRefNum": "ORDER-0123456789", "additionalInfo": "EDC=CREDIT", "transactionType": "SALE",
        "refNum": "1001", "transactionNumber": "1001", "isBatchClosed": false, "status": "Approved", "statusID": 5,
        "taxAmount": 0.8, "tipAmount": 2.0, "transactionTime": "2026-03-10T14:30:00.000",
        "signature": "guest-signature", "creditTerminalType": "pax", "posName": "Kiosk 2",
        "terminalIP": "10.0.0.9", "terminalPort": "10009", "creditCardSurchargeCharge": 0.75,
        "POSReferenceNumber": "ORDER-0123456789", "RefNum": "1001"})");
    EXPECT_TRUE(sameFields(body, expected)) << body.dump(1);
    // The order the server answered is the held one now, and the record is kept for the signature page.
    EXPECT_EQ(held().has_value(), true) << "the response stays held until completion";
    EXPECT_EQ(window.read(orderServiceProvider).orderStatus, "paid");
    ASSERT_TRUE(window.read(creditCardTransactionProvider).has_value());
    EXPECT_EQ(window.read(creditCardTransactionProvider)->invoiceId, "ORDER-0123456789ABCDEF");
    // The log line names the sale without the card's details.
    const QStringList lines = log.lines.filter("credit card transaction ");
    ASSERT_EQ(lines.size(), 1);
    for (const char* secret : {"12/29", "JANE DOE", "AUTH42", "guest-signature", "411111"})
        EXPECT_FALSE(lines[0].contains(secret)) << secret;
    EXPECT_TRUE(lines[0].contains("ORDER-0123456789")) << lines[0].toStdString();
    EXPECT_TRUE(lines[0].contains("1111"));
}

TEST_F(Payments, TerminalTypesSpecialCasesInTheRecord)
{
    struct Case {
        const char* name;
        const char* readerType;
        const char* posMode;
        std::function<void(PaymentResponse&)> change;
        Json expected;  // the fields that differ from a plain sale
    } cases[] = {
        {"plain reader: codes stay", "pax", "kiosk", [](PaymentResponse&) {},
         {{"cardType", "MC"}, {"terminalIP", "10.0.0.9"}, {"terminalPort", "10009"}, {"saleAmount", 10.55},
          {"creditTerminalType", "pax"}, {"signature", "terminal-signature"}}},
        {"CardConnect spells out MC", "cardconnect", "kiosk", [](PaymentResponse&) {},
         {{"cardType", "MASTERCARD"}, {"terminalIP", "0.0.0.0"}, {"terminalPort", "0"}}},
        {"CardConnect spells out DISC", "cardconnect", "kiosk", [](PaymentResponse& r) { r.cardType = "DISC"; },
         {{"cardType", "DISCOVER"}}},
        {"Adyen: the sale without the tip, no address", "adyenTerminal", "kiosk", [](PaymentResponse&) {},
         {{"saleAmount", 8.55}, {"terminalIP", "0.0.0.0"}, {"terminalPort", "10009"}}},
        {"Adyen card reader", "adyenCardReader", "kiosk", [](PaymentResponse&) {}, {{"saleAmount", 8.55}}},
        {"handheld: auto-batch type", "pax", "handpos", [](PaymentResponse&) {},
         {{"creditTerminalType", "pax-autobatch"}}},
        {"no address from the terminal", "pax", "kiosk",
         [](PaymentResponse& r) {
             r.terminalIP.reset();
             r.terminalPort.reset();
         },
         {{"terminalIP", "0.0.0.0"}, {"terminalPort", "0"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server.clear();
        setPosMode(c.posMode);
        CreditCardTerminal reader;
        reader.type = QString::fromLatin1(c.readerType);
        window.notifier(creditCardTerminalServiceProvider)->setState(reader);
        PaymentResponse r = approvedResponse();
        c.change(r);
        holdResponse(r);
        ASSERT_EQ(run(payments->createCreditCardTransaction()).value, true);
        const Json body = bodyOf("/v2/payment/credit-card");
        for (auto& [key, value] : c.expected.items()) EXPECT_EQ(body[key], value) << key;
    }
}

TEST_F(Payments, ARecordingIsRetriedOnceAfterAPlainTextAnswer)
{
    int posts = 0;
    server.setHandler([&](const FakeOrderServer::Request& r) -> std::optional<FakeOrderServer::Answer> {
        if (r.rawPath == "/v2/payment/credit-card") {
            if (++posts == 1) return FakeOrderServer::Answer::text(200, "Order is locked by another terminal");
            return ok(order("ORDER-0123456789ABCDEF", {Json::array()}, {{"orderStatus", "paid"}}));
        }
        if (r.rawPath == "/api/order/unlock") return FakeOrderServer::Answer::empty(200);
        return std::nullopt;
    });
    holdResponse(approvedResponse());
    const auto done = run(payments->completeCreditCardPayment("sig"));
    EXPECT_EQ(done.value, true);
    EXPECT_EQ(posts, 2);
    EXPECT_EQ(clock->intervals("card recording retry"), QList<int>{100});
    EXPECT_TRUE(log.lines.contains("info: createCreditCardTransaction retry"));
    testutil::waitUntil([&] { return requestsTo("GET /api/order/unlock") > 0; });
    EXPECT_FALSE(held().has_value()) << "cleared after completion";
}

TEST_F(Payments, AHeldApprovalIsRecordedOnTheNextAttemptNeverChargedAgain)
{
    terminal.script.append({200, approval()});
    ASSERT_TRUE(run(payments->makeCreditCardPayment()).value.value_or(PaymentProcessResult{}).isSuccess);
    ASSERT_EQ(terminal.frames.size(), 1);
    const PaymentResponse approvedOnTerminal = *held();

    // The server refuses both recordings: the completion fails and keeps the approval.
    route("POST /v2/payment/credit-card", FakeOrderServer::Answer::text(400, "server busy"));
    EXPECT_EQ(run(payments->completeCreditCardPayment()).value, false);
    EXPECT_EQ(requestsTo("credit-card"), 2);
    ASSERT_TRUE(held().has_value());
    EXPECT_EQ(requestsTo("unlock"), 0) << "the lock stays while the sale is unrecorded";

    // The guest tries again: no new sale, the held approval is recorded.
    route("POST /v2/payment/credit-card", ok(order("ORDER-0123456789ABCDEF", {Json::array()}, {{"orderStatus", "paid"}})));
    server.clear();
    const auto again = run(payments->makeCreditCardPayment());
    ASSERT_TRUE(again.value.has_value());
    EXPECT_TRUE(again.value->isSuccess);
    EXPECT_EQ(terminal.frames.size(), 1) << "the card is not charged twice";
    EXPECT_EQ(run(payments->completeCreditCardPayment()).value, true);
    const Json body = bodyOf("/v2/payment/credit-card");
    EXPECT_EQ(body["ecrRefNum"], approvedOnTerminal.ecrRefNum.value_or("").toStdString());
    EXPECT_EQ(body["transactionNumber"], approvedOnTerminal.transactionNumber.value_or("").toStdString());

    // Another order is charged as usual.
    testutil::waitUntil([&] { return !held().has_value(); });
    hold(saleOrder({{"id", "NEXT-ORDER-0000000001"}}));
    terminal.script.append({200, approval()});
    ASSERT_TRUE(run(payments->makeCreditCardPayment()).value.value_or(PaymentProcessResult{}).isSuccess);
    EXPECT_EQ(terminal.frames.size(), 2);
}

TEST_F(Payments, CompletionRequestsInOrderPerRole)
{
    route("POST /v2/details/send/new", ok(order("ORDER-0123456789ABCDEF", {Json::array()}, {{"orderStatus", "paid"}})));
    route("POST /v2/details/send/unsent", ok(order("ORDER-0123456789ABCDEF", {Json::array()}, {{"orderStatus", "paid"}})));
    route("GET /v2/order/party/ORDER-0123456789ABCDEF", ok(Json{{"id", "P9"}}));
    route("GET /v2/party", ok(Json::array({{{"id", "P9"}}})));
    route("POST /v2/party/clear", FakeOrderServer::Answer::empty(200));
    route("GET /v2/detailhistory/order/ORDER-0123456789ABCDEF", ok(Json::array()));
    struct Case {
        const char* name;
        const char* posMode;
        const char* tabletMode;
        const char* orderStatus;
        bool done;
        QStringList requests;
    } cases[] = {
        // The kitchen sending releases the lock itself; the completion releases it once more.
        {"kiosk sends every line", "kiosk", "selfOrder", "paid", true,
         {"POST /v2/payment/credit-card", "POST /v2/details/send/unsent?has_local=false", "GET /api/order/unlock",
          "GET /api/order/unlock"}},
        {"table-side self order sends the new lines", "tablet_order", "selfOrder", "closed", true,
         {"POST /v2/payment/credit-card", "GET /v2/detailhistory/order/ORDER-0123456789ABCDEF",
          "POST /v2/details/send/new?has_local=false", "GET /api/order/unlock", "GET /api/order/unlock"}},
        {"table-side staff order clears the table", "tablet_order", "staffOrder", "paid", true,
         {"POST /v2/payment/credit-card", "GET /v2/detailhistory/order/ORDER-0123456789ABCDEF",
          "POST /v2/details/send/new?has_local=false", "GET /api/order/unlock",
          "GET /v2/order/party/ORDER-0123456789ABCDEF", "GET /v2/party", "POST /v2/party/clear?party_id=P9",
          "GET /api/order/unlock"}},
        {"counter POS only unlocks", "pos", "selfOrder", "paid", true,
         {"POST /v2/payment/credit-card", "GET /api/order/unlock"}},
        {"partly paid: nothing to the kitchen, still unlocked", "kiosk", "selfOrder", "open", false,
         {"POST /v2/payment/credit-card", "GET /api/order/unlock"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server.clear();
        setPosMode(c.posMode);
        TabletOrderSetting tablet;
        tablet.mode = QString::fromLatin1(c.tabletMode);
        window.notifier(tabletOrderModeProvider)->setState(tablet);
        route("POST /v2/payment/credit-card",
              ok(order("ORDER-0123456789ABCDEF", {Json::array({line("a", 1, {{"sendStatus", "new"}})})},
                       {{"orderStatus", c.orderStatus}})));
        holdResponse(approvedResponse());
        EXPECT_EQ(run(payments->completeCreditCardPayment()).value, c.done);
        testutil::waitUntil([&] { return targets().size() >= c.requests.size(); });
        testutil::waitUntil([] { return false; }, 50);  // nothing more follows
        EXPECT_EQ(requestTexts().join(" | ").toStdString(), c.requests.join(" | ").toStdString());
        EXPECT_FALSE(held().has_value());
    }
}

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
        server.clear();
        route("GET /api/order/hold", FakeOrderServer::Answer::empty(status));
        EXPECT_EQ(run(payments->kioskMakeCashPayment(false, "ORDER-0123456789ABCDEF")).value, false) << status;
        EXPECT_EQ(requestTexts(), QStringList{"GET /api/order/hold"});
    }

    route("POST /v2/payment/adjust/cash-tips", ok(saleOrder({{"tipsAmount", 3.0}})));
    run(payments->adjustTip(3));
    EXPECT_DOUBLE_EQ(window.read(orderServiceProvider).tipsAmount, 3.0);
    EXPECT_EQ(lastCall().target(), "/v2/payment/adjust/cash-tips?tips=3.0");
}

}  // namespace
