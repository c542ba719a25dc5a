// What the orders overview does with the action chosen in an order's preview: the lock, each
// action's permission and requests, and whether the order is released or handed on locked; the
// card reversal of a void, the house-account refund and the reopen.

#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>

#include "services/cloud/cloud_client.h"
#include "services/http/api_service/pax_api/pax_api.h"
#include "support/fake_cloud.h"
#include "support/fake_pax_terminal.h"
#include "ui/general/landscape_pos/widgets/delete_reason_view.h"
#include "ui/general/landscape_pos/widgets/dialogs/combine_order_dialog.h"
#include "ui/general/landscape_pos/widgets/order_preview/order_preview.h"
#include "ui/general/landscape_pos/widgets/tip_adjust_dialog.h"
#include "ui/shared_widgets/layout_helpers.h"
#include "ui/shared_widgets/notice_dialogs.h"
#include "ui/shared_widgets/status_alerts.h"
#include "ui_orders_overview/orders_overview_fixture.h"
#include "utils/translator.h"

using namespace overviewtest;

namespace {

// The order as the server holds it, as opposed to the short list entry of row(). It has the id o1
// and a single line; `unsent` makes that line "new" instead of "sent", which is what makes
// printing ask first. Tests pass payment lists in `extra`.
QJsonObject heldOrder(const QString& status, bool unsent = false, const QString& server = "Ann", QJsonObject extra = {})
{
    const QJsonValue line = LineJson("d1").set("menuItemId", 10).quantity(1).status(unsent ? "new" : "sent");
    return OrderJson("o1").type("to go").status(status).number("1").server(server).phone("5550102").lines({line}).merge(
        extra);
}

}  // namespace

class PreviewActions : public OverviewTest {
protected:
    // The overview with o1 on the grid; the tile tapped and the preview answered with `action`
    // (none: closed without a choice).
    void choose(std::optional<OrderPreviewAction> action, const QJsonObject& order, const QString& staff = "Ann")
    {
        // The list entry takes its status from the held order, so tile and order agree.
        rows = {row("o1", order.value("orderStatus").toString())};
        orders["o1"] = order;
        openOverview(staff);
        ASSERT_TRUE(click("PreviewOrder-o1"));
        Overlay* preview = waitForOverlay(QStringLiteral("OrderPreview"));
        ASSERT_NE(preview, nullptr);
        // Forgets the requests of opening the window and the preview, so later counts hold only
        // what the chosen action brings about. The fake cloud and the terminal keep their own
        // records, which this leaves alone.
        server.clear();
        if (action)
            ASSERT_TRUE(answerWith<OrderPreview>(QStringLiteral("OrderPreview"), OrderPreviewResult(*action)));
        else
            preview->finish();
        // The lock is asked for once the preview has closed, whatever was chosen in it, so a test
        // goes on from a locked order.
        ASSERT_TRUE(waitForRequest("GET /api/order/lock/o1"));
    }
    bool released() { return waitForRequest("GET /api/order/unlock"); }
    bool kept()
    {
        // A request that must not come cannot be waited for, so the event loop is run until it is
        // idle and the log is looked at then.
        testutil::waitUntilIdle();
        return count("GET /api/order/unlock") == 0;
    }
    // Closes the open passcode gate without anyone.
    void refuseGate()
    {
        ASSERT_TRUE(gatetest::gateAsks(*window));
        gatetest::openGate(*window)->finish();
    }
};

TEST_F(PreviewActions, ClosingThePreviewStillLocksAndReleases)
{
    // choose has already seen the lock, so what is left to prove is that it is given back.
    choose(std::nullopt, heldOrder("open"));
    EXPECT_TRUE(released());
    EXPECT_EQ(currentPath(), "/orders-overview");
}

// One action on an order of the given status. `released` false means the order is handed on to the
// opened page still locked; true means the overview must unlock it itself.
struct ActionCase {
    const char* what;
    OrderPreviewAction action;
    const char* status;
    const char* route;  // where it ends
    bool released;
};
std::ostream& operator<<(std::ostream& os, const ActionCase& c)
{
    return os << c.what;
}

class PreviewAction : public PreviewActions, public ::testing::WithParamInterface<ActionCase> {};

