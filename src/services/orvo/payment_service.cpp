#include "services/orvo/payment_service.h"

#include <algorithm>
#include <stdexcept>

#include "extensions/cents.h"
#include "extensions/double_extension.h"
#include "local_storage/device_role.h"
#include "local_storage/local_storage.h"
#include "platform/crash_report.h"
#include "platform/usage_analytics.h"
#include "providers/device_mode_providers.h"
#include "providers/payment_adjustments.h"
#include "providers/payment_clock.h"
#include "providers/shared_state_providers.h"
#include "services/http/api_service/order_payment_api/order_payment_api.h"
#include "services/orvo/kitchen_service.h"
#include "services/orvo/lock_service.h"
#include "services/orvo/order_service.h"
#include "services/orvo/outcome_check.h"
#include "services/orvo/party_service.h"
#include "services/orvo/payment_terminal_service.h"
#include "services/orvo/printer_service.h"
#include "services/orvo/staff_service.h"
#include "services/orvo/store_snapshot_provider.h"
#include "models/orvo/data/data.h"
#include "utils/bounded_text.h"
#include "utils/flavor_utils.h"
#include "utils/log_service.h"
#include "utils/translator.h"

const AsyncNotifierProvider<PaymentService> paymentServiceProvider(QStringLiteral("paymentServiceProvider"));

namespace {

constexpr int kApproved = 5;

double round2(double x) { return DoubleExtension::roundToPrecision(x); }

QString somethingWrong() { return Translator::tr(QStringLiteral("ccProcessing.somthingWrong")); }

PaymentProcessResult succeeded() { return PaymentProcessResult{true, std::nullopt, nullptr}; }
PaymentProcessResult failed(const QString& message) { return PaymentProcessResult{false, message, nullptr}; }

QString lastFour(const std::optional<QString>& cardNum) { return cardNum.value_or(QString()).right(4); }

QString amountsText(const std::optional<QString>& reference, double sale, double tip, double total,
                    const std::optional<QString>& status, const std::optional<QString>& cardNum)
{
    return QStringLiteral("{reference: %1, saleAmount: %2, tipAmount: %3, totalAmount: %4, status: %5, last4: %6}")
        .arg(reference.value_or(QString()), DoubleExtension::toMoneyNoCurrency(sale),
             DoubleExtension::toMoneyNoCurrency(tip), DoubleExtension::toMoneyNoCurrency(total),
             status.value_or(QString()), lastFour(cardNum));
}

QCoro::Task<> unlockInBackground(NotifierHandle<LockService> locks)
{
    auto unlock = locks->unlockOrder();
    co_await unlock;
}

// The recorded card type: CardConnect readers report short brand codes.
QString recordedCardType(const std::optional<QString>& cardType, bool cardConnect)
{
    const QString type = cardType.value_or(QString());
    if (cardConnect && type == QLatin1String("MC")) return QStringLiteral("MASTERCARD");
    if (cardConnect && type == QLatin1String("DISC")) return QStringLiteral("DISCOVER");
    return type;
}

struct RecordingContext {
    std::optional<Branch> branch;
    std::optional<Staff> staff;
    QString terminalName;
    QString readerType;
    bool handheld = false;
    double surcharge = 0;
};

CreditCardTransaction buildTransaction(const Order& order, const PaymentResponse& response,
                                       const std::optional<QString>& signature, const RecordingContext& c)
{
    const bool adyen = c.readerType == QLatin1String("adyenCardReader") || c.readerType == QLatin1String("adyenTerminal");
    const bool cardConnect = c.readerType == QLatin1String("cardconnect");
    CreditCardTransaction t;
    if (c.branch) {
        t.companyID = c.branch->companyID;
        t.branchID = c.branch->id;
    }
    if (c.staff) {
        t.staffId = c.staff->id;
        t.serverID = c.staff->id;
    }
    t.invoiceId = order.id;
    t.tableName = order.tableName;
    t.guestNum = int(order.numOfGuest);
    t.saleAmount = adyen ? response.saleAmount - response.tipAmount : response.saleAmount;
    t.totalAmount = response.totalAmount;
    t.authCode = response.authCode;
    t.cardNum = response.cardNum;
    t.expDate = response.expDate;
    t.nameOnCard = response.nameOnCard;
    t.ecrRefNum = response.ecrRefNum;
    t.additionalInfo = response.additionalInfo;
    t.transactionType = response.transactionType;
    t.cardType = recordedCardType(response.cardType, cardConnect);
    t.refNum = response.transactionNumber;
    t.transactionNumber = response.transactionNumber;
    t.isBatchClosed = false;
    t.status = QStringLiteral("Approved");
    t.statusID = kApproved;
    t.taxAmount = order.totalTaxAmount;
    t.tipAmount = response.tipAmount;
    t.transactionTime = Clock::current().now();
    t.signature = signature && !signature->isEmpty() ? signature : response.signature;
    t.creditTerminalType = c.handheld ? std::optional<QString>(QStringLiteral("pax-autobatch")) : response.creditTerminalType;
    t.posName = c.terminalName;
    const QString noAddress = QStringLiteral("0.0.0.0");
    t.terminalIP = cardConnect || adyen ? noAddress : response.terminalIP.value_or(noAddress);
    t.terminalPort = cardConnect ? QStringLiteral("0") : response.terminalPort.value_or(QStringLiteral("0"));
    t.creditCardSurchargeCharge = c.surcharge;
    return t;
}

}  // namespace

