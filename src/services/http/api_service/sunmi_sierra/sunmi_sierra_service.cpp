/*
 * Runs card operations through the device's payment application and maps its JSON text to a
 * PaymentResult. Each operation converts amounts to cents, awaits the SunmiSierra call and passes
 * the answer to read together with its Kind, which decides what the answer must contain. A decline
 * with a message becomes a failed result, while an answer that breaks the expected form throws out
 * of the task.
 */
#include "services/http/api_service/sunmi_sierra/sunmi_sierra_service.h"

#include <cmath>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "extensions/cents.h"
#include "local_storage/local_storage.h"
#include "platform/sunmi_sierra.h"
#include "services/http/client/query.h"
#include "utils/log_service.h"
#include "utils/uuid_utils.h"

namespace {

// Selects how much of an approval read demands: a batch no amounts, a tip only the tip, a sale or
// void both amounts.
enum class Kind { Sale, Void, Tip, Batch };

// Being noreturn, it lets the code after a failed check rely on the value being there.
[[noreturn]] void unreadable(const char* what)
{
    throw std::runtime_error(std::string("Sunmi payment answer ") + what);
}

// A missing key and a value that is not text give the same nullopt; the caller decides whether
// that is an error.
std::optional<QString> optionalText(const Json& object, const char* key)
{
    const auto it = object.find(key);
    if (it == object.end() || !it->is_string()) return std::nullopt;
    return QString::fromStdString(it->get<std::string>());
}

// Amounts arrive in cents: 1250 gives 12.5. Reading as double keeps the fraction, and a number
// written as text is refused.
double centsOf(const Json& response, const char* key)
{
    const auto it = response.find(key);
    if (it == response.end() || !it->is_number()) unreadable("has no amount");
    return it->get<double>() / 100;
}

// request may be null only for a batch, which returns before it is used.
PaymentResult read(const QString& answer, Kind kind, const PaymentTerminalRequest* request)
{
    // With exceptions turned off, bad JSON gives a discarded value, which the object check then
    // catches.
    const Json json = Json::parse(answer.toStdString(), nullptr, false);
    if (!json.is_object()) unreadable("is not a JSON object");
    const auto code = optionalText(json, "responseCode");
    if (!code) unreadable("has no response code");
    if (*code != QLatin1String("00")) {
        const auto msg = optionalText(json, "msg");
        if (!msg) unreadable("has no message");
        return PaymentResult::failed(*msg);
    }
    // A missing data or response is replaced by an empty object, so its texts come out absent. A
    // batch can pass that way, while the other kinds throw at their first amount.
    const auto dataIt = json.find("data");
    const Json data = dataIt != json.end() && dataIt->is_object() ? *dataIt : Json::object();
    const auto responseIt = data.find("response");
    const Json response = responseIt != data.end() && responseIt->is_object() ? *responseIt : Json::object();

    auto r = std::make_shared<PaymentResponse>();
    r->resultCode = optionalText(response, "resultCode");
    r->message = optionalText(response, "resultMsg");
    r->transactionTime = optionalText(data, "dataTimestamp");
    r->creditTerminalType = QStringLiteral("sunmi");
    if (kind == Kind::Batch) return PaymentResult::ok(r);

    r->tipAmount = centsOf(response, "approvedTip");
    r->ecrRefNum = optionalText(response, "orderId");
    r->terminalIP = request->terminalIP;
    // Returns before the sale amount is read, since a tip answer is not required to have one.
    if (kind == Kind::Tip) {
        r->statusID = 2;
        return PaymentResult::ok(r);
    }
    r->saleAmount = centsOf(response, "approvedAmount");
    // The approved amount excludes the tip: 2000 and 300 cents give 20 plus 3, a total of 23.
    r->totalAmount = r->saleAmount + r->tipAmount;
    r->cardType = optionalText(response, "cardName");
    r->transactionNumber = optionalText(response, "transactionId");
    r->transactionType = QStringLiteral("credit");
    r->authCode = optionalText(response, "approvalCode");
    // Only the last four characters of the masked number are kept.
    if (const auto pan = optionalText(response, "maskedPan")) r->cardNum = pan->right(4);
    if (kind == Kind::Sale) {
        // A sale replaces the request's terminal address with the fixed text "sunmi"; a void keeps
        // the address it was given.
        r->terminalIP = QStringLiteral("sunmi");
        r->terminalPort = QString();
        r->statusID = 5;
    } else {
        r->statusID = 3;
    }
    return PaymentResult::ok(r);
}

QString newReference()
{
    return UuidUtils::genUuid(LocalStorage::terminalName());
}

}  // namespace

qint64 SunmiSierraService::cents(double amount)
{
    return Cents::fromAmount(amount);
}

// Amount and tip go as separate cent values, not added together as SPinApi::pay does.
QCoro::Task<PaymentResult> SunmiSierraService::pay(PaymentTerminalRequest request)
{
    auto call = SunmiSierra::purchase(request.ecrRefNum.value_or(QString()), cents(request.amount),
                                      cents(request.tip.value_or(0)));
    const QString answer = co_await call;
    // The pointer stays valid because request lives in this coroutine's frame until it ends.
    co_return read(answer, Kind::Sale, &request);
}

QCoro::Task<PaymentResult> SunmiSierraService::voidTransaction(PaymentTerminalRequest request)
{
    const QString reference = request.ecrRefNum.value_or(QString());
    LogService::info(QStringLiteral("[Sunmi Sierra] Void requested: ") + reference);
    // Two references go out: a new one for the void itself, then that of the sale it cancels.
    auto call = SunmiSierra::voidTransaction(newReference(), reference);
    const QString answer = co_await call;
    co_return read(answer, Kind::Void, &request);
}

QCoro::Task<PaymentResult> SunmiSierraService::tipAdjust(PaymentTerminalRequest request)
{
    // An absent tip is refused rather than taken as zero, which would be a real adjustment. The
    // exception reaches the caller when the task is awaited, before anything is sent.
    if (!request.tip) throw std::invalid_argument("A tip adjustment needs the tip");
    const QString reference = request.ecrRefNum.value_or(QString());
    LogService::info(QStringLiteral("[Sunmi Sierra] Tips adjust requested: %1, tips: %2")
                         .arg(reference, http::formatReal(*request.tip)));
    auto call = SunmiSierra::tipAdjustment(newReference(), reference, cents(*request.tip));
    const QString answer = co_await call;
    co_return read(answer, Kind::Tip, &request);
}

QCoro::Task<PaymentResult> SunmiSierraService::batchClose()
{
    LogService::info(QStringLiteral("[Sunmi Sierra] Batch requested"));
    auto call = SunmiSierra::batchClose(newReference());
    const QString answer = co_await call;
    co_return read(answer, Kind::Batch, nullptr);
}
