/*
 * Follows the start-up page from the choice of a branch through the choice of a server to the home
 * page, against the fixture's fake cloud and order servers. The usual path is openStartUp,
 * chooseFirstBranch, a wait for the scan's server row, then a tap that downloads "/api/data" and
 * ends on "/". Cloud answers are queued before the click that uses them up. The order server's
 * handler reads failData, dataDelayMs and terminalName at each request, so a test can change them
 * between two taps.
 */
#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QScrollArea>
#include <QScrollBar>

#include "start_up_fixture.h"

namespace {

// The stored choice as one value, so a single comparison shows that a refused or failed choice
// changed none of it. Of the branch only the id is kept; nullopt means that no branch is stored,
// which is not equal to a branch with an empty id.
struct Stored {
    QString branchId, companyId, serverIp;
    std::optional<QString> branch;
    bool enableLocalServer = false, isDemoMode = false;
    bool operator==(const Stored&) const = default;
};
void PrintTo(const Stored& s, std::ostream* os)
{
    *os << s.branchId.toStdString() << "/" << s.companyId.toStdString() << "/" << s.serverIp.toStdString() << "/"
        << s.branch.value_or("-").toStdString() << "/" << s.enableLocalServer << s.isDemoMode;
}
Stored stored()
{
    const auto branch = LocalStorage::branch();
    return {LocalStorage::branchId(),           LocalStorage::companyId(),         LocalStorage::serverIp(),
            branch ? branch->id : std::nullopt, LocalStorage::enableLocalServer(), LocalStorage::isDemoMode()};
}

using StartUpPageTest = StartUpTest;

TEST_F(StartUpPageTest, SignInListsBranchesAndAChosenServerDownloadsAndGoesHome)
{
    openWindow<LandscapePOS>();
    ASSERT_TRUE(waitForRoute(QStringLiteral("/login")));
    cloud.enqueue(FakeOrderServer::Answer::json(200, R"({"code":0,"data":{"branches":[
        {"id":"br-1","name":"Downtown","companyId":"co-1"},{"id":"br-other","name":"Uptown","companyId":"co-1"}]}})"));
    ASSERT_TRUE(type(QStringLiteral("LoginUserFieldEdit"), QStringLiteral("ann@store")));
    ASSERT_TRUE(type(QStringLiteral("LoginPasswordFieldEdit"), QStringLiteral("pw")));
    ASSERT_TRUE(click(QStringLiteral("LoginButton")));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/start-up")));
    auto* page = qobject_cast<StartUpPage*>(window->router().currentPage());
    ASSERT_NE(page, nullptr);

    auto* first = waitFor<QAbstractButton>(QStringLiteral("StartUpBranchRow0"));
    auto* second = waitFor<QAbstractButton>(QStringLiteral("StartUpBranchRow1"));
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->text(), QStringLiteral("Downtown"));
    EXPECT_EQ(second->text(), QStringLiteral("Uptown"));
    EXPECT_EQ(find(QStringLiteral("StartUpCard"))->height(), 96 + 2 * 178) << "header and two rows";
    screenshot(QStringLiteral("start_up_branches"));

    // The cloud refuses the branch: its message in the middle, nothing stored, page 0 stays.
    const Stored before = stored();
    cloud.enqueue(FakeOrderServer::Answer::json(200, R"({"code":3,"message":"Branch is disabled"})"));
    ASSERT_TRUE(click(QStringLiteral("StartUpBranchRow1")));
    ASSERT_TRUE(testutil::waitUntil([&] {
        return window->overlays().look() == OverlayHost::Look::Message &&
               window->overlays().lookText() == QStringLiteral("Branch is disabled");
    }));
    // The branch travels in the request's headers, so row 1 must send "br-other". This is read
    // before chooseFirstBranch makes another request the last one.
    const auto& refused = cloud.last();
    EXPECT_EQ(refused.rawPath, "/api/v1/login/self-order/post");
    EXPECT_EQ(refused.header("company_id"), "co-1");
    EXPECT_EQ(refused.header("branch_id"), "br-other");
    EXPECT_EQ(page->currentStep(), 0);
    EXPECT_EQ(stored(), before);

    // The scan, running since the page opened, finds the order server once.
    ASSERT_TRUE(chooseFirstBranch(page));
    EXPECT_EQ(cloud.last().header("branch_id"), "br-1");
    EXPECT_EQ(stored(), before) << "nothing is stored before the download";
    ASSERT_TRUE(waitForServerRow(QStringLiteral("10.0.0.4")));
    EXPECT_EQ(page->foundServers(), QStringList{"10.0.0.4"});
    // At x 0 the server page has reached its place. The card is then sized for its one row, 96 +
    // 178 = 274, no longer the 452 of two branches.
    ASSERT_TRUE(testutil::waitUntil([&] { return find(QStringLiteral("StartUpServerPage"))->x() == 0; }));
    EXPECT_EQ(find(QStringLiteral("StartUpCard"))->height(), 96 + 178) << "one server, one row";
    window->overlays().dismiss();
    ASSERT_TRUE(testutil::waitUntil([&] { return !find(QStringLiteral("LoadingOverlay"))->isVisible(); }));
    screenshot(QStringLiteral("start_up_servers"));

    ASSERT_TRUE(click(QStringLiteral("StartUpServerRow_10.0.0.4")));
    // Checked without a wait: the mask must already be up when the click returns.
    EXPECT_EQ(window->overlays().look(), OverlayHost::Look::Loading);
    EXPECT_EQ(window->overlays().mask(), LoadingMask::Black);
    ASSERT_TRUE(waitForRoute(QStringLiteral("/"), 10000));
    // At least one and not exactly one, because the home page asks the order server too.
    EXPECT_GE(countOf(server, "/api/data"), 1);
    const Stored after = stored();
    EXPECT_EQ(after, (Stored{"br-1", "co-1", "10.0.0.4", QStringLiteral("br-1"), true, false}));
    EXPECT_EQ(LocalStorage::branch()->name, QStringLiteral("Downtown"));
    EXPECT_TRUE(waitFor(QStringLiteral("MainPageStoreName"), 10000));
}

