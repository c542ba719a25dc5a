// One approval on every card terminal, each against its own fake: whatever the terminal, an
// approval reads the same to the payment pages (success, the approval flag set) and to the
// card-order record, which refuses anything it does not read as approved.
#include <gtest/gtest.h>

#include <QFile>

#include "models/general/branch/branch.h"
#include "models/general/device/magtek_device.h"
#include "services/http/api_service/api_service.h"
#include "services/http/api_service/card_order_api/card_order_api.h"
#include "services/http/api_service/cardconnect_terminal_api/cardconnect_terminal_api.h"
#include "services/http/api_service/codepay_api/codepay_config.h"
#include "services/http/api_service/codepay_api/codepay_service.h"
#include "services/http/api_service/codepay_api/ecr_hub_ws_client.h"
#include "services/http/api_service/dejavoo_api/dejavoo_api.h"
#include "services/http/api_service/magtek_api/magtek_api.h"
#include "services/http/api_service/magtek_api/magtek_bridge.h"
#include "services/http/api_service/payment_terminal_api/payment_terminal_api.h"
#include "services/http/client/http_environment.h"
#include "services/http/order_server.h"
#include "support/fake_dejavoo_terminal.h"
#include "support/fake_ecr_hub.h"
#include "support/fake_http_peer.h"
#include "support/fake_order_server.h"
#include "support/fake_spin_proxy.h"
#include "support/test_keys.h"
#include "terminals/terminal_fixture.h"
#include "utils/flavor_utils.h"

namespace {

// What the payment pages read from an approval.
struct Approval {
    bool success = false;
    bool flagged = false;     // the response says it is a success
    bool recordable = false;  // the card-order record takes it as approved
    QString failure;          // what a failed one said, for the log
    bool operator==(const Approval& o) const
    {
        return success == o.success && flagged == o.flagged && recordable == o.recordable;
    }
};

std::ostream& operator<<(std::ostream& out, const Approval& a)
{
    return out << "{success " << a.success << ", flagged " << a.flagged << ", recordable " << a.recordable << "} "
               << a.failure.toStdString();
}

Approval read(const PaymentResult& r)
{
    Approval a;
    a.success = r.success;
    a.failure = r.message;
    if (r.paymentResponse) {
        a.flagged = r.paymentResponse->isSuccess == true;
        a.recordable = CardOrderApi::isApproved(*r.paymentResponse);
    }
    return a;
}

// Every terminal's fake on loopback, the device's settings pointing at the one under test.
class Approvals : public TerminalTest {
protected:
    void SetUp() override
    {
        TerminalTest::SetUp();
        ASSERT_TRUE(dejavoo.start());
        DejavooApi::setPortForTesting(dejavoo.port());
        LocalStorage::setBranchId(QStringLiteral("branch-1"));
        ASSERT_TRUE(hub.start());
        ECRHubWsClient::setPortForTesting(hub.port());
        ASSERT_TRUE(bridge.start());
        ASSERT_TRUE(gateway.start());
        MagtekBridge::setPortForTesting(bridge.port());
        MagtekApi::setGatewayForTesting(QStringLiteral("127.0.0.1"), gateway.port(), {gateway.certificate()});
        Branch branch;
        branch.id = QStringLiteral("B-77");
        LocalStorage::setBranch(branch);
        LocalStorage::setMagtekDevice(MagtekDevice{QStringLiteral("Reader A"), QString()});
        writeCodepayKeys();

        ASSERT_TRUE(cardconnect.listen());
        cardconnect.setHandler(&FakeOrderServer::cardconnectRoutes);
        orderserver::setPortOverrideForTests(orderserver::kPrintPort, cardconnect.port());
        env = std::make_shared<MemoryHttpEnvironment>();
        env->set("serverIp", "127.0.0.1");
        env->set("deviceId", "till-7");
        HttpEnvironment::install(env);
    }
    void TearDown() override
    {
        HttpEnvironment::install(nullptr);
        orderserver::clearPortOverridesForTests();
        CodepayService::resetForTesting();
        qunsetenv(CodepayConfig::kFileEnvironment);
        ECRHubWsClient::setPortForTesting(0);
        MagtekBridge::setPortForTesting(0);
        MagtekApi::setGatewayForTesting(QString(), 0, {});
        FlavorUtils::setBrevanoBaseUrlForTesting(QString());
        DejavooApi::setPortForTesting(0);
        TerminalTest::TearDown();
    }

    void writeCodepayKeys()
    {
        const QString path = dir.filePath(QStringLiteral("codepay_key"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write("app_id=tt1a2b3c4d5e6f7a8b\ngateway=https://127.0.0.1:1\n" + testkeys::rsaPair().pkcs8Pem);
        file.close();
        ASSERT_TRUE(file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner));
        qputenv(CodepayConfig::kFileEnvironment, path.toLocal8Bit());
    }

    void useTerminal(const QString& type)
    {
        PosTerminalSetting setting = *LocalStorage::posTerminalSetting();
        setting.paymentSetting.terminalType = type;
        saveSetting(setting);
    }

    FakeDejavooTerminal dejavoo;
    // Made for its own case: this process trusts its certificate while it lives, which would
    // stand in the way of the MagTek gateway's certificate of the same name.
    std::optional<FakeSpinProxy> spin;
    FakeEcrHub hub;
    FakeMagtekBridge bridge;
    FakeMagensaProxy gateway;
    FakeOrderServer cardconnect;
    std::shared_ptr<MemoryHttpEnvironment> env;
};

TEST_F(Approvals, EveryTerminalsApprovalReadsTheSame)
{
    struct Case {
        const char* terminal;
        std::function<Approval()> approve;
    };
    const auto sale = [this](const char* type) {
        return [this, type] {
            useTerminal(QString::fromLatin1(type));
            return read(run(PaymentTerminalApi(QString::fromLatin1(type)).payCC("R1", true, 10, 1.5)));
        };
    };
    const QList<Case> cases{
        {"pax", sale("pax")},
        {"dejavoo", sale("dejavoo")},
        {"spin",
         [this, &sale] {
             spin.emplace();
             EXPECT_TRUE(spin->start());
             FlavorUtils::setBrevanoBaseUrlForTesting(spin->baseUrl());
             const Approval a = sale("spin")();
             EXPECT_EQ(spin->seen.size(), 1);
             spin.reset();
             return a;
         }},
        {"codepay", sale("codepay")},
        {"magtek", sale("magtek")},
        // CardConnect's transactions live on the order server; its approval is the capture.
        {"cardconnect",
         [this] {
             CardconnectRequest capture;
             capture.amount = 11.5;
             capture.transactionID = QStringLiteral("0");
             const bool captured = run(ApiService(orderserver::kPrintPort).cardconnectTerminal().capture(capture));
             return Approval{captured, captured, captured, {}};
         }},
    };
    const Approval approved{true, true, true};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.terminal);
        EXPECT_EQ(c.approve(), approved);
    }
    EXPECT_EQ(terminal.frames.size(), 1);
    EXPECT_EQ(dejavoo.transTypes(), (QStringList{"Status", "Sale"}));
    EXPECT_EQ(hub.requests.size(), 1);
    EXPECT_EQ(gateway.requests.size(), 1);
    EXPECT_EQ(cardconnect.requests().size(), 1);
}

}  // namespace
