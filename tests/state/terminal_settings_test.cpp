/*
 * Follows the terminal settings tree between its notifier, local storage and the holders that
 * depend on it, and checks when the second screen takes a tip or a cancel request. The fixture
 * stores a server address, terminal name and branch, then hands out containers whose display relay
 * and sound follower only record. Tests read the tree once, change a copy or single groups, and
 * compare three places: what the provider shows, what storage holds and what the recorders
 * received. Reading comes first because it also stores a default tree on a fresh device.
 */
#include <gtest/gtest.h>

#include <memory>

#include "models/general/branch/branch.h"
#include "providers/device_mode_providers.h"
#include "providers/pos_terminal_settings.h"
#include "services/orvo/customer_facing_display_relay.h"
#include "services/orvo/secondary_screen_service.h"
#include "state/state_test_util.h"
#include "support/ui/recording_relay.h"

namespace {

class TerminalSettings : public ::testing::Test {
protected:
    // Runs after the members are built, so the store is already open when these values are
    // written.
    void SetUp() override
    {
        LocalStorage::setServerIp(QStringLiteral("10.0.0.5"));
        LocalStorage::setTerminalName(QStringLiteral("Bar 1"));
        LocalStorage::setBranch(Branch::make(QStringLiteral("c1"), QStringLiteral("b1"), QStringLiteral("Downtown")));
    }

    // A window's container with a recording display relay and sound follower.
    std::unique_ptr<ProviderContainer> window()
    {
        // Owned by the caller, so a test can end one window and open another while the store and
        // the recorders live on.
        auto c = std::make_unique<ProviderContainer>();
        // Both recorders are in place before the container is handed out, so the settings notifier
        // never meets the real ones.
        c->set(customerFacingDisplayRelayProvider, std::shared_ptr<CustomerFacingDisplayRelay>(relay));
        // The lambda points at the fixture, so a window must not outlive its test.
        c->set(onlineOrderSoundSyncProvider,
               std::function<void(const QString&)>([this](const QString& f) { sounds << f; }));
        return c;
    }

    statetest::PreferenceStore store;
    std::shared_ptr<RecordingRelay> relay = std::make_shared<RecordingRelay>();
    QStringList sounds;
};

}  // namespace

TEST_F(TerminalSettings, FreshDeviceStoresTheDefaultTreeAtFirstRead)
{
    EXPECT_FALSE(LocalStorage::posTerminalSetting().has_value());
    auto c = window();
    // This read also writes: it builds the tree from the three values stored by the fixture and
    // saves it, which the last check confirms.
    const PosTerminalSetting tree = c->read(posTerminalSettingsProvider);
    EXPECT_EQ(tree.serverSetting.localServer, QStringLiteral("10.0.0.5"));
    EXPECT_EQ(tree.generalSetting.general.branchName, QStringLiteral("Downtown"));
    EXPECT_EQ(tree.generalSetting.general.terminalName, QStringLiteral("Bar 1"));
    EXPECT_EQ(tree.paymentSetting.terminalType, QStringLiteral("none"));
    EXPECT_EQ(LocalStorage::posTerminalSetting(), tree);
}

TEST_F(TerminalSettings, EveryReadShowsTheCurrentServerAddressWithoutRewritingTheStoredTree)
{
    PosTerminalSetting stored = PosTerminalSetting::initial(QStringLiteral("Downtown"), {}, QStringLiteral("10.0.0.1"));
    stored.generalSetting.menu.itemFontSize = 18;
    LocalStorage::setPosTerminalSetting(stored);

    auto c = window();
    const PosTerminalSetting tree = c->read(posTerminalSettingsProvider);
    EXPECT_EQ(tree.serverSetting.localServer, QStringLiteral("10.0.0.5"));
    EXPECT_EQ(tree.generalSetting.menu.itemFontSize, 18);
    // The current address is laid over the tree on reading only; storage keeps 10.0.0.1.
    EXPECT_EQ(LocalStorage::posTerminalSetting()->serverSetting.localServer, QStringLiteral("10.0.0.1"));
}

