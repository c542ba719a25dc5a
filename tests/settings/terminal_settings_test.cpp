/*
 * Checks how a terminal's settings tree is read from JSON, written back, compared and turned into
 * text. Most tests turn a short text into a tree with parse, hand it to a fromJson and look at the
 * fields that come out, or send the result through toJson and read it again. Together they fix
 * three rules: what a missing or null key becomes, which trees are refused with JsonReadError, and
 * what must survive a change of form. The tests share the minimal tree text but no state, so they
 * can run in any order.
 */
#include <gtest/gtest.h>

#include "settings_test_util.h"

#include "models/general/pos_terminal_setting/pos_terminal_setting.h"

namespace {

using settingstest::parse;

// The base for the trees below: branchName must be present as text. Without it, or without either
// object around it, the read throws, as the refused trees show.
const char* kMinimalTree = R"({"generalSetting":{"general":{"branchName":""}}})";

TEST(PosTerminalSetting, MinimalTreeReadsAsTheFreshDeviceTree)
{
    const auto s = PosTerminalSetting::fromJson(parse(kMinimalTree));
    // Ties the two ways of making a fresh tree together. The single checks after it pin the values
    // themselves, because fromJson and initial could change together and still be equal.
    EXPECT_EQ(s, PosTerminalSetting::initial(QString(), std::nullopt, std::nullopt));

    const auto& g = s.generalSetting;
    EXPECT_FALSE(g.general.terminalName.has_value());
    EXPECT_FALSE(g.general.googleAPIKey.has_value());
    EXPECT_TRUE(g.menu.showCategoryIcons && g.menu.showItemImages && g.menu.showItemPrices);
    EXPECT_EQ(g.menu.itemFontSize, 14);
    EXPECT_TRUE(g.notification.notificationSound);
    EXPECT_EQ(g.notification.notificationPlayCount, 3);
    EXPECT_EQ(g.notification.onlineOrderSound, "oo_sound_bells_1.mp3");
    EXPECT_EQ(g.other.destinationAfterOrder, "New Order");
    EXPECT_EQ(s.paymentSetting.terminalType, "none");
    EXPECT_EQ(s.paymentSetting.magtekSetting, "None");
    EXPECT_FALSE(s.serverSetting.localServer.has_value());

    const auto& p = s.localPrinterSetting;
    for (const auto* list : {&p.salesPrinters, &p.runnerPrinters, &p.packerPrinters, &p.reportPrinters}) {
        // A missing printer list reads as one default option, not as an empty list. The size is
        // asserted first so that front() is not reached on an empty list.
        ASSERT_EQ(list->size(), 1);
        EXPECT_EQ(list->front(), PosTerminalLocalPrinterSettingOption{});
        EXPECT_EQ(list->front().commandSet, "tspl");
        EXPECT_EQ(list->front().beep, 0);
    }
    EXPECT_TRUE(p.isBOPrinterFormat);
    EXPECT_FALSE(p.printByServer);
    EXPECT_TRUE(s.sharedPrinterSetting.isEmpty());
}

TEST(PosTerminalSetting, WrittenTreeHoldsEveryKeyWithNullsAndReadsBackEqual)
{
    const auto s = PosTerminalSetting::fromJson(parse(kMinimalTree));
    // Unset values are written as keys holding null and are not left out.
    const Json j = s.toJson();
    EXPECT_TRUE(j["generalSetting"]["general"]["terminalName"].is_null());
    EXPECT_TRUE(j["generalSetting"]["general"]["googleAPIKey"].is_null());
    EXPECT_TRUE(j["serverSetting"]["localServer"].is_null());
    EXPECT_TRUE(j["deviceSetting"]["weightScale"].is_null());
    EXPECT_TRUE(j["localPrinterSetting"]["salesPrinters"][0]["height"].is_null());
    EXPECT_TRUE(j["localPrinterSetting"]["reportPrinters"][0].contains("width"));
    // The first read met missing keys and this one meets nulls in their place, so equality means
    // that both give the same result for optional fields.
    EXPECT_EQ(PosTerminalSetting::fromJson(j), s);
}

// The name becomes part of the test's name, so it must be unique and made of letters, digits and
// underscores. The text must be valid JSON: parse runs inside the checked expression, and
// otherwise the throw need not come from fromJson.
struct BadTree {
    const char* name;
    const char* text;
};

class PosTerminalSettingRefused : public ::testing::TestWithParam<BadTree> {};

TEST_P(PosTerminalSettingRefused, ReadFailsAsAWhole)
{
    EXPECT_THROW(PosTerminalSetting::fromJson(parse(GetParam().text)), JsonReadError);
}

// The first five trees break the required path to branchName. Each of the others keeps that path
// and holds one value of the wrong kind, such as text for a number or an object for a list, so the
// refusal can only come from that value.
INSTANTIATE_TEST_SUITE_P(
    Trees, PosTerminalSettingRefused,
    ::testing::Values(
        BadTree{"Empty", "{}"}, BadTree{"GeneralSettingNull", R"({"generalSetting":null})"},
        BadTree{"GeneralGroupMissing", R"({"generalSetting":{}})"},
        BadTree{"BranchNameMissing", R"({"generalSetting":{"general":{}}})"},
        BadTree{"BranchNameNull", R"({"generalSetting":{"general":{"branchName":null}}})"},
        BadTree{"FontSizeAsText", R"({"generalSetting":{"general":{"branchName":""},"menu":{"menuFontSize":"14"}}})"},
        BadTree{"FlagAsNumber", R"({"generalSetting":{"general":{"branchName":""},"home":{"autoLogout":1}}})"},
        BadTree{"SharedPrintersNotAList",
                R"({"generalSetting":{"general":{"branchName":""}},"sharedPrinterSetting":{}})"},
        BadTree{"SharedPrinterNotAnObject",
                R"({"generalSetting":{"general":{"branchName":""}},"sharedPrinterSetting":["10.0.0.1"]})"},
        BadTree{"SalesPrintersNotAList",
                R"({"generalSetting":{"general":{"branchName":""}},"localPrinterSetting":{"salesPrinters":{}}})"}),
    [](const auto& info) { return std::string(info.param.name); });

// Null counts as missing for optional fields and for those with a default, unlike branchName,
// where null is refused. A fraction is cut and not rounded: 15.9 gives 15. An empty list that is
// given stays empty, while the lists left out still get their one default option.
TEST(PosTerminalSetting, LenientWhereTheTreeAllowsIt)
{
    const auto s = PosTerminalSetting::fromJson(parse(R"({"generalSetting":{
        "general":{"branchName":"Main","terminalName":null},
        "menu":{"menuFontSize":15.9},
        "notification":{"notificationPlayCount":null,"onlineOrderSound":null}},
        "localPrinterSetting":{"salesPrinters":[]}})"));
    EXPECT_FALSE(s.generalSetting.general.terminalName.has_value());
    EXPECT_EQ(s.generalSetting.menu.menuFontSize, 15);
    EXPECT_EQ(s.generalSetting.notification.notificationPlayCount, 3);
    EXPECT_EQ(s.generalSetting.notification.onlineOrderSound, "oo_sound_bells_1.mp3");
    EXPECT_TRUE(s.localPrinterSetting.salesPrinters.isEmpty());
    EXPECT_EQ(s.localPrinterSetting.runnerPrinters.size(), 1);
    EXPECT_EQ(s.localPrinterSetting.packerPrinters, s.localPrinterSetting.reportPrinters);

