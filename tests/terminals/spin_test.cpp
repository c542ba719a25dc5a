#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <QElapsedTimer>

#include "services/http/api_service/payment_terminal_api/payment_terminal_api.h"
#include "services/http/api_service/spin_api/spin_api.h"
#include "support/fake_spin_proxy.h"
#include "terminals/terminal_fixture.h"
#include "utils/flavor_utils.h"

namespace {

using OJson = nlohmann::ordered_json;

PaymentTerminalRequest request(double amount, std::optional<double> tip, const char* tpn = "TPN-1")
{
    PaymentTerminalRequest r(amount);
    r.hsn = QString::fromLatin1(tpn);
    r.tip = tip;
    r.ecrRefNum = QStringLiteral("R1");
    return r;
}

TEST(SPinAmounts, DigitTexts)
{
    for (const auto& [amount, digits] :
         {std::pair{12.5, "1250"}, {0.05, "005"}, {0.0, "000"}, {1234.567, "123457"}, {11.5, "1150"}}) {
        EXPECT_EQ(SPinApi::amountDigits(amount), QString::fromLatin1(digits)) << amount;
    }
}

TEST(SPinReading, ResponsesIntoPaymentResponses)
{
    const auto read = [](const OJson& members) {
        return SPinApi::_parseSpinResponse(
            "TPN-1", SPinResponse::fromJson(Json::parse(FakeSpinProxy::answer("0", members).toStdString())));
    };
    const PaymentResponse full =
        read({{"amounts",
               {{"totalAmount", 11.5}, {"amount", 10}, {"tipAmount", 1.5}, {"feeAmount", 0.3}, {"taxAmount", 0.25}}},
              {"cardData",
               {{"cardType", "Visa"},
                {"entryType", "Chip"},
                {"last4", "1111"},
                {"first4", "4111"},
                {"bin", "411111"},
                {"expirationDate", "1228"},
                {"name", "JANE%20O+DOE"}}},
              {"paymentType", "Credit"},
              {"transactionType", "Sale"},
              {"referenceId", "R1"},
              {"signature", "sig"},
              {"authCode", "A9"},
              {"transactionNumber", "77"}});
    EXPECT_EQ(full.terminalIP, "TPN-1");
    EXPECT_EQ(full.terminalPort, "0");
    EXPECT_DOUBLE_EQ(full.totalAmount, 11.5);
    EXPECT_DOUBLE_EQ(full.saleAmount, 10);
    EXPECT_DOUBLE_EQ(full.tipAmount, 1.5);
    EXPECT_DOUBLE_EQ(full.feeAmount, 0.3);
    EXPECT_DOUBLE_EQ(full.taxAmount, 0.25);
    EXPECT_EQ(full.cardType, "Visa");
    EXPECT_EQ(full.cardNum, "1111");
    EXPECT_EQ(full.expDate, "1228");
    EXPECT_EQ(full.nameOnCard, "JANE O+DOE");
    EXPECT_EQ(full.statusID, 5);
    EXPECT_EQ(full.creditTerminalType, "spin");
    EXPECT_EQ(full.transactionType, "credit");
    EXPECT_EQ(full.ecrRefNum, "R1");
    EXPECT_EQ(full.authCode, "A9");
    EXPECT_EQ(full.signature, "sig");
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d\\.\\d{3}(\\d{3})?$"))
                    .match(*full.transactionTime)
                    .hasMatch());

    const PaymentResponse bare = read({{"paymentType", "Debit"}, {"transactionType", "void"}});
    EXPECT_DOUBLE_EQ(bare.totalAmount + bare.saleAmount + bare.tipAmount + bare.feeAmount + bare.taxAmount, 0);
    EXPECT_EQ(bare.cardType, std::nullopt);
    EXPECT_EQ(bare.cardNum, std::nullopt);
    EXPECT_EQ(bare.transactionType, "debit");
    EXPECT_EQ(bare.statusID, 0);  // "void" in lower case is no known type

    const PaymentResponse ebt = read({{"cardData",
                                       {{"cardType", "EBT Food"},
                                        {"entryType", "Swipe"},
                                        {"last4", "2222"},
                                        {"first4", "5077"},
                                        {"bin", "507711"},
                                        {"expirationDate", "0130"},
                                        {"name", ""}}},
                                      {"paymentType", "EBT_FOOD"},
                                      {"transactionType", "Return"}});
    EXPECT_EQ(ebt.transactionType, "ebt");
    EXPECT_EQ(ebt.cardType, "EBT FOOD");
    EXPECT_EQ(ebt.statusID, 4);

