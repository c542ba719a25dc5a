#include <gtest/gtest.h>

#include "settings_test_util.h"

#include "models/general/receipt/kitchen_receipt.h"
#include "models/general/receipt/packer_receipt.h"
#include "models/general/receipt/sales_receipt.h"
#include "models/general/setting/discount_setting.h"
#include "models/general/setting/surcharge_setting.h"
#include "models/general/staff/staff.h"

namespace {

using settingstest::parse;

TEST(ReceiptFormats, EmptyObjectDefaults)
{
    const auto s = SalesReceipt::fromJson(parse("{}"));
    EXPECT_EQ(s.id, QString());
    EXPECT_TRUE(s.highlightTimeDue);
    EXPECT_EQ(s.reprintCountSize, 8);
    EXPECT_FALSE(s.showHeader || s.showBarcode || s.unpaidShowBarcode);
    EXPECT_EQ(s.dualPrices, "simple");
    EXPECT_EQ(s.paidDualPrices, "simple");

    const auto p = PackerReceipt::fromJson(parse("{}"));
    EXPECT_FALSE(p.id || p.companyID || p.headerText || p.footerText);
    const Json pj = p.toJson();
    EXPECT_TRUE(pj["headerText"].is_null() && pj["footerText"].is_null() && pj["companyID"].is_null());
    EXPECT_EQ(p.reprintCountSize, 8);

    const auto k = KitchenReceipt::fromJson(parse("{}"));
    EXPECT_EQ(k.companyID, QString());
    EXPECT_TRUE(k.highlightTimeDue);

    const auto l = LabelFormat::fromJson(parse(R"({"companyID":"c1"})"));
    EXPECT_FALSE(l.companyId.has_value());
    EXPECT_TRUE(l.toJson()["companyId"].is_null());
}

struct BarcodeCase {
    const char* orderType;
    bool sales;   // list [2, 3]
    bool packer;  // list [1]
};

class BarcodeByOrderType : public ::testing::TestWithParam<BarcodeCase> {};

TEST_P(BarcodeByOrderType, ExactOrderTypesOnly)
{
    const auto sales = SalesReceipt::fromJson(parse(R"({"barcodeOrderTypeList":[2,3]})"));
    const auto packer = PackerReceipt::fromJson(parse(R"({"barcodeOrderTypeList":[1.0]})"));
    const QString t = QString::fromUtf8(GetParam().orderType);
    EXPECT_EQ(sales.printBarcodeByOrderType(t), GetParam().sales);
    EXPECT_EQ(packer.printBarcodeByOrderType(t), GetParam().packer);
    EXPECT_FALSE(SalesReceipt{}.printBarcodeByOrderType(t));
}

INSTANTIATE_TEST_SUITE_P(Formats, BarcodeByOrderType,
                         ::testing::Values(BarcodeCase{"to go", true, false}, BarcodeCase{"pickup", true, false},
                                           BarcodeCase{"delivery", false, true}, BarcodeCase{"To Go", false, false},
                                           BarcodeCase{"Delivery", false, false}, BarcodeCase{"", false, false},
                                           BarcodeCase{"stay", false, false}));

TEST(ReceiptFormats, BarcodeListEntriesMustBeNumbers)
{
    EXPECT_THROW(SalesReceipt::fromJson(parse(R"({"barcodeOrderTypeList":["2"]})")), JsonReadError);
    EXPECT_THROW(PackerReceipt::fromJson(parse(R"({"barcodeOrderTypeList":[true]})")), JsonReadError);
}

TEST(SalesReceipt, DualPriceSwitchesByPaidState)
{
    auto s = SalesReceipt::fromJson(parse(R"({"paidDualPrices":"detail","dualPrices":"simple",
        "paidShowSurchargePaymentInfo":true,"showSurchargePaymentInfo":false})"));
    EXPECT_TRUE(s.showPostPaymentAdjustmentBreakdown(true));
    EXPECT_FALSE(s.showPostPaymentAdjustmentBreakdown(false));
    EXPECT_TRUE(s.showPostPaymentAdjustments(true));
    EXPECT_FALSE(s.showPostPaymentAdjustments(false));
    std::swap(s.paidDualPrices, s.dualPrices);
    EXPECT_FALSE(s.showPostPaymentAdjustmentBreakdown(true));
    EXPECT_TRUE(s.showPostPaymentAdjustmentBreakdown(false));
    s.dualPrices = QStringLiteral("Detail");
    EXPECT_FALSE(s.showPostPaymentAdjustmentBreakdown(false));
}

TEST(KitchenReceipt, UnitsAndTicketsOfALine)
{
    auto k = KitchenReceipt::fromJson(parse(R"({"cutOneByOne":true,"splitSameItems":true})"));
    EXPECT_EQ(k.itemLineQuantities(3, 1), (QList<double>{1, 1}));
    EXPECT_EQ(k.itemLineQuantities(3, 0), (QList<double>{1, 1, 1}));
    EXPECT_EQ(k.itemLineQuantities(2, 2), (QList<double>{1, 1}));  // a resend prints it all again
    EXPECT_EQ(k.itemLineQuantities(1.5, 0), (QList<double>{1, 0.5}));
    k.splitSameItems = false;
    EXPECT_EQ(k.itemLineQuantities(3, 1), (QList<double>{2}));
    EXPECT_EQ(KitchenReceipt::unitsBeingSent(3, 0), 3);
}

TEST(KitchenReceipt, ItemNameColumnsAtTheEdges)
{
    KitchenReceipt k;
    k.showPrice = true;
    const std::pair<int, int> priced[] = {{48, 28}, {42, 25}, {32, 19}, {10, 6}, {0, 0}};
    for (const auto& [line, name] : priced) EXPECT_EQ(k.itemNameColumns(line), name) << line;
    k.showPrice = false;
    const std::pair<int, int> plain[] = {{48, 43}, {42, 37}, {40, 36}, {10, 9}};
    for (const auto& [line, name] : plain) EXPECT_EQ(k.itemNameColumns(line), name) << line;
}

// ---- presets

QString money(double v)
{
    return QStringLiteral("$") + QString::number(v, 'f', 2);
}

struct PresetCase {
    const char* json;
    const char* label;
    bool percent;
    double value;
};

class PresetLabels : public ::testing::TestWithParam<PresetCase> {};

TEST_P(PresetLabels, ShowTheRateThatIsApplied)
{
    const auto& c = GetParam();
    const auto d = DiscountSetting::fromJson(parse(c.json));
    const auto s = SurchargeSetting::fromJson(parse(c.json));
    EXPECT_EQ(d.label(money), QString::fromUtf8(c.label));
    EXPECT_EQ(s.label(money), QString::fromUtf8(c.label));
    EXPECT_EQ(d.isPercent(), c.percent);
    EXPECT_DOUBLE_EQ(d.appliedValue(), c.value);
    EXPECT_DOUBLE_EQ(s.appliedValue(), c.value);
}

INSTANTIATE_TEST_SUITE_P(
    Presets, PresetLabels,
    ::testing::Values(PresetCase{R"({"name":"Happy hour","rate":10,"rateType":1})", "Happy hour (10 %)", true, 0.1},
                      PresetCase{R"({"name":"Staff","rate":12.5,"rateType":1})", "Staff (12.5 %)", true, 0.125},
                      PresetCase{R"({"name":"Happy hour","rate":10,"rateType":2})", "Happy hour ($10.00)", false, 10},
                      PresetCase{R"({"name":"Happy hour","rate":10,"rateType":0})", "Happy hour ($10.00)", false, 10},
                      PresetCase{R"({"name":"Happy hour","rate":10})", "Happy hour ($10.00)", false, 10},
                      PresetCase{R"({"name":"Odd","rate":7.25,"rateType":1.0})", "Odd (7.25 %)", true, 0.0725}));

TEST(Presets, CarriedFieldsKeepTheirForm)
{
    const auto d = DiscountSetting::fromJson(parse(R"({"name":"A","orderTypes":[{"orderTypeId":3.9}]})"));
    EXPECT_FALSE(d.autoApply.has_value());
    const Json j = d.toJson();
    EXPECT_TRUE(j.contains("auto") && j["auto"].is_null());
    EXPECT_TRUE(j["paymentTypes"].is_array() && j["paymentTypes"].empty());
    EXPECT_EQ(d.orderTypes[0].orderTypeId, 3);
    EXPECT_TRUE(d.toString().startsWith(QStringLiteral("DiscountSetting(")));
    EXPECT_TRUE(d.toString().contains(QStringLiteral("auto: null")));
    EXPECT_TRUE(d.toString().contains(QStringLiteral("DiscountSettingOrderType(")));

    const auto a = DiscountSetting::fromJson(parse(R"({"orderTypes":[{"orderTypeId":1},{"orderTypeId":2}]})"));
    const auto b = DiscountSetting::fromJson(parse(R"({"orderTypes":[{"orderTypeId":2},{"orderTypeId":1}]})"));
    EXPECT_FALSE(a == b);
    EXPECT_THROW(SurchargeSetting::fromJson(parse(R"({"paymentTypes":[3]})")), JsonReadError);
    EXPECT_EQ(SurchargeSetting::fromJson(parse(R"({"orderTypes":[{"surchargeSettingId":"s1"}]})"))
                  .orderTypes[0]
                  .surchargeSettingId,
              QStringLiteral("s1"));
}

TEST(Presets, EmployeeDiscountLabelShowsTheAppliedRate)
{
    EXPECT_EQ(StaffType::fromJson(parse(R"({"employeeDiscount":12.5})")).employeeDiscountLabel(),
              QStringLiteral("Employee Discount (12.5 %)"));
    EXPECT_EQ(StaffType::fromJson(parse(R"({"employeeDiscount":10})")).employeeDiscountLabel(),
              QStringLiteral("Employee Discount (10 %)"));
    EXPECT_EQ(StaffType::fromJson(parse(R"({"employeeDiscount":0})")).employeeDiscountLabel(), QString());
    EXPECT_EQ(StaffType{}.employeeDiscountLabel(), QString());
}

}  // namespace