    // A group read alone from an empty object equals the one the tree makes when the whole group
    // is missing.
    EXPECT_EQ(PosTerminalGeneralSettingMenu::fromJson(parse("{}")),
              PosTerminalSetting::fromJson(parse(kMinimalTree)).generalSetting.menu);
}

TEST(PosTerminalLocalPrinterSettingOption, NumbersKeepTheirKinds)
{
    // beep is a whole number, so 2.7 is cut to 2. height keeps fractions, so a 2 that comes in is
    // written as 2.0.
    const auto o = PosTerminalLocalPrinterSettingOption::fromJson(parse(R"({"beep":2.7,"height":2})"));
    EXPECT_EQ(o.beep, 2);
    ASSERT_TRUE(o.height.has_value());
    // Comparing the exact text also fixes the order of the keys and shows the unset width as null.
    EXPECT_EQ(o.toJson().dump(), R"({"id":"","ip":"","height":2.0,"width":null,"beep":2,"commandSet":"tspl"})");

    auto zpl = o;
    zpl.commandSet = QStringLiteral("zpl");
    EXPECT_FALSE(zpl == o);
}

TEST(PosTerminalLocalPrinterSetting, ListOrderCounts)
{
    PosTerminalLocalPrinterSettingOption a, b;
    a.id = QStringLiteral("a");
    b.id = QStringLiteral("b");
    PosTerminalLocalPrinterSetting x, y;
    x.salesPrinters = {a, b};
    y.salesPrinters = {b, a};
    EXPECT_FALSE(x == y);
}

