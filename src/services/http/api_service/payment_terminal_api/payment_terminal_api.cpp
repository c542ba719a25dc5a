/*
 * Builds the request for each card operation and passes it to the terminal kind chosen at
 * construction. Operations that start from this device's configuration stop early when there is no
 * terminal setting; those on an already recorded transaction mostly work from the terminal id they
 * are given. Amounts often travel twice, once rounded in the request and once as asked beside it,
 * because the kinds differ in which they use. The bool methods reduce a PaymentResult to its
 * success flag.
 */
#include "services/http/api_service/payment_terminal_api/payment_terminal_api.h"

#include "extensions/double_extension.h"
#include "local_storage/local_storage.h"
#include "services/http/api_service/payment_terminal_api/card_terminal.h"
#include "utils/log_service.h"
#include "utils/uuid_utils.h"

namespace {

// A request on a recorded transaction of the terminal at `terminalId`.
PaymentTerminalRequest onTransaction(const QString& terminalId, const QString& reference,
                                     const QString& transactionNumber, double amount, double tip)
{
    // Sets the terminal address but not `hsn`; a void and a tip adjust add that themselves.
    PaymentTerminalRequest request(amount);
    request.tip = tip;
    request.terminalIP = terminalId;
    request.ecrRefNum = reference;
    request.transactionNum = transactionNumber;
    return request;
}

// Writes whatever `toJson` yields, so a field added there also appears in the log.
void logRequest(const PaymentTerminalRequest& request)
{
    LogService::info(QStringLiteral("payment data request: ") + PaymentTerminalApi::requestText(request));
}

// Strings lose their quotes and everything else is dumped as JSON. The result is meant for reading
// and can't be parsed back: a string A1, a number 2.5 and a null come out as A1, 2.5 and null.
QString jsonValueText(const Json& v)
{
    if (v.is_null()) return QStringLiteral("null");
    if (v.is_string()) return QString::fromStdString(v.get<std::string>());
    return QString::fromStdString(v.dump());
}

}  // namespace

QString PaymentTerminalApi::requestText(const PaymentTerminalRequest& request)
{
    QStringList parts;
    // Kept in a named variable because `items()` only refers to the object; iterating over a
    // temporary would leave the loop with a dangling reference.
    const Json json = request.toJson();
    for (const auto& [key, value] : json.items())
        parts.append(QString::fromStdString(key) + QStringLiteral(": ") + jsonValueText(value));
    return QLatin1Char('{') + parts.join(QStringLiteral(", ")) + QLatin1Char('}');
}

// Sets both flags whatever they held before. "On Terminal" prompts on every sale, the "(Except
// Dinein)" setting only when `dineinOverride` is true, and any other value never asks for a tip.
// The signature is also asked for when `asksSignature` is true: with "On Terminal (Except
// Dinein)", no override and `asksSignature` true, the tip flag is false and the signature flag
// true.
void PaymentTerminalApi::applyCodepayPrompts(PaymentTerminalRequest& request, const PosTerminalPaymentSetting& setting,
                                             bool dineinOverride, bool asksSignature)
{
    const bool prompt = setting.magtekSetting == QLatin1String("On Terminal") ||
                        (dineinOverride && setting.magtekSetting == QLatin1String("On Terminal (Except Dinein)"));
    request.requestTip = prompt;
    request.requestSignature = prompt || asksSignature;
}

// Reads the setting and the brand once; a later change in local storage doesn't reach this object.
PaymentTerminalApi::PaymentTerminalApi(const QString& terminalType)
    : PaymentTerminalApi(terminalType, LocalStorage::posTerminalSetting(), LocalStorage::deviceBrand())
{
}

// `m_terminal` is never null, since an unknown type still gets a terminal that answers "not set
// up". Operations can therefore call it without a check.
PaymentTerminalApi::PaymentTerminalApi(const QString& terminalType, std::optional<PosTerminalSetting> setting,
                                       const QString& deviceBrand)
    : m_terminal(&cardTerminalOf(terminalType, deviceBrand)), m_setting(std::move(setting))
{
}

QCoro::Task<PaymentResult> PaymentTerminalApi::payCC(QString reference, bool dineinOverride, double amount, double tip,
                                                     std::optional<QString> invoiceNumber)
{
    if (!m_setting) co_return CardTerminal::notSetUp();
    const auto& payment = m_setting->paymentSetting;
    PaymentTerminalRequest request(amount);
    request.hsn = payment.hardwareSerialNumber;
    request.tip = tip;
    request.ecrRefNum = reference;
    // A prompt needs both the setting and `dineinOverride`. Codepay replaces these two flags in
    // its own sale.
    request.requestTip = payment.requestTip && dineinOverride;
    request.requestSignature = payment.requestSignature && dineinOverride;
    request.invoiceNumber = invoiceNumber;
    logRequest(request);
    // The setting goes by reference into m_setting. The kinds read what they need from it before
    // they return their task; an override that read it after a suspension would need its own copy.
    auto t = m_terminal->sale(request, payment, dineinOverride);
    co_return co_await t;
}

// Drops the outcome: false covers a refusal, a request never sent and an unknown result alike. Use
// `voidTransaction` where that difference matters.
QCoro::Task<bool> PaymentTerminalApi::voidCC(QString terminalId, QString reference, QString transactionNumber,
                                             double amount)
{
    auto voiding = voidTransaction(terminalId, reference, transactionNumber, amount);
    co_return (co_await voiding).success;
}

