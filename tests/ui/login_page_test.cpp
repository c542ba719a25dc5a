#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <QLabel>

#include "route_config/landscape_pos_config/landscape_pos.h"
#include "services/cloud/cloud_client.h"
#include "services/cloud/cloud_service.h"
#include "support/fake_order_server.h"
#include "ui/shared_pages/login_page.h"
#include "ui_fixture.h"

namespace {

class LoginPageTest : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        FlavorUtils::setFlavor(QStringLiteral("pos_prod"));
        LocalStorage::setPosMode(QStringLiteral("pos"));
        ASSERT_TRUE(cloud.listen());
        cloud::setBaseUrlOverride(cloud::Host::BackOffice, QStringLiteral("http://127.0.0.1:%1").arg(cloud.port()));
        CloudService::setLoginResult(Json());
        openWindow<LandscapePOS>();
        ASSERT_TRUE(waitForRoute(QStringLiteral("/login")));  // no branch yet: the home sends us here
    }
    void TearDown() override
    {
        cloud::setBaseUrlOverride(cloud::Host::BackOffice, std::nullopt);
        UiTest::TearDown();
    }

    void signIn(const QString& user, const QString& password)
    {
        ASSERT_TRUE(type(QStringLiteral("LoginUserFieldEdit"), user));
        ASSERT_TRUE(type(QStringLiteral("LoginPasswordFieldEdit"), password));
        ASSERT_TRUE(click(QStringLiteral("LoginButton")));
    }
    QString errorOf(const QString& field) const
    {
        auto* label = find<QLabel>(field + QStringLiteral("Error"));
        return label && label->isVisible() ? label->text() : QString();
    }
    bool waitForToast(const QString& text) const
    {
        return testutil::waitUntil([&] {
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
    EXPECT_EQ(errorOf(QStringLiteral("LoginPasswordField")), QStringLiteral("Password can not be  null!"));

    // A password of blanks is not empty and is sent.
    cloud.enqueue(FakeOrderServer::Answer::json(200, R"({"code":1,"message":"Wrong password"})"));
    signIn(QStringLiteral("ann@store"), QStringLiteral("   "));
    ASSERT_TRUE(cloud.waitForRequests(1));
    EXPECT_EQ(errorOf(QStringLiteral("LoginUserField")), QString());
    EXPECT_EQ(errorOf(QStringLiteral("LoginPasswordField")), QString());
    const Json body = Json::parse(cloud.last().body.toStdString());
    EXPECT_EQ(body["Passcode"], "   ");
    EXPECT_TRUE(waitForToast(QStringLiteral("Wrong password")));
    EXPECT_EQ(currentPath(), QStringLiteral("/login"));
}

TEST_F(LoginPageTest, DemoSignInOpensTheHomePageWithoutTheNetwork)
{
    signIn(QStringLiteral("demo-only"), LoginPage::demoPassword());
    ASSERT_TRUE(waitForRoute(QStringLiteral("/")));
    EXPECT_TRUE(LocalStorage::isDemoMode());
    EXPECT_EQ(LocalStorage::branchId(), QString::fromLatin1(DataService::kDemoBranchId));
    EXPECT_EQ(LocalStorage::companyId(), QString::fromLatin1(DataService::kDemoCompanyId));
    auto* store = waitFor<QLabel>(QStringLiteral("MainPageStoreName"));
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->text(), QString::fromLatin1(DataService::kDemoBranchName));
    EXPECT_TRUE(cloud.requests().isEmpty());
    screenshot(QStringLiteral("home_page_demo"));
}

TEST_F(LoginPageTest, RealSignInLeavesTheBranchesAndGoesToStartUp)
{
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
    EXPECT_EQ(body, (Json{{"UserName", "demo-only"}, {"Passcode", "123456"}}));
    const Json& result = CloudService::loginResult();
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
    const QList<Case> cases{
        {{FakeOrderServer::Answer::json(500, R"({"code":0})")}, QStringLiteral("Please check your network.")},
        // Qt sends a request again once when the connection drops before an answer.
        {{FakeOrderServer::Answer::drop(), FakeOrderServer::Answer::drop()}, QStringLiteral("Please check your network.")},
        {{FakeOrderServer::Answer::json(200, R"({"code":7,"message":"Account locked"})")}, QStringLiteral("Account locked")},
        {{FakeOrderServer::Answer::json(200, R"({"code":0,"data":false,"message":"No branch"})")}, QStringLiteral("No branch")},
    };
    for (const auto& c : cases) {
        window->overlays().dismiss();
        for (const auto& answer : c.answers) cloud.enqueue(answer);
        find<QLineEdit>(QStringLiteral("LoginUserFieldEdit"))->clear();
        find<QLineEdit>(QStringLiteral("LoginPasswordFieldEdit"))->clear();
        signIn(QStringLiteral("ann"), QStringLiteral("pw"));
        EXPECT_TRUE(waitForToast(c.toast)) << c.toast.toStdString();
        EXPECT_EQ(currentPath(), QStringLiteral("/login"));
    }
}

}  // namespace
