/*
 * Answers payment calls over HTTPS by plugging handle into a FakeOrderServer as its handler. Each
 * request is checked, with complaints gathered in problems, and noted in seen; the reply is then a
 * hang, the next scripted answer or a default approval. A bad request is answered like a good one,
 * so a test has to look at problems itself. start sets up the certificate and handler before it
 * listens, and baseUrl has a real port only after that.
 */
#include "support/fake_spin_proxy.h"

#include <QRegularExpression>

namespace {

using OJson = nlohmann::ordered_json;

// Takes text of three digits or more: "100" passes, while "10.00", "99" and the bare number 1000
// do not.
bool digits(const OJson& v)
{
    static const QRegularExpression onlyDigits(QStringLiteral("^[0-9]{3,}$"));
    return v.is_string() && onlyDigits.match(QString::fromStdString(v.get<std::string>())).hasMatch();
}

}  // namespace

FakeSpinProxy::FakeSpinProxy() : m_certificate(TestCertificate::make()) {}

bool FakeSpinProxy::start()
{
    m_trust = std::make_unique<TrustedInThisProcess>(m_certificate.certificate);
    server.useTls(m_certificate.certificate, m_certificate.key);
    server.setHandler([this](const FakeOrderServer::Request& r) { return handle(r); });
    return server.listen();
}

QString FakeSpinProxy::baseUrl() const
{
    return QStringLiteral("https://127.0.0.1:%1").arg(server.port());
}

// Any code but "0" makes a decline, though hostResponseMessage reads APPROVAL in both cases. The
// members go in last, so one named generalResponse replaces the whole default block.
QByteArray FakeSpinProxy::answer(const QString& resultCode, OJson members)
{
    OJson out = OJson::object();
    out["generalResponse"] = {{"hostResponseMessage", "APPROVAL"},
                              {"resultCode", resultCode.toStdString()},
                              {"statusCode", resultCode == QLatin1String("0") ? "0000" : "2001"},
                              {"message", resultCode == QLatin1String("0") ? "Approved" : "Declined"},
                              {"detailedMessage", resultCode == QLatin1String("0") ? "Approved" : "Card declined"}};
    for (const auto& [key, value] : members.items()) out[key] = value;
    return QByteArray::fromStdString(out.dump());
}

std::optional<FakeOrderServer::Answer> FakeSpinProxy::handle(const FakeOrderServer::Request& request)
{
    // Malformed text does not throw; it gives a value that is no object, which the checks below
    // report.
    const auto body = OJson::parse(request.body.toStdString(), nullptr, false);
    if (request.method != "POST") problems.append(QStringLiteral("method ") + QString::fromLatin1(request.method));
    if (!request.rawPath.startsWith("/spin/v1/payment/"))
        problems.append(QStringLiteral("path ") + QString::fromLatin1(request.rawPath));
    if (!request.header("content-type").startsWith("application/json")) problems.append(QStringLiteral("content type"));
    if (!request.hasHeader("branch_id")) problems.append(QStringLiteral("no branch_id"));
    if (!body.is_object() || !body.contains("tpn")) {
        problems.append(QStringLiteral("body ") + QString::fromUtf8(request.body));
    } else {
        // Both keys may be absent; they are checked just when present.
        for (const char* key : {"amount", "tip"})
            if (body.contains(key) && !digits(body[key]))
                problems.append(
                    QStringLiteral("%1 is not digits: %2").arg(key, QString::fromStdString(body[key].dump())));
    }
    // A body that is no object is stored as null, so seen still has one entry for each request.
    seen.append({request.rawPath, request.header("branch_id"), body.is_object() ? body : OJson()});
    // Comes before the script, so a silent request uses up no scripted answer.
    if (silent) return Answer::hang();
    if (!script.isEmpty()) return script.takeFirst();
    const std::string reference = body.is_object() ? body.value("referenceNumber", std::string()) : std::string();
    // The amounts are fixed whatever was asked: 10 plus a tip of 1.5 makes 11.5, with the tax of
    // 0.25 not added. Of the request, the reference alone comes back, as referenceId.
    return Answer::json(
        200,
        answer(QStringLiteral("0"),
               {{"amounts",
                 {{"totalAmount", 11.5}, {"amount", 10}, {"tipAmount", 1.5}, {"feeAmount", 0}, {"taxAmount", 0.25}}},
                {"cardData",
                 {{"cardType", "Visa"},
                  {"entryType", "Chip"},
                  {"last4", "1111"},
                  {"first4", "4111"},
                  {"bin", "411111"},
                  {"expirationDate", "1228"},
                  {"name", "JANE%20DOE"}}},
                {"paymentType", "Credit"},
                {"transactionType", "Sale"},
                {"referenceId", reference},
                {"authCode", "AUTH9"},
                {"transactionNumber", "77"}}));
}
