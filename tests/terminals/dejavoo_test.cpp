/*
 * Tests the Dejavoo driver in two layers. The first tests take DejavooUtils alone: the request
 * texts it builds and the values it reads out of answers, with no network. The DejavooLan tests
 * then send real requests to a fake terminal and follow a payment through its status inquiry,
 * pause, sale and reference check, along with failures, time limits and the PaymentTerminalApi
 * dispatcher. The port and time scale are static in DejavooApi, so the fixture sets the port
 * before each test and resets both afterwards.
 */
#include <gtest/gtest.h>

#include "services/http/api_service/dejavoo_api/dejavoo_api.h"
#include "services/http/api_service/dejavoo_api/dejavoo_utils.h"
#include "services/http/api_service/payment_terminal_api/payment_terminal_api.h"
#include "support/fake_dejavoo_terminal.h"
#include "terminals/terminal_fixture.h"

namespace {

// The reference becomes the RefId that the terminal echoes, by which the driver recognises its own
// answer.
PaymentTerminalRequest request(double amount, std::optional<double> tip, const char* reference = "R1")
{
    PaymentTerminalRequest r(amount);
    r.tip = tip;
    r.ecrRefNum = QString::fromLatin1(reference);
    return r;
}

// Pins the exact text of each request, element order included. Amounts are worked out from the
// request: a sale sends amount plus tip, 10 + 1.5 = 11.50, while a tip adjustment takes the tip
// off again, 25 - 5 = 20.00. A tip of 0 and an absent tip both leave the Tip element out of a
// sale.
TEST(DejavooTexts, EachOperationsRequestText)
{
    auto signedSale = request(10, 1.5);
    signedSale.requestSignature = true;
    // The amount is 0 because a balance inquiry sends none.
    auto food = request(0, 0);
    food.ebtType = "FOOD";
    auto cash = request(0, 0);
    cash.ebtType = "cash";
    struct Case {
        const char* name;
        // Empty when the builder refuses the request, which the end of this test covers.
        std::optional<QString> text;
        const char* expected;
    } cases[] = {
        {"status", DejavooUtils::getStatusString(request(0, 0)),
         "<request><PaymentType>Credit</PaymentType><TransType>Status</TransType><RefId>R1</RefId>"
         "<SigCapture>No</SigCapture><PrintReceipt>No</PrintReceipt></request>\""},
        {"sale with a tip: total with two decimals, the tip in its shortest form",
         DejavooUtils::getSaleString(signedSale),
         "<request><PaymentType>Credit</PaymentType><TransType>Sale</TransType><Amount>11.50</Amount><Tip>1.5</Tip>"
         "<RefId>R1</RefId><SigCapture>Yes</SigCapture><PrintReceipt>No</PrintReceipt></request>\""},
        {"sale with a whole tip", DejavooUtils::getSaleString(request(10, 2)),
         "<request><PaymentType>Credit</PaymentType><TransType>Sale</TransType><Amount>12.00</Amount><Tip>2.0</Tip>"
         "<RefId>R1</RefId><SigCapture>No</SigCapture><PrintReceipt>No</PrintReceipt></request>\""},
        {"sale without a tip", DejavooUtils::getSaleString(request(10, 0)),
         "<request><PaymentType>Credit</PaymentType><TransType>Sale</TransType><Amount>10.00</Amount>"
         "<RefId>R1</RefId><SigCapture>No</SigCapture><PrintReceipt>No</PrintReceipt></request>\""},
        {"sale with the tip absent", DejavooUtils::getSaleString(request(0.1 + 0.2, std::nullopt)),
         "<request><PaymentType>Credit</PaymentType><TransType>Sale</TransType><Amount>0.30</Amount>"
         "<RefId>R1</RefId><SigCapture>No</SigCapture><PrintReceipt>No</PrintReceipt></request>\""},
        {"void", DejavooUtils::getVoidString(request(7.5, 0)),
         "<request><PaymentType>Credit</PaymentType><TransType>Void</TransType><Amount>7.50</Amount><RefId>R1</RefId>"
         "<SigCapture>No</SigCapture><PrintReceipt>No</PrintReceipt></request>\""},
        {"return has no SigCapture", DejavooUtils::getReturnString(request(3, 0)),
         "<request><PaymentType>Credit</PaymentType><TransType>Return</TransType><Amount>3.00</Amount>"
         "<RefId>R1</RefId><PrintReceipt>No</PrintReceipt></request>\""},
        {"tip adjustment: the base and the tip with two decimals", DejavooUtils::getTipAdjustString(request(25, 5)),
         "<request><PaymentType>Credit</PaymentType><TransType>TipAdjust</TransType><Amount>20.00</Amount>"
         "<Tip>5.00</Tip><RefId>R1</RefId><SigCapture>No</SigCapture><PrintReceipt>No</PrintReceipt></request>\""},
        {"ebt food, any case", DejavooUtils::getEbtBalanceString(food),
         "<request><PaymentType>EBT_Food</PaymentType><TransType>Balance</TransType><RefId>R1</RefId></request>\""},
        {"ebt cash", DejavooUtils::getEbtBalanceString(cash),
         "<request><PaymentType>EBT_Cash</PaymentType><TransType>Balance</TransType><RefId>R1</RefId></request>\""},
        {"settle", DejavooUtils::getSettleString(),
         "<request><PaymentType>Credit</PaymentType><TransType>Settle</TransType><PrintReceipt>No</PrintReceipt>"
         "<Param>Force</Param></request>\""},
        {"report", DejavooUtils::getReportString(),
         "<request><ReportType>Summary</ReportType><TransType>Report</TransType></request>\""},
    };
    // A reference holding markup must stay text inside one RefId. Its angle brackets and ampersand
    // are escaped, so the terminal sees a single Amount of 1.00 and not the 999.00 written in the
    // reference.
    const auto injected = DejavooUtils::getVoidString(request(1, 0, "R1</RefId><Amount>999.00</Amount><RefId>&"));
    EXPECT_EQ(injected,
              "<request><PaymentType>Credit</PaymentType><TransType>Void</TransType><Amount>1.00</Amount>"
              "<RefId>R1&lt;/RefId&gt;&lt;Amount&gt;999.00&lt;/Amount&gt;&lt;RefId&gt;&amp;</RefId>"
              "<SigCapture>No</SigCapture><PrintReceipt>No</PrintReceipt></request>\"");
    for (const auto& c : cases) {
        // Stops here on a missing text, because the next line dereferences it.
        ASSERT_TRUE(c.text.has_value()) << c.name;
        EXPECT_EQ(*c.text, QString::fromLatin1(c.expected)) << c.name;
    }
    // Without a reference an answer could not be matched, so the builders that take a request give
    // no text. The settle and report texts carry no reference and are not in this list.
    const auto empty = request(10, 1, "");
    for (const auto& text : {DejavooUtils::getStatusString(empty), DejavooUtils::getSaleString(empty),
                             DejavooUtils::getVoidString(empty), DejavooUtils::getReturnString(empty),
                             DejavooUtils::getTipAdjustString(empty), DejavooUtils::getEbtBalanceString(empty)})
        EXPECT_EQ(text, std::nullopt);
}

// The readers search plain text and do not parse. They give the first match, and an empty string
// for anything missing or malformed, so a caller can't tell an absent value from an empty one.
TEST(DejavooTexts, TextSearchReaders)
{
    using U = DejavooUtils;
    // With two elements of the same name the first one wins.
    EXPECT_EQ(U::getValueFromXml("<a><b>1</b><b>2</b></a>", "b"), "1");
    EXPECT_EQ(U::getValueFromXml("<b></b>", "b"), "");
    EXPECT_EQ(U::getValueFromXml("</b>x<b>", "b"), "");  // closing tag before the opening one
    EXPECT_EQ(U::getValueFromXml("<b>open only", "b"), "");
    // The brackets are part of the search, so a longer tag name doesn't match.
    EXPECT_EQ(U::getValueFromXml("<bb>no</bb>", "b"), "");
    // The value runs from the equals sign to the next comma.
    EXPECT_EQ(U::getValueFromExtData("A=1,Tip=2.5,B=3", "Tip"), "2.5");
    EXPECT_EQ(U::getValueFromExtData("A=1,Tip=2.5", "Tip"), "2.5");  // the last pair runs to the end
    EXPECT_EQ(U::getValueFromExtData("A=1,Tip=,B=3", "Tip"), "");
    EXPECT_EQ(U::getValueFromExtData("A=1", "Tip"), "");
    EXPECT_EQ(U::getValueFromExtData("NewTip=4,Tip=5", "Tip"), "4");  // found inside a longer key first
}

TEST(DejavooReadings, PaymentAnswers)
{
    // The address is passed in because the answer doesn't carry it; it ends up in terminalIP.
    const auto read = [](const QByteArray& answer) {
        return DejavooUtils::parsePaymentResponse(QString::fromUtf8(answer), QStringLiteral("10.0.0.5"));
    };
    const auto sale = read(FakeDejavooTerminal::approval("Sale", "R1"));
    ASSERT_TRUE(sale.has_value());
    // An approval leaves the message empty.
    EXPECT_EQ(sale->message, "");
    EXPECT_EQ(sale->transactionNumber, "55");
    EXPECT_EQ(sale->cardNum, "1111");
    EXPECT_EQ(sale->nameOnCard, "JANE DOE");
    EXPECT_EQ(sale->cardType, "VISA");
    EXPECT_DOUBLE_EQ(sale->totalAmount, 11.5);
    EXPECT_DOUBLE_EQ(sale->tipAmount, 1.5);
    EXPECT_DOUBLE_EQ(sale->taxAmount, 0.25);
    // Derived as total less tip: 11.5 - 1.5 = 10.
    EXPECT_DOUBLE_EQ(sale->saleAmount, 10);
    EXPECT_EQ(sale->statusID, 5);
    EXPECT_EQ(sale->authCode, "AUTH7");
    EXPECT_EQ(sale->ecrRefNum, "R1");
    EXPECT_EQ(sale->signature, "c2lnbmF0dXJl");
    EXPECT_EQ(sale->terminalIP, "10.0.0.5");
    // The port is a fixed text, filled in here although no connection was made.
    EXPECT_EQ(sale->terminalPort, "8443");
    EXPECT_EQ(sale->creditTerminalType, "dejavoo");
    EXPECT_EQ(sale->transactionType, "credit");
    // Accepts three or six digits after the seconds, so a clock with milliseconds and one with
    // microseconds both pass.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d\\.\\d{3}(\\d{3})?$"))
                    .match(*sale->transactionTime)
                    .hasMatch())
        << sale->transactionTime->toStdString();

