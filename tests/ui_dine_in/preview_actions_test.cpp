// What the dine-in page does with the action chosen in a table's order preview: the lock, the
// ownership check, the action's requests, and whether the order is released or kept.

#include <QAbstractButton>

#include <algorithm>
#include <functional>

#include "services/http/api_service/pax_api/pax_api.h"
#include "support/fake_pax_terminal.h"
#include "ui/general/landscape_pos/widgets/input/input_dialogs.h"
#include "ui/general/landscape_pos/widgets/order_preview/order_preview.h"
#include "ui/shared_widgets/notice_dialogs.h"
#include "ui/shared_widgets/status_alerts.h"
#include "ui_dine_in/dine_in_fixture.h"

using namespace dineintest;

namespace {

using Action = OrderPreviewDineinActionButton;

// Answers a table's order preview with one action and follows what the page does next.
// PreviewAction::choose seats order o1 at T1, signs Ann in, hands the preview its result and
// returns once the lock request is seen, so each test starts from a locked order. The table of
// ActionCase rows covers actions that need no further dialog; the separate tests walk through the
// gate, staff, guest count and void dialogs. VoidAction adds a fake card terminal and two card
// payments. Whether an unlock request follows tells if the order was released or kept.
struct ActionCase {
    const char* what;
    Action action;
    const char* status;   // the order's status
    bool unsentLine;      // a line not sent yet
    const char* request;  // the action's request ("" none)
    const char* route;    // the route at the end
    // True means an unlock request must arrive; false means the page must come to rest without
    // one.
    bool released;
};

// GoogleTest uses this to print the parameter by its description instead of as raw bytes.
std::ostream& operator<<(std::ostream& os, const ActionCase& c)
{
    return os << c.what;
}

QJsonObject orderJson(const QString& status, bool unsent, const QString& server = "Ann")
{
    // The single line is "new" when unsent and "sent" otherwise; this is what separates the two
    // split cases.
    const QJsonValue line = LineJson("d1").set("menuItemId", 10).quantity(1).status(unsent ? "new" : "sent");
    return OrderJson("o1").type("stay").status(status).table("T1").server(server).lines({line});
}

}  // namespace

// The class serves TEST_P and TEST_F alike. GetParam works only in the TEST_P test, so choose
// takes its action and order as arguments.
class PreviewAction : public DineInTest, public ::testing::WithParamInterface<ActionCase> {
protected:
    // Ann's table T1 with its one order o1; the preview answered with `action`.
    void choose(Action action, const QJsonObject& order)
    {
        // The party's entry stays "sent" in every case; the status under test is in the full order
        // stored on the next line.
        parties["T1"] = QJsonArray{party("p1", {partyOrder("o1", "sent")})};
        orders["o1"] = order;
        openFloor("dinein");
        ASSERT_TRUE(counterpostest::signInAs(window->container(), "Ann"));
        ASSERT_TRUE(tapTable(QStringLiteral("TableButton_T1")));
        ASSERT_NE(waitForOverlay(QStringLiteral("OrderPreview")), nullptr);
        // Cleared before the preview is answered, so lock, unlock and action requests counted
        // later all come from the action.
        server.clear();
        ASSERT_TRUE(answerWith<OrderPreview>(QStringLiteral("OrderPreview"), OrderPreviewResult(action)));
        // Every action asks for the lock first, even load on a paid order, which then goes no
        // further.
        ASSERT_TRUE(waitForRequest("GET /api/order/lock/o1"));
    }
};

TEST_P(PreviewAction, LocksActsAndReleasesOrKeeps)
{
    const ActionCase& c = GetParam();
    choose(c.action, orderJson(c.status, c.unsentLine));
    // An empty request string marks a case without a request of its own, and the wait is skipped.
    if (*c.request) ASSERT_TRUE(waitForRequest(QString::fromLatin1(c.request))) << requests().join(" | ").toStdString();
    ASSERT_TRUE(waitForRoute(QString::fromLatin1(c.route)));
    if (c.released) {
        EXPECT_TRUE(waitForRequest("GET /api/order/unlock"))
            << requests().join(" | ").toStdString() << " top: "
            << (window->overlays().top() ? window->overlays().top()->objectName().toStdString() : std::string("none"));
    } else {
        // That no unlock was sent can be checked only once the page has nothing left to do.
        ASSERT_TRUE(testutil::waitUntilIdle());
        EXPECT_EQ(count("GET /api/order/unlock"), 0) << requests().join(" | ").toStdString();
    }
}

