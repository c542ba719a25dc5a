/*
 * Runs the tip pool page against prepared server answers: the list and its detail pane, the share
 * column, deleting, the create and edit form, and paying a pool out. Tests prepare the pool list,
 * open the page through openPools(), tap, and then check both the widgets and the requests that
 * arrived. Answers are looked up when a request comes in, so a list replaced before the confirming
 * tap is what the following reload shows. Deleting and distributing need a signed-in member, so
 * tests that expect such a request sign in before opening the page.
 */
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPlainTextEdit>

#include "services/flows/money_posting.h"
#include "time_clock_fixture.h"
#include "ui/general/landscape_pos/pages/tip_pool_page/distribute_tip_pool_dialog.h"
#include "ui/general/landscape_pos/pages/tip_pool_page/tip_pool_page.h"
#include "ui/general/landscape_pos/widgets/tip_sharing/set_recipient_amount_dialog.h"
#include "ui/kit/load_state.h"

using timeclocktest::compact;
using timeclocktest::TimeClockTest;

namespace {

// Has no query part: the fixture's handler falls back to the bare path when no answer is set for
// the path with its query, so this key also serves the page's request with include_disabled.
const QString kPools = QStringLiteral("GET /v2/tippooling");

// Builds a pool as the server lists it. It carries no balance; the page derives that from the
// contributions, so {10, 10, 5} shows as "3 ( $25.00 )". The contributions come from Bo, one
// minute apart from 14:00:09 on.
QJsonObject pool(const QString& id, const QString& name, QList<double> amounts, bool enabled = true)
{
    QJsonArray contributions;
    int minute = 0;
    for (double a : amounts)
        contributions.append(
            QJsonObject{{"amount", a},
                        {"staff", "Bo"},
                        {"created", QStringLiteral("2026-03-05T14:%1:09").arg(minute++, 2, 10, QLatin1Char('0'))}});
    return QJsonObject{{"id", id},
                       {"name", name},
                       {"description", name + " tips"},
                       {"created", "2026-03-07T14:05:09"},
                       {"enabled", enabled},
                       {"contributions", contributions}};
}

}  // namespace

class TipPoolPageTest : public TimeClockTest {
protected:
    void SetUp() override
    {
        TimeClockTest::SetUp();
        openStore();
    }

    void openPools(const QJsonArray& pools)
    {
        // Set before the route is pushed, because opening the page sends the request.
        reply(kPools, pools);
        window->router().push("/tip-pool");
        ASSERT_TRUE(waitForRoute("/tip-pool"));
        // The route is reached before the list has arrived; without this wait a test could read
        // the pane while it is still loading.
        ASSERT_TRUE(testutil::waitUntil([&] { return !find<LoadState>("TipPoolListLoad")->isLoading(); }));
    }
    // The shares column of the shown pool, row by row.
    QStringList shares()
    {
        // Rows added to a shown list show from the event loop.
        testutil::waitUntil([&] {
            auto* first = find<QLabel>(QStringLiteral("TipPoolShare_0"));
            return first && first->isVisible();
        });
        QStringList out;
        for (int i = 0;; ++i) {
            auto* cell = find<QLabel>(QStringLiteral("TipPoolShare_%1").arg(i));
            // Stops at the first cell that is missing or hidden, so the result is the unbroken run
            // of visible rows from row 0.
            if (!cell || !cell->isVisible()) break;
            out << cell->text();
        }
        return out;
    }
    // Compares the text as well as the visibility, since the pane may still show the previously
    // chosen pool while a reload is under way.
    bool shownPool(const QString& name)
    {
        return testutil::waitUntil([&] {
            auto* label = find<QLabel>("TipPoolName");
            return label && label->isVisible() && label->text() == name;
        });
    }
};

TEST_F(TipPoolPageTest, WithoutPoolsTheListAndThePaneSaySo)
{
    openPools(QJsonArray{});
    EXPECT_EQ(labelText("TipPoolEmptyState"), "No tip pools");
    EXPECT_EQ(labelText("TipPoolSelectPool"), "Select a tip pool");
    // The page asks for disabled pools too, which is how one can appear in the list.
    EXPECT_EQ(lastQuery(kPools), "include_disabled=true");
}

