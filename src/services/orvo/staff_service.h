#pragma once

#include <memory>
#include <optional>

#include <QList>

#include <qcorotask.h>

#include "constants/staff_permission.h"
#include "models/general/staff/staff.h"
#include "platform/provider/provider.h"

struct Data;

// The staff member signed in on this terminal, and every question whether a staff member may do
// a gated action. A passcode lets another staff member authorise what the signed-in one may not.
// Passcodes and payment permissions are looked up in the applied store configuration.
class StaffService : public AsyncNotifier<std::optional<Staff>> {
public:
    QCoro::Task<std::optional<Staff>> build() override;

    // The signed-in staff member; none while nobody is signed in or the value is pending.
    std::optional<Staff> currentStaff() const;

    // Waits for the pending value, then makes `staff` the current one (none signs out).
    QCoro::Task<> setStaff(std::optional<Staff> staff);

    static bool hasPermission(const std::optional<Staff>& staff, StaffPermission permission);
    // Whether the current staff member may see customer details.
    bool checkPermission() const;
    QCoro::Task<bool> isAllow(StaffPermission permission);
    QCoro::Task<bool> passcodeDialog(StaffPermission permission);

    bool hasPaymentPermission(const std::optional<Staff>& staff, int paymentTypeId) const;
    QCoro::Task<bool> isAllowDoPayment(int paymentTypeId);
    QCoro::Task<bool> passcodePaymentDialog(int paymentTypeId);

    // The current staff member first, then the server's working staff without them.
    QCoro::Task<QList<Staff>> getWorkingStaff();

private:
    // The one configured staff member whose passcode is `typed`; logs (without the code) when
    // several share it.
    std::optional<Staff> staffForPasscode(const std::optional<QString>& typed) const;
    static std::shared_ptr<const ::Data> configuration();  // the applied store configuration
};

extern const AsyncNotifierProvider<StaffService> staffServiceProvider;
