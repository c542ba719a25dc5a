#pragma once

#include <optional>

#include <QString>

#include <qcorotask.h>

#include "models/dto/order/payment_result.h"
#include "models/general/order/credit_card_transaction.h"
#include "models/general/pos_terminal_setting/pos_terminal_setting.h"

class CardTerminal;

// The one entry for card operations: fills the terminal request from the arguments and the
// device's terminal settings, hands it to the terminal of its type (`cardTerminalOf`, picked once
// here) and answers one result. A type without the operation gives the operation's fallback; an
// error a driver raises becomes the operation's failure, so no payment screen is left waiting.
class PaymentTerminalApi {
public:
    static inline const QString kNotSetUpText =
        QStringLiteral("Credit card terminal have not setup in terminal setting");

    // The terminal of `terminalType`, with the device's terminal setting as it is now.
    explicit PaymentTerminalApi(const QString& terminalType);
    PaymentTerminalApi(const QString& terminalType, std::optional<PosTerminalSetting> setting,
                       const QString& deviceBrand);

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
    const CardTerminal* m_terminal;
    std::optional<PosTerminalSetting> m_setting;
};