    for (const auto& [type, status] : {std::pair{"Purchase", 5},
                                       {"Return", 4},
                                       {"TipAdjust", 2},
                                       {"Void Return", 3},
                                       {"Void Sale", 3},
                                       {"Void", 3},
                                       {"Duplicate", 6},
                                       {"Refund", 0},
                                       {"", 0}})
        EXPECT_EQ(SPinApi::_parseDejavooTransactionStatus(type), status) << type;
}

TEST(SPinReading, RequiredMembersAndKinds)
{
    const auto fails = [](const char* json) {
        try {
            SPinResponse::fromJson(Json::parse(json));
            return false;
        } catch (const JsonReadError&) {
            return true;
        }
    };
    EXPECT_TRUE(fails(R"({})"));  // no generalResponse
    EXPECT_FALSE(fails(R"({"generalResponse":{}})"));
    EXPECT_TRUE(fails(R"({"generalResponse":{},"amounts":{"totalAmount":1}})"));
    EXPECT_TRUE(fails(R"({"generalResponse":{},"cardData":{"cardType":"Visa"}})"));
    EXPECT_TRUE(fails(R"({"generalResponse":{"resultCode":0}})"));  // a number where a text belongs
    EXPECT_TRUE(fails(R"({"generalResponse":{},"voided":"no"})"));
    const SPinResponse r = SPinResponse::fromJson(Json::parse(
        R"({"generalResponse":{"resultCode":"0"},"amounts":{"totalAmount":5,"amount":5,"tipAmount":0,"feeAmount":0,"taxAmount":0},
            "settleDetails":[{"application":"CREDIT","hostStatus":"OK"}],"voided":true})"));
    EXPECT_DOUBLE_EQ(r.amounts->totalAmount, 5);
    ASSERT_EQ(r.settleDetails.size(), 1);
    EXPECT_EQ(r.settleDetails[0].hostStatus, "OK");
    EXPECT_TRUE(r.voided);
    EXPECT_EQ(r.signature, std::nullopt);
    // Written back with the same keys in the same order.
    EXPECT_EQ(SPinResponse::fromJson(r.toJson()), r);
    EXPECT_EQ(r.toJson().begin().key(), "amounts");
}

// The brevano host points at the fake proxy, whose certificate this process trusts meanwhile.
class SPinCloud : public TerminalTest {
protected:
    void SetUp() override
    {
        TerminalTest::SetUp();
        ASSERT_TRUE(proxy.start());
        FlavorUtils::setBrevanoBaseUrlForTesting(proxy.baseUrl());
        LocalStorage::setBranchId(QStringLiteral("branch-1"));
    }
    void TearDown() override
    {
        FlavorUtils::setBrevanoBaseUrlForTesting(QString());
        SPinApi::setTimeScaleForTesting(1000);
        TerminalTest::TearDown();
    }
    FakeSpinProxy proxy;
};

TEST_F(SPinCloud, EachOperationsPathAndBody)
{
    auto signedSale = request(10, 1.5);
    signedSale.requestSignature = true;
    struct Case {
        const char* name;
        std::function<QCoro::Task<PaymentResult>(SPinApi&)> op;
        QByteArray path;
        const char* body;
    } cases[] = {
        {"sale: amount and tip together", [=](SPinApi& a) { return a.pay(signedSale); }, "/spin/v1/payment/sale",
         R"({"tpn":"TPN-1","paymentType":"Credit","referenceNumber":"R1","amount":"1150","requestSignature":true,"tip":"150"})"},
        {"sale without a tip", [](SPinApi& a) { return a.pay(request(0.05, std::nullopt)); }, "/spin/v1/payment/sale",
         R"({"tpn":"TPN-1","paymentType":"Credit","referenceNumber":"R1","amount":"005","requestSignature":false,"tip":"000"})"},
        {"void", [](SPinApi& a) { return a.voidTransaction(request(1234.5, 0)); }, "/spin/v1/payment/void",
         R"({"tpn":"TPN-1","paymentType":"Credit","referenceNumber":"R1","amount":"123450","requestSignature":false})"},
        {"return", [](SPinApi& a) { return a.refund(request(0, 0)); }, "/spin/v1/payment/return",
         R"({"tpn":"TPN-1","paymentType":"Credit","referenceNumber":"R1","amount":"000","requestSignature":false})"},
        {"adjust sends the total", [](SPinApi& a) { return a.adjust(request(25, 5)); }, "/spin/v1/payment/adjust",
         R"({"tpn":"TPN-1","paymentType":"Credit","referenceNumber":"R1","amount":"2500","requestSignature":false,"tip":"500"})"},
        {"settle", [](SPinApi& a) { return a.batch("TPN-9"); }, "/spin/v1/payment/settle", R"({"tpn":"TPN-9"})"},
    };
    for (const auto& c : cases) {
        proxy.seen.clear();
        SPinApi api;
        const PaymentResult result = run(c.op(api));
        EXPECT_TRUE(result.success) << c.name << ": " << result.message.toStdString();
        ASSERT_EQ(proxy.seen.size(), 1) << c.name;
        EXPECT_EQ(proxy.seen[0].path, c.path) << c.name;
        EXPECT_EQ(proxy.seen[0].body.dump(), c.body) << c.name;
        EXPECT_EQ(proxy.seen[0].branchId, "branch-1") << c.name;
    }
    EXPECT_TRUE(proxy.problems.isEmpty()) << proxy.problems.join("; ").toStdString();
}