TEST_F(TipPoolPageTest, TheFirstPoolShowsUntilAnotherIsChosen)
{
    openPools(QJsonArray{pool("tp-1", "Kitchen", {10, 10, 5}), pool("tp-2", "Bar", {}, false),
                         pool("tp-3", "Front of house", {12.5, 30})});
    ASSERT_TRUE(shownPool("Kitchen"));
    EXPECT_EQ(labelText("TipPoolDescription"), "Kitchen tips");
    // The server's 14:05:09 is shown on a twelve-hour clock, with no leading zeros in month, day
    // or hour.
    EXPECT_EQ(labelText("TipPoolCreated"), "3/7/2026 2:05:09 PM");
    EXPECT_EQ(labelText("TipPoolContributions"), "3 ( $25.00 )");
    EXPECT_TRUE(find("TipPoolDistributeButton")->isVisible());
    // A disabled pool is listed and shown like any other.
    picture("counter_tip_pool_page");
    ASSERT_TRUE(click("TipPoolListItem_1"));
    ASSERT_TRUE(shownPool("Bar"));
    EXPECT_EQ(labelText("TipPoolContributions"), "0 ( $0.00 )");
    EXPECT_EQ(labelText("TipPoolNoContributions"), "No contributions yet");
    // Bar is disabled and empty at once. The first distribution test covers an enabled pool that
    // loses the button when its balance reaches zero.
    EXPECT_FALSE(find("TipPoolDistributeButton")->isVisible());
}

// ---- the share of each contribution ----

struct ShareCase {
    QList<double> amounts;
    QStringList shares;
};

// Takes the shares through the whole page, from the server's contributions to the visible cells;
// the rounding itself is checked further down on shareText().
class ShareTest : public TipPoolPageTest, public ::testing::WithParamInterface<ShareCase> {};

TEST_P(ShareTest, SharesAreRoundedWholePercentsOfTheBalance)
{
    const ShareCase& c = GetParam();
    openPools(QJsonArray{pool("tp-1", "Kitchen", c.amounts)});
    ASSERT_TRUE(shownPool("Kitchen"));
    EXPECT_EQ(shares(), c.shares);
}

// Shares are rounded one by one and need not add up to 100: three equal thirds give 99, while 1
// and 7 of 8 are 12.5% and 87.5% and give 13 and 88. Where the balance is zero, as with 5 and -5,
// there is nothing to divide by and a dash stands in.
INSTANTIATE_TEST_SUITE_P(Pools, ShareTest,
                         ::testing::Values(ShareCase{{10, 10, 5}, {"40%", "40%", "20%"}},
                                           ShareCase{{1, 1, 1}, {"33%", "33%", "33%"}},
                                           ShareCase{{1, 7}, {"13%", "88%"}}, ShareCase{{5, -5}, {"–", "–"}},
                                           ShareCase{{0, 0}, {"–", "–"}}));

TEST(TipPoolShare, HalvesRoundAwayFromZero)
{
    EXPECT_EQ(TipPoolDetail::shareText(12.5, 100), "13%");
    EXPECT_EQ(TipPoolDetail::shareText(-12.5, 100), "-13%");
    EXPECT_EQ(TipPoolDetail::shareText(33.33, 100), "33%");
    EXPECT_EQ(TipPoolDetail::shareText(1, 0), "–");
    // Exact halves in cents that a double quotient misses.
    EXPECT_EQ(TipPoolDetail::shareText(2.90, 20.00), "15%");
    // In cents this is 145 of 1000, exactly 14.5%, so it rounds to 15%. Worked out in doubles, the
    // quotient could land just below the half and give 14%.
    EXPECT_EQ(TipPoolDetail::shareText(1.45, 10.00), "15%");
    EXPECT_EQ(TipPoolDetail::shareText(-2.90, 20.00), "-15%");
    // A tiny share of a real balance reads 0%; the dash is for a balance of zero.
    EXPECT_EQ(TipPoolDetail::shareText(0.001, 20.00), "0%");
}

// ---- delete ----

struct DeleteCase {
    const char* what;
    // Becomes Kitchen's single contribution, so the case with 0 has a contribution but no money in
    // it.
    double balance;
    bool signedIn;
    const char* refusal;  // empty: the delete is confirmed and sent
};

class DeleteTest : public TipPoolPageTest, public ::testing::WithParamInterface<DeleteCase> {};

