/*
 * Passes card operations to a `PaymentTerminalApi` built for one terminal type, through
 * `onTerminal`. Sales and pre-authorisations look the type up in the stored settings, while
 * operations on an earlier transaction are given it by the caller. `outcomeUnknown` then sorts a
 * result into settled or not, which `keepWhileUnknown` uses to decide whether an operation is
 * retained for another attempt.
 */
#include "services/orvo/payment_terminal_service.h"

#include "local_storage/local_storage.h"
#include "models/general/pos_terminal_setting/pos_terminal_setting.h"

QString PaymentTerminalService::configuredTerminalType()
{
    const auto setting = LocalStorage::posTerminalSetting();
    return setting ? setting->paymentSetting.terminalType : QString();
}

// A success with a response is settled and gives false. A success without a response gives true,
// whatever its outcome field says. A result without success gives true only when its outcome is
// `Unknown`, so one marked `Answered` counts as a settled refusal.
bool PaymentTerminalService::outcomeUnknown(const PaymentResult& result)
{
    if (result.success && result.paymentResponse) return false;
    return result.success || result.outcome == PaymentResult::Outcome::Unknown;
}

QCoro::Task<PaymentResult> PaymentTerminalService::payCC(QString reference, double amount, double tip,
                                                         bool dineinOverride, std::optional<QString> invoiceNumber)
{
    // The lambda must capture by copy: this is a plain function returning a task, so its
    // parameters are gone while the operation may still be waiting. `onTerminal` keeps the lambda
    // and the api object in its own coroutine frame until the operation ends.
    return onTerminal<PaymentResult>(configuredTerminalType(), [=](PaymentTerminalApi& api) {
        // The api takes `dineinOverride` before the amounts, unlike this method. Since bool and
        // double convert silently, a swapped order would still compile.
        return api.payCC(reference, dineinOverride, amount, tip, invoiceNumber);
    });
}

QCoro::Task<bool> PaymentTerminalService::voidCC(QString terminalType, QString terminalAddress, QString reference,
                                                 QString transactionNumber, double amount)
{
    // The type selects the api, while the address travels with the request; both come from the
    // caller, so a later change of this device's settings does not redirect the void.
    return onTerminal<bool>(terminalType, [=](PaymentTerminalApi& api) {
        return api.voidCC(terminalAddress, reference, transactionNumber, amount);
    });
}

QCoro::Task<PaymentResult> PaymentTerminalService::voidTransaction(QString terminalType, QString terminalAddress,
                                                                   QString reference, QString transactionNumber,
                                                                   double amount)
{
    return onTerminal<PaymentResult>(terminalType, [=](PaymentTerminalApi& api) {
        return api.voidTransaction(terminalAddress, reference, transactionNumber, amount);
    });
}

QCoro::Task<PaymentResult> PaymentTerminalService::refundCC(QString terminalType, QString reference, double amount)
{
    // Unlike the voids, a refund names neither a terminal address nor an earlier transaction
    // number, just the reference and the amount.
    return onTerminal<PaymentResult>(terminalType,
                                     [=](PaymentTerminalApi& api) { return api.refundCC(reference, amount); });
}

QCoro::Task<PaymentResult> PaymentTerminalService::auth(QString reference, double amount)
{
    return onTerminal<PaymentResult>(configuredTerminalType(),
                                     [=](PaymentTerminalApi& api) { return api.auth(reference, amount); });
}

QCoro::Task<PaymentResult> PaymentTerminalService::postAuth(QString terminalType, QString terminalAddress,
                                                            QString reference, QString transactionNumber, double amount,
                                                            double tip)
{
    return onTerminal<PaymentResult>(terminalType, [=](PaymentTerminalApi& api) {
        // Amount and tip go as separate values and are not added together here.
        return api.postAuth(terminalAddress, reference, transactionNumber, amount, tip);
    });
}

QCoro::Task<PaymentResult> PaymentTerminalService::incrementalAuth(QString terminalType, QString terminalAddress,
                                                                   QString reference, QString transactionNumber,
                                                                   double amount)
{
    return onTerminal<PaymentResult>(terminalType, [=](PaymentTerminalApi& api) {
        return api.incrementalAuth(terminalAddress, reference, transactionNumber, amount);
    });
}
