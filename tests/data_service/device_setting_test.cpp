#include "data_service/data_service_fixture.h"

#include "local_storage/sp_util.h"
#include "models/general/pos_terminal_setting/pos_terminal_setting.h"
#include "models/general/terminal/credit_card_terminal.h"
#include "models/general/terminal/device_setting.h"
#include "providers/device_mode_providers.h"
#include "providers/device_setting_service.h"
#include "providers/pos_terminal_settings.h"

namespace {

using Answer = FakeOrderServer::Answer;

CreditCardTerminal terminal(std::optional<QString> ip, std::optional<QString> type)
{
    CreditCardTerminal t;
    t.ip = std::move(ip);
    t.type = std::move(type);
    return t;
}

Json storedJson(const char* key)
{
    const auto j = SpUtil::getObjectAwait(QString::fromLatin1(key));
    return j ? *j : Json();
}

// The table-side device settings in a container of their own; the order server answers the
// terminal-name request.
class DeviceSettingTest : public DataServiceTest {
protected:
    void SetUp() override
    {
        DataServiceTest::SetUp();
        LocalStorage::setDeviceId(QStringLiteral("till-7"));
        LocalStorage::setTerminalName(QStringLiteral("Front"));
        server.setHandler([](const FakeOrderServer::Request& r) -> std::optional<Answer> {
            if (r.rawPath == "/api/data/terminal") return Answer::text(200, "Patio");
            return std::nullopt;
        });
    }
    int nameRequests() const
    {
        int n = 0;
        for (const auto& r : server.requests()) n += r.rawPath == "/api/data/terminal" ? 1 : 0;
        return n;
    }

    ProviderContainer container;
};

}  // namespace

TEST_F(DeviceSettingTest, FirstValueTakesStoredFieldsOverTheDevicePreferences)
{
    struct Case {
        const char* what;
        QString stored;  // the preference text; empty for none
        std::optional<CreditCardTerminal> cardTerminal;
        std::optional<QString> idTech;
        Json expected;
    };
    const QList<Case> cases = {
        {"nothing stored", "", std::nullopt, std::nullopt,
         Json::parse(R"({"localServerIp":"10.9.9.9","isTesting":true,"enableLocalServer":true,
            "isBOPrinterFormat":false,"creditCardTerminal":{"ccTerminalType":"","isIDTech":false,
            "hardwareSerialNumber":"SN-1","requestSignature":true}})")},
        {"another terminal kind keeps the holder's address and the serial", "", terminal("10.0.0.40", "pax"),
         std::nullopt, Json::parse(R"({"localServerIp":"10.9.9.9","isTesting":true,"enableLocalServer":true,
            "isBOPrinterFormat":false,"creditCardTerminal":{"ccTerminalType":"pax","terminalIp":"10.0.0.40",
            "isIDTech":false,"hardwareSerialNumber":"SN-1","requestSignature":true}})")},
        {"cardconnect reads its reader's settings", "", terminal("10.0.0.41", "cardconnect"), R"({"model":"VP3300"})",
         Json::parse(R"({"localServerIp":"10.9.9.9","isTesting":true,"enableLocalServer":true,
            "isBOPrinterFormat":false,"creditCardTerminal":{"ccTerminalType":"cardconnect","isIDTech":true,
            "idTechInfo":{"model":"VP3300"},"requestSignature":true}})")},
        {"stored fields win, nulls and the back-office format do not",
         R"({"localServerIp":null,"isTesting":false,"enableLocalServer":false,"isBOPrinterFormat":true,
            "salesPrinter":{"printerId":"p1","printerIp":"10.0.0.50"},
            "creditCardTerminal":{"ccTerminalType":"dejavoo","terminalIp":"10.0.0.60","requestSignature":false}})",
         terminal("10.0.0.40", "pax"), std::nullopt,
         Json::parse(R"({"localServerIp":"10.9.9.9","isTesting":false,"enableLocalServer":false,
            "salesPrinter":{"printerId":"p1","printerIp":"10.0.0.50"},"isBOPrinterFormat":false,
            "creditCardTerminal":{"ccTerminalType":"dejavoo","terminalIp":"10.0.0.60","requestSignature":false}})")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LocalStorage::setServerIp(QStringLiteral("10.9.9.9"));
        LocalStorage::setCreditCardTestMode(true);
        LocalStorage::setEnableLocalServer(true);
        LocalStorage::setHardwareSerialNumber(QStringLiteral("SN-1"));
        LocalStorage::setCreditCardTerminal(c.cardTerminal);
        put(SpUtil::putObjectText(QString::fromLatin1(PrefKey::idTech), c.idTech.value_or(QString())));
        put(SpUtil::putObjectText(QString::fromLatin1(PrefKey::tabletOrderDeviceSetting), c.stored));

        ProviderContainer fresh;
        const DeviceSetting setting = fresh.read(deviceSettingServiceProvider);
        EXPECT_EQ(setting, DeviceSetting::fromJson(c.expected));
        EXPECT_EQ(LocalStorage::tabletOrderDeviceSetting(), setting) << "the assembled setting is stored";
    }
}