TEST_F(StartUpPageTest, AFailedDownloadKeepsTheEarlierChoice)
{
    StartUpPage* page = openStartUp();
    ASSERT_NE(page, nullptr);
    storeChoice(QStringLiteral("br-old"), QStringLiteral("co-old"), QStringLiteral("10.1.1.1"));
    LocalStorage::setEnableLocalServer(false);
    LocalStorage::setIsDemoMode(true);
    const Stored before = stored();

    ASSERT_TRUE(chooseFirstBranch(page));
    ASSERT_TRUE(waitForServerRow(QStringLiteral("10.0.0.4")));
    // Set only now, so that the requests made while the window opened were still answered with the
    // configuration.
    failData = true;
    ASSERT_TRUE(click(QStringLiteral("StartUpServerRow_10.0.0.4")));
    ASSERT_TRUE(server.waitForRequests(1));
    ASSERT_TRUE(testutil::waitUntil([&] { return countOf(server, "/api/data") >= 1; }, 10000));
    ASSERT_TRUE(waitForChoiceToEnd());
    EXPECT_EQ(currentPath(), QStringLiteral("/start-up"));
    EXPECT_EQ(page->currentStep(), 1);
    EXPECT_EQ(stored(), before);

    // A later good download stores the choice and leaves demo mode.
    failData = false;
    ASSERT_TRUE(click(QStringLiteral("StartUpServerRow_10.0.0.4")));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/"), 10000));
    EXPECT_EQ(stored(), (Stored{"br-1", "co-1", "10.0.0.4", QStringLiteral("br-1"), true, false}));
    EXPECT_TRUE(waitFor(QStringLiteral("MainPageStoreName"), 10000));
}

TEST_F(StartUpPageTest, AFailedDownloadPutsBackTheTerminalNameFetchedFromThatServer)
{
    StartUpPage* page = openStartUp();
    ASSERT_NE(page, nullptr);
    // This is a precondition: with a name already stored, the later checks could not tell a
    // restored value from one that was never fetched.
    ASSERT_EQ(LocalStorage::terminalName(), QString()) << "a fresh terminal asks the server for its name";
    terminalName = QStringLiteral("Till 9");
    ASSERT_TRUE(chooseFirstBranch(page));
    ASSERT_TRUE(waitForServerRow(QStringLiteral("10.0.0.4")));
    failData = true;
    // Only "/api/data" is delayed. The terminal name is answered at once and so has 100 ms to
    // arrive before the download fails, which gives the page something to put back.
    dataDelayMs = 100;
    ASSERT_TRUE(click(QStringLiteral("StartUpServerRow_10.0.0.4")));
    ASSERT_TRUE(testutil::waitUntil([&] { return countOf(server, "/api/data") >= 1; }, 10000));
    ASSERT_TRUE(waitForChoiceToEnd());
    // One request shows that the name was asked for, so the empty name below is not simply the
    // result of never asking.
    EXPECT_EQ(countOf(server, "/api/data/terminal"), 1);
    EXPECT_EQ(LocalStorage::terminalName(), QString());
    EXPECT_EQ(currentPath(), QStringLiteral("/start-up"));

    // The next choice asks its own server for the name again and keeps it once its download works.
    failData = false;
    dataDelayMs = 0;
    ASSERT_TRUE(click(QStringLiteral("StartUpServerRow_10.0.0.4")));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/"), 10000));
    // The count runs over both choices, 1 + 1 = 2.
    EXPECT_EQ(countOf(server, "/api/data/terminal"), 2);
    EXPECT_EQ(LocalStorage::terminalName(), QStringLiteral("Till 9"));
}

