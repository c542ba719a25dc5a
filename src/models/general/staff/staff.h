#pragma once

#include <optional>

#include <QList>
#include <QString>

#include "models/record.h"

struct PaymentPermissions {
    std::optional<int> staffTypeId;
    std::optional<int> paymentTypeId;

    bool operator==(const PaymentPermissions&) const = default;
    KV_RECORD_DECL(PaymentPermissions)
};

struct StaffType {
    std::optional<int> id;
    std::optional<QString> companyID;
    std::optional<QString> name;
    std::optional<double> employeeDiscount;
    std::optional<QString> colorCode;
    std::optional<QString> description;
    std::optional<bool> isDeleted;
    std::optional<int> timeInterval;
    bool takeOrder = false;
    bool openDrawer = false;
    bool giftCardSell = false;
    bool certificateSell = false;
    bool payout = false;
    bool voidOrders = false;
    bool tipAdjust = false;
    bool tipAdjustBatchClose = false;
    bool customerInfo = false;
    bool accessSummary = false;
    bool discountEmployee = false;
    bool rewardReload = false;
    bool rewardRedeem = false;
    bool priceOverride = false;
    bool priceOverrideMarkup = false;
    bool reopenOrders = false;
    bool closeOut = false;
    bool closeOutHistory = false;
    bool discountAll = false;
    bool tipAdjustRefund = false;
    bool terminalSetting = false;
    bool viewTransactions = false;
    bool viewAllTransactions = false;
    bool voidTransactions = false;
    bool floorPlanEdit = false;
    bool changeServer = false;
    bool taxExempt = false;
    bool houseComp = false;
    bool approveOT = false;
    bool surcharge = false;
    bool modifyPayout = false;
    bool acceptCash = false;
    bool removeLocks = false;
    bool isForSelfOrderUser = false;
    bool creditCardOnly = false;
    bool voidSide = false;
    bool deleteItem = false;
    bool splitOrder = false;
    bool changeGuestNumber = false;
    std::optional<int> accessOrdersPage;
    bool switchTable = false;
    bool comp = false;
    bool combineOrder = false;
    bool accessPaymentPage = false;
    bool allowDoPayment = false;
    bool transferItem = false;
    bool shareTable = false;
    bool reprint = false;
    bool priceReduction = false;
    bool qtyReduction = false;
    bool createHouseAccount = false;
    bool editHouseAccountCreditLimit = false;
    bool editHouseAccountBillingDate = false;
    bool editHouseAccountNumber = false;
    bool enableExistingHouseAccount = false;
    bool disableHouseAccount = false;
    bool changeItemInfo = false;
    bool printUnsentReceipt = false;
    bool barTab = false;
    bool exitPos = false;
    QList<PaymentPermissions> paymentPermissions;
    std::optional<QString> closeOutAccessOption;

    // The answer for one permission position (0 to 63); positions this record cannot answer are refused.
    bool grantsPermissionAt(int position) const;
    // "Employee Discount (<rate> %)" when the role has an employee discount above 0, else empty.
    QString employeeDiscountLabel() const;

    bool operator==(const StaffType&) const = default;
    KV_RECORD_DECL(StaffType)
};

struct StaffStaffType {
    std::optional<int> staffId;
    std::optional<int> staffTypeId;
    std::optional<StaffType> staffType;

    bool operator==(const StaffStaffType&) const = default;
    KV_RECORD_DECL(StaffStaffType)
};

struct Staff {
    std::optional<int> id;
    std::optional<QString> companyID;
    std::optional<QString> branchID;
    QString nickName;
    std::optional<QString> firstName;
    std::optional<QString> lastName;
    std::optional<int> fileID;
    std::optional<QString> posPin;
    std::optional<QString> employeeCard;
    std::optional<bool> isUsingFingerprint;
    std::optional<bool> active;
    std::optional<bool> isDeleted;
    std::optional<bool> isNeedClockIn;
    std::optional<bool> isSuperUser;
    std::optional<bool> isSelfOrderUser;
    QList<StaffStaffType> permissionsList;

    QString getFullName() const;
    // The staff type every permission question reads: the one of the first entry of permissionsList.
    const StaffType* firstStaffType() const;
    // By position of the permission. A member without a first staff type holds no permission.
    bool hasPermissionAt(int position) const;
    // Compares in constant time; an empty typed passcode matches no one.
    bool matchesPin(const QString& typed) const;

    // The one member whose passcode is the typed text; none when nobody, or more than one, has it.
    static const Staff* findByPin(const QList<Staff>& staffs, const QString& typed);
    // Table-side ordering's member: the first one whose first staff type may take orders.
    static const Staff* firstOrderTaker(const QList<Staff>& staffs);

    bool operator==(const Staff&) const = default;
    KV_RECORD_DECL(Staff)
};
