#pragma once

#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>

#include "foundation/foundation_fixtures.h"
#include "local_storage/local_storage.h"
#include "models/general/pos_terminal_setting/pos_terminal_setting.h"
#include "services/http/api_service/codepay_api/codepay_api.h"
#include "services/http/api_service/codepay_api/codepay_config.h"
#include "services/http/api_service/codepay_api/codepay_service.h"
#include "services/http/api_service/codepay_api/ecr_hub_ws_client.h"
#include "support/fake_codepay_gateway.h"
#include "support/fake_ecr_hub.h"
#include "support/test_keys.h"
#include "support/test_util.h"

inline const QString kTestAppId = QStringLiteral("tt1a2b3c4d5e6f7a8b");

// The keys of a JSON object in their written order.
inline QStringList keysOf(const Json& object)
{
    QStringList keys;
    for (const auto& [key, value] : object.items()) keys.append(QString::fromStdString(key));
    return keys;
}

// An open preference store, a fake ECR hub and a fake gateway on loopback, terminal settings
// that point at the hub and an installation key file (owner-only) that points at the gateway.
class CodepayTest : public PreferenceTest {
protected:
    void SetUp() override
    {
        PreferenceTest::SetUp();
        open();
        ASSERT_TRUE(hub.start());
        ECRHubWsClient::setPortForTesting(hub.port());
        ASSERT_TRUE(gateway.start());
        CodepayApi::setExtraAuthoritiesForTesting({gateway.certificate()});
        writeKeyFile(keyFileText());
        qputenv(CodepayConfig::kFileEnvironment, keyFile().toLocal8Bit());
        PosTerminalSetting setting;
        setting.paymentSetting.terminalType = QStringLiteral("codepay");
        setting.paymentSetting.ipAddress = QStringLiteral("127.0.0.1");
        setting.paymentSetting.magtekSetting = QStringLiteral("On Terminal");
        LocalStorage::setPosTerminalSetting(setting);
    }
    void TearDown() override
    {
        CodepayService::resetForTesting();
        ECRHubWsClient::setPortForTesting(0);
        ECRHubWsClient::setTimeScaleForTesting(1000);
        CodepayApi::setExtraAuthoritiesForTesting({});
        CodepayApi::setTimeScaleForTesting(1000);
        qunsetenv(CodepayConfig::kFileEnvironment);
        PreferenceTest::TearDown();
    }

    QString keyFile() const { return dir.filePath(QStringLiteral("codepay_key")); }
    QString keyFileText(const QByteArray& pem = testkeys::rsaPair().pkcs8Pem) const
    {
        return QStringLiteral("app_id=%1\ngateway=https://127.0.0.1:%2\n").arg(kTestAppId).arg(gateway.port()) +
               QString::fromLatin1(pem);
    }
    void writeKeyFile(const QString& text,
                      QFileDevice::Permissions permissions = QFileDevice::ReadOwner | QFileDevice::WriteOwner)
    {
        QFile file(keyFile());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text.toUtf8());
        file.close();
        ASSERT_TRUE(file.setPermissions(permissions));
    }

    template <class T>
    static T run(QCoro::Task<T> task)
    {
        auto value = testutil::runTask(std::move(task), 20000);
        EXPECT_TRUE(value.has_value()) << "the operation did not finish";
        return value.value_or(T{});
    }

    // No line of the log holds the app id or a piece of the private key.
    void expectNoSecretLogged() const
    {
        const QString all = log.all();
        EXPECT_FALSE(all.contains(kTestAppId)) << all.toStdString();
        const QList<QByteArray> pemLines = testkeys::rsaPair().pkcs8Pem.split('\n');
        EXPECT_FALSE(all.contains(QString::fromLatin1(pemLines.value(1)))) << all.toStdString();
    }

    FakeEcrHub hub;
    FakeCodepayGateway gateway{testkeys::rsaPair().publicPem};
};
