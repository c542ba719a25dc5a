/*
 * Runs Magtek card payments against two loopback servers, and the reader's channel and event
 * stream against fakes. A sale first asks the bridge to read the card, then sends the encrypted
 * data to the gateway proxy, and the reply becomes a PaymentResult; a failure at the bridge ends
 * it before the gateway is asked. Void, refund, capture and the other follow-ups go straight to
 * the gateway with an earlier transaction's reference. Ports, gateway and time scales are static
 * settings, so the fixture sets them for each test and restores them afterwards. Scripted answers
 * are used up one per request, in order.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "models/general/branch/branch.h"
#include "models/general/device/magtek_device.h"
#include "services/http/api_service/magtek_api/magtek_api.h"
#include "services/http/api_service/magtek_api/magtek_bridge.h"
#include "services/http/api_service/magtek_api/magtek_service.h"
#include "services/http/api_service/magtek_api/magtek_utils.h"
#include "services/http/api_service/payment_terminal_api/payment_terminal_api.h"
#include "support/fake_http_peer.h"
#include "support/fake_method_channel.h"
#include "terminals/terminal_fixture.h"
#include "utils/math_utils.h"

namespace {

using nlohmann::json;

// A stored reader and branch, the bridge and the gateway proxy on loopback.
class Magtek : public TerminalTest {
protected:
    // The servers must be started before their ports are read. If an assertion fails here, the
    // test body is skipped, but TearDown still runs.
    void SetUp() override
    {
        TerminalTest::SetUp();
        ASSERT_TRUE(bridge.start());
        ASSERT_TRUE(proxy.start());
        MagtekBridge::setPortForTesting(bridge.port());
        MagtekApi::setGatewayForTesting(QStringLiteral("127.0.0.1"), proxy.port(), {proxy.certificate()});
        Branch branch;
        branch.id = QStringLiteral("B-77");
        LocalStorage::setBranch(branch);
        // The address is left empty, since a sale sends the bridge only the reader's name.
        LocalStorage::setMagtekDevice(MagtekDevice{QStringLiteral("Reader A"), QString()});
    }
    // These setters act on static state, so a port, gateway or time scale left behind would carry
    // over into the next test of the same process. The listener is stopped first, while the
    // fixture is still whole.
    void TearDown() override
    {
        MagtekService::stopListeningToEvents();
        MagtekBridge::setPortForTesting(0);
        MagtekBridge::setTimeScaleForTesting(1000);
        MagtekApi::setGatewayForTesting(QString(), 0, {});
        MagtekApi::setTimeScaleForTesting(1000);
        TerminalTest::TearDown();
    }

    // Comparing parsed JSON ignores key order and spacing. Bodies sent to the gateway are compared
    // as raw text instead, where both count.
    static json body(const FakeHttpPeer::Request& r) { return json::parse(r.body.toStdString()); }

    // The error a task ends with, or none when it completes.
    template <class T>
    static std::optional<QString> errorOf(QCoro::Task<T> task)
    {
        std::optional<QString> error;
        // The task's own value is dropped. The wrapper returns true so that has_value can confirm
        // it ran to its end; otherwise a task that never finished would read as one without an
        // error.
        auto wrapper = [&]() -> QCoro::Task<bool> {
            try {
                co_await task;
            } catch (const std::exception& e) {
                error = QString::fromUtf8(e.what());
            }
            co_return true;
        };
        EXPECT_TRUE(testutil::runTask(wrapper(), 20000).has_value());
        return error;
    }

    FakeMagtekBridge bridge;
    FakeMagensaProxy proxy;
};

TEST_F(Magtek, ASaleReadsTheCardForTheAmountAndAuthorisesAmountPlusTip)
{
    PaymentTerminalApi api("magtek");
    const PaymentResult r = run(api.payCC("R-1", true, 20.00, 3.00));

    ASSERT_EQ(bridge.requests.size(), 1);
    EXPECT_EQ(bridge.requests[0].method, "POST");
    EXPECT_EQ(bridge.requests[0].path, "/device/pay");
    // The reader is asked for the 20.00 alone; the 3.00 tip is added only in the gateway request
    // below, which authorises 23.0.
    EXPECT_EQ(body(bridge.requests[0]), json::parse(R"({"deviceName":"Reader A","amount":20.0})"));

    ASSERT_EQ(proxy.requests.size(), 1);
    EXPECT_EQ(proxy.requests[0].path, "/payments/magensa/v1/transaction/emv");
    EXPECT_EQ(proxy.requests[0].headers.value("branchid"), "B-77");
    // Compared as text, so the order of the keys and the form 23.0 are part of what is pinned.
    EXPECT_EQ(proxy.requests[0].body.toStdString(),
              R"({"customerTransactionID":"R-1","transactionInput":{"transactionType":"AUTHORIZE","amount":23.0},)"
              R"("dataInput":{"paymentMode":"EMV","paymentType":"Credit",)"
              R"("encryptedData":{"dataType":"ARQC","data":"ENC0001"}}})");

    ASSERT_TRUE(r.success) << r.message.toStdString();
    ASSERT_NE(r.paymentResponse, nullptr);
    const PaymentResponse& p = *r.paymentResponse;
    EXPECT_DOUBLE_EQ(p.totalAmount, 23);
    EXPECT_DOUBLE_EQ(p.tipAmount, 3);
    // The sale amount is what remains of the authorised total without the tip: 23 - 3 = 20.
    EXPECT_DOUBLE_EQ(p.saleAmount, 20);
    EXPECT_EQ(p.cardType, "Visa");
    EXPECT_EQ(p.cardNum, "4242");
    // Both reference fields hold the gateway's transaction number, not the "R-1" the caller passed
    // in.
    EXPECT_EQ(p.transactionNumber, "MT-9001");
    EXPECT_EQ(p.ecrRefNum, "MT-9001");
    EXPECT_EQ(p.authCode, "A1B2");
    EXPECT_EQ(p.creditTerminalType, "magtek");
    // The address and port are filled with zeros, and the follow-up calls further down are given
    // the same zero address.
    EXPECT_EQ(p.terminalIP, "0.0.0.0");
    EXPECT_EQ(p.terminalPort, "0000");
    EXPECT_EQ(p.statusID, 5);
    EXPECT_EQ(p.transactionType, "credit");
    EXPECT_EQ(p.message, QString());
    EXPECT_TRUE(
        log.lines.contains(QStringLiteral("info: [Magtek - R-1] Payment requested: ") + MathUtils::currencyFormat(23)))
        << log.all().toStdString();
    EXPECT_TRUE(log.all().contains(QStringLiteral("[Magtek] transaction response: A1B2")));
    EXPECT_FALSE(log.all().contains(QStringLiteral("ENC0001"))) << "card data never reaches the log";
}

TEST_F(Magtek, ChunkedAnswersAreReadWhole)
{
    bridge.chunked = true;
    proxy.chunked = true;
    const PaymentResult r = run(PaymentTerminalApi("magtek").payCC("R-1", true, 20.00, 3.00));
    ASSERT_TRUE(r.success) << r.message.toStdString();
    // Exactly one occurrence shows that joining the chunks neither lost nor repeated the card data
    // on its way from the bridge to the gateway.
    EXPECT_EQ(proxy.requests.value(0).body.count("ENC0001"), 1);
    EXPECT_DOUBLE_EQ(r.paymentResponse->totalAmount, 23);
    EXPECT_EQ(r.paymentResponse->cardType, "Visa");
    EXPECT_EQ(run(MagtekBridge().getDevices()), QStringList{"Reader A"});
}

TEST_F(Magtek, ASaleTheBridgeOrTheGatewayRefusesFails)
{
    // The bridge's own failures reach the payment pages unchanged, and the gateway is not asked.
    for (const char* text : {"Card reader not initial", "disconnected", "Payment Canceled"}) {
        // One scripted failure per payment. Once the script is used up the bridge approves again,
        // and the gateway cases below rely on that.
        bridge.script.append(FakeMagtekBridge::payAnswer(false, text));
        const PaymentResult r = run(PaymentTerminalApi("magtek").payCC("R-2", false, 5, 0));
        EXPECT_FALSE(r.success);
        EXPECT_EQ(r.message, text);
        EXPECT_EQ(r.paymentResponse, nullptr);
        // The bridge has no codes; its one word for a cancel is the kind.
        EXPECT_EQ(r.decline, QString(text) == "Payment Canceled" ? DeclineKind::Cancelled : DeclineKind::Declined)
            << text;
    }
    // None of the three payments may have got past the bridge.
    EXPECT_TRUE(proxy.requests.isEmpty());

    // A declined authorisation, and one whose answer names no reason.
    proxy.script.append(FakeMagensaProxy::declined(QStringLiteral("Insufficient funds")));
    // The scripted replies pair with the texts below by position. A refusal without a reason reads
    // "Unknown error", and a reply without the transactionOutput object falls back to its
    // top-level message.
    proxy.script.append({200, R"({"transactionOutput":{"isTransactionApproved":false}})"});
    proxy.script.append({200, R"({"message":"Card expired"})"});
    for (const char* text : {"Insufficient funds", "Unknown error", "Card expired"}) {
        const PaymentResult r = run(PaymentTerminalApi("magtek").payCC("R-3", false, 5, 1));
        EXPECT_FALSE(r.success);
        EXPECT_EQ(r.message, text);
        // The gateway's text is shown, never read: its refusal is only declined.
        EXPECT_EQ(r.decline, DeclineKind::Declined) << text;
    }
    EXPECT_EQ(proxy.requests.size(), 3);
}

TEST_F(Magtek, TransportFailuresEndTheSaleWithoutWaitingOrRepeating)
{
    // The fixture restores a scale of 1000; 5 shortens the waits, so that a silent peer does not
    // hold the test for the full timeouts.
    MagtekBridge::setTimeScaleForTesting(5);
    MagtekApi::setTimeScaleForTesting(5);
    PaymentTerminalApi api("magtek");

    // The bridge: absent, failing, answering nonsense, silent.
    struct BridgeCase {
        const char* name;
        std::function<void()> arrange;
    };
    const QList<BridgeCase> bridgeCases = {
        {"refused", [&] { MagtekBridge::setPortForTesting(FakePaxTerminal::refusedPort()); }},
        {"500",
         [&] {
             bridge.script.append({500, "{}"});
         }},
        {"not an object",
         [&] {
             bridge.script.append({200, "[1]"});
         }},
        {"silent", [&] { bridge.mode = FakeHttpPeer::Mode::Silent; }},
    };
    // The port and mode are put back after each case, so every case starts from a working bridge.
    // Only a non-empty message is required, as these texts come from different layers.
    for (const auto& c : bridgeCases) {
        c.arrange();
        const PaymentResult r = run(api.payCC("R-4", false, 5, 0));
        EXPECT_FALSE(r.success) << c.name;
        EXPECT_FALSE(r.message.isEmpty()) << c.name;
        MagtekBridge::setPortForTesting(bridge.port());
        bridge.mode = FakeHttpPeer::Mode::Answer;
    }
    EXPECT_TRUE(proxy.requests.isEmpty());

    // The gateway took the sale and never answered: the card may be charged.
    for (auto mode : {FakeHttpPeer::Mode::Silent, FakeHttpPeer::Mode::Hangup}) {
        proxy.mode = mode;
        const int before = int(proxy.requests.size());
        const PaymentResult r = run(api.payCC("R-5", false, 5, 0));
        EXPECT_FALSE(r.success);
        EXPECT_EQ(r.message, MagtekApi::kOutcomeUnknownText);
        EXPECT_EQ(r.outcome, PaymentResult::Outcome::Unknown);
        EXPECT_EQ(proxy.requests.size(), before + 1) << "sent exactly once";
    }

    // A gateway nobody listens on: not sent.
    MagtekApi::setGatewayForTesting(QStringLiteral("127.0.0.1"), FakePaxTerminal::refusedPort(), {});
    const PaymentResult refused = run(api.payCC("R-6", false, 5, 0));
    EXPECT_FALSE(refused.success);
    EXPECT_EQ(refused.outcome, PaymentResult::Outcome::NotSent);
}

// A 202 is refused although it belongs to the 2xx range. For these statuses the message is the
// whole body, whereas a 200 reply has its message field picked out.
TEST_F(Magtek, GatewayStatusesOtherThan200FailWithTheBodyAndLogItRedacted)
{
    const QByteArray echoed = R"({"message":"rejected","pan":"4111111111111111"})";
    proxy.script.append({202, echoed});
    proxy.script.append({400, echoed});
    for (int status : {202, 400}) {
        const PaymentResult r = run(PaymentTerminalApi("magtek").payCC("R-7", false, 5, 0));
        EXPECT_FALSE(r.success) << status;
        EXPECT_EQ(r.message, QString::fromUtf8(echoed)) << status;
    }
    const QStringList errors = errorLines();
    // The two statuses are logged with different wording, "error" for 202 and "exception" for 400,
    // and each must appear once.
    ASSERT_TRUE(errors.filter(QStringLiteral("Magtek payment error: 202")).size() == 1) << log.all().toStdString();
    ASSERT_TRUE(errors.filter(QStringLiteral("Magtek payment exception: 400")).size() == 1) << log.all().toStdString();
    EXPECT_FALSE(log.all().contains(QStringLiteral("4111111111111111")));

    // Without the stored branch the proxy does not know the store.
    LocalStorage::setBranch(std::nullopt);
    const PaymentResult r = run(PaymentTerminalApi("magtek").payCC("R-8", false, 5, 0));
    EXPECT_FALSE(r.success);
    // The sale is still sent without a branch; the header is left out, not sent empty.
    EXPECT_FALSE(proxy.requests.last().headers.contains("branchid"));
}

// Every body carries all four keys, with null for those that do not apply. Amounts go out
// unrounded, such as 10.005 and 7.777. A void drops the amount it is given: 12.5 does not appear
// in its body. A tip adjustment puts the tip in tipAmount and the other figure in totalAmount,
// leaving amount null.
TEST_F(Magtek, FollowUpsGoToTheGatewayWithTheFourKeyBody)
{
    struct Case {
        const char* name;
        std::function<bool()> call;
        QByteArray path;
        const char* body;
    };
    PaymentTerminalApi api("magtek");
    const QList<Case> cases = {
        {"void", [&] { return run(api.voidCC("0.0.0.0", "R-1", "MT-1", 12.5)); }, "referencetransaction/void",
         R"({"referenceMagTranID":"MT-1","tipAmount":null,"amount":null,"totalAmount":null})"},
        {"refund", [&] { return run(api.refundCC("MT-2", 10.005)).success; }, "referencetransaction/refund",
         R"({"referenceMagTranID":"MT-2","tipAmount":null,"amount":10.005,"totalAmount":null})"},
        {"incremental", [&] { return run(api.incrementalAuth("0.0.0.0", "R-1", "MT-3", 7.777)).success; },
         "referencetransaction/authorize",
         R"({"referenceMagTranID":"MT-3","tipAmount":null,"amount":7.777,"totalAmount":null})"},
        {"tip adjust", [&] { return run(api.tipAdjustCC("0.0.0.0", "R-1", "MT-4", 3.456, 20.0)); },
         "referencetransaction/tipadjust",
         R"({"referenceMagTranID":"MT-4","tipAmount":3.456,"amount":null,"totalAmount":20.0})"},
        {"capture",
         [&] {
             // The fields are positional: reference, tip, amount, total. Moving 14.34 by one place
             // would send it under another key.
             MagtekReferenceTransactionRequest r{QStringLiteral("MT-5"), std::nullopt, 14.34, std::nullopt};
             return run(MagtekApi::capture(r)).success;
         },
         "referencetransaction/capture",
         R"({"referenceMagTranID":"MT-5","tipAmount":null,"amount":14.34,"totalAmount":null})"},
    };
    for (const auto& c : cases) {
        const int before = int(proxy.requests.size());
        EXPECT_TRUE(c.call()) << c.name;
        // With exactly one new request, last() in the checks below is certain to be this case's
        // own.
        ASSERT_EQ(proxy.requests.size(), before + 1) << c.name;
        EXPECT_EQ(proxy.requests.last().path, "/payments/magensa/v1/" + c.path) << c.name;
        EXPECT_EQ(proxy.requests.last().body.toStdString(), std::string(c.body)) << c.name;
        EXPECT_EQ(proxy.requests.last().headers.value("branchid"), "B-77") << c.name;
    }
    EXPECT_TRUE(bridge.requests.isEmpty()) << "follow-ups never read a card";
    for (const char* line : {"info: [Magtek] Void requested: MT-1", "info: [Magtek - MT-2] Refund requested: 10.005",
                             "info: [Magtek - MT-4] Tip Adjust requested: 3.456", "info: [Magtek] void response: A1B2"})
        EXPECT_TRUE(log.lines.contains(QString::fromLatin1(line))) << line << "\n" << log.all().toStdString();

    // A follow-up the gateway declines is a failure.
    proxy.script.append(FakeMagensaProxy::declined(QStringLiteral("Already voided")));
    // A void gives back a bare yes or no, so the gateway's reason does not reach the caller
    // through it.
    EXPECT_FALSE(run(api.voidCC("0.0.0.0", "R-1", "MT-1", 0)));
}

// Only the first letter of the brand is raised and the rest is kept: "visa" becomes "Visa" and
// "VISA" stays. A missing brand reads "Unknown" and missing digits "0000".
TEST(MagtekUtilsTest, ApprovalsReadTheBrandTheCardAndTheAmount)
{
    struct Case {
        QString brand;  // empty: no brand in the answer
        QString last4;  // empty: no last four in the answer
        QString cardType;
        QString cardNum;
    };
    const QList<Case> cases = {
        {"visa", "4242", "Visa", "4242"},
        {"VISA", "1111", "VISA", "1111"},
        {"mastercard", "", "Mastercard", "0000"},
        {"", "5555", "Unknown", "5555"},
    };
    for (const auto& c : cases) {
        const auto reply = FakeMagensaProxy::approval(23, c.brand, c.last4);
        const PaymentResponse r = MagtekUtils::parsePaymentResponse(QString::fromUtf8(reply.body));
        EXPECT_EQ(r.cardType, c.cardType) << c.brand.toStdString();
        EXPECT_EQ(r.cardNum, c.cardNum) << c.brand.toStdString();
        EXPECT_DOUBLE_EQ(r.totalAmount, 23);
        // The parser leaves the tip at 0; the 3.00 seen after a sale does not come from this
        // reading.
        EXPECT_DOUBLE_EQ(r.tipAmount, 0);
        EXPECT_TRUE(r.transactionTime.has_value());
    }
    // Not a JSON object, or an approval without its amount: the reading refuses.
    EXPECT_THROW(MagtekUtils::parsePaymentResponse(QStringLiteral("[]")), std::exception);
    EXPECT_THROW(MagtekUtils::parsePaymentResponse(QStringLiteral("<html>")), std::exception);
    // A refusal is returned as a response with a message, but an approval that names no amount
    // throws, so it cannot pass for an approval of 0.
    EXPECT_THROW(
        MagtekUtils::parsePaymentResponse(QStringLiteral(R"({"transactionOutput":{"isTransactionApproved":true}})")),
        std::exception);
    // An approval flag that is not a flag approves nothing.
    EXPECT_EQ(MagtekUtils::parsePaymentResponse(
                  QStringLiteral(R"({"transactionOutput":{"isTransactionApproved":"true","authorizedAmount":5}})"))
                  .message,
              "Unknown error");
}

TEST_F(Magtek, TheBridgeListsItsReaders)
{
    bridge.devices = {QStringLiteral("Reader A"), QStringLiteral("Reader B")};
    EXPECT_EQ(run(MagtekBridge().getDevices()), (QStringList{"Reader A", "Reader B"}));
    EXPECT_EQ(bridge.requests.last().method, "GET");
    EXPECT_EQ(bridge.requests.last().path, "/device");
    // A 404 means an empty list, while a 503 is an error even though its body is a valid empty
    // list. Callers can therefore tell "no readers" from a failing bridge.
    bridge.script.append({404, "not here"});
    EXPECT_EQ(run(MagtekBridge().getDevices()), QStringList());
    bridge.script.append({503, "[]"});
    EXPECT_TRUE(errorOf(MagtekBridge().getDevices()).has_value());
}

TEST_F(Magtek, TheReaderChannelAnswersFlagsAndDevices)
{
    FakeMethodChannel channel(QStringLiteral("magtek"));
    channel.answer(true);
    EXPECT_TRUE(run(MagtekService::connect(MagtekDevice{QStringLiteral("Reader A"), QStringLiteral("00:11")})));
    ASSERT_EQ(channel.calls().size(), 1);
    EXPECT_EQ(channel.calls()[0].method, "connect");
    // The reader's fields are nested under "device", not sent as top-level arguments.
    EXPECT_EQ(channel.calls()[0].arguments.toMap().value("device").toMap(),
              (QVariantMap{{"name", "Reader A"}, {"macAddress", "00:11"}}));

    channel.answer(false);
    EXPECT_FALSE(run(MagtekService::isConnected()));
    // A plain QVariant conversion would turn the text "yes" into true, so the type must be checked
    // before the value is used.
    channel.answer(QStringLiteral("yes"));
    EXPECT_TRUE(errorOf(MagtekService::disconnect()).has_value()) << "an answer that is not a flag";

    channel.answer(QVariantList{QVariantMap{{"name", "R1"}, {"macAddress", "AA"}},
                                QVariantMap{{"name", "R2"}, {"macAddress", "BB"}}});
    EXPECT_EQ(run(MagtekService::getDeviceList()), (QList<MagtekDevice>{{QStringLiteral("R1"), QStringLiteral("AA")},
                                                                        {QStringLiteral("R2"), QStringLiteral("BB")}}));
    // A null answer counts as no devices. For cancelTransaction below it is the normal answer and
    // must not raise an error.
    channel.answer(QVariant());
    EXPECT_TRUE(run(MagtekService::getDeviceList()).isEmpty());

    channel.answer(QVariant());
    EXPECT_FALSE(errorOf(MagtekService::cancelTransaction()).has_value());
    EXPECT_EQ(channel.calls().last().method, "cancelTransaction");
}

TEST(MagtekDesktop, WithoutDeviceCodeTheReaderCallsFail)
{
    PlatformChannels::installPlatformHandlers();
    // Gives true only for the NotImplemented kind; a channel error of another kind gives false and
    // fails the expectation.
    auto wait = [](QCoro::Task<bool> t) {
        bool threw = false;
        auto wrapper = [&]() -> QCoro::Task<bool> {
            try {
                co_await t;
            } catch (const MethodChannelError& e) {
                threw = e.kind() == MethodChannelError::Kind::NotImplemented;
            }
            co_return true;
        };
        EXPECT_TRUE(testutil::runTask(wrapper()).has_value());
        return threw;
    };
    EXPECT_TRUE(wait(MagtekService::connect(MagtekDevice{})));
    EXPECT_TRUE(wait(MagtekService::isConnected()));

    // The event stream fails at once: logged, and the subscription ends.
    LogRecorder log;
    MagtekService::listenToEvents([](const MagtekEvent&) {});
    // Nobody calls stopListeningToEvents here, so the error alone must end the subscription.
    EXPECT_TRUE(testutil::waitUntil([] { return !MagtekService::isListening(); }));
    EXPECT_EQ(log.lines.filter(QStringLiteral("error: Magtek event error: unimplemented")).size(), 1)
        << log.all().toStdString();
}

TEST_F(Magtek, OneEventListenerAtATime)
{
    FakeEventStreamChannel events(QStringLiteral("magtek_events"));
    QList<MagtekEvent> first, second;
    MagtekService::listenToEvents([&](const MagtekEvent& e) { first.append(e); });
    // The subscription reaches the fake through the event loop, so sinks()[0] may be used only
    // after this wait.
    ASSERT_TRUE(testutil::waitUntil([&] { return events.sinks().size() == 1; }));
    events.sinks()[0]->success(QVariantMap{{"eventType", "0"}, {"data", "Connected"}});
    ASSERT_EQ(first, (QList<MagtekEvent>{{QStringLiteral("0"), QStringLiteral("Connected")}}));

    MagtekService::listenToEvents([&](const MagtekEvent& e) { second.append(e); });
    // Replacing a listener has two effects that can arrive separately, a second sink and the
    // cancel of the first. Waiting for both keeps the late event below from being sent too early.
    ASSERT_TRUE(testutil::waitUntil([&] { return events.sinks().size() == 2 && events.cancels() == 1; }));
    // Sent into the replaced sink; "late" must reach neither the first nor the second listener.
    events.sinks()[0]->success(QVariantMap{{"eventType", "0"}, {"data", "late"}});
    events.sinks()[1]->success(QVariantMap{{"eventType", "1"}, {"data", "Card inserted"}});
    // Dropped: not a map, a map without the keys; the subscription stays.
    events.sinks()[1]->success(QStringLiteral("noise"));
    // The "data" key is missing. Such an event is skipped quietly, and the valid one after it must
    // still arrive.
    events.sinks()[1]->success(QVariantMap{{"eventType", "0"}});
    events.sinks()[1]->success(QVariantMap{{"eventType", "0"}, {"data", "Disconnected"}});
    EXPECT_EQ(first.size(), 1) << "the replaced listener hears nothing more";
    EXPECT_EQ(second, (QList<MagtekEvent>{{QStringLiteral("1"), QStringLiteral("Card inserted")},
                                          {QStringLiteral("0"), QStringLiteral("Disconnected")}}));
    EXPECT_TRUE(MagtekService::isListening());

    // A stream error ends the subscription and is logged.
    events.sinks()[1]->error(QStringLiteral("io"), QStringLiteral("reader gone"));
    EXPECT_FALSE(MagtekService::isListening());
    EXPECT_EQ(errorLines().filter(QStringLiteral("reader gone")).size(), 1);
    // The first cancel came from the replacement, the second from the error. It is waited for,
    // while isListening must be false as soon as the error is sent.
    ASSERT_TRUE(testutil::waitUntil([&] { return events.cancels() == 2; }));
}

}  // namespace