TEST_P(PreviewAction, EndsWhereItShould)
{
    const ActionCase& c = GetParam();
    choose(c.action, heldOrder(c.status));
    // The route comes first: kept() asked before the page changed could pass merely because
    // nothing had happened yet.
    ASSERT_TRUE(waitForRoute(QString::fromLatin1(c.route))) << currentPath().toStdString();
    if (c.released)
        EXPECT_TRUE(released()) << requests().join(" | ").toStdString();
    else
        EXPECT_TRUE(kept()) << requests().join(" | ").toStdString();
}

// Leaving the overview is not the same as handing the order on: load and pay keep the lock for the
// next page, while the customer page opens with the order released. A load of a paid order opens
// no page, although Ann has every right, so the status decides there.
INSTANTIATE_TEST_SUITE_P(
    Actions, PreviewAction,
    ::testing::Values(
        ActionCase{"load opens order entry locked", OrderPreviewAction::load, "open", "/taking-order", false},
        ActionCase{"load of an order paid meanwhile", OrderPreviewAction::load, "paid", "/orders-overview", true},
        ActionCase{"pay opens the payment page locked", OrderPreviewAction::pay, "open", "/payment", false},
        ActionCase{"customer opens the customer page", OrderPreviewAction::customer, "open", "/customer", true}),
    [](const auto& info) { return std::to_string(info.index); });

struct RefusedCase {
    const char* what;
    OrderPreviewAction action;
};
std::ostream& operator<<(std::ostream& os, const RefusedCase& c)
{
    return os << c.what;
}

class RefusedPermission : public PreviewActions, public ::testing::WithParamInterface<RefusedCase> {};

// Bob holds no right: every action asks for a passcode; closing the gate releases the order.
TEST_P(RefusedPermission, ReleasesTheOrder)
{
    // bobRights is left empty, and the order is Ann's, not Bob's.
    choose(GetParam().action, heldOrder("open", false, "Ann"), "Bob");
    refuseGate();
    // The lock was taken before the permission was asked for, so a refusal has to give it back or
    // the order would stay locked.
    EXPECT_TRUE(released()) << requests().join(" | ").toStdString();
    EXPECT_EQ(currentPath(), "/orders-overview");
}

// Print is not among them, as it goes by a right without asking for a passcode, which a test
// further down shows.
INSTANTIATE_TEST_SUITE_P(Actions, RefusedPermission,
                         ::testing::Values(RefusedCase{"load", OrderPreviewAction::load},
                                           RefusedCase{"pay", OrderPreviewAction::pay},
                                           RefusedCase{"void", OrderPreviewAction::void_order},
                                           RefusedCase{"reopen", OrderPreviewAction::reopen},
                                           RefusedCase{"tip", OrderPreviewAction::tip},
                                           RefusedCase{"customer", OrderPreviewAction::customer},
                                           RefusedCase{"combine", OrderPreviewAction::combine}),
                         [](const auto& info) { return std::to_string(info.index); });

TEST_F(PreviewActions, TheOrdersServerNeedsOnlyTakeOrderToLoadIt)
{
    // Must be filled before choose, which applies the store.
    bobRights = rights({"takeOrder"});
    // The server named on the order is the one signed in, and that is why fullAccessOrder is not
    // needed.
    choose(OrderPreviewAction::load, heldOrder("open", false, "Bob"), "Bob");
    EXPECT_TRUE(waitForRoute("/taking-order"));
    // Asked after order entry has opened, when a gate would already have stood in the way.
    EXPECT_FALSE(gatetest::gateAsks(*window));
}

TEST_F(PreviewActions, SomeoneElsesOrderNeedsFullAccessToo)
{
    bobRights = rights({"takeOrder"});
    // The same single right as in the test before; only the server of the order differs.
    choose(OrderPreviewAction::load, heldOrder("open", false, "Ann"), "Bob");
    ASSERT_TRUE(gatetest::gateAsks(*window));
    // Her passcode brings the fullAccessOrder that Bob lacks, and the load goes on from where it
    // waited.
    enterPasscode("1111");  // Ann authorises
    // On failure this names the overlays still open, which tells what the action was waiting for.
    EXPECT_TRUE(waitForRoute("/taking-order")) << [&] {
        QStringList names;
        for (auto* o : window->overlays().overlays()) names << o->objectName();
        return names.join(",").toStdString();
    }();
    EXPECT_TRUE(kept());
}