// Split appears twice: with everything sent it goes to /split-check and keeps the lock, with a new
// line it stays on /dine-in and releases. Tests are named by index because the descriptions
// contain spaces, which GoogleTest does not accept in names.
INSTANTIATE_TEST_SUITE_P(
    Actions, PreviewAction,
    ::testing::Values(ActionCase{"load opens the order", Action::load, "open", false, "", "/taking-order", false},
                      ActionCase{"load on a paid order does nothing", Action::load, "paid", false, "", "/dine-in",
                                 false},
                      ActionCase{"send sends the new lines", Action::send, "open", true, "POST /v2/details/send/new",
                                 "/dine-in", true},
                      ActionCase{"clear table with a party", Action::clearTable, "open", false,
                                 "POST /v2/party/clear?party_id=p1", "/dine-in", false},
                      ActionCase{"split with everything sent", Action::split, "open", false, "", "/split-check", false},
                      ActionCase{"split with unsent lines", Action::split, "open", true, "", "/dine-in", true},
                      ActionCase{"check prints and asks the check", Action::check, "open", false,
                                 "POST /v2/party/check-requested", "/dine-in", true},
                      ActionCase{"print does the same", Action::print, "open", false, "POST /v2/party/check-requested",
                                 "/dine-in", true}),
    [](const auto& info) { return std::to_string(info.index); });

TEST_F(PreviewAction, SomeoneElsesOrderNeedsFullAccess)
{
    parties["T1"] = QJsonArray{party("p1", {partyOrder("o1", "sent")})};
    orders["o1"] = orderJson("open", false, "Ann");
    openFloor("dinein");
    // Ann owns the order and Bob signs in, so this test repeats the steps of choose, which would
    // sign Ann in.
    ASSERT_TRUE(counterpostest::signInAs(window->container(), "Bob"));
    ASSERT_TRUE(tapTable(QStringLiteral("TableButton_T1")));
    ASSERT_NE(waitForOverlay(QStringLiteral("OrderPreview")), nullptr);
    server.clear();
    ASSERT_TRUE(answerWith<OrderPreview>(QStringLiteral("OrderPreview"), OrderPreviewResult(Action::load)));
    ASSERT_TRUE(waitForRequest("GET /api/order/lock/o1"));
    // Bob lacks fullAccessOrder: a supervisor is asked; closing the gate stops with the order kept.
    ASSERT_TRUE(gatetest::gateAsks(*window));
    // Finishes the gate without a passcode, as if it had been closed.
    gatetest::openGate(*window)->finish();
    ASSERT_TRUE(testutil::waitUntilIdle());
    EXPECT_EQ(currentPath(), QStringLiteral("/dine-in"));
    // The lock was taken before the gate opened, and giving up at the gate doesn't release it.
    EXPECT_EQ(count("GET /api/order/unlock"), 0);
}

TEST_F(PreviewAction, ChangeServerAssignsTheChosenStaff)
{
    choose(Action::changeServer, orderJson("open", false));
    ASSERT_NE(waitForOverlay(QStringLiteral("SelectionDialog")), nullptr);
    // Option 1 is Bob, as the staff name in the request below shows.
    ASSERT_TRUE(pressInTop(QStringLiteral("SelectionDialogOption_1")));
    ASSERT_TRUE(pressInTop(QStringLiteral("SelectionDialogOkButton")));
    ASSERT_TRUE(waitForRequest("POST /api/order/staff?staff=Bob")) << requests().join(" | ").toStdString();
    EXPECT_TRUE(waitForRequest("GET /api/order/unlock"));
}

