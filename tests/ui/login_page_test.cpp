#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <QLabel>

#include "route_config/landscape_pos_config/landscape_pos.h"
#include "route_config/portrait_kiosk_config/portrait_kiosk.h"
#include "route_config/portrait_pos_config/portrait_pos.h"
#include "route_config/tablet_order_config/tablet_order.h"
#include "services/cloud/cloud_client.h"
#include "services/cloud/cloud_service.h"
#include "services/orvo/data_service.h"
#include "support/fake_order_server.h"
#include "ui/shared_pages/login_page.h"
#include "ui/shared_widgets/status_alerts.h"
#include "ui_fixture.h"
#include "utils/translator.h"

namespace {

class LoginPageTest : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        // Flavor and mode are set before openWindow(), so the window is built for them from the
        // start.
        FlavorUtils::setFlavor(QStringLiteral("pos_prod"));
        LocalStorage::setPosMode(QStringLiteral("pos"));
        // The server has to listen before its port is put into the URL on the next line.
        ASSERT_TRUE(cloud.listen());
        cloud::setBaseUrlOverride(cloud::Host::BackOffice, QStringLiteral("http://127.0.0.1:%1").arg(cloud.port()));
        // A sign-in that succeeds leaves its result behind, so one from an earlier test is cleared
        // here.
        CloudService::setLoginResult(Json());
        openWindow<LandscapePOS>();
        ASSERT_TRUE(waitForRoute(QStringLiteral("/login")));  // no branch yet: the home sends us here
    }
    void TearDown() override
    {
        // Left in place, the override would send later tests to the port of a server that ends
        // with this fixture.
        cloud::setBaseUrlOverride(cloud::Host::BackOffice, std::nullopt);
        UiTest::TearDown();
    }

    // Returns once the button is pressed and does not wait for the outcome; callers wait for a
    // request, a toast or a route themselves. An ASSERT that fails in here leaves only this
    // helper, not the test that called it.
    void signIn(const QString& user, const QString& password)
    {
        ASSERT_TRUE(type(QStringLiteral("LoginUserFieldEdit"), user));
        ASSERT_TRUE(type(QStringLiteral("LoginPasswordFieldEdit"), password));
        ASSERT_TRUE(click(QStringLiteral("LoginButton")));
    }
    QString errorOf(const QString& field) const
    {
        auto* label = find<QLabel>(field + QStringLiteral("Error"));
        // A label that is missing and one that is hidden both give an empty string, so comparing
        // with QString() means that no error is shown.
        return label && label->isVisible() ? label->text() : QString();
    }
    bool waitForToast(const QString& text) const
    {
        return testutil::waitUntil([&] {
            // Look and text must hold together, so a message with other words or another kind of
            // overlay does not count.
            return window->overlays().look() == OverlayHost::Look::Message && window->overlays().lookText() == text;
        });
    }

    FakeOrderServer cloud;
};

TEST_F(LoginPageTest, EmptyFieldsShowTheirTextsAndSendNothing)
{
    screenshot(QStringLiteral("login_page"));
    ASSERT_TRUE(click(QStringLiteral("LoginButton")));
    EXPECT_EQ(errorOf(QStringLiteral("LoginUserField")), QStringLiteral("UserName can not be null!"));
    // Compared character by character, including the two blanks before "null".
    EXPECT_EQ(errorOf(QStringLiteral("LoginPasswordField")), QStringLiteral("Password can not be  null!"));

    // A password of blanks is not empty and is sent.
    cloud.enqueue(FakeOrderServer::Answer::json(200, R"({"code":1,"message":"Wrong password"})"));
    signIn(QStringLiteral("ann@store"), QStringLiteral("   "));
    ASSERT_TRUE(cloud.waitForRequests(1));
    EXPECT_EQ(errorOf(QStringLiteral("LoginUserField")), QString());
    EXPECT_EQ(errorOf(QStringLiteral("LoginPasswordField")), QString());
    const Json body = Json::parse(cloud.last().body.toStdString());
    // The three blanks must arrive as typed; a trimmed password would be empty here.
    EXPECT_EQ(body["Passcode"], "   ");
    EXPECT_TRUE(waitForToast(QStringLiteral("Wrong password")));
    EXPECT_EQ(currentPath(), QStringLiteral("/login"));
}

