#pragma once

// Listens for the handheld's command datagrams (see handheld_command.h) on a UDP multicast group
// for the whole run: bound once, no reconnection. Every datagram is handled on its own; one that
// cannot be read is dropped and the listener keeps listening.

#include <optional>

#include <QByteArray>
#include <QHostAddress>
#include <QObject>
#include <QString>

class QUdpSocket;
class ProviderContainer;

class MulticastCommandListener : public QObject {
    Q_OBJECT
public:
    struct Settings {
        QHostAddress group{QStringLiteral("239.255.255.255")};
        quint16 port = 5557;  // 0: a free port (tests)
        QHostAddress bindAddress{QHostAddress::AnyIPv4};
        QString interfaceName;          // the interface that joins the group; empty: the system's choice
        std::optional<QByteArray> key;  // none: the event channel's deployed key
    };

    MulticastCommandListener(ProviderContainer& container, Settings settings, QObject* parent = nullptr);
    ~MulticastCommandListener() override;

    // Binds and joins the group; false, with a log line, when there is no key or that failed.
    bool start();
    bool isListening() const;
    quint16 port() const;

signals:
    // A datagram was read and handled to its end (acted on, ignored or dropped).
    void datagramHandled();

private:
    void drain();

    ProviderContainer& m_container;
    Settings m_settings;
    QByteArray m_key;
    QUdpSocket* m_socket = nullptr;
};
