/*
 * Checks the holders of a device's own settings: its card terminal, its identifier and its
 * table-side mode. Tests change or read a setting through a ProviderContainer and then look in
 * LocalStorage to see what was kept. Each test makes its PreferenceStore before it touches either
 * of them. The table-side tests also follow the signed-in staff member, who fills in a setting
 * that names nobody and can be replaced when a setting is applied.
 */
#include <gtest/gtest.h>

#include "providers/device_mode_providers.h"
#include "services/orvo/staff_service.h"
#include "state/state_test_util.h"

TEST(DeviceHolders, CardTerminalTypeOnAFreshDeviceMakesAndStoresARecord)
{
    statetest::PreferenceStore store;
    ProviderContainer c;
    EXPECT_FALSE(c.read(creditCardTerminalServiceProvider).has_value());
    // There is no record yet, so setting the type has to make one with the address unset. setIp
    // then changes that record and keeps its type.
    c.notifier(creditCardTerminalServiceProvider)->setType(QStringLiteral("adyenTerminal"));
    const CreditCardTerminal expected{std::nullopt, QStringLiteral("adyenTerminal")};
    EXPECT_EQ(c.read(creditCardTerminalServiceProvider), expected);
    EXPECT_EQ(LocalStorage::creditCardTerminal(), expected);
    c.notifier(creditCardTerminalServiceProvider)->setIp(QStringLiteral("10.0.0.30"));
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(LocalStorage::creditCardTerminal(), (CreditCardTerminal{QStringLiteral("10.0.0.30"), expected.type}));
}

TEST(DeviceHolders, DeviceIdentifierIsCleanedAndStoredBack)
{
    statetest::PreferenceStore store;
    // Line breaks go from the middle as well as from the ends, and the cleaned form replaces the
    // stored one.
    LocalStorage::setDeviceId(QStringLiteral(" POS-\n01\r\n"));
    ProviderContainer c;
    EXPECT_EQ(testutil::runTask(c.future(deviceIdProvider)), QStringLiteral("POS-01"));
    EXPECT_EQ(LocalStorage::deviceId(), QStringLiteral("POS-01"));

    LocalStorage::setDeviceId(QString());
    // The first container has already worked out its identifier, so a new one is used to start
    // again from the emptied store. The identifier it finds must be stored, so that later reads
    // agree with it.
    ProviderContainer fresh;
    const auto hostId = testutil::runTask(fresh.future(deviceIdProvider));
    ASSERT_TRUE(hostId);
    EXPECT_FALSE(hostId->isEmpty());
    EXPECT_EQ(LocalStorage::deviceId(), *hostId);
}

namespace {

Staff staffMember(int id, const char* nickName)
{
    Staff s;
    s.id = id;
    s.nickName = QString::fromLatin1(nickName);
    return s;
}

// Gives no value both when nobody is signed in and when the staff member has no id, so tests that
// tell these apart need staff with ids.
std::optional<int> signedInId(ProviderContainer& c)
{
    const auto staff = c.notifier(staffServiceProvider)->currentStaff();
    return staff ? staff->id : std::nullopt;
}

// A failed assertion here ends only this helper; the calling test goes on.
void signIn(ProviderContainer& c, std::optional<Staff> staff)
{
    ASSERT_TRUE(testutil::runTask(c.notifier(staffServiceProvider)->setStaff(std::move(staff))));
}

}  // namespace

