/*
 * Keeps a WebSocket open to the order server and passes its events to registered handlers. start()
 * leads to connectTo(), openSocket() and attach(); lost connections come back through
 * handleDisconnect() and a growing reconnect delay, with a watchdog behind both. Incoming text
 * goes through _decodeMessage() to dispatch(), which calls the handler list for the event's type.
 * All of this shares one ChannelState, whose generation number lets a coroutine that wakes late
 * see that a newer attempt has replaced it.
 */
#include "providers/udp_event_manager.h"
#include "utils/bounded_text.h"
#include "utils/test_hosts.h"

#include <array>
#include <variant>
#include <vector>

#include <QDebug>
#include <QNetworkRequest>
#include <QPointer>
#include <QSet>
#include <QWebSocket>

#include "local_storage/device_policy.h"
#include "local_storage/local_storage.h"
#include "models/general/menu/menu_item.h"
#include "providers/event_channel_status.h"
#include "providers/event_clock.h"
#include "providers/event_sounds.h"
#include "services/events/event_frame.h"
#include "services/http/client/http_client.h"
#include "services/http/client/network_guard.h"
#include "services/http/client/query.h"
#include "services/http/order_server.h"
#include "services/orvo/log_service.h"
#include "services/orvo/order_server_mode.h"

namespace {

using HandlerId = UdpEventManager::HandlerId;

// The values index ChannelState::lists, and KindCount gives that array its size, so a new kind
// goes before it.
enum Kind {
    UpdateOrder,
    AnOrderSomewhereUpdated,
    ReturnHome,
    UpdateFloorPlan,
    UpdateBarPlan,
    UpdateOnlineOrder,
    UpdateMenuItem,
    NotificationUpdate,
    SecondaryScreen,
    ReloadData,
    KindCount
};

using AnyHandler =
    std::variant<UdpEventManager::Handler, UdpEventManager::TextHandler, UdpEventManager::MenuItemHandler>;

struct Entry {
    HandlerId id = 0;
    const QObject* ownerKey = nullptr;  // still comparable once the owner is being destroyed
    QPointer<QObject> owner;
    AnyHandler handler;
};

// walk() compares the version before and after a handler call to notice that the list was changed
// under it.
struct HandlerList {
    std::vector<Entry> entries;
    quint64 version = 0;  // changes at every add and remove
};

// The listening on one open socket. Qt reports one lost connection twice (errorOccurred, then
// disconnected): `ended` makes the first report the only one.
struct Subscription {
    QList<QMetaObject::Connection> connections;
    std::shared_ptr<EventTimer> ping;
    bool ended = false;