    struct Case {
        const char* name;
        QByteArray answer;
        // Follows the TransType by its exact spelling: Return 4, Void 3, TipAdjust 2, Duplicate 6,
        // and Sale 5 in the approval above. Anything else gives 0, as the lower-case "void" row
        // shows. Without a value the reader must return nothing, because the answer was no
        // approval.
        std::optional<int> status;
        QString transactionType, cardType;
        // Read from ExtData; a pair that is missing or not a number gives 0.
        double tip, total;
    } cases[] = {
        {"ebt in lower case",
         FakeDejavooTerminal::answer({{"ResultCode", "0"},
                                      {"PaymentType", "EBT-Food"},
                                      {"TransType", "Return"},
                                      {"ExtData", "CardType=ebt food"}}),
         4, "ebt", "EBT Food", 0, 0},
        {"EBT in capitals is credit",
         FakeDejavooTerminal::answer(
             {{"ResultCode", "0"}, {"PaymentType", "EBT-Food"}, {"TransType", "Void"}, {"ExtData", "CardType=EBT"}}),
         3, "credit", "EBT", 0, 0},
        {"last pair read to the end, missing pairs 0",
         FakeDejavooTerminal::answer(
             {{"ResultCode", "0"}, {"TransType", "TipAdjust"}, {"ExtData", "TotalAmt=9.5,Tip=2"}}),
         2, "credit", "", 2, 9.5},
        {"unreadable amounts are 0",
         FakeDejavooTerminal::answer({{"ResultCode", "0"}, {"TransType", "Duplicate"}, {"ExtData", "TotalAmt=x,Tip="}}),
         6, "credit", "", 0, 0},
        {"void in lower case", FakeDejavooTerminal::answer({{"ResultCode", "0"}, {"TransType", "void"}}), 0, "credit",
         "", 0, 0},
        {"declined", FakeDejavooTerminal::answer({{"ResultCode", "1"}, {"Message", "DECLINE"}}), std::nullopt, "", "",
         0, 0},
        {"no result code", FakeDejavooTerminal::answer({{"Message", "?"}}), std::nullopt, "", "", 0, 0},
    };
    for (const auto& c : cases) {
        const auto r = read(c.answer);
        // A refusal and an answer without a ResultCode both give no response, so there are no
        // fields left to compare.
        if (!c.status) {
            EXPECT_FALSE(r.has_value()) << c.name;
            continue;
        }
        ASSERT_TRUE(r.has_value()) << c.name;
        EXPECT_EQ(r->statusID, c.status) << c.name;
        EXPECT_EQ(r->transactionType, c.transactionType) << c.name;
        EXPECT_EQ(r->cardType, c.cardType) << c.name;
        EXPECT_DOUBLE_EQ(r->tipAmount, c.tip) << c.name;
        EXPECT_DOUBLE_EQ(r->totalAmount, c.total) << c.name;
        // For the TipAdjust row this is 9.5 - 2 = 7.5.
        EXPECT_DOUBLE_EQ(r->saleAmount, c.total - c.tip) << c.name;
    }
}

