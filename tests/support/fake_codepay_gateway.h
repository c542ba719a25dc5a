#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include "models/record.h"
#include "support/fake_https_server.h"

// The Codepay cloud gateway on 127.0.0.1: HTTPS with a certificate made when it starts, JSON
// POSTs under "/api/payments/". Each body is recorded with its string to sign, recomputed here
// from the body as sent, and whether its "sign" verifies with the test's public key.
class FakeCodepayGateway : public FakeHttpsServer {
    Q_OBJECT
public:
    enum class Mode { Answer, Silent, Hangup };
    struct Reply {
        int status = 200;
        QByteArray body;
    };
    struct Call {
        QByteArray method;
        QByteArray path;  // after "/api/payments/"
        QByteArray rawBody;
        Json body;
        QString signingString;
        bool signatureValid = false;
    };

    explicit FakeCodepayGateway(QByteArray publicKeyPem, QObject* parent = nullptr);

    Mode mode = Mode::Answer;
    QList<Reply> script;  // past the end: an approval
    QList<Call> calls;

    // A gateway answer: "code", "msg" and "data" as JSON text.
    static QByteArray answer(const QString& code, const QString& msg, const Json& data);
    static QByteArray approval();

signals:
    void requestSeen();

protected:
    void handle(QSslSocket* socket, QByteArray& buffer) override;

private:
    QByteArray m_publicKey;
};