    void cancel()
    {
        // Disconnecting first means that closing the socket afterwards no longer reaches this
        // subscription's handlers.
        for (const auto& c : connections) QObject::disconnect(c);
        connections.clear();
        ping.reset();
    }
};

// A WebSocket whose handshake is under way.
struct Handshake {
    QPointer<QWebSocket> socket;
    std::shared_ptr<EventLatch> latch = std::make_shared<EventLatch>();
    QString error;
};

// The values a handshake's latch is set to, and so what openSocket() gets from its wait.
enum Outcome { Failed = 0, Opened = 1 };

// The socket's failure signal (named errorOccurred from Qt 6.5 on).
const auto kSocketError = QOverload<QAbstractSocket::SocketError>::of(&QWebSocket::error);

struct ChannelState {
    bool dead = false;  // replaced by resetForTesting: its timers and coroutines stand down
    // Raised for each new connection attempt, and also by reconnect() and by the watchdog when
    // they give up on the current one.
    quint64 generation = 0;
    // The generation of the attempt under way, empty when there is none. While it is set, start()
    // and the reconnect scheduling stand back.
    std::optional<quint64> pending;
    std::optional<qint64> connectStart;
    // Seconds to wait before the next reconnect; see scheduleReconnect().
    int delay = 1;
    QPointer<QWebSocket> socket;
    std::shared_ptr<Subscription> subscription;
    std::optional<QUrl> socketUrl;
    std::shared_ptr<EventTimer> reconnectTimer;
    std::shared_ptr<EventTimer> watchdog;
    std::shared_ptr<Handshake> handshake;
    std::shared_ptr<EventClock> clock = EventClock::system();
    // The outer optional tells whether loading was tried, the inner one whether there is a key. A
    // missing key is therefore remembered too, and the load runs once per state.
    std::optional<std::optional<QByteArray>> key;  // loaded at first use
    bool keyReported = false;
    std::array<HandlerList, KindCount> lists;
    // Starts at 1 because add() returns 0 when it refuses a handler.
    HandlerId nextId = 1;
    QSet<const QObject*> watchedOwners;
    std::unique_ptr<QObject> context = std::make_unique<QObject>();  // ends the owner watches with the state
    // Holds the floor plan timers until they fire; each takes itself out of the list when it does.
    std::vector<std::shared_ptr<EventTimer>> delayedCalls;
};

using StatePtr = std::shared_ptr<ChannelState>;

StatePtr& state()
{
    static StatePtr s = std::make_shared<ChannelState>();
    return s;
}

void logInfo(const QString& line)
{
    LogService::info(line);
}
void logError(const QString& line)
{
    LogService::error(line);
}

bool channelWanted()
{
    // Without an order server or a branch id the channel stays down, and the reconnect and
    // watchdog paths check this again each time.
    return hasOrderServer() && !LocalStorage::branchId().isEmpty();
}

const std::optional<QByteArray>& channelKey(ChannelState& s)
{
    if (!s.key) s.key = eventframe::loadDeployedKey();
    return *s.key;
}

bool isOpen(const ChannelState& s)
{
    return s.socket && s.socket->state() == QAbstractSocket::ConnectedState;
}

bool timerActive(const std::shared_ptr<EventTimer>& t)
{
    return t && t->isActive();
}

void cancelReconnectTimer(ChannelState& s)
{
    if (s.reconnectTimer) s.reconnectTimer->cancel();
    s.reconnectTimer.reset();
}

// Ends a handshake. With `force` false, after a successful open, it only lets go of the state's
// reference. With `force` true it also aborts the socket and wakes openSocket(). The handshake is
// passed by value so that it outlives the reset of s.handshake.
void closeHandshake(ChannelState& s, std::shared_ptr<Handshake> h, bool force)
{
    if (!h) return;
    if (s.handshake == h) s.handshake.reset();
    if (!force) return;
    // Filled in before the abort, because the socket's own signals write an error only when none
    // is set. An earlier, more exact reason is kept.
    if (h->error.isEmpty()) h->error = QStringLiteral("handshake aborted");
    if (h->socket) h->socket->abort();
    h->latch->set(Failed);  // an abort while the TCP connect runs reports nothing
}

void abortHandshake(ChannelState& s)
{
    closeHandshake(s, s.handshake, true);
}

void ensureWatchdog(const StatePtr& s);
void scheduleReconnect(const StatePtr& s);

void scheduleReconnectIfUnconnected(const StatePtr& s)
{
    // An open socket, an attempt under way or a running timer already takes care of the
    // connection, so a second timer is not started.
    if (isOpen(*s) || s->pending || timerActive(s->reconnectTimer)) return;
    scheduleReconnect(s);
}

QCoro::Task<> disposeSocket(StatePtr s)
{
    // Socket and subscription are taken out of the state before the first wait, so a second call
    // meanwhile finds nothing to close.
    QPointer<QWebSocket> socket = std::exchange(s->socket, nullptr);
    if (auto sub = std::exchange(s->subscription, nullptr)) {
        // Marked as ended first, so that this deliberate close is not reported as a lost
        // connection and does not schedule a reconnect.
        sub->ended = true;
        sub->cancel();
    }
    s->socketUrl.reset();
    if (!socket) co_return;
    if (socket->state() != QAbstractSocket::UnconnectedState) {
        auto latch = std::make_shared<EventLatch>();
        QObject::connect(socket, &QWebSocket::disconnected, socket, [latch] { latch->set(1); });
        // Waits for the closing handshake only up to the limit; a server that does not answer is
        // cut off by the abort below.
        auto limit = s->clock->start("close", UdpEventManager::kCloseLimitMs, false, [latch] { latch->set(0); });
        socket->close();
        // The socket may already be down when close() returns, so the latch is set here without
        // relying on the signal.
        if (socket->state() == QAbstractSocket::UnconnectedState) latch->set(1);
        co_await latch->wait();
        // The socket is held by a QPointer because it can be destroyed during the wait.
        if (socket && socket->state() != QAbstractSocket::UnconnectedState) socket->abort();
    }
    if (socket) socket->deleteLater();
}

// Opens a socket and returns it connected, or throws with the reason. The socket has no parent:
// this function deletes it on failure, and on success the caller takes it over.
QCoro::Task<QWebSocket*> openSocket(StatePtr s, QUrl url)
{
    abortHandshake(*s);
    auto h = std::make_shared<Handshake>();
    auto* socket = new QWebSocket();
    // An oversized message is refused as it arrives (Qt closes the connection), not buffered.
    socket->setMaxAllowedIncomingMessageSize(quint64(eventframe::kMaxFrameBytes));
    socket->setMaxAllowedIncomingFrameSize(quint64(eventframe::kMaxFrameBytes));
    h->socket = socket;
    // The state holds the handshake so that abortHandshake() can end it from outside while this
    // coroutine waits. The signal handlers hold only weak references to it.
    s->handshake = h;
    auto timedOut = std::make_shared<bool>(false);
    const std::weak_ptr<Handshake> weak = h;
    const QList<QMetaObject::Connection> watch{
        QObject::connect(socket, &QWebSocket::connected, socket,
                         [weak] {
                             if (auto hs = weak.lock()) hs->latch->set(Opened);
                         }),
        QObject::connect(socket, kSocketError, socket,
                         [weak, socket] {
                             if (auto hs = weak.lock()) {
                                 if (hs->error.isEmpty()) hs->error = socket->errorString();
                                 hs->latch->set(Failed);
                             }
                         }),
        QObject::connect(socket, &QWebSocket::disconnected, socket,
                         [weak, socket] {
                             if (auto hs = weak.lock()) {
                                 if (hs->error.isEmpty()) hs->error = socket->errorString();
                                 hs->latch->set(Failed);
                             }
                         }),
    };
    // The flag is set before the handshake is closed, so the coroutine reports a timeout and not
    // the abort that follows from it.
    auto limit = s->clock->start("handshake", UdpEventManager::kHandshakeLimitMs, false, [s, weak, timedOut] {
        *timedOut = true;
        logError(QStringLiteral("WebSocket connection timed out after 10s, aborting handshake"));
        closeHandshake(*s, weak.lock(), true);
    });
    // A refused or invalid address sets the latch directly. The wait below then ends without the
    // socket having been opened.
    if (!networkguard::admit(QStringLiteral("event channel"))) {
        h->error = networkguard::refusalText();
        h->latch->set(Failed);
    } else if (url.isValid() && !url.host().isEmpty()) {
        socket->open(QNetworkRequest(testhosts::dialled(url)));
    } else {
        h->error = QStringLiteral("not a valid server address");
        h->latch->set(Failed);
    }
    const int outcome = co_await h->latch->wait();
    limit->cancel();
    // The handshake's own signal handlers are removed before the socket is returned, since
    // attach() connects a new set for the open connection.
    for (const auto& c : watch) QObject::disconnect(c);
    const QString timeout = QStringLiteral("WebSocket connection timed out after 10s");
    // The flag is checked as well as the outcome: a socket that the time limit has already aborted
    // must not be handed on as open.
    if (outcome == Opened && !*timedOut) {
        closeHandshake(*s, h, false);
        co_return socket;
    }
    closeHandshake(*s, h, true);
    socket->deleteLater();
    throw std::runtime_error((*timedOut            ? timeout
                              : h->error.isEmpty() ? QStringLiteral("connection failed")
                                                   : h->error)
                                 .toStdString());
}

void handleDisconnect(const StatePtr& s, quint64 generation, const QString& reason)
{
    // Ignores reports from a connection that has been replaced. If the socket came from generation
    // 5 and the state is now at 7, nothing is touched.
    if (s->dead || generation != s->generation) return;  // a superseded socket
    s->pending.reset();
    s->connectStart.reset();
    s->socketUrl.reset();
    const QString line = QStringLiteral("WebSocket disconnected: ") + reason;
    qDebug().noquote() << line;
    logInfo(line);
    // A QCoro task runs at once up to its first wait, so the state's socket is already cleared
    // when the reconnect is scheduled. The closing itself goes on in the background.
    detachTask(disposeSocket(s), "WebSocket close");
    scheduleReconnect(s);
}

// Makes an opened socket the current one: resets the reconnect delay, starts the pings and
// connects the message and failure signals. The caller has checked the generation just before.
void attach(const StatePtr& s, QWebSocket* socket, const QUrl& url, quint64 generation)
{
    s->socket = socket;
    s->socketUrl = url;
    s->delay = 1;
    auto sub = std::make_shared<Subscription>();
    const QPointer<QWebSocket> guard(socket);
    // Qt has no automatic ping.
    sub->ping = s->clock->start("ping", UdpEventManager::kPingMs, true, [guard] {
        if (guard) guard->ping();
    });
    const std::weak_ptr<Subscription> weakSub = sub;
    // The common end for both failure signals. It holds the subscription weakly and marks it as
    // ended before anything else, so the second signal for the same loss returns early.
    auto end = [s, generation, weakSub](const QString& reason) {
        auto live = weakSub.lock();
        if (!live || live->ended) return;
        live->ended = true;
        live->cancel();
        handleDisconnect(s, generation, reason);
    };
    sub->connections = {
        QObject::connect(socket, &QWebSocket::textMessageReceived, socket,
                         [](const QString& text) { UdpEventManager::_decodeMessage(text); }),
        QObject::connect(socket, kSocketError, socket,
                         [end, guard] { end(QStringLiteral("error: ") + (guard ? guard->errorString() : QString())); }),
        QObject::connect(socket, &QWebSocket::disconnected, socket, [end] { end(QStringLiteral("closed")); }),
    };
    // Stored before the state check below, because a socket that has already closed goes through
    // handleDisconnect() and disposeSocket(), which expects to find the subscription here.
    s->subscription = sub;
    const QString line = QStringLiteral("WebSocket connected ") + url.toString();
    qDebug().noquote() << line;
    logInfo(line);
    // It may have closed while this attempt was resuming.
    if (socket->state() != QAbstractSocket::ConnectedState) end(QStringLiteral("closed"));
}

// Runs one connection attempt from closing the old socket to attaching the new one. A failure is
// logged and not thrown, and the last line arranges the next try.
QCoro::Task<> connectTo(StatePtr s, QUrl url)
{
    cancelReconnectTimer(*s);
    abortHandshake(*s);
    // The attempt keeps its own number, so that after each wait it can compare it with the
    // state's.
    const quint64 generation = ++s->generation;
    s->pending = generation;
    // The time is taken before the old socket is closed, so the watchdog's stall limit covers that
    // wait too.
    s->connectStart = s->clock->nowMs();
    auto dispose = disposeSocket(s);
    co_await dispose;
    QWebSocket* socket = nullptr;
    try {
        auto open = openSocket(s, url);
        socket = co_await open;
    } catch (const std::exception& e) {
        // Each attempt is its own line: the log keeps one copy of a line a minute.
        const QString line =
            QStringLiteral("WebSocket connect failed: %1 (attempt %2)").arg(exceptionText(e)).arg(generation);
        qDebug().noquote() << line;
        logError(line);
    }
    if (socket) {
        // A newer attempt may have begun during the waits. This socket then belongs to nobody and
        // is dropped here.
        if (s->dead || s->generation != generation) {
            socket->abort();
            socket->deleteLater();
        } else {
            attach(s, socket, url, generation);
        }
    }
    // Clears only its own mark. If attempt 5 is overtaken by reconnect(), the generation goes to 6
    // and the new attempt takes 7; when 5 wakes, pending is 7 and must stay.
    if (s->pending == generation) {
        s->pending.reset();
        s->connectStart.reset();
    }
    if (!s->dead) scheduleReconnectIfUnconnected(s);
}

QCoro::Task<> start(StatePtr s)
{
    // Comes before the checks, so a device that is not set up yet still gets the watchdog. It
    // opens the channel on a later tick, once the server and branch are there.
    ensureWatchdog(s);
    if (s->dead || !channelWanted()) co_return;
    if (!channelKey(*s)) {
        // The watchdog and the callers may come here often; the missing key is logged once per
        // state.
        if (!s->keyReported) {
            s->keyReported = true;
            logError(QStringLiteral("Event channel not started: no valid channel key is deployed (install the key file "
                                    "%1 or set %2)")
                         .arg(eventframe::deployedKeyPath(), QLatin1String(eventframe::kKeyEnvironment)));
        }
        co_return;
    }
    const QUrl url = UdpEventManager::endpointUrl();
    if (s->pending) co_return;
    // An open socket is left alone only if it goes to the present address. After a change of
    // server, connectTo() closes the old one and opens the new.
    if (isOpen(*s) && s->socketUrl == url) co_return;
    auto connecting = connectTo(s, url);
    co_await connecting;
}

void scheduleReconnect(const StatePtr& s)
{
    if (s->dead || !channelWanted() || !channelKey(*s) || timerActive(s->reconnectTimer)) return;
    const int n = s->delay;
    // Doubles up to 64 seconds: the waits are 1, 2, 4, 8, 16, 32 and 64, and then stay at 64
    // because 64 is not below 60. attach() and reconnect() set the delay back to 1.
    if (n < 60) s->delay *= 2;
    qDebug().noquote() << QStringLiteral("WebSocket reconnect in %1s").arg(n);
    // A weak reference, so that a waiting timer does not keep a replaced state alive.
    const std::weak_ptr<ChannelState> weak = s;
    s->reconnectTimer = s->clock->start("reconnect", n * 1000, false, [weak] {
        auto live = weak.lock();
        if (!live || live->dead) return;
        live->reconnectTimer.reset();
        detachTask(start(live), "WebSocket start");
    });
}

void onWatchdog(const StatePtr& s)
{
    if (s->dead || !channelWanted() || !channelKey(*s)) return;
    // No attempt under way: the watchdog steps in only if the socket is down and no reconnect
    // timer is left to bring it back.
    if (!s->pending) {
        if (!isOpen(*s) && !timerActive(s->reconnectTimer)) {
            logInfo(QStringLiteral("WebSocket watchdog: not connected, retrying"));
            detachTask(start(s), "WebSocket start");
        }
        return;
    }
    if (s->connectStart && s->clock->nowMs() - *s->connectStart > UdpEventManager::kStallMs) {
        logError(QStringLiteral("WebSocket connect stalled, resetting"));
        s->pending.reset();
        s->connectStart.reset();
        // The stalled coroutine may still wake later. With the generation raised and pending
        // cleared, it drops its socket and leaves the marks of the new attempt alone.
        ++s->generation;
        abortHandshake(*s);
        detachTask(start(s), "WebSocket start");
    }
}

void ensureWatchdog(const StatePtr& s)
{
    if (s->watchdog || s->dead) return;
    const std::weak_ptr<ChannelState> weak = s;
    s->watchdog = s->clock->start("watchdog", UdpEventManager::kWatchdogMs, true, [weak] {
        if (auto live = weak.lock()) onWatchdog(live);
    });
}

// ---- handlers

void removeOwner(const QObject* owner)
{
    auto& s = *state();
    // Forgotten here as well, so that a new object at the same address gets a watch of its own.
    s.watchedOwners.remove(owner);
    for (auto& list : s.lists) {
        // Compares the plain address, because the guarded pointer is already null when the
        // destroyed signal arrives. The address is not dereferenced.
        const auto removed = std::erase_if(list.entries, [owner](const Entry& e) { return e.ownerKey == owner; });
        if (removed) ++list.version;
    }
}

// Registers a handler and returns its id for remove(), or 0 without an owner. The handler lives
// until it is removed or its owner is destroyed.
HandlerId add(Kind kind, QObject* owner, AnyHandler handler)
{
    if (!owner) {
        qWarning("An event handler needs an owner; not added");
        return 0;
    }
    auto& s = *state();
    const HandlerId id = s.nextId++;
    auto& list = s.lists[kind];
    list.entries.push_back({id, owner, owner, std::move(handler)});
    ++list.version;
    // One watch per owner is enough, however many handlers it adds, since removeOwner() clears all
    // the lists.
    if (!s.watchedOwners.contains(owner)) {
        s.watchedOwners.insert(owner);
        QObject::connect(owner, &QObject::destroyed, s.context.get(), [owner] { removeOwner(owner); });
    }
    return id;
}

void remove(Kind kind, HandlerId id)
{
    auto& list = state()->lists[kind];
    const auto it = std::find_if(list.entries.begin(), list.entries.end(), [id](const Entry& e) { return e.id == id; });
    // An unknown id, including the 0 from a refused add, changes nothing and leaves the version
    // alone.
    if (it == list.entries.end()) return;
    list.entries.erase(it);
    ++list.version;
}

class ListChanged : public std::runtime_error {
public:
    ListChanged() : std::runtime_error("a handler list changed while its handlers were called") {}
};

// Calls the list's handlers in order. A handler that changes the list ends the walk.
template <class F, class... Args>
void walk(Kind kind, const Args&... args)
{
    // A copy of the shared pointer, not a reference: a handler that replaces the state would
    // otherwise leave `list` dangling.
    auto s = state();
    auto& list = s->lists[kind];
    const quint64 version = list.version;
    for (std::size_t i = 0; i < list.entries.size(); ++i) {
        const Entry entry = list.entries[i];  // the call may change the list
        // The entry must hold the type F, or std::get throws. The registry macros below fix the
        // type for each kind.
        if (entry.owner) std::get<F>(entry.handler)(args...);
        // Checked after every call, the last one included. With handlers A, B and C, if B removes
        // itself, C is not called for this event and the exception ends up in _decodeMessage().
        if (s->dead || list.version != version) throw ListChanged();
    }
}

// Starts a delayed call for each floor plan handler. As each timer has its own copy of the entry,
// later changes to the list do not disturb it, unlike in walk().
void scheduleFloorPlan()
{
    auto s = state();
    for (const Entry& entry : s->lists[UpdateFloorPlan].entries) {
        // Lets the callback find its own timer, which does not exist yet when the lambda is built.
        // It is weak so that the timer and its callback do not keep each other alive.
        auto fired = std::make_shared<std::weak_ptr<EventTimer>>();
        const std::weak_ptr<ChannelState> weak = s;
        auto timer = s->clock->start("floor plan", UdpEventManager::kFloorPlanDelayMs, false, [weak, entry, fired] {
            auto live = weak.lock();
            if (!live || live->dead) return;
            std::erase_if(live->delayedCalls, [&](const auto& t) { return t == fired->lock(); });
            // Still called if removed meanwhile, never once its owner is gone.
            if (!entry.owner) return;
            // The timer fires outside _decodeMessage(), so a handler's exception has to be caught
            // here.
            try {
                std::get<UdpEventManager::Handler>(entry.handler)();
            } catch (const std::exception& e) {
                qDebug().noquote() << QStringLiteral("WebSocket message decode failed: ") + exceptionText(e);
            }
        });
        *fired = timer;
        s->delayedCalls.push_back(std::move(timer));
    }
}

// Turns the event's data into a menu item; text that is not a JSON object, or does not convert,
// gives none and the event is dropped.
std::optional<MenuItem> readMenuItem(const QString& data)
{
    try {
        const QByteArray bytes = data.toUtf8();
        const Json json = Json::parse(bytes.constData(), bytes.constData() + bytes.size());
        if (!json.is_object()) return std::nullopt;
        return MenuItem::fromJson(json);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// Chooses the handler list by the event's type; an unknown type is ignored. Some types count only
// when this device is among the targets, the others go to the handlers whatever the targets are.
void dispatch(const UDPNotification& event, const QString& data)
{
    using H = UdpEventManager::Handler;
    using T = UdpEventManager::TextHandler;
    const QString& kind = event.UpdateType;
    const bool forThisDevice = event.Targets.contains(LocalStorage::deviceId());
    if (kind == QLatin1String("ORIGIN_ORDER_UPDATE")) {
        walk<H>(UpdateOnlineOrder);
    } else if (kind == QLatin1String("FLOORPLAN")) {
        scheduleFloorPlan();
    } else if (kind == QLatin1String("BARPLAN")) {
        walk<H>(UpdateBarPlan);
    } else if (kind == QLatin1String("REMOVED_FROM_ORDER")) {
        if (forThisDevice) walk<H>(ReturnHome);
    } else if (kind == QLatin1String("ORDER")) {
        // An order update without data is dropped, as the handlers take the order from the text.
        // ORDER_SAVED below passes its data on even when it is empty.
        if (forThisDevice && !data.isEmpty()) walk<T>(UpdateOrder, data);
    } else if (kind == QLatin1String("MENUITEM")) {
        if (const auto item = readMenuItem(data)) walk<UdpEventManager::MenuItemHandler>(UpdateMenuItem, *item);
    } else if (kind == QLatin1String("ORDER_SAVED")) {
        walk<T>(AnOrderSomewhereUpdated, data);
    } else if (kind == QLatin1String("ONLINE_ORDER")) {
        // The sound starts before the handlers run, so a handler that throws or changes its list
        // does not silence it.
        detachTask(EventSounds::playOOSound(), "Online-order sound");
        walk<H>(NotificationUpdate);
        walk<H>(UpdateOnlineOrder);
    } else if (kind == QLatin1String("QR_ORDER")) {
        detachTask(EventSounds::playQRSound(), "QR sound");
        walk<H>(NotificationUpdate);
    } else if (kind == QLatin1String("CUSTOM")) {
        // An event that does not say whether to beep does beep.
        if (event.Beep.value_or(true)) detachTask(EventSounds::playQRSound(), "QR sound");
        walk<H>(NotificationUpdate);
    } else if (kind == QLatin1String("NOTIFICATION_READ_UPDATE")) {
        walk<H>(NotificationUpdate);
    } else if (kind == QLatin1String("REQUEST_TO_CANCEL_CURRENT_PAYMENT") ||
               kind == QLatin1String("REQUEST_TO_REFETCH_ORDER")) {
        // Both requests share one list; the handler gets the type itself as text to tell them
        // apart.
        if (forThisDevice) walk<T>(SecondaryScreen, kind);
    } else if (kind == QLatin1String("POS_RELOAD")) {
        walk<H>(ReloadData);
    } else if (kind == QLatin1String("STOP_NOTIFICATION_SOUND")) {
        if (devicePolicy().stopsSoundOnRequest) EventSounds::stopOOSoundByEvent();
    }
}

}  // namespace

// ---- connection

QCoro::Task<> UdpEventManager::startWebSocket()
{
    return start(state());
}

// Drops whatever connection or attempt there is and starts afresh without the reconnect delay.
QCoro::Task<> UdpEventManager::reconnect()
{
    auto s = state();
    ensureWatchdog(s);
    logInfo(QStringLiteral("WebSocket forcing reconnect"));
    ++s->generation;
    cancelReconnectTimer(*s);
    s->delay = 1;
    // Has to be cleared before start(), which turns back while an attempt is marked as pending.
    s->pending.reset();
    s->connectStart.reset();
    abortHandshake(*s);
    // Disposing clears the state's socket, so start() does not take the old connection for a
    // usable one.
    auto dispose = disposeSocket(s);
    co_await dispose;
    auto again = start(s);
    co_await again;
}

QUrl UdpEventManager::endpointUrl()
{
    QString host = LocalStorage::serverIp().trimmed();
    if (host.isEmpty()) host = LocalStorage::kDefaultServerIp;
    QUrl url;
    url.setScheme(QStringLiteral("ws"));
    // A host that QUrl does not accept in strict mode leaves no usable URL; openSocket() reports
    // that as an invalid server address.
    url.setHost(host, QUrl::StrictMode);
    url.setPort(orderserver::resolvePort(kPort));
    url.setPath(QStringLiteral("/ws/") + http::pathSegment(LocalStorage::deviceId()), QUrl::StrictMode);
    return url;
}

bool UdpEventManager::isSocketOpen()
{
    return isOpen(*state());
}

bool EventChannelStatus::isKeyMissing()
{
    // False while the channel is not wanted at all, so a demo store reports no missing key. The
    // first call may load the key.
    return channelWanted() && !channelKey(*state());
}

QString EventChannelStatus::keyFilePath()
{
    return eventframe::deployedKeyPath();
}

// Decodes one message and dispatches it. Whatever std::exception comes from the decoding or from a
// handler stops here, since it must not pass through Qt's signal delivery; the connection stays
// up.
void UdpEventManager::_decodeMessage(const QString& text)
{
    auto s = state();
    try {
        const auto& key = channelKey(*s);
        if (!key) throw eventframe::DecodeError("no channel key");
        const UDPNotification event = eventframe::decodeFrame(text, *key);
        const QString data = eventframe::decodeData(event.Data);
        // Events of another company are dropped before a handler sees them.
        if (event.CompanyID != LocalStorage::companyId()) return;
        qDebug().noquote() << boundedText(event.UpdateType + ' ' + QStringList(event.Targets).join(QLatin1Char(',')) +
                                          ' ' + data);
        dispatch(event, data);
    } catch (const std::exception& e) {
        qDebug().noquote() << QStringLiteral("WebSocket message decode failed: ") + exceptionText(e) + '\n';
    }
}

// ---- handler registry

#define KV_EVENT_HANDLERS(AddName, RemoveName, kind, Type)                                 \
    UdpEventManager::HandlerId UdpEventManager::AddName(QObject* owner, Type handler)      \
    {                                                                                      \
        return add(kind, owner, AnyHandler(std::in_place_type<Type>, std::move(handler))); \
    }                                                                                      \
    void UdpEventManager::RemoveName(HandlerId id)                                         \
    {                                                                                      \
        remove(kind, id);                                                                  \
    }

// Each line defines an add and a remove method for one list. The type given here must be the one
// dispatch() or scheduleFloorPlan() asks for with that kind, or std::get throws when the event
// arrives.
KV_EVENT_HANDLERS(AddUpdateOrderEventHandler, RemoveUpdateOrderEventHandler, UpdateOrder, TextHandler)
KV_EVENT_HANDLERS(AddAnOrderSomewhereUpdatedEventHandler, RemoveAnOrderSomewhereUpdatedEventHandler,
                  AnOrderSomewhereUpdated, TextHandler)
KV_EVENT_HANDLERS(AddReturnHomeEventHandler, RemoveReturnHomeEventHandler, ReturnHome, Handler)
KV_EVENT_HANDLERS(AddUpdateFloorPlanEventHandler, RemoveUpdateFloorPlanEventHandler, UpdateFloorPlan, Handler)
KV_EVENT_HANDLERS(AddUpdateBarPlanEventHandler, RemoveUpdateBarPlanEventHandler, UpdateBarPlan, Handler)
KV_EVENT_HANDLERS(AddUpdateOnlineOrderEventHandler, RemoveUpdateOnlineOrderEventHandler, UpdateOnlineOrder, Handler)
KV_EVENT_HANDLERS(AddUpdateMenuItemEventHandler, RemoveUpdateMenuItemEventHandler, UpdateMenuItem, MenuItemHandler)
KV_EVENT_HANDLERS(AddNotificationUpdateEventHandler, RemoveNotificationUpdateEventHandler, NotificationUpdate, Handler)
KV_EVENT_HANDLERS(AddSecondaryScreenEventHandler, RemoveSecondaryScreenEventHandler, SecondaryScreen, TextHandler)
KV_EVENT_HANDLERS(addReloadDataEventHandler, removeReloadDataEventHandler, ReloadData, Handler)

#undef KV_EVENT_HANDLERS

// ---- sounds

QCoro::Task<> UdpEventManager::initAudio()
{
    return EventSounds::initAudio();
}

QCoro::Task<> UdpEventManager::syncOnlineOrderSoundSource(std::optional<QString> name)
{
    return EventSounds::syncOnlineOrderSoundSource(std::move(name));
}

void UdpEventManager::stopOONotificationSound()
{
    EventSounds::stopOONotificationSound();
}

// ---- tests

void UdpEventManager::setClock(std::shared_ptr<EventClock> clock)
{
    // Applies to timers started from now on; running ones stay with the clock that started them. A
    // null clock brings back the system clock.
    state()->clock = clock ? clock : EventClock::system();
}

quint64 UdpEventManager::generation()
{
    return state()->generation;
}

int UdpEventManager::handlerCount()
{
    int n = 0;
    for (const auto& list : state()->lists) n += int(list.entries.size());
    return n;
}

void UdpEventManager::resetForTesting()
{
    // The new state is in place before the old one is taken down, so anything that asks for
    // state() meanwhile gets the new one. The registered handlers go with the old state.
    auto old = std::exchange(state(), std::make_shared<ChannelState>());
    // Set before the aborts below: the signals and coroutines they wake check it, so they do not
    // schedule a reconnect for the old state.
    old->dead = true;
    cancelReconnectTimer(*old);
    if (old->watchdog) old->watchdog->cancel();
    abortHandshake(*old);
    if (old->socket) old->socket->abort();
    detachTask(disposeSocket(old), "WebSocket close");
}
