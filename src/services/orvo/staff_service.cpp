/*
 * Holds the signed-in staff member and decides whether a gated action or payment type may go
 * ahead. The isAllow methods first test the current staff member and open a passcode dialog when
 * that fails; the dialog finds the staff member behind the typed code and puts the same question
 * to them. Action permissions are read from the staff record, while payment permissions and
 * passcodes come from the applied store configuration. Missing staff, types or configuration count
 * as a refusal.
 */
#include "services/orvo/staff_service.h"

#include <algorithm>

#include "local_storage/device_role.h"
#include "local_storage/local_storage.h"
#include "models/orvo/data/data.h"
#include "platform/ui_feedback.h"
#include "services/http/api_service/api_service.h"
#include "services/http/api_service/staff_api/staff_api.h"
#include "services/orvo/log_service.h"
#include "services/orvo/store_snapshot_provider.h"
#include "utils/translator.h"

namespace {

constexpr int kQrWalletPaymentType = 11;

// Where the staff service's answers differ from the staff record's own check.
std::optional<bool> serviceOnlyAnswer(const StaffType& type, StaffPermission permission)
{
    // A returned value is final even when it is false; nullopt sends hasPermission on to the staff
    // record's own check.
    switch (permission) {
        case StaffPermission::employeeDiscount:
            return type.discountEmployee;
        case StaffPermission::reserved58:  // reward
            return type.rewardReload || type.rewardRedeem;
        case StaffPermission::changeItemInfo:
            return type.changeItemInfo;
        case StaffPermission::barTab:
            return type.barTab;
        case StaffPermission::cardOrder:
            return type.giftCardSell || type.certificateSell || type.createHouseAccount || type.rewardReload ||
                   type.rewardRedeem;
        case StaffPermission::exitPos:
            return type.exitPos;
        default:
            return std::nullopt;
    }
}

}  // namespace

QCoro::Task<std::optional<Staff>> StaffService::build()
{
    co_return std::nullopt;
}

std::optional<Staff> StaffService::currentStaff() const
{
    // Flattens two kinds of none into one: no value in the state yet, and a value that says nobody
    // is signed in.
    return state().value().value_or(std::nullopt);
}

QCoro::Task<> StaffService::setStaff(std::optional<Staff> staff)
{
    const auto alive = keepAlive();  // resume into a live notifier
    // The pending initial value settles before the new one is set, so the two cannot arrive in the
    // wrong order.
    co_await future();
    setData(std::move(staff));
}

bool StaffService::hasPermission(const std::optional<Staff>& staff, StaffPermission permission)
{
    if (!staff) return false;
    const StaffType* type = staff->firstStaffType();
    if (!type) return false;
    // This tests whether there is an answer, not what it is, so a false from the service ends the
    // check here.
    if (const auto answer = serviceOnlyAnswer(*type, permission)) return *answer;
    return staff->hasPermissionAt(int(permission));
}

bool StaffService::checkPermission() const
{
    return hasPermission(currentStaff(), StaffPermission::customerInfo);
}

QCoro::Task<bool> StaffService::isAllow(StaffPermission permission)
{
    const auto alive = keepAlive();  // resume into a live notifier
    if (hasPermission(currentStaff(), permission)) co_return true;
    co_return co_await passcodeDialog(permission);
}

QCoro::Task<bool> StaffService::passcodeDialog(StaffPermission permission)
{
    const auto alive = keepAlive();  // resume into a live notifier
    const Role role = roleOf(ref().container());
    auto ui = ref().container().read(uiFeedbackProvider);
    const std::optional<QString> typed =
        co_await ui->askPasscode(role == Role::HandPos ? PasscodeLayout::Handheld : PasscodeLayout::Boxed);
    // An empty entry is refused without a message, while no entry at all goes on, matches nobody
    // and shows "noPermission".
    if (typed && typed->isEmpty()) co_return false;
    const std::optional<Staff> match = staffForPasscode(typed);
    if (!match || !hasPermission(match, permission)) {
        ui->showMessage(Translator::tr(QStringLiteral("noPermission")));
        co_return false;
    }
    // On the counter POS the person who authorises also becomes the signed-in staff member; under
    // other roles the passcode covers this one question and the current staff member stays.
    if (role == Role::Pos) co_await setStaff(match);
    co_return true;
}