// Sizes go out in millimetres and come back in inches; every whole millimetre must survive the trip.
TEST(PosTerminalLocalPrinterSettingOption, LabelSizesSurviveTheMillimetreTrip)
{
    for (int mm = 1; mm <= 400; ++mm) {
        PosTerminalLocalPrinterSettingOption o;
        // The size is kept in inches, where a whole millimetre often has no exact value. An error
        // just below the whole number would be cut to one millimetre less, so each step is checked
        // both before and after the trip through JSON.
        o.height = PosTerminalLocalPrinterSettingOption::fromMillimetres(mm);
        ASSERT_EQ(o.heightMm(), mm) << mm;
        const auto back = PosTerminalLocalPrinterSettingOption::fromJson(o.toJson());
        ASSERT_EQ(back.heightMm(), mm) << mm;
    }
    PosTerminalLocalPrinterSettingOption o;
    EXPECT_EQ(o.widthMm(), 0);
    // At 25 mm to the inch this is 58 mm. 2.32 has no exact binary form, so the conversion must
    // not let a tiny shortfall turn 58 into 57.
    o.width = 2.32;
    EXPECT_EQ(o.widthMm(), 58);
    // 79.75 mm: the whole millimetres go out.
    o.width = 3.19;
    EXPECT_EQ(o.widthMm(), 79);
    // 2.99 * 25 is 74.75, which is cut to 74; rounding to the nearest would give 75.
    o.width = 2.99;
    EXPECT_EQ(o.widthMm(), 74);
}

TEST(PosTerminalPaymentAndDeviceSetting, EmptyObjectsGiveTheirDefaults)
{
    const auto pay = PosTerminalPaymentSetting::fromJson(parse("{}"));
    EXPECT_EQ(pay.terminalType, "none");
    EXPECT_FALSE(pay.ipAddress || pay.hardwareSerialNumber);
    EXPECT_FALSE(pay.requestSignature || pay.requestTip || pay.clover2ndDisplay);
    EXPECT_EQ(pay.magtekSetting, "None");

    const auto dev = PosTerminalDeviceSetting::fromJson(parse("{}"));
    EXPECT_FALSE(dev.callerId || dev.secondDisplay || dev.weightScale || dev.lineDisplay || dev.lineDisplayCommandSet);
    EXPECT_FALSE(dev.secondDisplaySignature);
    EXPECT_FALSE(PosTerminalServerSetting::fromJson(parse("{}")).localServer.has_value());
}

TEST(PosTerminalGeneralSettingGeneral, TheApiKeyStaysOutOfTextAndIsMaskedWhenShown)
{
    const auto g = PosTerminalGeneralSettingGeneral::fromJson(
        parse(R"({"branchName":"Main","terminalName":"T1","googleAPIKey":"AIzaSyD-secret-1234"})"));
    // The key is left out of the text together with its field name. The check for the terminal
    // name makes sure that the text is not simply empty.
    EXPECT_FALSE(g.toString().contains(QStringLiteral("secret")));
    EXPECT_FALSE(g.toString().contains(QStringLiteral("googleAPIKey")));
    EXPECT_TRUE(g.toString().contains(QStringLiteral("T1")));
    // The mask keeps the length: 19 characters become 15 stars and the last four.
    EXPECT_EQ(g.maskedGoogleAPIKey(), QStringLiteral("***************1234"));
    EXPECT_FALSE(PosTerminalSetting::fromJson(parse(R"({"generalSetting":{"general":{"branchName":"",
        "googleAPIKey":"AIzaSyD-secret-1234"}}})"))
                     .toString()
                     .contains(QStringLiteral("secret")));

    // Showing the last four of a four-character key would show all of it, so it is starred in
    // full. With no key the result is empty, without any stars.
    PosTerminalGeneralSettingGeneral shortKey;
    shortKey.googleAPIKey = QStringLiteral("abcd");
    EXPECT_EQ(shortKey.maskedGoogleAPIKey(), QStringLiteral("****"));
    EXPECT_EQ(PosTerminalGeneralSettingGeneral{}.maskedGoogleAPIKey(), QString());
}

}  // namespace