// Runs the delete up to the point the case expects: an alert with nothing sent, or a confirmed
// request followed by a reload of the list.
TEST_P(DeleteTest, OnlyAnEmptyPoolIsDeletedAndOnlyBySomebody)
{
    const DeleteCase& c = GetParam();
    if (c.signedIn) {
        ASSERT_TRUE(gatetest::signIn(*window, "Anne"));
    }
    // Bar is there so that the pane has a pool to move to once Kitchen is gone.
    openPools(QJsonArray{pool("tp-1", "Kitchen", {c.balance}), pool("tp-2", "Bar", {})});
    ASSERT_TRUE(shownPool("Kitchen"));
    reply("DELETE /v2/tippooling/tp-1", QJsonValue(true));
    ASSERT_TRUE(click("TipPoolDeleteButton"));
    // A refusal takes the place of the confirm dialog, so no question is asked and no request goes
    // out.
    if (*c.refusal) {
        EXPECT_EQ(alertText("FailedAlert"), c.refusal) << c.what;
        EXPECT_EQ(count("DELETE /v2/tippooling/tp-1"), 0) << c.what;
        return;
    }
    ASSERT_NE(waitForOverlay("ConfirmDialog"), nullptr);
    // Swapped in while the question is open, so the reload that follows the delete no longer lists
    // Kitchen.
    reply(kPools, QJsonArray{pool("tp-2", "Bar", {})});
    ASSERT_TRUE(answer("ConfirmDialog", "ConfirmDialogYesButton"));
    ASSERT_TRUE(waitForCall("DELETE /v2/tippooling/tp-1"));
    // The server is told who deleted the pool by nickname, whereas a distribution sends the staff
    // id.
    EXPECT_EQ(lastBody("DELETE /v2/tippooling/tp-1"), (QJsonObject{{"deletedBy", "Anne"}}));
    EXPECT_TRUE(shownPool("Bar")) << c.what;
}

// What counts is the balance, not the number of contributions: a pool whose one contribution is 0
// may go, and a single cent is enough to keep it.
INSTANTIATE_TEST_SUITE_P(Cases, DeleteTest,
                         ::testing::Values(DeleteCase{"balance 0", 0, true, ""},
                                           DeleteCase{"balance 0.01", 0.01, true,
                                                      "A tip pool with a balance cannot be deleted."},
                                           DeleteCase{"nobody signed in", 0, false,
                                                      "Please sign in first: the order server records who did this."}));

TEST_F(TipPoolPageTest, ANegativeAnswerDeletesNothing)
{
    ASSERT_TRUE(gatetest::signIn(*window, "Anne"));
    openPools(QJsonArray{pool("tp-1", "Kitchen", {})});
    ASSERT_TRUE(click("TipPoolDeleteButton"));
    ASSERT_TRUE(answer("ConfirmDialog", "ConfirmDialogNoButton"));
    // Waiting for the dialog to go means the count below is taken after the answer was handled.
    ASSERT_TRUE(testutil::waitUntil([&] { return window->overlays().overlays().isEmpty(); }));
    EXPECT_EQ(count("DELETE /v2/tippooling/tp-1"), 0);
}

TEST_F(TipPoolPageTest, ARefusedDeleteSaysSoAndKeepsThePool)
{
    ASSERT_TRUE(gatetest::signIn(*window, "Anne"));
    openPools(QJsonArray{pool("tp-1", "Kitchen", {})});
    replyStatus("DELETE /v2/tippooling/tp-1", 409);
    ASSERT_TRUE(click("TipPoolDeleteButton"));
    ASSERT_TRUE(answer("ConfirmDialog", "ConfirmDialogYesButton"));
    // Looks through the whole overlay stack for the message, so the check does not depend on which
    // overlay is on top.
    ASSERT_TRUE(testutil::waitUntil([&] {
        for (Overlay* o : window->overlays().overlays())
            if (auto* a = qobject_cast<StatusAlert*>(o); a && a->message() == "The tip pool was not deleted.")
                return true;
        return false;
    }));
    EXPECT_TRUE(shownPool("Kitchen"));
}

// ---- the form ----

