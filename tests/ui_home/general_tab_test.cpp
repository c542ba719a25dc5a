/*
 * Checks the general settings tab of the terminal page through its real widgets, with live
 * settings as the other end. The fixture opens the terminal, waits until the tab's rows are shown,
 * and then finds rows by object name. Tests push a change either from the settings side through
 * setNotification or from the widget side by a click, a pick or typing, run the event loop, and
 * compare what is drawn with what is stored. Rows can be replaced when settings change, so widgets
 * are mostly looked up afresh after a change. Sound previews go to a fake player that writes into
 * the fixture's played list.
 */
#include <gtest/gtest.h>

#include "providers/sound_player.h"
#include "terminal_fixture.h"
#include "ui/general/landscape_pos/pages/terminal_page/widgets/terminal_page_tabs.h"

using hometest::TerminalTest;

namespace {

// Records what it was asked to play; a source in `broken` fails to load.
class FakeSoundPlayer : public SoundPlayer {
public:
    explicit FakeSoundPlayer(QStringList* played) : m_played(played) {}
    // This is a coroutine, so the exception thrown below is kept in the task and reaches the
    // caller when it awaits the result. The asset is stored after that check, which means a failed
    // load leaves m_asset as it was.
    QCoro::Task<> setSource(QString asset) override
    {
        if (asset.contains(QStringLiteral("bells_7"))) throw SoundPlayerError("no audio device");
        m_asset = asset;
        co_return;
    }
    QCoro::Task<> seekToStart() override { co_return; }
    QCoro::Task<> play() override
    {
        // What is recorded is the asset of the last successful setSource, so a test sees the path
        // the picker built and not just that something played.
        m_played->append(m_asset);
        co_return;
    }
    std::optional<int> durationMs() const override { return std::nullopt; }

private:
    // Not owned: it points at the fixture's list, which has to outlive every player made by the
    // factory.
    QStringList* m_played;
    QString m_asset;
};

// Keep the order in SetUp and TearDown: the base fixture is ready before the factory is installed,
// and the factory is removed before the base is torn down.
class GeneralTabTest : public TerminalTest {
protected:
    void SetUp() override
    {
        TerminalTest::SetUp();
        // The factory has to be in place before a picker asks for a player. It captures this
        // fixture, so it must not stay installed after the test.
        TerminalPageSoundPicker::setPlayerFactoryForTesting(
            [this] { return std::make_unique<FakeSoundPlayer>(&played); });
    }
    void TearDown() override
    {
        // An empty function drops the lambda that points at this fixture, so a later test cannot
        // write into a destroyed list.
        TerminalPageSoundPicker::setPlayerFactoryForTesting({});
        TerminalTest::TearDown();
    }
    // A fatal assertion in here ends just this helper, not the test that called it, so a failed
    // wait shows up again as later failures in the test body.
    void openGeneralTab()
    {
        openTerminal();
        // Rows added to a shown section are shown from the event loop: wait for the first and last.
        ASSERT_TRUE(testutil::waitUntil([this] {
            return tab() && shown("TerminalPageBranchName") && shown("TerminalPageGeneralSettingGoogleAPIKey");
        }));
    }
    // Looked up on each call rather than cached; null until the page has built the tab.
    TerminalPageGeneralSetting* tab() const
    {
        return page()->findChild<TerminalPageGeneralSetting*>(QStringLiteral("TerminalPageGeneralSetting"));
    }
    // Returns the first match that would be visible if the tab itself were, so a row hidden by a
    // switch counts as absent and gives null. The tab must exist already, which openGeneralTab
    // waits for.
    template <class T = QWidget>
    T* shown(const char* name) const
    {
        for (auto* w : tab()->findChildren<T*>(QString::fromLatin1(name)))
            if (w->isVisibleTo(tab())) return w;
        return nullptr;
    }
    // Starts from a copy of the live values, so fields the test does not touch keep what they had,
    // and writes the whole notification block back. Events are then run so that the rows have
    // followed before the caller looks; widget pointers taken earlier may be stale by then.
    void setNotification(const std::function<void(PosTerminalGeneralSettingNotification&)>& change)
    {
        PosTerminalGeneralSettingNotification n = live().generalSetting.notification;
        change(n);
        settings().setGeneralSettingNotification(n);
        QCoreApplication::processEvents();
    }
    TerminalPageSoundPicker* picker() const { return shown<TerminalPageSoundPicker>("TerminalPageSoundPicker"); }

