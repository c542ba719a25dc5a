/*
 * Drives the transaction service in handheld mode against a scripted card reader and a fake order
 * server. A test builds transactions from JSON, runs them through the service and then compares
 * what reached the two ends: captures at the reader, batch references and error logs at the
 * server. Batch marks and log uploads arrive in the background, so the fixture waits for them
 * before it reads the recorded calls. The last test needs no reader and checks the unbatched list
 * and an empty lookup.
 */
#include <gtest/gtest.h>

#include "payments/payments_fixture.h"
#include "platform/sunmi_card_reader.h"
#include "services/orvo/transaction_service.h"
#include "support/event_loop_idle.h"

using namespace paytest;

namespace {

// The handheld's reader: records each capture and answers from a script ("000" when empty).
class FakeReader : public SunmiCardReaderPlatform {
public:
    struct Capture {
        QString uuid;
        QString orderNumber;
        qint64 tips;
    };
    QCoro::Task<QString> voidOrder(QString, QString) override { co_return QStringLiteral(R"({"responseCode":"000"})"); }
    QCoro::Task<QString> captureOrder(QString uuid, QString orderNumber, qint64 tips) override
    {
        // Recorded before the answer is chosen, so a declined or garbled capture still counts as
        // an attempt.
        captures.append({uuid, orderNumber, tips});
        // Answers are used up from the front, one per capture; once the script runs out, further
        // captures are approved.
        co_return answers.isEmpty() ? QStringLiteral(R"({"responseCode":"000"})") : answers.takeFirst();
    }
    QList<Capture> captures;
    QStringList answers;
};

// Goes through fromJson, so the service gets a transaction parsed from server-style JSON. The
// capture number is the reference with "N-" in front: "OK" gives "N-OK".
TransactionResponse pending(const char* reference, std::optional<double> tip, Json extra = Json::object())
{
    Json j{{"POSReferenceNumber", reference},
           {"RefNum", std::string("N-") + reference},
           {"status", "Approved"},
           {"isPendingCapture", true}};
    // Without a tip the key is left out altogether, which differs from a tip of 0.
    if (tip) j["tipAmount"] = *tip;
    // Applied last so that a test can replace a default, as {"RefNum", nullptr} does.
    for (auto& [k, v] : extra.items()) j[k] = v;
    return TransactionResponse::fromJson(j);
}

class Handheld : public PaymentTest {
protected:
    void SetUp() override
    {
        PaymentTest::SetUp();
        setPosMode("handpos");
        SunmiCardReaderPlatform::setInstance(reader);
        service = window.notifier(transactionServiceProvider);
        route("POST /v2/creditcard/batch/reference", FakeOrderServer::Answer::empty(200));
    }
    void TearDown() override
    {
        // The handle came from the window, so it is released before the base class tears down.
        service = {};
        SunmiCardReaderPlatform::setInstance(nullptr);
        PaymentTest::TearDown();
    }
    // The references marked batched, once the background requests arrived.
    QStringList batched(int expected)
    {
        testutil::waitUntil([&] { return batchRequests().size() >= expected; });
        // Waiting for the expected count alone would miss a surplus request; idling lets late ones
        // arrive and fail the comparison.
        testutil::waitUntilIdle();
        return batchRequests();
    }
    QStringList batchRequests() const
    {
        QStringList out;
        for (const auto& r : calls())
            if (r.rawPath == "/v2/creditcard/batch/reference")
                out << QString::fromStdString(httptest::bodyJson(r)["transactionID"].get<std::string>());
        return out;
    }
    QStringList errorLogs(int expected)
    {
        waitForLogUploads(expected);
        QStringList out;
        for (const auto& r : logUploads())
            if (r.rawPath == "/api/log/error") out << QString::fromUtf8(r.body);
        return out;
    }

