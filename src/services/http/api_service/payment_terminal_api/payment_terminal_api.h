#pragma once

#include <optional>

#include <QString>

#include <qcorotask.h>

#include "models/dto/order/payment_result.h"
#include "models/general/order/credit_card_transaction.h"

struct PosTerminalPaymentSetting;

// The one entry for card operations: fills the terminal request from the arguments and the
// device's terminal settings, calls the driver of its terminal type and answers one result. A
// type without a driver for the operation gives the operation's fallback; an error a driver
// raises becomes the operation's failure, so no payment screen is left waiting.
class PaymentTerminalApi {
public:
    static inline const QString kNotSetUpText =
        QStringLiteral("Credit card terminal have not setup in terminal setting");

    explicit PaymentTerminalApi(QString terminalType) : m_terminalType(std::move(terminalType)) {}

    QCoro::Task<PaymentResult> payCC(QString reference, bool dineinOverride, double amount, double tip,
                                     std::optional<QString> invoiceNumber = std::nullopt);
    QCoro::Task<bool> voidCC(QString terminalId, QString reference, QString transactionNumber, double amount);
    // The same void with the terminal's answer (its message when it refused).
    QCoro::Task<PaymentResult> voidTransaction(QString terminalId, QString reference, QString transactionNumber,
                                               double amount);
    QCoro::Task<PaymentResult> postAuth(QString terminalId, QString reference, QString transactionNumber, double amount,
                                        double tip);
    QCoro::Task<PaymentResult> refundCC(QString reference, double amount);
    QCoro::Task<PaymentResult> incrementalAuth(QString terminalId, QString reference, QString transactionNumber,
                                               double amount);
    QCoro::Task<PaymentResult> auth(QString reference, double amount);
    QCoro::Task<std::optional<EbtBalanceInquiry>> getEBTBalance(QString ebtType, QString reference);
    QCoro::Task<std::optional<CreditCardSummary>> getSummary(QString terminalId);
    QCoro::Task<bool> doBatch(QString terminalId, QString batchArgument);
    QCoro::Task<bool> tipAdjustCC(QString terminalId, QString reference, QString transactionNumber, double tip,
                                  double amount);
    QCoro::Task<bool> returnCC(QString captureTransactionNumber, double amount);
    QCoro::Task<PaymentResult> returnTransaction(QString captureTransactionNumber, double amount);

    // The prompt flags of a Codepay sale: its terminal prompts follow `magtekSetting`, and the
    // signature is asked always when `asksSignature` (the device policy's, on the handheld).
    static void applyCodepayPrompts(PaymentTerminalRequest& request, const PosTerminalPaymentSetting& setting,
                                    bool dineinOverride, bool asksSignature);
    // The request map as the log shows it: "{hsn: null, tip: 0.0, ...}".
    static QString requestText(const PaymentTerminalRequest& request);

private:
    QString m_terminalType;
};
