#pragma once

#include <optional>

#include <QString>

#include <qcorotask.h>

#include "models/dto/order/payment_result.h"
#include "services/http/api_service/payment_terminal_api/payment_terminal_api.h"

// One operation on the card terminal of a type. Sales and pre-authorisations use the type of the
// device's terminal settings; the others take the type recorded with the card transaction.
// Results are the dispatcher's, unchanged.
class PaymentTerminalService {
public:
    static QCoro::Task<PaymentResult> payCC(QString reference, double amount, double tip, bool dineinOverride = false,
                                            std::optional<QString> invoiceNumber = std::nullopt);
    static QCoro::Task<bool> voidCC(QString terminalType, QString terminalAddress, QString reference,
                                    QString transactionNumber, double amount);
    // The void with the terminal's answer.
    static QCoro::Task<PaymentResult> voidTransaction(QString terminalType, QString terminalAddress, QString reference,
                                                      QString transactionNumber, double amount);
    static QCoro::Task<PaymentResult> refundCC(QString terminalType, QString reference, double amount);
    static QCoro::Task<PaymentResult> auth(QString reference, double amount);
    static QCoro::Task<PaymentResult> postAuth(QString terminalType, QString terminalAddress, QString reference,
                                               QString transactionNumber, double amount, double tip);
    static QCoro::Task<PaymentResult> incrementalAuth(QString terminalType, QString terminalAddress, QString reference,
                                                      QString transactionNumber, double amount);

    // The device's terminal type; empty when no terminal setting is stored.
    static QString configuredTerminalType();

    // Whether the card may have been charged (or held) although `result` names no approval: the
    // terminal did not answer, or approved without saying what.
    static bool outcomeUnknown(const PaymentResult& result);
    // After `sent` went to the terminal: it is kept while its outcome is unknown, to be sent again
    // unchanged, and dropped once the terminal answered it. A request that never went out tells
    // nothing of an earlier one, so an operation kept from an earlier attempt stays kept.
    template <class Sent>
    static void keepWhileUnknown(std::optional<Sent>& kept, const Sent& sent, const PaymentResult& result)
    {
        if (outcomeUnknown(result))
            kept = sent;
        else if (result.outcome == PaymentResult::Outcome::Answered)
            kept.reset();
    }

    // One dispatcher operation for a terminal type: `call(api)` gives the operation's task.
    template <class R, class Call>
    static QCoro::Task<R> onTerminal(QString terminalType, Call call)
    {
        PaymentTerminalApi api(terminalType);
        auto operation = call(api);
        co_return co_await operation;
    }
};
