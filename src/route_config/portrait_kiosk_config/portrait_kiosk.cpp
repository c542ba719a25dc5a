/*
 * Touches seen by the application-wide filter restart a one-shot idle countdown. When it runs out,
 * the idle group of the page shown decides whether a presence dialog opens with an answer timer of
 * its own. If that timer also runs out, the dialog is dismissed and the reset settles the order
 * before it changes page and language. The reset leaves no countdown running, so the next touch
 * has to start one.
 */
#include "route_config/portrait_kiosk_config/portrait_kiosk.h"

#include <QApplication>
#include <QMouseEvent>

#include "platform/run_for.h"
#include "providers/config_sync.h"
#include "providers/self_order_window.h"
#include "providers/shared_state_providers.h"
#include "route_config/overlay_ui_feedback.h"
#include "route_config/portrait_kiosk_config/portrait_kiosk_router.h"
#include "route_config/role_root.h"
#include "services/kiosk/kiosk_inactivity.h"
#include "ui/general/portrait_kiosk/widgets/kiosk_dialogs.h"
#include "ui/kit/guarded.h"
#include "ui/kit/ui_clock.h"
#include "ui/shared_widgets/language_switch.h"

PortraitKiosk::PortraitKiosk(ProviderContainer* container, QWidget* parent)
    : RoleWindow(Role::Kiosk, kDesignSize, {}, overlayUiFeedback, container, parent)
{
    // The constructor's parameter hides the container() method and is null by default, hence the
    // explicit this->container().
    setUpRoleRoot(*this, QStringLiteral("PortraitKiosk"), PortraitKioskRouter::routes(this->container()),
                  ThemeUtils::themeData());
    m_reloadHandler = UdpEventManager::addReloadDataEventHandler(this, [this] { onReloadRequest(); });
    qApp->installEventFilter(this);
}

PortraitKiosk::~PortraitKiosk()
{
    // The filter goes first, so no touch handled during teardown can start a new countdown after
    // the cancel.
    qApp->removeEventFilter(this);
    if (m_idle) m_idle->cancel();
    m_idle.reset();
    UdpEventManager::removeReloadDataEventHandler(m_reloadHandler);
}

void PortraitKiosk::initializeTimer()
{
    if (m_idle) m_idle->cancel();
    m_idle = uiClock()->start(kIdleTimer, kIdleMs, false, [this] {
        // Not from inside the clock's own call: the check may open a dialog and start timers.
        QMetaObject::invokeMethod(
            this, [this] { idleCheck(); }, Qt::QueuedConnection);
    });
}

bool PortraitKiosk::idleTimerRunning() const
{
    return m_idle && m_idle->isActive();
}

QString PortraitKiosk::currentPath() const
{
    const auto route = router().current();
    return route ? route->path : QString();
}

void PortraitKiosk::idleCheck()
{
    // The path is read at expiry, so a page opened since the last touch is the one that counts. On
    // a NoPrompt page the countdown is spent and nothing restarts it here.
    if (kioskIdleGroup(currentPath()) == KioskIdleGroup::NoPrompt) return;
    showIdle();
}

void PortraitKiosk::showIdle()
{
    auto* dialog = new KioskPresenceDialog(context());
    auto asking = showPortraitKioskExclusiveDialog(dialog);
    // This dialog's own answer timer: "yes" cancels it; a dialog pushed aside leaves it running.
    auto answerTimer = uiClock()->start(kAnswerTimer, kAnswerMs, false, [this] {
        QMetaObject::invokeMethod(
            this,
            [this] {
                dismissPortraitKioskExclusiveDialog();
                runFor(this, [this] { return handleInactivity(); }, {}, {}, {.what = QStringLiteral("kiosk reset")});
            },
            Qt::QueuedConnection);
    });
    // A "no" and a close without an answer both return early, so the answer timer still brings the
    // reset.
    runFor(this, std::move(asking), [this, answerTimer](std::optional<bool> answer) {
        if (!answer || !*answer) return;
        initializeTimer();
        answerTimer->cancel();
    });
}

QCoro::Task<> PortraitKiosk::handleInactivity()
{
    const QString path = currentPath();
    auto settling = kioskSettleAbandonedOrder(selfOrderWindow(container()), path,
                                              selforder::staffNotice(container().read(uiFeedbackProvider)));
    co_await guardedBy(this, settling);
    // A touch during the wait may have started a fresh countdown, so it is cancelled after
    // settling, not before.
    if (m_idle) m_idle->cancel();
    m_idle.reset();
    router().replaceAll(QStringLiteral("/"));
    switchInterfaceLanguage(this, QStringLiteral("en_US"));
    container().notifier(languageCodeProvider)->setLanguageCode(1);
}

void PortraitKiosk::onReloadRequest()
{
    container().invalidate(kioskHomeInitialLoadProvider);
}

bool PortraitKiosk::eventFilter(QObject* watched, QEvent* event)
{
    const auto type = event->type();
    // A move counts while pressed (a drag); hovering is no touch.
    const bool pointer = type == QEvent::MouseButtonPress || type == QEvent::TouchBegin ||
                         type == QEvent::TouchUpdate ||
                         (type == QEvent::MouseMove && static_cast<QMouseEvent*>(event)->buttons() != Qt::NoButton);
    // The filter sits on the application and sees events of other windows and of objects that are
    // no widgets, so both are ruled out before the countdown restarts.
    if (pointer && watched->isWidgetType() && static_cast<QWidget*>(watched)->window() == this) initializeTimer();
    return RoleWindow::eventFilter(watched, event);
}
