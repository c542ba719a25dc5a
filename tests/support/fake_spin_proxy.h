#pragma once

#include <memory>

#include <QList>
#include <QString>
#include <QStringList>

#include <nlohmann/json.hpp>

#include "support/fake_order_server.h"
#include "support/test_certificate.h"

// The SPIn proxy of the payments API on 127.0.0.1 over HTTPS, with a certificate made when it
// starts and trusted by this process while the fake lives. Routes under "/spin/v1/payment/…"
// check the branch_id header and the digit amounts, record each request and answer from a
// script; with the script empty they approve, echoing the reference, with amounts and card data.
class FakeSpinProxy {
public:
    using Answer = FakeOrderServer::Answer;
    struct Seen {
        QByteArray path;
        QByteArray branchId;
        nlohmann::ordered_json body;
    };

    FakeSpinProxy();
    bool start();
    QString baseUrl() const;  // "https://127.0.0.1:<port>"

    QList<Answer> script;
    bool silent = false;
    QList<Seen> seen;
    QStringList problems;

    // A JSON answer: generalResponse with the result code, and the other members as given.
    static QByteArray answer(const QString& resultCode,
                             nlohmann::ordered_json members = nlohmann::ordered_json::object());

    FakeOrderServer server;

private:
    std::optional<Answer> handle(const FakeOrderServer::Request& request);

    TestCertificate m_certificate;
    std::unique_ptr<TrustedInThisProcess> m_trust;
};
