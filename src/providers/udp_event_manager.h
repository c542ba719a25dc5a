#pragma once

#include <functional>
#include <memory>
#include <optional>

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QUrl>

#include <qcorotask.h>

struct MenuItem;
class EventClock;

// The order server's event channel: one WebSocket for the process ("ws://<serverIp>:5000/ws/
// <deviceId>"), kept open with pings, a watchdog and reconnects that back off from 1 s to 64 s.
// Each frame is decrypted with the deployed channel key (see event_frame.h), events of another
// company are dropped, and each event kind goes to the handlers that pages registered for it.
//
// Pages register a handler with themselves as owner and keep the returned id to remove it when
// they are torn down. A handler never outlives its owner: the handlers of a destroyed owner are
// removed, and a delayed call (the floor plan's) is skipped when the owner is gone. Handlers run
// on the UI thread in the order they were added; the same callback added twice runs twice.
class UdpEventManager {
public:
    using HandlerId = quint64;  // 0: nothing was added
    using Handler = std::function<void()>;
    using TextHandler = std::function<void(const QString&)>;
    using MenuItemHandler = std::function<void(const MenuItem&)>;

    static constexpr int kPort = 5000;
    static constexpr int kHandshakeLimitMs = 10000;
    static constexpr int kPingMs = 10000;
    static constexpr int kWatchdogMs = 15000;
    static constexpr int kStallMs = 25000;
    static constexpr int kCloseLimitMs = 2000;
    static constexpr int kFloorPlanDelayMs = 200;
    static constexpr int kMaxDelaySeconds = 64;

    // Makes sure the watchdog runs and opens the channel unless it is open for the current
    // address, a connect is under way, demo mode is on or no branch is stored.
    static QCoro::Task<> startWebSocket();
    // Drops any connection or attempt and connects again at once with the delay back at 1 s.
    static QCoro::Task<> reconnect();

    // "ORDER" for this device with data: the order's status.
    static HandlerId AddUpdateOrderEventHandler(QObject* owner, TextHandler handler);
    static void RemoveUpdateOrderEventHandler(HandlerId id);
    // "ORDER_SAVED": the saved order's identifier.
    static HandlerId AddAnOrderSomewhereUpdatedEventHandler(QObject* owner, TextHandler handler);
    static void RemoveAnOrderSomewhereUpdatedEventHandler(HandlerId id);
    // "REMOVED_FROM_ORDER" for this device.
    static HandlerId AddReturnHomeEventHandler(QObject* owner, Handler handler);
    static void RemoveReturnHomeEventHandler(HandlerId id);
    // "FLOORPLAN", called 200 ms after the event.
    static HandlerId AddUpdateFloorPlanEventHandler(QObject* owner, Handler handler);
    static void RemoveUpdateFloorPlanEventHandler(HandlerId id);
    // "BARPLAN".
    static HandlerId AddUpdateBarPlanEventHandler(QObject* owner, Handler handler);
    static void RemoveUpdateBarPlanEventHandler(HandlerId id);
    // "ORIGIN_ORDER_UPDATE" and "ONLINE_ORDER".
    static HandlerId AddUpdateOnlineOrderEventHandler(QObject* owner, Handler handler);
    static void RemoveUpdateOnlineOrderEventHandler(HandlerId id);
    // "MENUITEM": the item read from the data.
    static HandlerId AddUpdateMenuItemEventHandler(QObject* owner, MenuItemHandler handler);
    static void RemoveUpdateMenuItemEventHandler(HandlerId id);
    // "ONLINE_ORDER", "QR_ORDER", "CUSTOM" and "NOTIFICATION_READ_UPDATE".
    static HandlerId AddNotificationUpdateEventHandler(QObject* owner, Handler handler);
    static void RemoveNotificationUpdateEventHandler(HandlerId id);
    // "REQUEST_TO_CANCEL_CURRENT_PAYMENT" and "REQUEST_TO_REFETCH_ORDER" for this device: the kind.
    static HandlerId AddSecondaryScreenEventHandler(QObject* owner, TextHandler handler);
    static void RemoveSecondaryScreenEventHandler(HandlerId id);
    // "POS_RELOAD".
    static HandlerId addReloadDataEventHandler(QObject* owner, Handler handler);
    static void removeReloadDataEventHandler(HandlerId id);

    // The event sounds (event_sounds.h), for the app shell and the pages.
    static QCoro::Task<> initAudio();
    static QCoro::Task<> syncOnlineOrderSoundSource(std::optional<QString> name = std::nullopt);
    static void stopOONotificationSound();

    // The address the channel connects to for the current preferences; invalid for an address
    // that is not a host name or IP address.
    static QUrl endpointUrl();
    static bool isSocketOpen();
    // Decodes one frame and dispatches it (what the socket does with every message).
    static void _decodeMessage(const QString& text);

    // For tests: the clock, the count of connect attempts, handler counts, and a clean slate
    // (socket closed, timers and handlers dropped, counts back to their start).
    static void setClock(std::shared_ptr<EventClock> clock);
    static quint64 generation();
    static int handlerCount();
    static void resetForTesting();
};
