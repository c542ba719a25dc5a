#include "support/fake_http_peer.h"

#include <memory>

#include <nlohmann/json.hpp>

#include <QSslSocket>

void FakeHttpPeer::handle(QSslSocket* socket, QByteArray& buffer)
{
    const int end = buffer.indexOf("\r\n\r\n");
    if (end < 0) return;
    Request request;
    const QList<QByteArray> lines = buffer.left(end).split('\n');
    const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
    request.method = first.value(0);
    request.path = first.value(1);
    for (const QByteArray& line : lines.mid(1)) {
        const int colon = line.indexOf(':');
        if (colon > 0) request.headers.insert(line.left(colon).trimmed().toLower(), line.mid(colon + 1).trimmed());
    }
    const int length = request.headers.value("content-length", "0").toInt();
    if (buffer.size() < end + 4 + length) return;
    request.body = buffer.mid(end + 4, length);
    buffer.remove(0, end + 4 + length);
    requests.append(request);
    if (observe) observe(request);
    emit requestSeen();

    if (mode == Mode::Silent) return;
    if (mode == Mode::Hangup) {
        socket->disconnectFromHost();
        return;
    }
    Reply reply{404, "{}"};
    if (!script.isEmpty())
        reply = script.takeFirst();
    else if (route)
        reply = route(request).value_or(reply);
    QByteArray out = "HTTP/1.1 " + QByteArray::number(reply.status) + " Status\r\n";
    out += "Content-Type: " + contentType + "\r\n";
    if (chunked) {
        out += "Transfer-Encoding: chunked\r\nConnection: close\r\n\r\n";
        for (qsizetype at = 0; at < reply.body.size(); at += 7) {
            const QByteArray piece = reply.body.mid(at, 7);
            out += QByteArray::number(piece.size(), 16) + "\r\n" + piece + "\r\n";
        }
        out += "0\r\n\r\n";
    } else {
        out +=
            "Content-Length: " + QByteArray::number(reply.body.size()) + "\r\nConnection: close\r\n\r\n" + reply.body;
    }
    socket->write(out);
    socket->disconnectFromHost();
}

FakeMagtekBridge::FakeMagtekBridge(QObject* parent) : FakeHttpPeer(false, parent)
{
    route = [this](const Request& r) -> std::optional<Reply> {
        if (r.method == "GET" && r.path == "/device") {
            nlohmann::json names = nlohmann::json::array();
            for (const QString& name : devices) names.push_back(name.toStdString());
            return Reply{200, QByteArray::fromStdString(names.dump())};
        }
        if (r.method == "POST" && r.path == "/device/pay") return payAnswer(true, QString::fromLatin1(cardData));
        return std::nullopt;
    };
}

FakeHttpPeer::Reply FakeMagtekBridge::payAnswer(bool success, const QString& message)
{
    const nlohmann::json body = {{"isSuccess", success}, {"message", message.toStdString()}};
    return {200, QByteArray::fromStdString(body.dump())};
}

FakeMagensaProxy::FakeMagensaProxy(QObject* parent) : FakeHttpPeer(true, parent)
{
    route = [this](const Request& r) -> std::optional<Reply> {
        if (r.headers.value("branchid") != expectedBranch) return Reply{401, R"({"message":"branch unknown"})"};
        const auto body = nlohmann::json::parse(r.body.toStdString(), nullptr, false);
        double amount = 0;
        if (body.contains("transactionInput")) amount = body["transactionInput"].value("amount", 0.0);
        return approval(amount);
    };
}

FakeHttpPeer::Reply FakeMagensaProxy::approval(double amount, const QString& brand, const QString& last4)
{
    nlohmann::json body = {
        {"magTranID", "MT-9001"},
        {"transactionOutput",
         {{"isTransactionApproved", true},
          {"authorizedAmount", amount},
          {"authCode", "A1B2"},
          {"transactionMessage", "APPROVED"}}},
    };
    if (!brand.isEmpty())
        body["transactionOutput"]["processorNormalizedResponse"] = {{"processorCardBrand", brand.toStdString()}};
    if (!last4.isEmpty()) body["dataOutput"] = {{"panLast4", last4.toStdString()}};
    return {200, QByteArray::fromStdString(body.dump())};
}

FakeHttpPeer::Reply FakeMagensaProxy::declined(const QString& message)
{
    const nlohmann::json body = {
        {"magTranID", "MT-9002"},
        {"transactionOutput", {{"isTransactionApproved", false}, {"transactionMessage", message.toStdString()}}}};
    return {200, QByteArray::fromStdString(body.dump())};
}