TEST(TableSideMode, AFreshDeviceReadsTheDefaultsAndTheSignedInStaff)
{
    statetest::PreferenceStore store;
    {
        ProviderContainer nobody;
        const TabletOrderSetting setting = nobody.read(tabletOrderModeProvider);
        EXPECT_EQ(setting.mode, QStringLiteral("selfOrder"));
        EXPECT_TRUE(setting.allowNote);
        EXPECT_FALSE(setting.lockTable || setting.passwordProtection || setting.acceptCreditCardPayment ||
                     setting.directSendKitchen || setting.directAddOpenFood);
        EXPECT_TRUE(setting.servicePosIds.isEmpty());
        EXPECT_EQ(setting.staffId, std::nullopt) << "nobody is signed in";
    }
    ProviderContainer window;
    // The stored setting names nobody, so reading fills in the signed-in member, 10, without
    // writing that back.
    signIn(window, staffMember(10, "Ann"));
    EXPECT_EQ(window.read(tabletOrderModeProvider).staffId, 10);
    EXPECT_EQ(LocalStorage::tabletOrderSetting().staffId, std::nullopt) << "reading stores nothing";

    TabletOrderSetting stored;
    stored.staffId = 12;
    LocalStorage::setTabletOrderSetting(stored);
    ProviderContainer later;
    signIn(later, staffMember(10, "Ann"));
    EXPECT_EQ(later.read(tabletOrderModeProvider).staffId, 12) << "a stored staff member wins";
}

TEST(TableSideMode, SettingBeforeAConfigurationOnlyStores)
{
    statetest::PreferenceStore store;
    // With no data applied there is no staff list to find 11 in. The setting is stored, but member
    // 10 stays signed in and the notifier list keeps till-1 instead of taking till-9.
    statetest::AppliedData::withdraw();
    ProviderContainer window;
    signIn(window, staffMember(10, "Ann"));
    LocalStorage::setNotifierPOSs({QStringLiteral("till-1")});

    TabletOrderSetting setting;
    setting.mode = QStringLiteral("dineIn");
    setting.staffId = 11;
    setting.servicePosIds = {QStringLiteral("till-9")};
    window.notifier(tabletOrderModeProvider)->setSetting(setting);

    EXPECT_EQ(window.read(tabletOrderModeProvider), setting);
    // Waits out the full 100 ms, because a sign-in that came late would be missed by a single
    // look.
    EXPECT_FALSE(testutil::waitUntil([&] { return signedInId(window) != 10; }, 100)) << "the staff stays";
    EXPECT_EQ(LocalStorage::notifierPOSs(), QStringList{QStringLiteral("till-1")});
    store.restart();
    EXPECT_EQ(LocalStorage::tabletOrderSetting(), setting) << "kept across a restart";
}

TEST(TableSideMode, SettingWithAConfigurationSignsInTheOneStaffMemberWithThatId)
{
    struct Case {
        const char* name;
        std::optional<int> staffId;
        std::optional<int> signedIn;
    };
    // Exactly one configured member must have the id. 13 belongs to both Cy and Di, so it signs
    // out just as the unknown 99 does.
    const Case cases[] = {
        {"a configured staff member", 11, 11},
        {"an unknown id signs out", 99, std::nullopt},
        {"an id two members share signs out", 13, std::nullopt},
        {"no id signs out", std::nullopt, std::nullopt},
    };
    statetest::PreferenceStore store;
    Data data;
    data.staffs = {staffMember(10, "Ann"), staffMember(11, "Bo"), staffMember(13, "Cy"), staffMember(13, "Di")};
    statetest::AppliedData applied(data);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ProviderContainer window;
        // Each case starts with member 10 signed in, so that signing out is a change the test can
        // see.
        signIn(window, data.staffs[0]);
        TabletOrderSetting setting;
        setting.staffId = c.staffId;
        setting.servicePosIds = {QStringLiteral("till-2"), QStringLiteral("till-3")};
        window.notifier(tabletOrderModeProvider)->setSetting(setting);
        EXPECT_TRUE(testutil::waitUntil([&] { return signedInId(window) == c.signedIn; }));
        // The notifier list and the stored id follow the setting even where nobody could be signed
        // in: 99 is kept as it was given.
        EXPECT_EQ(LocalStorage::notifierPOSs(), (QStringList{"till-2", "till-3"}));
        EXPECT_EQ(LocalStorage::tabletOrderSetting().staffId, c.staffId);
    }
}
