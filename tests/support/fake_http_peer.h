#pragma once

#include <functional>
#include <optional>

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QSslCertificate>
#include <QSslKey>
#include "support/fake_https_server.h"

// A small HTTP/1.1 server on 127.0.0.1, plain or TLS with a certificate made in memory. It
// records each request (with its body) and answers from a script, or through `route` when the
// script is empty. The MagTek bridge and the gateway proxy fakes are made of it.
class FakeHttpPeer : public FakeHttpsServer {
    Q_OBJECT
public:
    enum class Mode {
        Answer,  // the next scripted reply, else `route`, else 404
        Silent,  // reads the request and never answers
        Hangup,  // reads the request and closes the connection
    };
    struct Request {
        QByteArray method;
        QByteArray path;
        QMap<QByteArray, QByteArray> headers;  // names in lower case
        QByteArray body;
    };
    struct Reply {
        int status = 200;
        QByteArray body;
    };

    explicit FakeHttpPeer(bool tls, QObject* parent = nullptr) : FakeHttpsServer(tls, parent) {}

    Mode mode = Mode::Answer;
    QList<Reply> script;
    std::function<std::optional<Reply>(const Request&)> route;
    std::function<void(const Request&)> observe;  // sees every request before it is answered
    QByteArray contentType = "application/json";
    bool chunked = false;  // answer bodies in chunks of at most 7 bytes, without a length
    QList<Request> requests;

signals:
    void requestSeen();

protected:
    void handle(QSslSocket* socket, QByteArray& buffer) override;
};

// The card reader maker's bridge: GET "/device" lists `devices`, POST "/device/pay" answers the
// script (an approval carrying `cardData` when the script is empty).
class FakeMagtekBridge : public FakeHttpPeer {
public:
    explicit FakeMagtekBridge(QObject* parent = nullptr);

    QStringList devices = {QStringLiteral("Reader A")};
    QByteArray cardData = "ENC0001";

    static Reply payAnswer(bool success, const QString& message);
};

// The gateway proxy: checks the "branchID" header (a request without the expected one gets 401)
// and answers the script, or an approval of the posted amount.
class FakeMagensaProxy : public FakeHttpPeer {
public:
    explicit FakeMagensaProxy(QObject* parent = nullptr);

    QByteArray expectedBranch = "B-77";

    static Reply approval(double amount, const QString& brand = QStringLiteral("visa"),
                          const QString& last4 = QStringLiteral("4242"));
    static Reply declined(const QString& message);
};
