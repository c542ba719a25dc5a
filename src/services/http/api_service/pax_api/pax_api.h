#pragma once

#include <functional>
#include <optional>

#include <QString>

#include <qcorotask.h>

#include "models/dto/order/payment_result.h"
#include "services/http/client/single_https_get.h"

// Trust on first use of one terminal address (see PaxApi): every driver of a LAN PAX terminal
// goes through it.
class PaxCertificatePin : public PeerCertificateCheck {
public:
    explicit PaxCertificatePin(QString address);
    bool accept(const QSslCertificate& certificate) override;

    QString presented, stored;
    bool mismatch = false;

private:
    QString m_address;
};

// Card operations on a PAX terminal: on the LAN over HTTPS with one Base64 frame per request,
// or, on the PAX handheld (posMode "handpos"), through the "payvanta" channel.
//
// Terminals present self-signed certificates for an IP address, so trust is taken on first use:
// the first contact with an address stores the SHA-256 fingerprint of its certificate, and later
// requests go on only when the certificate matches. forgetCertificate() allows pairing again.
class PaxApi {
public:
    PaxApi();  // the address of the device's terminal settings

    QString ipAddress;

    QCoro::Task<PaymentResult> pay(PaymentTerminalRequest request);
    QCoro::Task<PaymentResult> auth(PaymentTerminalRequest request);
    QCoro::Task<PaymentResult> postAuth(PaymentTerminalRequest request);
    QCoro::Task<PaymentResult> incrementalAuth(PaymentTerminalRequest request);
    QCoro::Task<PaymentResult> voidTransaction(PaymentTerminalRequest request);
    QCoro::Task<PaymentResult> ccRefund(PaymentTerminalRequest request);
    QCoro::Task<PaymentResult> tipAdjust(PaymentTerminalRequest request);
    QCoro::Task<PaymentResult> getEbtBalance(PaymentTerminalRequest request);
    QCoro::Task<PaymentResult> batchClose(QString address);

    static inline const QString kPinsKey = QStringLiteral("paxCertificatePins");
    static std::optional<QString> pinnedCertificate(const QString& address);
    static void forgetCertificate(const QString& address);

    static inline const QString kOutcomeUnknownText = PaymentResult::kOutcomeUnknownText;
    static inline const QString kCertificateChangedText =
        QStringLiteral("The terminal's certificate has changed. Pair the terminal again before using it.");

    // Tests only: the terminals' port (0 restores 10009) and milliseconds per second of the
    // time limits (1000 restores).
    static void setPortForTesting(int port);
    static void setTimeScaleForTesting(int msPerSecond);
    // Tests only: an exchange still unanswered when the task `giveUp` gives ends is given up as
    // the time limit would, its outcome unknown (null: the time limit alone).
    static void setGiveUpForTesting(std::function<QCoro::Task<>()> giveUp);

private:
    using Transport = TerminalTransport;

    // `saleLike`: a command that takes money from a card, whose 5xx answer leaves its outcome unknown.
    QCoro::Task<Transport> _get(QString command, std::optional<QString> ip = std::nullopt, int timeOut = 600,
                                bool saleLike = false);
    QCoro::Task<PaymentResult> _externalTerminal(PaymentTerminalRequest request, QString type, QString address);
    QCoro::Task<PaymentResult> _internalTerminal(PaymentTerminalRequest request);
    QCoro::Task<PaymentResult> _saleLike(PaymentTerminalRequest request, QString type, QString address, QString log);
    QCoro::Task<PaymentResult> _simple(PaymentTerminalRequest request, QString type, QString address);
};
