/*
 * With an order server, a touch in the window restarts an idle countdown whose length and outcome
 * are fixed by the page and table-side mode of that moment. In self-order mode its expiry can open
 * a presence prompt with an answer timer, and when that runs out too, the guest's order is
 * abandoned and the tablet starts over on "/" in English. Separately, order notices reload the
 * current order or, outside self-order mode, raise an alert that the order was closed. Both roads
 * clear the selected lines and end on "/", and at most one prompt and one closed alert are up at a
 * time.
 */
#include "route_config/tablet_order_config/tablet_order.h"

#include <QApplication>
#include <QMouseEvent>

#include "constants/order_status.h"
#include "local_storage/local_storage.h"
#include "providers/device_mode_providers.h"
#include "providers/selected_order_items.h"
#include "providers/self_order_window.h"
#include "providers/taking_order.h"
#include "route_config/overlay_ui_feedback.h"
#include "route_config/role_root.h"
#include "route_config/tablet_order_config/tablet_order_router.h"
#include "services/orvo/lock_service.h"
#include "services/orvo/order_server_mode.h"
#include "services/orvo/order_service.h"
#include "services/orvo/store_snapshot_provider.h"
#include "services/theme/tablet_theme.h"
#include "services/theme/theme_service.h"
#include "ui/general/tablet_order/pages/main_page/tablet_order_main_page.h"
#include "ui/general/tablet_order/widgets/tablet_order_alerts.h"
#include "ui/kit/debounce.h"
#include "ui/kit/guarded.h"
#include "ui/kit/theme.h"
#include "ui/kit/ui_clock.h"
#include "ui/shared_widgets/input/field_keyboard.h"
#include "ui/shared_widgets/language_switch.h"
#include "ui/shell/overlay_host.h"
#include "utils/log_service.h"
#include "utils/translator.h"

namespace {

bool isPaymentPath(const QString& path)
{
    return path == QLatin1String("/payment") || path == QLatin1String("/cc-payment");
}

// Tells whether an expired countdown may ask on this page: "/" and "/menu" give true, "/home"
// gives false.
bool promptsOn(const QString& path)
{
    return path != QLatin1String("/home") && path != QLatin1String("/login") && path != QLatin1String("/start-up");
}

}  // namespace

TabletOrder::TabletOrder(ProviderContainer* container, QWidget* parent)
    : RoleWindow(Role::TabletOrder, kDesignSize, {}, overlayUiFeedback, container, parent)
{
    // A guest's or a waiter's finger on a field brings the keyboard.
    FieldKeyboard::install(this, FieldKeyboard::Fields::Every);
    setUpRoleRoot(*this, QStringLiteral("TabletOrder"), TabletOrderRouter::routes(this->container()),
                  ThemeUtils::themeData());

    // The store's tablet colour once its theme setting has loaded; the default look before, on a
    // failure and without one.
    auto applyTheme = [this](const AsyncValue<std::optional<ThemeSetting>>& setting) {
        AppTheme look = ThemeUtils::themeData();
        // Two checks, because a setting can load successfully and still be empty; requireValue is
        // reached only once data is there.
        if (setting.hasData() && setting.requireValue()) {
            const QColor colour = this->container().notifier(themeServiceProvider)->getTabletThemeColor();
            look = tabletTheme(colour, setting.requireValue()->tablet);
        }
        // Both places are set together, as in setUpRoleRoot, so readers of the current theme and
        // watchers of the provider get the same look.
        setCurrentTheme(look);
        this->container().set(appThemeProvider, look);
    };
    // watch returns the present setting and is given the same lambda for later ones, so the look
    // is right at once and follows each change.
    applyTheme(this->container().watch(themeServiceProvider, this, applyTheme));

    m_orderHandler =
        UdpEventManager::AddUpdateOrderEventHandler(this, [this](const QString& data) { _updateOrder(data); });
    m_savedHandler = UdpEventManager::AddAnOrderSomewhereUpdatedEventHandler(
        this, [this](const QString& data) { runFor(this, _showClosedOrder(data)); });
    m_removedHandler = UdpEventManager::AddReturnHomeEventHandler(this, [this] { runFor(this, _showClosedOrder()); });
    qApp->installEventFilter(this);
}

TabletOrder::~TabletOrder()
{
    qApp->removeEventFilter(this);
    // The timer callbacks capture this window, so none may fire once it is gone. A timer that was
    // never started, or was already reset, is null and skipped.
    for (auto* timer : {&m_idleTimer, &m_answerTimer, &m_closingTimer})
        if (*timer) (*timer)->cancel();
    UdpEventManager::RemoveUpdateOrderEventHandler(m_orderHandler);
    UdpEventManager::RemoveAnOrderSomewhereUpdatedEventHandler(m_savedHandler);
    UdpEventManager::RemoveReturnHomeEventHandler(m_removedHandler);
    // The delayed alert is known by its name alone, so it must be cancelled under the same text
    // that _showClosedOrder uses.
    Debouncer::cancel(QStringLiteral("orderClosedAlert"));
}