TEST_F(SPinCloud, AnswersAndFailures)
{
    using A = FakeSpinProxy::Answer;
    struct Case {
        const char* name;
        std::function<QCoro::Task<PaymentResult>(SPinApi&)> op;
        A answer;
        bool success;
        QString message;
    } cases[] = {
        {"declined", [](SPinApi& a) { return a.pay(request(1, 0)); }, A::json(200, FakeSpinProxy::answer("1")), false,
         "Card declined"},
        {"sale 4xx empty", [](SPinApi& a) { return a.pay(request(1, 0)); }, A::empty(400), false,
         SPinApi::kPaymentFallbackText},
        {"void 4xx empty", [](SPinApi& a) { return a.voidTransaction(request(1, 0)); }, A::empty(404), false,
         SPinApi::kFallbackText},
        {"return 4xx empty", [](SPinApi& a) { return a.refund(request(1, 0)); }, A::empty(409), false,
         SPinApi::kFallbackText},
        {"adjust 4xx empty", [](SPinApi& a) { return a.adjust(request(1, 0)); }, A::empty(400), false,
         SPinApi::kFallbackText},
        {"settle 4xx empty", [](SPinApi& a) { return a.batch("T"); }, A::empty(499), false, SPinApi::kFallbackText},
        {"4xx with a body", [](SPinApi& a) { return a.batch("T"); }, A::text(422, "TPN not registered"), false,
         "TPN not registered"},
        {"5xx", [](SPinApi& a) { return a.pay(request(1, 0)); }, A::text(503, "down"), false,
         "Request failed with status 503"},
        {"approval without amounts or card", [](SPinApi& a) { return a.pay(request(1, 0)); },
         A::json(200, FakeSpinProxy::answer("0", {{"paymentType", "Credit"}})), true, ""},
    };
    for (const auto& c : cases) {
        proxy.script = {c.answer};
        SPinApi api;
        const PaymentResult result = run(c.op(api));
        EXPECT_EQ(result.success, c.success) << c.name;
        EXPECT_EQ(result.message, c.message) << c.name;
        EXPECT_EQ(result.paymentResponse != nullptr, c.success) << c.name;
        // The service's codes beyond "0" are its own: every answered refusal is declined.
        EXPECT_EQ(result.decline, c.success ? DeclineKind::None : DeclineKind::Declined) << c.name;
    }

    proxy.script = {A::json(200, R"({"generalResponse":{"resultCode":"0"},"cardData":{"last4":"1111"}})")};
    const PaymentResult unreadable = run(SPinApi().pay(request(1, 0)));
    EXPECT_FALSE(unreadable.success);
    EXPECT_TRUE(unreadable.message.startsWith("Unreadable answer: ")) << unreadable.message.toStdString();

    // An error body is logged short, without the card's details.
    log.lines.clear();
    proxy.script = {A::json(400, R"({"cardData":{"name":"JANE DOE","first4":"4111","last4":"1111"},"authCode":"A1"})")};
    EXPECT_FALSE(run(SPinApi().pay(request(1, 0))).success);
    ASSERT_EQ(errorLines().size(), 1);
    EXPECT_TRUE(errorLines()[0].startsWith("error: SPin payment error: 400 ")) << errorLines()[0].toStdString();
    EXPECT_FALSE(log.all().contains("JANE"));
    EXPECT_FALSE(log.all().contains("4111"));
    EXPECT_FALSE(log.all().contains("A1"));
    EXPECT_TRUE(log.all().contains("1111"));
}

TEST_F(SPinCloud, AMissingTerminalNumberSendsNothing)
{
    auto none = request(1, 0);
    none.hsn = std::nullopt;
    for (const PaymentResult& r : {run(SPinApi().pay(none)), run(SPinApi().voidTransaction(request(1, 0, ""))),
                                   run(SPinApi().refund(none)), run(SPinApi().adjust(request(1, 0, "")))}) {
        EXPECT_FALSE(r.success);
        EXPECT_EQ(r.message, SPinApi::kMissingTpnText);
    }
    EXPECT_TRUE(proxy.seen.isEmpty());
    EXPECT_TRUE(run(SPinApi().batch("")).success);  // a batch sends whatever number it has
    EXPECT_EQ(proxy.seen.size(), 1);
}