// Covers the two answers that are not payments. A report is read like a payment, with nothing
// returned on refusal, while a balance always gives a response that carries its own verdict.
TEST(DejavooReadings, ReportAndEbtAnswers)
{
    // TotalAmt stands in both TransReport and ExtData with different values; getting 80.25 and not
    // 1 shows that the report is read from TransReport.
    const auto report = DejavooUtils::parseReportResponse(
        QString::fromUtf8(FakeDejavooTerminal::answer(
            {{"ResultCode", "0"},
             {"TransReport", "TrnsCnt=4,TotalAmt=80.25,SaleAmt=100.25,VoidAmt=5,ReturnAmt=15"},
             {"ExtData", "TotalAmt=1"}})),
        "10.0.0.5");
    ASSERT_TRUE(report.has_value());
    EXPECT_EQ(report->count, 4);
    EXPECT_DOUBLE_EQ(report->totalAmount, 80.25);
    EXPECT_DOUBLE_EQ(report->saleAmount, 100.25);
    EXPECT_DOUBLE_EQ(report->voidAmount, 5);
    EXPECT_DOUBLE_EQ(report->returnAmount, 15);
    EXPECT_EQ(report->terminalIP, "10.0.0.5");
    EXPECT_EQ(report->terminalPort, "8443");
    // A report is no transaction, so it has no status number.
    EXPECT_EQ(report->statusID, std::nullopt);

    const auto empty = DejavooUtils::parseReportResponse(
        QString::fromUtf8(FakeDejavooTerminal::answer({{"ResultCode", "0"}, {"TransReport", ""}})), "a");
    // An accepted report with no figures is a report of zeros, not a failure.
    ASSERT_TRUE(empty.has_value());
    EXPECT_EQ(empty->count, 0);
    EXPECT_DOUBLE_EQ(empty->totalAmount + empty->saleAmount + empty->voidAmount + empty->returnAmount, 0);
    EXPECT_FALSE(
        DejavooUtils::parseReportResponse(QString::fromUtf8(FakeDejavooTerminal::answer({{"ResultCode", "3"}})), "a"));

    // Only the verdict depends on the code: the message, account and balances are read after a
    // refusal as well.
    for (const char* code : {"0", "5"}) {
        const PaymentResponse ebt = DejavooUtils::parseEbtBalanceResponse(QString::fromUtf8(FakeDejavooTerminal::answer(
            {{"ResultCode", code},
             {"RespMSG", "Balance%20OK+"},
             {"ExtData", "AcntLast4=9876,EBTFSAvailBalance=12.34,EBTCashAvailBalance=5"}})));
        EXPECT_EQ(ebt.isSuccess, QString(code) == "0");
        // Percent codes are decoded, so %20 becomes a space, but a plus sign stays a plus sign.
        EXPECT_EQ(ebt.message, "Balance OK+");
        EXPECT_EQ(ebt.account, "9876");
        EXPECT_DOUBLE_EQ(ebt.ebtFoodBalance, 12.34);
        EXPECT_DOUBLE_EQ(ebt.ebtCashBalance, 5);
        // The last four digits go into account here, not into cardNum as they do for a payment.
        EXPECT_EQ(ebt.cardNum, std::nullopt);
    }
}