TEST_F(StartUpPageTest, TwoQuickTapsUseOnlyTheSecondServer)
{
    FakeOrderServer other;
    ASSERT_TRUE(other.listen());
    // Mapped before the page opens, because the scan starts with the page. Label 5 lies within the
    // scanned hosts 1 to 9.
    testhosts::mapForTests(QStringLiteral("10.0.0.5"), other.port());
    serve(other);
    StartUpPage* page = openStartUp();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(chooseFirstBranch(page));
    ASSERT_TRUE(waitForServerRow(QStringLiteral("10.0.0.4")));
    ASSERT_TRUE(waitForServerRow(QStringLiteral("10.0.0.5")));

    // A new scan lists each server once again.
    ASSERT_TRUE(click(QStringLiteral("StartUpRefreshButton")));
    ASSERT_TRUE(testutil::waitUntil([&] { return page->foundServers().size() == 2; }));
    QStringList found = page->foundServers();
    found.sort();
    EXPECT_EQ(found, (QStringList{"10.0.0.4", "10.0.0.5"}));
    // Forgets the requests made while the window opened; otherwise the zero expected of the first
    // server below could fail on those.
    server.clear();
    other.clear();

    // Nothing waits between the two taps, so the second arrives while the first choice is still
    // under way.
    ASSERT_TRUE(click(QStringLiteral("StartUpServerRow_10.0.0.4")));
    ASSERT_TRUE(click(QStringLiteral("StartUpServerRow_10.0.0.5")));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/"), 10000));
    EXPECT_EQ(LocalStorage::serverIp(), QStringLiteral("10.0.0.5"));
    EXPECT_GE(countOf(other, "/api/data"), 1);
    EXPECT_EQ(countOf(server, "/api/data"), 0) << "the first tap never went on";
    EXPECT_TRUE(waitFor(QStringLiteral("MainPageStoreName"), 10000));
}

TEST_F(StartUpPageTest, AHandheldChoosesItsBranchWithoutTheCloudAndTheBackKeyDoesNothing)
{
    // Replaces the fixture's "pos" before the window opens.
    LocalStorage::setPosMode(QStringLiteral("handpos"));
    StartUpPage* page = openStartUp<PortraitPOS>();
    ASSERT_NE(page, nullptr);
    // sendEvent delivers at once and does not take ownership, so the event may live on the stack
    // and its accepted flag can be read right after.
    QKeyEvent back(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(page, &back);
    EXPECT_TRUE(back.isAccepted());
    EXPECT_EQ(currentPath(), QStringLiteral("/start-up"));

    // Emptied so that the list checked below holds only what the tap on the branch sends. No
    // answer is queued, as none should be needed.
    cloud.clear();
    ASSERT_TRUE(click(QStringLiteral("StartUpBranchRow1")));
    ASSERT_TRUE(testutil::waitUntil([&] { return page->currentStep() == 1; }));
    EXPECT_TRUE(cloud.requests().isEmpty());
}

TEST_F(StartUpPageTest, SevenBranchesShowFiveRowsAndScroll)
{
    Json login = Json{{"companyID", "co-1"}, {"availableBranches", Json::array()}};
    for (int i = 0; i < 7; ++i)
        login["availableBranches"].push_back(
            Json{{"id", "b" + std::to_string(i)}, {"name", "Branch " + std::to_string(i)}});
    ASSERT_NE(openStartUp(login), nullptr);
    // Rows count from 0, so this is the seventh: rows beyond the visible five are built too.
    ASSERT_TRUE(waitFor(QStringLiteral("StartUpBranchRow6")));
    auto* list = find<QScrollArea>(QStringLiteral("StartUpBranchList"));
    // Seven rows need 7 * 178 = 1246, but the list stops at 890, which leaves the scroll bar a
    // range above 0.
    EXPECT_EQ(list->height(), 5 * 178);
    EXPECT_GT(list->verticalScrollBar()->maximum(), 0);
}

}  // namespace
