#include <gtest/gtest.h>

#include "providers/device_mode_providers.h"
#include "state/state_test_util.h"

TEST(DeviceHolders, CardTerminalTypeOnAFreshDeviceMakesAndStoresARecord)
{
    statetest::PreferenceStore store;
    ProviderContainer c;
    EXPECT_FALSE(c.read(creditCardTerminalServiceProvider).has_value());
    c.notifier(creditCardTerminalServiceProvider).setType(QStringLiteral("adyenTerminal"));
    const CreditCardTerminal expected{std::nullopt, QStringLiteral("adyenTerminal")};
    EXPECT_EQ(c.read(creditCardTerminalServiceProvider), expected);
    EXPECT_EQ(LocalStorage::creditCardTerminal(), expected);
    c.notifier(creditCardTerminalServiceProvider).setIp(QStringLiteral("10.0.0.30"));
    EXPECT_EQ(LocalStorage::creditCardTerminal(), (CreditCardTerminal{QStringLiteral("10.0.0.30"), expected.type}));
}

TEST(DeviceHolders, DeviceIdentifierIsCleanedAndStoredBack)
{
    statetest::PreferenceStore store;
    LocalStorage::setDeviceId(QStringLiteral(" POS-\n01\r\n"));
    ProviderContainer c;
    EXPECT_EQ(testutil::runTask(c.future(deviceIdProvider)), QStringLiteral("POS-01"));
    EXPECT_EQ(LocalStorage::deviceId(), QStringLiteral("POS-01"));

    LocalStorage::setDeviceId(QString());
    ProviderContainer fresh;
    const auto hostId = testutil::runTask(fresh.future(deviceIdProvider));
    ASSERT_TRUE(hostId);
    EXPECT_FALSE(hostId->isEmpty());
    EXPECT_EQ(LocalStorage::deviceId(), *hostId);
}
