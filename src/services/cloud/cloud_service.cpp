/*
 * Talks to the back office for sign-in, customers, loyalty, gift cards, house accounts and floor
 * plans, and turns its answers into typed records. Many reads go through sendShared, dataOn200 and
 * then readRecord or readList, which makes a failed request, another status, missing data and an
 * unreadable record look alike to the caller. List uploads come in two forms: uploadList reduces
 * the answer to a bool, while sendList hands over the raw response and lets failures throw. The
 * kiosk sign-in takes two steps in order, since kioskPostLogin needs the token that kioskPreLogin
 * keeps in a process-wide slot. Without an order server, customer search, creation and update work
 * on the demo customers.
 */
#include "services/cloud/cloud_service.h"

#include <nlohmann/json.hpp>

#include "local_storage/demo_mode_pause.h"
#include "local_storage/local_storage.h"
#include "models/orvo/data/data.h"
#include "platform/ui_feedback.h"
#include "services/cloud/cloud_client.h"
#include "services/cloud/demo_customers.h"
#include "services/http/client/query.h"
#include "services/orvo/log_service.h"
#include "services/orvo/order_server_mode.h"
#include "services/orvo/store_snapshot_provider.h"

namespace {

// One value for the whole process, shared by all CloudService objects. It starts as JSON null, so
// the object test in kioskPostLogin fails until a sign-in result has been stored.
Json& loginSlot()
{
    static Json result;
    return result;
}

// Also shared by the whole process, and empty until setDeviceName is called.
QString& deviceNameSlot()
{
    static QString name;
    return name;
}

const QByteArray kJsonUtf8 = "application/json; charset=UTF-8";
const QString kSomethingWrong = QStringLiteral("Sorry, something wrong");

// Sends and hands back the answer, or none when the request failed (the client's interceptors
// have reported it where the profile has them).
QCoro::Task<std::optional<HttpResponse>> trySend(std::shared_ptr<HttpClient> client, HttpRequest request)
{
    // Callers get nullopt for a request that failed and a response for one that was answered, so
    // they need no try of their own.
    try {
        auto sending = client->send(std::move(request));
        auto r = co_await sending;
        co_return r;
    } catch (const std::exception&) {
        co_return std::nullopt;
    }
}

// A plain POST to the back office; the answer whatever its status. A request that got no answer
// (no connection, time-out) fails here: the sign-in pages tell the user to check the network.
QCoro::Task<HttpResponse> post(QString path, HttpHeaders headers, std::optional<Json> body)
{
    // With 100 to 599 accepted, a refusal such as 401 comes back as a response and only a request
    // without an answer throws.
    auto client = cloud::makeClient(cloud::ClientProfile{cloud::Host::BackOffice, {}, 100, 599, false});
    HttpRequest request = HttpRequest::post(path);
    request.headers = std::move(headers);
    // Without a body nothing is attached; the second kiosk step posts this way, with its data in
    // the headers.
    if (body) request.json(*body);
    try {
        auto sending = client->send(std::move(request));
        HttpResponse r = co_await sending;
        co_return r;
    } catch (const std::exception&) {
        // Only the path is logged, since the body of a sign-in holds the user name and passcode.
        LogService::error(QStringLiteral("back office %1 failed").arg(path));
        // Rethrows the same exception, so the caller still sees its original type and text.
        throw;
    }
}

std::optional<Json> decodedObject(const HttpResponse& r)
{
    return cloud::answerObject(r);
}

QString messageOf(const Json& answer)
{
    return cloud::answerMessage(answer);
}

// The `data` member of a status-200 answer when it is present and not null.
std::optional<Json> dataOn200(const std::optional<HttpResponse>& r)
{
    // Success here means exactly 200; a 201 or a 204 gives none, just like a failed request.
    if (!r || r->status != 200) return std::nullopt;
    const auto answer = decodedObject(*r);
    if (!answer) return std::nullopt;
    auto it = answer->find("data");
    if (it == answer->end() || it->is_null()) return std::nullopt;
    // Returned as a copy, because the parsed answer is local to this function.
    return *it;
}

// A record that fromJson rejects by throwing becomes none, so the caller cannot tell it from
// missing data.
template <class T>
std::optional<T> readRecord(const std::optional<Json>& data)
{
    if (!data) return std::nullopt;
    try {
        return T::fromJson(*data);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// All or nothing: if the second of three items cannot be read, the result is an empty list and not
// the one item already read.
template <class T>
QList<T> readList(const std::optional<Json>& data)
{
    QList<T> out;
    if (!data || !data->is_array()) return out;
    try {
        for (const auto& item : *data) out.append(T::fromJson(item));
    } catch (const std::exception&) {
        return {};
    }
    return out;
}

// Starts from an explicit array so that an empty list becomes [] and not null.
template <class T>
Json listBody(const QList<T>& items)
{
    Json body = Json::array();
    for (const auto& item : items) body.push_back(item.toJson());
    return body;
}

// The profiles of the operations that do not use the shared client.
enum class Profile { PerRequest, Quiet, Company, Bare };

// These clients accept only 200 to 299, a narrower range than the shared client's 200 to 499, and
// each call builds a new client.
std::shared_ptr<HttpClient> clientFor(Profile profile)
{
    cloud::ClientProfile p{cloud::Host::BackOffice, {{"content-type", "application/json"}}, 200, 299, false};
    switch (profile) {
        case Profile::PerRequest:
            p.headers.append(std::pair<QByteArray, QByteArray>("device_type", "pos"));
            p.reportFailures = true;
            break;
        case Profile::Quiet:
            p.headers.append(std::pair<QByteArray, QByteArray>("device_type", "pos"));
            break;
        // The company is fixed when the client is made, whereas the shared client looks it up for
        // each request. Without a saved branch this throws; a saved branch without a company sends
        // an empty value.
        case Profile::Company: {
            const auto branch = LocalStorage::branch();
            if (!branch) throw std::runtime_error("no branch is saved");
            p.headers.append(
                std::pair<QByteArray, QByteArray>("company_id", branch->companyID.value_or(QString()).toUtf8()));
            p.reportFailures = true;
            break;
        }
        // Drops the content-type header as well, so the caller adds whatever headers the request
        // needs.
        case Profile::Bare:
            p.headers.clear();
            break;
    }
    return cloud::makeClient(p);
}

// Combines the shared client with trySend: a status up to 499 arrives as a response, and a failed
// request as nullopt.
QCoro::Task<std::optional<HttpResponse>> sendShared(HttpRequest request)
{
    auto sending = trySend(cloud::sharedClient(), std::move(request));
    auto r = co_await sending;
    co_return r;
}

// One upload of a whole list; an empty list is done without asking.
QCoro::Task<bool> uploadList(QByteArray method, QString path, Json body, bool also204)
{
    // Callers can pass an empty list without a check of their own and get true.
    if (body.empty()) co_return true;
    HttpRequest request = HttpRequest::withMethod(method, path);
    request.json(body);
    auto sending = sendShared(std::move(request));
    const auto r = co_await sending;
    if (!r) co_return false;
    // A 204 carries no body to test.
    if (also204 && r->status == 204) co_return true;
    // The shared client also returns 4xx answers, so the status has to be tested here before the
    // body is read.
    if (r->status != 200) co_return false;
    const auto answer = decodedObject(*r);
    // A 200 alone is not enough: the body must be an object whose code is 0 or "0". A 200 with
    // code 7 gives false.
    co_return answer&& CloudService::isCodeTextZero(*answer);
}

// One upload of a whole list, its answer whatever it says; throws when none came.
QCoro::Task<HttpResponse> sendList(QByteArray method, QString path, Json body)
{
    // Unlike uploadList, this has no check for an empty list, which is sent as [], and it does not
    // catch. A returned response can still be a 4xx, so the caller must look at the status and
    // body.
    HttpRequest request = HttpRequest::withMethod(method, path);
    request.json(body);
    auto sending = cloud::sharedClient()->send(std::move(request));
    co_return co_await sending;
}

// {code 200} for status 200 with code 0; otherwise code 500 with the answer's message, or the
// general one when there is none.
CustomResponse customerAnswer(const std::optional<HttpResponse>& r)
{
    // No answer at all gets the general message, since there is no text from the back office to
    // show.
    if (!r) return CustomResponse{500, kSomethingWrong, std::nullopt};
    const auto answer = decodedObject(*r);
    // Both levels must agree: status 200 with code 3 and message "Duplicate phone" becomes {500,
    // "Duplicate phone"}.
    if (r->status == 200 && answer && CloudService::isCodeZero(*answer))
        return CustomResponse{200, std::nullopt, std::nullopt};
    // Tested here because messageOf gives an empty string for a missing message, which would hide
    // the general text.
    if (answer && answer->contains("message") && (*answer)["message"].is_string())
        return CustomResponse{500, messageOf(*answer), std::nullopt};
    return CustomResponse{500, kSomethingWrong, std::nullopt};
}

// Converts to local time before cutting off the clock time, so the day is the store's day. For a
// device four hours behind UTC, 03:30 UTC on 2 May becomes 1 May at 00:00.
QString isoDay(const DateTime& t)
{
    const DateTime local = t.toLocal();
    return DateTime::fromParts(local.year(), local.month(), local.day())->toIso8601String();
}

}  // namespace

// The feedback object may be null; kioskPreLogin tests it before showing a message.
CloudService::CloudService(std::shared_ptr<UiFeedback> ui) : m_ui(std::move(ui)) {}

// Returns a reference to the shared slot, so a later setLoginResult changes what the holder of
// that reference sees.
const Json& CloudService::loginResult()
{
    return loginSlot();
}
void CloudService::setLoginResult(Json result)
{
    loginSlot() = std::move(result);
}
QString CloudService::deviceName()
{
    return deviceNameSlot();
}
void CloudService::setDeviceName(QString name)
{
    deviceNameSlot() = std::move(name);
}

// Throws when no answer came, and gives nullopt for a status other than 200. A 200 that refuses
// the sign-in is still returned, so the caller has to check isSignedIn itself and can read the
// message.
QCoro::Task<std::optional<Json>> CloudService::mobileLogin(QString userName, QString password)
{
    DemoModePause demo;
    const Json body = {{"UserName", userName.toStdString()}, {"Passcode", password.toStdString()}};
    auto posting = post(QStringLiteral("/api/v1/mobile/login"), {{"Content-Type", kJsonUtf8}}, body);
    const HttpResponse r = co_await posting;
    if (r.status != 200) co_return std::nullopt;
    std::optional<Json> answer = decodedObject(r);
    // end() is called only after an accepted sign-in; on the other paths the object just goes out
    // of scope with the coroutine.
    if (answer && isSignedIn(*answer)) demo.end();
    co_return answer;
}

// Needs a numeric code of 0 and a data member that is not the literal false. {"code":0,"data":{}}
// passes; {"code":0,"data":false} and {"code":"0","data":{}} do not.
bool CloudService::isSignedIn(const Json& answer)
{
    if (!answer.is_object()) return false;
    const auto code = answer.find("code");
    const auto data = answer.find("data");
    return code != answer.end() && code->is_number() && code->get<double>() == 0 && data != answer.end() &&
           !(data->is_boolean() && !data->get<bool>());
}

// First kiosk step. True means the slot now holds this answer's data, ready for kioskPostLogin;
// like the mobile sign-in, it throws when no answer came.
QCoro::Task<bool> CloudService::kioskPreLogin(QString userName, QString password)
{
    DemoModePause demo;
    const Json body = {{"UserName", userName.toStdString()}, {"Passcode", password.toStdString()}};
    HttpHeaders headers{{"device_type", "SelfOrder"},
                        {"device_id", LocalStorage::deviceId().toUtf8()},
                        {"device_name", "Windows"},
                        {"Content-Type", kJsonUtf8}};
    auto posting = post(QStringLiteral("/api/v1/login/self-order/pre"), std::move(headers), body);
    const HttpResponse r = co_await posting;
    // Another status returns before the message below, so the user sees a text only for a 200
    // answer that was refused.
    if (r.status != 200) co_return false;
    const auto answer = decodedObject(r);
    if (answer) {
        const auto data = answer->find("data");
        if (isCodeZero(*answer) && data != answer->end() && !data->is_null()) {
            // Written only on success, so a refused attempt leaves an earlier result in the slot.
            setLoginResult(*data);
            demo.end();
            co_return true;
        }
    }
    if (m_ui) m_ui->showMessage(answer ? messageOf(*answer) : QString(), ToastPosition::Top, 3000);
    co_return false;
}

// Second kiosk step, to be called after kioskPreLogin has succeeded, because the bearer token
// comes from the result stored there. The chosen company and branch travel as headers and not as a
// body.
QCoro::Task<std::optional<Json>> CloudService::kioskPostLogin(QString companyId, QString branchId)
{
    const DemoModePause demo;
    // The token is copied out before the request is awaited, so a change to the shared slot in the
    // meantime does not affect this call. It stays empty when the slot holds no text token.
    QByteArray token;
    const Json& login = loginResult();
    if (login.is_object()) {
        auto it = login.find("token");
        if (it != login.end() && it->is_string()) token = QByteArray::fromStdString(it->get<std::string>());
    }
    HttpHeaders headers{{"company_id", companyId.toUtf8()},
                        {"branch_id", branchId.toUtf8()},
                        {"device_id", LocalStorage::deviceId().toUtf8()},
                        {"device_name", deviceName().toUtf8()},
                        {"Authorization", "Bearer " + token}};
    auto posting = post(QStringLiteral("/api/v1/login/self-order/post"), std::move(headers), std::nullopt);
    const HttpResponse r = co_await posting;
    if (r.status != 200) co_return std::nullopt;
    // The code inside the answer is not judged here; a 200 with any JSON object is handed to the
    // caller.
    co_return decodedObject(r);
}

// Accepts only a JSON number, so 0 and 0.0 pass while the text "0" does not.
bool CloudService::isCodeZero(const Json& answer)
{
    auto it = answer.find("code");
    return it != answer.end() && it->is_number() && !it->is_boolean() && it->get<double>() == 0;
}

// The rule for uploads, which differs from isCodeZero: the integer 0 and the text "0" pass, but
// the floating-point 0.0 does not.
bool CloudService::isCodeTextZero(const Json& answer)
{
    auto it = answer.find("code");
    if (it == answer.end()) return false;
    if (it->is_number_integer()) return it->get<long long>() == 0;
    return it->is_string() && it->get<std::string>() == "0";
}

// Nullopt covers both an unknown customer and a failed request. getCustomerById asks the same path
// but lets a failed request throw.
QCoro::Task<std::optional<Customer>> CloudService::getCustomer(QString customerId)
{
    auto sending = sendShared(HttpRequest::get(QStringLiteral("/api/v1/customers/") + customerId));
    const auto r = co_await sending;
    co_return readRecord<Customer>(dataOn200(r));
}

QCoro::Task<std::optional<Customer>> CloudService::findCustomer(QString searchTerm)
{
    auto sending = sendShared(HttpRequest::get(QStringLiteral("/api/v1/customers/find"), {{"searchTerm", searchTerm}}));
    const auto r = co_await sending;
    co_return readRecord<Customer>(dataOn200(r));
}

// Stricter than the other customer look-ups: a missing branch, a failed request, an answer without
// a list or an unreadable customer all throw. An empty list therefore means that the search found
// nobody.
QCoro::Task<QList<Customer>> CloudService::getCustomersBySearchTerm(QString searchTerm, std::optional<int> limit)
{
    if (!hasOrderServer()) co_return democustomers::search(searchTerm, limit);
    auto client = clientFor(Profile::Company);
    QueryParams query{{"phone", searchTerm}};
    // Without a limit the parameter is left out altogether, and the back office decides how many
    // customers to return.
    if (limit) query.add(QStringLiteral("limit"), *limit);
    auto sending = client->send(HttpRequest::get(QStringLiteral("/api/v1/customers/pos"), query));
    const HttpResponse r = co_await sending;
    const auto answer = decodedObject(r);
    if (!answer || !answer->contains("data") || !(*answer)["data"].is_array())
        throw std::runtime_error("customer list answer without a list");
    QList<Customer> out;
    for (const auto& item : (*answer)["data"]) out.append(Customer::fromJson(item));
    co_return out;
}

// Uses the profile without failure reporting, and awaits the send directly, so a failed request
// reaches the caller as an exception. Missing, null or unreadable data gives none.
QCoro::Task<std::optional<Customer>> CloudService::getCustomerById(QString customerId)
{
    auto client = clientFor(Profile::Quiet);
    auto sending = client->send(HttpRequest::get(QStringLiteral("/api/v1/customers/") + customerId));
    const HttpResponse r = co_await sending;
    const auto answer = decodedObject(r);
    if (!answer) co_return std::nullopt;
    auto it = answer->find("data");
    co_return it == answer->end() || it->is_null() ? std::nullopt : readRecord<Customer>(*it);
}

// Gives the id of the first match, or an empty string when there is none. A missing branch, a
// failed request or a body that is not a JSON object throws instead.
QCoro::Task<QString> CloudService::findCustomerByPhoneNumber(QString phone)
{
    const auto branch = LocalStorage::branch();
    if (!branch) throw std::runtime_error("no branch is saved");
    auto client = clientFor(Profile::Bare);
    HttpRequest request = HttpRequest::get(QStringLiteral("/api/v1/customers/pos/phone"), {{"phone", phone}});
    // The bare client sends no company of its own, so the header is added to this one request.
    request.header("company_id", branch->companyID.value_or(QString()).toUtf8());
    auto sending = client->send(std::move(request));
    const HttpResponse r = co_await sending;
    if (r.status != 200) co_return QString();
    const auto answer = decodedObject(r);
    if (!answer) throw std::runtime_error("phone look-up answer is not an object");
    const auto data = answer->find("data");
    // The test for an empty array must come before front(), which is undefined on an empty one.
    if (data == answer->end() || !data->is_array() || data->empty()) co_return QString();
    const Json& first = data->front();
    // contains() is checked before the const [] access, because reading a missing key that way is
    // undefined in nlohmann::json.
    if (!first.is_object() || !first.contains("id") || !first["id"].is_string()) co_return QString();
    co_return QString::fromStdString(first["id"].get<std::string>());
}

// Without an order server the customer goes to the demo store and the result is the same {code
// 200} that an accepted upload gives, so callers need no separate case.
QCoro::Task<CustomResponse> CloudService::createCustomer(Customer customer)
{
    if (!hasOrderServer()) {
        democustomers::save(customer);
        co_return CustomResponse{200, std::nullopt, std::nullopt};
    }
    HttpRequest request = HttpRequest::post(QStringLiteral("/api/v1/customers"));
    request.json(customer.toJson());
    auto sending = trySend(clientFor(Profile::PerRequest), std::move(request));
    const auto r = co_await sending;
    co_return customerAnswer(r);
}

QCoro::Task<CustomResponse> CloudService::updateCustomer(Customer customer)
{
    // Read before the customer is moved into the call below; as an argument of that same call, it
    // could be evaluated after the move.
    const bool request = customer.houseAccountStatus.value_or(false);
    auto updating = updateCustomer(std::move(customer), request);
    co_return co_await updating;
}

QCoro::Task<CustomResponse> CloudService::updateCustomer(Customer customer, bool requestHouseAccount)
{
    if (!hasOrderServer()) {
        democustomers::save(customer);
        co_return CustomResponse{200, std::nullopt, std::nullopt};
    }
    QueryParams query;
    // The parameter is sent only when true; a false request leaves it out of the address entirely.
    if (requestHouseAccount) query.add(QStringLiteral("update_houseaccount"), true);
    HttpRequest request =
        HttpRequest::withMethod("PUT", QStringLiteral("/api/v1/customers/") + customer.id.value_or(QString()), query);
    request.json(customer.toJson());
    auto sending = trySend(clientFor(Profile::PerRequest), std::move(request));
    const auto r = co_await sending;
    co_return customerAnswer(r);
}

QCoro::Task<std::optional<Customer>> CloudService::getLoyaltyMember(QString searchTerm)
{
    auto sending = sendShared(HttpRequest::get(QStringLiteral("/api/v1/reward-customer/find"),
                                               {{"searchTerm", searchTerm}, {"withPhone", true}}));
    const auto r = co_await sending;
    co_return readRecord<Customer>(dataOn200(r));
}

// Asks for at most 50 entries. An empty history can mean that there are none or that the request
// failed, since both end in a default-constructed record.
QCoro::Task<RewardTransactionHistory> CloudService::getLoyaltyMemberHistory(QString customerId, int sortBy,
                                                                            bool ascending,
                                                                            std::optional<DateTime> date)
{
    QueryParams query{{"customer_id", customerId}, {"sortBy", sortBy}, {"ascending", ascending}, {"limit", 50}};
    if (date) {
        const DateTime local = date->toLocal();
        // The date is cut to the start of its local day, so a date of 10 June 14:30 asks for the
        // 24 hours starting on 10 June at 00:00.
        const DateTime start = *DateTime::fromParts(local.year(), local.month(), local.day());
        query.add(QStringLiteral("filterStartDate"), start.toIso8601String());
        // Kept as the back office spells it.
        query.add(QStringLiteral("filterendDate"), start.addSeconds(24 * 3600).toIso8601String());
    }
    auto sending = sendShared(HttpRequest::get(QStringLiteral("/api/v1/reward-transaction"), query));
    const auto r = co_await sending;
    co_return readRecord<RewardTransactionHistory>(dataOn200(r)).value_or(RewardTransactionHistory{});
}

// The one bool upload that also takes a 204 as success; the gift card and house account uploads
// pass false for it.
QCoro::Task<bool> CloudService::newLoyaltyMemberHistory(QList<RewardTransaction> transactions)
{
    auto uploading =
        uploadList("POST", QStringLiteral("/api/v1/reward-transaction/multi"), listBody(transactions), true);
    co_return co_await uploading;
}

QCoro::Task<RewardSetting> CloudService::getRewardSetting()
{
    auto sending = sendShared(HttpRequest::get(QStringLiteral("/api/v1/reward-setting")));
    const auto r = co_await sending;
    // Falls back to a default-constructed setting, so the caller always gets one but cannot see
    // whether it came from the back office.
    co_return readRecord<RewardSetting>(dataOn200(r)).value_or(RewardSetting{});
}

// Gives the card number in a form that fits one path segment, or nullopt when it cannot be one.
// Both gift card look-ups stop on nullopt without sending anything.
std::optional<QString> CloudService::giftCardSegment(const QString& cardNumber)
{
    // Encoding keeps "/", "?" and "%" inside the segment; dot segments would still climb the path.
    if (cardNumber.isEmpty() || cardNumber == QLatin1String(".") || cardNumber == QLatin1String(".."))
        return std::nullopt;
    // One control character anywhere, such as a line feed left by a card reader, rejects the whole
    // number.
    for (const QChar c : cardNumber)
        if (c.category() == QChar::Other_Control) return std::nullopt;
    return http::pathSegment(cardNumber);
}

// Separates three results: a card that was read, a definite "no card", and a default-constructed
// look-up when nothing can be concluded. The last covers a rejected number, a failed request, a
// status outside 200 to 299, a body that is not an object and a card that cannot be read.
QCoro::Task<CloudService::GiftCardLookup> CloudService::lookUpGiftCard(QString cardNumber)
{
    using Outcome = GiftCardLookup::Outcome;
    const std::optional<QString> segment = giftCardSegment(cardNumber);
    if (!segment) co_return GiftCardLookup{};
    QueryParams query;
    const auto data = currentStoreData();
    // Missing store or company data counts as not company-wide, so the search is then narrowed to
    // this branch.
    const bool companyWide = data && data->company && data->company->companyWideGiftCards;
    if (!companyWide) query.add(QStringLiteral("branch_id"), LocalStorage::branchId());
    auto sending = sendShared(HttpRequest::get(
        QStringLiteral("/api/v1/gift-cards/%1/%2").arg(http::pathSegment(LocalStorage::companyId()), *segment), query));
    const auto r = co_await sending;
    // The shared client hands over 4xx answers too, so without this test a 404 with a JSON body
    // would be taken for "no card" further down.
    if (!r || r->status < 200 || r->status > 299) co_return GiftCardLookup{};
    const auto answer = decodedObject(*r);
    if (!answer) co_return GiftCardLookup{};
    if (r->status != 200) co_return GiftCardLookup{Outcome::NoCard, std::nullopt};
    const auto it = answer->find("data");
    // A 200 without data is the back office answering that it has no such card, which differs from
    // a failed look-up.
    if (it == answer->end() || it->is_null()) co_return GiftCardLookup{Outcome::NoCard, std::nullopt};
    std::optional<GiftCard> card = readRecord<GiftCard>(std::optional<Json>(*it));
    // There was data, so a card may well exist; reporting "no card" here would be wrong.
    if (!card) co_return GiftCardLookup{};
    co_return GiftCardLookup{Outcome::Answered, std::move(card)};
}

// Keeps only the card, so "no card" and a failed look-up both become nullopt; lookUpGiftCard tells
// them apart.
QCoro::Task<std::optional<GiftCard>> CloudService::getGiftCard(QString cardNumber)
{
    auto looking = lookUpGiftCard(std::move(cardNumber));
    const GiftCardLookup found = co_await looking;
    co_return found.card;
}

// Merges failure into an empty list; callers that must tell the two apart use
// findGiftCardTransactionHistory.
QCoro::Task<QList<GiftCardTransactionHistory>> CloudService::getGiftCardTransactionHistory(QString cardNumber)
{
    auto finding = findGiftCardTransactionHistory(std::move(cardNumber));
    co_return (co_await finding).value_or(QList<GiftCardTransactionHistory>{});
}

// Nullopt means the history could not be read, while an empty list means the card has no entries.
// It asks for the first page only, with at most 100 entries.
QCoro::Task<std::optional<QList<GiftCardTransactionHistory>>> CloudService::findGiftCardTransactionHistory(
    QString cardNumber)
{
    const std::optional<QString> segment = giftCardSegment(cardNumber);
    if (!segment) co_return std::nullopt;
    auto sending = sendShared(HttpRequest::get(QStringLiteral("/api/v1/gift-cards/%1/%2/tran-history")
                                                   .arg(http::pathSegment(LocalStorage::companyId()), *segment),
                                               {{"page", 1}, {"limit", 100}}));
    const auto r = co_await sending;
    const std::optional<Json> data = dataOn200(r);
    if (!data || !data->is_array()) co_return std::nullopt;
    // Reads the items here and not through readList, which would turn an unreadable item into an
    // empty list and make a failure look like an empty history.
    try {
        QList<GiftCardTransactionHistory> out;
        for (const auto& item : *data) out.append(GiftCardTransactionHistory::fromJson(item));
        co_return out;
    } catch (const std::exception&) {
        co_return std::nullopt;
    }
}

// True needs status 200 and code 0 or "0"; an empty list is true without a request.
QCoro::Task<bool> CloudService::createGiftCard(QList<GiftCardTransaction> transactions)
{
    auto uploading =
        uploadList("POST", QStringLiteral("/api/v1/gift-cards/purchase-multi"), listBody(transactions), false);
    co_return co_await uploading;
}

QCoro::Task<bool> CloudService::adjustGiftCard(QList<GiftCardTransaction> transactions)
{
    auto uploading =
        uploadList("PUT", QStringLiteral("/api/v1/gift-cards/adjust-multi"), listBody(transactions), false);
    co_return co_await uploading;
}

// Posts new cards and puts adjustments, to the same addresses as createGiftCard and
// adjustGiftCard, but returns the response itself. Only the chosen branch of the conditional is
// evaluated, so one request is sent.
QCoro::Task<HttpResponse> CloudService::sendGiftCards(bool newCards, QList<GiftCardTransaction> transactions)
{
    auto sending = newCards
                       ? sendList("POST", QStringLiteral("/api/v1/gift-cards/purchase-multi"), listBody(transactions))
                       : sendList("PUT", QStringLiteral("/api/v1/gift-cards/adjust-multi"), listBody(transactions));
    co_return co_await sending;
}

// The raw counterpart of newLoyaltyMemberHistory: a failed request throws, and the caller judges
// the status and code.
QCoro::Task<HttpResponse> CloudService::sendMemberHistory(QList<RewardTransaction> transactions)
{
    auto sending = sendList("POST", QStringLiteral("/api/v1/reward-transaction/multi"), listBody(transactions));
    co_return co_await sending;
}

// The raw counterpart of newHouseAccountHistory, with the same rule that an answer still has to be
// checked.
QCoro::Task<HttpResponse> CloudService::sendHouseAccountHistory(QList<HouseAccountTransaction> transactions)
{
    auto sending = sendList("POST", QStringLiteral("/api/v1/house-account/pos/transactions"), listBody(transactions));
    co_return co_await sending;
}

QCoro::Task<std::optional<HouseAccountDTO>> CloudService::getHouseAccount(QString searchTerm)
{
    auto looking = lookUpHouseAccount(std::move(searchTerm));
    const HouseAccountLookup found = co_await looking;
    co_return found.account;
}

// The second field is true when the back office could not be asked. A 404 gives no account and
// false; a time-out gives no account and true, so the caller can avoid treating a lost connection
// as an unknown account.
QCoro::Task<CloudService::HouseAccountLookup> CloudService::lookUpHouseAccount(QString searchTerm)
{
    auto sending =
        sendShared(HttpRequest::get(QStringLiteral("/api/v1/house-account/pos"), {{"searchTerm", searchTerm}}));
    const auto r = co_await sending;
    // A 404 is the back office saying no account has the code; no answer or a 5xx tells nothing.
    co_return HouseAccountLookup{readRecord<HouseAccountDTO>(dataOn200(r)), !r || r->status >= 500};
}

// Both dates are sent as the start of their local day, so their clock times do not matter. An
// empty list stands for no entries as well as for a failed request.
QCoro::Task<QList<HouseAccountHistory>> CloudService::getHouseAccountHistory(QString searchTerm, DateTime from,
                                                                             DateTime to)
{
    auto sending =
        sendShared(HttpRequest::get(QStringLiteral("/api/v1/house-account/pos/transactions"),
                                    {{"SearchTerm", searchTerm}, {"SDate", isoDay(from)}, {"EDate", isoDay(to)}}));
    const auto r = co_await sending;
    co_return readList<HouseAccountHistory>(dataOn200(r));
}

QCoro::Task<bool> CloudService::newHouseAccountHistory(QList<HouseAccountTransaction> transactions)
{
    auto uploading =
        uploadList("POST", QStringLiteral("/api/v1/house-account/pos/transactions"), listBody(transactions), false);
    co_return co_await uploading;
}

// Hands the certificates over as raw JSON, without checking the single items. A failed request
// gives an empty list, but a missing branch still throws, because the client is made outside
// trySend.
QCoro::Task<QList<Json>> CloudService::getCertificates()
{
    auto client = clientFor(Profile::Company);
    auto sending = trySend(client, HttpRequest::get(QStringLiteral("/api/v1/certificates")));
    const auto r = co_await sending;
    QList<Json> out;
    if (!r) co_return out;
    const auto answer = decodedObject(*r);
    if (answer && answer->contains("data") && (*answer)["data"].is_array())
        for (const auto& item : (*answer)["data"]) out.append(item);
    co_return out;
}

// Success is judged by the status alone; a code in the answer's body is not looked at.
QCoro::Task<bool> CloudService::saveFloorPlan(FloorSection section)
{
    HttpRequest request =
        HttpRequest::withMethod("PUT", QStringLiteral("/api/v1/floor-section/") + section.id.value_or(QString()));
    request.json(section.toJson());
    auto sending = trySend(clientFor(Profile::PerRequest), std::move(request));
    const auto r = co_await sending;
    co_return r && r->status == 200;
}
