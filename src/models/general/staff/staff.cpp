#include "models/general/staff/staff.h"

#include "models/record_impl.h"

#include <algorithm>

#include "models/general/setting/preset_label.h"

KV_RECORD(PaymentPermissions,
          KV_FIELD(staffTypeId, "staffTypeId"),
          KV_FIELD(paymentTypeId, "paymentTypeId"))

KV_RECORD(StaffType,
          KV_FIELD(id, "id"),
          KV_FIELD(companyID, "companyID"),
          KV_FIELD(name, "name"),
          KV_FIELD(employeeDiscount, "employeeDiscount"),
          KV_FIELD(colorCode, "colorCode"),
          KV_FIELD(description, "description"),
          KV_FIELD(isDeleted, "isDeleted"),
          KV_FIELD(timeInterval, "timeInterval"),
          KV_FIELD(takeOrder, "takeOrder"),
          KV_FIELD(openDrawer, "openDrawer"),
          KV_FIELD(giftCardSell, "giftCardSell"),
          KV_FIELD(certificateSell, "certificateSell"),
          KV_FIELD(payout, "payout"),
          KV_FIELD(voidOrders, "voidOrders"),
          KV_FIELD(tipAdjust, "tipAdjust"),
          KV_FIELD(tipAdjustBatchClose, "tipAdjustBatchClose"),
          KV_FIELD(customerInfo, "customerInfo"),
          KV_FIELD(accessSummary, "accessSummary"),
          KV_FIELD(discountEmployee, "discountEmployee"),
          KV_FIELD(rewardReload, "rewardReload"),
          KV_FIELD(rewardRedeem, "rewardRedeem"),
          KV_FIELD(priceOverride, "priceOverride"),
          KV_FIELD(priceOverrideMarkup, "priceOverrideMarkup"),
          KV_FIELD(reopenOrders, "reopenOrders"),
          KV_FIELD(closeOut, "closeOut"),
          KV_FIELD(closeOutHistory, "closeOutHistory"),
          KV_FIELD(discountAll, "discountAll"),
          KV_FIELD(tipAdjustRefund, "tipAdjustRefund"),
          KV_FIELD(terminalSetting, "terminalSetting"),
          KV_FIELD(viewTransactions, "viewTransactions"),
          KV_FIELD(viewAllTransactions, "viewAllTransactions"),
          KV_FIELD(voidTransactions, "voidTransactions"),
          KV_FIELD(floorPlanEdit, "floorPlanEdit"),
          KV_FIELD(changeServer, "changeServer"),
          KV_FIELD(taxExempt, "taxExempt"),
          KV_FIELD(houseComp, "houseComp"),
          KV_FIELD(approveOT, "approveOT"),
          KV_FIELD(surcharge, "surcharge"),
          KV_FIELD(modifyPayout, "modifyPayout"),
          KV_FIELD(acceptCash, "acceptCash"),
          KV_FIELD(removeLocks, "removeLocks"),
          KV_FIELD(isForSelfOrderUser, "isForSelfOrderUser"),
          KV_FIELD(creditCardOnly, "creditCardOnly"),
          KV_FIELD(voidSide, "voidSide"),
          KV_FIELD(deleteItem, "deleteItem"),
          KV_FIELD(splitOrder, "splitOrder"),
          KV_FIELD(changeGuestNumber, "changeGuestNumber"),
          KV_FIELD(accessOrdersPage, "accessOrdersPage"),
          KV_FIELD(switchTable, "switchTable"),
          KV_FIELD(comp, "comp"),
          KV_FIELD(combineOrder, "combineOrder"),
          KV_FIELD(accessPaymentPage, "accessPaymentPage"),
          KV_FIELD(allowDoPayment, "allowDoPayment"),
          KV_FIELD(transferItem, "transferItem"),
          KV_FIELD(shareTable, "shareTable"),
          KV_FIELD(reprint, "reprint"),
          KV_FIELD(priceReduction, "priceReduction"),
          KV_FIELD(qtyReduction, "qtyReduction"),
          KV_FIELD(createHouseAccount, "createHouseAccount"),
          KV_FIELD(editHouseAccountCreditLimit, "editHouseAccountCreditLimit"),
          KV_FIELD(editHouseAccountBillingDate, "editHouseAccountBillingDate"),
          KV_FIELD(editHouseAccountNumber, "editHouseAccountNumber"),
          KV_FIELD(enableExistingHouseAccount, "enableExistingHouseAccount"),
          KV_FIELD(disableHouseAccount, "disableHouseAccount"),
          KV_FIELD(changeItemInfo, "changeItemInfo"),
          KV_FIELD(printUnsentReceipt, "printUnsentReceipt"),
          KV_FIELD(barTab, "barTab"),
          KV_FIELD(exitPos, "exitPos"),
          KV_FIELD(paymentPermissions, "paymentPermissions"),
          KV_FIELD(closeOutAccessOption, "closeOutAccessOption"))

KV_RECORD(StaffStaffType,
          KV_FIELD(staffId, "staffId"),
          KV_FIELD(staffTypeId, "staffTypeID"),
          KV_FIELD(staffType, "staffType"))