TEST_F(LoginPageTest, DemoSignInOpensTheHomePageWithoutTheNetwork)
{
    // No answer is queued for this sign-in: the demo user with the shipped password is settled on
    // the device.
    signIn(QStringLiteral("demo-only"), DataService::shippedStorePassword());
    ASSERT_TRUE(waitForRoute(QStringLiteral("/")));
    EXPECT_TRUE(LocalStorage::isDemoMode());
    EXPECT_EQ(LocalStorage::branchId(), QString::fromLatin1(DataService::kDemoBranchId));
    EXPECT_EQ(LocalStorage::companyId(), QString::fromLatin1(DataService::kDemoCompanyId));
    auto* store = waitFor<QLabel>(QStringLiteral("MainPageStoreName"));
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->text(), "Golden Lotus Kitchen");
    // Checked after the home page has shown its store name, so requests made while that page
    // opened would be found as well.
    EXPECT_TRUE(cloud.requests().isEmpty());
    screenshot(QStringLiteral("home_page_demo"));
}

TEST_F(LoginPageTest, TheDemoRunsAsTheCompanyGivenAtStart)
{
    struct Case {
        const char* given;
        bool taken;
    } cases[] = {{"5b1e7c40d29a4f63b8e05a7c31d6f248", true},
                 {"5B1E7C40D29A4F63B8E05A7C31D6F248", false},
                 {"5b1e7c40", false},
                 {"5b1e7c40d29a4f63b8e05a7c31d6f24g", false}};
    // The order matters. The first id is taken, and the three that follow are refused and must
    // leave it in place, so the same value is expected after each. They differ from it by capital
    // letters, by being too short, and by ending in a letter that is no hexadecimal digit.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.given);
        EXPECT_EQ(DataService::setDemoCompanyId(QString::fromLatin1(c.given)), c.taken);
        EXPECT_EQ(DataService::demoCompanyId(), "5b1e7c40d29a4f63b8e05a7c31d6f248");
    }
    signIn(QStringLiteral("demo-only"), DataService::shippedStorePassword());
    ASSERT_TRUE(waitForRoute(QStringLiteral("/")));
    EXPECT_EQ(LocalStorage::companyId(), "5b1e7c40d29a4f63b8e05a7c31d6f248");
    // The company id is kept outside the fixture, so the default goes back in for the tests that
    // follow.
    ASSERT_TRUE(DataService::setDemoCompanyId(QString::fromLatin1(DataService::kDemoCompanyId)));
}

TEST_F(LoginPageTest, ARefusedRealSignInAfterADemoSessionKeepsDemoMode)
{
    // Set after the window has opened, this stands for the flag a demo session left behind. The
    // refused sign-in must not clear it.
    LocalStorage::setIsDemoMode(true);
    cloud.enqueue(FakeOrderServer::Answer::json(200, R"({"code":1,"message":"Wrong password"})"));
    signIn(QStringLiteral("ann@store"), QStringLiteral("secret"));
    ASSERT_TRUE(cloud.waitForRequests(1)) << "the sign-in is sent although the last session was a demo";
    EXPECT_TRUE(waitForToast(QStringLiteral("Wrong password")));
    EXPECT_EQ(currentPath(), QStringLiteral("/login"));
    EXPECT_TRUE(LocalStorage::isDemoMode());
}

TEST_F(LoginPageTest, RealSignInLeavesTheBranchesAndGoesToStartUp)
{
    // Starting in demo mode makes the last check mean something: the flag can only read false
    // there if the sign-in cleared it.
    LocalStorage::setIsDemoMode(true);
    cloud.enqueue(FakeOrderServer::Answer::json(200, R"({"code":0,"data":{"branches":[
        {"id":"b-1","name":"Mott Street","companyId":"co-9"},{"id":"b-2","name":"Canal Street","companyId":"co-9"}]}})"));
    // The demo user with another password is a normal sign-in.
    signIn(QStringLiteral("demo-only"), QStringLiteral("123456"));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/start-up")));
    const auto& request = cloud.last();
    EXPECT_EQ(request.rawPath, "/api/v1/mobile/login");
    EXPECT_EQ(request.header("Content-Type"), "application/json; charset=UTF-8");
    const Json body = Json::parse(request.body.toStdString());
    // The whole object is compared, so an extra field in the request fails as surely as a missing
    // one.
    EXPECT_EQ(body, (Json{{"UserName", "demo-only"}, {"Passcode", "123456"}}));
    const Json& result = CloudService::loginResult();
    // The answer carries the company only on its branches. The stored result has it at the top as
    // well, and the key changes from "companyId" to "companyID" there and in each branch.
    EXPECT_EQ(result["companyID"], "co-9");
    ASSERT_EQ(result["availableBranches"].size(), 2u);
    EXPECT_EQ(result["availableBranches"][1], (Json{{"id", "b-2"}, {"name", "Canal Street"}, {"companyID", "co-9"}}));
    EXPECT_FALSE(LocalStorage::isDemoMode());
}

