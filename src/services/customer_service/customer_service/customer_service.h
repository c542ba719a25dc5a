#pragma once

// The membership side of the table-side and e-menu roles: the signed-in member, the phone-code
// and QR sign-in of a guest, the registered loyalty member and the phone-code resend limit.

#include <optional>

#include <QByteArray>
#include <QString>

#include <qcorotask.h>

#include "models/custom_response/custom_response.h"
#include "models/general/customer/customer.h"
#include "models/general/qr_code_login_info/qr_code_login_info.h"
#include "models/record.h"
#include "platform/provider/provider.h"
#include "utils/date_time.h"

namespace membership {

struct MemberAddress {
    std::optional<QString> street;
    std::optional<QString> city;
    std::optional<QString> state;
    std::optional<QString> postalCode;
    std::optional<QString> address2;

    bool operator==(const MemberAddress&) const = default;
    KV_RECORD_DECL(MemberAddress)
};

// A loyalty member as the cloud's self-order registration returns it.
struct Member {
    std::optional<QString> fName;
    std::optional<QString> lName;
    std::optional<QString> phone;
    std::optional<QString> email;
    std::optional<QString> customerID;
    std::optional<QString> companyID;
    std::optional<QString> branchID;
    std::optional<bool> enableReward;
    std::optional<MemberAddress> address;

    bool operator==(const Member&) const = default;
    KV_RECORD_DECL(Member)
};

// The signed-in member (none while nobody is).
class CustomerService : public AsyncNotifier<std::optional<Customer>> {
public:
    QCoro::Task<std::optional<Customer>> build() override;

    // The member's loyalty record; none on any failure.
    static QCoro::Task<std::optional<Customer>> getCustomer(QString customerId);
    QCoro::Task<> setCustomer(std::optional<Customer> customer);
    QCoro::Task<> setCustomerById(QString customerId);
    QCoro::Task<> resetCustomer();

    // Asks the verification service to text a code to the phone, or, with `verifyCode`, to check
    // it against `token`, the one the service gave with the code. Checking without a token is
    // refused here, without a request (code 400 and kNoCodeRequested). A failed request reaches
    // the caller.
    static QCoro::Task<CustomResponse> sendVerifyCode(QString phoneNumber,
                                                      std::optional<QString> verifyCode = std::nullopt,
                                                      QString token = {});
    static constexpr auto kNoCodeRequested = "Please request a verification code first.";

    // One poll of the QR sign-in session: the guest's customer id, "expired", or an empty text.
    static QCoro::Task<QString> qrCodeLogin(ProviderContainer& container);
};

class QRCodeLoginInfoState : public AsyncNotifier<std::optional<QRCodeLoginInfo>> {
public:
    QCoro::Task<std::optional<QRCodeLoginInfo>> build() override { co_return std::nullopt; }
    QCoro::Task<> setQRCodeLoginInfo(QRCodeLoginInfo info);
};

// The earliest time another phone code may be asked for.
class VerifyCodeRateLimiter : public Notifier<std::optional<DateTime>> {
public:
    static constexpr int kLimitSeconds = 60;
    std::optional<DateTime> build() override { return std::nullopt; }
    // Starts a new limit unless one is still running.
    void setLimit();
    // Whole seconds left, none when no limit is running.
    std::optional<int> remainingSeconds() const;
};

extern const AsyncNotifierProvider<CustomerService> customerServiceProvider;
extern const AsyncNotifierProvider<QRCodeLoginInfoState> qRCodeLoginInfoStateProvider;
extern const NotifierProvider<VerifyCodeRateLimiter> verifyCodeRateLimiterProvider;
extern const StateProvider<Member> memberProvider;

}  // namespace membership
