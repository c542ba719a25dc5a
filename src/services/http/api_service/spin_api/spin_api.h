#pragma once

#include <QString>

#include <qcorotask.h>

#include "models/dto/order/payment_result.h"
#include "models/orvo/payment/spin_records.h"
#include "models/record.h"

// Card operations on a Dejavoo terminal through the SPIn cloud: one JSON POST per operation to
// the SPIn proxy of the brevano payments API, the terminal addressed by its number (TPN, the
// request's hsn). Each request is sent once and bounded in time; the base address and the
// branch_id header are read at every request, so a change of branch reaches the next one.
class SPinApi {
public:
    // The brevano payments API's base address followed by "/spin/v1/".
    static QString API_URL();

    QCoro::Task<PaymentResult> pay(PaymentTerminalRequest request);
    QCoro::Task<PaymentResult> voidTransaction(PaymentTerminalRequest request);
    QCoro::Task<PaymentResult> refund(PaymentTerminalRequest request);
    QCoro::Task<PaymentResult> adjust(PaymentTerminalRequest request);
    QCoro::Task<PaymentResult> batch(QString tpn);

    static PaymentResponse _parseSpinResponse(const QString& tpn, const SPinResponse& response);
    static int _parseDejavooTransactionStatus(const QString& transactionType);
    // The digits of the money text: 12.5 is "1250", 0.05 "005", 0 "000".
    static QString amountDigits(double amount);

    static inline const QString kMissingTpnText = QStringLiteral("Missing TPN");
    static inline const QString kPaymentFallbackText = QStringLiteral("Error Processing Payment. Please try again.");
    static inline const QString kFallbackText = QStringLiteral("Error Processing Void. Please try again.");
    static constexpr int kTimeOutSeconds = 120;
    static constexpr int kSettleTimeOutSeconds = 600;

    // Tests only: milliseconds per second of the time limits (1000 restores).
    static void setTimeScaleForTesting(int msPerSecond);

private:
    QCoro::Task<PaymentResult> _post(QString path, Json body, QString tpn, QString fallback, int timeOut);
};
