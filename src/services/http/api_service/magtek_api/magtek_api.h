#pragma once

#include <QList>
#include <QSslCertificate>
#include <QString>

#include <qcorotask.h>

#include "models/dto/order/payment_result.h"
#include "models/general/device/magtek_transaction.h"

// The Magensa gateway, reached through the brevano payments API: a sale with the reader's
// encrypted card data, and the follow-ups on an earlier gateway transaction. Each request goes
// out once and waits at most 120 s; a sale whose answer never came is reported as an unknown
// outcome rather than as a decline.
class MagtekApi {
public:
    static QCoro::Task<PaymentResult> pay(MagtekTransactionRequest request);
    static QCoro::Task<PaymentResult> voidTransaction(MagtekReferenceTransactionRequest request);
    static QCoro::Task<PaymentResult> refund(MagtekReferenceTransactionRequest request);
    static QCoro::Task<PaymentResult> incrementalAuth(MagtekReferenceTransactionRequest request);
    static QCoro::Task<PaymentResult> capture(MagtekReferenceTransactionRequest request);
    static QCoro::Task<PaymentResult> tipAdjust(MagtekReferenceTransactionRequest request);

    static inline const QString kBasePath = QStringLiteral("/payments/magensa/v1/");
    static inline const QString kOutcomeUnknownText = QStringLiteral(
        "The card gateway did not answer: the outcome is unknown. Check the transaction before "
        "charging the card again.");

    // Tests only: the gateway's host, port and an authority to trust (an empty host restores the
    // build's), and milliseconds per second of the time limit (1000 restores).
    static void setGatewayForTesting(const QString& host, int port, const QList<QSslCertificate>& authorities);
    static void setTimeScaleForTesting(int msPerSecond);

    struct Posted {
        bool ok = false;
        QString text;
        PaymentResult::Outcome outcome = PaymentResult::Outcome::Answered;
    };
    static QCoro::Task<Posted> _post(QString path, Json body);
};