    // Shared with the platform instance, so the test can script answers and read captures while
    // the service uses the reader.
    std::shared_ptr<FakeReader> reader = std::make_shared<FakeReader>();
    NotifierHandle<TransactionService> service;
};

TEST_F(Handheld, CaptureTipsAreRoundedToTheNearestCent)
{
    // In binary floating point 0.29 * 100 is just under 29, so truncating would send 28 cents. A
    // missing tip must give 0, like an explicit one.
    struct Case {
        std::optional<double> tip;
        qint64 cents;
    } cases[] = {{0.29, 29}, {2.30, 230}, {2.5, 250}, {10.005, 1001}, {0, 0}, {std::nullopt, 0}};
    QList<TransactionResponse> list;
    int n = 0;
    for (const auto& c : cases) list.append(pending(QString("P%1").arg(n++).toLatin1().constData(), c.tip));
    ASSERT_TRUE(run(service->batchTransactions(list)).finished);
    // Stops here on a mismatch, because the loop below indexes captures by case number.
    ASSERT_EQ(reader->captures.size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(reader->captures[i].tips, cases[i].cents) << "tip " << cases[i].tip.value_or(-1);
        EXPECT_EQ(TransactionService::tipCents(cases[i].tip), cases[i].cents);
        EXPECT_EQ(reader->captures[i].orderNumber, QString("N-P%1").arg(i));
        EXPECT_EQ(reader->captures[i].uuid.size(), 16);
    }
    EXPECT_EQ(batched(int(std::size(cases))).size(), int(std::size(cases)));
}

TEST_F(Handheld, SettleCapturesPendingTransactionsAndMarksVoidsBatched)
{
    // Only OK, DECLINED and GARBLED reach the reader, so they take these three answers in list
    // order.
    reader->answers = {R"({"responseCode":"000"})", R"({"responseCode":"101","msg":"declined"})", "not json"};
    // VOID is marked batched without a capture, PENDING-VOID and NOT-PENDING are passed over, and
    // NO-NUMBER fails before the reader because its RefNum is null.
    const QList<TransactionResponse> list = {
        pending("VOID", 1, {{"status", "Void"}}),
        pending("PENDING-VOID", 1, {{"status", "Pending Void"}}),
        pending("NOT-PENDING", 1, {{"isPendingCapture", false}}),
        pending("OK", 1),
        pending("DECLINED", 1),
        pending("GARBLED", 1),
        pending("NO-NUMBER", 1, {{"RefNum", nullptr}}),
    };
    ASSERT_TRUE(run(service->batchTransactions(list)).finished);
    QStringList captured;
    for (const auto& c : reader->captures) captured << c.orderNumber;
    EXPECT_EQ(captured, (QStringList{"N-OK", "N-DECLINED", "N-GARBLED"}));
    EXPECT_EQ(batched(2), (QStringList{"VOID", "OK"}));
    const QStringList errors = errorLogs(3);
    ASSERT_EQ(errors.size(), 3);
    EXPECT_TRUE(errors[0].contains("batch failed - posReferenceNumber: DECLINED, responseCode: 101, declined"))
        << errors[0].toStdString();
    EXPECT_TRUE(errors[1].contains("batch failed - posReferenceNumber: GARBLED"));
    EXPECT_TRUE(errors[2].contains("batch failed - posReferenceNumber: NO-NUMBER"));
}

TEST_F(Handheld, UnbatchedListAndLookups)
{
    route("GET /v2/creditcard/transactions/unbatched",
          ok(Json::array({{{"POSReferenceNumber", "A"}, {"tipAmount", 1.5}}, {{"POSReferenceNumber", "B"}}})));
    const auto list = run(service->getUnbatchedTransactions());
    ASSERT_TRUE(list.value.has_value());
    ASSERT_EQ(list.value->size(), 2);
    EXPECT_EQ(list.value->at(0).posReferenceNumber, "A");
    EXPECT_EQ(list.value->at(0).tipAmount, 1.5);
    EXPECT_EQ(lastCall().target(), "/v2/creditcard/transactions/unbatched?terminal_ip=till-7");

    route("GET /v2/creditcard/transactions/unbatched", ok(Json{{"not", "a list"}}));
    // The fallback holds one entry, so a result without a value gives size 1 and fails; only a
    // present, empty list gives 0.
    EXPECT_EQ(
        run(service->getUnbatchedTransactions()).value.value_or(QList<TransactionResponse>{pending("x", 0)}).size(), 0);

    // Forgets the earlier requests, so the final check proves that a lookup without a reference
    // sends none.
    server.clear();
    const auto none = run(service->getTransaction(std::nullopt));
    // Two optionals are nested: the outer one says the call completed, the inner one that no
    // transaction was found.
    ASSERT_TRUE(none.value.has_value());
    EXPECT_FALSE(none.value->has_value());
    EXPECT_TRUE(calls().isEmpty());
}

}  // namespace
