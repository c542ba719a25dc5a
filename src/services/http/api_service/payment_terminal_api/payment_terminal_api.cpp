#include "services/http/api_service/payment_terminal_api/payment_terminal_api.h"

#include <exception>
#include <type_traits>

#include "extensions/double_extension.h"
#include "local_storage/device_policy.h"
#include "local_storage/local_storage.h"
#include "models/general/pos_terminal_setting/pos_terminal_setting.h"
#include "services/http/api_service/codepay_api/codepay_api.h"
#include "services/http/api_service/codepay_api/codepay_service.h"
#include "services/http/api_service/dejavoo_api/dejavoo_api.h"
#include "services/http/api_service/magtek_api/magtek_api.h"
#include "services/http/api_service/magtek_api/magtek_bridge.h"
#include "services/http/api_service/magtek_api/magtek_service.h"
#include "services/http/api_service/pax_api/pax_api.h"
#include "services/http/api_service/spin_api/spin_api.h"
#include "services/http/api_service/sunmi_sierra/sunmi_sierra_service.h"
#include "utils/bounded_text.h"
#include "utils/log_service.h"
#include "utils/uuid_utils.h"

namespace {

const QString kPax = QStringLiteral("pax");
const QString kCodepay = QStringLiteral("codepay");
const QString kDejavoo = QStringLiteral("dejavoo");
const QString kSpin = QStringLiteral("spin");
const QString kMagtek = QStringLiteral("magtek");
const QString kSunmi = QStringLiteral("sunmi");
const QString kLocal = QStringLiteral("local");
// A PAX handheld's sale, recorded with the handheld's own address: the handheld closes its
// batches itself, and its voids and tip adjusts go to it on the LAN like any PAX terminal's.
const QString kPaxAutobatch = QStringLiteral("pax-autobatch");

// The driver of an operation on a recorded transaction.
QString recordedDriver(const QString& terminalType)
{
    return terminalType == kPaxAutobatch ? kPax : terminalType;
}

QString errorText(const std::exception_ptr& error)
{
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return exceptionText(e);
    } catch (...) {
        return QStringLiteral("Unknown error");
    }
}

// Runs a driver call; an error it raises becomes a failed result. The terminal may have acted
// on the request before the error (an answer that could not be read), so its outcome is unknown.
template <class Call>
QCoro::Task<PaymentResult> guarded(Call call)
{
    std::exception_ptr error;
    try {
        auto task = call();
        co_return co_await task;
    } catch (...) {
        error = std::current_exception();
    }
    const QString text = errorText(error);
    LogService::error(QStringLiteral("Card terminal error: ") + text);
    co_return PaymentResult::failed(text, PaymentResult::Outcome::Unknown);
}

// One operation on a new driver, which lives as long as the call.
template <class Api, class... Args>
QCoro::Task<PaymentResult> onDriver(QCoro::Task<PaymentResult> (Api::*op)(Args...), std::type_identity_t<Args>... args)
{
    return guarded([op, args...]() -> QCoro::Task<PaymentResult> {
        Api api;
        auto t = (api.*op)(args...);
        co_return co_await t;
    });
}

// One operation of the Sunmi device's payment application.
template <class Call>
QCoro::Task<PaymentResult> onSunmi(Call call)
{
    return guarded([call]() -> QCoro::Task<PaymentResult> {
        SunmiSierraService service;
        auto t = call(service);
        co_return co_await t;
    });
}

// One operation of a driver kept in free functions (the Codepay hub, the MagTek gateway).
template <class Arg>
QCoro::Task<PaymentResult> onFunction(QCoro::Task<PaymentResult> (*op)(Arg), std::type_identity_t<Arg> arg)
{
    return guarded([op, arg]() -> QCoro::Task<PaymentResult> {
        auto t = op(arg);
        co_return co_await t;
    });
}

MagtekReferenceTransactionRequest magtekReference(const QString& tranId, std::optional<double> amount = std::nullopt)
{
    MagtekReferenceTransactionRequest request;
    request.referenceMagTranID = tranId;
    request.amount = amount;
    return request;
}

// The reader reads the card for the amount without the tip; the gateway authorises both.
QCoro::Task<PaymentResult> magtekSale(PaymentTerminalRequest request)
{
    MagtekBridge bridge;
    auto read = bridge.requestPayment(request.amount);
    const MagtekTransactionResponse card = co_await read;
    if (!card.isSuccess) co_return PaymentResult::failed(card.message);
    auto sale = MagtekService::sendToGateway(card.message, request.ecrRefNum.value_or(QString()), request.amount,
                                             request.tip.value_or(0));
    co_return co_await sale;
}

