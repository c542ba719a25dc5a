/*
 * Checks the typed settings of LocalStorage against SpUtil, the store with string keys beneath it.
 * Each test opens the store, writes through a setter or straight by key, and reads back through a
 * getter, so a changed key, default or conversion shows. A restart between write and read proves
 * that the value came from the store and not from memory. The parameterized suite plants one
 * unreadable record per key, then looks at the getters, the store and the log together.
 */
#include <gtest/gtest.h>

#include "foundation_fixtures.h"
#include "models/floor_plan_setting/floor_plan_setting.h"
#include "models/general/branch/branch.h"
#include "models/general/device/magtek_device.h"
#include "models/general/pos_terminal_setting/pos_terminal_setting.h"
#include "models/general/terminal/credit_card_terminal.h"
#include "models/general/terminal/device_setting.h"
#include "models/general/terminal/handpos_setting.h"
#include "models/general/terminal/tablet_order_setting.h"

namespace {

using DeviceSettings = PreferenceTest;

TEST_F(DeviceSettings, AFreshDeviceReadsTheDefaults)
{
    open();
    EXPECT_EQ(LocalStorage::printDelay(), 500);
    EXPECT_EQ(LocalStorage::currentLanguage(), 1);
    EXPECT_TRUE(LocalStorage::requestSignature());
    EXPECT_TRUE(LocalStorage::acceptCreditCardPayment());
    EXPECT_FALSE(LocalStorage::creditCardTestMode());
    EXPECT_FALSE(LocalStorage::isDemoMode());
    EXPECT_FALSE(LocalStorage::enableLocalServer());
    EXPECT_FALSE(LocalStorage::showCurrentStaffOrdersOnly());
    EXPECT_EQ(LocalStorage::receiptPaperSize(), q("80mm"));
    EXPECT_EQ(LocalStorage::printerType(), q("localPrinter"));
    EXPECT_EQ(LocalStorage::serverIp(), LocalStorage::kDefaultServerIp);
    // The line above compares the getter with this constant, so it would also pass if both were
    // empty; this check rules that out.
    EXPECT_FALSE(LocalStorage::kDefaultServerIp.isEmpty());
    // QString equality does not tell a null string from an empty one, so either passes here.
    EXPECT_EQ(LocalStorage::posMode(), QString());
    EXPECT_EQ(LocalStorage::branch(), std::nullopt);
    EXPECT_EQ(LocalStorage::posTerminalSetting(), std::nullopt);
    EXPECT_EQ(LocalStorage::magtekDevice(), std::nullopt);
    EXPECT_EQ(LocalStorage::creditCardTerminal(), std::nullopt);
    EXPECT_EQ(LocalStorage::tabletOrderDeviceSetting(), std::nullopt);
    EXPECT_EQ(LocalStorage::idTech(), std::nullopt);
    const FloorPlanSetting plan = LocalStorage::floorPlanSetting();
    // The flags are joined with ||, so any one that is set fails the check, though the message
    // does not say which.
    EXPECT_FALSE(plan.duration || plan.seqNum || plan.time || plan.waiter || plan.amountDue);
    EXPECT_TRUE(LocalStorage::notifierPOSs().isEmpty());

    const TabletOrderSetting tablet = LocalStorage::tabletOrderSetting();
    EXPECT_EQ(tablet.mode, q("selfOrder"));
    EXPECT_TRUE(tablet.allowNote);
    EXPECT_FALSE(tablet.lockTable || tablet.passwordProtection || tablet.acceptCreditCardPayment ||
                 tablet.directSendKitchen || tablet.directAddOpenFood);
    EXPECT_EQ(tablet.staffId, std::nullopt);
    EXPECT_EQ(tablet.selectedTableSection, nullptr);
    EXPECT_TRUE(tablet.servicePosIds.isEmpty());

    const HandposSetting handpos = LocalStorage::handposSetting();
    // Local is the default only while no older printer key is stored; the handheld test below
    // writes "usb" under printerType and gets kPrinterTypeByName instead.
    EXPECT_EQ(handpos.printerType, HandposSetting::kPrinterTypeLocal);
    EXPECT_TRUE(handpos.isBOPrinterFormat);
}

TEST_F(DeviceSettings, SettingsSurviveARestartWithTheirTypes)
{
    open();
    LocalStorage::setTerminalName(q("Bar 2"));
    // Language and flags are moved away from the defaults checked above (1 becomes 2, true becomes
    // false), so a setter that stored nothing would be noticed after the restart.
    LocalStorage::setCurrentLanguage(2);
    LocalStorage::setRequestSignature(false);
    LocalStorage::setIsDemoMode(true);
    LocalStorage::setServerIp(q("10.1.1.9"));
    LocalStorage::setShowCurrentStaffOrdersOnly(true);
    LocalStorage::setMagtekDevice(MagtekDevice{q("eDynamo"), q("AA:BB")});
    TabletOrderSetting tablet;
    tablet.mode = q("staffOrder");
    tablet.servicePosIds = {q("pos-1")};
    LocalStorage::setTabletOrderSetting(tablet);
    restart();
    EXPECT_EQ(LocalStorage::tabletOrderSetting(), tablet);
    EXPECT_EQ(LocalStorage::terminalName(), q("Bar 2"));
    EXPECT_EQ(LocalStorage::currentLanguage(), 2);
    EXPECT_FALSE(LocalStorage::requestSignature());
    EXPECT_TRUE(LocalStorage::isDemoMode());
    EXPECT_EQ(LocalStorage::serverIp(), q("10.1.1.9"));
    // The stored key lacks the "Only" of the method names. Renaming it to match would lose the
    // choice on devices that already hold a value.
    EXPECT_TRUE(SpUtil::getBool(q("showCurrentStaffOrders")));
    // The extra parentheses are needed: the preprocessor does not treat braces as grouping, so the
    // comma inside them would split the macro's arguments.
    EXPECT_EQ(LocalStorage::magtekDevice(), (MagtekDevice{q("eDynamo"), q("AA:BB")}));
}

TEST_F(DeviceSettings, PrintDelayIsClamped)
{
    open();
    // The range is 500 to 5000 with both ends included: 12000 reads as 5000, 200 and -3 read as
    // 500, and 1500 stays. Only the round trip is seen, so the test holds whether the limit is
    // applied on writing or on reading.
    const std::pair<int, int> cases[] = {{12000, 5000}, {200, 500}, {1500, 1500}, {5000, 5000}, {500, 500}, {-3, 500}};
    for (const auto& [stored, read] : cases) {
        LocalStorage::setPrintDelay(stored);
        EXPECT_EQ(LocalStorage::printDelay(), read) << stored;
    }
}

TEST_F(DeviceSettings, HandheldSettingDefaultsFromTheOlderKeys)
{
    open();
    // No handheld record is stored yet, so handposSetting() has to build its default from these
    // separate keys.
    put(SpUtil::putString(q("printerType"), q("usb")));
    put(SpUtil::putString(q("printerId"), q("7")));
    put(SpUtil::putString(q("printerIP"), q("10.0.0.5")));
    put(SpUtil::putBool(q("allowAutoClockInOnLogin"), true));
    const HandposSetting legacy = LocalStorage::handposSetting();
    EXPECT_EQ(legacy.printerType, HandposSetting::kPrinterTypeByName);
    EXPECT_EQ(legacy.printerId, q("7"));
    EXPECT_EQ(legacy.printerIp, q("10.0.0.5"));
    // No older key was written for these two, so they stay off.
    EXPECT_FALSE(legacy.printByServer);
    EXPECT_FALSE(legacy.printCheckAfterSendToKitchen);
    EXPECT_TRUE(legacy.isBOPrinterFormat);
    // The expected value is a Json, so the older bool has to arrive as a JSON true.
    EXPECT_EQ(legacy.allowAutoClockInOnLogin, Json(true));

    HandposSetting stored;
    stored.printerType = HandposSetting::kPrinterTypeByIp;
    stored.printByServer = true;
    LocalStorage::setHandposSetting(stored);
    EXPECT_EQ(LocalStorage::handposSetting(), stored);  // a stored record replaces the default whole
}

TEST_F(DeviceSettings, EmptyTextsAndClearedRecords)
{
    open();
    LocalStorage::setServerIp(QString());
    EXPECT_EQ(LocalStorage::serverIp(), QString());  // stored empty is not absent

    Branch branch;
    branch.id = q("b1");
    branch.name = q("Main Street");
    LocalStorage::setBranch(branch);
    EXPECT_EQ(LocalStorage::branch(), branch);
    LocalStorage::setBranch(std::nullopt);
    EXPECT_EQ(LocalStorage::branch(), std::nullopt);
    // Looks beneath the getter: the raw text must be gone too, not merely read as no branch.
    EXPECT_EQ(SpUtil::getString(q("branch")), QString());

    FloorPlanSetting plan;
    // Set to true first, so that the false after clearing comes from the clearing and not from a
    // setter that never worked.
    plan.waiter = true;
    LocalStorage::setFloorPlanSetting(plan);
    EXPECT_TRUE(LocalStorage::floorPlanSetting().waiter);
    // Unlike the branch, this getter returns a plain record, so clearing shows as flags that are
    // off and not as std::nullopt.
    LocalStorage::setFloorPlanSetting(std::nullopt);
    EXPECT_FALSE(LocalStorage::floorPlanSetting().waiter);
}

struct BadRecordCase {
    // Serves as the store key and as the suffix of the test's name, so it must be unique and hold
    // only letters, digits or underscores.
    const char* key;
    const char* text;
};

class UnreadableRecord : public PreferenceTest, public ::testing::WithParamInterface<BadRecordCase> {};

TEST_P(UnreadableRecord, FallsBackToTheDefaultAndKeepsTheTextAside)
{
    open();
    const QString key = q(GetParam().key);
    const QString text = q(GetParam().text);
    put(SpUtil::putString(key, text));

    // Every getter runs in every case, not just the one for the planted key, so a bad record may
    // not make its neighbours throw either.
    EXPECT_NO_THROW({
        (void)LocalStorage::branch();
        (void)LocalStorage::handposSetting();
        (void)LocalStorage::floorPlanSetting();
        (void)LocalStorage::tabletOrderDeviceSetting();
        (void)LocalStorage::tabletOrderSetting();
        (void)LocalStorage::creditCardTerminal();
        (void)LocalStorage::posTerminalSetting();
        (void)LocalStorage::idTech();
    });
    // Must come after the getters, since reading is what moves the text. A bad "branch" ends up
    // under "branch.unreadable" and its own key reads empty, so the next read does not meet the
    // same text again.
    EXPECT_EQ(SpUtil::getString(key + q(".unreadable")), text);
    EXPECT_EQ(SpUtil::getString(key), QString());
    // The log has to name the key but not the content. Each planted text holds the word SECRET so
    // that a leak can be found by a plain search.
    EXPECT_TRUE(log.all().contains(key)) << log.all().toStdString();
    EXPECT_FALSE(log.all().contains(q("SECRET"))) << "the stored text must not reach the log";
}

// The texts fail in different ways: a number or text where another type belongs, an array or a
// bare string in place of an object, JSON cut off in the middle, and a word that is not JSON at
// all.
INSTANTIATE_TEST_SUITE_P(Cases, UnreadableRecord,
                         ::testing::Values(BadRecordCase{"branch", R"({"id": 5, "name": "SECRET"})"},
                                           BadRecordCase{"handposSetting", R"({"printByServer": "SECRET"})"},
                                           BadRecordCase{"floorPlanSetting", "[\"SECRET\"]"},
                                           BadRecordCase{"tabletOrderDeviceSetting", "{\"localServerIp\": \"SECRET"},
                                           BadRecordCase{"creditCardTerminal", "SECRET"},
                                           BadRecordCase{"tabletOrderSetting", R"({"servicePosIds": "SECRET"})"},
                                           BadRecordCase{"posTerminalSetting", R"({"generalSetting": "SECRET"})"},
                                           BadRecordCase{"idTech", "\"SECRET\""}),
                         [](const auto& info) { return std::string(info.param.key); });

TEST_F(DeviceSettings, DeviceAddressIsCachedForTheRun)
{
    open();
    put(SpUtil::putString(q("deviceIP"), q("10.0.0.2")));
    EXPECT_EQ(LocalStorage::deviceIP(), q("10.0.0.2"));
    LocalStorage::setDeviceIP(q("10.0.0.3"));
    put(SpUtil::putString(q("deviceIP"), q("10.0.0.4")));  // a direct write does not beat this run's address
    EXPECT_EQ(LocalStorage::deviceIP(), q("10.0.0.3"));
    restart();
    EXPECT_EQ(LocalStorage::deviceIP(), q("10.0.0.4"));

    LocalStorage::setNotifierPOSs({q("pos-1"), q("pos-2")});
    EXPECT_EQ(LocalStorage::notifierPOSs(), (QStringList{q("pos-1"), q("pos-2")}));
}

TEST_F(DeviceSettings, SecretsAreNeverLogged)
{
    open();
    LocalStorage::setVerifyCodeToken(q("tok-SECRET-123"));
    EXPECT_EQ(LocalStorage::verifyCodeToken(), q("tok-SECRET-123"));
    // The stored key has a different name from the getter; both have to give the same text.
    EXPECT_EQ(SpUtil::getString(q("phoneVerificationToken")), q("tok-SECRET-123"));
    (void)LocalStorage::branch();
    EXPECT_FALSE(log.all().contains(q("SECRET")));
}

}  // namespace
