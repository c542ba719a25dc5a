/*
 * Plays the payment gateway for one request per connection. Bytes gather until headers and body
 * are complete; the request is then recorded, its signature checked against the public key, and
 * the test told. Only after that does the mode decide between silence, hanging up and a reply,
 * taken from the script or, once that is empty, the standard approval.
 */
#include "support/fake_codepay_gateway.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include <QSslSocket>

#include "support/test_keys.h"

namespace {

// Written here again from the gateway's rules, so a fault in the client's own shows.
QString signingStringOf(const Json& body)
{
    // For a body with b = 2, a = "x", an empty c and a sign, the result is a=x&b=2. Empty strings,
    // booleans, nulls and nested values are left out, as is the signature itself.
    std::vector<std::pair<std::string, std::string>> kept;
    for (const auto& [key, value] : body.items()) {
        if (key == "sign") continue;
        if (value.is_number())
            kept.emplace_back(key, value.dump());
        else if (value.is_string() && !value.get<std::string>().empty())
            kept.emplace_back(key, value.get<std::string>());
    }
    // Sorting makes the result independent of the order in which the client wrote its fields.
    std::sort(kept.begin(), kept.end());
    std::string joined;
    for (const auto& [key, value] : kept) joined += (joined.empty() ? "" : "&") + key + "=" + value;
    return QString::fromStdString(joined);
}

}  // namespace

FakeCodepayGateway::FakeCodepayGateway(QByteArray publicKeyPem, QObject* parent)
    : FakeHttpsServer(parent), m_publicKey(std::move(publicKeyPem))
{
}

QByteArray FakeCodepayGateway::answer(const QString& code, const QString& msg, const Json& data)
{
    // The data is dumped on its own first, so it travels as a string holding JSON and a client has
    // to parse twice.
    return QByteArray::fromStdString(
        Json{{"code", code.toStdString()}, {"msg", msg.toStdString()}, {"data", data.dump()}}.dump());
}

QByteArray FakeCodepayGateway::approval()
{
    return answer("0", "success",
                  Json{{"trans_no", "G-900"},
                       {"cardNum", "1111"},
                       {"cardType", "visa"},
                       {"trans_amount", "25.00"},
                       {"tip_amount", "3.00"},
                       {"authCode", "OK77"}});
}

void FakeCodepayGateway::handle(QSslSocket* socket, QByteArray& buffer)
{
    const int end = buffer.indexOf("\r\n\r\n");
    // An incomplete request leaves the buffer untouched, so the next call sees it from its start.
    if (end < 0) return;
    const QList<QByteArray> lines = buffer.left(end).split('\n');
    qsizetype length = 0;
    // The request line is skipped. Without a Content-Length header the length stays 0 and the
    // request counts as complete at the blank line.
    for (const auto& line : lines.mid(1)) {
        const int colon = line.indexOf(':');
        if (colon > 0 && line.left(colon).trimmed().compare("content-length", Qt::CaseInsensitive) == 0)
            length = line.mid(colon + 1).trimmed().toLongLong();
    }
    if (buffer.size() < end + 4 + length) return;
    const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
    Call call;
    call.method = requestLine.value(0);
    const QByteArray target = requestLine.value(1);
    const QByteArray prefix = "/api/payments/";
    // A target under the prefix is recorded without it; any other is kept whole and marked, so a
    // wrong address shows in the test instead of being refused here.
    call.path = target.startsWith(prefix) ? target.mid(prefix.size()) : "<outside " + target + ">";
    call.rawBody = buffer.mid(end + 4, length);
    // Cleared so that later bytes on this connection do not record the same request again.
    buffer.clear();
    // A body that is not JSON is still recorded, with its raw bytes. The signature result is only
    // noted for the test and does not change the reply.
    try {
        call.body = Json::parse(call.rawBody.toStdString());
        call.signingString = signingStringOf(call.body);
        const auto sign = call.body.find("sign");
        call.signatureValid = sign != call.body.end() && sign->is_string() &&
                              testkeys::verifyRsa(m_publicKey, call.signingString.toUtf8(),
                                                  QByteArray::fromStdString(sign->get<std::string>()));
    } catch (const Json::exception&) {
    }
    // Recorded before the mode is looked at, so a test can see requests that get no answer.
    calls.append(call);
    emit requestSeen();
    if (mode == Mode::Silent) return;
    if (mode == Mode::Hangup) {
        socket->disconnectFromHost();
        return;
    }
    // Scripted replies are used up one per request, in order.
    const Reply reply = script.isEmpty() ? Reply{200, approval()} : script.takeFirst();
    socket->write(httpAnswer(reply.status, "application/json", reply.body));
    socket->disconnectFromHost();
}