// A request on a recorded transaction of the terminal at `terminalId`.
PaymentTerminalRequest onTransaction(const QString& terminalId, const QString& reference,
                                     const QString& transactionNumber, double amount, double tip)
{
    PaymentTerminalRequest request(amount);
    request.tip = tip;
    request.terminalIP = terminalId;
    request.ecrRefNum = reference;
    request.transactionNum = transactionNumber;
    return request;
}

PaymentResult notSetUp()
{
    return PaymentResult::failed(PaymentTerminalApi::kNotSetUpText);
}

void logRequest(const PaymentTerminalRequest& request)
{
    LogService::info(QStringLiteral("payment data request: ") + PaymentTerminalApi::requestText(request));
}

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
    const Json json = request.toJson();
    for (const auto& [key, value] : json.items())
        parts.append(QString::fromStdString(key) + QStringLiteral(": ") + jsonValueText(value));
    return QLatin1Char('{') + parts.join(QStringLiteral(", ")) + QLatin1Char('}');
}

void PaymentTerminalApi::applyCodepayPrompts(PaymentTerminalRequest& request, const PosTerminalPaymentSetting& setting,
                                             bool dineinOverride, bool asksSignature)
{
    const bool prompt = setting.magtekSetting == QLatin1String("On Terminal") ||
                        (dineinOverride && setting.magtekSetting == QLatin1String("On Terminal (Except Dinein)"));
    request.requestTip = prompt;
    request.requestSignature = prompt || asksSignature;
}

QCoro::Task<PaymentResult> PaymentTerminalApi::payCC(QString reference, bool dineinOverride, double amount, double tip,
                                                     std::optional<QString> invoiceNumber)
{
    const auto settings = LocalStorage::posTerminalSetting();
    if (!settings) co_return notSetUp();
    const auto& payment = settings->paymentSetting;
    PaymentTerminalRequest request(amount);
    request.hsn = payment.hardwareSerialNumber;
    request.tip = tip;
    request.ecrRefNum = reference;
    request.requestTip = payment.requestTip && dineinOverride;
    request.requestSignature = payment.requestSignature && dineinOverride;
    request.invoiceNumber = invoiceNumber;
    logRequest(request);
    if (m_terminalType == kDejavoo) {
        auto t = onDriver(&DejavooApi::pay, request);
        co_return co_await t;
    }
    if (m_terminalType == kPax) {
        auto t = onDriver(&PaxApi::pay, request);
        co_return co_await t;
    }
    if (m_terminalType == kCodepay) {
        applyCodepayPrompts(request, payment, dineinOverride, devicePolicy().codepayAsksSignature);
        auto t = onFunction(&CodepayService::pay, request);
        co_return co_await t;
    }
    if (m_terminalType == kSpin) {
        auto t = onDriver(&SPinApi::pay, request);
        co_return co_await t;
    }
    if (m_terminalType == kMagtek) {
        auto t = guarded([request] { return magtekSale(request); });
        co_return co_await t;
    }
    if (m_terminalType == kLocal && LocalStorage::deviceBrand() == kSunmi) {
        auto t = onSunmi([request](SunmiSierraService& s) { return s.pay(request); });
        co_return co_await t;
    }
    co_return notSetUp();
}

QCoro::Task<bool> PaymentTerminalApi::voidCC(QString terminalId, QString reference, QString transactionNumber,
                                             double amount)
{
    auto voiding = voidTransaction(terminalId, reference, transactionNumber, amount);
    co_return (co_await voiding).success;
}

QCoro::Task<PaymentResult> PaymentTerminalApi::voidTransaction(QString terminalId, QString reference,
                                                              QString transactionNumber, double amount)
{
    auto request = onTransaction(terminalId, reference, transactionNumber, 0, 0);
    request.hsn = terminalId;
    const QString driver = recordedDriver(m_terminalType);
    if (driver == kDejavoo || driver == kSpin) {
        request.amount = amount;  // these void by amount; PAX voids by transaction
        auto t = driver == kDejavoo ? onDriver(&DejavooApi::voidTransaction, request)
                                    : onDriver(&SPinApi::voidTransaction, request);
        co_return co_await t;
    }
    if (driver == kPax) {
        auto t = onDriver(&PaxApi::voidTransaction, request);
        co_return co_await t;
    }
    if (driver == kCodepay) {
        auto t = onDriver(&CodepayApi::voidTransaction, request);
        co_return co_await t;
    }
    if (driver == kMagtek) {
        auto t = onFunction(&MagtekApi::voidTransaction, magtekReference(transactionNumber));
        co_return co_await t;
    }
    if (driver == kSunmi) {
        auto t = onSunmi([request](SunmiSierraService& s) { return s.voidTransaction(request); });
        co_return co_await t;
    }
    co_return PaymentResult::failed(kNotSetUpText, PaymentResult::Outcome::NotSent);
}