    QStringList played;
};

TEST_F(GeneralTabTest, TheSoundRowsFollowTheSwitchesAndKeepTheirValues)
{
    openGeneralTab();
    // Sound on and continuous off is the combination in which the picker, the continuous switch
    // and the play count are shown together.
    setNotification([](auto& n) {
        n.notificationPlayCount = 4;
        n.continuousSound = false;
        n.notificationSound = true;
    });
    EXPECT_NE(picker(), nullptr);
    EXPECT_NE(shown("TerminalPageContinuousSound"), nullptr);
    ASSERT_NE(shown<TerminalPageDropdown>("TerminalPageNotificationPlayCount"), nullptr);
    EXPECT_EQ(shown<TerminalPageDropdown>("TerminalPageNotificationPlayCount")->shownText(), QStringLiteral("4"));

    // Continuous sound hides the play count row, but the stored 4 has to survive so that it is
    // there when the row comes back.
    setNotification([](auto& n) { n.continuousSound = true; });
    EXPECT_EQ(shown("TerminalPageNotificationPlayCount"), nullptr);
    EXPECT_EQ(live().generalSetting.notification.notificationPlayCount, 4);

    // Clicking the box goes the other way round from setNotification: the widget has to write the
    // setting, and the rows that depend on it then disappear.
    shown<TerminalPageSwitch>("TerminalPageNotificationSound")->box()->click();
    QCoreApplication::processEvents();
    EXPECT_FALSE(live().generalSetting.notification.notificationSound);
    EXPECT_EQ(picker(), nullptr);
    EXPECT_EQ(shown("TerminalPageContinuousSound"), nullptr);

    setNotification([](auto& n) {
        n.notificationSound = true;
        n.continuousSound = false;
        n.notificationPlayCount = 9;
    });
    // A count outside 1 to 5 shows no choice and stays.
    EXPECT_EQ(shown<TerminalPageDropdown>("TerminalPageNotificationPlayCount")->selectedIndex(), std::nullopt);
    EXPECT_EQ(live().generalSetting.notification.notificationPlayCount, 9);
}

TEST_F(GeneralTabTest, TheSoundPickerPreviewsAndSavesOnlyOnSave)
{
    openGeneralTab();
    setNotification([](auto& n) { n.onlineOrderSound = QStringLiteral("oo_sound_bells_2.mp3"); });
    ASSERT_NE(picker(), nullptr);
    EXPECT_EQ(picker()->shownText(), QStringLiteral("Sound 2"));

    // Opening with the stored sound selected leaves nothing to save, so the save button starts
    // disabled.
    picker()->toggle();
    ASSERT_TRUE(picker()->isOpen());
    EXPECT_FALSE(picker()->saveEnabled());
    picker()->pick(QStringLiteral("oo_sound_bells_4.wav"));
    // The preview runs through the player's coroutines, so the test waits for the record instead
    // of reading it straight after the pick.
    ASSERT_TRUE(testutil::waitUntil([this] { return !played.isEmpty(); }));
    // The stored value is the bare file name; the picker puts the asset folder in front of it for
    // the player. Comparing the whole list also shows that one pick played once.
    EXPECT_EQ(played, QStringList{QStringLiteral("assets/sounds/oo_sound_bells_4.wav")});
    EXPECT_TRUE(picker()->saveEnabled());
    // A tap outside: the selection goes back, nothing is kept.
    window->overlays().top()->finish();
    ASSERT_TRUE(testutil::waitUntil([this] { return !picker()->isOpen(); }));
    EXPECT_EQ(picker()->selection(), QStringLiteral("oo_sound_bells_2.mp3"));
    EXPECT_EQ(live().generalSetting.notification.onlineOrderSound, QStringLiteral("oo_sound_bells_2.mp3"));

    // A sound that cannot play keeps the selection; save hands it on.
    picker()->toggle();
    // The fake throws for this name, so the preview fails while the selection still moves to Sound
    // 7.
    picker()->pick(QStringLiteral("oo_sound_bells_7.mp3"));
    EXPECT_EQ(picker()->selection(), QStringLiteral("oo_sound_bells_7.mp3"));
    picker()->save();
    QCoreApplication::processEvents();
    EXPECT_EQ(live().generalSetting.notification.onlineOrderSound, QStringLiteral("oo_sound_bells_7.mp3"));
    EXPECT_EQ(picker()->shownText(), QStringLiteral("Sound 7"));
}

TEST_F(GeneralTabTest, AnUnknownStoredSoundReadsAsTheFirst)
{
    openGeneralTab();
    // This name is not one the picker offers, so it falls back to bells_1 for both the label and
    // the selection.
    setNotification([](auto& n) { n.onlineOrderSound = QStringLiteral("chime.wav"); });
    EXPECT_EQ(picker()->shownText(), QStringLiteral("Sound 1"));
    EXPECT_EQ(picker()->selection(), QStringLiteral("oo_sound_bells_1.mp3"));
    // Save is enabled without a pick because the fallback selection differs from the stored
    // chime.wav.
    EXPECT_TRUE(picker()->saveEnabled());
}

TEST_F(GeneralTabTest, TheNavigationSwitchReadsTheDestination)
{
    openGeneralTab();
    PosTerminalGeneralSettingOther other;
    other.destinationAfterOrder = QStringLiteral("Home");
    other.stayOnOrderAfterSend = false;
    settings().setGeneralSettingOther(other);
    QCoreApplication::processEvents();
    auto* stay = shown<TerminalPageSwitch>("TerminalPageNavigationAfterSend");
    ASSERT_NE(stay, nullptr);
    EXPECT_EQ(stay->shownText(), QStringLiteral("Home"));
    stay->box()->click();
    QCoreApplication::processEvents();
    // Looked up again because the click changes this section's settings and may replace the row;
    // the earlier pointer is not to be used from here on.
    EXPECT_EQ(shown<TerminalPageSwitch>("TerminalPageNavigationAfterSend")->shownText(),
              QStringLiteral("Stay on Order"));
}

// A section is drawn again only when its own slice changes, however many changes came before.
TEST_F(GeneralTabTest, OnlyTheSectionWhoseSliceChangedIsDrawnAgain)
{
    openGeneralTab();
    auto* sendTime = shown<TerminalPageSwitch>("TerminalPageShowSendTime");
    ASSERT_NE(sendTime, nullptr);
    sendTime->box()->click();
    ASSERT_TRUE(
        testutil::waitUntil([this] { return shown("TerminalPageShowSendTime") && shown("TerminalPageAutoLogout"); }));
    // Taken after the first change has settled, so these are the widgets that the following
    // changes must keep or replace. A QPointer turns null when its widget is deleted, which avoids
    // comparing with a dangling address.
    const QPointer<QWidget> order = shown("TerminalPageShowSendTime");
    const QPointer<QWidget> home = shown("TerminalPageAutoLogout");
    const QPointer<QWidget> name = shown("TerminalPageTerminalName");

    // A change in another slice comes first, then the logout switch changes its own. The order and
    // name rows must live through both.
    setNotification([](auto& n) { n.notificationPlayCount = 3; });
    auto* logout = shown<TerminalPageSwitch>("TerminalPageAutoLogout");
    ASSERT_NE(logout, nullptr);
    logout->box()->click();
    ASSERT_TRUE(testutil::waitUntil([this] { return shown("TerminalPageAutoLogout") != nullptr; }));
    // The null check matters: without it a deleted row and a missing row would compare equal and
    // pass.
    EXPECT_TRUE(order && order == shown("TerminalPageShowSendTime"));
    EXPECT_TRUE(name && name == shown("TerminalPageTerminalName"));
    EXPECT_NE(home.data(), shown("TerminalPageAutoLogout"));  // its own slice changed
}

TEST_F(GeneralTabTest, TheNameIsTypedTheKeyIsHiddenAndTheBranchAndDeviceAreReadOnly)
{
    openGeneralTab();
    EXPECT_EQ(shown<TerminalPageTextInput>("TerminalPageDeviceId")->text(), QStringLiteral("till-7"));
    EXPECT_TRUE(shown<TerminalPageTextInput>("TerminalPageBranchName")->field()->isReadOnly());
    // If typing made the section rebuild, this pointer would turn null or differ from the row
    // found afterwards.
    const QPointer<TerminalPageTextInput> name = shown<TerminalPageTextInput>("TerminalPageTerminalName");
    typeInto(name, QStringLiteral("Bar Till"));
    EXPECT_EQ(live().generalSetting.general.terminalName, QStringLiteral("Bar Till"));
    // The field typed into stays: the section is not built again under the cashier's fingers.
    QCoreApplication::processEvents();
    EXPECT_TRUE(name && name == shown<TerminalPageTextInput>("TerminalPageTerminalName"));

    auto* key = shown<TerminalPageTextInput>("TerminalPageGeneralSettingGoogleAPIKey");
    ASSERT_NE(key, nullptr);
    EXPECT_EQ(key->field()->echoMode(), QLineEdit::Password);
    typeInto(key, QStringLiteral("AIzaSecret"));
    EXPECT_EQ(live().generalSetting.general.googleAPIKey, QStringLiteral("AIzaSecret"));
    // Fetched again after typing, so the rest of the test works on the row now shown, whether or
    // not it is the same widget.
    key = shown<TerminalPageTextInput>("TerminalPageGeneralSettingGoogleAPIKey");
    ASSERT_NE(key, nullptr);
    auto* eye = key->findChild<QAbstractButton*>(QStringLiteral("TerminalPageGoogleAPIKeyShow"));
    ASSERT_NE(eye, nullptr);
    // The button changes how the text is displayed, not the text: the echo mode goes from Password
    // to Normal and the content stays.
    eye->click();
    EXPECT_EQ(key->field()->echoMode(), QLineEdit::Normal);
    EXPECT_EQ(key->field()->text(), QStringLiteral("AIzaSecret"));
    screenshot(QStringLiteral("counter_terminal_general"));
}

}  // namespace
