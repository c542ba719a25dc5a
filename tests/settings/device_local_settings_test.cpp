#include <gtest/gtest.h>

#include "settings_test_util.h"

#include "models/floor_plan_setting/floor_plan_setting.h"
#include "models/general/branch/branch.h"
#include "models/general/terminal/credit_card_terminal.h"
#include "models/general/terminal/device_setting.h"
#include "models/general/terminal/handpos_setting.h"

namespace {

using settingstest::parse;

TEST(DeviceSetting, BothModeFlagsAreRequired)
{
    for (const char* text : {"{}", R"({"isTesting":false})", R"({"enableLocalServer":true})",
                             R"({"isTesting":null,"enableLocalServer":true})"}) {
        EXPECT_THROW(DeviceSetting::fromJson(parse(text)), JsonReadError) << text;
    }
    const auto s = DeviceSetting::fromJson(parse(R"({"isTesting":false,"enableLocalServer":true})"));
    EXPECT_TRUE(s.enableLocalServer);
    EXPECT_FALSE(s.salesPrinter || s.runnerPrinter || s.creditCardTerminal);
    EXPECT_FALSE(s.isBOPrinterFormat);
}

TEST(DeviceSettingCCTerminal, DefaultsAndContentEquality)
{
    const auto t = DeviceSettingCCTerminal::fromJson(parse("{}"));
    EXPECT_TRUE(t.requestSignature);
    EXPECT_FALSE(t.isIDTech.has_value());

    const auto a = DeviceSettingCCTerminal::fromJson(parse(R"({"idTechInfo":{"port":"COM3","baud":9600}})"));
    const auto b = DeviceSettingCCTerminal::fromJson(parse(R"({"idTechInfo":{"port":"COM3","baud":9600}})"));
    const auto c = DeviceSettingCCTerminal::fromJson(parse(R"({"idTechInfo":{"port":"COM4","baud":9600}})"));
    EXPECT_EQ(a, b);
    EXPECT_FALSE(a == c);
}

TEST(DeviceSettingPrinter, ConvertsToAPrinterOption)
{
    const auto blank = DeviceSettingPrinter{}.toPosTerminalLocalPrinterSettingOption();
    EXPECT_EQ(blank, PosTerminalLocalPrinterSettingOption{});
    EXPECT_EQ(blank.commandSet, "tspl");

    const auto p =
        DeviceSettingPrinter::fromJson(parse(R"({"printerId":"p1","printerName":"Bar","printerIp":"10.0.0.9"})"));
    const auto o = p.toPosTerminalLocalPrinterSettingOption();
    EXPECT_EQ(o.id, "p1");
    EXPECT_EQ(o.ip, "10.0.0.9");
    EXPECT_FALSE(o.height || o.width);
    EXPECT_EQ(o.beep, 0);
}

TEST(HandposSetting, DefaultsAndUncheckedClockInValue)
{
    const auto s = HandposSetting::fromJson(parse("{}"));
    EXPECT_EQ(s.printerType, HandposSetting::kPrinterTypeLocal);
    EXPECT_TRUE(s.isBOPrinterFormat);
    EXPECT_FALSE(s.printByServer || s.printCheckAfterSendToKitchen);
    EXPECT_EQ(s.allowAutoClockInOnLogin, Json(false));

    const auto text = HandposSetting::fromJson(parse(R"({"allowAutoClockInOnLogin":"yes"})"));
    EXPECT_EQ(text.toJson()["allowAutoClockInOnLogin"], Json("yes"));
}

TEST(HandposSetting, FreshHandheldFollowsItsOlderPreferences)
{
    const auto local =
        HandposSetting::fromLegacyPreferences(QStringLiteral("localPrinter"), std::nullopt, std::nullopt, Json(false));
    EXPECT_EQ(local.printerType, HandposSetting::kPrinterTypeLocal);
    EXPECT_EQ(local, HandposSetting::fromJson(parse("{}")));

    const auto named = HandposSetting::fromLegacyPreferences(QStringLiteral("networkPrinter"), QStringLiteral("p7"),
                                                             QStringLiteral("10.1.1.7"), Json(true));
    EXPECT_EQ(named.printerType, HandposSetting::kPrinterTypeByName);
    EXPECT_EQ(named.printerId, QStringLiteral("p7"));
    EXPECT_EQ(named.printerIp, QStringLiteral("10.1.1.7"));
    EXPECT_TRUE(named.isBOPrinterFormat);
    EXPECT_FALSE(named.printByServer || named.printCheckAfterSendToKitchen);
}

TEST(FloorPlanSetting, FiveFalseFlagsWrittenInTableOrder)
{
    const auto s = FloorPlanSetting::fromJson(parse("{}"));
    EXPECT_FALSE(s.duration || s.seqNum || s.time || s.waiter || s.amountDue);
    EXPECT_EQ(s.toJson().dump(), R"({"duration":false,"seqNum":false,"time":false,"waiter":false,"amountDue":false})");
}

TEST(CreditCardTerminal, OneFieldAtATime)
{
    CreditCardTerminal t;
    t.ip = QStringLiteral("10.0.0.20");
    EXPECT_EQ(t.toJson().dump(), R"({"ip":"10.0.0.20","type":null})");
    EXPECT_EQ(CreditCardTerminal::fromJson(t.toJson()), t);
}

struct AddressCase {
    const char* json;
    const char* formatted;
};

class BranchAddress : public ::testing::TestWithParam<AddressCase> {};

TEST_P(BranchAddress, JoinsThePresentParts)
{
    EXPECT_EQ(Branch::fromJson(parse(GetParam().json)).getFormattedAddress(), QString::fromUtf8(GetParam().formatted));
}

INSTANTIATE_TEST_SUITE_P(
    Branch, BranchAddress,
    ::testing::Values(
        AddressCase{R"({"street":"1 Main St","city":"Springfield","state":"IL","zip":"62701","country":"US"})",
                    "1 Main St, Springfield, IL, 62701"},
        // no leading separator when the street is missing
        AddressCase{R"({"city":"Springfield","zip":"62701"})", "Springfield, 62701"},
        AddressCase{R"({"street":"","city":"Springfield","state":""})", "Springfield"},
        AddressCase{R"({"street":" 1 Main St "})", " 1 Main St "}, AddressCase{R"({"country":"US"})", ""}));

TEST(Branch, ListsAndIdentity)
{
    const auto b = Branch::fromJson(parse(R"({"id":"b1"})"));
    EXPECT_TRUE(b.adImages.isEmpty());
    EXPECT_TRUE(b.toJson()["adImages"].is_array());
    EXPECT_TRUE(b.toJson()["adImages"].empty());

    const auto made = Branch::make(QStringLiteral("c1"), QStringLiteral("b1"), QStringLiteral("Main"));
    EXPECT_EQ(made.companyID, QStringLiteral("c1"));
    EXPECT_FALSE(made.street.has_value());
    EXPECT_EQ(Branch::fromJson(made.toJson()), made);
}

}  // namespace