QString PaymentService::saleReference(const Order& order, const QString& type)
{
    return order.id.left(type == QLatin1String("adyenTerminal") ? 10 : 16);
}

QString PaymentService::logText(const CreditCardTransaction& t)
{
    return amountsText(t.ecrRefNum, t.saleAmount, t.tipAmount, t.totalAmount, t.status, t.cardNum);
}

QString PaymentService::logText(const PaymentResponse& r)
{
    const std::optional<QString> status =
        r.status ? r.status : std::optional<QString>(QString::number(r.statusID.value_or(0)));
    return amountsText(r.ecrRefNum, r.saleAmount, r.tipAmount, r.totalAmount, status, r.cardNum);
}

std::optional<PaymentResponse> PaymentService::heldApproval(const Order& order) const
{
    if (m_heldFor.isEmpty() || m_heldFor != order.id) return std::nullopt;
    const auto held = ref().container().read(creditCardPaymentResProvider);
    if (!held || held->statusID != kApproved) return std::nullopt;
    return held;
}

void PaymentService::hold(const Order& order, const PaymentResponse& response)
{
    ref().container().notifier(creditCardPaymentResProvider)->setState(response);
    m_heldFor = order.id;
}

QCoro::Task<bool> PaymentService::kioskMakeCashPayment(bool directSend, QString orderId)
{
    const auto alive = keepAlive();
    ProviderContainer& window = ref().container();
    LogService::info(QStringLiteral("kioskMakeCashPayment - orderId %1, directSend - %2")
                         .arg(orderId, directSend ? QStringLiteral("true") : QStringLiteral("false")));
    auto holder = window.notifier(orderServiceProvider);
    bool done = false;
    try {
        if (directSend) {
            auto kitchen = window.notifier(kitchenServiceProvider);
            auto send = kitchen->sendAll();
            done = co_await send;
        } else {
            auto holdOrder = holder->holdOrder();
            done = co_await holdOrder;
        }
    } catch (const std::exception& e) {
        LogService::info(QStringLiteral("kioskMakeCashPayment failed: ") + exceptionText(e));
    }
    if (!done) co_return false;
    auto fetch = holder->getOrderById(orderId);
    const std::optional<Order> order = co_await fetch;
    if (!order) throw std::runtime_error("the paid order could not be fetched again");
    auto print = PrinterService::printOrder(*order);
    co_await print;
    auto locks = window.notifier(lockServiceProvider);
    auto unlock = locks->unlockOrder();
    co_await unlock;
    co_return true;
}

QCoro::Task<double> PaymentService::getSurcharge()
{
    const auto data = currentStoreData();
    if (!data || !data->tipsSetting || data->tipsSetting->paymentAdjustmentType != 0) co_return 0.0;
    const Order order = ref().container().read(orderServiceProvider);
    co_return Cents::toAmount(
        data->tipsSetting->cardSurchargeCents(Cents::fromAmount(order.getChargeAmount() - order.getTipsRemaining())));
}

QCoro::Task<PaymentProcessResult> PaymentService::makeCreditCardPayment(std::optional<double> tip)
{
    const auto alive = keepAlive();
    const Order order = ref().container().read(orderServiceProvider);
    auto sale = charge(order, tip.value_or(order.tipsAmount));
    co_return co_await sale;
}

