#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPointer>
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

// One HTTP exchange on its own connection, sent exactly once. Qt's network access manager sends a
// request again when the server closes the connection before answering; for a card payment that
// could charge twice, so terminals and payment gateways are reached through this instead.
struct SingleExchange {
    enum class Outcome {
        Answered,  // a complete HTTP answer (any status)
        NotSent,   // the request never went out (refused, no connection, certificate refused)
        Unknown,   // the request went out but no complete answer came back
    };
    struct Result {
        Outcome outcome = Outcome::NotSent;
        int status = 0;
        QList<std::pair<QByteArray, QByteArray>> headers;  // the answer's, as they came
        QByteArray body;
        QString error;  // the failure's text, never holding the request's query
        bool certificateRefused = false;
        bool timedOut = false;   // the time limit ended it
        bool tooLarge = false;   // the answer went over its size limit
        bool cancelled = false;  // the owner went
    };
    struct Request {
        bool tls = true;
        QString host;
        int port = 0;
        QByteArray method = "GET";
        QByteArray target;  // the encoded path and query ("/?…")
        QList<std::pair<QByteArray, QByteArray>> headers;
        std::optional<QByteArray> body;           // none: no body (a POST still says its length is 0)
        QList<QSslCertificate> extraAuthorities;  // trusted beside the system's (tests only)
        qint64 maxAnswerBytes = 1 << 20;          // the whole answer, head included
        std::optional<qint64> maxBodyBytes;       // the body alone
        // The time limit counts from the last byte that moved instead of from the start.
        bool limitIsIdleTime = false;
        // When this owner goes, the exchange ends at once as cancelled (later, from the event loop).
        std::optional<QPointer<QObject>> owner;
        // Plain reads only: the exchange may go on a connection an earlier one left open to the same
        // server, and leaves its own open for the next when the answer allows. A kept connection
        // that the server closed before a byte of answer came is given up, and the request goes once
        // more on a new connection (a read may be sent twice; anything else never is).
        bool keepAlive = false;
    };

    // `check` replaces the authority check of a TLS exchange (null: the usual checks);
    // `totalTimeoutMs` bounds the whole exchange (0 or less: no bound).
    static QCoro::Task<Result> send(Request request, std::shared_ptr<PeerCertificateCheck> check, int totalTimeoutMs);
    // The same exchange, reported to `done` exactly once and never from inside this call.
    static void start(Request request, std::shared_ptr<PeerCertificateCheck> check, int totalTimeoutMs,
                      std::function<void(const Result&)> done);

    // Whether an address from the settings may be dialled as it is: letters, digits, '.' and '-'
    // only, so it cannot carry a port, path or query of its own.
    static bool isPlainHost(const QString& address);
};

// One HTTPS GET, as the LAN terminals with their own certificates take it.
struct SingleHttpsGet {
    using Outcome = SingleExchange::Outcome;
    using Result = SingleExchange::Result;

    // `target` is the encoded path and query ("/?…"); `totalTimeoutMs` bounds the whole exchange.
    static QCoro::Task<Result> send(QString host, int port, QByteArray target,
                                    std::shared_ptr<PeerCertificateCheck> check, int totalTimeoutMs);

    // A POST of a JSON body to a server whose certificate must pass the usual checks, with
    // `extraAuthorities` trusted beside the system's (tests only).
    static QCoro::Task<Result> postJson(QString host, int port, QByteArray target, QByteArray body,
                                        QList<QSslCertificate> extraAuthorities, int totalTimeoutMs);
};
