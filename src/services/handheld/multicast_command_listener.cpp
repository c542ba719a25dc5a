#include "services/handheld/multicast_command_listener.h"

#include <QDebug>
#include <QNetworkDatagram>
#include <QNetworkInterface>
#include <QPointer>
#include <QUdpSocket>

#include "platform/run_for.h"
#include "services/events/event_frame.h"
#include "services/handheld/handheld_command.h"
#include "utils/log_service.h"

namespace {

// The largest UDP payload there is.
constexpr qint64 kMaxDatagramBytes = 65507;

// The dispatcher is made before the first wait, while the window is certainly there.
QCoro::Task<> handle(HandheldCommandDispatcher dispatcher, QByteArray datagram, QByteArray key,
                     QPointer<MulticastCommandListener> listener)
{
    try {
        auto decoding = handheldcommand::decodeDatagram(std::move(datagram), std::move(key));
        Json command = co_await decoding;
        qDebug().noquote() << "received event";
        auto dispatching = dispatcher.dispatch(std::move(command));
        co_await dispatching;
    } catch (const eventframe::DecodeError&) {
        // Not a command of ours: dropped without a word, as any stray datagram on the group.
    }
    if (listener) emit listener->datagramHandled();
}

}  // namespace

MulticastCommandListener::MulticastCommandListener(ProviderContainer& container, Settings settings, QObject* parent)
    : QObject(parent), m_container(container), m_settings(std::move(settings))
{
}

MulticastCommandListener::~MulticastCommandListener() = default;

bool MulticastCommandListener::start()
{
    if (m_socket) return isListening();
    const std::optional<QByteArray> key = m_settings.key ? m_settings.key : eventframe::loadDeployedKey();
    if (!key || key->size() != eventframe::kKeyBytes) {
        LogService::error(QStringLiteral("handpos command listener off: no event channel key is deployed"));
        return false;
    }
    m_key = *key;
    m_socket = new QUdpSocket(this);
    if (!m_socket->bind(m_settings.bindAddress, m_settings.port,
                        QAbstractSocket::ShareAddress | QAbstractSocket::ReuseAddressHint)) {
        LogService::error(QStringLiteral("handpos command listener off: bind to port %1 failed: %2")
                              .arg(m_settings.port)
                              .arg(m_socket->errorString()));
        m_socket->close();
        return false;
    }
    const bool joined = m_settings.interfaceName.isEmpty()
                            ? m_socket->joinMulticastGroup(m_settings.group)
                            : m_socket->joinMulticastGroup(
                                  m_settings.group, QNetworkInterface::interfaceFromName(m_settings.interfaceName));
    if (!joined) {
        LogService::error(QStringLiteral("handpos command listener off: joining %1 failed: %2")
                              .arg(m_settings.group.toString(), m_socket->errorString()));
        m_socket->close();
        return false;
    }
    connect(m_socket, &QUdpSocket::readyRead, this, &MulticastCommandListener::drain);
    return true;
}

bool MulticastCommandListener::isListening() const
{
    return m_socket && m_socket->state() == QAbstractSocket::BoundState;
}

quint16 MulticastCommandListener::port() const
{
    return m_socket ? m_socket->localPort() : 0;
}

void MulticastCommandListener::drain()
{
    // One readyRead may stand for several datagrams: all of them are taken now.
    while (m_socket->hasPendingDatagrams()) {
        const QNetworkDatagram datagram = m_socket->receiveDatagram(kMaxDatagramBytes);
        if (!datagram.isValid()) break;
        // Each command runs on its own; a new one does not wait for the last.
        runFor(this, handle(HandheldCommandDispatcher(m_container), datagram.data(), m_key, this), {}, {},
               {.what = QStringLiteral("handpos command")});
    }
}
