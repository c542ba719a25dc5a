#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "support/fake_order_server.h"

// A Dejavoo terminal on 127.0.0.1: plain HTTP at "/cgi.html", one XML request text per POST in
// the query parameter TerminalTransaction. It checks and records each request (with the time it
// arrived) and answers from a script; with the script empty it approves, echoing the request's
// TransType and RefId, except a status inquiry, which finds nothing.
class FakeDejavooTerminal {
public:
    using Answer = FakeOrderServer::Answer;
    struct Seen {
        QString transaction;  // the request text as decoded from the query
        qint64 receivedMs = 0;
    };

    bool start();
    int port() const { return server.port(); }

    QList<Answer> script;
    bool silent = false;  // reads each request and never answers
    // As the device does: a sale approves what it asks for (its amount and tip), and a sale of a
    // reference approved before is answered with that earlier approval, charging nothing.
    bool remembersSales = false;
    QList<Seen> seen;
    QStringList problems;  // what was wrong with a request (method, path, body, form of the text)

    QStringList transTypes() const;

    // "<response><Name>value</Name>…</response>"
    static QByteArray answer(const QList<std::pair<QString, QString>>& elements);
    // An approval of this transaction type and reference, with card details in its ExtData.
    static QByteArray approval(const QString& transType, const QString& refId,
                               const QString& extData = QStringLiteral(
                                   "InvNum=7,CardType=VISA,BatchNum=12,Tip=1.50,TotalAmt=11.50,TaxAmount=0.25,"
                                   "AcntLast4=1111,Name=JANE%20DOE,AcntFirst4=4111"));
    static QByteArray notFound(const QString& refId);

    FakeOrderServer server;

private:
    std::optional<Answer> handle(const FakeOrderServer::Request& request);
    QList<std::pair<QString, Answer>> m_approved;  // by reference, with remembersSales
};
