/*
 * Gives the data service tests a process that believes it is a kiosk till with a stored branch and
 * a reachable order server. SetUp points the order port and the HTTP environment at the fake
 * server, and TearDown takes both back, since they are shared by the whole process.
 */
#pragma once

#include <gtest/gtest.h>

#include <QFile>

#include "foundation/foundation_fixtures.h"
#include "local_storage/local_storage.h"
#include "models/general/branch/branch.h"
#include "services/http/client/http_environment.h"
#include "services/http/order_server.h"
#include "services/orvo/data_service.h"
#include "services/orvo/store_snapshot_provider.h"
#include "support/fake_order_server.h"
#include "support/test_paths.h"
#include "utils/flavor_utils.h"

// A fake order server for port 5000 that hands out the store configuration fixture (and the
// company logo), a stored branch "br-1", and a data service whose device registration is counted.
class DataServiceTest : public PreferenceTest {
protected:
    void SetUp() override
    {
        PreferenceTest::SetUp();
        open();
        // The store in force and the once-per-run registration belong to the process, so an
        // earlier test's would otherwise still count here.
        DataService::resetForTesting();
        ASSERT_TRUE(server.listen());
        orderserver::setPortOverrideForTests(orderserver::kOrderPort, server.port());
        env = std::make_shared<MemoryHttpEnvironment>();
        env->set("serverIp", "127.0.0.1");
        env->set("deviceId", "till-7");
        FlavorUtils::setFlavor("kiosk_prod");
        HttpEnvironment::install(env);
        configText = fixture("store_config.json");
        // The logo address needs the port the server was given, so this can run only after
        // listen().
        configText.replace("LOGO_URL", QStringLiteral("http://127.0.0.1:%1/logo.png").arg(server.port()).toUtf8());
        // The handler reads configText and logoBytes at the time of the request, so a test changes
        // what the server sends by assigning to them.
        server.setHandler([this](const FakeOrderServer::Request& r) -> std::optional<FakeOrderServer::Answer> {
            if (r.rawPath == "/api/data") return FakeOrderServer::Answer::json(200, configText);
            if (r.rawPath == "/logo.png") return FakeOrderServer::Answer{200, "image/png", logoBytes};
            return std::nullopt;
        });
        storeBranch(QStringLiteral("br-1"));
    }
    void TearDown() override
    {
        DataService::resetForTesting();
        HttpEnvironment::install(nullptr);
        orderserver::clearPortOverridesForTests();
        PreferenceTest::TearDown();
    }

    static QByteArray fixture(const QString& name)
    {
        QFile f(testutil::testDataPath(QStringLiteral("data_service/") + name));
        // EXPECT, because ASSERT cannot be used in a function that returns a value; an unopened
        // file yields empty bytes.
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name.toStdString();
        return f.readAll();
    }

    static void storeBranch(const QString& id)
    {
        // The branch has no name here, so a name found later came from an applied document. Record
        // and id are stored separately, and tests change one without the other.
        Branch branch;
        branch.id = id;
        branch.companyID = QStringLiteral("co-1");
        LocalStorage::setBranch(branch);
        LocalStorage::setBranchId(id);
    }

    // A data service on the order-server fetch whose registration only counts.
    AsyncNotifierProvider<DataService> makeProvider(bool mainWindow = true)
    {
        // registrationResult is read when the registration runs, so a test sets it before the
        // first load.
        return AsyncNotifierProvider<DataService>(QStringLiteral("dataService"), ProviderLifetime::KeepAlive,
                                                  [this, mainWindow] {
                                                      return std::make_shared<DataService>(
                                                          DataService::orderServerFetch(),
                                                          [this]() -> QCoro::Task<bool> {
                                                              ++registrations;
                                                              co_return registrationResult;
                                                          },
                                                          mainWindow);
                                                  });
    }

    QList<FakeOrderServer::Request> dataRequests() const
    {
        QList<FakeOrderServer::Request> out;
        // The path must match exactly: requests for the logo or /api/data/invalidate are left out.
        for (const auto& r : server.requests())
            if (r.rawPath == "/api/data") out << r;
        return out;
    }
    int linesContaining(const QString& text) const
    {
        int n = 0;
        for (const auto& l : log.lines) n += l.contains(text) ? 1 : 0;
        return n;
    }

    FakeOrderServer server;
    std::shared_ptr<MemoryHttpEnvironment> env;
    QByteArray configText;
    QByteArray logoBytes = QByteArray("\x89PNG\r\n\x1a\n-logo-", 15);
    int registrations = 0;
    bool registrationResult = true;
};