QCoro::Task<PaymentProcessResult> PaymentService::makeTabletCreditCardPayment(std::optional<double> tip)
{
    const auto alive = keepAlive();
    const Order order = ref().container().read(orderServiceProvider);
    auto sale = charge(order, tip.value_or(0));
    co_return co_await sale;
}

QCoro::Task<PaymentProcessResult> PaymentService::charge(Order order, double tip)
{
    const auto alive = keepAlive();
    ProviderContainer& window = ref().container();
    const QString reference = order.id.left(16);
    try {
        if (heldApproval(order)) {
            // Charged already; the completion records the held response.
            LogService::info(QStringLiteral("credit card payment already approved for %1, recording the held response")
                                 .arg(reference));
            co_return succeeded();
        }
        const QString type = PaymentTerminalService::configuredTerminalType();
        bool testMode = LocalStorage::creditCardTestMode();
        if (testMode && !FlavorUtils::isUAT()) {
            LogService::info(QStringLiteral("credit card test mode is ignored outside UAT builds"));
            testMode = false;
        }
        auto surchargeTask = getSurcharge();
        const double surcharge = co_await surchargeTask;
        const double sale = order.subtotalAmount - order.orderDiscountAmount + order.totalTaxAmount + surcharge;
        const double amount = round2(sale + order.gratutityAmount + order.serviceChargeAmount);
        PaymentResponse response;
        if (testMode) {
            auto wait = paymentPause(window, "card test mode", kTestModeWaitMs);
            co_await wait;
            response.statusID = kApproved;
            response.additionalInfo = QString();
            response.nameOnCard = QStringLiteral("Korvessa");
            response.saleAmount = round2(sale);
            response.totalAmount = amount;
            response.tipAmount = tip;
            response.authCode = QStringLiteral("000000");
            response.cardNum = QStringLiteral("1234");
            response.ecrRefNum = reference;
            response.terminalIP = QStringLiteral("0.0.0.0");
            response.terminalPort = type == QLatin1String("pax") ? QStringLiteral("10009") : QStringLiteral("8443");
            response.transactionNumber = QString::number(order.sequenceNumber.value_or(0));
            response.expDate = QStringLiteral("12/25");
            response.cardType = QStringLiteral("VISA");
        } else {
            const QString driver = type == QLatin1String("adyenTerminal") ? QStringLiteral("adyen") : type;
            const QString saleRef = saleReference(order, type);
            auto pay = PaymentTerminalService::onTerminal<PaymentResult>(
                driver, [=](PaymentTerminalApi& api) { return api.payCC(saleRef, false, amount, tip); });
            const PaymentResult result = co_await pay;
            if (!result.success) co_return failed(result.message.isEmpty() ? somethingWrong() : result.message);
            if (!result.paymentResponse) co_return failed(somethingWrong());
            response = *result.paymentResponse;
        }
        hold(order, response);
        if (response.statusID == kApproved) {
            LogService::info(QStringLiteral("credit card payment go through, go to signature page"));
            co_return succeeded();
        }
        LogService::info(QStringLiteral("credit card payment got duplicate transaction, go to signature page"));
        LogService::info(logText(response));
        co_return failed(response.message.value_or(QString()));
    } catch (const std::exception& e) {
        FirebaseCrashlyticsUtils::recordError(QStringLiteral("Make Credit Card Payment Failed - orderId: ") + reference);
        LogService::info(QStringLiteral("payment API exception %1 : %2").arg(reference, exceptionText(e)));
    }
    co_return failed(somethingWrong());
}