TEST_F(TerminalSettings, StoringATreeSendsItsConsequences)
{
    auto c = window();
    auto settings = c->notifier(posTerminalSettingsProvider);
    // Makes the holder take up the old address. Without this read, the one after the change would
    // be its first and could not show that a held value was replaced.
    EXPECT_EQ(c->read(serverIpProvider), QStringLiteral("10.0.0.5"));

    PosTerminalSetting tree = c->read(posTerminalSettingsProvider);
    tree.generalSetting.general.googleAPIKey = QStringLiteral("AIza-secret");
    tree.generalSetting.notification.onlineOrderSound = QStringLiteral("oo_sound_chime.mp3");
    tree.serverSetting.localServer = QStringLiteral("10.0.0.7");
    // One call updates the provider, the stored tree, the sound follower, the display relay and
    // the server address, each checked below.
    settings->setPosTerminalSetting(tree);

    EXPECT_EQ(c->read(posTerminalSettingsProvider), tree);
    EXPECT_EQ(LocalStorage::posTerminalSetting(), tree);
    EXPECT_EQ(sounds, QStringList{"oo_sound_chime.mp3"});
    ASSERT_EQ(relay->settings.size(), 1);
    EXPECT_FALSE(relay->settings.front().generalSetting.general.googleAPIKey.has_value())
        << "the maps key stays in this window";
    // Comparing the whole tree shows that the key is the one thing removed on the way to the
    // display.
    PosTerminalSetting expectedOnDisplay = tree;
    expectedOnDisplay.generalSetting.general.googleAPIKey.reset();
    EXPECT_EQ(relay->settings.front(), expectedOnDisplay);

    EXPECT_EQ(LocalStorage::serverIp(), QStringLiteral("10.0.0.7"));
    EXPECT_EQ(c->read(serverIpProvider), QStringLiteral("10.0.0.7")) << "no holder keeps the old address";
    EXPECT_EQ(c->read(localServerIpProvider), QStringLiteral("10.0.0.7"));
}

TEST_F(TerminalSettings, AnEmptyLocalServerLeavesTheServerAddress)
{
    auto c = window();
    PosTerminalSetting tree = c->read(posTerminalSettingsProvider);
    tree.serverSetting.localServer = QString();
    c->notifier(posTerminalSettingsProvider)->setPosTerminalSetting(tree);
    EXPECT_EQ(LocalStorage::serverIp(), QStringLiteral("10.0.0.5"));
}

TEST_F(TerminalSettings, GroupEditsStayInMemoryUntilSavedAndResetBringsBackTheStoredTree)
{
    auto c = window();
    auto settings = c->notifier(posTerminalSettingsProvider);
    // The first read saves the default tree, so this copy matches storage and serves as the
    // baseline for the edits and for the reset.
    const PosTerminalSetting stored = c->read(posTerminalSettingsProvider);

    settings->setActiveOrderActionsCustomizationSetting(QStringLiteral("void,split"));
    settings->setActiveMoreActionsCustomizationSetting(QStringLiteral("reprint"));
    PosTerminalGeneralSettingHome home;
    home.autoLogout = true;
    settings->setGeneralSettingHome(home);
    const PosTerminalSetting edited = c->read(posTerminalSettingsProvider);
    EXPECT_EQ(edited.customizationSetting.activeOrderActions, QStringLiteral("void,split"));
    EXPECT_EQ(edited.customizationSetting.activeMoreActions, QStringLiteral("reprint"));
    EXPECT_TRUE(edited.generalSetting.home.autoLogout);
    EXPECT_EQ(LocalStorage::posTerminalSetting(), stored) << "set operations store nothing";

    // Goes back to the stored tree and thereby drops all three edits at once.
    settings->resetPosTerminalSetting();
    EXPECT_EQ(c->read(posTerminalSettingsProvider), stored);

    // The reset discarded this edit, so it has to be made again before saving.
    settings->setGeneralSettingHome(home);
    settings->savePosTerminalSetting();
    EXPECT_TRUE(LocalStorage::posTerminalSetting()->generalSetting.home.autoLogout);
    // Of all the calls above, only the save reached the sound follower; group edits and the reset
    // send nothing.
    EXPECT_EQ(sounds.size(), 1);
}