TEST_F(PreviewActions, AnInvalidOrderOnPayShowsTheReasonAndStays)
{
    // The answer is a 200 even though the order may not be paid: the verdict lies in the reason in
    // the body and not in the HTTP status.
    answers.insert("/api/order/is-valid",
                   FakeOrderServer::Answer::json(200, compact(QJsonObject{{"reason", "Items not sent"}})));
    choose(OrderPreviewAction::pay, heldOrder("open"));
    EXPECT_NE(waitForOverlay("FailedAlert"), nullptr);
    EXPECT_TRUE(released());
    EXPECT_EQ(currentPath(), "/orders-overview");
}

TEST_F(PreviewActions, PrintWithUnsentLinesAnsweredNoPrintsOnlyWithTheRightAndNeverAsks)
{
    // takeOrder without printUnsentReceipt, the right that decides when unsent lines are not sent
    // first.
    bobRights = rights({"takeOrder"});
    choose(OrderPreviewAction::print, heldOrder("open", true, "Bob"), "Bob");
    // No means print without sending. Bob may not do that, so the action ends there and the order
    // goes back.
    ASSERT_TRUE(answer(QStringLiteral("ConfirmAlert"), QStringLiteral("ConfirmAlertNoButton")));
    EXPECT_TRUE(released());
    // Looked at only after the release, when the action is over and no gate can follow.
    EXPECT_FALSE(gatetest::gateAsks(*window)) << "no passcode is asked";
    EXPECT_EQ(count("POST /v2/details/send"), 0);
}

TEST_F(PreviewActions, PrintWithUnsentLinesAnsweredYesSendsThemFirst)
{
    // The single line is "new", so the question comes before anything is printed.
    choose(OrderPreviewAction::print, heldOrder("open", true));
    ASSERT_TRUE(answer(QStringLiteral("ConfirmAlert"), QStringLiteral("ConfirmAlertYesButton")));
    EXPECT_TRUE(waitForRequest("POST /v2/details/send")) << requests().join(" | ").toStdString();
    EXPECT_TRUE(released());
}

TEST_F(PreviewActions, AnEmptyCombineChoiceCombinesNothing)
{
    choose(OrderPreviewAction::combine, heldOrder("open"));
    // An empty list is a given answer and not a closed dialog, so the action has to check for it
    // before it sends anything.
    ASSERT_TRUE(answerWith<CombineOrderDialog>(QStringLiteral("CombineOrderDialog"), QList<SimpleOrder>{}));
    EXPECT_TRUE(released());
    // Counted after the release, so a combine request could no longer be on its way.
    EXPECT_EQ(count("POST /v2/order/combine"), 0);
}

TEST_F(PreviewActions, ACombineChoiceCombinesThenReleases)
{
    SimpleOrder other;
    other.id = "o2";
    choose(OrderPreviewAction::combine, heldOrder("open"));
    ASSERT_TRUE(answerWith<CombineOrderDialog>(QStringLiteral("CombineOrderDialog"), QList<SimpleOrder>{other}));
    EXPECT_TRUE(waitForRequest("POST /v2/order/combine")) << requests().join(" | ").toStdString();
    EXPECT_TRUE(released());
}

// ---- void and reopen ----

