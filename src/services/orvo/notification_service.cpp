/*
 * Calls staff to a table and reads or marks this terminal's notifications. The staff call posts
 * its own JSON through a plain client, because it treats a 200 with an id, another accepted status
 * and a failure differently. Listing and marking go through `ApiService` and
 * `servicefallback::orFallback`, which supplies an empty list or false instead. `callRefusal` and
 * `listsNotifications` are questions for the caller to ask first; the requests themselves do not
 * ask them.
 */
#include "services/orvo/notification_service.h"

#include "services/http/client/http_environment.h"

#include <stdexcept>

#include "local_storage/local_storage.h"
#include "models/general/branch/branch.h"
#include "platform/ui_feedback.h"
#include "services/http/api_service/api_service.h"
#include "services/http/api_service/notification_api/notification_api.h"
#include "services/http/client/http_client.h"
#include "services/http/client/network_guard.h"
#include "services/http/interceptor/http_interceptor.h"
#include "services/http/order_server.h"
#include "services/orvo/order_server_mode.h"
#include "services/orvo/service_fallback.h"
#include "utils/bounded_text.h"
#include "utils/log_service.h"
#include "utils/translator.h"

std::optional<QString> NotificationService::callRefusal()
{
    if (networkguard::allowed()) return std::nullopt;
    return networkguard::refusalText();
}

QCoro::Task<QString> NotificationService::sendNotificationToPOS(UiFeedback& ui, QString description, QString tableName)
{
    Json posIds = Json::array();
    // With no terminals stored the array stays empty and the request still goes out.
    for (const QString& id : LocalStorage::notifierPOSs()) posIds.push_back(id.toStdString());
    const Json body{{"title", ("Table " + tableName).toStdString()},
                    {"description", description.toStdString()},
                    {"orderID", nullptr},
                    {"playSound", true},
                    {"posIDs", posIds},
                    {"notificationType", ""}};
    auto client = callClient();
    HttpRequest request = HttpRequest::post(orderserver::baseUrl(orderserver::kOrderPort) + "/v2/notification");
    request.json(body);
    // The server tells the terminal by its id, as on every other order-server call.
    request.header("pos_id", HttpEnvironment::deviceId().toUtf8());
    // What the server or the client said goes to the log; the user reads the failure text.
    QString failure = Translator::tr(QStringLiteral("failure.serverUnreachable"));
    QString said;
    try {
        const HttpResponse response = co_await client->send(std::move(request));
        // Only 2xx answers get this far. A 202 with the body "queued" shows "queued" and returns
        // an empty text, with no exception.
        if (response.status != 200) {
            ui.showMessage(boundedText(QString::fromUtf8(response.body)));
            co_return QString();
        }
        const Json answer = response.decoded();
        // The id may be a text or a whole number: 57 comes back as "57". An id of another kind,
        // such as null, falls through to the failure below.
        if (answer.is_object() && answer.contains("id")) {
            const Json& id = answer["id"];
            if (id.is_string()) co_return QString::fromStdString(id.get<std::string>());
            if (id.is_number_integer()) co_return QString::number(id.get<qint64>());
        }
        said = QStringLiteral("an answer without the notification's id");
    } catch (const HttpError& e) {
        // The response can be absent, as when no connection was made, so it is tested before its
        // body is read; the error's own message then goes to the log.
        failure = failureTextFor(e);
        said = e.response() && !e.response()->body.isEmpty() ? boundedText(QString::fromUtf8(e.response()->body))
                                                             : e.message();
    } catch (const std::exception& e) {
        said = exceptionText(e);
    }
    // Each failing road ends here, including an answer without a usable id. The message is shown
    // before the throw, so the caller need not show it again.
    LogService::info(QStringLiteral("staff call failed: ") + said);
    ui.showMessage(failure);
    throw std::runtime_error("The notification could not be sent");
}

std::shared_ptr<HttpClient> NotificationService::callClient()
{
    // No interceptor is added, which is why `sendNotificationToPOS` sets the `pos_id` header
    // itself.
    return orderserver::classWideClient(QStringLiteral("staff call"), [] {
        HttpClientOptions o;
        o.defaultTimeoutMs = orderserver::kDefaultTimeoutMs;
        return std::make_shared<HttpClient>(o);
    });
}

bool NotificationService::listsNotifications()
{
    const auto branch = LocalStorage::branch();
    // A stored branch alone is not enough; its `id` must be set too.
    return hasOrderServer() && branch && branch->id;
}

QCoro::Task<QList<PosNotification>> NotificationService::getNotifications(bool readNotification)
{
    return servicefallback::orFallback(ApiService().notification().getNotifications(readNotification),
                                       QList<PosNotification>(), QStringLiteral("NotificationService: notifications"));
}

QCoro::Task<bool> NotificationService::markNotificationRead(QString notificationId)
{
    return servicefallback::orFallback(ApiService().notification().markRead(std::move(notificationId)), false,
                                       QStringLiteral("NotificationService: mark read"));
}