// Terminal settings point at the fake terminal, which stands in for port 8443.
class DejavooLan : public TerminalTest {
protected:
    // The base fixture is set up first. The port can be passed on only once the fake has started,
    // because it is not known before.
    void SetUp() override
    {
        TerminalTest::SetUp();
        ASSERT_TRUE(dejavoo.start());
        DejavooApi::setPortForTesting(dejavoo.port());
    }
    // Both values are static and would leak into later tests. The scale is in milliseconds per
    // second, so 1000 puts real time back. The base is torn down last, in reverse of SetUp.
    void TearDown() override
    {
        DejavooApi::setPortForTesting(0);
        DejavooApi::setTimeScaleForTesting(1000);
        TerminalTest::TearDown();
    }
    // A member, so each test gets a fresh fake with an empty script. Unscripted, it doesn't claim
    // to know the inquired reference and approves the sale that follows.
    FakeDejavooTerminal dejavoo;
};

// The normal path: ask whether the reference is already known, pause, sell, then compare the
// reference in the answer.
TEST_F(DejavooLan, ASaleAsksFirstThenWaitsThenSellsAndChecksTheReference)
{
    const PaymentResult result = run(DejavooApi().pay(request(10, 1.5, "REF-1")));
    ASSERT_TRUE(result.success) << result.message.toStdString();
    EXPECT_TRUE(dejavoo.problems.isEmpty()) << dejavoo.problems.join("; ").toStdString();
    ASSERT_EQ(dejavoo.transTypes(), (QStringList{"Status", "Sale"}));
    // The text must arrive exactly as the builder made it, so nothing is changed or lost in the
    // HTTP encoding.
    EXPECT_EQ(dejavoo.seen[1].transaction, DejavooUtils::getSaleString(request(10, 1.5, "REF-1")));
    // Measured from the terminal's side, between the arrival of the inquiry and the arrival of the
    // sale.
    EXPECT_GE(dejavoo.seen[1].receivedMs - dejavoo.seen[0].receivedMs, DejavooApi::kPauseBeforeSaleMs);
    EXPECT_EQ(result.paymentResponse->terminalIP, "127.0.0.1");
    EXPECT_EQ(result.paymentResponse->statusID, 5);
    EXPECT_TRUE(log.lines.contains("info: [127.0.0.1 - REF-1] Payment requested: $10.00 & $1.50"))
        << log.all().toStdString();
    EXPECT_TRUE(log.lines.contains("info: [127.0.0.1] Returned: AUTH7")) << log.all().toStdString();
}