KV_RECORD(Staff,
          KV_FIELD(id, "id"),
          KV_FIELD(companyID, "companyID"),
          KV_FIELD(branchID, "branchID"),
          KV_FIELD(nickName, "nickName"),
          KV_FIELD(firstName, "firstName"),
          KV_FIELD(lastName, "lastName"),
          KV_FIELD(fileID, "fileID"),
          KV_FIELD(posPin, "posPin").hidden(),
          KV_FIELD(employeeCard, "employeeCard"),
          KV_FIELD(isUsingFingerprint, "isUsingFingerprint"),
          KV_FIELD(active, "active"),
          KV_FIELD(isDeleted, "isDeleted"),
          KV_FIELD(isNeedClockIn, "isNeedClockIn"),
          KV_FIELD(isSuperUser, "isSuperUser"),
          KV_FIELD(isSelfOrderUser, "isSelfOrderUser"),
          KV_FIELD(permissionsList, "permissionsList"))

namespace {

constexpr int kPermissionCount = 64;
constexpr int kAccessOrderPage = 39;
constexpr int kFullAccessOrder = 40;
constexpr int kTakeOrder = 0;

using Flag = bool StaffType::*;

// Positions 0 to 63 in order; the two level positions and the ones this check never grants are null.
const std::array<Flag, kPermissionCount>& flagsByPosition()
{
    static const std::array<Flag, kPermissionCount> flags = {
        &StaffType::takeOrder, &StaffType::openDrawer, &StaffType::giftCardSell, &StaffType::certificateSell,
        &StaffType::payout, &StaffType::voidOrders, &StaffType::tipAdjust, &StaffType::tipAdjustBatchClose,
        &StaffType::customerInfo, &StaffType::accessSummary, &StaffType::discountEmployee,
        &StaffType::rewardReload, &StaffType::rewardRedeem, &StaffType::priceOverride,
        &StaffType::priceOverrideMarkup, &StaffType::reopenOrders, &StaffType::closeOut,
        &StaffType::closeOutHistory, &StaffType::discountAll, &StaffType::tipAdjustRefund,
        &StaffType::terminalSetting, &StaffType::viewTransactions, &StaffType::viewAllTransactions,
        &StaffType::voidTransactions, &StaffType::floorPlanEdit, &StaffType::changeServer, &StaffType::taxExempt,
        &StaffType::houseComp, &StaffType::approveOT, &StaffType::surcharge, &StaffType::modifyPayout,
        &StaffType::acceptCash, &StaffType::removeLocks, &StaffType::isForSelfOrderUser,
        &StaffType::creditCardOnly, &StaffType::voidSide, &StaffType::deleteItem, &StaffType::splitOrder,
        &StaffType::changeGuestNumber,
        nullptr, nullptr,  // the order-page level
        &StaffType::switchTable, &StaffType::comp, &StaffType::combineOrder, &StaffType::accessPaymentPage,
        &StaffType::allowDoPayment, &StaffType::transferItem, &StaffType::shareTable, &StaffType::reprint,
        &StaffType::priceReduction, &StaffType::qtyReduction, &StaffType::createHouseAccount,
        &StaffType::editHouseAccountCreditLimit, &StaffType::editHouseAccountBillingDate,
        &StaffType::editHouseAccountNumber, &StaffType::enableExistingHouseAccount,
        &StaffType::disableHouseAccount,
        nullptr, nullptr, nullptr,  // answered by the staff service's own check
        &StaffType::printUnsentReceipt,
        nullptr, nullptr, nullptr,
    };
    return flags;
}

bool sameText(const QByteArray& a, const QByteArray& b)
{
    const qsizetype n = std::max(a.size(), b.size());
    unsigned diff = a.size() == b.size() ? 0u : 1u;
    for (qsizetype i = 0; i < n; ++i) {
        const auto x = i < a.size() ? static_cast<unsigned char>(a[i]) : 0u;
        const auto y = i < b.size() ? static_cast<unsigned char>(b[i]) : 0u;
        diff |= x ^ y;
    }
    return diff == 0;
}

}  // namespace

bool StaffType::grantsPermissionAt(int position) const
{
    if (position < 0 || position >= kPermissionCount) return false;
    if (position == kAccessOrderPage) return accessOrdersPage && *accessOrdersPage > 0;
    if (position == kFullAccessOrder) return accessOrdersPage && *accessOrdersPage == 2;
    const Flag flag = flagsByPosition()[std::size_t(position)];
    return flag && this->*flag;
}

QString StaffType::employeeDiscountLabel() const
{
    if (!employeeDiscount || !(*employeeDiscount > 0)) return {};
    return QStringLiteral("Employee Discount (") + percentRateText(*employeeDiscount) + QLatin1Char(')');
}

QString Staff::getFullName() const
{
    return (firstName.value_or(QString()) + QLatin1Char(' ') + lastName.value_or(QString())).trimmed();
}

const StaffType* Staff::firstStaffType() const
{
    if (permissionsList.isEmpty() || !permissionsList.front().staffType) return nullptr;
    return &*permissionsList.front().staffType;
}

bool Staff::hasPermissionAt(int position) const
{
    const StaffType* type = firstStaffType();
    return type && type->grantsPermissionAt(position);
}

bool Staff::matchesPin(const QString& typed) const
{
    if (typed.isEmpty() || !posPin || posPin->isEmpty()) return false;
    return sameText(typed.toUtf8(), posPin->toUtf8());
}

const Staff* Staff::findByPin(const QList<Staff>& staffs, const QString& typed)
{
    const Staff* found = nullptr;
    int matches = 0;
    // every member is compared, so the time taken does not tell where a match stood
    for (const Staff& s : staffs) {
        if (s.matchesPin(typed)) {
            ++matches;
            if (!found) found = &s;
        }
    }
    return matches == 1 ? found : nullptr;
}

const Staff* Staff::firstOrderTaker(const QList<Staff>& staffs)
{
    for (const Staff& s : staffs) {
        if (s.hasPermissionAt(kTakeOrder)) return &s;
    }
    return nullptr;
}