QCoro::Task<PaymentResult> PaymentTerminalApi::postAuth(QString terminalId, QString reference,
                                                        QString transactionNumber, double amount, double tip)
{
    if (!LocalStorage::posTerminalSetting()) co_return notSetUp();
    const auto request =
        onTransaction(terminalId, reference, transactionNumber, DoubleExtension::roundToPrecision(amount),
                      DoubleExtension::roundToPrecision(tip));
    logRequest(request);
    if (m_terminalType == kPax) {
        auto t = onDriver(&PaxApi::postAuth, request);
        co_return co_await t;
    }
    if (m_terminalType == kCodepay) {
        auto t = onDriver(&CodepayApi::postAuth, request);
        co_return co_await t;
    }
    co_return notSetUp();
}

QCoro::Task<PaymentResult> PaymentTerminalApi::refundCC(QString reference, double amount)
{
    const auto settings = LocalStorage::posTerminalSetting();
    if (!settings) co_return notSetUp();
    PaymentTerminalRequest request(DoubleExtension::roundToPrecision(amount));
    request.hsn = settings->paymentSetting.hardwareSerialNumber;
    request.tip = 0.0;
    request.ecrRefNum = UuidUtils::genUuid(LocalStorage::terminalName());
    if (m_terminalType == kDejavoo) {
        auto t = onDriver(&DejavooApi::ccRefund, request);
        co_return co_await t;
    }
    if (m_terminalType == kPax) {
        auto t = onDriver(&PaxApi::ccRefund, request);
        co_return co_await t;
    }
    if (m_terminalType == kCodepay) {
        auto t = onFunction(&CodepayService::refund, request);
        co_return co_await t;
    }
    if (m_terminalType == kSpin) {
        auto t = onDriver(&SPinApi::refund, request);
        co_return co_await t;
    }
    if (m_terminalType == kMagtek) {  // the gateway refunds the earlier transaction by its reference
        auto t = onFunction(&MagtekApi::refund, magtekReference(reference, amount));
        co_return co_await t;
    }
    co_return notSetUp();
}

QCoro::Task<PaymentResult> PaymentTerminalApi::incrementalAuth(QString terminalId, QString reference,
                                                               QString transactionNumber, double amount)
{
    if (!LocalStorage::posTerminalSetting()) co_return notSetUp();
    const auto request =
        onTransaction(terminalId, reference, transactionNumber, DoubleExtension::roundToPrecision(amount), 0);
    logRequest(request);
    if (m_terminalType == kPax) {
        auto t = onDriver(&PaxApi::incrementalAuth, request);
        co_return co_await t;
    }
    if (m_terminalType == kCodepay) {
        auto t = onDriver(&CodepayApi::incrementalAuth, request);
        co_return co_await t;
    }
    if (m_terminalType == kMagtek) {
        auto t = onFunction(&MagtekApi::incrementalAuth, magtekReference(transactionNumber, amount));
        co_return co_await t;
    }
    co_return notSetUp();
}

QCoro::Task<PaymentResult> PaymentTerminalApi::auth(QString reference, double amount)
{
    if (!LocalStorage::posTerminalSetting()) co_return notSetUp();
    PaymentTerminalRequest request(DoubleExtension::roundToPrecision(amount));
    request.tip = 0.0;
    request.ecrRefNum = reference;
    logRequest(request);
    if (m_terminalType == kPax) {
        auto t = onDriver(&PaxApi::auth, request);
        co_return co_await t;
    }
    if (m_terminalType == kCodepay) {
        auto t = onFunction(&CodepayService::auth, request);
        co_return co_await t;
    }
    co_return notSetUp();
}

