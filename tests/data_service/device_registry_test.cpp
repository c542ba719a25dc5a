#include <gtest/gtest.h>

#include "foundation/foundation_fixtures.h"
#include "models/general/pos_terminal_setting/pos_terminal_setting.h"
#include "services/cloud/cloud_client.h"
#include "services/device/zapiro_service.h"
#include "services/theme/theme_service.h"
#include "support/fake_order_server.h"

namespace {

// The device registry and theme settings on a local fake of the cloud.
class CloudTest : public PreferenceTest {
protected:
    void SetUp() override
    {
        PreferenceTest::SetUp();
        open();
        ASSERT_TRUE(cloud.listen());
        cloud::setBaseUrlOverride(cloud::Host::Zapiro, QStringLiteral("http://127.0.0.1:%1").arg(cloud.port()));
        LocalStorage::setCompanyId(QStringLiteral("co-1"));
        LocalStorage::setBranchId(QStringLiteral("br-1"));
        LocalStorage::setPosMode(QStringLiteral("kiosk"));
        LocalStorage::setTerminalName(QStringLiteral("Front"));
        LocalStorage::setDeviceId(QStringLiteral("dev-9"));
        LocalStorage::setDeviceIP(QStringLiteral("10.1.1.5"));
    }
    void TearDown() override
    {
        cloud::setBaseUrlOverride(cloud::Host::Zapiro, std::nullopt);
        PreferenceTest::TearDown();
    }
    FakeOrderServer cloud;
};

}  // namespace

TEST_F(CloudTest, RegistrationSendsTheDeviceRecord)
{
    cloud.enqueue(FakeOrderServer::Answer::json(200, R"({"code":0,"message":"ok","data":null})"));
    EXPECT_EQ(testutil::runTask(ZapiroService::registerDevice()), true);
    ASSERT_EQ(cloud.requests().size(), 1);
    const auto& r = cloud.last();
    EXPECT_EQ(r.method, "POST");
    EXPECT_EQ(r.rawPath, "/zapiro-service/pos/device-info");
    EXPECT_EQ(r.header("device_type"), "Service");
    EXPECT_EQ(r.header("company_id"), "co-1");
    EXPECT_EQ(r.header("branch_id"), "br-1");
    const Json body = Json::parse(r.body.toStdString());
    QStringList keys;
    for (const auto& [k, v] : body.items()) keys << QString::fromStdString(k);
    EXPECT_EQ(keys, (QStringList{"companyId", "branchId", "macAddress", "productType", "terminalName", "deviceId",
                                 "version", "osVersion", "ipAddress", "lastUpdate", "creditTerminal"}));
    EXPECT_EQ(body["productType"], "Kiosk");
    EXPECT_EQ(body["macAddress"], "N/A");
    EXPECT_EQ(body["ipAddress"], "10.1.1.5");
    EXPECT_TRUE(body["lastUpdate"].is_null());
    EXPECT_EQ(body["creditTerminal"], "N/A") << "no terminal settings stored";
}

TEST_F(CloudTest, RegistrationSucceedsOnlyOnNumericCodeZero)
{
    const QList<std::pair<FakeOrderServer::Answer, bool>> cases = {
        {FakeOrderServer::Answer::json(200, R"({"code":0})"), true},
        {FakeOrderServer::Answer::json(200, R"({"code":"0"})"), false},
        {FakeOrderServer::Answer::json(200, R"({"code":3,"message":"bad"})"), false},
        {FakeOrderServer::Answer::json(400, R"({"code":0})"), false},
        {FakeOrderServer::Answer::json(500, R"({"code":0})"), false},
        {FakeOrderServer::Answer::text(200, "not json"), false},
        {FakeOrderServer::Answer::drop(), false},
    };
    for (int i = 0; i < cases.size(); ++i) {
        cloud.enqueue(cases[i].first);
        EXPECT_EQ(testutil::runTask(ZapiroService::registerDevice()), cases[i].second) << "case " << i;
    }
}

