#include <gtest/gtest.h>

#include <QElapsedTimer>

#include "terminals/terminal_fixture.h"

namespace {

PaymentTerminalRequest sale(double amount, double tip, const char* reference = "1001")
{
    PaymentTerminalRequest r(amount);
    r.tip = tip;
    r.ecrRefNum = QString::fromLatin1(reference);
    return r;
}

// For operations that follow up an earlier transaction. The amount starts at 0 and callers fill in
// amount and tip where the command needs them. Unlike sale(), it sets terminalIP itself.
PaymentTerminalRequest onTransaction(const char* reference, const char* transaction)
{
    PaymentTerminalRequest r(0);
    r.terminalIP = QStringLiteral("127.0.0.1");
    r.ecrRefNum = QString::fromLatin1(reference);
    r.transactionNum = QString::fromLatin1(transaction);
    return r;
}

using PaxLan = TerminalTest;

TEST_F(PaxLan, ASaleSendsItsFrameAsTheWholeQueryAndReadsTheApproval)
{
    // The answer must be queued before the operation runs, because run() returns only with the
    // finished result.
    terminal.script.append({200, approval()});
    const PaymentResult result = run(PaxApi().pay(sale(15.34, 2.0)));
    ASSERT_TRUE(result.success) << result.message.toStdString();
    ASSERT_EQ(terminal.frames.size(), 1);
    EXPECT_TRUE(terminal.frameProblems.isEmpty()) << terminal.frameProblems.join(", ").toStdString();
    PaymentTerminalRequest expected = sale(15.34, 2.0);
    EXPECT_EQ(terminal.queries.first(), PaxUtils::getCommandBase64("Sale", expected).toLatin1());
    const auto& r = *result.paymentResponse;
    EXPECT_EQ(r.authCode, "AUTH42");
    EXPECT_EQ(r.statusID, 5);
    EXPECT_EQ(r.terminalIP, "127.0.0.1");
    // 15.34 less the 2.00 tip: the sale amount read back excludes the tip, while the logged
    // request shows the full 15.34.
    EXPECT_DOUBLE_EQ(r.saleAmount, 13.34);
    EXPECT_EQ(result.message, "");
    EXPECT_TRUE(log.lines.contains("info: [127.0.0.1 - 1001] Payment requested: $15.34 & $2.00"))
        << log.all().toStdString();
    EXPECT_TRUE(log.lines.contains("info: [127.0.0.1] Returned: AUTH42")) << log.all().toStdString();
}

// The same code can mean success or failure depending on the operation. 100011 (duplicate) is a
// success for a sale or an auth, but a failure for a void or a refund.
TEST_F(PaxLan, ResultCodesPerOperation)
{
    struct Case {
        const char* name;
        std::function<QCoro::Task<PaymentResult>(PaxApi&)> op;
        const char* code;
        bool success;
    } cases[] = {
        {"sale approved", [](PaxApi& a) { return a.pay(sale(1, 0)); }, "000000", true},
        {"sale duplicate", [](PaxApi& a) { return a.pay(sale(1, 0)); }, "100011", true},
        {"auth duplicate", [](PaxApi& a) { return a.auth(sale(1, 0)); }, "100011", true},
        {"sale declined", [](PaxApi& a) { return a.pay(sale(1, 0)); }, "100001", false},
        {"void approved", [](PaxApi& a) { return a.voidTransaction(onTransaction("1001", "9")); }, "000000", true},
        {"void duplicate", [](PaxApi& a) { return a.voidTransaction(onTransaction("1001", "9")); }, "100011", false},
        {"refund duplicate", [](PaxApi& a) { return a.ccRefund(sale(1, 0)); }, "100011", false},
        {"adjust declined", [](PaxApi& a) { return a.tipAdjust(onTransaction("1001", "9")); }, "100001", false},
    };
    for (const auto& c : cases) {
        terminal.script.append({200, approval(c.code, "TERMINAL SAYS")});
        // A named object is needed because op takes a non-const reference, which cannot bind to a
        // temporary. A new one for each case keeps state in the object from carrying over.
        PaxApi api;
        const PaymentResult result = run(c.op(api));
        EXPECT_EQ(result.success, c.success) << c.name;
        if (c.success) {
            ASSERT_NE(result.paymentResponse, nullptr) << c.name;
            // An accepted duplicate is marked by statusID 0 where a new approval has 5, so callers
            // can tell the two apart although both report success.
            EXPECT_EQ(result.paymentResponse->statusID, QString(c.code) == "100011" ? 0 : 5) << c.name;
        } else {
            // A refusal hands on the terminal's own text and leaves paymentResponse null, so
            // callers must check success before they dereference it.
            EXPECT_EQ(result.message, "TERMINAL SAYS") << c.name;
            EXPECT_EQ(result.paymentResponse, nullptr) << c.name;
            EXPECT_EQ(result.outcome, PaymentResult::Outcome::Answered) << c.name;
        }
    }
    EXPECT_TRUE(log.lines.contains("info: [127.0.0.1] Duplicate: AUTH42"));
}

TEST_F(PaxLan, EachOperationSendsItsFrame)
{
    // Amount and tip are both 3.46 on purpose: the expected frame below keeps the amount and
    // zeroes the tip, so a tip that leaked into the command would show up as a different frame.
    PaymentTerminalRequest adjust = onTransaction("1001", "9");
    adjust.amount = 3.46;
    adjust.tip = 3.46;
    auto ebt = sale(0, 0, "ab12");
    ebt.ebtType = "CASH";
    struct Case {
        const char* name;
        std::function<QCoro::Task<PaymentResult>(PaxApi&)> op;
        QByteArray frame;
    } cases[] = {
        {"auth", [](PaxApi& a) { return a.auth(sale(50, 0)); }, PaxUtils::commandFrame("Auth", sale(50, 0))},
        {"postAuth",
         [](PaxApi& a) {
             // The request is built once for the call and again for the expected frame, so the
             // comparison does not depend on what the operation does to its own request.
             auto r = onTransaction("1001", "9");
             r.amount = 20;
             r.tip = 3;
             return a.postAuth(r);
         },
         [] {
             auto r = onTransaction("1001", "9");
             r.amount = 20;
             r.tip = 3;
             return PaxUtils::commandFrame("PostAuth", r);
         }()},
        {"incrementalAuth",
         [](PaxApi& a) {
             auto r = onTransaction("1001", "9");
             r.amount = 5;
             return a.incrementalAuth(r);
         },
         [] {
             auto r = onTransaction("1001", "9");
             r.amount = 5;
             return PaxUtils::commandFrame("IncrementalAuth", r);
         }()},
        {"void", [](PaxApi& a) { return a.voidTransaction(onTransaction("1001", "9")); },
         PaxUtils::commandFrame("Void", onTransaction("1001", "9"))},
        {"refund", [](PaxApi& a) { return a.ccRefund(sale(7.5, 0)); }, PaxUtils::commandFrame("Return", sale(7.5, 0))},
        // the adjust command carries the new tip as its amount and no tip field
        {"tipAdjust", [adjust](PaxApi& a) { return a.tipAdjust(adjust); },
         [adjust] {
             auto r = adjust;
             r.tip = 0.0;
             return PaxUtils::commandFrame("Adjust", r);
         }()},
        {"ebt", [ebt](PaxApi& a) { return a.getEbtBalance(ebt); }, PaxUtils::ebtCommandFrame(ebt)},
        {"batch", [](PaxApi& a) { return a.batchClose("127.0.0.1"); }, PaxUtils::batchCloseFrame()},
    };
    for (const auto& c : cases) {
        // Frames pile up in the fake terminal. Without this the size check would fail from the
        // second case on, and first() would still return the auth frame.
        terminal.frames.clear();
        terminal.script.append({200, approval()});
        PaxApi api;
        const PaymentResult result = run(c.op(api));
        EXPECT_TRUE(result.success) << c.name << ": " << result.message.toStdString();
        ASSERT_EQ(terminal.frames.size(), 1) << c.name;
        // Compared as spaced hex so that a mismatch prints readable bytes instead of raw control
        // characters.
        EXPECT_EQ(terminal.frames.first().toHex(' '), c.frame.toHex(' ')) << c.name;
    }
    // Neither frameProblems nor the log is cleared in the loop, so these checks cover all the
    // cases together.
    EXPECT_TRUE(terminal.frameProblems.isEmpty());
    EXPECT_TRUE(log.lines.contains("info: [127.0.0.1 - 1001] Tip Adjust requested: 3.46")) << log.all().toStdString();
    EXPECT_TRUE(log.lines.contains("info: [127.0.0.1] Refund requested: 7.5"));
    EXPECT_TRUE(log.lines.contains("info: [127.0.0.1] Batch requested"));
    EXPECT_TRUE(log.lines.contains("info: [127.0.0.1] Returned: APPROVED"));  // the batch's message
}

TEST_F(PaxLan, AnInvalidEbtTypeSendsNothing)
{
    auto r = sale(0, 0);
    // A type that is not accepted is caught before any connection is made. The reason arrives in
    // paymentResponse->message while result.message stays empty, the reverse of a declined
    // payment.
    r.ebtType = "credit";
    const PaymentResult result = run(PaxApi().getEbtBalance(r));
    EXPECT_FALSE(result.success);
    EXPECT_EQ(result.message, "");
    ASSERT_NE(result.paymentResponse, nullptr);
    EXPECT_EQ(result.paymentResponse->isSuccess, false);
    EXPECT_EQ(result.paymentResponse->message, "Invalid EBT Type");
    EXPECT_EQ(terminal.connections, 0);
}

TEST_F(PaxLan, HttpFailuresAreFailedResultsWithOneErrorLine)
{
    terminal.script.append({404, "Not Found"});
    const PaymentResult notFound = run(PaxApi().pay(sale(1, 0)));
    EXPECT_FALSE(notFound.success);
    EXPECT_EQ(notFound.message, "Not Found");
    // Comparing the whole list also proves that there is just one error line. For a 404 the plain
    // body serves as the message; the 500 below gets a generic text instead.
    EXPECT_EQ(errorLines(), QStringList{"error: Pax payment error: 404 Not Found"});

    // Drops the 404 line so that the count below sees only the error of the void.
    log.lines.clear();
    terminal.script.append({500, approval()});  // a frame in an error body is never logged
    const PaymentResult serverError = run(PaxApi().voidTransaction(onTransaction("1", "2")));
    EXPECT_FALSE(serverError.success);
    EXPECT_EQ(serverError.message, "Request failed with status 500");
    ASSERT_EQ(errorLines().size(), 1);
    EXPECT_TRUE(
        errorLines().first().startsWith("error: Pax payment exception: Request failed with status 500 <frame of"));
    // The logged error may describe the frame only by a placeholder. Both strings must be absent
    // from the whole log, not just from the error line; AUTH42 is the auth code that approval()
    // carries.
    EXPECT_FALSE(log.all().contains("JANE")) << log.all().toStdString();
    EXPECT_FALSE(log.all().contains("AUTH42"));
}

TEST_F(PaxLan, ARefusedPortIsNotSent)
{
    PaxApi::setPortForTesting(FakePaxTerminal::refusedPort());
    const PaymentResult result = run(PaxApi().pay(sale(1, 0)));
    EXPECT_FALSE(result.success);
    EXPECT_EQ(result.message, "Connection refused");
    // A refused connection proves that the terminal got nothing, so the outcome is NotSent and not
    // Unknown.
    EXPECT_EQ(result.outcome, PaymentResult::Outcome::NotSent);
    EXPECT_EQ(errorLines(), QStringList{"error: Pax payment exception: Connection refused"});
}

TEST_F(PaxLan, SilenceEndsAtTheOperationsTimeLimitWithTheOutcomeUnknown)
{
    terminal.mode = FakePaxTerminal::Mode::Silent;
    PaxApi::setTimeScaleForTesting(2);  // 2 ms per second: a sale waits 240 ms, a batch close 1.2 s
    // Both at once: the sale ends first, then the batch close, neither before its time.
    PaxApi saleApi, batchApi;
    // The operations are stored as functions so that runTogether can start them itself. They
    // capture by reference, so saleApi and batchApi must stay alive until it returns.
    std::vector<std::function<QCoro::Task<PaymentResult>()>> operations;
    operations.push_back([&] { return saleApi.pay(sale(1, 0)); });
    operations.push_back([&] { return batchApi.batchClose("127.0.0.1"); });
    const auto ended = testutil::runTogether(operations);
    ASSERT_EQ(ended.size(), 2u) << "an operation did not end";
    EXPECT_EQ(ended[0].index, 0) << "the batch close ended before the sale";
    // Indexed by position in operations, not by order of finishing. At 2 ms per second, 240 ms
    // stands for a 120 s limit and 1200 ms for 600 s.
    const qint64 limitMs[] = {240, 1200};
    for (const auto& e : ended) {
        // Only the lower bound is checked here, so a slow machine does not break the test, but
        // giving up early does.
        EXPECT_GE(e.afterMs, limitMs[e.index]) << "operation " << e.index;
        EXPECT_FALSE(e.value.success);
        EXPECT_EQ(e.value.message, PaxApi::kOutcomeUnknownText);
        EXPECT_EQ(e.value.outcome, PaymentResult::Outcome::Unknown);
    }
    // Both frames did reach the terminal, which is why the outcome has to be Unknown: the terminal
    // may have carried out the request without answering.
    EXPECT_EQ(terminal.frames.size(), 2);
    EXPECT_EQ(errorLines().size(), 2);
}

TEST_F(PaxLan, ALostAnswerIsNeverSentAgain)
{
    // The terminal takes the frame and drops the connection. A retry could charge the card twice,
    // so both counts must stay at one; the connection count also catches a reconnect that sends no
    // frame.
    terminal.mode = FakePaxTerminal::Mode::Hangup;
    const PaymentResult result = run(PaxApi().pay(sale(12, 0)));
    EXPECT_FALSE(result.success);
    EXPECT_EQ(result.outcome, PaymentResult::Outcome::Unknown);
    EXPECT_EQ(result.message, PaxApi::kOutcomeUnknownText);
    EXPECT_EQ(terminal.frames.size(), 1);
    EXPECT_EQ(terminal.connections, 1);
}

TEST_F(PaxLan, TheFirstCertificateIsPinnedAndAChangedOneIsRefusedBeforeAnyFrame)
{
    // Nothing may be pinned yet, or the first sale would be compared with an old certificate
    // instead of storing its own.
    EXPECT_EQ(PaxApi::pinnedCertificate("127.0.0.1"), std::nullopt);
    terminal.script.append({200, approval()});
    ASSERT_TRUE(run(PaxApi().pay(sale(1, 0))).success);
    const QString first = terminal.fingerprint();
    EXPECT_EQ(PaxApi::pinnedCertificate("127.0.0.1"), first);

    restart();  // the pin outlives the run
    terminal.script.append({200, approval()});
    EXPECT_TRUE(run(PaxApi().pay(sale(1, 0))).success);

    // A replaced terminal (or someone else) on the same address.
    FakePaxTerminal other;
    ASSERT_TRUE(other.start());
    // Only the port changes. The pin is looked up by address alone, so the second terminal is held
    // to the first one's certificate.
    PaxApi::setPortForTesting(other.port());
    const PaymentResult refused = run(PaxApi().pay(sale(1, 0)));
    EXPECT_FALSE(refused.success);
    EXPECT_EQ(refused.message, PaxApi::kCertificateChangedText);
    EXPECT_EQ(refused.outcome, PaymentResult::Outcome::NotSent);
    // The check has to come before the request is written: neither a frame nor a query may reach a
    // terminal whose certificate does not match.
    EXPECT_TRUE(other.frames.isEmpty());
    EXPECT_TRUE(other.queries.isEmpty());
    EXPECT_TRUE(log.lines.contains(QStringLiteral("error: [127.0.0.1] Certificate mismatch: stored %1, presented %2")
                                       .arg(first, other.fingerprint())))
        << log.all().toStdString();
    // A mismatch must not overwrite the pin, otherwise a second attempt would be accepted.
    EXPECT_EQ(PaxApi::pinnedCertificate("127.0.0.1"), first);

    // Paired again: the new certificate is taken.
    PaxApi::forgetCertificate("127.0.0.1");
    // The refused attempt needed no queued answer; this one is for the sale after the pin is
    // dropped.
    other.script.append({200, approval()});
    EXPECT_TRUE(run(PaxApi().pay(sale(1, 0))).success);
    EXPECT_EQ(PaxApi::pinnedCertificate("127.0.0.1"), other.fingerprint());
    // One frame in total, from the accepted sale; the refused one added none.
    EXPECT_EQ(other.frames.size(), 1);
}

TEST_F(PaxLan, AnAddressThatIsNotAHostNameIsNotUsed)
{
    const PaymentResult result = run(PaxApi().batchClose("127.0.0.1/evil?x"));
    EXPECT_FALSE(result.success);
    EXPECT_EQ(result.outcome, PaymentResult::Outcome::NotSent);
    EXPECT_EQ(terminal.connections, 0);
}

}  // namespace
