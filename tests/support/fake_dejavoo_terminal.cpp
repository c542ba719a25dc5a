#include "support/fake_dejavoo_terminal.h"

#include <QUrlQuery>

namespace {

QString element(const QString& xml, const QString& tag)
{
    const QString open = QLatin1Char('<') + tag + QLatin1Char('>');
    const qsizetype start = xml.indexOf(open);
    const qsizetype end = xml.indexOf(QStringLiteral("</") + tag + QLatin1Char('>'));
    if (start < 0 || end < start) return {};
    return xml.mid(start + open.size(), end - start - open.size());
}

}  // namespace

bool FakeDejavooTerminal::start()
{
    server.setHandler([this](const FakeOrderServer::Request& r) { return handle(r); });
    return server.listen();
}

QStringList FakeDejavooTerminal::transTypes() const
{
    QStringList out;
    for (const auto& s : seen) out.append(element(s.transaction, QStringLiteral("TransType")));
    return out;
}

QByteArray FakeDejavooTerminal::answer(const QList<std::pair<QString, QString>>& elements)
{
    QString xml = QStringLiteral("<response>");
    for (const auto& [name, value] : elements)
        xml += QLatin1Char('<') + name + QLatin1Char('>') + value + QStringLiteral("</") + name + QLatin1Char('>');
    return (xml + QStringLiteral("</response>")).toUtf8();
}

QByteArray FakeDejavooTerminal::approval(const QString& transType, const QString& refId, const QString& extData)
{
    return answer({{"RefId", refId},
                   {"RegisterId", "1"},
                   {"TransNum", "55"},
                   {"ResultCode", "0"},
                   {"RespMSG", "APPROVAL"},
                   {"Message", "Approved"},
                   {"AuthCode", "AUTH7"},
                   {"PaymentType", "Credit"},
                   {"TransType", transType},
                   {"Sign", "c2lnbmF0dXJl"},
                   {"ExtData", extData}});
}

QByteArray FakeDejavooTerminal::notFound(const QString& refId)
{
    return answer({{"RefId", refId}, {"ResultCode", "2"}, {"Message", "Not found"}});
}

std::optional<FakeOrderServer::Answer> FakeDejavooTerminal::handle(const FakeOrderServer::Request& request)
{
    const QUrlQuery query(QString::fromLatin1(request.rawQuery));
    const QString text = query.queryItemValue(QStringLiteral("TerminalTransaction"), QUrl::FullyDecoded);
    if (request.method != "POST") problems.append(QStringLiteral("method ") + QString::fromLatin1(request.method));
    if (request.rawPath != "/cgi.html") problems.append(QStringLiteral("path ") + QString::fromLatin1(request.rawPath));
    if (!request.body.isEmpty()) problems.append(QStringLiteral("a body"));
    if (query.queryItems().size() != 1)
        problems.append(QStringLiteral("query ") + QString::fromLatin1(request.rawQuery));
    if (!text.startsWith(QLatin1String("<request>")) || !text.endsWith(QLatin1String("</request>\"")) ||
        text.endsWith(QLatin1String("\"\"")))
        problems.append(QStringLiteral("form of ") + text);
    seen.append({text, request.receivedMs});
    if (silent) return Answer::hang();
    const QString type = element(text, QStringLiteral("TransType"));
    const QString refId = element(text, QStringLiteral("RefId"));
    const bool sale = remembersSales && type == QLatin1String("Sale");
    if (sale)
        for (const auto& [reference, earlier] : m_approved)
            if (reference == refId) return earlier;
    Answer out = Answer::text(200, type == QLatin1String("Status") ? notFound(refId) : approval(type, refId));
    if (!script.isEmpty()) {
        out = script.takeFirst();
    } else if (sale) {
        const QString tip = element(text, QStringLiteral("Tip"));
        const QString extData =
            QStringLiteral("InvNum=7,CardType=VISA,Tip=%1,TotalAmt=%2,AcntLast4=1111")
                .arg(tip.isEmpty() ? QStringLiteral("0.00") : tip, element(text, QStringLiteral("Amount")));
        out = Answer::text(200, approval(type, refId, extData));
    }
    if (sale && out.body.contains("<ResultCode>0</ResultCode>")) m_approved.append({refId, out});
    return out;
}