class VoidAction : public PreviewActions {
protected:
    // Voids reach two more parties, the card terminal and the cloud, and both are replaced by
    // fakes here. PreviewActions sets up the window side first.
    void SetUp() override
    {
        PreviewActions::SetUp();
        // The port and address exist only once a fake is running, so each start comes before its
        // override.
        ASSERT_TRUE(terminal.start());
        PaxApi::setPortForTesting(terminal.port());
        ASSERT_TRUE(cloud.start());
        cloud::setBaseUrlOverride(cloud::Host::BackOffice, cloud.url());
        cloud.setHandler([this](const FakeOrderServer::Request&) -> std::optional<FakeOrderServer::Answer> {
            // Read at the time of the request, so a test can still switch to refusing after SetUp.
            // The refusal is an answer with a non-zero code, not a failed connection.
            return cloudAccepts ? cloud.ok(true) : FakeCloud::envelope(1, nullptr, "refused");
        });
        // The reason marked as default is already chosen when the view opens, so confirmVoid needs
        // only OK.
        extraData =
            QJsonObject{{"voidReasons", QJsonArray{QJsonObject{{"id", 1}, {"name", "Mistake"}, {"default", true}}}}};
    }
    void TearDown() override
    {
        // Both overrides are static and outlive the fixture. Left in place, they would send later
        // tests to fakes that are gone.
        cloud::setBaseUrlOverride(cloud::Host::BackOffice, std::nullopt);
        PaxApi::setPortForTesting(0);
        PreviewActions::TearDown();
    }
    // Card transactions of the order, each with its own reference: cards(2) gives ref-1 with 1111
    // and ref-2 with 2222. cards(0) answers with an empty list, so there is nothing to reverse.
    // The terminal address leads to the fake through the port set in SetUp.
    void cards(int n)
    {
        QJsonArray list;
        for (int i = 1; i <= n; ++i)
            list.append(QJsonObject{{"posReferenceNumber", QStringLiteral("ref-%1").arg(i)},
                                    {"cardNum", QStringLiteral("%1").arg(i).repeated(4)},
                                    {"totalAmount", 10.0},
                                    {"creditTerminalType", "pax"},
                                    {"terminalIP", "127.0.0.1"},
                                    {"refNum", "77"}});
        answers.insert("/api/creditcard/transactions/order", FakeOrderServer::Answer::json(200, compact(list)));
    }
    // Confirms the void and takes the preselected reason.
    void confirmVoid()
    {
        ASSERT_TRUE(answer(QStringLiteral("ConfirmDialog"), QStringLiteral("ConfirmDialogYesButton")));
        QWidget* view = waitForOverlay(QStringLiteral("DeleteReasonView"));
        ASSERT_NE(view, nullptr);
        // Titled by its key's translation, its reasons across the dialog without a sideways bar.
        auto* title = view->findChild<QLabel*>(QStringLiteral("DeleteReasonViewTitle"));
        ASSERT_NE(title, nullptr);
        // The finished words are compared, so a title that showed its bare key would fail.
        EXPECT_EQ(title->text(), QStringLiteral("Delete Reason"));
        auto* list = view->findChild<QScrollArea*>(QStringLiteral("DeleteReasonViewList"));
        ASSERT_NE(list, nullptr);
        EXPECT_FALSE(list->horizontalScrollBar()->isVisible());
        // A bar that is switched off would be hidden even over content that is too wide; a maximum
        // of 0 shows that the content fits.
        EXPECT_EQ(list->horizontalScrollBar()->maximum(), 0);
        ASSERT_TRUE(answer(QStringLiteral("DeleteReasonView"), QStringLiteral("DeleteReasonViewOk")));
    }
    // Answers come from its script; where a test scripts none, the reversal goes through. Received
    // requests are kept in frames.
    FakePaxTerminal terminal;
    FakeCloud cloud;
    bool cloudAccepts = true;
};

TEST_F(VoidAction, TheFirstOfTwoCardsRefusedStopsEverything)
{
    cards(2);
    // One scripted answer, a decline for the first card, so a second frame would mean the void had
    // gone on after it.
    terminal.script.append({200, FakePaxTerminal::answerFrame({"0", "T01", "1.28", "100023", "DECLINE"})});
    // The house-account payment gives the void something it would refund if it carried on past the
    // cards.
    QJsonArray payments{QJsonObject{{"paymentType", "credit"}, {"paidAmount", 10.0}},
                        QJsonObject{{"paymentType", "house account"}, {"customerID", "c-9"}, {"paidAmount", 5.0}}};
    choose(OrderPreviewAction::void_order, heldOrder("paid", false, "Ann", {{"paymentList", payments}}));
    confirmVoid();
    // A longer wait than usual, since the exchange with the terminal comes before the alert.
    ASSERT_NE(waitForOverlay(QStringLiteral("FailedAlert"), 10000), nullptr) << requests().join(" | ").toStdString();
    // The release is the last step, so once it has been seen the counts below are final.
    ASSERT_TRUE(released()) << requests().join(" | ").toStdString();
    EXPECT_EQ(terminal.frames.size(), 1) << "the second card is not touched";
    EXPECT_EQ(count("POST /api/order/void"), 0);
    EXPECT_TRUE(cloud.requests().isEmpty()) << "no house-account refund after a failed reversal";
}

