/*
 * Turns incoming JSON text into route data, keeps the newest value that could be read and signals
 * it. Bytes from a device are gathered until a line is complete and then go the same way as text
 * handed in directly: parse, check, store, signal. Bad input is logged and dropped.
 */
#include "services/secondary_screen/secondary_display_receiver.h"

#include <QIODevice>

#include "utils/log_service.h"

const StateProvider<std::shared_ptr<SecondaryDisplayReceiver>> secondaryDisplayReceiverProvider(
    QStringLiteral("secondaryDisplayReceiverProvider"),
    [](Ref&) -> std::shared_ptr<SecondaryDisplayReceiver> { return std::make_shared<SecondaryDisplayReceiver>(); });

bool SecondaryDisplayReceiver::deliver(const QString& jsonText)
{
    const Json value = Json::parse(jsonText.toStdString(), nullptr, false);
    if (value.is_discarded()) {
        LogService::error(QStringLiteral("secondary display: route data that is no JSON was dropped"));
        return false;
    }
    return deliverValue(value);
}

bool SecondaryDisplayReceiver::deliverValue(const Json& value)
{
    if (!value.is_object() || !value.contains("routeName") || !value["routeName"].is_string()) {
        LogService::error(QStringLiteral("secondary display: route data without a route name was dropped"));
        return false;
    }
    try {
        // The assignment happens only once fromJson has returned, so a throw leaves the earlier
        // value in m_latest.
        m_latest = SecondaryScreenRouteData::fromJson(value);
    } catch (const std::exception& e) {
        LogService::error(QStringLiteral("secondary display: route data dropped: ") + QString::fromUtf8(e.what()));
        return false;
    }
    emit received(*m_latest);
    return true;
}

void SecondaryDisplayReceiver::feedFrom(QIODevice* device)
{
    m_feed = device;
    connect(device, &QIODevice::readyRead, this, &SecondaryDisplayReceiver::readLines);
    // Bytes that arrived before the connect may raise no further readyRead, so they are read at
    // once.
    readLines();
}

void SecondaryDisplayReceiver::readLines()
{
    if (!m_feed) return;
    m_pending += m_feed->readAll();
    qsizetype end = 0;
    while ((end = m_pending.indexOf('\n')) >= 0) {
        const QByteArray line = m_pending.left(end).trimmed();
        // What follows the last newline stays for the next read: after "{A}\n{B" the value {A} is
        // delivered and "{B" waits for its end.
        m_pending.remove(0, end + 1);
        if (!line.isEmpty()) deliver(QString::fromUtf8(line));
    }
}
