/*
 * Defines 64 staff permissions and their names, which lets the helpers in enum_names.h turn a
 * permission into text and find it again by name. The enum value is used directly as the index
 * into the names array, so both lists must hold the same entries in the same order.
 */
#pragma once

#include "constants/enum_names.h"

// Staff permissions. The permission checks map a permission to a staff-type flag by its index,
// so every value keeps exactly this index; the reservedNN values are never named elsewhere.
enum class StaffPermission {
    // The number in each reservedNN name is its own index, which gives a check while editing.
    // These entries hold positions: deleting reserved10 would move rewardReload from 11 to 10 and
    // shift all that follow.
    takeOrder, openDrawer, giftCardSell, certificateSell, payout, voidOrders, tipAdjust, tipAdjustBatchClose,
    customerInfo, accessSummary, reserved10, rewardReload, reserved12, priceOverride, priceOverrideMarkup,
    reopenOrders, closeOutAccess, reserved17, discountAll, tipAdjustRefund, terminalSetting, viewTransactions,
    reserved22, voidTransactions, floorPlanEdit, changeServer, taxExempt, reserved27, approveOT, surcharge,
    modifyPayout, reserved31, reserved32, reserved33, reserved34, reserved35, deleteItem, splitOrder,
    changeGuestNumber, accessOrderPage, fullAccessOrder, switchTable, comp, combineOrder, accessPaymentPage,
    reserved45, transferItem, shareTable, reprint, reserved49, qtyReduction, createHouseAccount,
    editHouseAccountCreditLimit, editHouseAccountBillingDate, editHouseAccountNumber, reserved55, reserved56,
    employeeDiscount, reserved58, changeItemInfo, printUnsentReceipt, barTab, cardOrder, exitPos,
};

template <>
struct EnumNames<StaffPermission> {
    static constexpr const char* type = "StaffPermission";
    // Extra strings fail to compile, but a missing one does not: the names after the gap move up
    // and the last element becomes an empty view. Swapped names compile as well, so compare this
    // list with the enum by hand.
    static constexpr std::array<std::string_view, 64> names{
        "takeOrder", "openDrawer", "giftCardSell", "certificateSell", "payout", "voidOrders", "tipAdjust",
        "tipAdjustBatchClose", "customerInfo", "accessSummary", "reserved10", "rewardReload", "reserved12",
        "priceOverride", "priceOverrideMarkup", "reopenOrders", "closeOutAccess", "reserved17", "discountAll",
        "tipAdjustRefund", "terminalSetting", "viewTransactions", "reserved22", "voidTransactions",
        "floorPlanEdit", "changeServer", "taxExempt", "reserved27", "approveOT", "surcharge", "modifyPayout",
        "reserved31", "reserved32", "reserved33", "reserved34", "reserved35", "deleteItem", "splitOrder",
        "changeGuestNumber", "accessOrderPage", "fullAccessOrder", "switchTable", "comp", "combineOrder",
        "accessPaymentPage", "reserved45", "transferItem", "shareTable", "reprint", "reserved49", "qtyReduction",
        "createHouseAccount", "editHouseAccountCreditLimit", "editHouseAccountBillingDate",
        "editHouseAccountNumber", "reserved55", "reserved56", "employeeDiscount", "reserved58", "changeItemInfo",
        "printUnsentReceipt", "barTab", "cardOrder", "exitPos",
    };
};

// Stops the build when a value is added or removed before exitPos. It does not notice two values
// trading places, a value appended after exitPos, or a change in the names array.
static_assert(int(StaffPermission::exitPos) == 63);
