/*
 * Asks a remote service whether a branch takes promotion codes and reduces the outcome to yes or
 * no. The host is shared by the whole process, and check reads it at each call, so setHost must
 * run before the check it is meant for.
 */
#include "services/http/api_service/promotion_api/promotion_code_available.h"

#include <QUrl>

#include "build_settings.h"
#include "services/http/client/http_client.h"
#include "utils/log_service.h"
#include "utils/translator.h"

namespace {
QString& hostRef()
{
    // Filled from the build setting on first use only.
    static QString host = QString::fromLatin1(buildPromotionUrl());
    return host;
}
QString segment(const QString& text)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(text));
}
}  // namespace

void PromotionCodeAvailable::setHost(QString host)
{
    hostRef() = std::move(host);
}
QString PromotionCodeAvailable::host()
{
    return hostRef();
}

QString PromotionCodeAvailable::noServiceMessage()
{
    return Translator::tr(QStringLiteral("promotion.noService"));
}

QCoro::Task<bool> PromotionCodeAvailable::check(QString companyId, QString branchId)
{
    if (hostRef().isEmpty()) {
        LogService::info(noServiceMessage());
        co_return false;
    }
    // The ids come from the settings: each stays one path segment.
    HttpRequest r = HttpRequest::get(hostRef() + QStringLiteral("/online-order/promotion/codeAvailable/") +
                                     segment(companyId) + QLatin1Char('/') + segment(branchId));
    try {
        auto sending = HttpClient().send(std::move(r));
        const HttpResponse answer = co_await sending;
        // Surrounding whitespace is ignored, but the rest must match exactly: "true" with a line
        // break passes, "True" does not.
        co_return answer.status == 200 && answer.body.trimmed() == "true";
    } catch (const std::exception&) {
        co_return false;
    }
}
