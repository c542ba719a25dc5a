#include <gtest/gtest.h>

#include <functional>

#include <nlohmann/json.hpp>

#include "services/http/api_service/codepay_api/codepay_utils.h"
#include "services/http/api_service/payment_terminal_api/payment_terminal_api.h"
#include "terminals/codepay_fixture.h"
#include "utils/date_time.h"

namespace {

using CodepayGateway = CodepayTest;

PaymentTerminalRequest onTransaction(const char* number, double amount, std::optional<double> tip = std::nullopt)
{
    PaymentTerminalRequest r(amount);
    r.transactionNum = QString::fromLatin1(number);
    r.tip = tip;
    return r;
}

const QStringList kBodyKeys = {
    "sign",        "app_id",       "merchant_order_no", "trans_no",         "trans_amount",
    "tip_amount",  "order_amount", "surcharge_amount",  "sales_tax_amount", "service_charge_amount",
    "merchant_no", "store_no"};

TEST_F(CodepayGateway, EachOperationPostsItsSignedBody)
{
    const qint64 us = 1765800000123456;  // 13 hexadecimal digits
    FixedClock clock(DateTime::fromMicrosecondsSinceEpoch(us));
    Clock::setCurrent(&clock);
    const std::shared_ptr<void> restore(nullptr, [](void*) { Clock::setCurrent(nullptr); });
    const QString hex = QString::number(us, 16);
    ASSERT_EQ(hex.size(), 13);
    const QString app = QStringLiteral("app_id=") + kTestAppId;
    struct Case {
        const char* name;
        std::function<QCoro::Task<PaymentResult>(CodepayApi&)> op;
        QByteArray path;
        QString signing;  // "{order}" stands for the body's own merchant_order_no
        const char* rawPart;
    } cases[] = {
        {"void", [](CodepayApi& a) { return a.voidTransaction(onTransaction("T-1", 0)); }, "cancel",
         app + "&merchant_order_no=" + hex.mid(1) + "&trans_no=T-1", "\"trans_amount\":null"},
        {"capture of 25", [](CodepayApi& a) { return a.postAuth(onTransaction("T-1", 25)); }, "capture",
         app + "&merchant_order_no=" + hex + "&trans_amount=25.0&trans_no=T-1", "\"trans_amount\":25.0"},
        {"incremental", [](CodepayApi& a) { return a.incrementalAuth(onTransaction("T-1", 5.5)); }, "incremental-auth",
         app + "&trans_amount=5.5&trans_no=T-1", "\"merchant_order_no\":null"},
        {"tip adjust", [](CodepayApi& a) { return a.tipAdjust(onTransaction("T-1", 0, 3.25)); }, "tip-adjustment",
         app + "&tip_amount=3.25&trans_no=T-1", "\"tip_amount\":3.25"},
        {"tip adjust without a tip", [](CodepayApi& a) { return a.tipAdjust(onTransaction("T-1", 0)); },
         "tip-adjustment", app + "&trans_no=T-1", "\"tip_amount\":null"},
        {"batch close", [](CodepayApi& a) { return a.batchClose("merchantNo=12345"); }, "batch-close",
         app + "&merchant_no=12345", "\"merchant_no\":\"12345\""},
        {"batch close without a merchant", [](CodepayApi& a) { return a.batchClose(""); }, "batch-close", app,
         "\"merchant_no\":\"\""},
        {"return", [](CodepayApi& a) { return a.returnTransaction("C-9", 12.5); }, "return",
         app + "&merchant_order_no={order}&order_amount=12.5&trans_no=C-9", "\"order_amount\":12.5"},
    };
    for (const auto& c : cases) {
        gateway.calls.clear();
        CodepayApi api;
        const PaymentResult result = run(c.op(api));
        EXPECT_TRUE(result.success) << c.name << ": " << result.message.toStdString();
        ASSERT_EQ(gateway.calls.size(), 1) << c.name;
        const auto& call = gateway.calls.first();
        EXPECT_EQ(call.method, "POST") << c.name;
        EXPECT_EQ(call.path, c.path) << c.name;
        EXPECT_EQ(keysOf(call.body), kBodyKeys) << c.name;
        EXPECT_TRUE(call.signatureValid) << c.name;
        const QString order = QString::fromStdString(call.body.value("merchant_order_no", Json()).is_string()
                                                         ? call.body["merchant_order_no"].get<std::string>()
                                                         : std::string());
        EXPECT_EQ(call.signingString, QString(c.signing).replace("{order}", order)) << c.name;
        EXPECT_EQ(CodepayUtils::signingString(call.body), call.signingString) << c.name;
        EXPECT_TRUE(call.rawBody.contains(c.rawPart)) << c.name << ": " << call.rawBody.toStdString();
        EXPECT_TRUE(call.rawBody.contains("\"store_no\":null")) << c.name;
        EXPECT_EQ(call.body["sign"].get<std::string>().size(), 344u) << c.name;
    }
    // A return's order number is a random UUID.
    EXPECT_TRUE(QRegularExpression("^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$")
                    .match(QString::fromStdString(gateway.calls.first().body["merchant_order_no"].get<std::string>()))
                    .hasMatch());
    EXPECT_TRUE(log.lines.contains("info: [Codepay - T-1] Capture Auth requested: 25.0")) << log.all().toStdString();
    EXPECT_TRUE(log.lines.contains("info: [Codepay] Capture response: OK77"));
    EXPECT_TRUE(log.lines.contains("info: [Codepay - T-1] Tip Adjust requested: null"));
    EXPECT_TRUE(log.lines.contains("info: [Codepay] Batch requested merchantNo=12345"));
    EXPECT_TRUE(log.lines.contains("info: [Codepay] batch close response: success"));
    EXPECT_TRUE(log.lines.contains("info: Codepay payment success API path return"));
    expectNoSecretLogged();
}

TEST_F(CodepayGateway, AnswersBecomeResults)
{
    struct Case {
        const char* name;
        FakeCodepayGateway::Reply reply;
        bool success;
        const char* message;
    } cases[] = {
        {"approval", {200, FakeCodepayGateway::approval()}, true, ""},
        {"declined",
         {200, FakeCodepayGateway::answer("1001", "Declined by issuer", Json::object())},
         false,
         "Declined by issuer"},
        {"declined without a message",
         {200, FakeCodepayGateway::answer("1001", "", Json::object())},
         false,
         "Unknown error"},
        {"code as a number", {200, R"({"code":0,"msg":"","data":"{}"})"}, false, "Unknown error"},
        {"approved with data that is not JSON",
         {200, R"({"code":"0","msg":"ok","data":"{oops"})"},
         false,
         "Unknown error"},
        {"approved without data", {200, R"({"code":"0","msg":"ok"})"}, false, "Unknown error"},
        {"approved with unreadable amounts",
         {200, FakeCodepayGateway::answer("0", "ok", Json{{"trans_no", "G"}, {"trans_amount", "lots"}})},
         false,
         "Unknown error"},
        {"approved without amounts", {200, FakeCodepayGateway::answer("0", "ok", Json{{"trans_no", "G"}})}, true, ""},
        {"answer that is not JSON", {200, "<html>"}, false, "Unknown error"},
        {"status 400", {400, R"({"error":"bad sign"})"}, false, R"({"error":"bad sign"})"},
        {"status 202", {202, "accepted later"}, false, "accepted later"},
    };
    for (const auto& c : cases) {
        gateway.script.append(c.reply);
        const PaymentResult result = run(CodepayApi().postAuth(onTransaction("T-1", 25)));
        EXPECT_EQ(result.success, c.success) << c.name;
        EXPECT_EQ(result.message, c.message) << c.name;
        EXPECT_EQ(result.outcome, PaymentResult::Outcome::Answered) << c.name;
        EXPECT_EQ(result.paymentResponse != nullptr, c.success) << c.name;
    }
    EXPECT_TRUE(
        log.lines.contains("error: Codepay payment exception API path capture: HTTP 400 {\"error\":\"bad sign\"}"))
        << log.all().toStdString();
    EXPECT_TRUE(log.lines.contains("error: Codepay payment error API path capture: HTTP 202 accepted later"));

    gateway.script.append({200, FakeCodepayGateway::approval()});
    const PaymentResult approved = run(CodepayApi().incrementalAuth(onTransaction("T-1", 5)));
    ASSERT_TRUE(approved.success);
    const PaymentResponse& r = *approved.paymentResponse;
    EXPECT_EQ(r.status, "Authorized");
    EXPECT_EQ(r.transactionNumber, "G-900");
    EXPECT_EQ(r.ecrRefNum, "G-900");
    EXPECT_EQ(r.cardNum, "1111");
    EXPECT_EQ(r.cardType, "VISA");
    EXPECT_DOUBLE_EQ(r.totalAmount, 25);
    EXPECT_DOUBLE_EQ(r.tipAmount, 3);
    EXPECT_DOUBLE_EQ(r.saleAmount, 0);  // the gateway's reading leaves it as it is
    EXPECT_EQ(r.statusID, 5);
    EXPECT_EQ(r.terminalIP, "0.0.0.1");
    EXPECT_EQ(r.terminalPort, "0000");
    EXPECT_EQ(r.creditTerminalType, "codepay");
    EXPECT_EQ(r.transactionType, "credit");
    EXPECT_EQ(r.authCode, "OK77");
    EXPECT_TRUE(r.transactionTime.has_value());
}

TEST_F(CodepayGateway, BatchCloseFailuresAreLogged)
{
    gateway.script.append({200, FakeCodepayGateway::answer("9", "Batch is empty", Json::object())});
    EXPECT_EQ(run(CodepayApi().batchClose("merchantNo=1")).message, "Batch is empty");
    gateway.script.append({500, "down"});
    EXPECT_EQ(run(CodepayApi().batchClose("merchantNo=1")).message, "down");
    EXPECT_TRUE(log.lines.contains("error: [Codepay] batch close message error: Batch is empty"));
    EXPECT_TRUE(log.lines.contains("error: [Codepay] batch close response error: down"));
}

TEST_F(CodepayGateway, AnUnansweredPostIsBoundedAndItsOutcomeUnknown)
{
    CodepayApi::setTimeScaleForTesting(5);
    for (auto mode : {FakeCodepayGateway::Mode::Silent, FakeCodepayGateway::Mode::Hangup}) {
        gateway.mode = mode;
        const PaymentResult result = run(CodepayApi().postAuth(onTransaction("T-1", 25)));
        EXPECT_FALSE(result.success);
        EXPECT_EQ(result.outcome, PaymentResult::Outcome::Unknown);
        EXPECT_EQ(result.message, CodepayApi::kOutcomeUnknownText);
    }
    EXPECT_EQ(gateway.calls.size(), 2);  // each sent once, never again

    gateway.close();  // nobody listens any more
    const PaymentResult refused = run(CodepayApi().postAuth(onTransaction("T-1", 25)));
    EXPECT_FALSE(refused.success);
    EXPECT_EQ(refused.outcome, PaymentResult::Outcome::NotSent);
    EXPECT_EQ(refused.message, "Connection refused");
}

TEST_F(CodepayGateway, AGatewayWithAnUntrustedCertificateIsRefused)
{
    CodepayApi::setExtraAuthoritiesForTesting({});
    const PaymentResult result = run(CodepayApi().postAuth(onTransaction("T-1", 25)));
    EXPECT_FALSE(result.success);
    EXPECT_EQ(result.outcome, PaymentResult::Outcome::NotSent);
    EXPECT_TRUE(gateway.calls.isEmpty());
}

TEST_F(CodepayGateway, WithoutUsableInstallationSettingsTheOperationFails)
{
    struct Case {
        const char* name;
        std::function<void()> arrange;
        const char* message;
    } cases[] = {
        {"no file", [this] { QFile::remove(keyFile()); }, "Codepay is not set up on this installation"},
        {"readable by others",
         [this] {
             writeKeyFile(keyFileText(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther);
         },
         "Codepay settings file may be read by other users: refused"},
        {"no app id", [this] { writeKeyFile(QString::fromLatin1(testkeys::rsaPair().pkcs8Pem)); },
         "Codepay app id is not set up on this installation"},
        {"no gateway", [this] { writeKeyFile("app_id=" + kTestAppId + "\n" + testkeys::rsaPair().pkcs8Pem); },
         "The Codepay gateway address is not set up on this installation"},
        {"gateway not https", [this] { writeKeyFile("app_id=x\ngateway=http://127.0.0.1:1\n"); },
         "Codepay settings file: the gateway is not an https://host address"},
        {"no key", [this] { writeKeyFile(keyFileText(QByteArray())); },
         "Codepay private key: no PEM private key block"},
    };
    for (const auto& c : cases) {
        c.arrange();
        PaymentTerminalApi api("codepay");
        const PaymentResult result = run(api.postAuth("127.0.0.1", "R", "T-1", 25, 0));
        EXPECT_FALSE(result.success) << c.name;
        EXPECT_EQ(result.message, c.message) << c.name;
    }
    EXPECT_TRUE(gateway.calls.isEmpty());
    expectNoSecretLogged();
}

TEST(CodepaySigning, ReadsTheKeyUnderEitherMarkerAndAsPkcs1)
{
    const auto& pair = testkeys::rsaPair();
    QByteArray underRsaMarker = pair.pkcs8Pem;
    underRsaMarker.replace("BEGIN PRIVATE KEY", "BEGIN RSA PRIVATE KEY")
        .replace("END PRIVATE KEY", "END RSA PRIVATE KEY");
    QByteArray indented;
    for (const QByteArray& line : pair.pkcs8Pem.split('\n')) indented += "    " + line + "\n";
    QByteArray crlf = pair.pkcs1Pem;
    crlf.replace("\n", "\r\n");
    for (const QByteArray& pem : {pair.pkcs8Pem, underRsaMarker, pair.pkcs1Pem, indented, crlf}) {
        const QString signature = CodepayUtils::rsaSign("app_id=x&trans_no=1", QString::fromLatin1(pem));
        EXPECT_EQ(signature.size(), 344) << pem.left(40).toStdString();
        EXPECT_TRUE(testkeys::verifyRsa(pair.publicPem, "app_id=x&trans_no=1", signature.toLatin1()));
        EXPECT_FALSE(testkeys::verifyRsa(pair.publicPem, "app_id=x&trans_no=2", signature.toLatin1()));
    }
    for (const char* bad : {"", "-----BEGIN PRIVATE KEY-----\nnot base64!\n-----END PRIVATE KEY-----\n",
                            "-----BEGIN PRIVATE KEY-----\nAAAA\n-----END PRIVATE KEY-----\n"}) {
        EXPECT_THROW(CodepayUtils::rsaSign("x", QString::fromLatin1(bad)), CodepaySignError) << bad;
    }
}

TEST(CodepaySigning, TheStringToSignKeepsNumbersAndNonEmptyTextsInCodeUnitOrder)
{
    Json body = Json::object();
    body["sign"] = "old";
    body["trans_no"] = "T";
    body["merchant_order_no"] = "O";
    body["merchant_no"] = "M";
    body["trans_amount"] = 25.0;
    body["tip_amount"] = nullptr;
    body["store_no"] = "";
    body["flag"] = true;
    body["Zeta"] = 1;
    EXPECT_EQ(CodepayUtils::signingString(body),
              "Zeta=1&merchant_no=M&merchant_order_no=O&trans_amount=25.0&trans_no=T");
}

}  // namespace
