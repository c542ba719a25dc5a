// Sending lines to the kitchen: which lines go, in what order the steps run against the server.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>

#include "models/orvo/data/data.h"
#include "support/store_snapshot_support.h"
#include "taking_order/taking_order_fixture.h"
#include "tillprint/print_test_util.h"

using namespace takingtest;

namespace {

// The routing's sending steps, on the same timeline as the server's requests.
class TimelinePrinting : public RecordingPrinting {
public:
    explicit TimelinePrinting(QStringList* timeline) : timeline(timeline) {}
    QCoro::Task<> printRunner(Order order, QList<OrderDetail> lines, QList<OrderDetailHistory> histories) override
    {
        timeline->append(
            QStringLiteral("runner #%1 %2 (%3 histories)").arg(order.orderNumber, ids(lines)).arg(histories.size()));
        co_return;
    }
    QCoro::Task<> printPackerForSend(Order order, QList<OrderDetail> lines, QList<OrderDetailHistory>) override
    {
        timeline->append(QStringLiteral("packer #%1 %2").arg(order.orderNumber, ids(lines)));
        co_return;
    }
    QCoro::Task<> printSlip(Order order) override
    {
        timeline->append(QStringLiteral("slip #%1").arg(order.orderNumber));
        co_return;
    }
    static QString ids(const QList<OrderDetail>& lines)
    {
        QStringList out;
        for (const OrderDetail& l : lines) out << l.id.value_or(QStringLiteral("?"));
        return out.join(QLatin1Char(','));
    }
    QStringList* timeline;
};

QString line(const QString& id, const QString& status, const QString& extra = QString())
{
    return QStringLiteral(R"({"id":"%1","menuItemID":1,"quantity":1,"sendStatus":"%2"%3})")
        .arg(id, status, extra.isEmpty() ? QString() : QStringLiteral(",") + extra);
}

const QString kLines = line("a", "new") + "," + line("b", "modified") + "," + line("c", "sent") + "," +
                       line("d", "new", R"("sendTime":"2026-12-15T20:00:00.000")") + "," + line("e", "hold") + "," +
                       line("f", "no print");

class Sending : public TakingOrderTest {
protected:
    void SetUp() override
    {
        TakingOrderTest::SetUp();
        window.set(orderPrintingProvider, std::shared_ptr<OrderPrinting>(timelinePrinting));
        server.setHandler([this](const FakeOrderServer::Request& r) -> std::optional<FakeOrderServer::Answer> {
            if (r.rawPath.startsWith("/api/log/")) return std::nullopt;
            timeline.append(QString::fromUtf8(r.method + " " + r.rawPath));
            if (r.rawPath == "/v2/order/sequence-number")
                return FakeOrderServer::Answer::json(
                    200, orderJson("o-1", kLines, R"("orderNumber":"57","orderType":"to go")"));
            if (r.rawPath.startsWith("/v2/detailhistory/"))
                return historyFails
                           ? FakeOrderServer::Answer::text(500, "down")
                           : FakeOrderServer::Answer::json(
                                 200,
                                 R"([{"id":"b","modelType":"detail","objectInMenuId":1,"quantity":1,"children":[]}])");
            if (r.rawPath.contains("/send"))
                return sendAnswer.value_or(FakeOrderServer::Answer::json(
                    200, orderJson("o-1", line("a", "sent"), R"("orderNumber":"57","orderType":"to go")")));
            return std::nullopt;
        });
        slips(true);
    }
    void slips(bool on)
    {
        auto data = std::make_shared<Data>();
        data->printerSetting = PrinterSetting{};
        data->printerSetting->printerNumSlip = on;
        testutil::applyStoreData(data);
    }
    void TearDown() override
    {
        testutil::applyStoreData(nullptr);
        TakingOrderTest::TearDown();
    }
    Order toGo(const QString& number) const
    {
        return order("o-1", kLines, QStringLiteral(R"("orderType":"to go","orderNumber":"%1")").arg(number));
    }

    QStringList timeline;
    bool historyFails = false;
    std::optional<FakeOrderServer::Answer> sendAnswer;
    std::shared_ptr<TimelinePrinting> timelinePrinting = std::make_shared<TimelinePrinting>(&timeline);
};

}  // namespace

TEST_F(Sending, NewOrderIsNumberedBeforeItsTicketsAndSlipComesLast)
{
    hold(toGo(QString()));
    testutil::runTask(taking->sendNew());
    EXPECT_EQ(timeline,
              (QStringList{"GET /v2/order/sequence-number", "GET /v2/detailhistory/order/o-1",
                           "runner #57 a,b (1 histories)", "packer #57 a,b", "POST /v2/details/send/new", "slip #57"}));
    EXPECT_EQ(held()->orderNumber, "57");
    EXPECT_TRUE(lastCall().rawQuery.contains("has_local=true"));
}

