#pragma once

// The table-side ordering root: the role window with the table-side and e-menu routes at the
// tablet's design size, painted in the store's tablet colour. In self ordering an idle guest is
// asked whether they are still there, and without an answer the abandoned order is reset; in
// the staff and table modes an order closed elsewhere (paid or voided) is announced and the
// tablet goes back to its boot page.

#include <memory>
#include <optional>

#include <QPointer>

#include <qcorotask.h>

#include "providers/udp_event_manager.h"
#include "ui/kit/scale.h"
#include "ui/shell/role_window.h"

class EventTimer;
class Overlay;
class TabletIdlePrompt;

class TabletOrder : public RoleWindow {
    Q_OBJECT
public:
    static inline const QSizeF kDesignSize = kit::designSize(Role::TabletOrder);
    static constexpr int kIdleMs = 60000;
    static constexpr int kPaymentIdleMs = 120000;
    static constexpr int kAnswerMs = 10000;
    static constexpr int kClosedDebounceMs = 500;
    static constexpr int kClosedAlertMs = 6000;

    explicit TabletOrder(ProviderContainer* container = nullptr, QWidget* parent = nullptr);
    ~TabletOrder() override;

    void start() override;

    // Restarts the idle timer; every pointer-down and pointer-move in the window calls it.
    void initializeTimer();
    void showIdle();
    // Resets the abandoned order on the current route and returns to the boot page.
    QCoro::Task<> handleInactivity();
    // ORDER events for this device.
    void _updateOrder(const QString& data);
    // ORDER_SAVED (with the saved order's id) and REMOVED_FROM_ORDER (without) events.
    QCoro::Task<> _showClosedOrder(std::optional<QString> targetOrderId = std::nullopt);

    bool idleTimerRunning() const;
    bool closedAlertShown() const { return m_closedAlertShown; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString currentPath() const;
    void startIdleTimer(bool afterAnswer);
    void cancelIdleTimer();
    QCoro::Task<> askIdle(TabletIdlePrompt* prompt);
    void openClosedAlert();
    void closeClosedAlert();
    void resetSelectedLines();

    std::shared_ptr<EventTimer> m_idleTimer;
    std::shared_ptr<EventTimer> m_answerTimer;
    std::shared_ptr<EventTimer> m_closingTimer;
    QPointer<Overlay> m_prompt;
    QPointer<Overlay> m_closedAlert;
    bool m_closedAlertShown = false;
    UdpEventManager::HandlerId m_orderHandler = 0;
    UdpEventManager::HandlerId m_savedHandler = 0;
    UdpEventManager::HandlerId m_removedHandler = 0;
};
