#include "route_config/landscape_pos_config/landscape_pos.h"
#include "providers/taking_order.h"

#include <QApplication>
#include <QMouseEvent>

#include "models/orvo/data/data.h"
#include "platform/run_for.h"
#include "route_config/landscape_pos_config/landscape_pos_router.h"
#include "route_config/overlay_ui_feedback.h"
#include "services/orvo/staff_service.h"
#include "services/orvo/store_snapshot_provider.h"
#include "services/theme/theme_service.h"
#include "ui/general/landscape_pos/widgets/overlay_widget.h"
#include "ui/general/landscape_pos/widgets/pos_frame_actions.h"
#include "ui/general/landscape_pos/widgets/reload_pos_request_popup.h"
#include "ui/kit/theme.h"
#include "ui/kit/ui_clock.h"
#include "ui/shared_widgets/input/field_keyboard.h"
#include "ui/shell/overlay_host.h"
#include "utils/log_service.h"

LandscapePOS::LandscapePOS(ProviderContainer* container, QWidget* parent)
    : RoleWindow(Role::Pos, kDesignSize, {}, overlayUiFeedback, container, parent)
{
    setObjectName(QStringLiteral("LandscapePOS"));
    // The counter's own pads serve most fields; the few that take words ask for the keyboard.
    FieldKeyboard::install(this, FieldKeyboard::Fields::Asked);
    router().setRoutes(LandscapePosRouter::routes(this->container()));

    // The store's theme; the base theme while it loads or when it failed.
    auto applyTheme = [this](const AsyncValue<AppTheme>& theme) {
        const AppTheme look = theme.hasData() ? theme.requireValue() : ThemeUtils::getPosTheme();
        setCurrentTheme(look);
        this->container().set(appThemeProvider, look);
    };
    applyTheme(this->container().watch(posThemeServiceProvider, this, applyTheme));

    // What the pages put into `overlayProvider`: above the pages and their dialogs, below the
    // busy overlay.
    m_overlayPresenter = new OverlayPresenter(context(), this);

    m_reloadHandler = UdpEventManager::addReloadDataEventHandler(this, [this] { onReloadRequest(); });
    qApp->installEventFilter(this);
}

LandscapePOS::~LandscapePOS()
{
    qApp->removeEventFilter(this);
    m_autoLogout.reset();
    m_waitForOperation.close();
    UdpEventManager::removeReloadDataEventHandler(m_reloadHandler);
}

int LandscapePOS::autoLogoutSeconds()
{
    const auto data = currentStoreData();
    if (!data || !data->posOtherSetting || !data->posOtherSetting->autoLogout) return 0;
    return *data->posOtherSetting->autoLogout;
}

void LandscapePOS::resetAutoLogoutTimer()
{
    // Someone is at the terminal: a sign-out waiting for a device operation is off too.
    m_waitForOperation.close();
    m_autoLogout.reset();
    const int seconds = autoLogoutSeconds();
    if (seconds > 0) m_autoLogout = uiClock()->start("autoLogout", seconds * 1000, false, [this] { autoLogout(); });
}

bool LandscapePOS::autoLogoutRunning() const
{
    return m_autoLogout && m_autoLogout->isActive();
}

void LandscapePOS::autoLogout()
{
    if (container().read(deviceOperationRunningProvider)) {
        // A payment or terminal operation is running: sign out once it has ended.
        m_waitForOperation = container().listen(deviceOperationRunningProvider, [this](bool running) {
            if (running) return;
            // Not from inside the provider's own notification.
            QMetaObject::invokeMethod(
                this,
                [this] {
                    if (!m_waitForOperation.isActive()) return;  // a touch came first, or this ran already
                    m_waitForOperation.close();
                    autoLogout();
                },
                Qt::QueuedConnection);
        });
        return;
    }
    const AsyncValue<std::optional<Staff>> staff = container().read(staffServiceProvider);
    const bool signedIn = staff.hasData() && staff.requireValue().has_value();
    LogService::info(QStringLiteral("Auto Logout: ") +
                     (signedIn ? staff.requireValue()->nickName : QStringLiteral("null")));
    runFor(this, container().notifier(staffServiceProvider)->setStaff(std::nullopt));
    const auto current = router().current();
    if (current && current->path != QLatin1String("/")) {
        container().read(releaseHeldOrderProvider)();
        router().replaceAll(QStringLiteral("/"));
    }
}

void LandscapePOS::onReloadRequest()
{
    // A tap outside does not close it; a second request opens a second popup over the first.
    overlays().open(new ReloadPosRequestPopup(context()));
}

bool LandscapePOS::eventFilter(QObject* watched, QEvent* event)
{
    const auto type = event->type();
    const bool pointer = type == QEvent::MouseButtonPress || type == QEvent::TouchBegin ||
                         type == QEvent::TouchUpdate ||
                         (type == QEvent::MouseMove && static_cast<QMouseEvent*>(event)->buttons() != Qt::NoButton);
    if (pointer && watched->isWidgetType() && static_cast<QWidget*>(watched)->window() == this) resetAutoLogoutTimer();
    return RoleWindow::eventFilter(watched, event);
}