QCoro::Task<PaymentResult> PaymentTerminalApi::voidTransaction(QString terminalId, QString reference,
                                                               QString transactionNumber, double amount)
{
    // No setting is required, because the terminal is the one recorded with the sale. The
    // request's amount stays 0 and the real one goes alongside, for the kinds that void by amount.
    // The id is set as both address and `hsn`.
    auto request = onTransaction(terminalId, reference, transactionNumber, 0, 0);
    request.hsn = terminalId;
    auto t = m_terminal->voidSale(request, amount);
    co_return co_await t;
}

QCoro::Task<PaymentResult> PaymentTerminalApi::postAuth(QString terminalId, QString reference,
                                                        QString transactionNumber, double amount, double tip)
{
    // Only the presence of a setting is checked; the address comes from `terminalId`.
    if (!m_setting) co_return CardTerminal::notSetUp();
    const auto request =
        onTransaction(terminalId, reference, transactionNumber, DoubleExtension::roundToPrecision(amount),
                      DoubleExtension::roundToPrecision(tip));
    logRequest(request);
    auto t = m_terminal->postAuthorise(request);
    co_return co_await t;
}

QCoro::Task<PaymentResult> PaymentTerminalApi::refundCC(QString reference, double amount)
{
    if (!m_setting) co_return CardTerminal::notSetUp();
    PaymentTerminalRequest request(DoubleExtension::roundToPrecision(amount));
    request.hsn = m_setting->paymentSetting.hardwareSerialNumber;
    request.tip = 0.0;
    // The refund gets a reference of its own; the earlier sale's goes separately, for the kind
    // that refunds by it. For 3.333 the request carries 3.33 while the separate argument stays
    // 3.333.
    request.ecrRefNum = UuidUtils::genUuid(LocalStorage::terminalName());
    auto t = m_terminal->refund(request, reference, amount);
    co_return co_await t;
}

QCoro::Task<PaymentResult> PaymentTerminalApi::incrementalAuth(QString terminalId, QString reference,
                                                               QString transactionNumber, double amount)
{
    if (!m_setting) co_return CardTerminal::notSetUp();
    const auto request =
        onTransaction(terminalId, reference, transactionNumber, DoubleExtension::roundToPrecision(amount), 0);
    logRequest(request);
    // The request holds the rounded amount and the second argument the amount as asked, which
    // Magtek uses.
    auto t = m_terminal->incrementalAuthorise(request, amount);
    co_return co_await t;
}

QCoro::Task<PaymentResult> PaymentTerminalApi::auth(QString reference, double amount)
{
    if (!m_setting) co_return CardTerminal::notSetUp();
    PaymentTerminalRequest request(DoubleExtension::roundToPrecision(amount));
    request.tip = 0.0;
    request.ecrRefNum = reference;
    logRequest(request);
    auto t = m_terminal->authorise(request);
    co_return co_await t;
}

QCoro::Task<std::optional<EbtBalanceInquiry>> PaymentTerminalApi::getEBTBalance(QString ebtType, QString reference)
{
    if (!m_setting) co_return std::nullopt;
    PaymentTerminalRequest request(0);
    request.tip = 0.0;
    request.ecrRefNum = reference;
    // Must be set before the inquiry, as the PAX command frame requires it.
    request.ebtType = ebtType;
    auto t = m_terminal->ebtBalance(request);
    const PaymentResult result = co_await t;
    // The presence of a response decides, not the success flag. A kind without this inquiry
    // therefore ends as nullopt, the same as a missing setting.
    if (!result.paymentResponse) co_return std::nullopt;
    co_return EbtBalanceInquiry::fromJson(result.paymentResponse->toJson());
}

QCoro::Task<std::optional<CreditCardSummary>> PaymentTerminalApi::getSummary(QString terminalId)
{
    // Needs no setting. Dejavoo alone overrides this operation, so the other kinds lead to
    // nullopt.
    auto t = m_terminal->summary(terminalId);
    const PaymentResult result = co_await t;
    if (!result.paymentResponse) co_return std::nullopt;
    co_return CreditCardSummary::fromJson(result.paymentResponse->toJson());
}

QCoro::Task<bool> PaymentTerminalApi::doBatch(QString terminalId, QString batchArgument)
{
    // Both arguments are always passed and each kind picks its own: Codepay the batch argument,
    // Pax, Dejavoo and Spin the terminal id, Sunmi neither. A kind without a batch operation gives
    // false.
    auto t = m_terminal->batch(terminalId, batchArgument);
    co_return (co_await t).success;
}

QCoro::Task<bool> PaymentTerminalApi::tipAdjustCC(QString terminalId, QString reference, QString transactionNumber,
                                                  double tip, double amount)
{
    auto request = onTransaction(terminalId, reference, transactionNumber, 0, DoubleExtension::roundToPrecision(tip));
    request.hsn = terminalId;
    // `amount` must be the sale's total including the new tip. For a sale of 20 with a tip of 5,
    // pass tip 5 and amount 25; the request starts with amount 0 and tip 5, and the kind then sets
    // the amount its driver expects.
    auto t = m_terminal->tipAdjust(request, tip, amount);
    co_return (co_await t).success;
}

QCoro::Task<bool> PaymentTerminalApi::returnCC(QString captureTransactionNumber, double amount)
{
    auto returning = returnTransaction(captureTransactionNumber, amount);
    co_return (co_await returning).success;
}

// Codepay alone has this operation; any other kind answers NotSent, which `returnCC` reports as
// false.
QCoro::Task<PaymentResult> PaymentTerminalApi::returnTransaction(QString captureTransactionNumber, double amount)
{
    auto t = m_terminal->returnCapture(captureTransactionNumber, amount);
    co_return co_await t;
}
