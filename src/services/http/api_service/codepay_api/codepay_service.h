#pragma once

#include <QString>

#include <qcorotask.h>

#include "models/dto/order/payment_result.h"
#include "models/record.h"

class ECRHubWsClient;

// Sale, refund and pre-authorisation on the Codepay terminal of the device's terminal settings,
// through its ECR hub. The one hub connection is kept for the whole run.
class CodepayService {
public:
    static inline const QString kNoAddressText = QStringLiteral("IP address is required for Codepay");

    static QCoro::Task<PaymentResult> pay(PaymentTerminalRequest request);
    static QCoro::Task<PaymentResult> refund(PaymentTerminalRequest request);
    static QCoro::Task<PaymentResult> auth(PaymentTerminalRequest request);

    static PaymentResponse _parsePaymentResponse(const Json& normalized);

    // Tests only: closes and forgets the hub connection.
    static void resetForTesting();

private:
    static ECRHubWsClient& _wsClient();
    static PaymentResult _result(const Json& normalized, const QString& logPrefix);
};