TEST_F(DejavooLan, AReferenceTheTerminalKnowsIsNotSoldAgain)
{
    // The answer to the inquiry: the terminal already holds an approved sale under this reference.
    dejavoo.script.append(FakeDejavooTerminal::Answer::text(200, FakeDejavooTerminal::approval("Sale", "REF-2")));
    const PaymentResult result = run(DejavooApi().pay(request(10, 0, "REF-2")));
    ASSERT_TRUE(result.success) << result.message.toStdString();
    // No Sale went out, so repeating a payment whose answer was lost doesn't charge the card
    // twice.
    EXPECT_EQ(dejavoo.transTypes(), QStringList{"Status"});
    // The found payment comes back with status 0 and no address, where a fresh sale has 5 and the
    // terminal's own.
    EXPECT_EQ(result.paymentResponse->statusID, 0);
    EXPECT_EQ(result.paymentResponse->terminalIP, "");
    EXPECT_TRUE(log.lines.contains("info: [127.0.0.1] Duplicate: AUTH7")) << log.all().toStdString();
}

TEST_F(DejavooLan, AnAnswerForAnotherReferenceIsRefused)
{
    using A = FakeDejavooTerminal::Answer;
    // The inquiry approves another reference: not this sale, which then goes out and is
    // answered for yet another one.
    dejavoo.script = {A::text(200, FakeDejavooTerminal::approval("Sale", "OTHER")),
                      A::text(200, FakeDejavooTerminal::approval("Sale", "OTHER"))};
    // An inquiry that approves OTHER must not count as a duplicate of MINE, so the sale is still
    // sent. Its answer names OTHER as well, and that one fails the payment although the terminal
    // said approved.
    const PaymentResult sale = run(DejavooApi().pay(request(10, 0, "MINE")));
    EXPECT_FALSE(sale.success);
    EXPECT_EQ(sale.message, DejavooApi::kReferenceMismatchText);
    EXPECT_EQ(sale.paymentResponse, nullptr);
    EXPECT_EQ(dejavoo.transTypes(), (QStringList{"Status", "Sale"}));
    EXPECT_TRUE(log.lines.contains("error: [127.0.0.1] Reference mismatch: sent MINE, answered OTHER"))
        << log.all().toStdString();

    // The reference is checked for a void too, not just for a sale.
    dejavoo.script = {A::text(200, FakeDejavooTerminal::approval("Void", "OTHER"))};
    auto v = request(5, 0, "MINE");
    // A void goes to the terminal named in the request.
    v.terminalIP = "127.0.0.1";
    EXPECT_FALSE(run(DejavooApi().voidTransaction(v)).success);
}

