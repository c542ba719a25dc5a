/*
 * Checks how a closeout report is read from JSON, written back and turned into printed sections.
 * The reading tests change one thing in an empty but complete report and expect either exact
 * values or a refusal of the whole report. The section tests combine such a report with a set of
 * switches and ask for one section at a time whether it prints. The last test does the same for
 * the entries of the order summary, whose printing depends on the name of the order type.
 */
#include <gtest/gtest.h>

#include <string>

#include "settings_test_util.h"
#include "support/closeout_report_support.h"

#include "models/general/closeout/closeout.h"
#include "models/general/closeout/closeout_sections.h"
#include "models/general/setting/close_out_report_setting.h"

namespace {

using settingstest::parse;

// Returns a new report on each call, so a test can change its own freely. The range runs from
// 04:00:00 UTC to one second before 04:00 the next day, a full day.
Json emptyReport()
{
    return testutil::emptyCloseoutReport("2026-06-15T04:00:00.000Z", "2026-06-16T03:59:59.000Z");
}

TEST(Closeout, ReadsTheSmallestReport)
{
    const auto r = Closeout::fromJson(emptyReport());
    EXPECT_TRUE(r.orderSummaries.isEmpty() && r.voidCardOrders.isEmpty() && r.discountSummary.isEmpty());
    EXPECT_EQ(r.branchName, QString());
    EXPECT_EQ(closeOutTitle(r), "Close Out Report");
    EXPECT_EQ(closeOutTerminalText(r), "All");
    const Json written = r.toJson();
    // A block is written even when it is empty, so the count stays at 37. A new field in the
    // report changes this number.
    EXPECT_EQ(written.size(), 37u);
    // The keys keep the order in which they are written; with sorted keys "from" would not come
    // first.
    EXPECT_EQ(written.begin().key(), "from");
    EXPECT_EQ(Closeout::fromJson(written), r);

    auto named = emptyReport();
    // A staff name turns the title into "Shift Report", and a terminal name takes the place of
    // "All".
    named["staff"] = "Ann";
    named["terminal"] = "POS 2";
    const auto shift = Closeout::fromJson(named);
    EXPECT_EQ(closeOutTitle(shift), "Shift Report");
    EXPECT_EQ(closeOutTerminalText(shift), "POS 2");
}

// One bad value makes the reading throw, however deep it sits, so a caller never gets a report
// with some blocks silently left empty. The values cover missing blocks, a date that cannot be
// read, wrong JSON types and numbers where text is expected, such as the seq of 12.
TEST(Closeout, NoPartialReport)
{
    const std::pair<const char*, Json> breaks[] = {
        {"from", nullptr},
        {"to", "yesterday"},
        {"unpaidOrder", nullptr},
        {"creditCardTips", Json::array()},
        {"closeOutSummary", Json::object()},  // without its order-type table
        {"voidOrders", {{{"seq", 12}}}},
        {"discountSummary", {{{"orderNum", 15}}}},
        {"orderSummaries", {nullptr}},
        {"tipSharingSummaries", {{{"adjustments", {{"staff", "Ann"}}}}}},
        {"foodSales", {{"details", "none"}}},
    };
    for (const auto& [key, value] : breaks) {
        Json j = emptyReport();
        if (value.is_null() && std::string(key) != "orderSummaries") j.erase(key);
        j[key] = value;
        EXPECT_THROW(Closeout::fromJson(j), JsonReadError) << key << " = " << value.dump();
    }
}

TEST(CloseoutBlocks, NumbersAndSpellings)
{
    // Fractions in a count are cut toward zero: 2.9 becomes 2 and -1.5 becomes -1, where rounding
    // down would give -2. Amounts are written as decimals, so a 12 that was read comes back as
    // 12.0.
    const auto s = OrderSummary::fromJson(parse(R"({"count":2.9,"subtotal":12})"));
    EXPECT_EQ(s.count, 2);
    EXPECT_EQ(s.toJson()["subtotal"].dump(), "12.0");
    EXPECT_EQ(OrderSummary::fromJson(parse(R"({"count":-1.5})")).count, -1);

    // Keys are matched by exact spelling, upper and lower case included. "return" is ignored and
    // leaves 0.0, while "Return" is read as 5.0.
    EXPECT_EQ(CloseOutSummary::fromJson(parse(R"({"return":5,"orderTypeSales":{}})")).Return, 0.0);
    EXPECT_EQ(CloseOutSummary::fromJson(parse(R"({"Return":5,"orderTypeSales":{}})")).Return, 5.0);
    EXPECT_TRUE(CloseOutSummary::fromJson(parse(R"({"orderTypeSales":{}})"))
                    .toString()
                    .contains(QStringLiteral("Return: 0.0")));
    EXPECT_EQ(VoidPayoutSummaryDetail::fromJson(parse(R"({"amount":7})")).Amount, 0.0);
    EXPECT_TRUE(VoidPayoutSummaryDetail{}.toJson().contains("Amount"));
    // The key is "orderDisount", spelled just so in reading and in writing. The value under
    // "orderDiscount" is not picked up, so correcting the spelling in the model would change the
    // format.
    EXPECT_EQ(FoodSales::fromJson(parse(R"({"orderDiscount":3})")).orderDisount, 0.0);
    EXPECT_TRUE(FoodSales{}.toJson().contains("orderDisount"));
    EXPECT_EQ(BasicSummary::fromJson(parse(R"({"total":9})")).amount, 0.0);

    // The same key has different types in two blocks: a cake's orderNum is a whole number and
    // accepts 15.0, a discount's orderNum is text.
    EXPECT_EQ(CakeDetail::fromJson(parse(R"({"orderNum":15.0})")).orderNum, 15);
    EXPECT_EQ(DiscountDetail::fromJson(parse(R"({"orderNum":"15"})")).orderNum, "15");
    // Compares the whole text, which fixes the order of the keys as well as the form of zero: 0
    // for the count and 0.0 for the amounts.
    EXPECT_EQ(CreditCardPaymentSummaryDetail{}.toJson().dump(),
              R"({"name":"","count":0,"amount":0.0,"tips":0.0,"tax":0.0,"fees":0.0,"deliveryFee":0.0,"total":0.0})");

    // Lists are compared in order, so the same two adjustments the other way round make a
    // different summary.
    const auto a = TipsSharingSummary::fromJson(parse(R"({"adjustments":[{"staff":"A"},{"staff":"B"}]})"));
    const auto b = TipsSharingSummary::fromJson(parse(R"({"adjustments":[{"staff":"B"},{"staff":"A"}]})"));
    EXPECT_FALSE(a == b);
}

// Neither case nor spaces are forgiven: "Stay" and "stay " are other order types. This matters for
// the printed heading, checked in the last test.
TEST(OrderSummary, IsStayOnlyForTheExactName)
{
    for (const auto& [name, stay] : {std::pair{"stay", true}, {"Stay", false}, {"stay ", false}, {"", false}}) {
        OrderSummary s;
        s.name = QString::fromUtf8(name);
        EXPECT_EQ(s.isStay(), stay) << name;
    }
}

// ---- which sections print

struct SectionCase {
    // Becomes the last part of the test's name, so it must be unique and made of letters and
    // digits.
    const char* name;
    const char* setting;  // switches that are on
    const char* report;   // blocks merged into the empty report
    CloseOutSection section;
    bool prints;
};

class CloseOutSections : public ::testing::TestWithParam<SectionCase> {};

TEST_P(CloseOutSections, PrintConditions)
{
    const auto& c = GetParam();
    Json report = emptyReport();
    // A merge patch goes into nested objects, so a case names just the fields it changes and the
    // rest of the block keeps its empty values. Arrays are replaced as a whole.
    report.merge_patch(parse(c.report));
    const auto r = Closeout::fromJson(report);
    // The setting is not merged into anything: a switch that a case does not name is read as off.
    const auto s = CloseOutReportSetting::fromJson(parse(c.setting));
    EXPECT_EQ(closeOutSectionPrints(s, r, c.section), c.prints);
}

// With all switches of the group on, the content of the report alone decides what prints. Cases
// about a switch write out their own setting.
const char* kPayments = R"({"paymentSummary":true,"cashPayment":true,"creditCardPayment":true,"loyalty":true,
                            "otherPayments":true})";