TEST_F(LoginPageTest, FailuresShowAToastAndStay)
{
    struct Case {
        QList<FakeOrderServer::Answer> answers;
        QString toast;
    };
    // The first body says code 0, but status 500 decides and the user sees the network text. In
    // the last case the code is 0 too, yet data is false instead of a list of branches, so the
    // server's message is shown.
    const QList<Case> cases{
        {{FakeOrderServer::Answer::json(500, R"({"code":0})")}, QStringLiteral("Please check your network.")},
        // A sign-in goes out once, also when the connection drops before an answer.
        {{FakeOrderServer::Answer::drop()}, QStringLiteral("Please check your network.")},
        {{FakeOrderServer::Answer::json(200, R"({"code":7,"message":"Account locked"})")},
         QStringLiteral("Account locked")},
        {{FakeOrderServer::Answer::json(200, R"({"code":0,"data":false,"message":"No branch"})")},
         QStringLiteral("No branch")},
    };
    for (const auto& c : cases) {
        // The first two cases expect the same text. Without this, the toast of the first would
        // satisfy the wait of the second.
        window->overlays().dismiss();
        for (const auto& answer : c.answers) cloud.enqueue(answer);
        // Emptied so that each sign-in starts from blank fields, whatever the case before left in
        // them.
        find<QLineEdit>(QStringLiteral("LoginUserFieldEdit"))->clear();
        find<QLineEdit>(QStringLiteral("LoginPasswordFieldEdit"))->clear();
        signIn(QStringLiteral("ann"), QStringLiteral("pw"));
        EXPECT_TRUE(waitForToast(c.toast)) << c.toast.toStdString();
        EXPECT_EQ(currentPath(), QStringLiteral("/login"));
    }
}

// The demo store's staff passcodes as the README gives them: after the demo sign-in, "To Go"
// asks for one. The manager and the self-order account need no clock-in and open the order;
// servers and the cashier must be clocked in, which the demo (no order server) cannot record.
struct DemoPasscode {
    const char* name;
    const char* passcode;
    bool opensOrder;
};

// gtest finds this by the argument's namespace and uses it to print the parameter in its messages.
// Without it the struct would be printed as raw bytes.
void PrintTo(const DemoPasscode& p, std::ostream* os)
{
    *os << p.name;
}

// Takes set-up and sign-in from the login fixture and only the parameter from gtest's interface
// class, since TestWithParam would bring in a second Test base.
class DemoPasscodeTest : public LoginPageTest, public ::testing::WithParamInterface<DemoPasscode> {};

TEST_P(DemoPasscodeTest, ToGoTakesTheReadmePasscode)
{
    // The alert's text is compared in English further down, so the language is fixed first.
    Translator::setLanguage(QStringLiteral("en_US"));
    signIn(QStringLiteral("demo-only"), DataService::shippedStorePassword());
    ASSERT_TRUE(waitForRoute(QStringLiteral("/")));
    auto* togo = waitFor<QAbstractButton>(QStringLiteral("homeButton_togo"), 10000);
    ASSERT_NE(togo, nullptr);
    // Being found is not enough for a click; the button must be visible too.
    ASSERT_TRUE(testutil::waitUntil([&] { return togo->isVisible(); }));
    ASSERT_TRUE(click(QStringLiteral("homeButton_togo")));
    ASSERT_TRUE(click(QStringLiteral("PosPasscodeField")));
    // Each digit is tapped on its own key, so "1111" presses PosPasscodeNumberButton_1 four times.
    for (const QChar digit : QString::fromLatin1(GetParam().passcode))
        ASSERT_TRUE(click(QStringLiteral("PosPasscodeNumberButton_") + digit));
    ASSERT_TRUE(click(QStringLiteral("PosPasscodeEnterButton")));
    if (GetParam().opensOrder) {
        EXPECT_TRUE(waitForRoute(QStringLiteral("/taking-order")));
        EXPECT_EQ(find(QStringLiteral("FailedAlert")), nullptr);
        return;
    }
    // An overlay that never came and one of another type both give null here, and the ASSERT below
    // stops before the message is read.
    auto* alert = qobject_cast<StatusAlert*>(waitForOverlay(QStringLiteral("FailedAlert")));
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->message(), QStringLiteral("This staff member has not clocked in."));
    EXPECT_EQ(currentPath(), QStringLiteral("/"));
}