void TabletOrder::start()
{
    // With the store already open, the boot page would only hand over to the first page on the
    // next turn of the loop: that page opens at once, and the boot page is not made, shown and
    // dropped (a second full paint) before the first frame.
    if (router().depth() == 0 && currentStoreData()) {
        router().replaceAll(TabletOrderMainPage::nextPath(container(), &router()));
        return;
    }
    // Reached when the store data is not there yet or a page is already on the stack.
    RoleWindow::start();
}

QString TabletOrder::currentPath() const
{
    const auto route = router().current();
    return route ? route->path : QString();
}

bool TabletOrder::idleTimerRunning() const
{
    return m_idleTimer && m_idleTimer->isActive();
}

void TabletOrder::cancelIdleTimer()
{
    if (m_idleTimer) m_idleTimer->cancel();
    m_idleTimer.reset();
}

void TabletOrder::initializeTimer()
{
    // Demo tablets never reset themselves.
    if (!hasOrderServer()) return;
    // False marks a countdown begun by a touch, as opposed to one begun by a "yes" to the prompt.
    startIdleTimer(false);
}

void TabletOrder::startIdleTimer(bool afterAnswer)
{
    cancelIdleTimer();
    // The expiry acts on the mode and route of this moment.
    const QString path = currentPath();
    const bool selfOrder = container().read(tabletOrderModeProvider).tableSideMode() == TableSideMode::SelfOrder;
    // Self-order on "/cc-payment" gets the payment length. In another mode a touch there gets the
    // ordinary length, and only a restart after an answer gets the payment one.
    if (isPaymentPath(path) && (selfOrder || afterAnswer)) {
        m_idleTimer = uiClock()->start("tabletIdle", kPaymentIdleMs, false, [this, selfOrder] {
            if (selfOrder) showIdle();
        });
        return;
    }
    // Outside self-order mode the countdown still runs, and idleTimerRunning reports it, but its
    // expiry does nothing. Self-order on "/menu" asks; self-order on "/login" does not.
    const bool prompts = selfOrder && promptsOn(path);
    m_idleTimer = uiClock()->start("tabletIdle", kIdleMs, false, [this, prompts] {
        if (prompts) showIdle();
    });
}

void TabletOrder::showIdle()
{
    // The countdown may have begun on another page, so the path is looked at again before asking.
    if (currentPath() == QLatin1String("/home")) {
        cancelIdleTimer();
        return;
    }
    // Touches restart the idle countdown even while the prompt is open, so it can run out again
    // under an unanswered question.
    if (m_prompt) return;  // one question at a time
    auto* prompt = new TabletIdlePrompt(context());
    m_prompt = prompt;
    if (m_answerTimer) m_answerTimer->cancel();
    m_answerTimer = uiClock()->start("tabletIdleAnswer", kAnswerMs, false, [this] {
        // Dropped before the prompt is answered, so askIdle finds no timer to cancel when it
        // resumes and leaves the one now firing alone.
        m_answerTimer.reset();
        // The prompt may already be gone, hence the cast from the guarded pointer. Answering false
        // ends askIdle without a new countdown, and the reset follows.
        if (auto* open = qobject_cast<TabletIdlePrompt*>(m_prompt.data())) open->answer(false);
        runFor(this, handleInactivity());
    });
    runFor(this, askIdle(prompt));
}

QCoro::Task<> TabletOrder::askIdle(TabletIdlePrompt* prompt)
{
    auto asking = prompt->ask();
    const std::optional<bool> answer = co_await guardedBy(this, asking);
    // However the prompt ended, its answer timer must not fire later and reset a guest who has
    // replied. Only "yes" goes on to a new countdown.
    if (m_answerTimer) m_answerTimer->cancel();
    m_answerTimer.reset();
    if (answer && *answer) startIdleTimer(true);
}

void TabletOrder::resetSelectedLines()
{
    container().notifier(selectedOrderDetailsProvider)->resetOrderDetails();
}

