/*
 * Operates the settings pages as a user would and checks what is edited, marked as unsaved and
 * stored. Each tab edits its own copy of a setting; a check 100 ms later compares that copy with
 * the stored one, and Save writes it to storage and to the provider. Tests therefore usually set
 * the mode, open a page, edit, call afterCheck() and only then read hasUnsaved(). The same frame
 * is also opened as the /em-v1-setting page, which has other tabs and returns to another home.
 * Address checking, the exit question and the table picker are covered as well.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <QLabel>
#include <QLineEdit>

#include "providers/device_setting_service.h"
#include "table_side_fixture.h"
#include "ui/general/tablet_order/pages/emenu_setting_page/emenu_v1_setting_page.h"
#include "ui/general/tablet_order/pages/settings_page/tablet_order_settings_page.h"
#include "ui/general/tablet_order/pages/tables_thumbnail_page/tables_thumbnail_page.h"
#include "ui/general/tablet_order/widgets/settings/tablet_settings.h"
#include "ui/shared_widgets/exit_warning_view.h"

using namespace tablettest;

namespace {

class Settings : public TableSideTest {
protected:
    // Returns null when the route shows something other than a settings frame. The mode must be
    // set before this call, since the tablet is opened here.
    TabletSettingsFrame* openSettings(const QString& path = QStringLiteral("/setting"))
    {
        openTablet();
        window->router().push(path);
        EXPECT_TRUE(waitForRoute(path));
        return qobject_cast<TabletSettingsFrame*>(window->router().currentPage());
    }
    // Null when the selected tab is of another type or has no view yet, so it also serves as a
    // condition to wait on after a tab change.
    template <class T>
    T* tab(TabletSettingsFrame* frame) const
    {
        return qobject_cast<T*>(frame->tabs()->view(frame->tabs()->currentIndex()));
    }
    // Finds the row by its title at the moment of the call and gives null if it does not turn up.
    // Calling it afresh avoids holding a widget across a change of mode.
    SettingsPageToggleWidget* toggle(const QString& title) const
    {
        return waitFor<SettingsPageToggleWidget>(QStringLiteral("SettingsToggle-") + title);
    }
    // The click goes to the switch inside the row, not to the row itself. A failed ASSERT leaves
    // only this helper, and the calling test goes on.
    void flip(const QString& title)
    {
        auto* t = toggle(title);
        ASSERT_NE(t, nullptr) << title.toStdString();
        QTest::mouseClick(t->toggle(), Qt::LeftButton);
    }
    // Taps a tab label; the question, when there is one, stays open for the test to answer.
    void chooseTab(TabletSettingsFrame* frame, int index)
    {
        // The lambda captures nothing and takes its values as parameters, because a coroutine
        // copies parameters into its frame, while captures would die with the lambda.
        auto choose = [](TabletSettingsFrame* f, int i) -> QCoro::Task<> {
            auto selecting = f->onLabelChange(i);
            co_await selecting;
        };
        // The task is stored, not awaited: it may be waiting for an answer that only the test
        // itself can give, so blocking on it here would never end.
        tasks.push_back(choose(frame, index));
    }
    // Runs the 100 ms comparison.
    void afterCheck() { clock->advance(100); }
    static QStringList keysOf(const QString& text)
    {
        QStringList keys;
        // ordered_json keeps the keys as written; the ordinary json type sorts them, which would
        // make a check of their order meaningless. Text that is not JSON throws and fails the
        // test.
        const auto j = nlohmann::ordered_json::parse(text.toStdString());
        for (auto it = j.begin(); it != j.end(); ++it) keys << QString::fromStdString(it.key());
        return keys;
    }
};

TEST_F(Settings, TheUnsavedMarkFollowsTheValueNotTheEdits)
{
    setMode(QStringLiteral("selfOrder"));
    auto* frame = openSettings();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->title(),
              QStringLiteral("Settings (") + LocalStorage::branch()->name.value_or(QString()) + QStringLiteral(")"));
    afterCheck();
    EXPECT_FALSE(frame->hasUnsaved());
    screenshot(QStringLiteral("table_side_settings_mode"));
    flip(QStringLiteral("Accept Credit Card Payment"));
    EXPECT_FALSE(frame->hasUnsaved());  // not before the 100 ms
    afterCheck();
    EXPECT_TRUE(frame->hasUnsaved());
    EXPECT_TRUE(toggle(QStringLiteral("Accept Credit Card Payment"))->value());
    // The second flip restores the stored value, so two edits in a row must leave no mark.
    flip(QStringLiteral("Accept Credit Card Payment"));
    afterCheck();
    EXPECT_FALSE(frame->hasUnsaved());
}

TEST_F(Settings, LeavingATabWithUnsavedChangesAsksFirst)
{
    setMode(QStringLiteral("selfOrder"));
    auto* frame = openSettings();
    flip(QStringLiteral("Accept Credit Card Payment"));
    afterCheck();
    ASSERT_TRUE(frame->hasUnsaved());
    chooseTab(frame, 1);
    Overlay* alert = waitForOverlay(QStringLiteral("SettingsPageUnsavedAlert"));
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->findChild<QLabel*>(QStringLiteral("SettingsPageUnsavedAlertMessage"))->text(),
              QStringLiteral("You have unsaved changes, are you sure you want to leave this page?"));
    screenshot(QStringLiteral("table_side_settings_unsaved_alert"));
    ASSERT_TRUE(answer(QStringLiteral("SettingsPageUnsavedAlert"), QStringLiteral("SettingsPageUnsavedAlertCancel")));
    settle();
    // Cancel keeps both the tab and the edit, so the same question can be raised again below.
    EXPECT_EQ(frame->tabs()->currentIndex(), 0);
    EXPECT_TRUE(frame->hasUnsaved());
    EXPECT_TRUE(tab<SettingsPageMode>(frame)->edited().acceptCreditCardPayment);

    chooseTab(frame, 1);
    ASSERT_TRUE(answer(QStringLiteral("SettingsPageUnsavedAlert"), QStringLiteral("SettingsPageUnsavedAlertLeave")));
    ASSERT_TRUE(testutil::waitUntil([&] { return frame->tabs()->currentIndex() == 1; }));
    // Leaving clears the mark by dropping the edit, not by saving it; the provider still holds the
    // old value.
    EXPECT_FALSE(frame->hasUnsaved());
    EXPECT_FALSE(window->container().read(tabletOrderModeProvider).acceptCreditCardPayment);
    // Back on Mode the edits are gone.
    chooseTab(frame, 0);
    // Waits for the view as well as the index, because edited() is read from that view right
    // after.
    ASSERT_TRUE(
        testutil::waitUntil([&] { return frame->tabs()->currentIndex() == 0 && tab<SettingsPageMode>(frame); }));
    settle();
    EXPECT_FALSE(tab<SettingsPageMode>(frame)->edited().acceptCreditCardPayment);
}

TEST_F(Settings, ModeSaveStoresTheTwelveKeysInOrder)
{
    setMode(QStringLiteral("selfOrder"));
    auto* frame = openSettings();
    auto* mode = tab<SettingsPageMode>(frame);
    ASSERT_NE(mode, nullptr);
    // Changes only the edited copy. The passcode switch is flipped after this, since changing the
    // mode would drop that edit.
    ASSERT_TRUE(click(QStringLiteral("SettingsModeSegment-staffOrder")));
    EXPECT_EQ(mode->edited().mode, QStringLiteral("staffOrder"));
    flip(QStringLiteral("Manager Passcode Protection"));
    ASSERT_TRUE(click(QStringLiteral("SettingsModeSave")));
    EXPECT_TRUE(waitForToast(QStringLiteral("Save setting successful")));
    afterCheck();
    EXPECT_FALSE(frame->hasUnsaved());
    const TabletOrderSetting saved = window->container().read(tabletOrderModeProvider);
    EXPECT_EQ(saved.mode, QStringLiteral("staffOrder"));
    EXPECT_TRUE(saved.passwordProtection);
    // Reads the raw stored text, because the order of the keys is lost once it is parsed into a
    // setting.
    const QString stored = SpUtil::getString(QStringLiteral("tabletOrderSetting"));
    EXPECT_EQ(keysOf(stored),
              (QStringList{"mode", "staffId", "lockTable", "passwordProtection", "allowNote", "selectedTableSection",
                           "lockedTableSection", "userLockedTableSection", "acceptCreditCardPayment",
                           "directSendKitchen", "directAddOpenFood", "servicePosIds"}));
}

TEST_F(Settings, SwitchingModesDropsTheEditsOfThePreviousMode)
{
    setMode(QStringLiteral("staffOrder"));
    auto* frame = openSettings();
    auto* mode = tab<SettingsPageMode>(frame);
    flip(QStringLiteral("Manager Passcode Protection"));
    ASSERT_TRUE(mode->edited().passwordProtection);
    ASSERT_TRUE(click(QStringLiteral("SettingsModeSegment-useTableSide")));
    // Going to another mode and back starts again from the stored values. As staffOrder is also
    // the stored mode, nothing is left to save.
    ASSERT_TRUE(click(QStringLiteral("SettingsModeSegment-staffOrder")));
    EXPECT_FALSE(mode->edited().passwordProtection);
    afterCheck();
    EXPECT_FALSE(frame->hasUnsaved());
}

TEST_F(Settings, SaveIsDisabledWithoutTheTableAModeNeeds)
{
    setMode(QStringLiteral("staffOrder"));
    auto* frame = openSettings();
    auto* mode = tab<SettingsPageMode>(frame);
    EXPECT_TRUE(mode->saveEnabled());
    // In staffOrder a table is needed only while this lock is on, so switching it on with no table
    // chosen disables Save, and switching it off enables it again.
    flip(QStringLiteral("Lock table number"));
    EXPECT_FALSE(mode->saveEnabled());
    EXPECT_FALSE(waitFor<QAbstractButton>(QStringLiteral("SettingsModeSave"))->isEnabled());
    ASSERT_NE(waitFor(QStringLiteral("SettingsTableRow")), nullptr);
    flip(QStringLiteral("Lock table number"));
    EXPECT_TRUE(mode->saveEnabled());
    // Here the table is needed at once, without any switch, whereas digitalMenu below needs none.
    ASSERT_TRUE(click(QStringLiteral("SettingsModeSegment-useTableSide")));
    EXPECT_FALSE(mode->saveEnabled());
    ASSERT_TRUE(click(QStringLiteral("SettingsModeSegment-digitalMenu")));
    EXPECT_TRUE(mode->saveEnabled());
}

TEST_F(Settings, TheRequirePasscodeRowsShowTheOppositeFlag)
{
    setMode(QStringLiteral("useTableSide"));
    auto* frame = openSettings();
    auto* mode = tab<SettingsPageMode>(frame);
    // The row reads as the reverse of the flag: directSendKitchen false shows as switched on, and
    // flipping the row off sets the flag to true.
    EXPECT_TRUE(toggle(QStringLiteral("Require Passcode to Send"))->value());
    flip(QStringLiteral("Require Passcode to Send"));
    EXPECT_TRUE(mode->edited().directSendKitchen);
    EXPECT_FALSE(toggle(QStringLiteral("Require Passcode to Send"))->value());
}

TEST_F(Settings, CallServiceTargetsDropTerminalsTheServerNoLongerLists)
{
    // Targets are matched by computerName; the terminal names play no part in the stored ids.
    route("GET /v2/data/terminals", json(QJsonArray{QJsonObject{{"terminalName", "Front"}, {"computerName", "pc-1"}},
                                                    QJsonObject{{"terminalName", "Bar"}, {"computerName", "pc-2"}}}));
    setMode(QStringLiteral("useTableSide"), [](TabletOrderSetting& s) {
        s.servicePosIds = {QStringLiteral("pc-2"), QStringLiteral("gone"), QStringLiteral("pc-1")};
    });
    auto* frame = openSettings();
    auto* mode = tab<SettingsPageMode>(frame);
    ASSERT_TRUE(testutil::waitUntil([&] { return !mode->terminals().isEmpty(); })) << "terminal list route";
    clock->advance(100);
    settle();
    // "gone" is dropped and the rest follow the server's order, so pc-2, gone, pc-1 becomes pc-1,
    // pc-2.
    EXPECT_EQ(mode->edited().servicePosIds, (QList<QString>{QStringLiteral("pc-1"), QStringLiteral("pc-2")}));
    afterCheck();
    // The cleaned list differs from the stored one, so the page counts as changed although nobody
    // touched it.
    EXPECT_TRUE(frame->hasUnsaved());
}

TEST_F(Settings, DeviceSaveStoresTheServerAndRefusesAnythingElse)
{
    auto* frame = openSettings();
    chooseTab(frame, 1);
    ASSERT_TRUE(testutil::waitUntil([&] { return tab<SettingsPageDevice>(frame) != nullptr; }));
    auto* device = tab<SettingsPageDevice>(frame);
    screenshot(QStringLiteral("table_side_settings_device"));
    auto* ip = waitFor<QLineEdit>(QStringLiteral("SettingsLocalServerIp"));
    ASSERT_NE(ip, nullptr);
    // Selecting the old text first makes the typed characters replace it instead of being added to
    // it.
    ip->selectAll();
    ip->setFocus();
    QTest::keyClicks(ip, QStringLiteral("http://evil/"));
    // Typing is debounced: the text reaches the edited copy after 300 ms, and Save must not be
    // pressed earlier.
    clock->advance(300);
    // The edited copy accepts any text. The address is checked on Save, which here refuses it and
    // leaves the stored server as it was.
    EXPECT_EQ(device->edited().localServerIp, std::optional<QString>(QStringLiteral("http://evil/")));
    ASSERT_TRUE(click(QStringLiteral("SettingsDeviceSave")));
    EXPECT_TRUE(waitForToast(QStringLiteral("Please enter an IPv4 address or a host name.")));
    EXPECT_EQ(LocalStorage::serverIp(), QStringLiteral("127.0.0.1"));

    ip->selectAll();
    QTest::keyClicks(ip, QStringLiteral("127.0.0.1"));
    flip(QStringLiteral("Enable Local Server"));
    clock->advance(300);
    afterCheck();
    ASSERT_TRUE(click(QStringLiteral("SettingsDeviceSave")));
    EXPECT_TRUE(waitForToast(QStringLiteral("Save setting successful")));
    afterCheck();
    EXPECT_FALSE(frame->hasUnsaved());
    EXPECT_FALSE(LocalStorage::enableLocalServer());  // it was on; the switch turned it off
    const auto stored = LocalStorage::tabletOrderDeviceSetting();
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->localServerIp, std::optional<QString>(QStringLiteral("127.0.0.1")));
    // Storage and the provider must agree, or the running program would use other values than it
    // finds after a restart.
    EXPECT_EQ(window->container().read(deviceSettingServiceProvider), *stored);
}

TEST(ServerAddress, TakesIpv4AndHostNamesOnly)
{
    for (const char* ok : {"", "10.0.0.5", "192.168.1.254", "pos-server", "pos.local", "a1"})
        EXPECT_TRUE(SettingsPageDevice::isServerAddress(QLatin1String(ok))) << ok;
    for (const char* bad :
         {"10.0.0", "256.1.1.1", "1.2.3.4.5", "http://x", "a b", "-pos", "pos-", "1..2.3", "x/y", "a;rm"})
        EXPECT_FALSE(SettingsPageDevice::isServerAddress(QLatin1String(bad))) << bad;
}

TEST_F(Settings, TheTestingSwitchIsForTestBuildsOnly)
{
    openSettings();
    chooseTab(qobject_cast<TabletSettingsFrame*>(window->router().currentPage()), 1);
    // Waits for the panel first; otherwise a missing switch could simply mean that the tab has not
    // been built yet.
    ASSERT_NE(waitFor(QStringLiteral("SettingsSystemPanel")), nullptr);
    // The expected result comes from showsTestingMode(), so the test holds for both kinds of
    // build.
    EXPECT_EQ(toggle(QStringLiteral("Credit Card Terminal Testing Mode")) != nullptr,
              SettingsPageDevice::showsTestingMode());
}

TEST_F(Settings, TheEMenuPageOffersThreeModesAndReturnsToItsHome)
{
    setMode(QStringLiteral("selfOrder"));
    auto* frame = openSettings(QStringLiteral("/em-v1-setting"));
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->tabs()->tabs().size(), 4);
    auto* mode = tab<SettingsPageMode>(frame);
    ASSERT_NE(mode, nullptr);
    // An absent widget can only be proved by waiting the time out, so a short 200 ms limit is
    // given.
    EXPECT_EQ(waitFor(QStringLiteral("SettingsModeSegment-selfOrder"), 200), nullptr);
    // A stored mode outside the three: no panel until one is chosen.
    EXPECT_EQ(waitFor(QStringLiteral("SettingsSelfOrderingPanel"), 200), nullptr);
    ASSERT_TRUE(click(QStringLiteral("SettingsModeSegment-staffOrder")));
    ASSERT_NE(waitFor(QStringLiteral("SettingsStaffOrderingPanel")), nullptr);
    // This page shares the mode tab with /setting but leaves out the card payment switch.
    EXPECT_EQ(toggle(QStringLiteral("Accept Credit Card Payment")), nullptr);
    flip(QStringLiteral("Manager Passcode Protection"));
    afterCheck();
    EXPECT_TRUE(frame->hasUnsaved());
    // Going back with unsaved edits opens no question here, unlike a change of tab.
    frame->goBack();
    ASSERT_TRUE(waitForRoute(QStringLiteral("/em-v1-home")));
}

TEST_F(Settings, GeneralNoteFlipsBackWithoutUnsavedChanges)
{
    auto* frame = openSettings(QStringLiteral("/em-v1-setting"));
    chooseTab(frame, 1);
    ASSERT_TRUE(testutil::waitUntil([&] { return tab<SettingsPageGeneral>(frame) != nullptr; }));
    flip(QStringLiteral("Note"));
    afterCheck();
    EXPECT_TRUE(frame->hasUnsaved());
    flip(QStringLiteral("Note"));
    afterCheck();
    EXPECT_FALSE(frame->hasUnsaved());
    // Save stays usable with nothing changed and still reports success.
    ASSERT_TRUE(click(QStringLiteral("SettingsGeneralSave")));
    EXPECT_TRUE(waitForToast(QStringLiteral("Save setting successful")));
}

TEST_F(Settings, ExitAsksBeforeEndingTheProgram)
{
    int quits = 0;
    auto saved = ExitWarningView::quitAction();
    // Replaces the real quit with a counter, so a wrong exit shows as a number instead of ending
    // the test program. The old action must be put back at the end, because the lambda refers to a
    // local variable.
    ExitWarningView::quitAction() = [&] { ++quits; };
    auto* frame = openSettings();
    frame->exit();
    ASSERT_NE(waitForOverlay(QStringLiteral("ExitWarningView")), nullptr);
    ASSERT_TRUE(answer(QStringLiteral("ExitWarningView"), QStringLiteral("ExitWarningViewCancelButton")));
    settle();
    // Cancel must leave the program running and the settings page usable, which the goBack() that
    // follows relies on.
    EXPECT_EQ(quits, 0);
    frame->goBack();
    ASSERT_TRUE(waitForRoute(QStringLiteral("/home")));
    ExitWarningView::quitAction() = saved;
}

TEST_F(Settings, APickedTableFillsTheRowAndCountsAsAChange)
{
    setMode(QStringLiteral("useTableSide"));
    auto* frame = openSettings();
    auto* mode = tab<SettingsPageMode>(frame);
    ASSERT_NE(mode, nullptr);
    EXPECT_FALSE(mode->saveEnabled());
    // Checks visibility too, since the picker can be the current page before it is shown and can
    // take clicks.
    auto pickerShown = [&] {
        return testutil::waitUntil([&] {
            auto* picker = qobject_cast<TablesThumbnailPage*>(window->router().currentPage());
            return picker && picker->isVisible();
        });
    };
    // The steps are joined with &&, so the first one that fails stops the rest and gives the
    // caller a single false.
    auto pick14 = [&] {
        return click(QStringLiteral("SettingsTablePen")) && pickerShown() &&
               click(QStringLiteral("TablesThumbnailPageTable-14")) && waitForRoute(QStringLiteral("/setting"));
    };

    // Closing the picker changes nothing.
    ASSERT_TRUE(click(QStringLiteral("SettingsTablePen")));
    ASSERT_TRUE(pickerShown());
    ASSERT_TRUE(click(QStringLiteral("LandscapeModeSimpleHeaderBack")));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/setting")));
    settle();
    // The table stays null after the picker is closed without a choice, and so there is nothing to
    // mark as unsaved.
    EXPECT_EQ(mode->edited().userLockedTableSection, nullptr);
    afterCheck();
    EXPECT_FALSE(frame->hasUnsaved());

    ASSERT_TRUE(pick14());
    settle();
    ASSERT_NE(mode->edited().userLockedTableSection, nullptr);
    // The table labelled 14 has the id t2: the row shows the name, while the setting holds the
    // whole table.
    EXPECT_EQ(mode->edited().userLockedTableSection->id, std::optional<QString>(QStringLiteral("t2")));
    auto* name = waitFor<QLabel>(QStringLiteral("SettingsTableName"));
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->text(), QStringLiteral("14"));
    screenshot(QStringLiteral("table_side_settings_table_row"));
    EXPECT_TRUE(mode->saveEnabled());
    afterCheck();
    EXPECT_TRUE(frame->hasUnsaved());

    ASSERT_TRUE(click(QStringLiteral("SettingsModeSave")));
    EXPECT_TRUE(waitForToast(QStringLiteral("Save setting successful")));
    // Reads the provider, not the page's edited copy, to prove that Save passed the table on.
    const auto saved = window->container().read(tabletOrderModeProvider).userLockedTableSection;
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->name, std::optional<QString>(QStringLiteral("14")));
    afterCheck();
    EXPECT_FALSE(frame->hasUnsaved());

    // The same table picked again is a new one by identity: a change.
    ASSERT_TRUE(pick14());
    settle();
    afterCheck();
    EXPECT_TRUE(frame->hasUnsaved());
}

}  // namespace
