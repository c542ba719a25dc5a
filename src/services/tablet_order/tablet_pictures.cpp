#include "services/tablet_order/tablet_pictures.h"

#include <memory>

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

#include <qcoronetworkreply.h>

#include "local_storage/local_storage.h"
#include "models/orvo/data/data.h"
#include "services/http/client/network_guard.h"
#include "utils/flavor_utils.h"
#include "utils/test_hosts.h"

namespace tablet_pictures {

QString logoUrl(const Data* data, const QString& file)
{
    if (!data || !data->company || !data->company->id) return {};
    return FlavorUtils::getLogoBaseUrl() + QLatin1Char('/') + *data->company->id + QLatin1Char('/') +
           LocalStorage::branchId() + QLatin1Char('/') + file;
}

QCoro::Task<std::optional<QByteArray>> fetch(QString url)
{
    // The demo has no network: its pictures are the assets, and nothing is even tried.
    if (url.isEmpty() || !networkguard::allowed()) co_return std::nullopt;
    if (!networkguard::admit(QStringLiteral("GET ") + QUrl(url).host())) co_return std::nullopt;
    const QUrl address = testhosts::dialled(QUrl(url));
    if (!address.isValid()) co_return std::nullopt;
    auto manager = std::make_shared<QNetworkAccessManager>();
    QNetworkRequest request(address);
    request.setTransferTimeout(15000);
    std::unique_ptr<QNetworkReply> reply(manager->get(request));
    co_await reply.get();  // unguarded: not a member; a free function; the reply and manager are its own
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (reply->error() != QNetworkReply::NoError || status < 200 || status >= 300) co_return std::nullopt;
    co_return reply->readAll();
}

}  // namespace tablet_pictures