TEST_F(VoidAction, AHouseAccountOnlyOrderPostsOneRefundThenVoids)
{
    // No cards, so the void goes straight on to the house account.
    cards(0);
    // Two customers, 5.00 and 2.50, which must travel in a single request as an array of two.
    QJsonArray payments{QJsonObject{{"paymentType", "house account"}, {"customerID", "c-9"}, {"paidAmount", 5.0}},
                        QJsonObject{{"paymentType", "house account"}, {"customerID", "c-7"}, {"paidAmount", 2.5}}};
    choose(OrderPreviewAction::void_order, heldOrder("paid", false, "Ann", {{"paymentList", payments}}));
    confirmVoid();
    ASSERT_TRUE(waitForRequest("POST /api/order/void")) << requests().join(" | ").toStdString();
    EXPECT_TRUE(released());
    ASSERT_EQ(cloud.requests().size(), 1);
    const auto body = parse(cloud.requests().first().body);
    ASSERT_TRUE(body.is_array());
    EXPECT_EQ(body.size(), 2u) << "one refund per payment, posted together";
    // The name of the preselected reason goes along with the void.
    EXPECT_TRUE(requests().filter("POST /api/order/void").first().contains("Mistake"));
    EXPECT_TRUE(terminal.frames.isEmpty());
    // No alert is expected, so the wait is kept short; a full one would be spent on every run.
    EXPECT_EQ(waitForOverlay(QStringLiteral("FailedAlert"), 300), nullptr);
}

// The order server fails the void after the house account was refunded: staff are told what went
// back, and pressing Void again voids the order without refunding the house account twice.
TEST_F(VoidAction, VoidPressedAgainAfterTheOrderServerFailedRefundsTheHouseAccountOnce)
{
    cards(0);
    // The refund comes before the void, so this failure strikes when the money has already gone
    // back.
    answers.insert("/api/order/void", FakeOrderServer::Answer::json(500, R"({"message":"down"})"));
    QJsonArray payments{QJsonObject{{"paymentType", "house account"}, {"customerID", "c-9"}, {"paidAmount", 5.0}}};
    const QJsonObject paid = heldOrder("paid", false, "Ann", {{"paymentList", payments}});
    choose(OrderPreviewAction::void_order, paid);
    confirmVoid();
    QString said;
    // $5.00 is the amount refunded to the house account; staff need it, since the order itself is
    // still not void.
    EXPECT_TRUE(alertSaying(QStringLiteral("FailedAlert"), {QStringLiteral("$5.00")}, &said)) << said.toStdString();
    ASSERT_TRUE(released());
    ASSERT_EQ(cloud.requests().size(), 1);

    answers.remove("/api/order/void");
    // The same order with the same payment list: nothing in it tells that the refund was made. The
    // store and the window are set up again too, so the memory of the refund has to outlast both.
    choose(OrderPreviewAction::void_order, paid);
    confirmVoid();
    ASSERT_TRUE(waitForRequest("POST /api/order/void", 10000)) << requests().join(" | ").toStdString();
    EXPECT_TRUE(released());
    // The cloud's log was not cleared between the rounds, so 1 covers them both.
    EXPECT_EQ(cloud.requests().size(), 1) << "the house account is refunded once";
}

TEST_F(VoidAction, ARefusedHouseAccountRefundLeavesTheOrder)
{
    cards(0);
    cloudAccepts = false;
    QJsonArray payments{QJsonObject{{"paymentType", "house account"}, {"customerID", "c-9"}, {"paidAmount", 5.0}}};
    choose(OrderPreviewAction::void_order, heldOrder("paid", false, "Ann", {{"paymentList", payments}}));
    confirmVoid();
    ASSERT_TRUE(released());
    // Asked once and not tried again.
    EXPECT_EQ(cloud.requests().size(), 1);
    // Had the void gone on, the order would be void while the customer had not got the amount
    // back.
    EXPECT_EQ(count("POST /api/order/void"), 0);
}

