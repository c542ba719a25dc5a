/*
 * Runs sales, refunds and pre-authorisations on the card terminal and turns the hub client's
 * normalized JSON into a PaymentResult. Each operation looks up the terminal address, awaits the
 * one shared ECRHubWsClient and passes the JSON to _result(), which lets _parsePaymentResponse()
 * judge it. Between those two, a non-empty message is the mark of failure. The client is made on
 * first use and ended by a routine that Qt runs when the application object goes.
 */
#include "services/http/api_service/codepay_api/codepay_service.h"

#include <memory>

#include <QCoreApplication>

#include <nlohmann/json.hpp>

#include "extensions/double_extension.h"
#include "local_storage/local_storage.h"
#include "models/general/pos_terminal_setting/pos_terminal_setting.h"
#include "services/http/api_service/codepay_api/codepay_utils.h"
#include "services/http/api_service/codepay_api/ecr_hub_ws_client.h"
#include "utils/log_service.h"

namespace {

std::unique_ptr<ECRHubWsClient>& client()
{
    static std::unique_ptr<ECRHubWsClient> c;
    return c;
}

// The client's socket belongs to the application's thread and event loop: it ends with the
// application, not among the exit handlers after it.
bool g_endsWithApplication = false;

// Clears the flag so that a later application object in the same process gets the routine
// registered again.
void endClient()
{
    g_endsWithApplication = false;
    client().reset();
}

// Missing settings and a missing address both give an empty text, on which the callers stop before
// anything is sent.
QString terminalAddress()
{
    const auto settings = LocalStorage::posTerminalSetting();
    return settings ? settings->paymentSetting.ipAddress.value_or(QString()).trimmed() : QString();
}

// Amounts travel as text with two decimals: 12 becomes "12.00".
QString twoDecimals(double amount)
{
    return QString::number(DoubleExtension::roundToPrecision(amount), 'f', 2);
}

// Null counts as absent; valueText() would otherwise turn it into the text "null".
std::optional<QString> entry(const Json& map, const char* key)
{
    const auto it = map.find(key);
    if (it == map.end() || it->is_null()) return std::nullopt;
    return CodepayUtils::valueText(*it);
}

}  // namespace

ECRHubWsClient& CodepayService::_wsClient()
{
    if (!client()) client() = std::make_unique<ECRHubWsClient>();
    // Registration waits for an application object and happens once for it. The routine resets
    // whatever client exists then, so it still holds after resetForTesting().
    if (!g_endsWithApplication && QCoreApplication::instance()) {
        g_endsWithApplication = true;
        qAddPostRoutine(&endClient);
    }
    return *client();
}

void CodepayService::resetForTesting()
{
    client().reset();
}

PaymentResponse CodepayService::_parsePaymentResponse(const Json& normalized)
{
    PaymentResponse r;
    const auto total = normalized.find("totalAmount");
    const auto tip = normalized.find("tipAmount");
    // "000" is the hub client's form of the hub's success code "0".
    const bool approved = entry(normalized, "resultCode") == QStringLiteral("000");
    // An approval without readable transaction data is no approval.
    if (!approved || total == normalized.end() || !total->is_number() || tip == normalized.end() || !tip->is_number()) {
        // The text of an approved answer is dropped, since it would describe a success; the caller
        // gets "Unknown error".
        const QString text = approved ? QString() : entry(normalized, "resultTxt").value_or(QString());
        r.message = text.isEmpty() ? QStringLiteral("Unknown error") : text;
        return r;
    }
    r.message = QString();
    r.terminalIP = QStringLiteral("0.0.0.1");
    r.terminalPort = QStringLiteral("0000");
    r.creditTerminalType = QStringLiteral("codepay");
    r.transactionTime = CodepayUtils::deviceTime();
    r.transactionNumber = entry(normalized, "transactionNumber");
    r.ecrRefNum = r.transactionNumber;
    r.cardNum = entry(normalized, "cardNum");
    if (auto type = entry(normalized, "cardType")) r.cardType = type->toUpper();
    r.totalAmount = total->get<double>();
    r.tipAmount = tip->get<double>();
    r.taxAmount = 0;
    // The hub client's total includes the tip: a total of 12.00 with a tip of 2.00 leaves a sale
    // of 10.00.
    r.saleAmount = r.totalAmount - r.tipAmount;
    r.statusID = 5;
    r.status = entry(normalized, "status").value_or(QString());
    r.authCode = entry(normalized, "authCode");
    r.transactionType = QStringLiteral("credit");
    r.additionalInfo = QStringLiteral("merchantNo=") + entry(normalized, "merchantNo").value_or(QString());
    r.signature = entry(normalized, "signature");
    return r;
}

PaymentResult CodepayService::_result(const Json& normalized, const QString& logPrefix)
{
    auto response = std::make_shared<PaymentResponse>(_parsePaymentResponse(normalized));
    if (!response->message.value_or(QString()).isEmpty()) {
        // The outcome tells the caller whether a retry could charge twice. A timeout has code
        // "500" and the mark "unknown", giving Unknown; a busy client or failed connection has
        // "500" alone, giving NotSent; a decline with another code gives Answered.
        const bool unknown = entry(normalized, "outcome") == QStringLiteral("unknown");
        const bool notSent = entry(normalized, "resultCode") == QStringLiteral("500") && !unknown;
        return PaymentResult::failed(*response->message, unknown   ? PaymentResult::Outcome::Unknown
                                                         : notSent ? PaymentResult::Outcome::NotSent
                                                                   : PaymentResult::Outcome::Answered);
    }
    response->isSuccess = true;
    LogService::info(logPrefix + response->authCode.value_or(QString()));
    return PaymentResult::ok(response);
}

// A CodepayConfigError thrown while the request is built is not caught here; it reaches whoever
// awaits this task.
QCoro::Task<PaymentResult> CodepayService::pay(PaymentTerminalRequest r)
{
    const QString address = terminalAddress();
    if (address.isEmpty()) co_return PaymentResult::failed(kNoAddressText, PaymentResult::Outcome::NotSent);
    auto sale = _wsClient().sale(r.ecrRefNum.value_or(QString()), address, r.requestSignature, r.requestTip,
                                 twoDecimals(r.amount), twoDecimals(r.tip.value_or(0)));
    const Json normalized = co_await sale;
    co_return _result(normalized, QStringLiteral("[Codepay] transaction response: "));
}

QCoro::Task<PaymentResult> CodepayService::refund(PaymentTerminalRequest r)
{
    const QString address = terminalAddress();
    if (address.isEmpty()) co_return PaymentResult::failed(kNoAddressText, PaymentResult::Outcome::NotSent);
    auto refund =
        _wsClient().refund(r.ecrRefNum.value_or(QString()), address, r.requestSignature, twoDecimals(r.amount));
    const Json normalized = co_await refund;
    co_return _result(normalized, QStringLiteral("[Codepay] refund response: "));
}

// Sends neither a signature nor a tip choice; the hub client adds the "Authorized" status that
// ends up in the response.
QCoro::Task<PaymentResult> CodepayService::auth(PaymentTerminalRequest r)
{
    const QString address = terminalAddress();
    if (address.isEmpty()) co_return PaymentResult::failed(kNoAddressText, PaymentResult::Outcome::NotSent);
    auto auth = _wsClient().auth(twoDecimals(r.amount), r.ecrRefNum.value_or(QString()), address);
    const Json normalized = co_await auth;
    co_return _result(normalized, QStringLiteral("[Codepay] transaction response: "));
}