// Uses a void because it sends a single request with no inquiry before it, so each scripted answer
// meets exactly one call.
TEST_F(DejavooLan, FailuresOfEachKind)
{
    using A = FakeDejavooTerminal::Answer;
    struct Case {
        const char* name;
        A answer;
        QString message;
        PaymentResult::Outcome outcome;
        // An empty text means the error log isn't checked for that row, not that it must be empty.
        QString errorLine;
    } cases[] = {
        {"declined", A::text(200, FakeDejavooTerminal::answer({{"ResultCode", "1"}, {"Message", "DECLINED"}})),
         "DECLINED", PaymentResult::Outcome::Answered, ""},
        {"declined without a message", A::text(200, FakeDejavooTerminal::answer({{"ResultCode", "1"}})), "",
         PaymentResult::Outcome::Answered, ""},
        {"a 4xx body", A::text(404, "Not Found"), "Not Found", PaymentResult::Outcome::Answered,
         "error: Dejavoo payment error: 404 Not Found"},
        {"a 201 answer is a failure with its body",
         A::text(201, "<response><Name>JANE</Name><AuthCode>A1</AuthCode></response>"),
         "<response><Name>JANE</Name><AuthCode>A1</AuthCode></response>", PaymentResult::Outcome::Answered,
         "error: Dejavoo payment error: 201 <response><Name>***</Name><AuthCode>***</AuthCode></response>"},
        {"a 5xx has no cause", A::text(500, "AcntLast4=1111,Name=JANE DOE"), "null", PaymentResult::Outcome::Answered,
         "error: Dejavoo payment exception: null, status 500 AcntLast4=1111,Name=***"},
        {"a dropped connection after the request", A::drop(), PaymentResult::kOutcomeUnknownText,
         PaymentResult::Outcome::Unknown, ""},
    };
    for (const auto& c : cases) {
        // Log and requests are cleared so that the counts and lines below belong to this row.
        log.lines.clear();
        dejavoo.seen.clear();
        dejavoo.script = {c.answer};
        auto r = request(12, 0, "R9");
        r.terminalIP = "127.0.0.1";
        const PaymentResult result = run(DejavooApi().voidTransaction(r));
        EXPECT_FALSE(result.success) << c.name;
        // The caller gets the body of a 201 or 404 as it came. For a 500 the message is the text
        // "null", and the body appears in the log alone.
        EXPECT_EQ(result.message, c.message) << c.name;
        EXPECT_EQ(result.outcome, c.outcome) << c.name;
        // The terminal's codes say no more than a refusal; a lost answer is none.
        EXPECT_EQ(result.decline,
                  c.outcome == PaymentResult::Outcome::Answered ? DeclineKind::Declined : DeclineKind::None)
            << c.name;
        EXPECT_EQ(result.paymentResponse, nullptr) << c.name;
        EXPECT_EQ(dejavoo.seen.size(), 1) << c.name;
        if (!c.errorLine.isEmpty()) {
            EXPECT_EQ(errorLines(), QStringList{c.errorLine}) << c.name;
        }
        // Names are masked in the log both as an XML element and as a Name pair in ExtData. The
        // last four card digits may stay, as the 500 row shows.
        EXPECT_FALSE(log.all().contains("JANE")) << c.name;
    }

    // With no reference there is no request text, so the refund fails before any connection. The
    // one request still counted is from the last row of the loop.
    const PaymentResult empty = run(DejavooApi().ccRefund(request(1, 0, "")));
    EXPECT_EQ(empty.message, DejavooApi::kMalformedText);
    EXPECT_EQ(dejavoo.seen.size(), 1);  // nothing more was sent
}

TEST_F(DejavooLan, ARefusedInquiryLetsTheSaleGoOnAndARefusedSaleIsNotSent)
{
    // Points the driver away from the fake, at a port where nothing accepts a connection.
    DejavooApi::setPortForTesting(FakePaxTerminal::refusedPort());
    const PaymentResult result = run(DejavooApi().pay(request(1, 0)));
    EXPECT_FALSE(result.success);
    EXPECT_EQ(result.message, "Connection refused");
    // Neither request got through, so the sale certainly didn't happen and may be tried again.
    // Compare the dropped connection above, which is Unknown because the request had already left.
    EXPECT_EQ(result.outcome, PaymentResult::Outcome::NotSent);
    // The inquiry and then the sale each tried once.
    EXPECT_EQ(errorLines(), (QStringList{"error: Dejavoo payment exception: Connection refused",
                                         "error: Dejavoo payment exception: Connection refused"}));
}