TEST_F(TipPoolPageTest, ABlankNameIsRefusedUntilSomethingIsTyped)
{
    openPools(QJsonArray{});
    ASSERT_TRUE(click("TipPoolCreateButton"));
    ASSERT_NE(waitForOverlay("TipPoolFormDialog"), nullptr);
    EXPECT_EQ(labelText("TipPoolFormDialogTitle"), "Create Tip Pool");
    // Spaces alone count as no name, and submitting them shows the message without sending a
    // request.
    ASSERT_TRUE(type("TipPoolFormName", "   "));
    ASSERT_TRUE(click("TipPoolFormSubmit"));
    EXPECT_EQ(labelText("TipPoolFormNameRequired"), "Name is required");
    EXPECT_EQ(count("POST /v2/tippooling"), 0);
    ASSERT_TRUE(type("TipPoolFormName", "x"));
    // Typing takes the message away at once, without another submit.
    EXPECT_FALSE(find("TipPoolFormNameRequired")->isVisible());
}

TEST_F(TipPoolPageTest, ACreatedPoolIsSentTrimmedAndBecomesTheShownOne)
{
    openPools(QJsonArray{pool("tp-1", "Kitchen", {5})});
    // The answer carries the new pool's id, tp-9, which is also its id in the list loaded
    // afterwards.
    reply("POST /v2/tippooling", pool("tp-9", "Patio", {}));
    ASSERT_TRUE(click("TipPoolCreateButton"));
    ASSERT_TRUE(type("TipPoolFormName", "  Patio  "));
    // Leading and trailing blanks, the line break included, must be gone from the body that is
    // sent.
    find<QPlainTextEdit>("TipPoolFormDescription")->setPlainText("  summer terrace \n");
    picture("counter_tip_pool_form");
    // Patio comes second here, so showing it proves that the page picked the created pool and did
    // not fall back to the first in the list.
    reply(kPools, QJsonArray{pool("tp-1", "Kitchen", {5}), pool("tp-9", "Patio", {})});
    ASSERT_TRUE(click("TipPoolFormSubmit"));
    ASSERT_TRUE(waitForCall("POST /v2/tippooling"));
    EXPECT_EQ(lastBody("POST /v2/tippooling"), (QJsonObject{{"name", "Patio"}, {"description", "summer terrace"}}));
    EXPECT_TRUE(shownPool("Patio"));
}

TEST_F(TipPoolPageTest, AFailedCreateKeepsTheTextsAndTheButton)
{
    openPools(QJsonArray{});
    replyStatus("POST /v2/tippooling", 500);
    ASSERT_TRUE(click("TipPoolCreateButton"));
    ASSERT_TRUE(type("TipPoolFormName", "Patio"));
    ASSERT_TRUE(click("TipPoolFormSubmit"));
    // The failure is read from the overlays' look text, not from an alert that has to be
    // acknowledged. The form stays open with its submit button enabled, so the user can try again.
    ASSERT_TRUE(testutil::waitUntil([&] { return window->overlays().lookText() == "The tip pool was not created."; }));
    EXPECT_EQ(find<QLineEdit>("TipPoolFormName")->text(), "Patio");
    EXPECT_TRUE(find<QAbstractButton>("TipPoolFormSubmit")->isEnabled());
}

TEST_F(TipPoolPageTest, EditOpensFilledInAndSendsTheChange)
{
    openPools(QJsonArray{pool("tp-1", "Kitchen", {5})});
    ASSERT_TRUE(click("TipPoolEditButton"));
    ASSERT_NE(waitForOverlay("TipPoolFormDialog"), nullptr);
    EXPECT_EQ(labelText("TipPoolFormDialogTitle"), "Update Tip Pool");
    EXPECT_EQ(find<QLineEdit>("TipPoolFormName")->text(), "Kitchen");
    EXPECT_EQ(find<QPlainTextEdit>("TipPoolFormDescription")->toPlainText(), "Kitchen tips");
    reply("PUT /v2/tippooling/tp-1", QJsonValue(true));
    ASSERT_TRUE(click("TipPoolFormSubmit"));
    ASSERT_TRUE(waitForCall("PUT /v2/tippooling/tp-1"));
    // Nothing was changed in the form, yet both fields are sent: the request carries the full name
    // and description, not a difference.
    EXPECT_EQ(lastBody("PUT /v2/tippooling/tp-1"), (QJsonObject{{"name", "Kitchen"}, {"description", "Kitchen tips"}}));
}

struct EditCase {
    bool accepted;
};

class EditTest : public TipPoolPageTest, public ::testing::WithParamInterface<EditCase> {};

