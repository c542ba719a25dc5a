/*
 * Runs card payments in "handpos" mode against a fake "payvanta" channel, then checks the method
 * and event channels underneath. A payment call becomes one channel call with its amounts as text
 * in cents, and the answer map queued beforehand is turned into a PaymentResult. Answers and
 * failures are used up in the order they were queued, so each has to be queued before the call
 * that needs it. The event stream tests depend on delivery through the event loop, because their
 * spies are attached after the stream is opened.
 */
#include <gtest/gtest.h>

#include "platform/method_channel.h"
#include "platform/payvanta.h"
#include "services/http/api_service/payment_terminal_api/payment_terminal_api.h"
#include "support/fake_method_channel.h"
#include "support/run_as.h"
#include "terminals/terminal_fixture.h"

namespace {

// The channel member is constructed before SetUp runs, so the fake already stands in for the
// device when the run mode changes. The base SetUp comes first and the mode is set on top of it.
class Handheld : public TerminalTest {
protected:
    void SetUp() override
    {
        TerminalTest::SetUp();
        testutil::runAs("handpos");
    }
    FakeMethodChannel channel{"payvanta"};
};

// Builds an answer with the text "APPROVED", whatever the code; cases that need another text
// overwrite or remove the key afterwards. The total is in whole currency units, while a TipAmount
// tag inside the additional information is in cents.
QVariantMap deviceAnswer(const char* code, double total, const char* info)
{
    return {{"resultCode", code},        {"resultTxt", "APPROVED"}, {"totalAmount", total},
            {"transactionNumber", "T7"}, {"authCode", "A9"},        {"additionalInfo", info}};
}

TEST_F(Handheld, AnAuthRunsAsASaleOnTheDeviceInCents)
{
    channel.answer(deviceAnswer("000000", 50, "<ECRRefNum>R1</ECRRefNum>"));
    const PaymentResult result = run(PaxApi().auth([] {
        PaymentTerminalRequest r(50);
        r.tip = 0.0;
        r.ecrRefNum = "R1";
        return r;
    }()));
    EXPECT_TRUE(result.success);
    ASSERT_EQ(channel.calls().size(), 1);
    EXPECT_EQ(channel.calls()[0].method, "processSale");
    // The whole map is compared, so an extra or a missing argument fails as well. The amount 50
    // has to arrive as "5000" and the tip 0.0 as "0", not be left out.
    const QVariantMap expected{
        {"saleAmount", "5000"}, {"tipAmount", "0"}, {"ecrRefNum", "R1"}, {"ticketNum", "0"}, {"printReceipt", "0"}};
    EXPECT_EQ(channel.calls()[0].arguments.toMap(), expected);
    // On the handheld the payment goes through the channel only; the fixture's terminal must see
    // no connection.
    EXPECT_EQ(terminal.connections, 0);
    EXPECT_EQ(result.paymentResponse->ecrRefNum, "R1");
    EXPECT_EQ(result.paymentResponse->transactionType, "credit");
    EXPECT_EQ(result.paymentResponse->creditTerminalType, "pax");
    EXPECT_EQ(result.paymentResponse->statusID, 5);
}

// Code 000002 is still a success, for a smaller amount than was asked. The text can overrule the
// code: "DUP INVOICE" fails although its code is 000000.
TEST_F(Handheld, DeviceAnswers)
{
    struct Case {
        const char* name;
        QVariantMap answer;
        bool success;
        const char* message;
    } cases[] = {
        {"partly approved", deviceAnswer("000002", 20, "<TipAmount>300</TipAmount><ECRRefNum>R</ECRRefNum>"), true, ""},
        {"duplicate invoice",
         [] {
             auto a = deviceAnswer("000000", 1, "");
             a["resultTxt"] = "DUP INVOICE";
             return a;
         }(),
         false, "Duplicated transaction"},
        {"declined",
         [] {
             auto a = deviceAnswer("100001", 1, "");
             a["resultTxt"] = "DECLINED";
             return a;
         }(),
         false, "DECLINED"},
        {"declined without text",
         [] {
             auto a = deviceAnswer("100001", 1, "");
             a.remove("resultTxt");
             return a;
         }(),
         false, "Unknown error"},
        {"no additional information",
         [] {
             // An approval without this key is reported as a failure. That differs from a key that
             // is present but lacks a tag: the partial payment further down has no ECRRefNum and
             // succeeds with an empty reference.
             auto a = deviceAnswer("000000", 1, "");
             a.remove("additionalInfo");
             return a;
         }(),
         false, "The handheld's answer has no additional information"},
    };
    for (const auto& c : cases) {
        channel.answer(c.answer);
        const PaymentResult r = run(PaymentTerminalApi("pax").payCC("R", true, 20, 3));
        EXPECT_EQ(r.success, c.success) << c.name;
        EXPECT_EQ(r.message, c.message) << c.name;
    }
    // The total of 20 includes the tip: 300 cents become 3.00, and the sale amount is 20 - 3 = 17.
    // The log line carries the loopback address, not the one passed to postAuth.
    channel.answer(deviceAnswer("000002", 20, "<TipAmount>300</TipAmount>"));
    const PaymentResult partial = run(PaymentTerminalApi("pax").postAuth("10.0.0.9", "R", "T", 20, 3));
    ASSERT_TRUE(partial.success);
    EXPECT_DOUBLE_EQ(partial.paymentResponse->tipAmount, 3);
    EXPECT_DOUBLE_EQ(partial.paymentResponse->saleAmount, 17);
    EXPECT_EQ(partial.paymentResponse->ecrRefNum, "");
    EXPECT_TRUE(log.lines.contains("info: [127.0.0.1] Partial Pay: transactionNumber-T7")) << log.all().toStdString();
}

// The message shown is the device's text unchanged, while the kind is checked separately. Both
// rows with 000100 are Declined although their texts differ; 100002 is a cancel and 100001 a
// timeout.
TEST_F(Handheld, TheDevicesResultCodeNamesTheKind)
{
    struct Case {
        const char* code;
        const char* text;
        DeclineKind kind;
    } cases[] = {
        {"000100", "DECLINE", DeclineKind::Declined},
        {"100002", "ABORTED", DeclineKind::Cancelled},
        {"100001", "TIMEOUT", DeclineKind::TimedOut},
        {"000100", "INSUFFICIENT FUNDS", DeclineKind::Declined},
    };
    for (const auto& c : cases) {
        channel.answer(QVariantMap{{"resultCode", c.code},
                                   {"resultTxt", c.text},
                                   {"totalAmount", 1},
                                   {"additionalInfo", "<ECRRefNum>R</ECRRefNum>"}});
        const PaymentResult r = run(PaymentTerminalApi("pax").payCC("R", true, 20, 3));
        EXPECT_FALSE(r.success) << c.code;
        EXPECT_EQ(r.message, c.text) << c.code;
        EXPECT_EQ(r.decline, c.kind) << c.code << " " << c.text;
    }
    // A duplicate the device cannot show is this sale: unknown, never a decline.
    channel.answer(QVariantMap{
        {"resultCode", "000000"}, {"resultTxt", "DUP INVOICE"}, {"totalAmount", 1}, {"additionalInfo", ""}});
    const PaymentResult duplicate = run(PaymentTerminalApi("pax").payCC("R", true, 20, 3));
    EXPECT_EQ(duplicate.outcome, PaymentResult::Outcome::Unknown);
    // No decline kind is set here, so a caller that looks only at the decline field cannot tell
    // this case from a success; the outcome field carries it.
    EXPECT_EQ(duplicate.decline, DeclineKind::None);
}

TEST_F(Handheld, WithoutDeviceCodeASaleFailsCleanly)
{
    PlatformChannels::installPlatformHandlers();
    // The channel error must be turned into a result instead of escaping from run. Its text
    // becomes the message, and the payment response stays null, so success has to be checked
    // before the response is dereferenced.
    channel.fail(MethodChannelError::notImplemented("payvanta", "processSale"));
    const PaymentResult r = run(PaymentTerminalApi("pax").payCC("R", true, 20, 0));
    EXPECT_FALSE(r.success);
    EXPECT_EQ(r.message, "No implementation found for method processSale on channel payvanta");
    EXPECT_EQ(r.paymentResponse, nullptr);
}

// In binary, 1.005 * 100 comes out just below 100.5, so plain rounding of the product would send
// "100". The expected "101" is the cent a person reads from the decimal amount.
TEST(Payvanta, AmountsAreSentInCentsAsTheOrderHoldsThem)
{
    FakeMethodChannel channel("payvanta");
    const std::pair<double, const char*> cases[] = {
        {1.005, "101"}, {2.675, "268"}, {10.005, "1001"}, {0.5, "50"}, {0.285, "29"}};
    for (const auto& [amount, cents] : cases) {
        // An empty map is enough, because the test looks only at the arguments sent and ignores
        // what the task returns.
        channel.answer(QVariantMap{});
        testutil::runTask(Payvanta::processSale("R", "T", amount, amount));
        const QVariantMap args = channel.calls().last().arguments.toMap();
        EXPECT_EQ(args["saleAmount"], cents) << amount;
        EXPECT_EQ(args["tipAmount"], cents) << amount;
    }
    // Halves go away from zero on both sides: -2.5 becomes -3, not -2, and 2.5 becomes 3, not the
    // even 2.
    EXPECT_EQ(Payvanta::roundDouble(-2.5), -3);
    EXPECT_EQ(Payvanta::roundDouble(2.5), 3);
}

TEST(Payvanta, PrintSendsTheDataAndReadsTexts)
{
    FakeMethodChannel channel("payvanta");
    channel.answer(QVariantMap{{"status", "ok"}, {"code", 0}});
    const auto answer = testutil::runTask(Payvanta::print("QUJD"));
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(answer->value("status"), "ok");
    // The device sent the number 0, and it is read back as the text "0".
    EXPECT_EQ(answer->value("code"), "0");
    EXPECT_EQ(channel.calls()[0].method, "print");
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(channel.calls()[0].arguments.toMap(), (QVariantMap{{"printData", "QUJD"}}));
}

// Runs a channel call and keeps its answer or its error.
struct CallOutcome {
    QVariant value;
    std::optional<MethodChannelError> error;
};

// Awaits inside a try block, because a channel error surfaces at the co_await. With asMap the
// answer must be a map, and another type becomes an error of its own.
CallOutcome call(const MethodChannel& channel, const QString& method, bool asMap = false)
{
    CallOutcome out;
    // The coroutine reads its captures through this closure object, so the closure has to live
    // until the task has finished.
    auto wrapper = [&]() -> QCoro::Task<> {
        try {
            if (asMap)
                out.value = co_await channel.invokeMapMethod(method);
            else
                out.value = co_await channel.invokeMethod(method);
        } catch (const MethodChannelError& e) {
            out.error = e;
        }
    };
    EXPECT_TRUE(testutil::runTask(wrapper()));
    return out;
}

TEST(MethodChannels, EveryDeviceChannelAnswersNotImplementedOnTheDesktop)
{
    PlatformChannels::installPlatformHandlers();
    for (const auto& name : PlatformChannels::kDeviceChannels) {
        const CallOutcome out = call(MethodChannel(name), "processSale");
        ASSERT_TRUE(out.error.has_value()) << name.toStdString();
        EXPECT_EQ(out.error->kind(), MethodChannelError::Kind::NotImplemented);
        EXPECT_EQ(out.error->code(), "unimplemented");
    }
    // A name that no handler was registered for fails in the same way as a known device channel
    // without device code.
    const CallOutcome unknown = call(MethodChannel("nobody"), "x");
    ASSERT_TRUE(unknown.error.has_value());
    EXPECT_EQ(unknown.error->kind(), MethodChannelError::Kind::NotImplemented);

    QObject owner;
    // The spy can only be attached once the stream exists, so the error must arrive later, from
    // the event loop. An error emitted during this call would be missed and the wait would time
    // out.
    EventStream* stream = EventChannel("magtek_events").receiveBroadcastStream(&owner);
    QSignalSpy errors(stream, &EventStream::error);
    ASSERT_TRUE(errors.wait(2000));
    EXPECT_EQ(errors.first().first(), "unimplemented");
}

TEST(MethodChannels, AFakeReplacesAndRestoresTheHandler)
{
    PlatformChannels::installPlatformHandlers();
    const auto installed = MethodChannel::handler("sunmi");
    {
        FakeMethodChannel fake("sunmi");
        fake.answer(QStringLiteral("plain"));
        fake.fail(MethodChannelError(MethodChannelError::Kind::Failed, "E1", "paper out", QVariantMap{{"n", 1}}));
        // Queued for the third call, which asks for a map: a list there must give the code
        // "bad_answer" instead of an empty map.
        fake.answer(QVariantList{1, 2});
        EXPECT_EQ(call(MethodChannel("sunmi"), "a").value, "plain");
        const CallOutcome failed = call(MethodChannel("sunmi"), "b");
        ASSERT_TRUE(failed.error.has_value());
        EXPECT_EQ(failed.error->kind(), MethodChannelError::Kind::Failed);
        EXPECT_EQ(failed.error->code(), "E1");
        EXPECT_EQ(failed.error->message(), "paper out");
        EXPECT_EQ(failed.error->details().toMap().value("n"), 1);
        const CallOutcome notAMap = call(MethodChannel("sunmi"), "c", true);
        ASSERT_TRUE(notAMap.error.has_value());
        EXPECT_EQ(notAMap.error->code(), "bad_answer");
        // The calls that ended in an error are recorded too.
        ASSERT_EQ(fake.calls().size(), 3);
        EXPECT_EQ(fake.calls()[2].method, "c");
    }
    // The inner block has ended the fake's life by now, and its destruction must have put the
    // earlier handler back.
    EXPECT_EQ(MethodChannel::handler("sunmi"), installed);
}

// Emits everything from within onListen: the listen arguments echoed as an event, an error, the
// end, and one event too many.
class TickHandler : public EventStreamHandler {
public:
    void onListen(const QVariant& arguments, std::shared_ptr<EventSink> sink) override
    {
        sink->success(arguments);
        sink->error("E", "lost");
        sink->endOfStream();
        // Must be dropped; the test counts exactly one event.
        sink->success("after the end");
    }
    void onCancel() override { ++cancels; }
    int cancels = 0;
};

TEST(MethodChannels, EventStreamsDeliverEventsErrorsAndTheirEnd)
{
    auto handler = std::make_shared<TickHandler>();
    EventChannel::setStreamHandler("magtek_events", handler);
    {
        // The owner lives only in this block, so the cancel count below is read after the stream's
        // end and the owner's destruction. Together they must cause exactly one cancel, not two.
        QObject owner;
        EventStream* stream = EventChannel("magtek_events").receiveBroadcastStream(&owner, 5);
        QSignalSpy events(stream, &EventStream::event);
        QSignalSpy errors(stream, &EventStream::error);
        QSignalSpy done(stream, &EventStream::done);
        ASSERT_TRUE(done.wait(2000));
        ASSERT_EQ(events.size(), 1);
        EXPECT_EQ(events.first().first(), 5);
        EXPECT_EQ(errors.first().value(1), "lost");
    }
    EXPECT_EQ(handler->cancels, 1);
    // Handlers are registered by name outside the test object, so this one would otherwise stay
    // behind for later tests on the same channel.
    EventChannel::setStreamHandler("magtek_events", nullptr);
}

}  // namespace
