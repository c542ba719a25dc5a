#pragma once

// Requests to the stand-in order server, each on a connection of its own, as a terminal sends
// them, and a to-go order to work on.

#include <gtest/gtest.h>

#include <QHostAddress>
#include <QTcpSocket>

#include <nlohmann/json.hpp>

#include "extensions/cents.h"
#include "support/standin_order_server.h"
#include "support/test_util.h"

namespace standintest {

struct Answer {
    int status = 0;      // 0: no answer
    bool whole = false;  // the body as long as the head says
    Json body;
    qint64 ms = 0;  // on the stand-in's clock, which a wait jumps to a late answer
};

// A stand-in listening on a loopback port, and requests to it.
class Runner {
public:
    Runner() { EXPECT_TRUE(standin.listen()); }

    // One request on a connection of its own, as sent and as answered: no client in between
    // (Qt's own sends a request again when its connection drops).
    Answer call(const QByteArray& method, const QString& target, const QByteArray& terminal, const Json& body = nullptr)
    {
        const QByteArray sent = body.is_null() ? QByteArray() : QByteArray::fromStdString(body.dump());
        QTcpSocket socket;
        const qint64 from = standin.clock().nowMs();
        socket.connectToHost(QHostAddress(QStringLiteral("127.0.0.1")), standin.port());
        EXPECT_TRUE(socket.waitForConnected(5000));
        socket.write(method + ' ' + target.toUtf8() + " HTTP/1.1\r\nHost: 127.0.0.1\r\npos_id: " + terminal +
                     "\r\nContent-Type: application/json\r\nConnection: close\r\nContent-Length: " +
                     QByteArray::number(sent.size()) + "\r\n\r\n" + sent);
        QByteArray in;
        QObject::connect(&socket, &QTcpSocket::readyRead, &socket, [&] { in += socket.readAll(); });
        EXPECT_TRUE(testutil::waitUntil([&] { return socket.state() == QAbstractSocket::UnconnectedState; }, 10000));
        in += socket.readAll();
        Answer a;
        a.ms = standin.clock().nowMs() - from;
        const qsizetype end = in.indexOf("\r\n\r\n");
        if (end < 0) return a;
        a.status = in.split(' ').value(1).toInt();
        const QByteArray text = in.mid(end + 4);
        qsizetype length = text.size();
        for (const QByteArray& line : in.left(end).split('\n'))
            if (line.toLower().startsWith("content-length:")) length = line.mid(15).trimmed().toLongLong();
        a.whole = text.size() == length;
        a.body = Json::parse(text.toStdString(), nullptr, false);
        return a;
    }
    // A to-go order of Spring Rolls and Pork Dumplings held by the terminal; its id.
    QString orderOfTwoDishes(const QByteArray& terminal)
    {
        const Answer made = call("POST", QStringLiteral("/api/order?order_type=to%20go&guests=1"), terminal);
        EXPECT_EQ(made.status, 200);
        for (int item : {1001, 1002})
            EXPECT_EQ(call("POST", QStringLiteral("/v3/details"), terminal,
                           Json{{"menuId", 1}, {"itemId", item}, {"quantity", 1}})
                          .status,
                      200);
        return QString::fromStdString(made.body.value("id", std::string()));
    }
    qint64 cents(const Json& order, const char* key) const { return Cents::fromAmount(order.value(key, 0.0)); }

    StandinOrderServer standin;
};

class StandinCallTest : public ::testing::Test, public Runner {};

}  // namespace standintest
