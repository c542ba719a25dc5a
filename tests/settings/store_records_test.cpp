/*
 * Checks the store's smaller records: what each reads from JSON, which keys it requires, what it
 * falls back to, and the few calculations it carries. The usual path is literal text through parse
 * into a type's fromJson, then a look at fields, computed results or the toJson output. Missing
 * optional keys give defaults or unset values, whereas missing required keys and values of the
 * wrong kind throw JsonReadError. Some keys have irregular spellings that are part of the data
 * format, and several tests pin them.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "settings_test_util.h"

#include "models/general/certificate/certificate.h"
#include "models/general/company/company.h"
#include "models/general/notification/pos_notification.h"
#include "models/general/payout_category/payout_category.h"
#include "models/general/qr_code_login_info/qr_code_login_info.h"
#include "models/general/setting/attendance_setting.h"
#include "models/general/setting/bar_tab_setting.h"
#include "models/general/setting/printer_setting.h"
#include "models/general/shift/schedule_shift.h"
#include "models/general/staff/staff.h"
#include "models/general/tip_pool/tip_pool.h"
#include "models/general/tip_sharing/tip_distribution.h"
#include "models/service/theme_service/theme_setting.h"
#include "models/service/zapiro_service/device_info.h"
#include "models/service/zapiro_service/reward_setting.h"

namespace {

using settingstest::parse;

// ---- bar tabs

BarTabSetting barTab(const char* text)
{
    return BarTabSetting::fromJson(parse(text));
}

TEST(BarTabSetting, AbsentSettingAndItsOwnFieldNames)
{
    const auto s = barTab("{}");
    EXPECT_FALSE(s.enableBarTabPreAuthorization);
    EXPECT_EQ(s.initialAuthMode, QString());
    EXPECT_EQ(s.largeTransactionIncrement, 0);
    // The key really is spelled "initail" in the data. Reading and writing must both keep it, even
    // though the field and the text form use the regular spelling.
    const auto t = barTab(R"({"initailPreAuthorization":"fixed","initailPreAuthorizationFixAmount":30})");
    EXPECT_EQ(t.initialAuthMode, "fixed");
    EXPECT_EQ(t.initialAuthAmount, 30.0);
    EXPECT_TRUE(t.toString().contains(QStringLiteral("initialAuthMode: fixed")));
    EXPECT_TRUE(t.toJson().contains("initailPreAuthorization"));
    // The regularly spelled key is ignored, so correcting the spelling in the reader would lose
    // the mode of existing settings.
    EXPECT_EQ(barTab(R"({"initialPreAuthorization":"fixed"})").initialAuthMode, QString());
}

TEST(BarTabSetting, FirstAuthorization)
{
    struct Case {
        const char* setting;
        double base;
        int amount;
    };
    // Results are whole amounts rounded up. "fixed" ignores the base, so 25.01 gives 26; "first"
    // takes the base, so 18.2 gives 19; "120_percent_first" multiplies it, so 20.10 becomes 24.12
    // and gives 25. An unknown mode gives 1 whatever the base.
    const Case cases[] = {
        {R"({"initailPreAuthorization":"fixed","initailPreAuthorizationFixAmount":0.5})", 40, 1},
        {R"({"initailPreAuthorization":"fixed","initailPreAuthorizationFixAmount":25.01})", 40, 26},
        {R"({"initailPreAuthorization":"first"})", 18.2, 19},
        {R"({"initailPreAuthorization":"120_percent_first"})", 20.10, 25},
        {R"({"initailPreAuthorization":"120_percent_first"})", 20.00, 24},  // 1.2 * 20 is not above 24
        {R"({"initailPreAuthorization":"first"})", 0.30, 1},
        {R"({"initailPreAuthorization":"other"})", 50, 1},
    };
    for (const auto& c : cases) EXPECT_EQ(barTab(c.setting).firstAuthorizationAmount(c.base), c.amount) << c.setting;
}

TEST(BarTabSetting, FurtherAuthorization)
{
    // With twice_inc_fixed the limit is twice the fixed increment, 2 * 50 = 100, and a transaction
    // must exceed it: 100 is not large, 100.01 is.
    const auto twice = barTab(R"({"largeTransactionAuthTrigger":"twice_inc_fixed","incrementalAuthTriggerFixAmount":50,
        "largeTransactionAmount":120,"incrementalAuthTrigger":"fixed"})");
    EXPECT_FALSE(twice.isLargeTransaction(100));
    EXPECT_TRUE(twice.isLargeTransaction(100.01));
    // A large transaction takes largeTransactionAmount, 120, instead of the ordinary increment of
    // 50. In the last call the second argument, 0, does not exceed the third, 100, so nothing more
    // is authorized.
    EXPECT_EQ(twice.furtherAuthorizationAmount(100.01, 300, 100), 120);
    EXPECT_EQ(twice.furtherAuthorizationAmount(100, 300, 100), 50);
    EXPECT_EQ(twice.furtherAuthorizationAmount(10, 0, 100), 0);

    const auto excess = barTab(R"({"incrementalAuthTrigger":"excess"})");
    // "excess" asks for the second argument minus the third, rounded up: 80.20 - 60 = 20.20 gives
    // 21. A negative difference gives 0, not a negative amount.
    EXPECT_EQ(excess.furtherAuthorizationAmount(20, 80.20, 60), 21);
    EXPECT_EQ(excess.furtherAuthorizationAmount(20, 80.00, 60), 20);
    EXPECT_EQ(excess.furtherAuthorizationAmount(20, 50, 60), 0);

    const auto buffer = barTab(R"({"incrementalAuthTrigger":"fixed_buffer","incrementalAuthTriggerFixAmount":40,
        "incrementalAuthTriggerBufferAmount":10})");
    // The buffer widens the covered amount to 60 + 10 = 70. Passing it by a cent asks for the full
    // fixed 40, not for the cent; reaching it exactly asks for nothing.
    EXPECT_EQ(buffer.furtherAuthorizationAmount(5, 70.01, 60), 40);
    EXPECT_EQ(buffer.furtherAuthorizationAmount(5, 70, 60), 0);

    const auto fixedLarge = barTab(R"({"largeTransactionAuthTrigger":"fixed","largeTransactionAuthFixAmount":75,
        "largeTransactionAmount":99.5})");
    // Here 75 is the limit and 99.5 the amount to authorize, rounded up to 100. The two zeros show
    // that the large case is decided before the coverage comparison, which would have given 0.
    EXPECT_TRUE(fixedLarge.isLargeTransaction(75.5));
    EXPECT_EQ(fixedLarge.furtherAuthorizationAmount(75.5, 0, 0), 100);
    // Mode names are case-sensitive. An unrecognized one means no transaction counts as large, not
    // even 1000 against a limit of 1.
    EXPECT_FALSE(barTab(R"({"largeTransactionAuthTrigger":"Fixed","largeTransactionAuthFixAmount":1})")
                     .isLargeTransaction(1000));
}

TEST(PrinterSetting, CardSlipCopies)
{
    // Each pair holds the merchant copy first, then the customer copy. Action 1 drops the merchant
    // copy, 2 drops the customer copy and 3 drops both, so the default 0 prints both.
    const std::pair<int, std::pair<bool, bool>> cases[] = {
        {0, {true, true}}, {1, {false, true}}, {2, {true, false}}, {3, {false, false}}};
    for (const auto& [action, copies] : cases) {
        PrinterSetting s;
        s.ccReceiptPrintAction = action;
        EXPECT_EQ(s.printsMerchantCopy(), copies.first) << action;
        EXPECT_EQ(s.printsCustomerCopy(), copies.second) << action;
    }
    const auto empty = PrinterSetting::fromJson(parse("{}"));
    EXPECT_EQ(empty.ccReceiptPrintAction, 0);
    EXPECT_FALSE(empty.autoSalesReceipt || empty.ccInSalesReceipt || empty.printerNumSlip);
}

TEST(AttendanceSetting, NullableRules)
{
    const auto s = AttendanceSetting::fromJson(parse(R"({"threshold":15})"));
    // An absent rule stays unset instead of turning into false.
    EXPECT_FALSE(s.clockInWithoutShift.has_value());
    EXPECT_EQ(s.threshold, 15);
    EXPECT_THROW(AttendanceSetting::fromJson(parse(R"({"autoClockOutTime":"late"})")), JsonReadError);
    EXPECT_THROW(AttendanceSetting::fromJson(parse(R"({"gracePeriod":"5"})")), JsonReadError);
}

// ---- company, certificates, cloud records

TEST(CompanyAndCertificates, Defaults)
{
    EXPECT_FALSE(Company::fromJson(parse("{}")).companyWideGiftCards);
    const auto c = Certificate::fromJson(parse("{}"));
    EXPECT_EQ(c.id, 0);
    EXPECT_EQ(c.name, QString());
    EXPECT_EQ(c.price, 0.0);
}

TEST(CloudRecords, RequiredKeysAndDefaults)
{
    const auto reward = RewardSetting::fromJson(parse(R"({"rewardCredits":[{"title":"5 off"}]})"));
    ASSERT_EQ(reward.rewardCredits.size(), 1);
    // A reward credit may leave out its numbers; they read as zero instead of failing the whole
    // setting.
    EXPECT_EQ(reward.rewardCredits[0].points, 0);
    EXPECT_EQ(reward.rewardCredits[0].amount, 0.0);
    EXPECT_TRUE(RewardSetting::fromJson(parse("{}")).rewardCredits.isEmpty());
    EXPECT_EQ(ThemeSetting::fromJson(parse("{}")), ThemeSetting{});

    const char* qr = R"({"sessionId":"s1","branchId":"b1","tableName":"T4",
        "createTime":"2026-06-15T16:00:00.000Z","expiredTime":"2026-06-15T16:03:00.000Z"})";
    const auto info = QRCodeLoginInfo::fromJson(parse(qr));
    // The absent customerId is written as an explicit null, and reading that null back must give
    // an equal record.
    EXPECT_TRUE(info.toJson()["customerId"].is_null());
    EXPECT_EQ(QRCodeLoginInfo::fromJson(info.toJson()), info);
    // Removing one key at a time from an otherwise valid document shows that each of the five is
    // required by itself, rather than one failure hiding the others.
    for (const char* key : {"sessionId", "branchId", "tableName", "createTime", "expiredTime"}) {
        Json j = parse(qr);
        j.erase(key);
        EXPECT_THROW(QRCodeLoginInfo::fromJson(j), JsonReadError) << key;
    }
    Json badTime = parse(qr);
    badTime["createTime"] = "soon";
    EXPECT_THROW(QRCodeLoginInfo::fromJson(badTime), JsonReadError);

    const auto n = PosNotification::fromJson(parse(R"({"time":"2026-06-15T12:00:00"})"));
    EXPECT_FALSE(n.isRead);
    EXPECT_EQ(n.notificationType, QString());
    // The time is the required part of a notification: the text above has nothing else and is
    // accepted, while a title alone is refused.
    EXPECT_THROW(PosNotification::fromJson(parse(R"({"title":"x"})")), JsonReadError);

    DeviceInfo d;
    d.macAddress = QStringLiteral("N/A");
    EXPECT_TRUE(d.toJson()["lastUpdate"].is_null());
    EXPECT_EQ(d.toJson()["macAddress"], "N/A");
}

// ---- shifts, payouts, tip pools

TEST(ScheduleShift, AllAbsentAndItsTextName)
{
    const auto s = ScheduleShift::fromJson(parse("{}"));
    EXPECT_EQ(s, ScheduleShift{});
    const Json j = s.toJson();
    // Unset fields are still written, as nulls. The count fails when a key is added or dropped,
    // which the loop over the values could not notice.
    EXPECT_EQ(j.size(), 11u);
    for (const auto& v : j) EXPECT_TRUE(v.is_null());
    EXPECT_TRUE(s.toString().startsWith(QStringLiteral("Shift(id: null, start: null")));
    // A fractional number is cut to its whole part, 12.7 to 12, but a quoted number is refused.
    EXPECT_EQ(ScheduleShift::fromJson(parse(R"({"staffID":12.7})")).staffID, 12);
    EXPECT_THROW(ScheduleShift::fromJson(parse(R"({"staffID":"12"})")), JsonReadError);
}

TEST(PayoutCategory, DistinctNamesInFirstOrder)
{
    QList<PayoutCategory> list;
    // The list holds a repeated name and an entry without one. distinctNames keeps the first
    // "Supplies", drops the second, and adds no empty name for id 9.
    for (const char* text :
         {R"({"id":3.0,"name":"Supplies"})", R"({"name":"Tips"})", R"({"name":"Supplies"})", R"({"id":9})"}) {
        list << PayoutCategory::fromJson(parse(text));
    }
    EXPECT_EQ(list[0].id, 3);
    EXPECT_EQ(PayoutCategory::distinctNames(list), (QStringList{"Supplies", "Tips"}));
}

TEST(TipPool, BalanceAndDefaults)
{
    const auto pool = TipPool::fromJson(parse(R"({"id":"p1","name":"Bar","created":"2026-06-01T10:00:00",
        "contributions":[{"amount":10.25,"created":"2026-06-01T11:00:00"},{"amount":4.75,"created":"2026-06-01T12:00:00"}]})"));
    EXPECT_TRUE(pool.enabled);
    // 10.25 and 4.75 are exact in binary, so comparing the sum with 15.0 needs no tolerance.
    // Amounts such as 0.1 would.
    EXPECT_EQ(pool.getBalance(), 15.0);
    EXPECT_EQ(pool.contributions[0].staff, QString());
    EXPECT_EQ(TipPool::fromJson(parse(R"({"created":"2026-06-01T10:00:00"})")).getBalance(), 0.0);
    EXPECT_THROW(TipPool::fromJson(parse(R"({"id":"p1"})")), JsonReadError);
    // The pool itself is valid here; its contribution lacks "created", and one bad contribution
    // refuses the whole pool.
    EXPECT_THROW(TipPool::fromJson(parse(R"({"created":"2026-06-01","contributions":[{"amount":1}]})")), JsonReadError);

    const auto dist = TipPoolDistribution::fromJson(parse("{}"));
    EXPECT_EQ(dist.staffId, 0);
    EXPECT_TRUE(dist.contributions.isEmpty() && dist.distributions.isEmpty());
}

TEST(TipDistribution, LinesOfTheSharingStep)
{
    const auto pool = TipPool::fromJson(parse(R"({"id":"p1","name":"Bar","created":"2026-06-01T10:00:00"})"));
    const auto poolLine = TipDistribution::forPool(pool);
    // Comparing the dumped text pins the key order along with the values. The order is not
    // alphabetical, so it depends on Json keeping keys as they were inserted.
    EXPECT_EQ(poolLine.toJson().dump(),
              R"({"name":"Bar","isPool":true,"tipPoolId":"p1","staffId":0,"role":"","title":"","amount":0.0})");

    const auto staffLine = TipDistribution::forStaff(Staff::fromJson(parse(R"({"nickName":"Ann"})")));
    EXPECT_EQ(staffLine.toJson().dump(),
              R"({"name":"Ann","isPool":false,"tipPoolId":"","staffId":0,"role":"","title":"","amount":0.0})");
    // Copying the line and changing just the amount shows that the amount takes part in equality.
    auto shared = staffLine;
    shared.amount = 4.5;
    EXPECT_FALSE(shared == staffLine);
}

// ---- spellings that must survive letter for letter

TEST(KeptSpellings, OddKeysAreWrittenAsTheyCame)
{
    // The company key differs between records, companyID in some and companyId in PayoutCategory,
    // so it cannot be unified without changing the written data. Default objects suffice because
    // unset fields are written too.
    const std::pair<Json, const char*> cases[] = {
        {BarTabSetting{}.toJson(), "initailPreAuthorizationFixAmount"},
        {Company{}.toJson(), "imageID"},
        {CompanyPaymentType{}.toJson(), "companyID"},
        {Certificate{}.toJson(), "companyID"},
        {PayoutCategory{}.toJson(), "companyId"},
        {ScheduleShift{}.toJson(), "shiftTypeID"},
        {StaffStaffType{}.toJson(), "staffTypeID"},
    };
    for (const auto& [json, key] : cases) EXPECT_TRUE(json.contains(key)) << key << " in " << json.dump();
}

}  // namespace

namespace {

TEST(CompanyOrderType, CarriesItsOrderType)
{
    const auto t = CompanyOrderType::fromJson(settingstest::parse(R"({"orderTypeID":5})"));
    EXPECT_FALSE(t.orderType.has_value());
    EXPECT_TRUE(t.toJson()["orderType"].is_null());
    const auto full =
        CompanyOrderType::fromJson(settingstest::parse(R"({"orderTypeID":5,"orderType":{"id":5.7,"name":"stay"}})"));
    ASSERT_TRUE(full.orderType.has_value());
    // The nested id follows the same whole-number rule as the outer records: 5.7 reads as 5.
    EXPECT_EQ(full.orderType->id, 5);
    EXPECT_THROW(CompanyOrderType::fromJson(settingstest::parse(R"({"orderType":"stay"})")), JsonReadError);
}

}  // namespace
