/*
 * Runs the payment operations of PaymentTerminalApi against a scripted fake terminal and checks
 * the results, the frames sent and the log. A test appends an answer to terminal.script, runs the
 * operation to its end with run(), then reads terminal.frames, terminal.connections or log. The
 * answer has to be queued before the call that will consume it. The prompt rules for Codepay are
 * checked apart from this, as a plain function on a request with no terminal involved.
 */
#include <gtest/gtest.h>

#include <functional>

#include <QRegularExpression>

#include "local_storage/device_policy.h"
#include "services/http/api_service/payment_terminal_api/payment_terminal_api.h"
#include "services/orvo/payment_terminal_service.h"
#include "terminals/terminal_fixture.h"

namespace {

using Dispatcher = TerminalTest;

const QString kNotSetUp = PaymentTerminalApi::kNotSetUpText;

TEST_F(Dispatcher, WithoutSettingsThePaymentOperationsFallBackSilently)
{
    // Having no saved setting is a different case from an unknown terminal type: "pax" has a
    // driver, yet the operations below must stop before they connect.
    saveSetting(std::nullopt);
    PaymentTerminalApi api("pax");
    // The braced list is built first, so all five operations have finished before the first check
    // runs. A failed check here doesn't say which operation it came from.
    for (const PaymentResult& r :
         {run(api.payCC("1001", false, 10, 1)), run(api.postAuth("127.0.0.1", "1", "2", 10, 1)),
          run(api.refundCC("1", 10)), run(api.incrementalAuth("127.0.0.1", "1", "2", 10)), run(api.auth("1", 10))}) {
        EXPECT_FALSE(r.success);
        EXPECT_EQ(r.message, kNotSetUp);
        EXPECT_EQ(r.paymentResponse, nullptr);
    }
    EXPECT_EQ(run(api.getEBTBalance("food", "1")), std::nullopt);
    EXPECT_TRUE(log.lines.isEmpty()) << log.all().toStdString();
    // Checked before the void below, which does connect.
    EXPECT_EQ(terminal.connections, 0);

    // A void reads no settings and still runs.
    terminal.script.append({200, approval()});
    EXPECT_TRUE(run(api.voidCC("127.0.0.1", "1001", "9", 12)));
    EXPECT_EQ(terminal.frames.size(), 1);
}

// Settings are not cleared here, so the fallback has to come from the type alone. The names are
// matched exactly: "pax" reaches a driver in the other tests, while "PAX" and "Codepay" must not.
TEST_F(Dispatcher, TypesWithoutADriverGiveEachOperationsFallback)
{
    // The other types have drivers now; their tests check the operations they leave out.
    for (const char* type :
         {"none", "clover", "cardconnect", "adyenTerminal", "adyen", "", "local", "PAX", "Codepay"}) {
        PaymentTerminalApi api(type);
        for (const PaymentResult& r :
             {run(api.payCC("1", true, 1, 0)), run(api.postAuth("a", "1", "2", 1, 0)), run(api.refundCC("1", 1)),
              run(api.incrementalAuth("a", "1", "2", 1)), run(api.auth("1", 1))}) {
            EXPECT_FALSE(r.success) << type;
            EXPECT_EQ(r.message, kNotSetUp) << type;
        }
        // Operations without a PaymentResult have no message to carry, so they fall back to false
        // or to an empty optional.
        EXPECT_FALSE(run(api.voidCC("a", "1", "2", 1))) << type;
        EXPECT_FALSE(run(api.doBatch("a", "b"))) << type;
        EXPECT_FALSE(run(api.tipAdjustCC("a", "1", "2", 1, 2))) << type;
        EXPECT_FALSE(run(api.returnCC("c", 1))) << type;
        EXPECT_EQ(run(api.getEBTBalance("food", "1")), std::nullopt) << type;
        EXPECT_EQ(run(api.getSummary("a")), std::nullopt) << type;
    }
    EXPECT_EQ(terminal.connections, 0);
}

TEST_F(Dispatcher, APaxSaleTakesThePromptsOnlyForAnOrderThatIsNotDineIn)
{
    PaymentTerminalApi api("pax");
    terminal.script.append({200, approval()});
    ASSERT_TRUE(run(api.payCC("A1", false, 12.34, 2, QStringLiteral("77"))).success);
    terminal.script.append({200, approval()});
    ASSERT_TRUE(run(api.payCC("A2", true, 12.34, 2)).success);
    ASSERT_EQ(terminal.frames.size(), 2);
    // The second argument of payCC decides the prompts: false for A1 turns the first three flags
    // to 0, true for A2 turns them to 1. RECEIPTPRINT stays 0 in both.
    EXPECT_EQ(info(terminal.frames[0]), "SIGN=0\x1fTIPREQ=0\x1fGETSIGN=0\x1fRECEIPTPRINT=0");
    EXPECT_EQ(info(terminal.frames[1]), "SIGN=1\x1fTIPREQ=1\x1fGETSIGN=1\x1fRECEIPTPRINT=0");
    // The whole line is compared, so field order, the null for unset values and the 2.0 for a tip
    // of 2 are all part of what is checked.
    EXPECT_TRUE(log.lines.contains(
        "info: payment data request: {hsn: HSN-1, tip: 2.0, amount: 12.34, terminalIP: null, terminalPort: null, "
        "ecrRefNum: A1, transactionNum: null, ebtType: null, requestTip: false, requestSignature: false, "
        "invoiceNumber: 77}"))
        << log.all().toStdString();
}

// The expected frames are built with PaxUtils from hand-filled requests, so this checks which
// fields each operation fills and how it rounds, not the frame layout itself.
TEST_F(Dispatcher, RequestsAreFilledAndRoundedPerOperation)
{
    PaymentTerminalApi api("pax");
    // A tip adjust sends the tip as the request's amount: 3.456 becomes 3.46. The base of 20
    // passed by the case appears nowhere in the expected request.
    PaymentTerminalRequest tip(3.46);
    tip.terminalIP = "127.0.0.1";
    tip.ecrRefNum = "R";
    tip.transactionNum = "9";
    tip.tip = 0.0;  // the driver clears the tip once logged
    // Both figures are rounded to cents separately: 20.005 gives 20.01 and 3.456 gives 3.46.
    PaymentTerminalRequest post(20.01);
    post.tip = 3.46;
    post.terminalIP = "127.0.0.1";
    post.ecrRefNum = "R";
    post.transactionNum = "9";
    PaymentTerminalRequest authRequest(10.01);
    authRequest.ecrRefNum = "R";
    struct Case {
        const char* name;
        std::function<QCoro::Task<bool>(PaymentTerminalApi&)> op;
        QByteArray frame;
    } cases[] = {
        {"tip adjust of 3.456 on 20.00",
         [](PaymentTerminalApi& a) { return a.tipAdjustCC("127.0.0.1", "R", "9", 3.456, 20); },
         PaxUtils::commandFrame("Adjust", tip)},
        {"post auth",
         [](PaymentTerminalApi& a) -> QCoro::Task<bool> {
             // Reduces the PaymentResult to its success flag, so that this operation fits the same
             // signature as those that already return a bool.
             co_return (co_await a.postAuth("127.0.0.1", "R", "9", 20.005, 3.456)).success;
         },
         PaxUtils::commandFrame("PostAuth", post)},
        {"auth", [](PaymentTerminalApi& a) -> QCoro::Task<bool> { co_return (co_await a.auth("R", 10.005)).success; },
         PaxUtils::commandFrame("Auth", authRequest)},
        {"batch", [](PaymentTerminalApi& a) { return a.doBatch("127.0.0.1", "ignored"); }, PaxUtils::batchCloseFrame()},
    };
    for (const auto& c : cases) {
        // Frames pile up over the cases; without clearing them, the size check and first() would
        // see those of earlier cases.
        terminal.frames.clear();
        terminal.script.append({200, approval()});
        EXPECT_TRUE(run(c.op(api))) << c.name;
        ASSERT_EQ(terminal.frames.size(), 1) << c.name;
        // Compared as hex because the frames hold control bytes that would be unreadable in a
        // failure message.
        EXPECT_EQ(terminal.frames.first().toHex(' '), c.frame.toHex(' ')) << c.name;
    }
    EXPECT_TRUE(log.lines.contains("info: [127.0.0.1 - R] Tip Adjust requested: 3.46")) << log.all().toStdString();
    EXPECT_TRUE(
        log.all().contains("payment data request: {hsn: null, tip: 3.46, amount: 20.01, terminalIP: 127.0.0.1"));
}

TEST_F(Dispatcher, ARefundGetsANewReferenceAndTheAmountRounded)
{
    LocalStorage::setTerminalName("Bar 2");
    PaymentTerminalApi api("pax");
    QList<QByteArray> references;
    for (int i = 0; i < 2; ++i) {
        terminal.script.append({200, approval()});
        ASSERT_TRUE(run(api.refundCC("ORIGINAL", 4.999)).success);
        const QByteArray frame = terminal.frames.last();
        // Fields are split on 0x1c and counted from zero. 4.999 is rounded to 5.00 and sent in
        // cents as "500". value() gives an empty result for a short frame, so the check fails
        // instead of reading out of range.
        EXPECT_EQ(frame.split(0x1c).value(3), "500");
        references.append(frame.split(0x1c).value(5).split(0x1f).value(0));
    }
    static const QRegularExpression hex16(QStringLiteral("^[0-9a-f]{16}$"));
    for (const auto& r : references) EXPECT_TRUE(hex16.match(QString::fromLatin1(r)).hasMatch()) << r.toStdString();
    // Two refunds of the same order and amount must still differ in reference, so it can't be
    // derived from those inputs alone.
    EXPECT_NE(references[0], references[1]);
    EXPECT_FALSE(log.all().contains("ORIGINAL"));
    EXPECT_FALSE(log.all().contains("payment data request"));  // refunds are not logged as requests
}

TEST_F(Dispatcher, RaisedErrorsAndTransportFailuresBecomeEachOperationsFailure)
{
    PaymentTerminalApi api("pax");
    // The HTTP status is 200, so the failure comes from reading the body. The error's text must
    // end up in the result's message rather than escape as an exception.
    terminal.script.append({200, "no frame here"});
    const PaymentResult unreadable = run(api.payCC("1", true, 5, 0));
    EXPECT_FALSE(unreadable.success);
    EXPECT_EQ(unreadable.message, "The terminal's answer has no end of frame");
    EXPECT_EQ(unreadable.paymentResponse, nullptr);

    terminal.script.append({200, "garbage"});
    EXPECT_FALSE(run(api.voidCC("127.0.0.1", "1", "2", 0)));
    terminal.script.append({200, "garbage"});
    EXPECT_EQ(run(api.getEBTBalance("food", "1")), std::nullopt);

    // From here on connections are refused, for the batch below as well. NotSent sets this apart
    // from a payment whose fate at the terminal is unknown.
    PaxApi::setPortForTesting(FakePaxTerminal::refusedPort());
    const PaymentResult refused = run(api.auth("1", 5));
    EXPECT_FALSE(refused.success);
    EXPECT_EQ(refused.message, "Connection refused");
    EXPECT_EQ(refused.outcome, PaymentResult::Outcome::NotSent);
    EXPECT_FALSE(run(api.doBatch("127.0.0.1", "")));
}

TEST_F(Dispatcher, EbtBalanceComesBackAsAnInquiry)
{
    const QChar us(char16_t(0x1f));
    // In the amounts group the seventh value is the cash balance and the eighth the food balance.
    // They are taken as written, so "12.5" is 12.5 and not cents.
    terminal.script.append(
        {200, FakePaxTerminal::answerFrame({"0", "T05", "1.28", "000000", "OK", QStringList{"0", "m"}.join(us), "23",
                                            QStringList{"0", "0", "0", "0", "0", "0", "12.5", "30"}.join(us),
                                            QStringList{"5077", "", "", "F", "", "", "", "", "", "", ""}.join(us)})});
    // The temporary api lives until the end of the full expression, which covers the whole of
    // run().
    const auto inquiry = run(PaymentTerminalApi("pax").getEBTBalance("Food", "E1"));
    ASSERT_TRUE(inquiry.has_value());
    EXPECT_TRUE(inquiry->isSuccess);
    EXPECT_EQ(inquiry->message, "OK");
    EXPECT_DOUBLE_EQ(inquiry->ebtFoodBalance, 30);
    EXPECT_DOUBLE_EQ(inquiry->ebtCashBalance, 12.5);
    EXPECT_EQ(inquiry->account, "5077");
    ASSERT_EQ(terminal.frames.size(), 1);
    // The literal is split on purpose: F and E are hex digits, so "\x1fF" in one piece would be
    // read as a single longer escape. "Food" is sent as F.
    EXPECT_TRUE(
        terminal.frames[0].contains("\x1f\x1f\x1f"
                                    "F\x1c"
                                    "E1"));
}

TEST(CodepayPrompts, FollowTheCardReaderSetting)
{
    // The override turns on both prompts under "On Terminal (Except Dinein)" but changes nothing
    // under "None". The handheld policy adds the signature alone, never the tip.
    struct Case {
        const char* setting;
        bool dineinOverride;
        bool handheld;  // the device policy of the handheld
        bool tip, signature;
    } cases[] = {
        {"On Terminal", false, false, true, true},
        {"On Terminal", true, false, true, true},
        {"On Terminal (Except Dinein)", false, false, false, false},
        {"On Terminal (Except Dinein)", false, true, false, true},
        {"On Terminal (Except Dinein)", true, false, true, true},
        {"None", true, false, false, false},
        {"None", false, true, false, true},
        {"Current Screen", true, false, false, false},
    };
    for (const auto& c : cases) {
        PosTerminalPaymentSetting setting;
        setting.magtekSetting = c.setting;
        setting.requestTip = true;  // the plain prompt settings play no part
        setting.requestSignature = true;
        PaymentTerminalRequest r(1);
        // Both flags start as the opposite of what is expected, so a row passes only if
        // applyCodepayPrompts writes them itself.
        r.requestTip = !c.tip;
        r.requestSignature = !c.signature;
        PaymentTerminalApi::applyCodepayPrompts(
            r, setting, c.dineinOverride,
            DevicePolicy::forRole(c.handheld ? Role::HandPos : Role::Pos).codepayAsksSignature);
        EXPECT_EQ(r.requestTip, c.tip) << c.setting << " " << c.dineinOverride << " " << c.handheld;
        EXPECT_EQ(r.requestSignature, c.signature) << c.setting << " " << c.dineinOverride << " " << c.handheld;
    }
}

}  // namespace

