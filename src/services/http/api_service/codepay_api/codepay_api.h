#pragma once

#include <QList>
#include <QSslCertificate>
#include <QString>

#include <qcorotask.h>

#include "models/dto/order/payment_result.h"
#include "models/record.h"
#include "services/http/api_service/codepay_api/codepay_request.h"

// Operations on a finished Codepay transaction through the Codepay cloud gateway: each body is
// signed with the installation's key and posted once over HTTPS.
class CodepayApi {
public:
    QCoro::Task<PaymentResult> voidTransaction(PaymentTerminalRequest request);
    QCoro::Task<PaymentResult> postAuth(PaymentTerminalRequest request);
    QCoro::Task<PaymentResult> incrementalAuth(PaymentTerminalRequest request);
    QCoro::Task<PaymentResult> tipAdjust(PaymentTerminalRequest request);
    QCoro::Task<PaymentResult> batchClose(QString batchArgument);
    QCoro::Task<PaymentResult> returnTransaction(QString transactionNumber, double amount);

    // The body as sent: the request's keys with "sign" filled in.
    static Json _buildRequestBody(const CodepayRequest& request, const QString& privateKeyPem);

    static inline const QString kOutcomeUnknownText = QStringLiteral(
        "The Codepay gateway did not answer in time: the outcome is unknown. Check the transaction before "
        "retrying.");

    // Tests only: authorities trusted beside the system's, and milliseconds per second of the
    // time limit (1000 restores).
    static void setExtraAuthoritiesForTesting(QList<QSslCertificate> authorities);
    static void setTimeScaleForTesting(int msPerSecond);

private:
    struct Posted {
        bool ok = false;
        QString text;
        PaymentResult::Outcome outcome = PaymentResult::Outcome::Answered;
    };
    QCoro::Task<Posted> _post(QString path, CodepayRequest request);
    QCoro::Task<PaymentResult> _run(QString path, CodepayRequest request, QString successLog, bool authorized = false);
};
