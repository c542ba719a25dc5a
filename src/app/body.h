#pragma once

// The main window's root: fixes the device role for the run, shows the role's root window and
// owns the listeners that belong to no role (return to the foreground, network connectivity,
// the card reader's reconnection, the printer pool).

#include <functional>
#include <memory>

#include <QObject>
#include <QStringList>

#include "constants/role.h"

class NetworkWatch;
class ProviderContainer;
class QWidget;

class Body : public QObject {
    Q_OBJECT
public:
    // `container`: the process-wide container a host may hand in; none makes one per window.
    explicit Body(ProviderContainer* container = nullptr, QObject* parent = nullptr);
    ~Body() override;

    // Writes the build's role, builds and shows the role root for it. `prepare` gets the role
    // window's container before the first page opens (the program installs its event hooks there).
    void start(const std::function<void(ProviderContainer&)>& prepare = {});
    QWidget* root() const { return m_root.get(); }

    // Follows the system's network reachability from now on (the program calls it after the first
    // frame); the state at this call is taken as it is, only a later change is told.
    void watchConnectivity();

    // The network changed; `kinds` names the current connections ("wifi", "ethernet", "none").
    void updateConnectionStatus(const QStringList& kinds);
    bool connectionLost() const { return m_connectionLost; }
    // The program went to or came back from the background.
    void applicationStateChanged(Qt::ApplicationState state);

    // What the role's event channel reconnection is (installed by the program).
    static void setReconnectEventChannel(std::function<void()> reconnect);
    // The card reader's reconnection (installed by the card-reader service).
    static void setReconnectCardReader(std::function<void()> reconnect);

    // The root window of a role; no role gives an empty window.
    static std::unique_ptr<QWidget> makeRoleRoot(Role role, ProviderContainer* container);

private:
    void reconnectCardReader();

    ProviderContainer* m_container;
    std::unique_ptr<QWidget> m_root;
    bool m_connectionLost = false;
    NetworkWatch* m_networkWatch = nullptr;
};