TEST_F(CloudTest, ProductTypeFollowsTheRole)
{
    const QList<std::pair<QString, QString>> cases = {
        {"kiosk", "Kiosk"}, {"handpos", "HandPOS"},  {"tablet_order", "Tablet Order"},
        {"pos", "POS"},     {"", "Unknown Product"}, {"Kiosk", "Unknown Product"}};
    for (const auto& [mode, type] : cases) EXPECT_EQ(ZapiroService::productType(mode), type) << mode.toStdString();
}

TEST_F(CloudTest, DevicesOfTheBranchAreListed)
{
    cloud.enqueue(FakeOrderServer::Answer::json(
        200, R"({"code":0,"data":[{"deviceId":"a","terminalName":"Bar"},{"deviceId":"b","productType":"POS"}]})"));
    const auto devices = testutil::runTask(ZapiroService::getDevices());
    ASSERT_TRUE(devices);
    ASSERT_EQ(devices->size(), 2);
    EXPECT_EQ(devices->at(0).terminalName, QStringLiteral("Bar"));
    EXPECT_EQ(cloud.last().rawPath, "/zapiro-service/pos/device-info/br-1");

    cloud.enqueue(FakeOrderServer::Answer::json(200, R"({"code":1,"data":[{"deviceId":"a"}]})"));
    EXPECT_EQ(testutil::runTask(ZapiroService::getDevices()).value_or(QList<DeviceInfo>{DeviceInfo{}}).size(), 0);
}

TEST_F(CloudTest, ThemeSettingNeedsCompanyAndBranch)
{
    LocalStorage::setCompanyId(QString());
    const auto none = testutil::runTask(ThemeService::getThemeSetting());
    ASSERT_TRUE(none);
    EXPECT_FALSE(none->has_value());
    EXPECT_TRUE(cloud.requests().isEmpty());

    LocalStorage::setCompanyId(QStringLiteral("co-1"));
    cloud.enqueue(FakeOrderServer::Answer::json(200, R"({"code":7,"data":{"tablet":"#123456","allowOverride":true}})"));
    const auto got = testutil::runTask(ThemeService::getThemeSetting());
    ASSERT_TRUE(got && got->has_value());
    EXPECT_EQ((*got)->tablet, QStringLiteral("#123456"));
    EXPECT_EQ(cloud.last().rawPath, "/zapiro-service/theme-setting/br-1");
    EXPECT_EQ(cloud.last().header("company_id"), "co-1");

    cloud.enqueue(FakeOrderServer::Answer::json(404, R"({"data":{"tablet":"#123456"}})"));
    const auto failed = testutil::runTask(ThemeService::getThemeSetting());
    ASSERT_TRUE(failed);
    EXPECT_FALSE(failed->has_value());
}

TEST_F(CloudTest, TabletColourPrefersTheEditionsThenTheSetting)
{
    struct Case {
        QString company;
        std::optional<QString> tablet;
        QRgb colour;
    };
    const QList<Case> cases = {
        {ThemeService::kPelMoraCompany, QStringLiteral("#000000"), 0xFFAF0D21},
        {ThemeService::kTanvoloCompanyA, std::nullopt, 0xFF1D6F3E},
        {ThemeService::kTanvoloCompanyB, QStringLiteral("#000000"), 0xFF1D6F3E},
        {"co-1", QStringLiteral("#336699"), 0xFF336699},
        {"co-1", QStringLiteral("336699"), 0xFF336699},
        {"co-1", QStringLiteral("80336699"), 0x80336699},
        {"co-1", QStringLiteral("not a colour"), 0xFF43B0B1},
        {"co-1", std::nullopt, 0xFF43B0B1},
    };
    for (const auto& c : cases) {
        LocalStorage::setCompanyId(c.company);
        const Json data = c.tablet ? Json{{"tablet", c.tablet->toStdString()}} : Json::object();
        cloud.enqueue(FakeOrderServer::Answer::json(200, QByteArray::fromStdString(Json{{"data", data}}.dump())));
        ProviderContainer container;
        ASSERT_TRUE(testutil::runTask(container.future(themeServiceProvider)));
        EXPECT_EQ(container.notifier(themeServiceProvider)->getTabletThemeColor().rgba(), c.colour)
            << c.company.toStdString() << " " << c.tablet.value_or("none").toStdString();
    }
}