// A sale ends on the short limit of its inquiry, while a refund and a batch close get longer ones.
// The limits are told apart by the order in which the calls end, which holds on a slow machine
// too.
TEST_F(DejavooLan, TimeLimitsPerOperation)
{
    // The fake takes requests and never replies, so each call can only end at its own limit.
    dejavoo.silent = true;
    DejavooApi::setTimeScaleForTesting(4);  // 4 ms per second: 30 s is 120 ms, 120 s 480 ms, 600 s 2.4 s
    // All three at once: each ends at its own limit, the shorter first. An inquiry without an
    // answer ends the sale: the terminal may hold it.
    DejavooApi saleApi, refundApi, batchApi;
    // Functions and not started tasks, so that runTogether() decides when the three begin. Each
    // result carries the index of its operation in this list.
    std::vector<std::function<QCoro::Task<PaymentResult>()>> operations;
    operations.push_back([&] { return saleApi.pay(request(1, 0)); });
    operations.push_back([&] { return refundApi.ccRefund(request(1, 0)); });
    operations.push_back([&] { return batchApi.batchClose(""); });
    const auto ended = testutil::runTogether(operations);
    ASSERT_EQ(ended.size(), 3u) << "an operation did not end";
    EXPECT_EQ((std::vector<int>{ended[0].index, ended[1].index, ended[2].index}), (std::vector<int>{0, 1, 2}))
        << "the sale's 30 s end first, then the refund's 120 s, then the batch close's 600 s";
    // And none ends before its time.
    const qint64 limitMs[] = {120, 480, 2400};
    // Only a lower bound is checked: how late a call ends depends on the load of the machine.
    for (const auto& e : ended) EXPECT_GE(e.afterMs, limitMs[e.index]) << "operation " << e.index;

    const PaymentResult& sale = ended[0].value;
    EXPECT_FALSE(sale.success);
    EXPECT_EQ(sale.message, DejavooApi::kInquiryTimedOutText);
    // Only the inquiry went out, so no card was charged by this call, and the result can say
    // NotSent even though an answer is missing.
    EXPECT_EQ(sale.outcome, PaymentResult::Outcome::NotSent);
    QStringList sent = dejavoo.transTypes();
    // Sorted because the three requests may arrive in any order. The list has Status but no Sale,
    // which shows that the sale stopped after its inquiry.
    sent.sort();
    EXPECT_EQ(sent, (QStringList{"Return", "Settle", "Status"}));
    for (const auto& e : {ended[1], ended[2]}) {
        EXPECT_FALSE(e.value.success);
        // These two had already sent the real request, so the terminal may have carried it out.
        EXPECT_EQ(e.value.message, PaymentResult::kOutcomeUnknownText);
        EXPECT_EQ(e.value.outcome, PaymentResult::Outcome::Unknown);
    }
}