INSTANTIATE_TEST_SUITE_P(
    DemoStore, DemoPasscodeTest,
    ::testing::Values(DemoPasscode{"manager", "1111", true}, DemoPasscode{"selfOrder", "9999", true},
                      DemoPasscode{"serverKevin", "2222", false}, DemoPasscode{"serverSara", "3333", false},
                      DemoPasscode{"cashier", "4444", false}),
    [](const ::testing::TestParamInfo<DemoPasscode>& info) { return std::string(info.param.name); });

// Every sign-in kind with the cloud out of reach (a closed port of 127.0.0.1): the user is told
// to check the network and the page stays.
struct SignInKind {
    const char* name;
    const char* flavor;
    // The roles have different window classes, so the parameter holds a function that opens the
    // right one and returns it as the common base.
    std::function<RoleWindow*(UiTest&)> open;
};

void PrintTo(const SignInKind& k, std::ostream* os)
{
    *os << k.name;
}

class SignInOfflineTest : public UiTest, public ::testing::WithParamInterface<SignInKind> {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        FlavorUtils::setFlavor(QString::fromLatin1(GetParam().flavor));
        // The mode is read from the flavor, so the flavor has to be set first.
        LocalStorage::setPosMode(FlavorUtils::getMode());
        cloud::setBaseUrlOverride(cloud::Host::BackOffice, QStringLiteral("http://127.0.0.1:%1").arg(kClosedPort));
        // Starting from null lets the test show at its end that the failed sign-in stored nothing.
        CloudService::setLoginResult(Json());
    }
    void TearDown() override
    {
        cloud::setBaseUrlOverride(cloud::Host::BackOffice, std::nullopt);
        UiTest::TearDown();
        // The flavor outlasts the fixture, so the roles' flavors are not left to later tests.
        FlavorUtils::setFlavor(QStringLiteral("pos_prod"));
    }

public:
    // Static and public because the parameter list below calls it outside the class, before a
    // fixture exists. The fixture comes in later as the argument. The static_cast is not checked
    // at run time, so the function may only be given a SignInOfflineTest, as the test does with
    // *this.
    template <class W>
    static std::function<RoleWindow*(UiTest&)> role()
    {
        return [](UiTest& t) -> RoleWindow* { return static_cast<SignInOfflineTest&>(t).openWindow<W>(); };
    }
};

TEST_P(SignInOfflineTest, ShowsCheckYourNetworkAndStays)
{
    GetParam().open(*this);
    // Without a branch each role sends the user to sign in; the page is opened here for roles
    // whose home does not.
    if (!waitForRoute(QStringLiteral("/login"), 2000)) window->router().replace(QStringLiteral("/login"));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/login")));
    ASSERT_TRUE(type(QStringLiteral("LoginUserFieldEdit"), QStringLiteral("ann@store")));
    ASSERT_TRUE(type(QStringLiteral("LoginPasswordFieldEdit"), QStringLiteral("pw")));
    ASSERT_TRUE(click(QStringLiteral("LoginButton")));
    EXPECT_TRUE(testutil::waitUntil([&] {
        return window->overlays().look() == OverlayHost::Look::Message &&
               window->overlays().lookText() == QStringLiteral("Please check your network.");
    }));
    EXPECT_EQ(currentPath(), QStringLiteral("/login"));
    EXPECT_TRUE(CloudService::loginResult().is_null());
}

INSTANTIATE_TEST_SUITE_P(
    EveryRole, SignInOfflineTest,
    ::testing::Values(SignInKind{"counter", "pos_prod", SignInOfflineTest::role<LandscapePOS>()},
                      SignInKind{"handheld", "handpos_prod", SignInOfflineTest::role<PortraitPOS>()},
                      SignInKind{"kiosk", "kiosk_prod", SignInOfflineTest::role<PortraitKiosk>()},
                      SignInKind{"tableSide", "tablet_order_prod", SignInOfflineTest::role<TabletOrder>()}),
    [](const ::testing::TestParamInfo<SignInKind>& info) { return std::string(info.param.name); });

}  // namespace