// Both outcomes run the same steps up to the PUT. An accepted edit reloads the list and stays on
// the chosen pool; a failed one leaves the form as typed and does not reload.
TEST_P(EditTest, AnEditKeepsTheChosenPoolOrSaysItFailed)
{
    const bool accepted = GetParam().accepted;
    openPools(QJsonArray{pool("tp-1", "Kitchen", {5}), pool("tp-2", "Bar", {2})});
    // The second pool is chosen on purpose: a page that went back to the first pool after the
    // reload would show Kitchen and fail the test.
    ASSERT_TRUE(click("TipPoolListItem_1"));
    ASSERT_TRUE(shownPool("Bar"));
    if (accepted)
        reply("PUT /v2/tippooling/tp-2", QJsonValue(true));
    else
        replyStatus("PUT /v2/tippooling/tp-2", 500);
    QJsonObject renamed = pool("tp-2", "Terrace bar", {2});
    // Prepared for both outcomes, so in the failing case the request count shows that the page did
    // not ask for it.
    reply(kPools, QJsonArray{pool("tp-1", "Kitchen", {5}), renamed});
    ASSERT_TRUE(click("TipPoolEditButton"));
    auto* name = waitFor<QLineEdit>("TipPoolFormName");
    ASSERT_NE(name, nullptr);
    // The form opens with the old name, which has to go before the new one is typed.
    name->clear();
    ASSERT_TRUE(type("TipPoolFormName", "Terrace bar"));
    ASSERT_TRUE(click("TipPoolFormSubmit"));
    ASSERT_TRUE(waitForCall("PUT /v2/tippooling/tp-2"));
    if (accepted) {
        EXPECT_TRUE(shownPool("Terrace bar"));
        // One load when the page opened and one after the edit. The count is taken after the new
        // name is visible, so the second request has already arrived.
        EXPECT_EQ(count(kPools), 2);
        return;
    }
    ASSERT_TRUE(testutil::waitUntil([&] { return window->overlays().lookText() == "The tip pool was not updated."; }));
    EXPECT_EQ(find<QLineEdit>("TipPoolFormName")->text(), "Terrace bar");
    EXPECT_EQ(count(kPools), 1);
}

INSTANTIATE_TEST_SUITE_P(Answers, EditTest, ::testing::Values(EditCase{true}, EditCase{false}));

// ---- distribution ----

class DistributeTest : public TipPoolPageTest {
protected:
    // Opens the page with a single pool and taps its distribute button. A failed assertion in
    // openPools() ends that helper alone, so callers check for null before going on.
    DistributeTipPoolDialog* openDistribution(const QJsonObject& shown)
    {
        openPools(QJsonArray{shown});
        if (!click("TipPoolDistributeButton")) return nullptr;
        return qobject_cast<DistributeTipPoolDialog*>(waitForOverlay("DistributeTipPoolDialog"));
    }
    // Adds the store's members at these picker rows (Anne 0, Bo 1, Cy 2, Dan 3).
    void addRecipients(const QStringList& rows)
    {
        ASSERT_TRUE(click("DistributeTipAddEmployee"));
        for (const QString& row : rows) ASSERT_TRUE(answer("AddEmployeeDialog", row));
        ASSERT_TRUE(answer("AddEmployeeDialog", "AddEmployeeAddButton"));
        // The picker has to be gone before the next tap, which is meant for the distribution
        // dialog beneath it.
        ASSERT_TRUE(
            testutil::waitUntil([&] { return window->overlays().top()->objectName() == "DistributeTipPoolDialog"; }));
    }
    // The row counts recipients in the order they were added, not the picker's rows. Keys are
    // typed onto the amount the row already has, so changing one starts with backspaces.
    void setAmount(int row, const QStringList& keys) { setRowAmount(QStringLiteral("DistributeTip"), row, keys); }
    QString route(const char* id) const { return QStringLiteral("POST /v2/tippooling/distribute/") + id; }
    // Anne pays the Kitchen's 5.00 to Bo; the server answers `status`.
    void sendFiveToBo(int status)
    {
        // Ends as soon as the request has arrived, not when the page has dealt with the answer;
        // callers still have to wait for the outcome.
        ASSERT_TRUE(gatetest::signIn(*window, "Anne"));
        ASSERT_NE(openDistribution(pool("tp-1", "Kitchen", {5})), nullptr);
        addRecipients({"AddEmployeeRow_1"});
        setAmount(0, {"5", "0", "0"});
        // Set before OK is tapped, since the request goes out from that tap.
        replyStatus(route("tp-1"), status);
        ASSERT_TRUE(answer("DistributeTipPoolDialog", "DistributeTipOk"));
        ASSERT_TRUE(waitForCall(route("tp-1")));
    }
};

