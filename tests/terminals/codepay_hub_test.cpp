/*
 * Runs the Codepay payment calls against a fake hub on a local WebSocket and checks both ends: the
 * JSON that goes out and the PaymentResult that comes back. A test may queue steps in hub.script,
 * one per coming request, runs a call to its end with run(), then reads hub.requests,
 * hub.connections and the captured log. A request that finds no step queued is approved. The
 * connection outlives a single call, so the tests also cover its reuse, its replacement, and
 * answers that arrive when no request, or a different one, is waiting.
 */
#include <gtest/gtest.h>

#include <functional>

#include <nlohmann/json.hpp>

#include "terminals/codepay_fixture.h"
#include "utils/test_hosts.h"

namespace {

using CodepayHub = CodepayTest;
using Frame = FakeEcrHub::Frame;

// The tip stays optional because a missing tip and a tip of 0.0 are different inputs. The
// reference goes out as merchant_order_no, which ties an answer to its sale, so tests that must
// tell sales apart pass their own.
PaymentTerminalRequest sale(double amount, std::optional<double> tip, const char* reference = "R1")
{
    PaymentTerminalRequest r(amount);
    r.tip = tip;
    r.ecrRefNum = QString::fromLatin1(reference);
    return r;
}

// The approval is built when the request arrives, because it has to name that request's own order;
// fields in biz override the default ones. The lambda keeps its own copy of biz, so a temporary
// may be passed.
FakeEcrHub::Script answerWith(Json biz)
{
    return [biz](const Json& request) { return QList<Frame>{Frame::json(FakeEcrHub::approval(request, biz))}; };
}

// Sends the same list whatever was asked, for answers that must not be built from the request:
// refusals, broken text, a close.
FakeEcrHub::Script frames(QList<Frame> list)
{
    return [list](const Json&) { return list; };
}

// The request is still recorded, so a test can let the time limit run out or answer later through
// hub.send().
FakeEcrHub::Script stall()
{
    return [](const Json&) { return QList<Frame>{}; };
}

// Compares the complete biz_data of each operation, so an extra field fails as much as a missing
// one.
TEST_F(CodepayHub, SaleRefundAndPreAuthSendTheirFrames)
{
    struct Case {
        const char* name;
        std::function<QCoro::Task<PaymentResult>()> op;
        // Compared as an ordered list, so a key that moves fails too.
        QStringList bizKeys;
        Json biz;
    } cases[] = {
        {"sale without a tip",
         [] {
             // An absent tip still goes out as "0.00", and requestTip becomes on_screen_tip.
             auto r = sale(12.5, std::nullopt);
             r.requestTip = true;
             r.requestSignature = false;
             return CodepayService::pay(r);
         },
         {"trans_type", "merchant_order_no", "order_amount", "pay_scenario", "on_screen_signature",
          "receipt_print_mode", "tip_amount", "on_screen_tip"},
         Json{{"trans_type", "1"},
              {"merchant_order_no", "R1"},
              {"order_amount", "12.50"},
              {"pay_scenario", "SWIPE_CARD"},
              {"on_screen_signature", false},
              {"receipt_print_mode", 0},
              {"tip_amount", "0.00"},
              {"on_screen_tip", true}}},
        {"refund",
         [] {
             // The tip of 2.0 must leave no trace in a refund: order_amount stays 7.00 and neither
             // tip key is sent.
             auto r = sale(7, 2.0);
             r.requestSignature = true;
             return CodepayService::refund(r);
         },
         {"trans_type", "merchant_order_no", "order_amount", "pay_scenario", "on_screen_signature",
          "receipt_print_mode"},
         Json{{"trans_type", "3"},
              {"merchant_order_no", "R1"},
              {"order_amount", "7.00"},
              {"pay_scenario", "SWIPE_CARD"},
              {"on_screen_signature", true},
              {"receipt_print_mode", 0}}},
        {"pre-authorisation",
         [] {
             // 40.256 goes out as 40.26, so the amount is rounded to two decimals, not cut.
             auto r = sale(40.256, 0.0);
             r.requestSignature = true;  // a pre-authorisation never asks
             return CodepayService::auth(r);
         },
         {"trans_type", "merchant_order_no", "order_amount", "pay_scenario", "on_screen_signature",
          "receipt_print_mode"},
         Json{{"trans_type", "4"},
              {"merchant_order_no", "R1"},
              {"order_amount", "40.26"},
              {"pay_scenario", "SWIPE_CARD"},
              {"on_screen_signature", false},
              {"receipt_print_mode", 0}}},
    };
    for (const auto& c : cases) {
        // Cleared per row so that the size check and first() concern this row alone. The
        // connection count is left to run on, because the check after the loop needs the total.
        hub.requests.clear();
        const PaymentResult result = run(c.op());
        EXPECT_TRUE(result.success) << c.name << ": " << result.message.toStdString();
        // Has to stop the test on failure: first() on an empty list is not allowed.
        ASSERT_EQ(hub.requests.size(), 1) << c.name;
        const Json& request = hub.requests.first();
        EXPECT_EQ(keysOf(request), QStringList({"topic", "app_id", "request_id", "timestamp", "version", "biz_data"}))
            << c.name;
        EXPECT_EQ(request["topic"], "ecrhub.pay.order");
        EXPECT_EQ(request["app_id"], kTestAppId.toStdString());
        EXPECT_EQ(request["version"], "1.0");
        // The id must be thirteen digits held as text; get<std::string>() throws if it were sent
        // as a JSON number.
        EXPECT_TRUE(QRegularExpression("^[0-9]{13}$")
                        .match(QString::fromStdString(request["request_id"].get<std::string>()))
                        .hasMatch());
        EXPECT_TRUE(request["timestamp"].is_string());
        EXPECT_EQ(keysOf(request["biz_data"]), c.bizKeys) << c.name;
        EXPECT_EQ(request["biz_data"], c.biz) << c.name << ": " << request["biz_data"].dump();
    }
    EXPECT_EQ(hub.connections, 1);  // one connection for all three
    // filter() keeps the lines that contain the text, so this gathers the logged frame of each of
    // the three operations.
    const QStringList sending = log.lines.filter("info: [ECRHub] Sending: ");
    ASSERT_EQ(sending.size(), 3);
    // The logged frame leaves out the app id but keeps the order number, which is what a log
    // reader needs to find a sale.
    EXPECT_FALSE(sending.first().contains("app_id"));
    EXPECT_TRUE(sending.first().contains("\"merchant_order_no\":\"R1\""));
    EXPECT_TRUE(log.lines.contains(QStringLiteral("info: [ECRHub] Connected to 127.0.0.1:%1").arg(hub.port())));
    EXPECT_TRUE(log.lines.contains("info: [Codepay] refund response: A12345"));
    expectNoSecretLogged();
}

// Each row changes a few fields of the hub's default approval and checks what the caller gets. The
// total is order_amount plus tip_amount, 10 + 1.5 = 11.5, whether they come as text or as numbers;
// an amount that can't be read counts as 0 and doesn't fail the sale.
TEST_F(CodepayHub, AnApprovalIsNormalised)
{
    struct Case {
        const char* name;
        // Laid over the default approval, so an empty object tests the defaults themselves.
        Json biz;
        double total, tip;
        // The last four digits; a number shorter than that, such as "123", is kept whole.
        const char* card;
        // The fetched image as base64. It is nullopt when no image was named, when the fetch
        // failed or when it was refused, and the sale succeeds in each of these cases.
        std::optional<QString> signature;
    } cases[] = {
        {"amounts as text", Json::object(), 11.5, 1.5, "1111", std::nullopt},
        {"amounts as numbers", Json{{"order_amount", 10}, {"tip_amount", 1.5}}, 11.5, 1.5, "1111", std::nullopt},
        {"missing and unreadable amounts", Json{{"order_amount", "ten"}, {"tip_amount", nullptr}}, 0, 0, "1111",
         std::nullopt},
        {"a short card number", Json{{"card_no", "123"}}, 11.5, 1.5, "123", std::nullopt},
        {"a signature from the terminal", Json{{"signature_url", hub.imageUrl().toStdString()}}, 11.5, 1.5, "1111",
         QString::fromLatin1(FakeEcrHub::kImage.toBase64())},
        {"a missing signature image", Json{{"signature_url", hub.imageUrl("/gone.png").toStdString()}}, 11.5, 1.5,
         "1111", std::nullopt},
        {"a signature from another host",
         Json{{"signature_url",
               QStringLiteral("http://10.0.0.2:%1/signature.png").arg(hub.images.port()).toStdString()}},
         11.5, 1.5, "1111", std::nullopt},
    };
    // The other host's label reaches the image server too, so fetching from it would show.
    testhosts::mapForTests(QStringLiteral("10.0.0.2"), hub.images.port());
    for (const auto& c : cases) {
        // One step per sale, so the hub's queue is empty again when the next row starts.
        hub.script.append(answerWith(c.biz));
        const PaymentResult result = run(CodepayService::pay(sale(10, 1.5)));
        ASSERT_TRUE(result.success) << c.name << ": " << result.message.toStdString();
        // May be dereferenced only after the success check above, since a failed payment carries
        // no response.
        const PaymentResponse& r = *result.paymentResponse;
        EXPECT_DOUBLE_EQ(r.totalAmount, c.total) << c.name;
        EXPECT_DOUBLE_EQ(r.tipAmount, c.tip) << c.name;
        // Not sent by the hub but worked out: 11.5 - 1.5 = 10.
        EXPECT_DOUBLE_EQ(r.saleAmount, c.total - c.tip) << c.name;
        EXPECT_EQ(r.cardNum, c.card) << c.name;
        EXPECT_EQ(r.signature, c.signature) << c.name;
        EXPECT_EQ(r.transactionNumber, "T-7001") << c.name;
        // The caller gets the hub's transaction number here too, not the "R1" that was sent.
        EXPECT_EQ(r.ecrRefNum, "T-7001") << c.name;
        EXPECT_EQ(r.cardType, "VISA") << c.name;
        EXPECT_EQ(r.authCode, "A12345") << c.name;
        EXPECT_EQ(r.additionalInfo, "merchantNo=M-42") << c.name;
        // Empty for a sale; the pre-authorisation at the end of this test is the contrast.
        EXPECT_EQ(r.status, "") << c.name;
        EXPECT_EQ(r.statusID, 5) << c.name;
        EXPECT_EQ(r.terminalIP, "0.0.0.1") << c.name;
        EXPECT_EQ(r.creditTerminalType, "codepay") << c.name;
        EXPECT_EQ(r.transactionType, "credit") << c.name;
    }
    // Only the terminal's own address was asked for an image.
    ASSERT_EQ(hub.images.requests().size(), 2);
    // The first fetch was the row with a good image, the second the missing one. The row with the
    // other host must add no third.
    EXPECT_EQ(hub.images.requests()[1].rawPath, "/gone.png");
    EXPECT_TRUE(log.lines.contains("error: [ECRHub] Signature fetch failed: HTTP 404")) << log.all().toStdString();
    EXPECT_TRUE(log.lines.contains("error: [ECRHub] Signature fetch refused: not the terminal's own address"));

    // No step is queued any more, so the hub gives its default approval, and the status text can
    // only come from the kind of operation.
    const PaymentResult authorised = run(CodepayService::auth(sale(50, 0.0)));
    ASSERT_TRUE(authorised.success);
    EXPECT_EQ(authorised.paymentResponse->status, "Authorized");
    EXPECT_TRUE(log.lines.contains("info: [Codepay] transaction response: A12345"));
}

TEST_F(CodepayHub, FailuresCarryTheirTexts)
{
    // Shrinks the client's time limit so that the row without an answer ends soon.
    ECRHubWsClient::setTimeScaleForTesting(5);
    // Has no request_id: it is accepted because its order number is that of the waiting sale.
    const Json declined{
        {"response_code", "1001"}, {"response_msg", "Card declined"}, {"biz_data", Json{{"merchant_order_no", "R1"}}}};
    // The request_id "x" fits no request, yet the matching order number is enough. Without a
    // response_msg the caller gets the fallback text.
    const Json silentDecline{
        {"response_code", "5"}, {"request_id", "x"}, {"biz_data", Json{{"merchant_order_no", "R1"}}}};
    // The code says approved, but without biz_data there is no payment to report, so this ends as
    // "Unknown error" and not as "ok".
    const Json noBiz{{"response_code", "0"}, {"response_msg", "ok"}, {"biz_data", nullptr}};
    struct Case {
        const char* name;
        FakeEcrHub::Script step;
        QString message;  // a message ending in "*" is a beginning
        PaymentResult::Outcome outcome;
    } cases[] = {
        {"declined", frames({Frame::json(declined)}), "Card declined", PaymentResult::Outcome::Answered},
        {"declined without a message", frames({Frame::json(silentDecline)}), "Unknown error",
         PaymentResult::Outcome::Answered},
        {"approved without biz_data",
         [noBiz](const Json& request) {
             // With biz_data null there is no order number to match, so the answer must carry the
             // live request's id to reach the sale at all.
             Json answer = noBiz;
             answer["request_id"] = request["request_id"];
             return QList<Frame>{Frame::json(answer)};
         },
         "Unknown error", PaymentResult::Outcome::Answered},
        {"approved with biz_data that is no object",
         [](const Json& request) {
             // Starts from a valid approval so that the type of biz_data is the only thing wrong
             // with it.
             Json answer = FakeEcrHub::approval(request);
             answer["biz_data"] = "done";
             return QList<Frame>{Frame::json(answer)};
         },
         "Unknown error", PaymentResult::Outcome::Answered},
        {"no answer", stall(), ECRHubWsClient::kTimeoutText, PaymentResult::Outcome::Unknown},
        {"closed mid-request", frames({Frame::close()}), "WebSocket connection closed",
         PaymentResult::Outcome::Unknown},
        {"not JSON", frames({Frame::raw("hello")}), "Failed to parse response: *", PaymentResult::Outcome::Unknown},
        {"not an object", frames({Frame::raw("[1,2]")}), "Failed to parse response: not a JSON object",
         PaymentResult::Outcome::Unknown},
        {"binary", frames({Frame::binary()}), "Failed to parse response: not a text frame",
         PaymentResult::Outcome::Unknown},
    };
    for (const auto& c : cases) {
        hub.script.append(c.step);
        const PaymentResult result = run(CodepayService::pay(sale(10, 0.0)));
        EXPECT_FALSE(result.success) << c.name;
        // The parser's own wording follows the fixed beginning and may change with the JSON
        // library, so only the part before the asterisk is compared.
        if (c.message.endsWith('*'))
            EXPECT_TRUE(result.message.startsWith(c.message.chopped(1)))
                << c.name << ": " << result.message.toStdString();
        else
            EXPECT_EQ(result.message, c.message) << c.name;
        // Answered means the hub gave a verdict. After a timeout, a close or an unreadable frame
        // the card may have been charged, so those must stay Unknown and not look like a refusal.
        EXPECT_EQ(result.outcome, c.outcome) << c.name;
        // The hub's codes name no reason: an answered refusal is declined, a lost answer none.
        EXPECT_EQ(result.decline,
                  c.outcome == PaymentResult::Outcome::Answered ? DeclineKind::Declined : DeclineKind::None)
            << c.name;
        EXPECT_EQ(result.paymentResponse, nullptr) << c.name;
    }
    EXPECT_TRUE(log.lines.contains("info: [ECRHub] WebSocket closed"));
    EXPECT_TRUE(log.lines.contains("error: [ECRHub] Failed to parse response: not a text frame"));
    // Only the close costs a connection: the timeout before it and the unreadable frames after it
    // leave the socket in use.
    EXPECT_EQ(hub.connections, 2);  // connected again after the hub closed

    // Read while the hub still listens, because the expected message needs it after the stop.
    const quint16 port = hub.port();
    hub.stop();
    CodepayService::resetForTesting();  // the next sale opens a new connection
    const PaymentResult refused = run(CodepayService::pay(sale(10, 0.0)));
    EXPECT_EQ(refused.message, QStringLiteral("Failed to connect to 127.0.0.1:%1").arg(port));
    // No connection was made, so nothing can have been charged, unlike the Unknown cases above.
    EXPECT_EQ(refused.outcome, PaymentResult::Outcome::NotSent);
    EXPECT_TRUE(log.all().contains("error: [ECRHub] Connection failed: ")) << log.all().toStdString();
}

TEST_F(CodepayHub, WithoutAnAddressNothingIsSent)
{
    // Covers an absent and an empty address; the case with no terminal setting at all follows the
    // loop.
    for (const std::optional<QString>& address : {std::optional<QString>(), std::optional<QString>("")}) {
        PosTerminalSetting setting;
        setting.paymentSetting.ipAddress = address;
        LocalStorage::setPosTerminalSetting(setting);
        for (auto op : {&CodepayService::pay, &CodepayService::refund, &CodepayService::auth}) {
            const PaymentResult result = run(op(sale(10, 0.0)));
            EXPECT_EQ(result.message, "IP address is required for Codepay");
            EXPECT_EQ(result.outcome, PaymentResult::Outcome::NotSent);
        }
    }
    LocalStorage::setPosTerminalSetting(std::nullopt);
    EXPECT_EQ(run(CodepayService::pay(sale(10, 0.0))).message, "IP address is required for Codepay");
    // The check comes before any socket is opened, not after a failed attempt.
    EXPECT_EQ(hub.connections, 0);
}

// Two sales share the first hub's connection; after the address changes, the third must go to the
// second hub alone.
TEST_F(CodepayHub, ANewAddressReplacesTheConnection)
{
    FakeEcrHub second;
    ASSERT_TRUE(second.start());
    testhosts::mapForTests(QStringLiteral("10.0.0.2"), second.port());
    ASSERT_TRUE(run(CodepayService::pay(sale(10, 0.0))).success);
    ASSERT_TRUE(run(CodepayService::pay(sale(10, 0.0, "R2"))).success);
    EXPECT_EQ(hub.connections, 1);

    PosTerminalSetting setting;
    setting.paymentSetting.ipAddress = QStringLiteral("10.0.0.2");
    LocalStorage::setPosTerminalSetting(setting);
    // The replaced connection is closed before the new one opens, and its end fails nothing.
    second.script.append([this](const Json& request) {
        // Checked from inside the answer because this is the moment that matters: the new hub
        // already has the request, and the old connection must be gone by then. After run()
        // returns, the order of the two could no longer be told.
        EXPECT_EQ(hub.openConnections(), 0);
        return QList<Frame>{Frame::json(FakeEcrHub::approval(request))};
    });
    const PaymentResult moved = run(CodepayService::pay(sale(10, 0.0, "R3")));
    EXPECT_TRUE(moved.success) << moved.message.toStdString();
    EXPECT_EQ(second.connections, 1);
    // Still the two sales from before the move, so R3 did not go to both.
    EXPECT_EQ(hub.requests.size(), 2);
    EXPECT_EQ(second.requests.size(), 1);
    // A replaced connection ends quietly; this line is for a close that comes from the hub.
    EXPECT_FALSE(log.lines.contains("info: [ECRHub] WebSocket closed")) << log.all().toStdString();
}

TEST_F(CodepayHub, ALateAnswerCompletesOnlyItsOwnSale)
{
    ECRHubWsClient::setTimeScaleForTesting(5);
    // The queued steps refer to this variable, so it has to live until the last of them has run.
    Json first;
    hub.script.append([&first](const Json& request) {
        first = request;
        return QList<Frame>{};
    });
    // The limit runs out but the socket stays open, which is what lets the answer arrive later.
    const PaymentResult timedOut = run(CodepayService::pay(sale(10, 0.0, "R1")));
    EXPECT_EQ(timedOut.outcome, PaymentResult::Outcome::Unknown);
    EXPECT_EQ(timedOut.message, ECRHubWsClient::kTimeoutText);

    // The retry of the same sale takes the first request's late approval.
    hub.script.append([&first](const Json&) {
        // Carries the first request's id but the order number R1, which the retry shares. The
        // match is by order, so the retry learns that the sale went through.
        return QList<Frame>{Frame::json(FakeEcrHub::approval(first, Json{{"trans_no", "LATE"}}))};
    });
    const PaymentResult retried = run(CodepayService::pay(sale(10, 0.0, "R1")));
    ASSERT_TRUE(retried.success) << retried.message.toStdString();
    EXPECT_EQ(retried.paymentResponse->transactionNumber, "LATE");
    EXPECT_EQ(hub.requests[1]["biz_data"]["merchant_order_no"], "R1");

    // A stale answer for the earlier sale never completes the next one.
    hub.script.append([&first](const Json& request) {
        // Two frames for one request: the client must drop the R1 answer and keep waiting for the
        // R2 answer, not fail or finish on the first.
        return QList<Frame>{Frame::json(FakeEcrHub::approval(first, Json{{"trans_no", "STALE"}})),
                            Frame::json(FakeEcrHub::approval(request, Json{{"trans_no", "NEW"}}))};
    });
    const PaymentResult next = run(CodepayService::pay(sale(20, 0.0, "R2")));
    ASSERT_TRUE(next.success) << next.message.toStdString();
    EXPECT_EQ(next.paymentResponse->transactionNumber, "NEW");
    EXPECT_TRUE(log.lines.contains("info: [ECRHub] Dropped an answer for another request, order R1"))
        << log.all().toStdString();
    EXPECT_EQ(hub.connections, 1);
}

// One request may wait at a time. The second is turned away before it is sent, and the first still
// gets its answer.
TEST_F(CodepayHub, ASecondSaleWhileOneWaitsIsRefused)
{
    hub.script.append(stall());
    std::optional<PaymentResult> first;
    // The coroutine reaches its captures through this closure, so the closure needs a name and
    // must outlive the task.
    auto waiting = [&]() -> QCoro::Task<> {
        auto paying = CodepayService::pay(sale(10, 0.0, "R1"));
        first = co_await paying;
    };
    // A QCoro task starts running when it is called, so the sale is under way before anything
    // waits on it.
    auto running = waiting();
    // Without this wait the second sale might start before the first has reached the hub.
    ASSERT_TRUE(testutil::waitUntil([this] { return hub.requests.size() == 1; }));
    const PaymentResult second = run(CodepayService::pay(sale(20, 0.0, "R2")));
    EXPECT_EQ(second.message, ECRHubWsClient::kBusyText);
    EXPECT_EQ(second.outcome, PaymentResult::Outcome::NotSent);
    // Answers R1 outside the script, once the refusal of R2 has been seen.
    hub.send(Frame::json(FakeEcrHub::approval(hub.requests.first())));
    ASSERT_TRUE(testutil::waitUntil([&] { return first.has_value(); }));
    EXPECT_TRUE(first->success) << first->message.toStdString();
    EXPECT_EQ(hub.requests.size(), 1);
}

// A frame that belongs to no request must neither close the connection nor be taken as the answer
// to the next sale.
TEST_F(CodepayHub, AnUnsolicitedFrameIsDropped)
{
    ASSERT_TRUE(run(CodepayService::pay(sale(10, 0.0, "R1"))).success);
    hub.send(Frame::json(FakeEcrHub::approval(Json{{"biz_data", Json{{"merchant_order_no", "X9"}}}})));
    // The frame arrives on its own time. Starting the next sale sooner could let it arrive during
    // that sale, which is a different case with a different log line.
    ASSERT_TRUE(testutil::waitUntil(
        [this] { return log.lines.contains("info: [ECRHub] Dropped a message while no request waits, order X9"); }));
    const PaymentResult next = run(CodepayService::pay(sale(10, 0.0, "R2")));
    ASSERT_TRUE(next.success);
    EXPECT_EQ(hub.connections, 1);
    EXPECT_EQ(hub.requests.size(), 2);
}

}  // namespace