TEST_F(TerminalSettings, StoredTreeSurvivesARestart)
{
    // Declared outside the block so that it outlasts the first window, which must be gone before
    // the restart.
    PosTerminalSetting tree;
    {
        auto c = window();
        tree = c->read(posTerminalSettingsProvider);
        tree.generalSetting.other.destinationAfterOrder = QStringLiteral("Dine In");
        tree.paymentSetting.terminalType = QStringLiteral("pax");
        c->notifier(posTerminalSettingsProvider)->setPosTerminalSetting(tree);
    }
    store.restart();
    auto next = window();
    // Equality of the whole tree includes the server address, which a read takes from its own
    // stored value, so that has to survive as well.
    EXPECT_EQ(next->read(posTerminalSettingsProvider), tree);
}

TEST_F(TerminalSettings, CardTipOnTheCustomerScreenFollowsTheTerminalType)
{
    struct Case {
        const char* type;
        bool requestTip;
        bool expected;
    };
    // The first two types refuse the tip although it is requested, so the type decides there. The
    // last two rows share a type and differ in requestTip alone, which then decides.
    for (const Case& k : {Case{"clover", true, false}, Case{"adyenTerminal", true, false}, Case{"pax", true, true},
                          Case{"pax", false, false}}) {
        auto c = window();
        PosTerminalSetting tree = c->read(posTerminalSettingsProvider);
        tree.paymentSetting.terminalType = QString::fromLatin1(k.type);
        // The rounds share one store, so a later window starts with the previous round's tree;
        // both fields are set each time for that reason.
        tree.paymentSetting.requestTip = k.requestTip;
        c->notifier(posTerminalSettingsProvider)->setPosTerminalSetting(tree);
        EXPECT_EQ(
            SecondaryScreenService::doPaymentOnSecondaryScreen(c->read(posTerminalSettingsProvider).paymentSetting),
            k.expected)
            << k.type;
    }
}

TEST(SecondaryScreen, CancelRequestNeedsASecondScreenButItsResetAlwaysReplacesTheValue)
{
    ProviderContainer c;
    auto screen = c.notifier(secondaryScreenServiceProvider);
    int replacements = 0;
    QObject owner;
    // Counts replacements of the value, not registration: the count is still 0 after the ignored
    // request below.
    c.watch(secondaryScreenServiceProvider, &owner, [&](const AsyncValue<SecondaryScreenData>&) { ++replacements; });

    // Without a second screen the task still ends normally, but the value is neither changed nor
    // replaced.
    ASSERT_TRUE(testutil::runTask(screen->setRequestCancelPayment()));
    EXPECT_FALSE(c.read(secondaryScreenServiceProvider).value()->requestCancelPayment);
    EXPECT_EQ(replacements, 0);
    // The flag is already false, yet the value is replaced and watchers are told: the count goes
    // from 0 to 1.
    ASSERT_TRUE(testutil::runTask(screen->resetRequestCancelPayment()));
    EXPECT_EQ(replacements, 1);

    // With a screen attached, the same request that was ignored above now sets the flag.
    SecondaryScreenData attached;
    attached.hasSecondaryScreen = true;
    screen->setData(attached);
    ASSERT_TRUE(testutil::runTask(screen->setRequestCancelPayment()));
    EXPECT_TRUE(c.read(secondaryScreenServiceProvider).value()->requestCancelPayment);
}