TEST_F(SPinCloud, ABranchChangeReachesTheNextRequest)
{
    SPinApi api;
    ASSERT_TRUE(run(api.pay(request(1, 0))).success);
    LocalStorage::setBranchId(QStringLiteral("branch-2"));
    ASSERT_TRUE(run(api.voidTransaction(request(1, 0))).success);
    ASSERT_EQ(proxy.seen.size(), 2);
    EXPECT_EQ(proxy.seen[0].branchId, "branch-1");
    EXPECT_EQ(proxy.seen[1].branchId, "branch-2");

    // A stored value cannot add header lines of its own.
    LocalStorage::setBranchId(QStringLiteral("branch-3\r\nX-Extra: 1"));
    ASSERT_TRUE(run(api.batch("T")).success);
    EXPECT_EQ(proxy.seen[2].branchId, "branch-3X-Extra: 1");
    EXPECT_FALSE(proxy.server.last().hasHeader("X-Extra"));
}

TEST_F(SPinCloud, SilenceEndsAtTheTimeLimitWithTheOutcomeUnknown)
{
    proxy.silent = true;
    SPinApi::setTimeScaleForTesting(4);  // 120 s is 480 ms, 600 s 2.4 s
    // Both at once: the sale's 120 s end first, then the settlement's 600 s, neither before its time.
    SPinApi saleApi, settleApi;
    std::vector<std::function<QCoro::Task<PaymentResult>()>> operations;
    operations.push_back([&] { return saleApi.pay(request(1, 0)); });
    operations.push_back([&] { return settleApi.batch("T"); });
    const auto ended = testutil::runTogether(operations);
    ASSERT_EQ(ended.size(), 2u) << "an operation did not end";
    EXPECT_EQ(ended[0].index, 0) << "the settlement ended before the sale";
    const qint64 limitMs[] = {480, 2400};
    for (const auto& e : ended) {
        EXPECT_GE(e.afterMs, limitMs[e.index]) << "operation " << e.index;
        EXPECT_FALSE(e.value.success);
        EXPECT_EQ(e.value.message, PaymentResult::kOutcomeUnknownText);
        EXPECT_EQ(e.value.outcome, PaymentResult::Outcome::Unknown);
    }
    EXPECT_EQ(proxy.seen.size(), 2);
}

TEST_F(SPinCloud, AnUntrustedCertificateIsRefusedBeforeAnyRequest)
{
    FakeOrderServer untrusted;  // a certificate that no authority of this process signed
    const TestCertificate made = TestCertificate::make();
    untrusted.useTls(made.certificate, made.key);
    ASSERT_TRUE(untrusted.listen());
    FlavorUtils::setBrevanoBaseUrlForTesting(QStringLiteral("https://127.0.0.1:%1").arg(untrusted.port()));
    const PaymentResult r = run(SPinApi().pay(request(1, 0)));
    EXPECT_FALSE(r.success);
    EXPECT_EQ(r.outcome, PaymentResult::Outcome::NotSent);
    EXPECT_TRUE(untrusted.requests().isEmpty());
}

TEST_F(SPinCloud, TheDispatcherRoutesSpin)
{
    PaymentTerminalApi api("spin");
    ASSERT_TRUE(run(api.payCC("S1", true, 10, 1.5)).success);
    EXPECT_TRUE(run(api.voidCC("TPN-7", "S1", "77", 11.5)));
    EXPECT_TRUE(run(api.tipAdjustCC("TPN-7", "S1", "77", 3.456, 20)));
    EXPECT_TRUE(run(api.refundCC("S1", 4)).success);
    EXPECT_TRUE(run(api.doBatch("TPN-7", "")));
    EXPECT_EQ(run(api.postAuth("TPN-7", "S1", "77", 1, 0)).message, PaymentTerminalApi::kNotSetUpText);
    ASSERT_EQ(proxy.seen.size(), 5);
    EXPECT_EQ(proxy.seen[0].body["tpn"], "HSN-1");  // the device's terminal number
    EXPECT_EQ(proxy.seen[1].body["amount"], "1150");
    EXPECT_EQ(proxy.seen[1].body["tpn"], "TPN-7");
    EXPECT_EQ(proxy.seen[2].body["amount"], "2000");
    EXPECT_EQ(proxy.seen[2].body["tip"], "346");
    EXPECT_EQ(proxy.seen[3].path, "/spin/v1/payment/return");
    EXPECT_EQ(proxy.seen[4].body.dump(), R"({"tpn":"TPN-7"})");
}

}  // namespace
