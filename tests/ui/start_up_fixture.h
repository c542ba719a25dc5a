#pragma once

// The start-up page against fakes on 127.0.0.1: the cloud, and an order server (port 5000
// redirected to its port) that hands out the store configuration fixture. The store network is
// labels: the server is "10.0.0.4", which reaches that fake, and the server scan goes over
// "10.0.0.1" to "10.0.0.9", where every label no test maps lands on a closed port. USERPROFILE points at an empty
// folder of the test's own, so no earlier installation is found unless a test puts one there.

#include <QFile>
#include <QTemporaryDir>

#include "local_storage/local_storage.h"
#include "models/general/branch/branch.h"
#include "providers/udp_event_manager.h"
#include "route_config/landscape_pos_config/landscape_pos.h"
#include "route_config/portrait_pos_config/portrait_pos.h"
#include "services/cloud/cloud_client.h"
#include "services/cloud/cloud_service.h"
#include "services/http/client/http_environment.h"
#include "services/http/order_server.h"
#include "support/fake_order_server.h"
#include "support/test_paths.h"
#include "ui/general/landscape_pos/pages/main_page/main_page.h"
#include "ui/shared_pages/settings_import.h"
#include "ui/shared_pages/start_up_page.h"
#include "ui_fixture.h"
#include "utils/test_hosts.h"

class StartUpTest : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        FlavorUtils::setFlavor(QStringLiteral("pos_prod"));
        LocalStorage::setPosMode(QStringLiteral("pos"));
        LocalStorage::setDeviceId(QStringLiteral("till-7"));
        ASSERT_TRUE(profile.isValid());
        m_savedProfile = qgetenv("USERPROFILE");
        m_hadProfile = qEnvironmentVariableIsSet("USERPROFILE");
        qputenv("USERPROFILE", profile.path().toUtf8());

        ASSERT_TRUE(cloud.listen());
        const QString cloudUrl = QStringLiteral("http://127.0.0.1:%1").arg(cloud.port());
        cloud::setBaseUrlOverride(cloud::Host::BackOffice, cloudUrl);
        cloud::setBaseUrlOverride(cloud::Host::Zapiro, cloudUrl);

        ASSERT_TRUE(server.listen());
        orderserver::setPortOverrideForTests(orderserver::kOrderPort, server.port());
        testhosts::mapForTests(QStringLiteral("10.0.0.4"), server.port());
        serve(server);
        // The home page asks the order server before it sends us to sign in.
        LocalStorage::setServerIp(QStringLiteral("10.0.0.4"));

        LanScan::Options scan;
        scan.prefix = QStringLiteral("10.0.0");
        scan.port = server.port();
        scan.firstHost = 1;
        scan.lastHost = 9;
        scan.connectTimeoutMs = 2000;
        StartUpPage::setScanOptionsForTesting(scan);
        StartUpPage::setStepDelaysForTesting(5, 5);
        MainPage::setRetryDelayForTesting(5);
        MainPage::resetFirstLoadForTesting();
        CloudService::setLoginResult(Json());
    }
    void TearDown() override
    {
        UiTest::TearDown();
        HttpEnvironment::install(nullptr);
        UdpEventManager::resetForTesting();
        StartUpPage::setScanOptionsForTesting(std::nullopt);
        StartUpPage::setStepDelaysForTesting(100, 200);
        MainPage::setRetryDelayForTesting(2000);
        orderserver::clearPortOverridesForTests();
        cloud::setBaseUrlOverride(cloud::Host::BackOffice, std::nullopt);
        cloud::setBaseUrlOverride(cloud::Host::Zapiro, std::nullopt);
        if (m_hadProfile)
            qputenv("USERPROFILE", m_savedProfile);
        else
            qunsetenv("USERPROFILE");
    }

    // An order server answering "/api/data" with the configuration fixture (and `failData`
    // with a server error, or `dataFailure`), after `dataDelayMs`; "/api/data/terminal" with `terminalName` when set.
    void serve(FakeOrderServer& fake)
    {
        QFile file(testutil::testDataPath(QStringLiteral("data_service/store_config.json")));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        QByteArray config = file.readAll();
        config.replace(
            "LOGO_URL",
            QStringLiteral("http://%1:%2/logo.png").arg(fake.address().toString()).arg(fake.port()).toUtf8());
        fake.setHandler([this, config](const FakeOrderServer::Request& r) -> std::optional<FakeOrderServer::Answer> {
            if (r.rawPath == "/api/data") {
                if (failData && dataFailure) return *dataFailure;
                if (failData) return FakeOrderServer::Answer::json(500, R"({"message":"down"})").after(dataDelayMs);
                return FakeOrderServer::Answer::json(200, config).after(dataDelayMs);
            }
            if (r.rawPath == "/api/data/terminal" && !terminalName.isEmpty())
                return FakeOrderServer::Answer::json(200, QByteArray("\"") + terminalName.toUtf8() + "\"");
            return std::nullopt;
        });
    }

    static int countOf(const FakeOrderServer& fake, const QByteArray& path)
    {
        int n = 0;
        for (const auto& r : fake.requests()) n += r.rawPath == path;
        return n;
    }

    // The two branches of the configuration fixture, as a sign-in leaves them.
    static Json twoBranches()
    {
        return Json::parse(R"({"availableBranches":[
            {"id":"br-1","name":"Downtown","companyID":"co-1"},
            {"id":"br-other","name":"Uptown","companyID":"co-1"}],"companyID":"co-1"})");
    }

    // A branch and server chosen earlier.
    static void storeChoice(const QString& branchId, const QString& companyId, const QString& serverIp)
    {
        LocalStorage::setBranch(Branch::make(companyId, branchId, std::nullopt));
        LocalStorage::setBranchId(branchId);
        LocalStorage::setCompanyId(companyId);
        LocalStorage::setServerIp(serverIp);
    }

    // The role's window on the start-up page with these branches to choose from.
    template <class W = LandscapePOS>
    StartUpPage* openStartUp(const Json& login = twoBranches())
    {
        openWindow<W>();
        if (!waitForRoute(QStringLiteral("/login"))) return nullptr;
        CloudService::setLoginResult(login);
        window->router().replace(QStringLiteral("/start-up"));
        if (!waitForRoute(QStringLiteral("/start-up"))) return nullptr;
        return qobject_cast<StartUpPage*>(window->router().currentPage());
    }

    // Branch "Downtown" confirmed by the cloud: the page moves on to the servers.
    bool chooseFirstBranch(StartUpPage* page)
    {
        cloud.enqueue(FakeOrderServer::Answer::json(200, R"({"code":0})"));
        return click(QStringLiteral("StartUpBranchRow0")) &&
               testutil::waitUntil([&] { return page->currentStep() == 1; });
    }

    bool waitForServerRow(const QString& address) { return waitFor(QStringLiteral("StartUpServerRow_") + address); }

    // Waits until a server choice ended: the busy mask was shown and has gone again.
    bool waitForChoiceToEnd()
    {
        return testutil::waitUntil([&] { return window->overlays().look() == OverlayHost::Look::Hidden; }, 10000);
    }

    QTemporaryDir profile;
    FakeOrderServer cloud;
    FakeOrderServer server;
    bool failData = false;
    std::optional<FakeOrderServer::Answer> dataFailure;  // how `failData` fails, when not a 500
    int dataDelayMs = 0;                                 // how long "/api/data" takes to answer
    QString terminalName;                                // the name the order server holds for this terminal

private:
    QByteArray m_savedProfile;
    bool m_hadProfile = false;
};