QCoro::Task<bool> PaymentService::createCreditCardTransaction(std::optional<QString> signature)
{
    const auto alive = keepAlive();
    ProviderContainer& window = ref().container();
    auto holder = window.notifier(orderServiceProvider);
    const Order order = holder->state();
    const std::optional<PaymentResponse> response = window.read(creditCardPaymentResProvider);
    if (!response) {
        LogService::info(QStringLiteral("no card payment response to record"));
        co_return false;
    }
    RecordingContext context;
    context.branch = window.read(branchProvider);
    context.staff = window.notifier(staffServiceProvider)->currentStaff();
    context.terminalName = LocalStorage::terminalName();
    if (const auto reader = window.read(creditCardTerminalServiceProvider)) context.readerType = reader->type.value_or(QString());
    context.handheld = deviceRole() == Role::HandPos;
    auto surcharge = getSurcharge();
    context.surcharge = co_await surcharge;

    const CreditCardTransaction transaction = buildTransaction(order, *response, signature, context);
    window.set(creditCardTransactionProvider, std::optional<CreditCardTransaction>(transaction));
    LogService::info(QStringLiteral("credit card transaction ") + logText(transaction));
    m_recordingUnknown = false;
    // A recording whose answer was lost is there when the order read back lists its card payment.
    const QString reference = transaction.ecrRefNum.value_or(QString());
    const auto cardCount = [](const Order& o) {
        return std::count_if(o.paymentList.begin(), o.paymentList.end(),
                             [](const PaymentDetail& p) { return p.paymentType == QLatin1String("credit"); });
    };
    const auto cardsBefore = cardCount(order);
    const auto recorded = [=](const Order& now) {
        return reference.isEmpty() ? cardCount(now) > cardsBefore : now.hasCreditCardPayment(reference);
    };
    try {
        auto post = outcomecheck::orReloaded(OrderPaymentApi().creditCard(transaction, true), recorded);
        const Order answer = co_await post;
        holder->setState(answer);
        m_recorded = answer;
        co_return true;
    } catch (const HttpError& e) {
        m_recordingUnknown = e.isOutcomeUnknown();
        LogService::info(QStringLiteral("credit card transaction not recorded: ") + e.message());
    } catch (const std::exception& e) {
        LogService::info(QStringLiteral("credit card transaction not recorded: ") + exceptionText(e));
    }
    co_return false;
}

QCoro::Task<bool> PaymentService::completeCreditCardPayment(QString signature)
{
    const auto alive = keepAlive();
    ProviderContainer& window = ref().container();
    try {
        auto first = createCreditCardTransaction(signature);
        bool recorded = co_await first;
        // Recording again while the server may hold the first copy could record the payment twice.
        if (!recorded && !m_recordingUnknown) {
            LogService::info(QStringLiteral("createCreditCardTransaction retry"));
            auto pause = paymentPause(window, "card recording retry", kRecordRetryMs);
            co_await pause;
            auto second = createCreditCardTransaction(signature);
            recorded = co_await second;
        }
        // The response stays held: the next attempt records it instead of charging again.
        if (!recorded) throw std::runtime_error("the card payment could not be recorded");

        const bool done = m_recorded && (m_recorded->orderStatus == QLatin1String("paid") ||
                                         m_recorded->orderStatus == QLatin1String("closed"));
        LogService::info(QStringLiteral("complete credit card payment %1").arg(done ? "true" : "false"));
        if (done) {
            FirebaseAnalyticsUtils::logPurchase(*m_recorded);
            const Role role = deviceRole();
            if (role == Role::TabletOrder || role == Role::Kiosk) {
                auto kitchen = window.notifier(kitchenServiceProvider);
                LogService::info(QStringLiteral("before send to kitchen"));
                auto send = role == Role::Kiosk ? kitchen->sendAll() : kitchen->sendNew();
                co_await send;
                LogService::info(QStringLiteral("after send to kitchen"));
            }
            if (role == Role::TabletOrder &&
                window.read(tabletOrderModeProvider).mode == QLatin1String("staffOrder")) {
                auto parties = window.notifier(partyServiceProvider);
                auto find = parties->getPartyByOrderId(m_recorded->id);
                const std::optional<Party> party = co_await find;
                if (party) {
                    auto clear = parties->clearTable(party->id.value_or(QString()));
                    co_await clear;
                }
            }
        }
        detachTask(unlockInBackground(window.notifier(lockServiceProvider)), "unlock order");
        LogService::info(QStringLiteral("unlock order"));
        window.notifier(creditCardPaymentResProvider)->clear();
        m_heldFor.clear();
        co_return done;
    } catch (const std::exception& e) {
        LogService::info(QStringLiteral("complete credit card payment failed: ") + exceptionText(e));
    }
    FirebaseCrashlyticsUtils::recordError(QStringLiteral("Complete Credit Card Payment Failed"));
    co_return false;
}

QCoro::Task<> PaymentService::adjustTip(double cashTip)
{
    const auto alive = keepAlive();
    auto holder = ref().container().notifier(orderServiceProvider);
    try {
        auto call = OrderPaymentApi().cashTip(cashTip);
        const Order answer = co_await call;
        holder->setState(answer);
    } catch (const std::exception& e) {
        LogService::info(QStringLiteral("cash tip not adjusted: ") + exceptionText(e));
    }
}
