/*
 * Signs a guest in by a texted code, in two stages that share m_token. A code request keeps the
 * token from the service's answer; check later hands it back with the number and the typed code,
 * then looks up the customer and signs them in. Where the rate limiter's window is started, that
 * happens before requestCode runs, so an unsuccessful request uses it up too.
 */
#include "services/customer_service/customer_service/phone_sign_in.h"

#include <nlohmann/json.hpp>

#include "services/cloud/cloud_service.h"
#include "services/customer_service/customer_service/customer_service.h"
#include "utils/bounded_text.h"
#include "utils/log_service.h"

namespace membership {
namespace {

// The exception's text goes to the log only; the guest gets one general message, whether asking
// for a code or checking it failed.
PhoneSignIn::Outcome failed(const std::exception& e)
{
    LogService::error(QStringLiteral("onSendVerifyRequest error: ") + exceptionText(e));
    return {PhoneSignIn::Step::Failed, QString::fromLatin1(PhoneSignIn::kCannotSend), {}};
}

}  // namespace

QCoro::Task<PhoneSignIn::Outcome> PhoneSignIn::send(QString phoneNumber, bool agreed)
{
    if (!agreed) co_return Outcome{Step::NotAgreed, QString::fromLatin1(kCheckAgreements), {}};
    // An empty number starts no window, since requestCode turns it down without sending.
    if (!phoneNumber.isEmpty()) m_container.notifier(verifyCodeRateLimiterProvider)->setLimit();
    auto requesting = requestCode(phoneNumber);
    co_return co_await requesting;
}

QCoro::Task<PhoneSignIn::Outcome> PhoneSignIn::resend(QString phoneNumber)
{
    auto limiter = m_container.notifier(verifyCodeRateLimiterProvider);
    if (limiter->remainingSeconds()) co_return Outcome{Step::TooSoon, {}, {}};
    // Set before the wait, so a second tap during the request finds the window running and gets
    // TooSoon.
    limiter->setLimit();
    auto requesting = requestCode(phoneNumber);
    co_return co_await requesting;
}

QCoro::Task<PhoneSignIn::Outcome> PhoneSignIn::requestCode(QString phoneNumber)
{
    if (phoneNumber.isEmpty()) co_return Outcome{Step::Refused, {}, {}};
    try {
        auto sending = CustomerService::sendVerifyCode(phoneNumber);
        const CustomResponse r = co_await sending;
        if (!r.isSuccess()) co_return Outcome{Step::Refused, r.message.value_or(QString()), {}};
        QString token;
        if (r.data && r.data->contains("token") && (*r.data)["token"].is_string())
            token = QString::fromStdString((*r.data)["token"].get<std::string>());
        // A missing, non-text or empty token ends here and becomes Failed; m_token then keeps its
        // earlier value.
        if (token.isEmpty()) throw std::runtime_error("the code's answer carries no token");
        m_token = token;
        co_return Outcome{Step::CodeSent, {}, {}};
    } catch (const std::exception& e) {
        co_return failed(e);
    }
}

QCoro::Task<PhoneSignIn::Outcome> PhoneSignIn::check(QString phoneNumber, QString verifyCode)
{
    auto holder = m_container.notifier(customerServiceProvider);
    try {
        auto checking = CustomerService::sendVerifyCode(phoneNumber, verifyCode, m_token);
        const CustomResponse r = co_await checking;
        if (!r.isSuccess()) co_return Outcome{Step::Refused, r.message.value_or(QString()), {}};
        CloudService cloud;
        // The number is looked up only once the code is confirmed, so a wrong code does not tell
        // whether the number has a customer.
        auto finding = cloud.findCustomerByPhoneNumber(phoneNumber);
        const QString id = co_await finding;
        if (id.isEmpty()) co_return Outcome{Step::NotRegistered, {}, {}};
        auto signingIn = holder->setCustomerById(id);
        co_await signingIn;
        co_return Outcome{Step::SignedIn, {}, id};
    } catch (const std::exception& e) {
        co_return failed(e);
    }
}

}  // namespace membership