// The page goes while the void waits for the order server: the order is still given back.
TEST_F(VoidAction, ThePageGoingWhileTheVoidRunsStillReleasesTheOrder)
{
    // The card lookup is the first request of the void; left unanswered, it holds the void before
    // the terminal or the house account is touched.
    answers.insert("/api/creditcard/transactions/order", FakeOrderServer::Answer::hang());
    choose(OrderPreviewAction::void_order, heldOrder("paid"));
    confirmVoid();
    ASSERT_TRUE(waitForRequest("GET /api/creditcard/transactions/order"));
    // Still locked at this point, so the release seen below can only come from the page going.
    EXPECT_EQ(count("GET /api/order/unlock"), 0);
    window->router().pop();
    // Qt puts off deleteLater until the event loop comes round to it; sending those events now
    // destroys what the pop has marked for deletion.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(released()) << requests().join(" | ").toStdString();
    // The void must not carry on without its page, neither on the terminal nor on the order
    // server.
    EXPECT_TRUE(terminal.frames.isEmpty());
    EXPECT_EQ(count("POST /api/order/void"), 0);
}

TEST_F(VoidAction, NoAtTheConfirmationReleasesAndTouchesNothing)
{
    // There is a card that could be reversed, so an idle terminal shows that No stopped the action
    // and not that there was nothing to do.
    cards(1);
    choose(OrderPreviewAction::void_order, heldOrder("paid"));
    ASSERT_TRUE(answer(QStringLiteral("ConfirmDialog"), QStringLiteral("ConfirmDialogNoButton")));
    EXPECT_TRUE(released());
    // The cards are not even looked up before the confirmation.
    EXPECT_EQ(count("GET /api/creditcard/transactions/order"), 0);
    EXPECT_TRUE(terminal.frames.isEmpty());
}

TEST_F(VoidAction, ReopenReversesTheCardsThenReopens)
{
    cards(1);
    // Once the terminal has reversed a card, the order server is told of it here; the answer
    // carries the reference and number that cards(1) gives to its only card.
    answers.insert(
        "/v2/creditcard/void",
        FakeOrderServer::Answer::json(200, compact(QJsonObject{{"posReferenceNumber", "ref-1"}, {"cardNum", "1111"}})));
    // The server answers with the order as it now stands, open again.
    answers.insert("/api/order/reopen", FakeOrderServer::Answer::json(200, compact(heldOrder("open"))));
    choose(OrderPreviewAction::reopen, heldOrder("paid"));
    ASSERT_TRUE(answer(QStringLiteral("ConfirmDialog"), QStringLiteral("ConfirmDialogYesButton")));
    ASSERT_TRUE(waitForRequest("POST /api/order/reopen", 10000)) << requests().join(" | ").toStdString();
    // One frame for the one card, and one record of it on the order server.
    EXPECT_EQ(terminal.frames.size(), 1);
    EXPECT_EQ(count("POST /v2/creditcard/void"), 1);
    EXPECT_TRUE(released());
}