const char* kPrepaid = R"({"prepaid":true,"giftCardSales":true,"certificateSales":true,"loyaltyReloads":true})";
const char* kOther = R"({"otherDetails":true,"celebrationCakes":true,"voidOrderBreakdown":true,"taxInfo":true})";

using S = CloseOutSection;

// A block prints when its group's switch, its own switch and its content all agree. The order type
// breakdown shows this: it needs closeOutSummary and salesBreakdown on and a total such as 5, and
// its own count of 2 is not enough. Most cases come as near misses, one condition short of a case
// that prints.
INSTANTIATE_TEST_SUITE_P(
    Closeout, CloseOutSections,
    ::testing::Values(
        SectionCase{"EmptySettingPrintsNothing", "{}", R"({"closeOutSummary":{"total":5}})", S::Totals, false},
        SectionCase{"EmptySettingNoHeader", "{}", "{}", S::Header, false},
        SectionCase{"TotalsNeedAnAmount", R"({"closeOutSummary":true})", R"({"closeOutSummary":{"tax":5}})", S::Totals,
                    false},
        SectionCase{"TotalsOnGrossSales", R"({"closeOutSummary":true})", R"({"closeOutSummary":{"grossSales":5}})",
                    S::Totals, true},
        SectionCase{"BreakdownNeedsTotalsSwitch", R"({"salesBreakdown":true})",
                    R"({"closeOutSummary":{"total":5,"orderTypeSales":{"count":2}}})", S::OrderTypeSales, false},
        SectionCase{"BreakdownNeedsTotals", R"({"closeOutSummary":true,"salesBreakdown":true})",
                    R"({"closeOutSummary":{"orderTypeSales":{"count":2}}})", S::OrderTypeSales, false},
        SectionCase{"Breakdown", R"({"closeOutSummary":true,"salesBreakdown":true})",
                    R"({"closeOutSummary":{"total":5,"orderTypeSales":{"count":2}}})", S::OrderTypeSales, true},
        // cash taken in shows even when no other payment block has a count
        SectionCase{"CashInAloneShowsSection", kPayments, R"({"cashPaymentSummary":{"cashIn":40}})", S::PaymentSummary,
                    true},
        SectionCase{"CashInAloneShowsCash", kPayments, R"({"cashPaymentSummary":{"cashIn":40}})", S::Cash, true},
        SectionCase{"CashRemain", kPayments, R"({"cashPaymentSummary":{"cashRemain":3}})", S::Cash, true},
        SectionCase{"NoCash", kPayments, R"({"cashPaymentSummary":{"count":3}})", S::Cash, false},
        SectionCase{"OnlineCardsShowSection", kPayments,
                    R"({"creditCardPaymentSummary":{"onlineDetails":[{"name":"Web"}]}})", S::PaymentSummary, true},
        SectionCase{"OnlineCardsShowCardBlock", kPayments,
                    R"({"creditCardPaymentSummary":{"onlineDetails":[{"name":"Web"}]}})", S::CreditCard, true},
        SectionCase{"CardBlockNeedsItsSwitch", R"({"paymentSummary":true})",
                    R"({"creditCardPaymentSummary":{"count":4}})", S::CreditCard, false},
        SectionCase{"SectionWithOnlySwitchedOffBlocks", R"({"paymentSummary":true})",
                    R"({"creditCardPaymentSummary":{"count":4}})", S::PaymentSummary, false},
        SectionCase{"AccountBlock", kPayments, R"({"customPaymentSummary":{"count":1}})", S::Account, true},
        SectionCase{"OtherPaymentsBlock", kPayments, R"({"otherPaymentSummary":{"count":1}})", S::OtherPayments, true},
        SectionCase{"PaymentsNeedSectionSwitch", R"({"cashPayment":true})", R"({"cashPaymentSummary":{"cashIn":1}})",
                    S::Cash, false},
        // voided sales alone still show
        SectionCase{"VoidedGiftCardsShowGroup", kPrepaid, R"({"giftCardPurchaseSummary":{"voidedCount":2}})",
                    S::Purchases, true},
        SectionCase{"VoidedGiftCardsShowBlock", kPrepaid, R"({"giftCardPurchaseSummary":{"voidedCount":2}})",
                    S::GiftCardSales, true},
        SectionCase{"CertificatesEmpty", kPrepaid, R"({"giftCardPurchaseSummary":{"count":2}})", S::CertificateSales,
                    false},
        SectionCase{"MembershipReloads", kPrepaid, R"({"membershipPurchaseSummary":{"count":1}})", S::MembershipReloads,
                    true},
        SectionCase{"FoodSales", R"({"salesSummary":true,"foodSales":true})", R"({"foodSales":{"count":3}})",
                    S::FoodSales, true},
        SectionCase{"SalesGroupFollowsBlocks", R"({"salesSummary":true,"surcharge":true})",
                    R"({"foodSales":{"count":3}})", S::SalesSummary, false},
        SectionCase{"OrderSummary", R"({"orderSummary":true})", R"({"orderSummaries":[{"name":"stay"}]})",
                    S::OrderSummary, true},
        SectionCase{"ChannelSummaryEmpty", R"({"orderSummary":true})", R"({"orderSummaries":[{"name":"stay"}]})",
                    S::OrderChannelSummary, false},
        SectionCase{"OtherDetailsOffHidesCombined", R"({"voidOrderBreakdown":true})",
                    R"({"combinedOrders":[{"seq":"1"}]})", S::CombinedOrder, false},
        SectionCase{"CombinedUnderOtherDetails", R"({"otherDetails":true})", R"({"combinedOrders":[{"seq":"1"}]})",
                    S::CombinedOrder, true},
        SectionCase{"OtherDetailsOffHidesVoids", R"({"voidOrderBreakdown":true})", R"({"voidOrders":[{"seq":"1"}]})",
                    S::VoidOrder, false},
        // a voided card sale shows without any voided order
        SectionCase{"VoidCardOrdersAlone", kOther, R"({"voidCardOrders":[{"seq":"10:04 AM"}]})", S::VoidCardOrder,
                    true},
        SectionCase{"NoVoidOrders", kOther, R"({"voidCardOrders":[{"seq":"10:04 AM"}]})", S::VoidOrder, false},
        // the deposit section follows its own count
        SectionCase{"CakeDepositsAlone", kOther, R"({"cakeSummary":{"count":2}})", S::CelebrationCakesDeposit, true},
        SectionCase{"CakeDepositsNotOnPickups", kOther, R"({"pickUpCakeSummary":{"count":2}})",
                    S::CelebrationCakesDeposit, false},
        SectionCase{"CakesPaid", kOther, R"({"pickUpCakeSummary":{"count":1}})", S::CelebrationCakesPaid, true},
        SectionCase{"TaxInfoCounts", kOther, R"({"taxInfo":{"nonTaxableCount":1}})", S::TaxInfo, true},
        SectionCase{"TaxInfoEmpty", kOther, "{}", S::TaxInfo, false},
        SectionCase{"SignOff", R"({"review":true})", "{}", S::SignOff, true}),
    [](const auto& info) { return std::string(info.param.name); });

