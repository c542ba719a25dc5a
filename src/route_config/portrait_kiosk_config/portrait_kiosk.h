#pragma once

// The self-order kiosk root: the role window with the kiosk routes at the kiosk's portrait
// design size and the app-wide theme. It watches every touch: after a minute without one it
// asks whether the guest is still there, and ten seconds without "yes" later it settles the
// guest's order and starts over on "/" in English. A reload request from the order server makes
// the home page load the store configuration again.

#include <memory>

#include <qcorotask.h>

#include "providers/udp_event_manager.h"
#include "ui/kit/scale.h"
#include "ui/shell/role_window.h"

class EventTimer;

class PortraitKiosk : public RoleWindow {
    Q_OBJECT
public:
    static inline const QSizeF kDesignSize = kit::designSize(Role::Kiosk);
    static constexpr int kIdleMs = 60 * 1000;
    static constexpr int kAnswerMs = 10 * 1000;
    // The names of the two timers on the UI clock.
    static constexpr const char* kIdleTimer = "kioskIdle";
    static constexpr const char* kAnswerTimer = "kioskPresence";

    explicit PortraitKiosk(ProviderContainer* container = nullptr, QWidget* parent = nullptr);
    ~PortraitKiosk() override;

    // Restarts the 60-second idle countdown; every press and move anywhere in the window calls it.
    void initializeTimer();
    bool idleTimerRunning() const;
    // Asks whether the guest is still there and starts that dialog's 10-second answer timer.
    void showIdle();
    // Settles the guest's order by the page shown, then starts over on "/" in English.
    QCoro::Task<> handleInactivity();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void idleCheck();
    QString currentPath() const;
    void onReloadRequest();

    std::shared_ptr<EventTimer> m_idle;
    UdpEventManager::HandlerId m_reloadHandler = 0;
};