QCoro::Task<> TabletOrder::handleInactivity()
{
    // Read before the wait, because what happens to the order depends on the page the guest left.
    const QString path = currentPath();
    LogService::info(QStringLiteral("inactivity at: ") + path);
    // Before the guest's own order exists (rewards, stay or to go, the table), or once it is done,
    // the holder may still hold the previous guest's confirmed order: never voided.
    static const QStringList noOrderYet{QStringLiteral("/"),           QStringLiteral("/home"),
                                        QStringLiteral("/membership"), QStringLiteral("/stay-togo"),
                                        QStringLiteral("/login"),      QStringLiteral("/start-up")};
    static const QStringList done{QStringLiteral("/receipt"), QStringLiteral("/receipt-email"),
                                  QStringLiteral("/receipt-text"), QStringLiteral("/order-complete")};
    // For example, "/payment" is in neither list and counts as ordering, while "/receipt" is in
    // the second and does not.
    const bool ordering = !noOrderYet.contains(path) && !done.contains(path);
    resetSelectedLines();
    const selforder::TellStaff tellStaff = selforder::staffNotice(container().read(uiFeedbackProvider));
    const selforder::Window cardRoad = selfOrderWindow(container());
    auto abandoning =
        selforder::abandon(cardRoad, selforder::tableSideSteps(cardRoad), tellStaff, {.guestOrdering = ordering});
    co_await guardedBy(this, abandoning);
    // Cancelled after the wait, as touches meanwhile may have begun a countdown for the page being
    // left.
    cancelIdleTimer();
    router().replaceAll(QStringLiteral("/"));
    switchInterfaceLanguage(this, QStringLiteral("en_US"));
}

void TabletOrder::_updateOrder(const QString& data)
{
    // Apart from the word "paid" the content is not looked at: any other notice loads the order
    // again.
    if (data == QLatin1String("paid")) return;
    runFor(this, container().notifier(orderServiceProvider)->getOrderFromOrvo());
}

QCoro::Task<> TabletOrder::_showClosedOrder(std::optional<QString> targetOrderId)
{
    // The flag stays set while the alert is up, so further notices end here without a fetch.
    if (container().read(tabletOrderModeProvider).tableSideMode() == TableSideMode::SelfOrder || m_closedAlertShown)
        co_return;
    QString current;
    // Where the current order is held depends on the company: for this one it is the order being
    // taken, which may be absent and leaves the id empty; for the others it is the order
    // service's.
    if (LocalStorage::companyId() == ThemeService::kPelMoraCompany) {
        const OrderPtr held = container().read(takingOrderProvider);
        if (held) current = held->id;
    } else {
        current = container().read(orderServiceProvider).id;
    }
    // Only a notice naming the very order held here goes on. A missing id, or no order held, ends
    // it.
    if (!targetOrderId || current.isEmpty() || *targetOrderId != current) co_return;
    auto fetching = container().notifier(orderServiceProvider)->getOrderById(current, false);
    const std::optional<Order> order = co_await guardedBy(this, fetching);
    // The notice says only that the order changed, so its state is taken from the fetched copy. An
    // order merely edited elsewhere is neither paid nor void and raises no alert.
    if (!order || (!orderPaid(*order) && orderStatusOf(*order) != OrderStatus::Void)) co_return;
    // Several notices for one closing can pass the checks above before the alert is up; the
    // debounce merges them into one call.
    Debouncer::run(QStringLiteral("orderClosedAlert"), kClosedDebounceMs, this, [this] { openClosedAlert(); });
}

void TabletOrder::openClosedAlert()
{
    // Checked again because the flag may have been set during the debounce delay.
    if (m_closedAlertShown) return;
    runFor(this, container().notifier(orderServiceProvider)->clearData());
    m_closedAlertShown = true;
    if (m_closingTimer) m_closingTimer->cancel();
    m_closingTimer = uiClock()->start("orderClosedAlert", kClosedAlertMs, false, [this] {
        m_closingTimer.reset();
        closeClosedAlert();
    });
    // A tap on the alert and the closing timer both end in closeClosedAlert. The tap cancels the
    // timer first, so the closing does not run a second time and throw the next guest back to "/".
    auto* alert = new OrderClosedAlert(context(), [this] {
        if (m_closingTimer) m_closingTimer->cancel();
        m_closingTimer.reset();
        closeClosedAlert();
    });
    m_closedAlert = alert;
    overlays().open(alert);
}

void TabletOrder::closeClosedAlert()
{
    // The alert may already have gone with its overlay; the rest of the reset is done either way.
    if (m_closedAlert) m_closedAlert->finish();
    resetSelectedLines();
    // Cleared only now, so the next closed order can raise its own alert.
    m_closedAlertShown = false;
    router().replaceAll(QStringLiteral("/"));
}

bool TabletOrder::eventFilter(QObject* watched, QEvent* event)
{
    const auto type = event->type();
    const bool pointer = type == QEvent::MouseButtonPress || type == QEvent::TouchBegin ||
                         type == QEvent::TouchUpdate ||
                         (type == QEvent::MouseMove && static_cast<QMouseEvent*>(event)->buttons() != Qt::NoButton);
    // Only widgets inside this window count. The event goes on to the base filter whether or not
    // it restarted the countdown.
    if (pointer && watched->isWidgetType() && static_cast<QWidget*>(watched)->window() == this) initializeTimer();
    return RoleWindow::eventFilter(watched, event);
}
