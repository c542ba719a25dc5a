#pragma once

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <QUrlQuery>

#include "http/http_test_fixture.h"
#include "local_storage/local_storage.h"
#include "models/general/branch/branch.h"
#include "services/cloud/cloud_client.h"
#include "state/state_test_util.h"
#include "support/fake_cloud.h"

namespace cloudtest {

// The query of a request, decoded, in the order it was sent.
inline QList<std::pair<QString, QString>> queryOf(const FakeOrderServer::Request& r)
{
    QList<std::pair<QString, QString>> out;
    const QUrlQuery q(QString::fromLatin1(r.rawQuery));
    for (const auto& [k, v] : q.queryItems(QUrl::FullyDecoded)) out.append({k, v});
    return out;
}

// A fake back office and a fake verification service over HTTPS, a fake order server for the
// failure reports, a preference store with a saved branch of company "co-1".
class CloudTest : public httptest::OrderServerTest {
protected:
    void SetUp() override
    {
        OrderServerTest::SetUp();
        ASSERT_TRUE(cloud.start());
        ASSERT_TRUE(verification.start());
        ASSERT_TRUE(zapiro.start());
        cloud::setBaseUrlOverride(cloud::Host::BackOffice, cloud.url());
        cloud::setBaseUrlOverride(cloud::Host::Verification, verification.url());
        cloud::setBaseUrlOverride(cloud::Host::Zapiro, zapiro.url());
        Branch branch;
        branch.id = QStringLiteral("br-1");
        branch.companyID = QStringLiteral("co-1");
        LocalStorage::setBranch(branch);
        LocalStorage::setCompanyId(QStringLiteral("co-pref"));
        LocalStorage::setBranchId(QStringLiteral("br-pref"));
        LocalStorage::setDeviceId(QStringLiteral("till-7"));
    }
    void TearDown() override
    {
        cloud::setBaseUrlOverride(cloud::Host::BackOffice, std::nullopt);
        cloud::setBaseUrlOverride(cloud::Host::Verification, std::nullopt);
        cloud::setBaseUrlOverride(cloud::Host::Zapiro, std::nullopt);
        OrderServerTest::TearDown();
    }

    // Answers every request with this answer.
    static void answerAll(FakeOrderServer& server, FakeOrderServer::Answer a)
    {
        server.setHandler([a](const FakeOrderServer::Request&) -> std::optional<FakeOrderServer::Answer> { return a; });
    }

    statetest::PreferenceStore prefs;
    FakeCloud cloud;
    FakeVerificationService verification;
    FakeCloud zapiro;
};

}  // namespace cloudtest
