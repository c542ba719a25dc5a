#pragma once

// The counter POS root: the role window with the counter routes, the store's theme, the idle
// auto-logout of the signed-in staff member and the reaction to a reload request.

#include <functional>
#include <memory>

#include "providers/udp_event_manager.h"
#include "ui/general/landscape_pos/widgets/pos_frame_actions.h"
#include "ui/kit/scale.h"
#include "ui/shell/role_window.h"

class EventTimer;
class OverlayPresenter;

class LandscapePOS : public RoleWindow {
    Q_OBJECT
public:
    static inline const QSizeF kDesignSize = kit::designSize(Role::Pos);

    explicit LandscapePOS(ProviderContainer* container = nullptr, QWidget* parent = nullptr);
    ~LandscapePOS() override;

    // Restarts the idle timer; every pointer-down and pointer-move in the window calls it.
    void resetAutoLogoutTimer();
    bool autoLogoutRunning() const;
    // A reload request from the order server: the reload popup over whatever is shown.
    void onReloadRequest();

    // The idle time set in the store configuration, in seconds; 0 or less: no auto-logout.
    static int autoLogoutSeconds();

    OverlayPresenter* overlayPresenter() const { return m_overlayPresenter; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void autoLogout();

    std::shared_ptr<EventTimer> m_autoLogout;
    // An auto-logout that fell due while a device operation ran, waiting for its end.
    ProviderSubscription m_waitForOperation;
    UdpEventManager::HandlerId m_reloadHandler = 0;
    OverlayPresenter* m_overlayPresenter = nullptr;
};
