#include "services/flows/order_void.h"

#include <exception>
#include <optional>

#include "models/orvo/payment/cc_transaction_response.h"
#include "platform/crash_report.h"
#include "platform/provider/provider.h"
#include "providers/taking_order.h"
#include "services/orvo/credit_card_service.h"
#include "services/orvo/payment_terminal_service.h"
#include "services/orvo/printer_service.h"
#include "services/orvo/staff_service.h"
#include "services/orvo/transaction_service.h"
#include "utils/bounded_text.h"
#include "utils/log_service.h"

namespace {

QString text(const std::optional<QString>& value) { return value.value_or(QString()); }

OrderVoid::Result failed(QStringList voided, const QString& error)
{
    const QString message = QStringLiteral("Order void stopped: ") + error;
    LogService::error(message);
    FirebaseCrashlyticsUtils::recordError(message);
    return {OrderVoid::End::Failed, std::move(voided), error};
}

void tell(const std::function<void(QString)>& say, const QString& cardNum)
{
    if (say) say(cardNum);
}

// The terminal's answer; a terminal call that fails counts as a refusal.
QCoro::Task<bool> voidOnTerminal(QString type, QString address, QString reference, QString refNum, double amount)
{
    try {
        auto voiding = PaymentTerminalService::voidCC(type, address, reference, refNum, amount);
        co_return co_await voiding;
    } catch (const std::exception& e) {
        LogService::error(QStringLiteral("Card void on the terminal failed: ") + exceptionText(e));
        co_return false;
    }
}

}  // namespace

bool OrderVoid::isOffline(const CcTransactionResponse& card)
{
    const QString type = text(card.creditTerminalType);
    return (type.isEmpty() || type == QLatin1String("none")) && text(card.terminalIP).isEmpty();
}

QCoro::Task<OrderVoid::Result> OrderVoid::reverseCards(QPointer<ProviderContainer> container, Rules rules, Screen screen)
{
    QStringList voided;
    if (!container) co_return failed(voided, QStringLiteral("the window went"));
    const std::optional<Staff> signedIn = container->notifier(staffServiceProvider)->currentStaff();

    QList<CcTransactionResponse> cards;
    try {
        auto listing = CreditCardService::getOrderCreditCardTransactions();
        cards = co_await listing;
    } catch (const std::exception& e) {
        co_return failed(voided, QStringLiteral("the card payments could not be read: ") + exceptionText(e));
    }
    if (!cards.isEmpty() && !signedIn)
        co_return failed(voided, QStringLiteral("nobody is signed in to record the card voids under"));
    if (rules.terminalFieldsRequired)
        for (const CcTransactionResponse& card : cards)
            if (!isOffline(card) && (text(card.creditTerminalType).isEmpty() || text(card.terminalIP).isEmpty() ||
                                     text(card.terminalPort).isEmpty() || text(card.refNum).isEmpty()))
                co_return failed(voided, QStringLiteral("card payment %1 lacks its terminal").arg(card.posReferenceNumber));

    const QString staffNick = signedIn ? signedIn->nickName : QString();
    for (const CcTransactionResponse& card : cards) {
        if (!isOffline(card)) {
            auto voiding = voidOnTerminal(text(card.creditTerminalType), text(card.terminalIP), card.posReferenceNumber,
                                          text(card.refNum), card.totalAmount);
            if (!co_await voiding) {
                if (screen.cardRefused) screen.cardRefused(card.cardNum, voided);
                co_return Result{End::CardRefused, voided, {}};
            }
        }
        std::optional<CcTransactionResponse> record;
        try {
            auto recording = CreditCardService::voidCC(staffNick, card.posReferenceNumber);
            record = co_await recording;
        } catch (const std::exception& e) {
            LogService::error(QStringLiteral("Card void %1 not recorded: ").arg(card.posReferenceNumber) + exceptionText(e));
        }
        if (!record && rules.recordRequired) {
            if (screen.cardRefused) screen.cardRefused(card.cardNum, voided);
            co_return Result{End::CardRefused, voided, {}};
        }
        voided.append(card.cardNum);
        if (!record) continue;
        tell(screen.cardVoided, card.cardNum);
        try {
            auto printing = PrinterService::printCreditCardTransaction(*record);
            co_await printing;
        } catch (const std::exception& e) {
            // The void stands whatever happens to its paper.
            LogService::error(QStringLiteral("Card void slip not printed: ") + exceptionText(e));
        }
    }
    co_return Result{End::Voided, voided, {}};
}

QCoro::Task<bool> OrderVoid::voidBarTabAuth(QPointer<ProviderContainer> container, Order order, Screen screen)
{
    const QString authRef = text(order.barTabAuthRef);
    if (authRef.isEmpty()) co_return true;
    if (!container) co_return false;
    std::optional<CcTransactionResponse> auth;
    try {
        auto lookup = container->notifier(transactionServiceProvider)->getTransaction(authRef);
        auth = co_await lookup;
    } catch (const std::exception& e) {
        LogService::error(QStringLiteral("Bar tab authorisation not found: ") + exceptionText(e));
    }
    bool accepted = false;
    if (auth) {
        // Pre-authorisations without a terminal type were taken on PAX.
        const QString type = text(auth->creditTerminalType).isEmpty() ? QStringLiteral("pax") : *auth->creditTerminalType;
        auto voiding = voidOnTerminal(type, text(auth->terminalIP), text(auth->ecrRefNum), text(auth->refNum), 0);
        accepted = co_await voiding;
    }
    if (!accepted) {
        if (screen.cardRefused) screen.cardRefused(auth ? auth->cardNum : QStringLiteral("N/A"), {});
        co_return false;
    }
    tell(screen.cardVoided, auth->cardNum);
    co_return true;
}

QCoro::Task<OrderVoid::Result> OrderVoid::run(QPointer<ProviderContainer> container, Order order, QString reason,
                                              QString approvedBy, Rules rules, Screen screen)
{
    auto reversing = reverseCards(container, rules, screen);
    Result result = co_await reversing;
    if (result.end != End::Voided) co_return result;
    if (rules.voidsBarTabAuth) {
        auto releasing = voidBarTabAuth(container, order, screen);
        if (!co_await releasing) co_return Result{End::CardRefused, result.voidedCards, {}};
    }
    if (!container) co_return failed(result.voidedCards, QStringLiteral("the window went"));
    try {
        auto voidingOrder = container->notifier(takingOrderProvider)->voidOrder(reason, approvedBy, true);
        const OrderPtr answer = co_await voidingOrder;
        if (!answer || answer->orderStatus != QLatin1String("void"))
            co_return failed(result.voidedCards, QStringLiteral("the order server did not void the order"));
    } catch (const std::exception& e) {
        co_return failed(result.voidedCards, QStringLiteral("the order was not voided: ") + exceptionText(e));
    }
    co_return result;
}
