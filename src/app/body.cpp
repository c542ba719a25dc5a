/*
 * Fixes the device role for the run from the build flavor, shows that role's root window and
 * reacts to application-state and network changes. start() goes in order: store the mode, set the
 * device policy, build the root, let the caller prepare its container, start the window, show it.
 * The two reconnections are process-wide callbacks that other code installs through static
 * setters. The event channel's runs when the application becomes active or a lost connection
 * returns, the card reader's once after start().
 */
#include "app/body.h"

#include <QGuiApplication>
#include <QMetaEnum>
#include <QTimer>

#include "local_storage/device_policy.h"
#include "local_storage/local_storage.h"
#include "models/general/device/magtek_device.h"
#include "models/general/pos_terminal_setting/pos_terminal_setting.h"
#include "platform/network_watch.h"
#include "providers/config_sync.h"
#include "receipt_generator/printer_pool.h"
#include "route_config/landscape_pos_config/landscape_pos.h"
#include "route_config/portrait_kiosk_config/portrait_kiosk.h"
#include "route_config/portrait_pos_config/portrait_pos.h"
#include "route_config/tablet_order_config/tablet_order.h"
#include "ui/shared_widgets/status_alerts.h"
#include "ui/shell/role_window.h"
#include "utils/flavor_utils.h"
#include "utils/log_service.h"

namespace {

// A function-local static is built on first use, so a setter can run before a Body exists. An
// empty function means that nothing is installed.
std::function<void()>& reconnectEvents()
{
    static std::function<void()> f;
    return f;
}
std::function<void()>& reconnectReader()
{
    static std::function<void()> f;
    return f;
}

void reconnectEventChannel()
{
    // The check matters because calling an empty std::function throws std::bad_function_call.
    if (reconnectEvents()) reconnectEvents()();
}

// The lifecycle names the server's log has always carried.
QString stateName(Qt::ApplicationState state)
{
    switch (state) {
        case Qt::ApplicationActive:
            return QStringLiteral("AppLifecycleState.resumed");
        case Qt::ApplicationInactive:
            return QStringLiteral("AppLifecycleState.inactive");
        case Qt::ApplicationHidden:
            return QStringLiteral("AppLifecycleState.hidden");
        case Qt::ApplicationSuspended:
            return QStringLiteral("AppLifecycleState.paused");
    }
    // Reached only by a value outside the four cases, such as 3: valueToKey() has no key for it,
    // so the result is a null string.
    return QString::fromLatin1(QMetaEnum::fromType<Qt::ApplicationState>().valueToKey(state));
}

}  // namespace

void Body::setReconnectEventChannel(std::function<void()> reconnect)
{
    // Replaces the callback for the whole process, not for one Body; an empty function turns the
    // reconnection off.
    reconnectEvents() = std::move(reconnect);
}
void Body::setReconnectCardReader(std::function<void()> reconnect)
{
    reconnectReader() = std::move(reconnect);
}

Body::Body(ProviderContainer* container, QObject* parent) : QObject(parent), m_container(container) {}

Body::~Body()
{
    // The root window still exists here: m_root is destroyed after this body, and the child
    // objects, the network watch among them, after that.
    LogService::info(QStringLiteral("dispose called"));
}

std::unique_ptr<QWidget> Body::makeRoleRoot(Role role, ProviderContainer* container)
{
    switch (role) {
        case Role::Pos:
            return std::make_unique<LandscapePOS>(container);
        case Role::Kiosk:
            return std::make_unique<PortraitKiosk>(container);
        case Role::HandPos:
            return std::make_unique<PortraitPOS>(container);
        case Role::TabletOrder:
            return std::make_unique<TabletOrder>(container);
        case Role::None:
            break;
    }
    // A plain QWidget is no RoleWindow, so the casts in start() fail and it is shown without
    // `prepare` or a window start.
    auto empty = std::make_unique<QWidget>();
    empty->setObjectName(QStringLiteral("EmptyRoot"));
    return empty;
}

void Body::start(const std::function<void(ProviderContainer&)>& prepare)
{
    // The build flavor alone decides the role: whatever an earlier build stored is overwritten.
    LocalStorage::setPosMode(FlavorUtils::getMode());
    const QString mode = LocalStorage::posMode();
    LogService::info(QStringLiteral("build: LocalStorage.posMode = ") + mode);

    // Connected before the window exists, so state changes that showing it causes are logged too.
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, &Body::applicationStateChanged);
    // One pool for the process, whichever root started it first.
    if (!PrinterPool::instance()) PrinterPool::initPrinterPool();

    const Role role = roleFromMode(mode);
    // The core's static services behave as this role's device from here on.
    setDevicePolicy(DevicePolicy::forRole(role));
    m_root = makeRoleRoot(role, m_container);
    if (auto* window = qobject_cast<RoleWindow*>(m_root.get())) {
        if (prepare) prepare(window->container());
        // The kiosk keeps its configuration in step with the server every hour.
        if (role == Role::Kiosk) window->container().watch(dataHourlySyncProvider, this, [](const int&) {});
        window->start();
    }
    if (auto* window = qobject_cast<RoleWindow*>(m_root.get()))
        window->showOnScreen();
    else
        m_root->show();
    // After the first frame: the saved card reader, when the terminal uses one.
    QTimer::singleShot(0, this, &Body::reconnectCardReader);
}

void Body::watchConnectivity()
{
    // A second watch would report each change twice, with doubled alerts.
    if (m_networkWatch) return;
    m_networkWatch = new NetworkWatch(this);
    connect(m_networkWatch, &NetworkWatch::reachableChanged, this, [this](bool reachable) {
        // "ethernet" stands for any reachable network here; updateConnectionStatus() only looks
        // for "none".
        updateConnectionStatus(reachable ? QStringList{QStringLiteral("ethernet")}
                                         : QStringList{QStringLiteral("none")});
    });
}

void Body::applicationStateChanged(Qt::ApplicationState state)
{
    LogService::info(QStringLiteral("APP_STATE: ") + stateName(state));
    if (state == Qt::ApplicationActive) reconnectEventChannel();
}

void Body::updateConnectionStatus(const QStringList& kinds)
{
    // "none" wins even beside other kinds, while an empty list counts as connected. The sequence
    // none, ethernet, wifi gives one lost alert, one connected alert with a reconnection, then
    // nothing.
    if (kinds.contains(QStringLiteral("none"))) {
        m_connectionLost = true;
        FailedAlert::showOnTopLevel(QStringLiteral("No Internet Connection"));
        return;
    }
    if (m_connectionLost) {
        // Reported once per return of the connection: a later switch between two working
        // connections is no news to the user.
        m_connectionLost = false;
        SuccessfulAlert::showOnTopLevel(QStringLiteral("Internet Connected"));
        reconnectEventChannel();
    }
}

// Queued by start() with a zero timer, so the callback must be installed before the event loop
// gets to it; otherwise no attempt is made.
void Body::reconnectCardReader()
{
    const auto setting = LocalStorage::posTerminalSetting();
    if (!setting || setting->paymentSetting.terminalType != QLatin1String("magtek")) return;
    if (!LocalStorage::magtekDevice()) return;
    if (reconnectReader()) reconnectReader()();
}