// The switches decide for the known order types: "stay" is on without its breakdown, so it prints
// without lines, and "delivery" is not named, so it does not print. A name outside the known
// types, such as "DOORDASH", prints without lines.
TEST(CloseOutOrderSummary, EntriesByOrderType)
{
    const auto s = CloseOutReportSetting::fromJson(
        parse(R"({"orderSummary":true,"dineIn":true,"dineInBreakdown":false,"togo":true,"togoBreakdown":true})"));
    struct Case {
        const char* name;
        bool prints;
        bool lines;
        const char* heading;
    };
    const Case cases[] = {
        {"stay", true, false, "Dine-in/Stay"},
        {"to go", true, true, "To go"},
        {"delivery", false, false, "Delivery"},
        {"pickup", false, false, "Pickup"},
        {"bar", true, true, "Bar"},  // whatever its switches say
        {"Stay", true, false, "Stay"},
        {"DOORDASH", true, false, "Doordash"},
    };
    for (const auto& c : cases) {
        OrderSummary e;
        e.name = QString::fromUtf8(c.name);
        EXPECT_EQ(closeOutOrderSummaryEntryPrints(s, e), c.prints) << c.name;
        EXPECT_EQ(closeOutOrderSummaryEntryShowsLines(s, e), c.lines) << c.name;
        // Known types have fixed headings; other names get a capital first letter and the rest in
        // lower case, so "DOORDASH" becomes "Doordash". "Stay" keeps its own name, as it is not
        // the exact "stay" that becomes "Dine-in/Stay".
        EXPECT_EQ(closeOutOrderSummaryHeading(e), QString::fromUtf8(c.heading)) << c.name;
    }
}

}  // namespace
