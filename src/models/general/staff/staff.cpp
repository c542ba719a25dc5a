/*
 * Registers the staff records and answers what a member may do, what name to show and whose
 * passcode was typed. A permission question goes from Staff through firstStaffType to
 * StaffType::grantsPermissionAt, which reads either the order-page level or a table of member
 * pointers. A passcode question goes from findByPin through matchesPin to sameText for each member
 * of the list. Lookups return pointers into the caller's data, or null for no answer, so a result
 * must not be used after that data changes or goes away.
 */
#include "models/general/staff/staff.h"

#include "models/record_impl.h"

#include <algorithm>

#include "models/general/setting/preset_label.h"

// Among these records posPin is the one field marked hidden. StaffStaffType names its staffTypeId
// "staffTypeID", while PaymentPermissions keeps the member's own spelling, so the two entries are
// not interchangeable.
KV_RECORD(PaymentPermissions, KV_FIELD(staffTypeId), KV_FIELD(paymentTypeId))

KV_RECORD(StaffType, KV_FIELD(id), KV_FIELD(companyID), KV_FIELD(name), KV_FIELD(employeeDiscount), KV_FIELD(colorCode),
          KV_FIELD(description), KV_FIELD(isDeleted), KV_FIELD(timeInterval), KV_FIELD(takeOrder), KV_FIELD(openDrawer),
          KV_FIELD(giftCardSell), KV_FIELD(certificateSell), KV_FIELD(payout), KV_FIELD(voidOrders),
          KV_FIELD(tipAdjust), KV_FIELD(tipAdjustBatchClose), KV_FIELD(customerInfo), KV_FIELD(accessSummary),
          KV_FIELD(discountEmployee), KV_FIELD(rewardReload), KV_FIELD(rewardRedeem), KV_FIELD(priceOverride),
          KV_FIELD(priceOverrideMarkup), KV_FIELD(reopenOrders), KV_FIELD(closeOut), KV_FIELD(closeOutHistory),
          KV_FIELD(discountAll), KV_FIELD(tipAdjustRefund), KV_FIELD(terminalSetting), KV_FIELD(viewTransactions),
          KV_FIELD(viewAllTransactions), KV_FIELD(voidTransactions), KV_FIELD(floorPlanEdit), KV_FIELD(changeServer),
          KV_FIELD(taxExempt), KV_FIELD(houseComp), KV_FIELD(approveOT), KV_FIELD(surcharge), KV_FIELD(modifyPayout),
          KV_FIELD(acceptCash), KV_FIELD(removeLocks), KV_FIELD(isForSelfOrderUser), KV_FIELD(creditCardOnly),
          KV_FIELD(voidSide), KV_FIELD(deleteItem), KV_FIELD(splitOrder), KV_FIELD(changeGuestNumber),
          KV_FIELD(accessOrdersPage), KV_FIELD(switchTable), KV_FIELD(comp), KV_FIELD(combineOrder),
          KV_FIELD(accessPaymentPage), KV_FIELD(allowDoPayment), KV_FIELD(transferItem), KV_FIELD(shareTable),
          KV_FIELD(reprint), KV_FIELD(priceReduction), KV_FIELD(qtyReduction), KV_FIELD(createHouseAccount),
          KV_FIELD(editHouseAccountCreditLimit), KV_FIELD(editHouseAccountBillingDate),
          KV_FIELD(editHouseAccountNumber), KV_FIELD(enableExistingHouseAccount), KV_FIELD(disableHouseAccount),
          KV_FIELD(changeItemInfo), KV_FIELD(printUnsentReceipt), KV_FIELD(barTab), KV_FIELD(exitPos),
          KV_FIELD(paymentPermissions), KV_FIELD(closeOutAccessOption))

KV_RECORD(StaffStaffType, KV_FIELD(staffId), KV_FIELD(staffTypeId, "staffTypeID"), KV_FIELD(staffType))

KV_RECORD(Staff, KV_FIELD(id), KV_FIELD(companyID), KV_FIELD(branchID), KV_FIELD(nickName), KV_FIELD(firstName),
          KV_FIELD(lastName), KV_FIELD(fileID), KV_FIELD(posPin).hidden(), KV_FIELD(employeeCard),
          KV_FIELD(isUsingFingerprint), KV_FIELD(active), KV_FIELD(isDeleted), KV_FIELD(isNeedClockIn),
          KV_FIELD(isSuperUser), KV_FIELD(isSelfOrderUser), KV_FIELD(permissionsList))

