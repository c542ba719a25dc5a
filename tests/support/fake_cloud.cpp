/*
 * Serves the order server fake over TLS with the trusted test certificate and wraps answers in the
 * cloud's envelope.
 */
#include "support/fake_cloud.h"

#include <nlohmann/json.hpp>

#include "support/test_certificate.h"

FakeCloud::FakeCloud(QObject* parent) : FakeOrderServer(parent)
{
    const auto& trusted = TestCertificate::trustedForTheProgram();
    useTls(trusted.certificate, trusted.key);
}

bool FakeCloud::start()
{
    return listen();
}

QString FakeCloud::url() const
{
    // Ask only after start(), which picks the port.
    return QStringLiteral("https://127.0.0.1:%1").arg(port());
}

FakeOrderServer::Answer FakeCloud::envelope(Json code, Json data, QString message, int status)
{
    Json body = Json::object();
    body["code"] = std::move(code);
    body["message"] = message.toStdString();
    // The key is present even when there is no data, with null as its value.
    body["data"] = std::move(data);
    return Answer::json(status, QByteArray::fromStdString(body.dump()));
}