// Splits 10.00 three ways. Three times 3.33 is 9.99, and the open cent is enough to refuse the
// payout; raising the last share to 3.34 closes the gap and the request goes out.
TEST_F(DistributeTest, ThreeThirtyThreeThriceIsRefusedAndThreeThirtyFourCompletesIt)
{
    ASSERT_TRUE(gatetest::signIn(*window, "Anne"));
    auto* dialog = openDistribution(pool("tp-1", "Kitchen", {4, 6}));
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(labelText("DistributeTipTipsDeclared"), "$10.00");
    addRecipients({"AddEmployeeRow_1", "AddEmployeeRow_2", "AddEmployeeRow_3"});
    for (int row : {0, 1, 2}) setAmount(row, {"3", "3", "3"});
    EXPECT_EQ(labelText("DistributeTipRemaining"), "$0.01");
    ASSERT_TRUE(answer("DistributeTipPoolDialog", "DistributeTipOk"));
    EXPECT_EQ(alertText("FailedAlert"), "The amounts must add up to the tips declared.");
    EXPECT_EQ(count(route("tp-1")), 0);
    // The alert lies over the distribution dialog and has to be acknowledged before a row can be
    // tapped again.
    ASSERT_TRUE(answer("FailedAlert", "StatusAlertOkButton"));

    // The backspaces take 333 cents down to 33, 3 and 0, then the digits build 334. The limit just
    // allows it: the free 0.01 plus the row's own 3.33 is 3.34.
    setAmount(2, {"backspace", "backspace", "backspace", "3", "3", "4"});
    picture("counter_tip_pool_distribution");
    reply(route("tp-1"), QJsonObject{{"staffId", 1}, {"poolName", "Kitchen"}});
    // The emptied pool must be in place before OK, because the page loads the list again after the
    // payout.
    reply(kPools, QJsonArray{pool("tp-1", "Kitchen", {})});
    ASSERT_TRUE(answer("DistributeTipPoolDialog", "DistributeTipOk"));
    ASSERT_TRUE(waitForCall(route("tp-1")));
    // The outer staffId is Anne, who is signed in. Recipients are sent with their store ids, which
    // are one higher than their picker rows: Bo is row 1 and id 2.
    const QJsonObject sent = lastBody(route("tp-1"));
    EXPECT_EQ(compact(sent),
              compact(QJsonObject{
                  {"staffId", 1},
                  {"distributions", QJsonArray{QJsonObject{{"staffId", 2}, {"staff", "Bo"}, {"amount", 3.33}},
                                               QJsonObject{{"staffId", 3}, {"staff", "Cy"}, {"amount", 3.33}},
                                               QJsonObject{{"staffId", 4}, {"staff", "Dan"}, {"amount", 3.34}}}}}));
    // The pools load again and the server's distribution prints.
    ASSERT_TRUE(waitForCall(kPools, 2));
    ASSERT_TRUE(testutil::waitUntil([&] { return labelText("TipPoolContributions") == "0 ( $0.00 )"; }));
    EXPECT_FALSE(find("TipPoolDistributeButton")->isVisible());
    // No overlay left means that the distribution dialog has closed and that no alert followed.
    EXPECT_TRUE(testutil::waitUntil([&] { return window->overlays().overlays().isEmpty(); }));
}

TEST_F(DistributeTest, ARefusedDistributionKeepsTheRecipientsForAnotherTry)
{
    // A refusal in so many words: a 5xx is no answer (not known), a 4xx is one.
    sendFiveToBo(400);
    // A fatal assertion inside the helper returns from the helper alone, so the test has to stop
    // itself here.
    if (HasFatalFailure()) return;
    ASSERT_TRUE(testutil::waitUntil([&] {
        for (Overlay* o : window->overlays().overlays())
            if (auto* a = qobject_cast<StatusAlert*>(o); a && a->message() == "The tip pool was not distributed.")
                return true;
        return false;
    }));
    auto* dialog = qobject_cast<DistributeTipPoolDialog*>(find("DistributeTipPoolDialog"));
    ASSERT_NE(dialog, nullptr);
    // The dialog still holds Bo with his 5.00, so another OK needs no new entry.
    ASSERT_EQ(dialog->recipients().size(), 1);
    EXPECT_DOUBLE_EQ(dialog->recipients()[0].amount, 5.0);
}