namespace {

// Serves as both the range limit and the table size, so a position that passes the range check can
// index the table.
constexpr int kPermissionCount = 64;
constexpr int kAccessOrderPage = static_cast<int>(StaffPermission::accessOrderPage);
constexpr int kFullAccessOrder = static_cast<int>(StaffPermission::fullAccessOrder);

using Flag = bool StaffType::*;

// Positions 0 to 63 in order; the two level positions and the ones this check never grants are null.
const std::array<Flag, kPermissionCount>& flagsByPosition()
{
    // The index is the permission's position, so inserting or dropping an entry would shift the
    // later permissions onto other flags: takeOrder is 0, switchTable 41 and printUnsentReceipt
    // 60. A nullptr holds the place of a position without a flag.
    static const std::array<Flag, kPermissionCount> flags = {
        &StaffType::takeOrder,
        &StaffType::openDrawer,
        &StaffType::giftCardSell,
        &StaffType::certificateSell,
        &StaffType::payout,
        &StaffType::voidOrders,
        &StaffType::tipAdjust,
        &StaffType::tipAdjustBatchClose,
        &StaffType::customerInfo,
        &StaffType::accessSummary,
        &StaffType::discountEmployee,
        &StaffType::rewardReload,
        &StaffType::rewardRedeem,
        &StaffType::priceOverride,
        &StaffType::priceOverrideMarkup,
        &StaffType::reopenOrders,
        &StaffType::closeOut,
        &StaffType::closeOutHistory,
        &StaffType::discountAll,
        &StaffType::tipAdjustRefund,
        &StaffType::terminalSetting,
        &StaffType::viewTransactions,
        &StaffType::viewAllTransactions,
        &StaffType::voidTransactions,
        &StaffType::floorPlanEdit,
        &StaffType::changeServer,
        &StaffType::taxExempt,
        &StaffType::houseComp,
        &StaffType::approveOT,
        &StaffType::surcharge,
        &StaffType::modifyPayout,
        &StaffType::acceptCash,
        &StaffType::removeLocks,
        &StaffType::isForSelfOrderUser,
        &StaffType::creditCardOnly,
        &StaffType::voidSide,
        &StaffType::deleteItem,
        &StaffType::splitOrder,
        &StaffType::changeGuestNumber,
        nullptr,
        nullptr,  // the order-page level
        &StaffType::switchTable,
        &StaffType::comp,
        &StaffType::combineOrder,
        &StaffType::accessPaymentPage,
        &StaffType::allowDoPayment,
        &StaffType::transferItem,
        &StaffType::shareTable,
        &StaffType::reprint,
        &StaffType::priceReduction,
        &StaffType::qtyReduction,
        &StaffType::createHouseAccount,
        &StaffType::editHouseAccountCreditLimit,
        &StaffType::editHouseAccountBillingDate,
        &StaffType::editHouseAccountNumber,
        &StaffType::enableExistingHouseAccount,
        &StaffType::disableHouseAccount,
        nullptr,
        nullptr,
        nullptr,  // answered by the staff service's own check
        &StaffType::printUnsentReceipt,
        nullptr,
        nullptr,
        nullptr,
    };
    return flags;
}

// Gathers differences with OR over the longer length instead of stopping at the first mismatch, so
// the place of a wrong byte does not shorten the loop.
bool sameText(const QByteArray& a, const QByteArray& b)
{
    const qsizetype n = std::max(a.size(), b.size());
    // Unequal lengths count as a difference from the start; otherwise the zero padding would make
    // "12" equal to "12" followed by a zero byte.
    unsigned diff = a.size() == b.size() ? 0u : 1u;
    for (qsizetype i = 0; i < n; ++i) {
        const auto x = i < a.size() ? static_cast<unsigned char>(a[i]) : 0u;
        const auto y = i < b.size() ? static_cast<unsigned char>(b[i]) : 0u;
        diff |= x ^ y;
    }
    return diff == 0;
}

}  // namespace

// The two level positions are answered before the table, where their entries are null. Level 1
// grants kAccessOrderPage alone, level 2 grants both, and a missing level or 0 grants neither.
bool StaffType::grantsPermissionAt(int position) const
{
    if (position < 0 || position >= kPermissionCount) return false;
    if (position == kAccessOrderPage) return accessOrdersPage && *accessOrdersPage > 0;
    if (position == kFullAccessOrder) return accessOrdersPage && *accessOrdersPage == 2;
    const Flag flag = flagsByPosition()[std::size_t(position)];
    // A null entry refuses, and it has to be tested before the member pointer is applied.
    return flag && this->*flag;
}

QString StaffType::employeeDiscountLabel() const
{
    // The negated comparison also turns away NaN, which a test for <= 0 would let through.
    if (!employeeDiscount || !(*employeeDiscount > 0)) return {};
    return QStringLiteral("Employee Discount (") + percentRateText(*employeeDiscount) + QLatin1Char(')');
}

QString Staff::getFullName() const
{
    // Trimming removes the joining space when one name is missing, and leaves an empty text when
    // both are.
    return (firstName.value_or(QString()) + QLatin1Char(' ') + lastName.value_or(QString())).trimmed();
}

const StaffType* Staff::firstStaffType() const
{
    // The first entry alone counts: without a staffType there, the answer is null even when a
    // later entry has one.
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
    // A missing or empty stored passcode has to be turned away here, because sameText finds two
    // empty texts equal.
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
    // When two members share the typed passcode, matches is 2 and neither is returned, since the
    // text cannot tell them apart.
    return matches == 1 ? found : nullptr;
}

const Staff* Staff::firstOrderTaker(const QList<Staff>& staffs)
{
    // List order decides between several order takers.
    for (const Staff& s : staffs) {
        if (s.hasPermission(StaffPermission::takeOrder)) return &s;
    }
    return nullptr;
}
