#pragma once

#include <memory>
#include <utility>

#include <QByteArray>
#include <QList>
#include <QSslCertificate>
#include <QString>

#include <qcorotask.h>

// Trust decided by the caller for servers whose certificate no authority signed (card terminals
// with a self-signed certificate for an IP address): the issuer and the host name are not
// required, every other check still applies, and the exchange goes on only when accept() takes
// the certificate the server presented. It runs before any request byte is sent.
class PeerCertificateCheck {
public:
    virtual ~PeerCertificateCheck() = default;
    virtual bool accept(const QSslCertificate& certificate) = 0;
};

// One HTTPS GET on its own connection, sent exactly once. Qt's network access manager sends a
// request again when the server closes the connection before answering; for a card sale that
// could charge twice, so terminals are reached through this instead.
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
};

// The same exchange for any method, with a body and headers, over TLS or plain TCP (a program on
// the same machine). A payment must not be sent twice, whatever the method.
struct SingleHttpExchange {
    struct Request {
        bool tls = true;
        QString host;
        int port = 443;
        QByteArray method = "GET";
        QByteArray target = "/";
        QList<std::pair<QByteArray, QByteArray>> headers;
        QByteArray body;  // sent with its length when the method is not GET
        // Without a check the server's certificate must verify; these authorities are trusted
        // besides the system's.
        std::shared_ptr<PeerCertificateCheck> check;
        QList<QSslCertificate> extraAuthorities;
        int totalTimeoutMs = 30000;
    };
    static QCoro::Task<SingleHttpsGet::Result> send(Request request);
};