TEST_F(Sending, EachVariantTakesItsLines)
{
    struct Case {
        const char* name;
        std::function<QCoro::Task<OrderPtr>(TakingOrder&)> run;
        QStringList expected;
    };
    const QList<Case> cases{
        {"new: modified and unscheduled new lines",
         [](TakingOrder& t) { return t.sendNew(); },
         {"GET /v2/detailhistory/order/o-1", "runner #9 a,b (1 histories)", "packer #9 a,b",
          "POST /v2/details/send/new", "slip #57"}},
        {"unsent: everything not sent, no slip",
         [](TakingOrder& t) { return t.sendUnsent(); },
         {"GET /v2/detailhistory/order/o-1", "runner #9 a,b,d,e,f (1 histories)", "packer #9 a,b,d,e,f",
          "POST /v2/details/send/unsent"}},
        {"selected: the chosen lines whatever their status",
         [](TakingOrder& t) {
             SelectedOrderItem c, e;
             c.id = "c";
             e.id = "e";
             return t.sendSelected({e, c});
         },
         {"GET /v2/detailhistory/order/o-1", "runner #9 c,e (1 histories)", "packer #9 c,e", "POST /api/details/send",
          "slip #57"}},
        {"selected: only options chosen prints nothing and still sends",
         [](TakingOrder& t) {
             SelectedOrderItem m;
             m.id = "modifier-1";
             m.type = "modifier";
             return t.sendSelected({m});
         },
         {"POST /api/details/send", "slip #57"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        timeline.clear();
        hold(toGo("9"));
        testutil::runTask(c.run(*taking));
        EXPECT_EQ(timeline, c.expected);
    }
}

TEST_F(Sending, FailuresAndMissingAnswers)
{
    // A failing history still prints, as if the kitchen had nothing.
    historyFails = true;
    hold(toGo("9"));
    testutil::runTask(taking->sendNew());
    EXPECT_TRUE(timeline.contains("runner #9 a,b (0 histories)")) << timeline.join(" | ").toStdString();

    // A refused send of lines not printed before fails the operation after the tickets; the
    // state stays as it was.
    historyFails = false;
    timeline.clear();
    sendAnswer = FakeOrderServer::Answer::text(400, "refused");
    hold(toGo("9"));
    const OrderPtr before = held();
    EXPECT_TRUE(httptest::attempt(taking->sendNew()).failed());
    EXPECT_TRUE(timeline.contains("packer #9 a,b"));
    EXPECT_FALSE(timeline.join(" ").contains("slip"));
    EXPECT_EQ(held(), before);

    // A send answered without an order keeps the order sent from, and its slip still prints.
    timeline.clear();
    sendAnswer = FakeOrderServer::Answer::empty(204);
    hold(toGo("9"));
    testutil::runTask(taking->sendNew());
    EXPECT_EQ(timeline.last(), "slip #9");
    EXPECT_EQ(held()->detailList().size(), 6);

    // No slips when the store does not want them, nor for other order types.
    sendAnswer.reset();
    slips(false);
    timeline.clear();
    hold(toGo("9"));
    testutil::runTask(taking->sendNew());
    EXPECT_TRUE(timeline.contains("POST /v2/details/send/new"));
    EXPECT_FALSE(timeline.join(" ").contains("slip"));
}

TEST_F(Sending, SnapshotKeepsWhatTheKitchenHas)
{
    hold(toGo("9"));
    taking->takeSnapshotOfOrderDetails();
    EXPECT_FALSE(TakingOrder::getOrderDetailFromSnapshot("a")) << "new lines are not in the kitchen";
    EXPECT_FALSE(TakingOrder::getOrderDetailFromSnapshot("f")) << "no-print lines neither";
    EXPECT_TRUE(TakingOrder::getOrderDetailFromSnapshot("b"));
    EXPECT_TRUE(TakingOrder::getOrderDetailFromSnapshot("e")) << "held lines count";

    taking->takeSnapshotOfOrderDetails(QList<QString>{"a", "zz"});
    EXPECT_TRUE(TakingOrder::getOrderDetailFromSnapshot("a"))
        << "a partial snapshot takes the line whatever its status";
    EXPECT_TRUE(TakingOrder::getOrderDetailFromSnapshot("b")) << "and keeps the rest";
    EXPECT_FALSE(TakingOrder::getOrderDetailFromSnapshot("zz"));

    testutil::runTask(taking->sendNew());
    EXPECT_FALSE(TakingOrder::getOrderDetailFromSnapshot("b")) << "a full send replaces it with the answer's lines";
    EXPECT_TRUE(TakingOrder::getOrderDetailFromSnapshot("a"));
}

// ---- a send tried again ----

namespace {

// A first send, answered with `firstAnswer` (none: refused), the held order's lines then
// replaced by `linesAfter`, and a second send the server takes.
struct RetryCase {
    const char* name;
    std::optional<QByteArray> firstAnswer;
    QString linesAfter;
    QStringList runners;
};

class SendTriedAgain : public Sending, public ::testing::WithParamInterface<RetryCase> {
protected:
    QStringList runnerTickets() const { return timeline.filter(QStringLiteral("runner ")); }
};

const QString kSentAB = line("a", "sent") + "," + line("b", "sent");

const RetryCase kRetryCases[] = {
    {"the same lines after a refused send: their tickets printed already",
     std::nullopt,
     kLines,
     {"runner #9 a,b (1 histories)"}},
    {"a line changed after a refused send prints again",
     std::nullopt,
     QString(kLines).replace(line("b", "modified"), line("b", "modified", R"("note":"no ice")")),
     {"runner #9 a,b (1 histories)", "runner #9 b (1 histories)"}},
    {"a line added after a refused send is the only new ticket",
     std::nullopt,
     kLines + "," + line("g", "new"),
     {"runner #9 a,b (1 histories)", "runner #9 g (1 histories)"}},
    {"lines the server marked sent print again when they change",
     orderJson("o-1", kSentAB, R"("orderNumber":"9")"),
     kLines,
     {"runner #9 a,b (1 histories)", "runner #9 a,b (1 histories)"}},
};

}  // namespace

TEST_P(SendTriedAgain, PrintsRunnerTicketsOnlyForLinesWithoutOne)
{
    const RetryCase& c = GetParam();
    sendAnswer = c.firstAnswer ? FakeOrderServer::Answer::json(200, *c.firstAnswer)
                               : FakeOrderServer::Answer::text(400, "refused");
    hold(toGo("9"));
    EXPECT_EQ(httptest::attempt(taking->sendNew()).failed(), !c.firstAnswer);

    sendAnswer.reset();
    hold(order("o-1", c.linesAfter, R"("orderType":"to go","orderNumber":"9")"));
    EXPECT_FALSE(httptest::attempt(taking->sendNew()).failed());
    EXPECT_EQ(runnerTickets(), c.runners);
    EXPECT_EQ(timeline.filter("POST /v2/details/send/new").size(), 2) << "each attempt still asks the server";
}

INSTANTIATE_TEST_SUITE_P(Sending, SendTriedAgain, ::testing::ValuesIn(kRetryCases),
                         [](const ::testing::TestParamInfo<RetryCase>& info) {
                             std::string name = info.param.name;
                             std::replace_if(
                                 name.begin(), name.end(), [](char ch) { return !std::isalnum(uchar(ch)); }, '_');
                             return name;
                         });

// ---- delayed sending ----

TEST_F(TakingOrderTest, DelaySendPostsTheRowsAndOnlyAnOrderAnswerReplacesTheState)
{
    hold(order("o-1", R"({"id":"a","menuItemID":1,"quantity":2,"sendStatus":"new"})"));
    DelaySendReq row;
    row.detailId = "a";
    row.quantity = 2;
    row.name = "Wings";
    const DelaySendReq held15 = row.withDelay(15);

    server.setFallback(FakeOrderServer::Answer::json(
        200, orderJson("o-1", R"({"id":"a","menuItemID":1,"quantity":2,"sendStatus":"hold"})")));
    const OrderPtr answered = testutil::runTask(taking->delaySend({held15, row.held()})).value_or(nullptr);
    ASSERT_TRUE(answered);
    EXPECT_EQ(answered->detailList().first().sendStatus, "hold");
    EXPECT_EQ(held(), answered);
    EXPECT_EQ(lastCall().method, "POST");
    EXPECT_EQ(lastCall().rawPath, "/v2/details/delay-send");
    EXPECT_EQ(
        Json::parse(lastCall().body.toStdString()),
        Json::parse(R"([{"delayTime":15,"delayType":null,"detailId":"a","quantity":2,"name":"Wings","isDirty":true},
                              {"delayTime":null,"delayType":"hold","detailId":"a","quantity":2,"name":"Wings","isDirty":true}])"));
    EXPECT_EQ(relay->shown.last(), "o-1") << "mirrored like every change";

    // An empty list is posted all the same; answers without an order leave the state alone.
    for (const auto& answer : {FakeOrderServer::Answer::empty(204), FakeOrderServer::Answer::text(500, "Oops")}) {
        SCOPED_TRACE(answer.status);
        server.setFallback(answer);
        EXPECT_TRUE(httptest::attempt(taking->delaySend({})).failed());
        EXPECT_EQ(lastCall().body, "[]");
        EXPECT_EQ(held(), answered);
    }
}
