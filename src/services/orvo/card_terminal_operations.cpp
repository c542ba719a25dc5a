/*
 * Passes each card-terminal operation on by terminal type and returns the answer. Several methods
 * wrap one API call in a lambda for PaymentTerminalService::onTerminal, while voids and refunds
 * use that service's own methods and the MagTek capture goes to MagtekApi, with no type to choose
 * by. The class has no fields, so calls share nothing through it.
 */
#include "services/orvo/card_terminal_operations.h"

#include "services/http/api_service/magtek_api/magtek_api.h"
#include "services/orvo/payment_terminal_service.h"

const StateProvider<std::shared_ptr<CardTerminalOperations>> cardTerminalOperationsProvider(
    QStringLiteral("cardTerminalOperationsProvider"), [](Ref&) { return std::make_shared<CardTerminalOperations>(); });

QCoro::Task<bool> CardTerminalOperations::tipAdjust(QString type, QString address, QString reference,
                                                    QString transactionNumber, double tip, double total)
{
    // The lambda copies its arguments, because this method returns its task before the terminal
    // has necessarily answered; a reference to a parameter would dangle by then.
    return PaymentTerminalService::onTerminal<bool>(type, [=](PaymentTerminalApi& api) {
        return api.tipAdjustCC(address, reference, transactionNumber, tip, total);
    });
}

QCoro::Task<bool> CardTerminalOperations::doBatch(QString type, QString address, QString additionalInfo)
{
    return PaymentTerminalService::onTerminal<bool>(
        type, [=](PaymentTerminalApi& api) { return api.doBatch(address, additionalInfo); });
}

QCoro::Task<std::optional<CreditCardSummary>> CardTerminalOperations::getSummary(QString type, QString address)
{
    return PaymentTerminalService::onTerminal<std::optional<CreditCardSummary>>(
        type, [=](PaymentTerminalApi& api) { return api.getSummary(address); });
}

QCoro::Task<PaymentResult> CardTerminalOperations::voidCC(QString type, QString address, QString reference,
                                                          QString transactionNumber, double amount)
{
    return PaymentTerminalService::voidTransaction(type, address, reference, transactionNumber, amount);
}

QCoro::Task<PaymentResult> CardTerminalOperations::returnCC(QString type, QString captureTransactionNumber,
                                                            double amount)
{
    // Unlike a void, a return takes no address: it is tied to the transaction number of the
    // capture.
    return PaymentTerminalService::onTerminal<PaymentResult>(
        type, [=](PaymentTerminalApi& api) { return api.returnTransaction(captureTransactionNumber, amount); });
}

QCoro::Task<bool> CardTerminalOperations::captureMagtek(MagtekReferenceTransactionRequest request)
{
    auto call = MagtekApi::capture(request);
    const PaymentResult result = co_await call;
    // Only the success flag is kept, so a refusal's message does not reach the caller; a thrown
    // error still does.
    co_return result.success;
}

QCoro::Task<PaymentResult> CardTerminalOperations::refundCC(QString type, QString reference, double amount)
{
    return PaymentTerminalService::refundCC(type, reference, amount);
}

// ---- the holder ----