TEST_F(DeviceSettingTest, BackOfficeFormatComesBackOffAfterARestart)
{
    DeviceSetting s = container.read(deviceSettingServiceProvider);
    s.isBOPrinterFormat = true;
    container.notifier(deviceSettingServiceProvider)->setDeviceSetting(s);
    EXPECT_TRUE(container.read(deviceSettingServiceProvider).isBOPrinterFormat) << "kept for this run";
    EXPECT_TRUE(LocalStorage::tabletOrderDeviceSetting()->isBOPrinterFormat);

    restart();
    ProviderContainer next;
    EXPECT_FALSE(next.read(deviceSettingServiceProvider).isBOPrinterFormat);
}

TEST_F(DeviceSettingTest, ApplyingReachesEveryHolderAndIsMirrored)
{
    struct Case {
        const char* what;
        std::optional<DeviceSettingCCTerminal> cardTerminal;
        QString type, ip, serial;
    };
    DeviceSettingCCTerminal pax;
    pax.ccTerminalType = QStringLiteral("pax");
    pax.terminalIp = QStringLiteral("10.0.0.77");
    pax.hardwareSerialNumber = QStringLiteral("SN-9");
    const QList<Case> cases = {
        {"a card terminal", pax, "pax", "10.0.0.77", "SN-9"},
        {"no card terminal stores empty texts", std::nullopt, "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ProviderContainer local;
        LocalStorage::setServerIp(QStringLiteral("10.1.1.1"));
        LocalStorage::setCreditCardTerminal(terminal(QStringLiteral("10.0.0.5"), QStringLiteral("old")));
        PosTerminalSetting tree = local.read(posTerminalSettingsProvider);
        tree.paymentSetting.requestSignature = true;
        tree.paymentSetting.hardwareSerialNumber = QStringLiteral("SN-old");
        tree.deviceSetting.callerId = QStringLiteral("usb");
        local.notifier(posTerminalSettingsProvider)->setPosTerminalSetting(tree);
        EXPECT_EQ(local.read(serverIpProvider), QStringLiteral("10.1.1.1"));

        QList<std::optional<CreditCardTerminal>> terminalStates;
        auto sub = local.listen(creditCardTerminalServiceProvider,
                                [&](const std::optional<CreditCardTerminal>& t) { terminalStates << t; });
        server.clear();

        DeviceSetting s;
        s.localServerIp = QStringLiteral("10.2.2.2");
        s.isTesting = true;
        s.enableLocalServer = true;
        s.creditCardTerminal = c.cardTerminal;
        local.notifier(deviceSettingServiceProvider)->setDeviceSetting(s);

        EXPECT_EQ(local.read(deviceSettingServiceProvider), s);
        EXPECT_EQ(LocalStorage::serverIp(), QStringLiteral("10.2.2.2"));
        EXPECT_TRUE(LocalStorage::enableLocalServer());
        EXPECT_TRUE(LocalStorage::creditCardTestMode());
        EXPECT_EQ(LocalStorage::hardwareSerialNumber(), c.serial);
        EXPECT_EQ(local.read(serverIpProvider), QStringLiteral("10.2.2.2")) << "worked out again";

        ASSERT_EQ(terminalStates.size(), 2);
        EXPECT_EQ(terminalStates[0], terminal(QStringLiteral("10.0.0.5"), c.type)) << "the type is set first";
        EXPECT_EQ(terminalStates[1], terminal(c.ip, c.type));
        EXPECT_EQ(LocalStorage::creditCardTerminal(), terminal(c.ip, c.type));

        PosTerminalPaymentSetting payment;
        payment.terminalType = c.type;
        payment.ipAddress = c.ip;
        const PosTerminalSetting after = local.read(posTerminalSettingsProvider);
        EXPECT_EQ(after.paymentSetting, payment);
        EXPECT_EQ(after.deviceSetting.callerId, QStringLiteral("usb")) << "other groups unchanged";
        EXPECT_EQ(LocalStorage::posTerminalSetting()->paymentSetting, payment);

        EXPECT_EQ(storedJson(PrefKey::tabletOrderDeviceSetting), s.toJson());

        ASSERT_TRUE(testutil::waitUntil([&] { return LocalStorage::terminalName() == QStringLiteral("Patio"); }))
            << "the terminal name is registered again";
        EXPECT_EQ(nameRequests(), 1);
        LocalStorage::setTerminalName(QStringLiteral("Front"));
    }
}