namespace {

// A card payment as the handheld records it: PAX through the handheld itself, its own address,
// port 10009.
CreditCardTransaction handheldRecord()
{
    CreditCardTransaction t;
    t.ecrRefNum = QStringLiteral("1001");
    t.refNum = QStringLiteral("9");
    t.creditTerminalType = QStringLiteral("pax-autobatch");
    t.terminalIP = QStringLiteral("127.0.0.1");
    t.terminalPort = QStringLiteral("10009");
    t.totalAmount = 12;
    return t;
}

// The type "pax-autobatch" must lead to the same driver and the same bytes as "pax". Neither
// operation is given the recorded port, only the address.
TEST_F(Dispatcher, AHandheldPaymentIsVoidedAndTipAdjustedOnItsPaxTerminal)
{
    struct Case {
        const char* name;
        std::function<QCoro::Task<bool>(const CreditCardTransaction&)> operation;
    };
    // The two cases enter at different levels: the void through PaymentTerminalService, the tip
    // adjust directly through PaymentTerminalApi. The optional fields are dereferenced unchecked,
    // which relies on handheldRecord filling them.
    const QList<Case> cases{
        {"void",
         [](const CreditCardTransaction& t) {
             return PaymentTerminalService::voidCC(*t.creditTerminalType, *t.terminalIP, *t.ecrRefNum, *t.refNum,
                                                   t.totalAmount);
         }},
        {"tip adjust",
         [](const CreditCardTransaction& t) {
             PaymentTerminalApi api(*t.creditTerminalType);
             return api.tipAdjustCC(*t.terminalIP, *t.ecrRefNum, *t.refNum, 3, t.totalAmount);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        terminal.frames.clear();
        terminal.script.append({200, approval()});
        EXPECT_TRUE(run(c.operation(handheldRecord()))) << "not refused as a terminal that is not set up";
        ASSERT_EQ(terminal.frames.size(), 1) << "sent to the PAX terminal at the recorded address";

        // Exactly what the same operation on a counter's PAX record sends.
        CreditCardTransaction counter = handheldRecord();
        counter.creditTerminalType = QStringLiteral("pax");
        terminal.script.append({200, approval()});
        EXPECT_TRUE(run(c.operation(counter)));
        // Frames are not cleared between the two runs, so first() is the handheld's frame and
        // last() the counter's.
        ASSERT_EQ(terminal.frames.size(), 2);
        EXPECT_EQ(terminal.frames.first().toHex(' '), terminal.frames.last().toHex(' '));
    }
}

}  // namespace
