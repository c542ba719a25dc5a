/*
 * Posts a receipt request for one order to a host chosen by build flavor. send is a thin wrapper
 * that drops the result of sendChecked, where the branch check, the timeouts and the error
 * handling are. The hosts are process-wide, so setHosts affects the requests built after it.
 */
#include "services/http/api_service/send_e_receipt/send_e_receipt.h"

#include <nlohmann/json.hpp>

#include <QDebug>

#include "services/http/client/http_client.h"
#include "services/http/client/http_environment.h"
#include "utils/flavor_utils.h"

namespace {
QString& uatHost()
{
    static QString host = QStringLiteral("https://api.uat.brevano.cloud");
    return host;
}
QString& productionHost()
{
    static QString host = QStringLiteral("https://receipt.brevano.cloud");
    return host;
}
}  // namespace

void SendEReceipt::setHosts(QString uat, QString production)
{
    uatHost() = std::move(uat);
    productionHost() = std::move(production);
}

QString SendEReceipt::endpoint()
{
    // The two flavors differ in path as well as host: the UAT one has an extra /receipt in front.
    return FlavorUtils::isUAT() ? uatHost() + QStringLiteral("/receipt/api/receipt/send")
                                : productionHost() + QStringLiteral("/api/receipt/send");
}

QString SendEReceipt::cleanDestination(const QString& destination, const QString& sendType)
{
    // Any type other than exactly "email" is treated as a phone number.
    if (sendType == QLatin1String("email")) return destination;
    QString out = destination;
    // Only these three characters go: "(555) 123-4567" becomes "555 1234567", with its space kept.
    out.remove(u'-').remove(u'(').remove(u')');
    return out;
}

QCoro::Task<> SendEReceipt::send(QString destination, QString sendType, QString orderId)
{
    // the guest asked for it; the callers do not wait and nothing is shown
    auto sending = sendChecked(std::move(destination), std::move(sendType), std::move(orderId), 0);
    co_await sending;
}

QCoro::Task<bool> SendEReceipt::sendChecked(QString destination, QString sendType, QString orderId, int timeoutMs)
{
    // Checked first, so without a branch no request is built.
    const auto branchId = HttpEnvironment::current().branchId();
    if (!branchId) {
        qDebug() << "e-receipt not sent: no branch stored";
        co_return false;
    }
    HttpRequest r = HttpRequest::post(endpoint());
    if (timeoutMs > 0) {
        // The same limit is set separately for connecting, sending and receiving.
        r.connectTimeoutMs = timeoutMs;
        r.sendTimeoutMs = timeoutMs;
        r.receiveTimeoutMs = timeoutMs;
    }
    r.json(Json{{"branchID", branchId->toStdString()},
                {"orderID", orderId.toStdString()},
                {"sendType", sendType.toStdString()},
                {"destination", cleanDestination(destination, sendType).toStdString()}});
    try {
        co_await HttpClient().send(std::move(r));
        // Reached whenever send does not throw; the answer itself is not inspected.
        co_return true;
    } catch (...) {
        co_return false;
    }
}
