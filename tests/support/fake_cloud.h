#pragma once

#include <QString>

#include "models/record.h"
#include "support/fake_order_server.h"

// The maker's cloud on 127.0.0.1: HTTPS with the test program's own trusted certificate, the
// recording and scripting of FakeOrderServer, and the answers the cloud gives: the envelope
// {code, message, data} with a chosen code, an empty 204 and failures.
class FakeCloud : public FakeOrderServer {
public:
    explicit FakeCloud(QObject* parent = nullptr);

    bool start();         // on 127.0.0.1, a free port
    QString url() const;  // "https://127.0.0.1:port"

    // {code, message, data} with HTTP 200 unless another status is given.
    static Answer envelope(Json code, Json data = nullptr, QString message = {}, int status = 200);
    // The success envelope of this service (code 0 here).
    virtual Answer ok(Json data = nullptr) const { return envelope(0, std::move(data)); }
};

// The table-side guest verification service: the same server, whose success code is 200.
class FakeVerificationService : public FakeCloud {
public:
    using FakeCloud::FakeCloud;
    Answer ok(Json data = nullptr) const override { return envelope(200, std::move(data)); }
};
