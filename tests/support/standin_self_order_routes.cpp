/*
 * Keeps a posted notification and sends it on as an event to the terminals it names, under the
 * same id the reply returns.
 */
#include "support/standin_order_server.h"

#include "services/orvo/data_service.h"
#include "support/event_frame_encoder.h"
#include "support/fake_event_channel.h"

StandinOrderServer::Reply StandinOrderServer::notified(const Json& body)
{
    // Refused before the append, so a refused body uses up no id.
    if (!body.is_object()) return {400, QByteArrayLiteral(R"({"message":"not a notification"})")};
    m_notifications.append(body);
    // The size after the append is the id: the first notification gets "1".
    const QString id = QString::number(m_notifications.size());
    QStringList targets;
    // Entries that are not strings are skipped.
    if (const auto ids = body.find("posIDs"); ids != body.end() && ids->is_array())
        for (const Json& t : *ids)
            if (t.is_string()) targets << QString::fromStdString(t.get<std::string>());
    const auto type = body.find("notificationType");
    const QString kind =
        type != body.end() && type->is_string() ? QString::fromStdString(type->get<std::string>()) : QString();
    m_events->sendEvent(eventframetest::eventRecord(DataService::demoCompanyId(), kind, id, targets));
    return {200, QByteArray::fromStdString(Json{{"id", id.toStdString()}}.dump())};
}