TEST_F(PreviewAction, SharingTheTableWithNoGuestsTypedSeatsOne)
{
    choose(Action::shareTable, orderJson("open", false));
    ASSERT_NE(waitForOverlay(QStringLiteral("NumberInputDialog")), nullptr);
    // Confirmed without pressing a digit: the blank count becomes guests=1 in the request that
    // creates the order.
    ASSERT_TRUE(pressInTop(QStringLiteral("NumberInputConfirmButton")));
    ASSERT_TRUE(waitForRequest("POST /api/order?"));
    EXPECT_TRUE(requests().filter("POST /api/order?").first().contains("guests=1"));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/taking-order")));
    // The order page sits directly on MainRoute; dine-in has no stack entry of its own.
    EXPECT_EQ(window->router().stackNames(), (QStringList{"MainRoute", "TakingOrderRoute"}));
    EXPECT_EQ(count("GET /api/order/unlock"), 0);
}

// ---- void ----

class VoidAction : public PreviewAction {
protected:
    void SetUp() override
    {
        PreviewAction::SetUp();
        // The terminal has to be running before its port is passed on.
        ASSERT_TRUE(terminal.start());
        PaxApi::setPortForTesting(terminal.port());
        // One reason is enough, since pickReason presses the entry with index 0.
        extraData = QJsonObject{{"voidReasons", QJsonArray{QJsonObject{{"id", 1}, {"name", "Mistake"}}}}};
        listCards();
    }
    // Kept apart from SetUp because one stop case replaces this answer and it has to be put back
    // afterwards.
    void listCards()
    {
        auto card = [](const char* ref, const char* number) {
            // Both cards name the pax type and the local address, so their voids reach the fake
            // terminal on the port set in SetUp.
            return QJsonObject{{"posReferenceNumber", ref},   {"cardNum", number},         {"totalAmount", 10.0},
                               {"creditTerminalType", "pax"}, {"terminalIP", "127.0.0.1"}, {"refNum", "77"}};
        };
        answers.insert(
            "/api/creditcard/transactions/order",
            FakeOrderServer::Answer::json(200, compact(QJsonArray{card("ref-1", "1111"), card("ref-2", "2222")})));
    }
    void TearDown() override
    {
        // The port is set on PaxApi itself and would outlast this test, so it goes back to 0.
        PaxApi::setPortForTesting(0);
        PreviewAction::TearDown();
    }
    // The reason asked in the overview's own dialog: its first reason chosen, then OK.
    bool pickReason()
    {
        if (!waitForOverlay(QStringLiteral("DeleteReasonView"))) return false;
        return pressInTop(QStringLiteral("DeleteReasonViewReason-0")) &&
               pressInTop(QStringLiteral("DeleteReasonViewOk"));
    }
    FakePaxTerminal terminal;
};

TEST_F(VoidAction, TheFirstOfTwoCardVoidsRefusedStopsTheVoid)
{
    // Only one answer is scripted, a decline for the first card's void.
    terminal.script.append({200, FakePaxTerminal::answerFrame({"0", "T01", "1.28", "100023", "DECLINE"})});
    choose(Action::void_order, orderJson("open", false));
    ASSERT_TRUE(answerWith<NoticeDialog>(QStringLiteral("NoticeDialog"), true));
    ASSERT_TRUE(pickReason());
    auto* alert = waitForOverlay(QStringLiteral("FailedAlert"), 10000);
    ASSERT_NE(alert, nullptr) << requests().join(" | ").toStdString();
    ASSERT_TRUE(waitForRequest("GET /api/order/unlock")) << requests().join(" | ").toStdString();
    // One frame for two cards: the refusal ends the run before the second void is sent.
    EXPECT_EQ(terminal.frames.size(), 1) << "the second card is not touched";
    // With a card refused, neither the order nor any card record may be changed on the server, yet
    // the lock is still released.
    EXPECT_EQ(count("POST /api/order/void"), 0);
    EXPECT_EQ(count("DELETE /api/creditcard"), 0);
}