// A reopen the order server does not take says so in a reopen's words, never a void's; one it
// takes says it is reopened.
TEST_F(VoidAction, AReopenSaysHowItEndedInItsOwnWords)
{
    // Three ways a reopen can end. A 400 is a clear no, so the alert says it did not happen; a 500
    // leaves the outcome unknown, so the alert asks staff to check.
    struct Case {
        const char* name;
        FakeOrderServer::Answer reopen;
        QString alert;
        QStringList said;
    } cases[] = {
        {"taken",
         FakeOrderServer::Answer::json(200, compact(heldOrder("open"))),
         QStringLiteral("SuccessfulAlert"),
         {Translator::tr(QStringLiteral("reopenSuccess"))}},
        {"refused",
         FakeOrderServer::Answer::json(400, R"({"message":"No."})"),
         QStringLiteral("FailedAlert"),
         {QStringLiteral("did not reopen the order")}},
        {"no answer",
         FakeOrderServer::Answer::json(500, R"({"message":"down"})"),
         QStringLiteral("FailedAlert"),
         {QStringLiteral("Check whether the order is reopened")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The window of the round before goes first, so an alert still open in it cannot be taken
        // for the one of this round.
        window.reset();
        cards(0);
        // Replaces the answer of the round before.
        answers.insert("/api/order/reopen", c.reopen);
        choose(OrderPreviewAction::reopen, heldOrder("paid"));
        ASSERT_TRUE(answer(QStringLiteral("ConfirmDialog"), QStringLiteral("ConfirmDialogYesButton")));
        QString said;
        EXPECT_TRUE(alertSaying(c.alert, c.said, &said))
            << said.toStdString() << " | " << requests().join(" | ").toStdString();
        // No, a reopen runs through the same steps as a void up to its last request, so a message
        // of the shared part could slip through here.
        EXPECT_FALSE(said.contains(QStringLiteral("void"))) << said.toStdString();
        EXPECT_TRUE(released());
    }
}

TEST_F(VoidAction, ACardVoidWithoutItsServerRecordStopsTheReopen)
{
    cards(1);
    // The terminal reverses the card, but the order server fails to take the record of it.
    answers.insert("/v2/creditcard/void", FakeOrderServer::Answer::empty(500));
    choose(OrderPreviewAction::reopen, heldOrder("paid"));
    ASSERT_TRUE(answer(QStringLiteral("ConfirmDialog"), QStringLiteral("ConfirmDialogYesButton")));
    ASSERT_NE(waitForOverlay(QStringLiteral("FailedAlert"), 10000), nullptr);
    EXPECT_TRUE(released());
    // Reopening now would leave an order whose card was given back without the server knowing, so
    // the action stops at the alert.
    EXPECT_EQ(count("POST /api/order/reopen"), 0);
}

// ---- tip ----

TEST_F(PreviewActions, ACardTipGoesToThatCardAndThePreviewOpensAgain)
{
    // Two credit payments, so the card has to be told by its reference.
    QJsonArray payments{QJsonObject{{"paymentType", "credit"}, {"posReferenceNumber", "ref-1"}, {"paidAmount", 10.0}},
                        QJsonObject{{"paymentType", "credit"}, {"posReferenceNumber", "ref-2"}, {"paidAmount", 20.0}}};
    choose(OrderPreviewAction::tip, heldOrder("paid", false, "Ann", {{"paymentList", payments}}));
    TipAdjustDialogResult tip;
    tip.amount = 3.5;
    // The reference sends the tip to a card, here the second one; a result without it takes the
    // cash path, as in the last test.
    tip.posReferenceNumber = "ref-2";
    ASSERT_TRUE(answerWith<TipAdjustDialog>(QStringLiteral("TipAdjustDialog"), tip));
    ASSERT_TRUE(waitForRequest("POST /v2/creditcard/tip/adjust")) << requests().join(" | ").toStdString();
    ASSERT_NE(waitForOverlay(QStringLiteral("OrderPreview")), nullptr) << "the same order again";
    // The preview is open again by now, so an unlock between the two rounds would already be in
    // the log.
    EXPECT_EQ(count("GET /api/order/unlock"), 0) << "not released before the new round";
    // Closed without a choice, which ends the rounds; another tip would open the preview once
    // more.
    waitForOverlay(QStringLiteral("OrderPreview"))->finish();
    // The new round asks for the lock again. choose cleared the log before the first lock, so the
    // two add up to 2.
    ASSERT_TRUE(testutil::waitUntil([&] { return count("GET /api/order/lock/o1") == 2; }));
    EXPECT_TRUE(released());
}

TEST_F(PreviewActions, ACashTipGoesToTheHeldOrder)
{
    // The held order has no payment list, so there is no card the tip could go to.
    choose(OrderPreviewAction::tip, heldOrder("paid"));
    TipAdjustDialogResult tip;
    // posReferenceNumber stays unset, which makes this a cash tip with a request of its own.
    tip.amount = 2;
    ASSERT_TRUE(answerWith<TipAdjustDialog>(QStringLiteral("TipAdjustDialog"), tip));
    EXPECT_TRUE(waitForRequest("POST /v2/payment/adjust/cash-tips")) << requests().join(" | ").toStdString();
}