#include "models/general/terminal/tablet_order_setting.h"

namespace {

TEST(TabletOrderSetting, FreshDeviceDefaults)
{
    const auto s = TabletOrderSetting::fromJson(settingstest::parse("{}"));
    EXPECT_EQ(s.mode, "selfOrder");
    EXPECT_FALSE(s.staffId.has_value());
    EXPECT_TRUE(s.allowNote);
    EXPECT_FALSE(s.lockTable || s.passwordProtection || s.acceptCreditCardPayment || s.directSendKitchen ||
                 s.directAddOpenFood);
    EXPECT_FALSE(s.selectedTableSection || s.lockedTableSection || s.userLockedTableSection);
    EXPECT_TRUE(s.servicePosIds.isEmpty());
    EXPECT_EQ(s, TabletOrderSetting{});
    EXPECT_EQ(TabletOrderSetting::fromJson(settingstest::parse(R"({"staffId":12.9})")).staffId, 12);
}

TEST(TabletOrderSetting, TablesCompareByIdentityAndIdsByOrder)
{
    const char* text = R"({"mode":"staffOrder","selectedTableSection":{"name":"T1"}})";
    const auto a = TabletOrderSetting::fromJson(settingstest::parse(text));
    const auto b = TabletOrderSetting::fromJson(settingstest::parse(text));
    EXPECT_FALSE(a == b);
    auto copy = a;
    copy.allowNote = false;
    auto back = copy;
    back.allowNote = true;
    EXPECT_EQ(back, a);

    auto ids = a;
    ids.servicePosIds = {QStringLiteral("pos1"), QStringLiteral("pos2")};
    auto swapped = a;
    swapped.servicePosIds = {QStringLiteral("pos2"), QStringLiteral("pos1")};
    EXPECT_FALSE(ids == swapped);

    for (const char* bad : {R"({"servicePosIds":[1]})", R"({"lockedTableSection":"T1"})"}) {
        EXPECT_THROW(TabletOrderSetting::fromJson(settingstest::parse(bad)), JsonReadError) << bad;
    }
}

TEST(TabletOrderSetting, HeaderNamesTheTableOfTheMode)
{
    const auto s = TabletOrderSetting::fromJson(settingstest::parse(R"({"mode":"staffOrder",
        "selectedTableSection":{"name":"T1"},"lockedTableSection":{"name":"T2"},"userLockedTableSection":{"name":"T3"}})"));
    EXPECT_EQ(s.tableHeaderText(), "Table #: T1");
    auto locked = s;
    locked.lockTable = true;
    EXPECT_EQ(locked.tableHeaderText(), "Table #: T2");
    auto dineIn = locked;
    dineIn.mode = QStringLiteral("useTableSide");
    EXPECT_EQ(dineIn.tableHeaderText(), "Table #: T3");
    EXPECT_EQ(TabletOrderSetting{}.tableHeaderText(), QString());
}

}  // namespace
