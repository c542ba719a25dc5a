// The stand-in order server as a terminal meets it: the demo's money, one terminal's lock at a
// time, its faults per path and per nth request, and the event channel on the same port with
// the notifications it raises.

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QHostAddress>
#include <QTcpSocket>
#include <QWebSocket>

#include <nlohmann/json.hpp>

#include "extensions/cents.h"
#include "services/events/event_frame.h"
#include "standin_call_fixture.h"
#include "support/standin_order_server.h"
#include "support/test_util.h"

namespace {

using StandinOrderServerTest = standintest::StandinCallTest;
using standintest::Answer;

TEST_F(StandinOrderServerTest, LinesAndPaymentsAreTheDemosMoney)
{
    const QString id = orderOfTwoDishes("till-1");
    const Answer held = call("GET", QStringLiteral("/api/order"), "till-1");
    ASSERT_EQ(held.status, 200);
    // 6.95 + 8.95, each line's tax at 8.875 % to the cent: 0.62 + 0.79.
    EXPECT_EQ(cents(held.body, "subtotalAmount"), 1590);
    EXPECT_EQ(cents(held.body, "totalTaxAmount"), 141);
    EXPECT_EQ(cents(held.body, "totalAmount"), 1731);
    ASSERT_EQ(held.body["taxList"].size(), 1u);
    EXPECT_EQ(held.body["taxList"][0].value("name", std::string()), "Tax");
    EXPECT_DOUBLE_EQ(held.body["taxList"][0].value("taxRate", 0.0), 8.875);

    // Five dollars off, then twenty dollars cash: paid, with the change.
    EXPECT_EQ(call("POST",
                   QStringLiteral("/api/order/discount?staff=Manager&discount_name=Five&discount_type=amount&value=5"),
                   "till-1")
                  .status,
              200);
    const Answer paid = call("POST", QStringLiteral("/v2/payment/cash?paid_amount=20"), "till-1");
    ASSERT_EQ(paid.status, 200);
    EXPECT_EQ(cents(paid.body, "totalAmount"), 1231);
    EXPECT_EQ(cents(paid.body, "changeAmount"), 769);
    EXPECT_EQ(paid.body.value("orderStatus", std::string()), "paid");
    EXPECT_EQ(standin.order(id)->paymentList.size(), 1);
}

TEST_F(StandinOrderServerTest, AnOrderIsHeldByOneTerminalAtATime)
{
    const QString id = orderOfTwoDishes("till-1");
    const Answer refused = call("GET", QStringLiteral("/api/order/lock/") + id, "till-2");
    EXPECT_EQ(refused.status, 400);
    EXPECT_EQ(refused.body.value("message", std::string()), StandinOrderServer::kLockedMessage);
    EXPECT_EQ(standin.heldBy(id), "till-1");
    EXPECT_EQ(call("GET", QStringLiteral("/api/order/unlock"), "till-1").status, 200);
    const Answer taken = call("GET", QStringLiteral("/api/order/lock/") + id, "till-2");
    EXPECT_EQ(taken.status, 200);
    EXPECT_EQ(QString::fromStdString(taken.body.value("id", std::string())), id);
    EXPECT_EQ(standin.heldBy(id), "till-2");
    // Nothing held by the first terminal any more.
    EXPECT_EQ(call("GET", QStringLiteral("/api/order"), "till-1").status, 204);
}

struct FaultRow {
    const char* name;
    StandinOrderServer::Fault::Kind kind;
    int status;  // 0: no answer
    bool whole;  // the answer's body arrives whole
    bool acted;  // the payment is kept
};
void PrintTo(const FaultRow& row, std::ostream* out)
{
    *out << row.name;
}

class StandinFaultTest : public StandinOrderServerTest, public ::testing::WithParamInterface<FaultRow> {};

TEST_P(StandinFaultTest, TheNthRequestOfThePathMeetsTheFaultAndTheNextDoesNot)
{
    const FaultRow row = GetParam();
    const QString id = orderOfTwoDishes("till-1");
    standin.addFault({row.kind, "/v2/payment/cash", 1, 300});
    const Answer first = call("POST", QStringLiteral("/v2/payment/cash?paid_amount=5"), "till-1");
    EXPECT_EQ(first.status, row.status);
    EXPECT_EQ(first.whole, row.whole);
    if (row.kind == StandinOrderServer::Fault::Kind::Late) {
        EXPECT_GE(first.ms, 300);
    }
    EXPECT_EQ(standin.order(id)->paymentList.size(), row.acted ? 1 : 0);
    // The second of the path is answered as usual.
    const Answer second = call("POST", QStringLiteral("/v2/payment/cash?paid_amount=5"), "till-1");
    EXPECT_EQ(second.status, 200);
    EXPECT_EQ(standin.order(id)->paymentList.size(), row.acted ? 2 : 1);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, StandinFaultTest,
    ::testing::Values(FaultRow{"Late", StandinOrderServer::Fault::Kind::Late, 200, true, true},
                      FaultRow{"DropAfterActing", StandinOrderServer::Fault::Kind::DropAfterActing, 0, false, true},
                      FaultRow{"ServerError", StandinOrderServer::Fault::Kind::ServerError, 500, true, false},
                      FaultRow{"CutAfterActing", StandinOrderServer::Fault::Kind::CutAfterActing, 200, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

// The event channel shares the order port: a change is told there, encrypted with the key.
TEST_F(StandinOrderServerTest, AChangeIsToldOnTheEventChannelOfTheSamePort)
{
    QWebSocket socket;
    QStringList frames;
    QObject::connect(&socket, &QWebSocket::textMessageReceived, &socket, [&](const QString& text) { frames << text; });
    socket.open(QUrl(QStringLiteral("ws://127.0.0.1:%1/ws/till-2").arg(standin.port())));
    ASSERT_TRUE(testutil::waitUntil([&] { return socket.state() == QAbstractSocket::ConnectedState; }));
    const QString id = orderOfTwoDishes("till-1");
    ASSERT_TRUE(testutil::waitUntil([&] { return frames.size() >= 3; })) << frames.size();
    const UDPNotification event = eventframe::decodeFrame(frames.last(), standin.eventKey());
    EXPECT_EQ(event.UpdateType, "ORDER_SAVED");
    EXPECT_EQ(eventframe::decodeData(event.Data), id);
    socket.close();
}

// A terminal's notification is kept, answered with its id, and raised on the event channel as an
// event of its kind for the terminals it names.
TEST_F(StandinOrderServerTest, ANotificationIsRaisedAsAnEventForItsTerminals)
{
    QWebSocket socket;
    QStringList frames;
    QObject::connect(&socket, &QWebSocket::textMessageReceived, &socket, [&](const QString& text) { frames << text; });
    socket.open(QUrl(QStringLiteral("ws://127.0.0.1:%1/ws/till-2").arg(standin.port())));
    ASSERT_TRUE(testutil::waitUntil([&] { return socket.state() == QAbstractSocket::ConnectedState; }));
    const Json body{{"title", "STOP_NOTIFICATION_SOUND"},
                    {"description", nullptr},
                    {"orderID", nullptr},
                    {"playSound", false},
                    {"posIDs", {"till-2"}},
                    {"notificationType", "STOP_NOTIFICATION_SOUND"}};
    const Answer sent = call("POST", QStringLiteral("/v2/notification"), "till-1", body);
    ASSERT_EQ(sent.status, 200);
    EXPECT_EQ(sent.body.value("id", std::string()), "1");
    ASSERT_EQ(standin.notifications().size(), 1);
    EXPECT_EQ(standin.notifications().first(), body);
    ASSERT_TRUE(testutil::waitUntil([&] { return !frames.isEmpty(); }));
    const UDPNotification event = eventframe::decodeFrame(frames.last(), standin.eventKey());
    EXPECT_EQ(event.UpdateType, "STOP_NOTIFICATION_SOUND");
    EXPECT_EQ(event.Targets, QList<QString>{QStringLiteral("till-2")});
    EXPECT_EQ(call("POST", QStringLiteral("/v2/notification"), "till-1", Json("not a notification")).status, 400);
    EXPECT_EQ(standin.notifications().size(), 1);
    socket.close();
}

}  // namespace