// A void that stops without a terminal's refusal says where it stopped and what went back, never
// nothing; the bar tab's refusal names the cards voided before it.
TEST_F(VoidAction, EveryStopIsSaidWithTheCardsAlreadyVoided)
{
    // Both card voids get this same answer, although it names only ref-1 and 1111.
    const QJsonObject voided{{"POSReferenceNumber", "ref-1"}, {"cardNum", "1111"}, {"status", "Void"}};
    struct Case {
        const char* name;
        // Runs before the order is stored, so a case can change the order as well as the server's
        // answers.
        std::function<void(QJsonObject&)> arrange;
        QStringList said;  // pieces of the failure alert
        // Frames the terminal must have received: 0 when the card list fails, 2 when the stop
        // comes after both cards.
        int terminalVoids;
    } cases[] = {
        {"the card list cannot be read",
         [this](QJsonObject&) {
             answers.insert("/api/creditcard/transactions/order",
                            FakeOrderServer::Answer::json(500, R"({"message":"down"})"));
         },
         {"could not be read"},
         0},
        {"the order server keeps the order after the cards",
         [&](QJsonObject&) {
             answers.insert("/v2/creditcard/void", FakeOrderServer::Answer::json(200, compact(voided)));
             // Both cards are voided by the time the order server refuses, so the alert must name
             // 1111 and 2222.
             answers.insert("/api/order/void", FakeOrderServer::Answer::json(400, R"({"message":"locked"})"));
         },
         {"did not void the order", "1111", "2222"},
         2},
        {"the bar tab's pre-authorisation is not found",
         [&](QJsonObject& order) {
             answers.insert("/v2/creditcard/void", FakeOrderServer::Answer::json(200, compact(voided)));
             answers.insert("/v2/creditcard/transaction/auth-9",
                            FakeOrderServer::Answer::json(404, R"({"message":"none"})"));
             // This reference makes the page look up auth-9, which the answer above turns into a
             // 404. Again both cards have been voided by then.
             order["barTabAuthRef"] = "auth-9";
         },
         {"N/A", "1111", "2222"},
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        window.reset();
        // The terminal lives through the whole loop, so its frames are cleared for each case to be
        // counted alone.
        terminal.frames.clear();
        QJsonObject order = orderJson("open", false);
        c.arrange(order);
        choose(Action::void_order, order);
        ASSERT_TRUE(answerWith<NoticeDialog>(QStringLiteral("NoticeDialog"), true));
        ASSERT_TRUE(pickReason());
        QString said;
        // The alert's text comes back in said, so a mismatch shows what was really displayed.
        const bool told = alertSaying(QStringLiteral("FailedAlert"), c.said, &said);
        EXPECT_TRUE(told) << said.toStdString() << " | " << requests().join(" | ").toStdString();
        // The case is picked by its name, so renaming it in the table means renaming it here.
        if (std::string(c.name) == "the order server keeps the order after the cards")
            screenshot(QStringLiteral("dine_in_void_order_refused"));
        EXPECT_TRUE(waitForRequest("GET /api/order/unlock"));
        EXPECT_EQ(terminal.frames.size(), c.terminalVoids);
        // Takes back what the case arranged, so that its failure doesn't carry over into the next
        // one; listCards restores the two cards.
        answers.remove("/v2/creditcard/void");
        answers.remove("/api/order/void");
        answers.remove("/v2/creditcard/transaction/auth-9");
        listCards();
    }
}

TEST_F(VoidAction, RefusingTheConfirmationKeepsTheOrder)
{
    choose(Action::void_order, orderJson("open", false));
    ASSERT_TRUE(answerWith<NoticeDialog>(QStringLiteral("NoticeDialog"), false));
    ASSERT_TRUE(testutil::waitUntilIdle());
    EXPECT_EQ(count("GET /api/order/unlock"), 0);
    // The cards are not even looked up before the confirmation. The order stays locked, unlike a
    // void that stops after it.
    EXPECT_EQ(count("GET /api/creditcard/transactions/order"), 0);
    EXPECT_TRUE(terminal.frames.isEmpty());
}
