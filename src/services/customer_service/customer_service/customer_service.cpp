/*
 * Holds the signed-in member, the QR session and the phone-code limit in providers, and asks the
 * cloud for member records and guest sign-ins. `qrCodeLogin` reads the stored session and polls
 * for a customer id, the kind of id `setCustomerById` turns into the signed-in member. Both async
 * holders change through `replaceWhenReady`. The lookup and the QR poll turn failures into empty
 * answers, while `sendVerifyCode` lets them reach the caller.
 */
#include "services/customer_service/customer_service/customer_service.h"

#include <nlohmann/json.hpp>

#include "local_storage/local_storage.h"
#include "models/record_impl.h"
#include "services/cloud/cloud_client.h"

namespace membership {

KV_RECORD(MemberAddress, KV_FIELD(street), KV_FIELD(city), KV_FIELD(state), KV_FIELD(postalCode), KV_FIELD(address2))

KV_RECORD(Member, KV_FIELD(fName), KV_FIELD(lName), KV_FIELD(phone), KV_FIELD(email), KV_FIELD(customerID),
          KV_FIELD(companyID), KV_FIELD(branchID), KV_FIELD(enableReward), KV_FIELD(address))

namespace {

std::shared_ptr<HttpClient> bareClient(cloud::Host host)
{
    return cloud::makeClient(cloud::ClientProfile{host, {}, 200, 299, false});
}

std::optional<Json> objectOf(const HttpResponse& r)
{
    return cloud::answerObject(r);
}

// Waits until the holder's first value is ready, then replaces it.
template <class Holder, class T>
QCoro::Task<> replaceWhenReady(Holder& holder, T value)
{
    // Held until the coroutine ends, so the holder is still there for `setData` after the wait.
    auto keep = holder.keepAlive();
    auto waiting = holder.future();
    // A first build that fails counts as finished too: its error is dropped and the new value
    // still goes in.
    try {
        co_await waiting;
    } catch (const std::exception&) {
    }
    holder.setData(std::move(value));
}

}  // namespace

QCoro::Task<std::optional<Customer>> CustomerService::build()
{
    co_return std::nullopt;
}

QCoro::Task<std::optional<Customer>> CustomerService::getCustomer(QString customerId)
{
    try {
        auto client = bareClient(cloud::Host::BackOffice);
        auto sending =
            client->send(HttpRequest::get(QStringLiteral("/reward-service/loyalty-app/customers/") + customerId));
        const HttpResponse r = co_await sending;
        // Exactly 200 is required; another success status such as 204 also gives none.
        if (r.status != 200) co_return std::nullopt;
        const auto answer = objectOf(r);
        // An answer whose `data` is missing, null or a list gives none here, before the record is
        // read.
        if (!answer || !answer->contains("data") || !(*answer)["data"].is_object()) co_return std::nullopt;
        co_return Customer::fromJson((*answer)["data"]);
    } catch (const std::exception&) {
        co_return std::nullopt;
    }
}

QCoro::Task<> CustomerService::setCustomer(std::optional<Customer> customer)
{
    return replaceWhenReady(*this, std::move(customer));
}

QCoro::Task<> CustomerService::setCustomerById(QString customerId)
{
    // Covers the lookup as well, which runs before `replaceWhenReady` takes its own hold.
    auto keep = keepAlive();
    auto finding = getCustomer(customerId);
    auto customer = co_await finding;
    // A lookup that found nothing passes none on, so it replaces the present member and leaves
    // nobody signed in.
    auto setting = setCustomer(std::move(customer));
    co_await setting;
}

QCoro::Task<> CustomerService::resetCustomer()
{
    auto keep = keepAlive();
    auto setting = setCustomer(std::nullopt);
    co_await setting;
}

QCoro::Task<CustomResponse> CustomerService::sendVerifyCode(QString phoneNumber, std::optional<QString> verifyCode,
                                                            QString token)
{
    // The presence of `verifyCode` picks the mode, not its content: an empty text still counts as
    // checking a code.
    if (verifyCode && token.isEmpty())
        co_return CustomResponse{400, QString::fromLatin1(kNoCodeRequested), std::nullopt};
    Json body = {{"companyId", LocalStorage::companyId().toStdString()},
                 {"phoneNumber", phoneNumber.toStdString()},
                 {"channelId", "Tablet Order"}};
    HttpRequest request = HttpRequest::post(QStringLiteral("/online-order/verify/phone"));
    if (verifyCode) {
        body["verifyCode"] = verifyCode->toStdString();
        request.header("token", token.toUtf8());
    }
    // Set after the branch above, so that the body includes the code when there is one.
    request.json(body);
    auto client = bareClient(cloud::Host::Verification);
    auto sending = client->send(std::move(request));
    const HttpResponse r = co_await sending;
    const auto answer = objectOf(r);
    // The HTTP status is not looked at: an error answer that is an object comes back as a
    // CustomResponse, so the caller has to read its code. Only an answer that is no object throws.
    if (!answer) throw std::runtime_error("verification answer is not an object");
    co_return CustomResponse::fromJson(*answer);
}

// An empty text stands for no session, not signed in yet and any failure alike, so the caller
// cannot tell them apart; only "expired" is set apart.
QCoro::Task<QString> CustomerService::qrCodeLogin(ProviderContainer& container)
{
    try {
        auto reading = container.future(qRCodeLoginInfoStateProvider);
        const auto session = co_await reading;
        if (!session) co_return QString();
        // Checked before the request, so a session past its time costs no call. One that expires
        // exactly now is not yet before now and is still polled.
        if (session->expiredTime.isBefore(Clock::current().now())) co_return QStringLiteral("expired");
        if (session->sessionId.isEmpty()) co_return QString();
        auto client = bareClient(cloud::Host::Verification);
        auto sending = client->send(
            HttpRequest::get(QStringLiteral("/online-order/verify/qrCode"), {{"sessionId", session->sessionId}}));
        const HttpResponse r = co_await sending;
        if (r.status != 200) co_return QString();
        const auto answer = objectOf(r);
        if (!answer) co_return QString();
        const CustomResponse response = CustomResponse::fromJson(*answer);
        // This is the code inside the answer, separate from the HTTP status checked above: a 200
        // reply can still carry another code.
        if (response.code == 200) {
            // The type is checked because reading a non-text id as a string would throw.
            if (!response.data || !response.data->contains("customerId") || !(*response.data)["customerId"].is_string())
                co_return QString();
            co_return QString::fromStdString((*response.data)["customerId"].get<std::string>());
        }
        // The service's own expiry gives the same word as the local check, so callers handle one
        // case.
        if (response.message == QStringLiteral("expired")) co_return QStringLiteral("expired");
        co_return QString();
    } catch (const std::exception&) {
        co_return QString();
    }
}

QCoro::Task<> QRCodeLoginInfoState::setQRCodeLoginInfo(QRCodeLoginInfo info)
{
    // Wrapped in an optional to match the value type this holder keeps.
    return replaceWhenReady(*this, std::optional<QRCodeLoginInfo>(std::move(info)));
}

// With a limit set at 12:00:00, a call at 12:00:30 leaves the end at 12:01:00; a call at 12:01:00
// finds no time left and sets 12:02:00.
void VerifyCodeRateLimiter::setLimit()
{
    const DateTime now = Clock::current().now();
    // Passed as soon as no time is left, as remainingSeconds() reads it.
    if (!state() || !state()->isAfter(now)) setState(now.addSeconds(kLimitSeconds));
}

std::optional<int> VerifyCodeRateLimiter::remainingSeconds() const
{
    const DateTime now = Clock::current().now();
    if (!state() || !state()->isAfter(now)) return std::nullopt;
    // Rounds up, so a running limit never reads 0: 1 microsecond left gives 1, 59,000,000 give 59
    // and 59,000,001 give 60.
    return int((state()->microsecondsSinceEpoch() - now.microsecondsSinceEpoch() + 999999) / 1000000);
}

const AsyncNotifierProvider<CustomerService> customerServiceProvider(QStringLiteral("customerServiceProvider"));
const AsyncNotifierProvider<QRCodeLoginInfoState> qRCodeLoginInfoStateProvider(
    QStringLiteral("qRCodeLoginInfoStateProvider"));
const NotifierProvider<VerifyCodeRateLimiter> verifyCodeRateLimiterProvider(
    QStringLiteral("verifyCodeRateLimiterProvider"));
// Starts as a Member with every field unset, so "no member" is an empty record here, not a missing
// value as in `customerServiceProvider`.
const StateProvider<Member> memberProvider(QStringLiteral("memberProvider"), Member{});

}  // namespace membership