// A 5xx is no answer: the pool may have been paid out. The dialog says so, naming the pool, and
// its next OK reads the pool's balance first: gone down by the payout, nothing is sent again.
TEST_F(DistributeTest, ALostAnswerIsCheckedByThePoolBeforeItIsSentAgain)
{
    sendFiveToBo(503);
    if (HasFatalFailure()) return;
    // The message must name the pool and the amount and leave the outcome open, unlike the plain
    // "was not distributed" after a 400.
    const QString said = alertText("FailedAlert");
    EXPECT_TRUE(said.contains("Kitchen") && said.contains("$5.00") && said.contains("may have gone through"))
        << said.toStdString();
    ASSERT_TRUE(answer("FailedAlert", "StatusAlertOkButton"));
    ASSERT_NE(find("DistributeTipPoolDialog"), nullptr) << "the recipients stay";

    // The pool now reads as empty, 5.00 less than before, which tells the dialog that the first
    // request did pay out.
    reply(kPools, QJsonArray{pool("tp-1", "Kitchen", {})});
    ASSERT_TRUE(answer("DistributeTipPoolDialog", "DistributeTipOk"));
    EXPECT_TRUE(testutil::waitUntil([&] { return find("DistributeTipPoolDialog") == nullptr; }));
    // The route would still answer 503, so a second attempt would show up in this count.
    EXPECT_EQ(count(route("tp-1")), 1) << "paid out once";
    // A newly made MoneyPosting finds no payout with an unknown outcome, so the check has settled
    // the entry as well as closed the dialog.
    EXPECT_TRUE(MoneyPosting().notKnown().isEmpty());
}

// The 5.00 is fully handed out to Bo, so the missing sign-in is the one thing that stops the
// payout.
TEST_F(DistributeTest, NobodySignedInDistributesNothing)
{
    ASSERT_NE(openDistribution(pool("tp-1", "Kitchen", {5})), nullptr);
    addRecipients({"AddEmployeeRow_1"});
    setAmount(0, {"5", "0", "0"});
    ASSERT_TRUE(answer("DistributeTipPoolDialog", "DistributeTipOk"));
    EXPECT_EQ(alertText("FailedAlert"), "Please sign in first: the order server records who did this.");
    EXPECT_EQ(count(route("tp-1")), 0);
}

// A balance of 0.004 is not zero, so the button is offered, but it is less than half a cent and no
// recipients at all already add up to it. The request still goes out, with an empty list.
TEST_F(DistributeTest, ABalanceUnderHalfACentGoesOutWithNoRecipients)
{
    ASSERT_TRUE(gatetest::signIn(*window, "Anne"));
    ASSERT_NE(openDistribution(pool("tp-1", "Kitchen", {0.004})), nullptr);
    reply(route("tp-1"), QJsonObject{{"staffId", 1}});
    ASSERT_TRUE(answer("DistributeTipPoolDialog", "DistributeTipOk"));
    ASSERT_TRUE(waitForCall(route("tp-1")));
    EXPECT_EQ(lastBody(route("tp-1")), (QJsonObject{{"staffId", 1}, {"distributions", QJsonArray{}}}));
}

// Of the 20.00, Bo holds 12.00, which leaves 8.00 free; Cy has nothing of his own yet, so that is
// his limit and 8.01 is refused by one cent.
TEST_F(DistributeTest, ARecipientMayTakeWhatIsFreePlusTheirOwn)
{
    ASSERT_TRUE(gatetest::signIn(*window, "Anne"));
    ASSERT_NE(openDistribution(pool("tp-1", "Kitchen", {20})), nullptr);
    addRecipients({"AddEmployeeRow_1", "AddEmployeeRow_2"});
    setAmount(0, {"1", "2", "0", "0"});
    // The second may have 8.00 at most.
    ASSERT_TRUE(click("DistributeTipRow_1"));
    auto* amount = waitForOverlay("SetRecipientAmountDialog");
    ASSERT_NE(amount, nullptr);
    pressKeys(amount, {"8", "0", "1"});
    ASSERT_TRUE(answer("SetRecipientAmountDialog", "SetRecipientAmountSet"));
    EXPECT_EQ(alertText("FailedAlert"), "The amount is more than what is available ($8.00)");
}