TEST_F(DejavooLan, TheDispatcherRoutesDejavooAndReadsTheSummaryAndBalance)
{
    // The name selects the Dejavoo driver; the calls below go through the general interface, whose
    // results are mostly reduced to true or false.
    PaymentTerminalApi api("dejavoo");
    ASSERT_TRUE(run(api.payCC("S1", true, 10, 1.5)).success);
    EXPECT_TRUE(run(api.voidCC("127.0.0.1", "S1", "55", 11.5)));
    EXPECT_TRUE(run(api.tipAdjustCC("127.0.0.1", "S1", "55", 3.456, 20)));
    // Refused without a request, as the count of four below shows.
    EXPECT_FALSE(run(api.returnCC("c", 1)));
    // The operations this terminal type doesn't offer answer with a fixed text and send nothing
    // either.
    EXPECT_EQ(run(api.incrementalAuth("127.0.0.1", "S1", "55", 1)).message, PaymentTerminalApi::kNotSetUpText);
    EXPECT_EQ(run(api.postAuth("127.0.0.1", "S1", "55", 1, 0)).message, PaymentTerminalApi::kNotSetUpText);
    EXPECT_EQ(run(api.auth("S1", 1)).message, PaymentTerminalApi::kNotSetUpText);
    // A copy, so the requests made further down don't change what is checked here. It holds the
    // inquiry, the sale, the void and the tip adjustment.
    const auto texts = dejavoo.seen;
    ASSERT_EQ(texts.size(), 4);
    EXPECT_TRUE(texts[2].transaction.contains("<TransType>Void</TransType><Amount>11.50</Amount><RefId>S1</RefId>"));
    // The dispatcher was given the total 20 and the tip 3.456. The base is 20 - 3.456 = 16.544,
    // sent as 16.54, and the tip rounds to 3.46, so the two still add up to 20.00.
    EXPECT_TRUE(texts[3].transaction.contains("<Amount>16.54</Amount><Tip>3.46</Tip><RefId>S1</RefId>"));

    using A = FakeDejavooTerminal::Answer;
    // Consumed in order by the summary and the balance; the batch close after them gets the
    // default approval.
    dejavoo.script = {
        A::text(200, FakeDejavooTerminal::answer(
                         {{"ResultCode", "0"}, {"TransReport", "TrnsCnt=2,TotalAmt=30,SaleAmt=30"}})),
        A::text(200, FakeDejavooTerminal::answer(
                         {{"ResultCode", "0"}, {"RefId", "E1"}, {"ExtData", "AcntLast4=4321,EBTFSAvailBalance=7.5"}}))};
    const auto summary = run(api.getSummary("127.0.0.1"));
    ASSERT_TRUE(summary.has_value());
    EXPECT_EQ(summary->count, 2);
    EXPECT_DOUBLE_EQ(summary->totalAmount, 30);
    EXPECT_EQ(summary->terminalIP, "127.0.0.1");
    EXPECT_EQ(summary->terminalPort, "8443");
    // The scripted answer has to echo E1, the reference passed here.
    const auto balance = run(api.getEBTBalance("Food", "E1"));
    ASSERT_TRUE(balance.has_value());
    EXPECT_EQ(balance->account, "4321");
    EXPECT_DOUBLE_EQ(balance->ebtFoodBalance, 7.5);
    EXPECT_TRUE(run(api.doBatch("127.0.0.1", "")));
    // Skips the four requests already checked above.
    EXPECT_EQ(dejavoo.transTypes().mid(4), (QStringList{"Report", "Balance", "Settle"}));

    // A failed report gives no summary.
    dejavoo.script = {A::text(200, FakeDejavooTerminal::answer({{"ResultCode", "1"}}))};
    EXPECT_EQ(run(api.getSummary("127.0.0.1")), std::nullopt);
}

// Balance failures put their text in the response and leave the result's own message empty, so a
// caller has to look in paymentResponse.
TEST_F(DejavooLan, EbtBalanceFailuresCarryAResponse)
{
    auto invalid = request(0, 0);
    // Neither food nor cash, so it is refused before anything is sent.
    invalid.ebtType = "gift";
    const PaymentResult wrongType = run(DejavooApi().getEbtBalance(invalid));
    EXPECT_FALSE(wrongType.success);
    EXPECT_EQ(wrongType.message, "");
    // Guards the dereference below; other failed operations in these tests return no response at
    // all.
    ASSERT_NE(wrongType.paymentResponse, nullptr);
    EXPECT_EQ(wrongType.paymentResponse->message, "Invalid EBT Type");
    EXPECT_TRUE(dejavoo.seen.isEmpty());

    auto cash = request(0, 0);
    cash.ebtType = "cash";
    // An HTTP refusal sets both verdicts to false: success on the result and isSuccess in the
    // response, with the body as the text.
    dejavoo.script = {FakeDejavooTerminal::Answer::text(400, "busy")};
    const PaymentResult refused = run(DejavooApi().getEbtBalance(cash));
    EXPECT_FALSE(refused.success);
    EXPECT_EQ(refused.message, "");
    ASSERT_NE(refused.paymentResponse, nullptr);
    EXPECT_EQ(refused.paymentResponse->isSuccess, false);
    EXPECT_EQ(refused.paymentResponse->message, "busy");

    // A declined inquiry is still an answer: its verdict rides in the response.
    dejavoo.script = {FakeDejavooTerminal::Answer::text(200, FakeDejavooTerminal::answer({{"ResultCode", "2"}}))};
    const PaymentResult declined = run(DejavooApi().getEbtBalance(cash));
    // True means that the terminal answered the inquiry; whether it accepted it is in isSuccess,
    // so both have to be read.
    EXPECT_TRUE(declined.success);
    EXPECT_EQ(declined.paymentResponse->isSuccess, false);
}

}  // namespace