QCoro::Task<std::optional<EbtBalanceInquiry>> PaymentTerminalApi::getEBTBalance(QString ebtType, QString reference)
{
    if (!LocalStorage::posTerminalSetting()) co_return std::nullopt;
    PaymentTerminalRequest request(0);
    request.tip = 0.0;
    request.ecrRefNum = reference;
    request.ebtType = ebtType;
    if (m_terminalType != kPax && m_terminalType != kDejavoo) co_return std::nullopt;
    auto t = m_terminalType == kDejavoo ? onDriver(&DejavooApi::getEbtBalance, request)
                                       : onDriver(&PaxApi::getEbtBalance, request);
    const PaymentResult result = co_await t;
    if (!result.paymentResponse) co_return std::nullopt;
    co_return EbtBalanceInquiry::fromJson(result.paymentResponse->toJson());
}

QCoro::Task<std::optional<CreditCardSummary>> PaymentTerminalApi::getSummary(QString terminalId)
{
    if (m_terminalType != kDejavoo) co_return std::nullopt;  // only Dejavoo reports a batch summary
    auto t = onDriver(&DejavooApi::getReport, terminalId);
    const PaymentResult result = co_await t;
    if (!result.paymentResponse) co_return std::nullopt;
    co_return CreditCardSummary::fromJson(result.paymentResponse->toJson());
}

QCoro::Task<bool> PaymentTerminalApi::doBatch(QString terminalId, QString batchArgument)
{
    if (m_terminalType == kDejavoo) {
        auto t = onDriver(&DejavooApi::batchClose, terminalId);
        co_return (co_await t).success;
    }
    if (m_terminalType == kPax) {
        auto t = onDriver(&PaxApi::batchClose, terminalId);
        co_return (co_await t).success;
    }
    if (m_terminalType == kCodepay) {
        auto t = onDriver(&CodepayApi::batchClose, batchArgument);
        co_return (co_await t).success;
    }
    if (m_terminalType == kSpin) {
        auto t = onDriver(&SPinApi::batch, terminalId);
        co_return (co_await t).success;
    }
    if (m_terminalType == kSunmi) {
        auto t = onSunmi([](SunmiSierraService& s) { return s.batchClose(); });
        co_return (co_await t).success;
    }
    co_return false;
}

QCoro::Task<bool> PaymentTerminalApi::tipAdjustCC(QString terminalId, QString reference, QString transactionNumber,
                                                  double tip, double amount)
{
    auto request = onTransaction(terminalId, reference, transactionNumber, 0, DoubleExtension::roundToPrecision(tip));
    request.hsn = terminalId;
    const QString driver = recordedDriver(m_terminalType);
    if (driver == kDejavoo || driver == kSpin) {
        request.amount = DoubleExtension::roundToPrecision(amount);  // the transaction's total
        auto t = driver == kDejavoo ? onDriver(&DejavooApi::tipAdjust, request)
                                    : onDriver(&SPinApi::adjust, request);
        co_return (co_await t).success;
    }
    if (driver == kPax) {
        // The terminal's adjust command carries the new tip as its transaction amount.
        request.amount = DoubleExtension::roundToPrecision(tip);
        auto t = onDriver(&PaxApi::tipAdjust, request);
        co_return (co_await t).success;
    }
    if (driver == kCodepay) {
        auto t = onDriver(&CodepayApi::tipAdjust, request);
        co_return (co_await t).success;
    }
    if (driver == kMagtek) {  // unrounded: the gateway takes the amounts as given
        auto magtek = magtekReference(transactionNumber);
        magtek.tipAmount = tip;
        magtek.totalAmount = amount;
        auto t = onFunction(&MagtekApi::tipAdjust, magtek);
        co_return (co_await t).success;
    }
    if (driver == kSunmi) {
        auto t = onSunmi([request](SunmiSierraService& s) { return s.tipAdjust(request); });
        co_return (co_await t).success;
    }
    co_return false;
}

QCoro::Task<bool> PaymentTerminalApi::returnCC(QString captureTransactionNumber, double amount)
{
    auto returning = returnTransaction(captureTransactionNumber, amount);
    co_return (co_await returning).success;
}

QCoro::Task<PaymentResult> PaymentTerminalApi::returnTransaction(QString captureTransactionNumber, double amount)
{
    if (m_terminalType == kCodepay) {
        auto t = onDriver(&CodepayApi::returnTransaction, captureTransactionNumber, amount);
        co_return co_await t;
    }
    co_return PaymentResult::failed(kNotSetUpText, PaymentResult::Outcome::NotSent);
}