std::shared_ptr<const ::Data> StaffService::configuration()
{
    return currentStoreData();
}

bool StaffService::hasPaymentPermission(const std::optional<Staff>& staff, int paymentTypeId) const
{
    if (!staff) return false;
    const auto data = configuration();
    if (!data) return false;
    const StaffType* own = staff->firstStaffType();
    if (!own || !own->id) return false;
    const auto& types = data->staffTypes;
    // The staff record supplies just the type's id; the payment permissions are taken from the
    // configuration's entry with that id, so a type no longer configured is refused.
    const auto type = std::find_if(types.begin(), types.end(), [&](const StaffType& t) { return t.id == own->id; });
    if (type == types.end()) return false;
    const auto& permissions = type->paymentPermissions;
    // Any payment permission at all opens this type. A staff type permitted for type 3 alone
    // passes for 11 through this line, yet is refused for 5 below.
    if (paymentTypeId == kQrWalletPaymentType && !permissions.isEmpty()) return true;
    return std::any_of(permissions.begin(), permissions.end(),
                       [&](const PaymentPermissions& p) { return p.paymentTypeId == paymentTypeId; });
}

QCoro::Task<bool> StaffService::isAllowDoPayment(int paymentTypeId)
{
    const auto alive = keepAlive();  // resume into a live notifier
    if (hasPaymentPermission(currentStaff(), paymentTypeId)) co_return true;
    co_return co_await passcodePaymentDialog(paymentTypeId);
}

QCoro::Task<bool> StaffService::passcodePaymentDialog(int paymentTypeId)
{
    const auto alive = keepAlive();  // resume into a live notifier
    auto ui = ref().container().read(uiFeedbackProvider);
    const std::optional<QString> typed = co_await ui->askPaymentPasscode();
    if (typed && typed->isEmpty()) co_return false;
    const std::optional<Staff> match = staffForPasscode(typed);
    if (!match || !hasPaymentPermission(match, paymentTypeId)) {
        ui->showMessage(Translator::tr(QStringLiteral("noPermission")));
        co_return false;
    }
    // Unlike passcodeDialog, this approval leaves the signed-in staff member unchanged under every
    // role.
    co_return true;
}

QCoro::Task<QList<Staff>> StaffService::getWorkingStaff()
{
    const auto alive = keepAlive();  // resume into a live notifier
    // Read before the request, so a change of staff during the wait does not alter whom this list
    // starts with.
    const std::optional<Staff> current = currentStaff();
    // The server's list without the failure alert: empty unless it answers 200.
    QCoro::Task<QList<Staff>> request = ApiService().staff().getWorkingStaff();
    const QList<Staff> working = co_await std::move(request);
    QList<Staff> out;
    if (current) out.append(*current);
    // With 7 signed in and a server list of 3, 7, 9 the result is 7, 3, 9. With nobody signed in
    // the server's list is kept whole.
    for (const Staff& staff : working)
        if (!current || staff.id != current->id) out.append(staff);
    co_return out;
}

std::optional<Staff> StaffService::staffForPasscode(const std::optional<QString>& typed) const
{
    const auto data = configuration();
    if (!typed || !data) return std::nullopt;
    if (const Staff* match = Staff::findByPin(data->staffs, *typed)) return *match;
    // Reached when findByPin gives nobody; counting the matches here tells a shared passcode from
    // an unknown one. Staff 4 and 9 with the same code are logged as "4, 9", and the caller is
    // refused either way.
    QStringList sharing;
    for (const Staff& staff : data->staffs)
        if (staff.matchesPin(*typed)) sharing << (staff.id ? QString::number(*staff.id) : QStringLiteral("?"));
    if (sharing.size() > 1)
        LogService::error(QStringLiteral("StaffService: a passcode is shared by staff %1; it matches nobody")
                              .arg(sharing.join(QStringLiteral(", "))));
    return std::nullopt;
}

const AsyncNotifierProvider<StaffService> staffServiceProvider(QStringLiteral("staffServiceProvider"));
