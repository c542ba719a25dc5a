#pragma once

#include <memory>

#include <QByteArray>
#include <QList>
#include <QString>

#include <qcorotask.h>

#include <QSslCertificate>

// Trust decided by the caller for servers whose certificate no authority signed (card terminals
// with a self-signed certificate for an IP address): the issuer and the host name are not
// required, every other check still applies, and the exchange goes on only when accept() takes
// the certificate the server presented. It runs before any request byte is sent.
class PeerCertificateCheck {
public:
    virtual ~PeerCertificateCheck() = default;
    virtual bool accept(const QSslCertificate& certificate) = 0;
};

// One HTTPS request on its own connection, sent exactly once. Qt's network access manager sends
// a request again when the server closes the connection before answering; for a card payment
// that could charge twice, so terminals and payment gateways are reached through this instead.
struct SingleHttpsGet {
    enum class Outcome {
        Answered,  // a complete HTTP answer (any status)
        NotSent,   // the request never went out (refused, no connection, certificate refused)
        Unknown,   // the request went out but no complete answer came back
    };
    struct Result {
        Outcome outcome = Outcome::NotSent;
        int status = 0;
        QByteArray body;
        QString error;  // the failure's text, never holding the request's query
        bool certificateRefused = false;
    };

    // `target` is the encoded path and query ("/?…"); `totalTimeoutMs` bounds the whole exchange.
    static QCoro::Task<Result> send(QString host, int port, QByteArray target,
                                    std::shared_ptr<PeerCertificateCheck> check, int totalTimeoutMs);

    // A POST of a JSON body to a server whose certificate must pass the usual checks, with
    // `extraAuthorities` trusted beside the system's (tests only).
    static QCoro::Task<Result> postJson(QString host, int port, QByteArray target, QByteArray body,
                                        QList<QSslCertificate> extraAuthorities, int totalTimeoutMs);
};
