#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

#include <QDir>

#include "settings_test_util.h"

#include "models/floor_plan_setting/floor_plan_setting.h"
#include "models/general/branch/branch.h"
#include "models/general/certificate/certificate.h"
#include "models/general/closeout/closeout.h"
#include "models/general/company/company.h"
#include "models/general/notification/pos_notification.h"
#include "models/general/payout_category/payout_category.h"
#include "models/general/pos_setting/pos_delivery_setting.h"
#include "models/general/pos_setting/pos_display_setting.h"
#include "models/general/pos_setting/pos_home_setting.h"
#include "models/general/pos_setting/pos_other_setting.h"
#include "models/general/pos_terminal_setting/pos_terminal_setting.h"
#include "models/general/printer/printer.h"
#include "models/general/qr_code_login_info/qr_code_login_info.h"
#include "models/general/receipt/kitchen_receipt.h"
#include "models/general/receipt/packer_receipt.h"
#include "models/general/receipt/sales_receipt.h"
#include "models/general/receipt/virtual_receipt.h"
#include "models/general/setting/attendance_setting.h"
#include "models/general/setting/bar_tab_setting.h"
#include "models/general/setting/close_out_report_setting.h"
#include "models/general/setting/discount_setting.h"
#include "models/general/setting/membership_price_setting.h"
#include "models/general/setting/printer_setting.h"
#include "models/general/setting/self_order_setting.h"
#include "models/general/setting/surcharge_setting.h"
#include "models/general/setting/tips_setting.h"
#include "models/general/shift/schedule_shift.h"
#include "models/general/staff/staff.h"
#include "models/general/terminal/credit_card_terminal.h"
#include "models/general/terminal/device_setting.h"
#include "models/general/terminal/handpos_setting.h"
#include "models/general/terminal/tablet_order_setting.h"
#include "models/general/tip_pool/tip_pool.h"
#include "models/service/theme_service/theme_setting.h"
#include "models/service/zapiro_service/device_info.h"
#include "models/service/zapiro_service/reward_setting.h"

namespace {

using RoundTrip = std::function<Json(const Json&)>;

template <class T>
RoundTrip roundTrip()
{
    return [](const Json& j) { return T::fromJson(j).toJson(); };
}

const std::map<std::string, RoundTrip>& readers()
{
    static const std::map<std::string, RoundTrip> r = {
        {"PosTerminalSetting", roundTrip<PosTerminalSetting>()},
        {"TabletOrderSetting", roundTrip<TabletOrderSetting>()},
        {"CompanyOrderType", roundTrip<CompanyOrderType>()},
        {"DeviceSetting", roundTrip<DeviceSetting>()},
        {"HandposSetting", roundTrip<HandposSetting>()},
        {"CreditCardTerminal", roundTrip<CreditCardTerminal>()},
        {"FloorPlanSetting", roundTrip<FloorPlanSetting>()},
        {"Branch", roundTrip<Branch>()},
        {"Staff", roundTrip<Staff>()},
        {"StaffType", roundTrip<StaffType>()},
        {"Printer", roundTrip<Printer>()},
        {"VirtualReceipt", roundTrip<VirtualReceipt>()},
        {"MembershipPriceSetting", roundTrip<MembershipPriceSetting>()},
        {"TipsSetting", roundTrip<TipsSetting>()},
        {"SelfOrderSetting", roundTrip<SelfOrderSetting>()},
        {"TableOrderSetting", roundTrip<TableOrderSetting>()},
        {"PickupScreenSetting", roundTrip<PickupScreenSetting>()},
        {"ThirdPartyOrderSetting", roundTrip<ThirdPartyOrderSetting>()},
        {"KOROnlineOrderSetting", roundTrip<KOROnlineOrderSetting>()},
        {"DispatchSetting", roundTrip<DispatchSetting>()},
        {"PosDisplaySetting", roundTrip<PosDisplaySetting>()},
        {"PosOtherSetting", roundTrip<PosOtherSetting>()},
        {"PosHomeSetting", roundTrip<PosHomeSetting>()},
        {"PosDeliverySetting", roundTrip<PosDeliverySetting>()},
        {"SalesReceipt", roundTrip<SalesReceipt>()},
        {"PackerReceipt", roundTrip<PackerReceipt>()},
        {"KitchenReceipt", roundTrip<KitchenReceipt>()},
        {"LabelFormat", roundTrip<LabelFormat>()},
        {"DiscountSetting", roundTrip<DiscountSetting>()},
        {"SurchargeSetting", roundTrip<SurchargeSetting>()},
        {"AttendanceSetting", roundTrip<AttendanceSetting>()},
        {"BarTabSetting", roundTrip<BarTabSetting>()},
        {"PrinterSetting", roundTrip<PrinterSetting>()},
        {"CloseOutReportSetting", roundTrip<CloseOutReportSetting>()},
        {"Company", roundTrip<Company>()},
        {"CompanyPaymentType", roundTrip<CompanyPaymentType>()},
        {"Certificate", roundTrip<Certificate>()},
        {"ThemeSetting", roundTrip<ThemeSetting>()},
        {"DeviceInfo", roundTrip<DeviceInfo>()},
        {"RewardSetting", roundTrip<RewardSetting>()},
        {"QRCodeLoginInfo", roundTrip<QRCodeLoginInfo>()},
        {"PosNotification", roundTrip<PosNotification>()},
        {"ScheduleShift", roundTrip<ScheduleShift>()},
        {"PayoutCategory", roundTrip<PayoutCategory>()},
        {"TipPool", roundTrip<TipPool>()},
        {"TipPoolDistribution", roundTrip<TipPoolDistribution>()},
        {"Closeout", roundTrip<Closeout>()},
    };
    return r;
}

class FixtureRoundTrip : public ::testing::TestWithParam<QString> {};

// Every record of a fixture file is read and written again; the written text must be the text
// that was read, key for key and in the same order.
TEST_P(FixtureRoundTrip, WrittenTextEqualsTheFixtureText)
{
    const QByteArray raw = settingstest::readFixture(GetParam());
    ASSERT_FALSE(raw.isEmpty()) << GetParam().toStdString();
    const Json doc = Json::parse(raw.constData());
    ASSERT_TRUE(doc.is_object());
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        const auto reader = readers().find(it.key());
        ASSERT_NE(reader, readers().end()) << "no reader registered for " << it.key();
        int i = 0;
        for (const auto& record : it.value()) {
            EXPECT_EQ(reader->second(record).dump(4), record.dump(4)) << it.key() << "[" << i << "]";
            ++i;
        }
    }
}

QStringList fixtureFiles()
{
    return QDir(settingstest::fixturePath(QString())).entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name);
}

INSTANTIATE_TEST_SUITE_P(Settings, FixtureRoundTrip, ::testing::ValuesIn(fixtureFiles()), [](const auto& info) {
    QString n = info.param;
    n.chop(5);
    return n.toStdString();
});

}  // namespace
