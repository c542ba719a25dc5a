/*
 * Looks up and registers self-order members and turns a customer or member into the guest fields
 * of an order. The look-up and both registrations go through ask, which makes a client for the
 * request and sorts the answer into the three kinds of SelfOrderAnswer; selfOrderCustomer then
 * unpacks the record of an accepted look-up. phoneRegistered goes another way, through
 * CloudService, and is the one request here that consults signInRefusal first.
 */
#include "services/customer_service/customer_service/self_order_members.h"

#include <nlohmann/json.hpp>

#include <QDateTime>

#include "services/cloud/cloud_client.h"
#include "services/cloud/cloud_service.h"
#include "services/http/client/http_client.h"
#include "services/http/client/network_guard.h"
#include "utils/guest_text.h"
#include "utils/log_service.h"

namespace membership {

namespace {

QCoro::Task<SelfOrderAnswer> ask(HttpRequest request, QByteArray headerName, QByteArray headerValue)
{
    cloud::ClientProfile profile;
    profile.host = cloud::Host::BackOffice;
    profile.headers = {{"content-type", "application/json"}, {std::move(headerName), std::move(headerValue)}};
    auto client = cloud::makeClient(profile);
    SelfOrderAnswer result;
    std::optional<Json> answer;
    try {
        auto sending = client->send(std::move(request));
        const HttpResponse response = co_await sending;
        answer = cloud::answerObject(response);
    } catch (const HttpError& error) {
        // Only an HttpError ends as NoAnswer, the default kind of `result`; any other exception
        // passes on to whoever awaits the task.
        LogService::info(QStringLiteral("membership request failed: ") + QString::fromUtf8(error.what()));
    }
    if (!answer) co_return result;
    // Kept for a refusal as well; an answer without "data" leaves null here.
    result.data = answer->value("data", Json());
    // A missing "code" reads as null, which does not equal 0, so it counts as refused; so does the
    // text "0".
    if (answer->value("code", Json()) == 0) {
        result.kind = SelfOrderAnswer::Kind::Accepted;
    } else {
        result.kind = SelfOrderAnswer::Kind::Refused;
        result.message = cloud::answerMessage(*answer);
    }
    co_return result;
}

QCoro::Task<SelfOrderAnswer> registerWith(Json body)
{
    HttpRequest request = HttpRequest::post(QStringLiteral("/api/v1/customers/register-self-order"));
    request.json(body);
    auto asking = ask(std::move(request), "device_type", "SelfOrder");
    co_return co_await asking;
}

// The record sits one "data" deeper than the answer's own, as in
// {"code":0,"data":{"data":{"id":"7"}}}. Null stands for anything else: another kind of answer, or
// no object at either level.
Json customerJson(const SelfOrderAnswer& answer)
{
    if (answer.kind != SelfOrderAnswer::Kind::Accepted || !answer.data.is_object()) return Json();
    Json inner = answer.data.value("data", Json());
    return inner.is_object() ? inner : Json();
}

}  // namespace

std::optional<QString> signInRefusal()
{
    if (networkguard::allowed()) return std::nullopt;
    return networkguard::refusalText();
}

QCoro::Task<std::optional<bool>> phoneRegistered(QString phoneDigits)
{
    if (signInRefusal()) co_return std::nullopt;
    CloudService cloud;
    auto finding = cloud.findCustomerByPhoneNumber(phoneDigits);
    const QString id = co_await finding;
    co_return !id.isEmpty();
}

SelfOrderGuest guestOf(const Customer& customer)
{
    SelfOrderGuest guest{customer.id, customer.fName + QLatin1Char(' ') + customer.lName, std::nullopt};
    // first() needs a non-empty list; without numbers the phone stays none.
    if (!customer.phoneNumbers.isEmpty()) guest.phone = customer.phoneNumbers.first().phone;
    return guest;
}

SelfOrderGuest guestOf(const Member& member)
{
    // Absent names count as empty text, so the name is set even when both are missing: it is then
    // a single blank.
    return {member.customerID, member.fName.value_or(QString()) + QLatin1Char(' ') + member.lName.value_or(QString()),
            member.phone};
}

// With the default guest the three customer fields stay none, so the order names no customer.
CreateOrderRequest selfOrderRequest(const QString& orderType, const SelfOrderGuest& guest)
{
    CreateOrderRequest request;
    request.orderType = orderType;
    request.guests = 1;
    request.customerId = guest.id;
    request.customerName = guest.name;
    request.customerPhone = guest.phone;
    request.deliveryFee = 0;
    return request;
}

QString phoneTail(const QString& phone)
{
    QString digits;
    // 555-010-1234 becomes …1234; a number of four digits or fewer shows all of them.
    for (const QChar c : phone)
        if (c.isDigit()) digits += c;
    return QStringLiteral("…") + digits.right(4);
}

QCoro::Task<SelfOrderAnswer> findSelfOrderCustomer(QString phoneDigits, QString companyId)
{
    LogService::info(QStringLiteral("customer phone number validate: ") + phoneTail(phoneDigits));
    // The number goes into the query as given, while the registrations pass theirs through
    // guest_text::phoneDigits first; callers here have to hand over bare digits.
    auto asking = ask(HttpRequest::get(QStringLiteral("/api/v1/customers/self-order"), {{"phoneNumber", phoneDigits}}),
                      "company_id", companyId.toUtf8());
    co_return co_await asking;
}

std::optional<Customer> selfOrderCustomer(const SelfOrderAnswer& answer)
{
    // None also stands for a refused or failed look-up; only the answer's kind tells these from a
    // number without a customer.
    const Json data = customerJson(answer);
    if (data.is_null()) return std::nullopt;
    return Customer::fromJson(data);
}

QCoro::Task<SelfOrderAnswer> registerSelfOrderMember(Member member, QString companyId, QString branchId)
{
    Json body;
    body["companyID"] = companyId.toStdString();
    body["branchID"] = branchId.toStdString();
    // Absent entries go as empty text here, whereas signUpBody sends a missing email as null.
    body["FName"] = member.fName.value_or(QString()).toStdString();
    body["LName"] = member.lName.value_or(QString()).toStdString();
    body["Email"] = member.email.value_or(QString()).toStdString();
    body["Phone"] = guest_text::phoneDigits(member.phone.value_or(QString())).toStdString();
    body["enableReward"] = true;
    auto asking = registerWith(std::move(body));
    co_return co_await asking;
}

Json signUpBody(const SelfOrderSignUp& form, const QString& companyId, const QString& branchId)
{
    // Only an entry that is none becomes null; one that holds empty text is sent as empty text.
    const auto orNull = [](const std::optional<QString>& text) { return text ? Json(text->toStdString()) : Json(); };
    Json body;
    body["companyID"] = companyId.toStdString();
    body["branchID"] = branchId.toStdString();
    body["FName"] = form.firstName.toStdString();
    body["LName"] = form.lastName.toStdString();
    body["Email"] = orNull(form.email);
    // 4 May 1990 goes as 1990-05-04T00:00:00.000. An invalid date would format to empty text, so
    // it is sent as null, like a missing one.
    body["Birthday"] = form.birthday && form.birthday->isValid()
                           ? Json(QDateTime(*form.birthday, QTime(0, 0))
                                      .toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"))
                                      .toStdString())
                           : Json();
    body["ReferralCode"] = orNull(form.referralCode);
    body["Phone"] = guest_text::phoneDigits(form.phone).toStdString();
    body["enableReward"] = true;
    return body;
}

QCoro::Task<SelfOrderAnswer> registerSelfOrderSignUp(SelfOrderSignUp form, QString companyId, QString branchId)
{
    auto asking = registerWith(signUpBody(form, companyId, branchId));
    co_return co_await asking;
}

}  // namespace membership
