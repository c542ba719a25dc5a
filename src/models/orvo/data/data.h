/*
 * Gathers the catalogue, staff, settings, receipts, payment types and floor layout of a store into
 * one value. Its members are mostly Qt lists, for which empty means nothing to show, and
 * optionals, which can also say that a part was not given. Copying the struct shares each list's
 * block with the source until one side changes it, so a new configuration made by copy and
 * assignment costs little for the lists it leaves alone. Non-const access to a shared list makes a
 * full copy of it.
 */
#pragma once

#include <optional>

#include <QList>
#include <QString>

#include "models/general/branch/branch.h"
#include "models/general/certificate/certificate.h"
#include "models/general/company/company.h"
#include "models/general/floor_section/floor_section.h"
#include "models/general/menu/catalogue_small_records.h"
#include "models/general/menu/inventory_item.h"
#include "models/general/menu/menu.h"
#include "models/general/menu/menu_category.h"
#include "models/general/menu/menu_item.h"
#include "models/general/menu/modifier_group.h"
#include "models/general/menu/promotion.h"
#include "models/general/menu/special_request_prefix.h"
#include "models/general/menu/tax.h"
#include "models/general/menu/variant_group.h"
#include "models/general/order/payment_type_sort.h"
#include "models/general/payout_category/payout_category.h"
#include "models/general/pos_setting/pos_delivery_setting.h"
#include "models/general/pos_setting/pos_display_setting.h"
#include "models/general/pos_setting/pos_home_setting.h"
#include "models/general/pos_setting/pos_other_setting.h"
#include "models/general/printer/printer.h"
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
#include "models/record.h"

// The store configuration of one branch as the order server hands it out. Immutable once read:
// a changed configuration is a new Data (copy, then assign the parts that change). The writer
// gives a deterministic text (fixed key order, stable number forms), so two documents compare
// by their written text. The text form leaves out staff PINs and the map key.
struct Data {
    // Optional, unlike the lists after it, so that no menus given and an empty list of menus
    // remain two different states.
    std::optional<QList<MenuPtr>> menus;
    QList<MenuCategory> menuCategories;
    QList<MenuItemPtr> menuItems;
    QList<ModifierGroup> modificationGroups;
    QList<VariantGroupPtr> variantGroups;
    QList<SalesCategory> salesCategories;
    QList<SpecialRequestPrefix> specialRequestPrefixes;
    QList<StaffType> staffTypes;
    QList<Staff> staffs;
    QList<ScheduleShift> shifts;
    QList<Composition> compositions;
    QList<InventoryItem> inventoryItems;
    std::optional<PosDisplaySetting> posDisplaySetting;
    std::optional<PosOtherSetting> posOtherSetting;
    // A list, where the display, other and delivery settings beside it are single optional values;
    // code must allow for none or several.
    QList<PosHomeSetting> posHomeSetting;
    std::optional<PosDeliverySetting> posDeliverySetting;
    std::optional<TipsSetting> tipsSetting;
    std::optional<PrinterSetting> printerSetting;
    std::optional<SelfOrderSetting> selfOrderSetting;
    std::optional<TableOrderSetting> tableOrderSetting;
    std::optional<PickupScreenSetting> pickupScreenSetting;
    QList<SurchargeSetting> surchargeSetting;
    QList<DiscountSetting> discountSetting;
    std::optional<AttendanceSetting> clockInOutSettings;
    QList<VirtualReceipt> virtualReceipts;
    QList<SalesReceipt> salesReceipt;
    QList<PackerReceipt> packerReceipt;
    QList<KitchenReceipt> kitchenReceipt;
    QList<LabelFormat> labelFormat;
    QList<CloseOutReportSetting> closeOutReportSetting;
    QList<VoidReason> voidReasons;
    QList<PayoutCategory> payoutCategories;
    // Company, branch and custom payment types are three separate lists with three element types;
    // nothing in this struct keeps them in step with one another.
    QList<CompanyPaymentType> paymentTypes;
    QList<PaymentTypeSort> paymentTypesBranch;
    QList<CustomPaymentType> paymentTypesCustom;
    // Reading through the field list's codec ensures that each element is an object. A list
    // assigned in code does not pass that check.
    QList<Json> orderTypes;  // the company's order types, kept as read
    QList<Image> images;
    std::optional<Company> company;
    QList<Branch> branches;
    QList<Promotion> promotions;
    QList<Tax> taxes;
    std::optional<TaxSection> taxSection;
    QList<Printer> printers;
    QList<TimeRange> shiftSlots;
    QList<Certificate> certificates;
    QList<FloorSection> floorSections;
    QList<FloorSectionTableType> floorSectionTableTypes;
    // This and the next member share one type, so only the name tells the surcharge suggestion
    // from the discount one; the compiler will not notice a mix-up.
    std::optional<Suggestion> surchargeSuggestionSettingSurcharge;
    std::optional<Suggestion> surchargeSuggestionSettingDiscount;
    // Has the same type as deliverectSetting, while onlineOrderSettings below has a type of its
    // own.
    std::optional<ThirdPartyOrderSetting> korOnlineOrderSettings;
    std::optional<ThirdPartyOrderSetting> deliverectSetting;
    std::optional<KOROnlineOrderSetting> onlineOrderSettings;
    BarTabSetting posBarTabSetting;  // the defaults when the document has none
    // Three states: true, false and not given. A plain test of the optional asks only whether a
    // value is there, so false would pass it; read the value or use value_or.
    std::optional<bool> isRewardCompany;
    std::optional<bool> isOnlineOrderBranch;
    std::optional<QString> googleMapKey;
    // Uses the same element type as voidReasons but is a list apart, so a change to one does not
    // show in the other.
    QList<VoidReason> deleteItemReasons;
    std::optional<MembershipPriceSetting> membershipPriceSetting;
    std::optional<DispatchSetting> dispatchSetting;

    KV_RECORD_DECL(Data)
};
