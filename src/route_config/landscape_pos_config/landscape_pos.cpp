#include "route_config/landscape_pos_config/landscape_pos.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTimer>

#include "models/orvo/data/data.h"
#include "route_config/landscape_pos_config/landscape_pos_router.h"
#include "utils/log_service.h"
#include "services/orvo/staff_service.h"
#include "services/orvo/store_snapshot_provider.h"
#include "services/theme/theme_service.h"
#include "platform/run_for.h"
#include "ui/kit/theme.h"
#include "ui/shell/overlay_host.h"

const StateProvider<bool> deviceOperationRunningProvider(QStringLiteral("deviceOperationRunningProvider"), false);
const StateProvider<std::function<void()>> releaseHeldOrderProvider(QStringLiteral("releaseHeldOrderProvider"),
                                                                    [](Ref&) { return std::function<void()>([] {}); });

LandscapePOS::LandscapePOS(ProviderContainer* container, QWidget* parent)
    : RoleWindow(QStringLiteral("pos"), kDesignSize, {}, container, parent), m_autoLogout(new QTimer(this))
{
    setObjectName(QStringLiteral("LandscapePOS"));
    router().setRoutes(LandscapePosRouter::routes(this->container()));
    m_autoLogout->setSingleShot(true);
    connect(m_autoLogout, &QTimer::timeout, this, &LandscapePOS::autoLogout);

    // The store's theme; the base theme while it loads or when it failed.
    auto applyTheme = [this](const AsyncValue<AppTheme>& theme) {
        const AppTheme look = theme.hasData() ? theme.requireValue() : ThemeUtils::getPosTheme();
        setCurrentTheme(look);
        this->container().set(appThemeProvider, look);
    };
    applyTheme(this->container().watch(posThemeServiceProvider, this, applyTheme));

    qApp->installEventFilter(this);
}

LandscapePOS::~LandscapePOS() { qApp->removeEventFilter(this); }

int LandscapePOS::autoLogoutSeconds()
{
    const auto data = currentStoreData();
    if (!data || !data->posOtherSetting || !data->posOtherSetting->autoLogout) return 0;
    return *data->posOtherSetting->autoLogout;
}

void LandscapePOS::resetAutoLogoutTimer()
{
    m_autoLogout->stop();
    const int seconds = autoLogoutSeconds();
    if (seconds > 0) m_autoLogout->start(seconds * 1000);
}

bool LandscapePOS::autoLogoutRunning() const { return m_autoLogout->isActive(); }

void LandscapePOS::autoLogout()
{
    if (container().read(deviceOperationRunningProvider)) {
        // A payment or terminal operation is running: sign out once it has ended.
        auto waiting = std::make_shared<ProviderSubscription>();
        *waiting = container().listen(deviceOperationRunningProvider, [this, waiting](bool running) {
            if (running) return;
            waiting->close();
            QTimer::singleShot(0, this, &LandscapePOS::autoLogout);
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
    // The reload popup comes with the status dialogs; see ReloadPosRequestPopup.
}

bool LandscapePOS::eventFilter(QObject* watched, QEvent* event)
{
    const auto type = event->type();
    const bool pointer = type == QEvent::MouseButtonPress || type == QEvent::TouchBegin || type == QEvent::TouchUpdate ||
                         (type == QEvent::MouseMove && static_cast<QMouseEvent*>(event)->buttons() != Qt::NoButton);
    if (pointer && watched->isWidgetType() && static_cast<QWidget*>(watched)->window() == this) resetAutoLogoutTimer();
    return RoleWindow::eventFilter(watched, event);
}
