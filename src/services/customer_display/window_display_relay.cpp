/*
 * Drives the customer display from window 0 through the window manager. Opening stores the window
 * id and sets the open flag that `send` checks; the display's messages return through `received`,
 * and `closed` ends the session. The awaiting-card flag links them: it is set when a payment goes
 * out and cleared by the display's answer or by the close.
 */
#include "services/customer_display/window_display_relay.h"

#include <nlohmann/json.hpp>

#include "platform/run_for.h"
#include "services/flows/customer_display_amounts.h"
#include "utils/log_service.h"

namespace {

QString jsonTextOf(const Json& json)
{
    return QString::fromStdString(json.dump());
}

}  // namespace

WindowDisplayRelay::WindowDisplayRelay(WindowManager* manager) : m_manager(manager) {}

WindowDisplayRelay::~WindowDisplayRelay()
{
    // The connection is bound to the manager, not to this relay, so it would outlive the relay and
    // call into a destroyed object.
    QObject::disconnect(m_closedConnection);
    if (m_manager) m_manager->setMethodHandler({});
}

bool WindowDisplayRelay::openDisplayWindow(const QString& argument, const WindowManager::Options& options)
{
    if (m_open || !m_manager) return false;
    m_manager->setMethodHandler([this](int windowId, const QString& method, const std::optional<QString>& argument) {
        // Messages of other windows are ignored, and the reply is empty either way.
        if (windowId == m_windowId) received(method, argument);
        return QString();
    });
    const std::optional<int> id = m_manager->createWindow({argument}, options);
    // The open flag is still false here, so a later call may try again.
    if (!id) return false;
    m_windowId = *id;
    m_open = true;
    // Drops the connection of an earlier opening, so reopening does not pile up handlers.
    QObject::disconnect(m_closedConnection);
    m_closedConnection = QObject::connect(m_manager, &WindowManager::windowClosed, m_manager, [this](int windowId) {
        if (windowId == m_windowId) closed();
    });
    if (m_onOpenChanged) m_onOpenChanged(true);
    return true;
}

void WindowDisplayRelay::send(const QString& method, std::optional<QString> argument)
{
    if (!m_open || !m_manager) return;
    // Frames leave in the order of the calls; the display's reply is not used.
    runFor(m_manager.data(), m_manager->invokeMethod(m_windowId, method, std::move(argument)), {}, {},
           {.what = QStringLiteral("customer display ") + method});
}

void WindowDisplayRelay::showOrderOnSecondDisplay(const Order& order)
{
    send(QStringLiteral("order"), jsonTextOf(order.toJson()));
}

void WindowDisplayRelay::resetSecondDisplay()
{
    send(QStringLiteral("reset"), std::nullopt);
}

void WindowDisplayRelay::updateSettings(const PosTerminalSetting& setting)
{
    send(QStringLiteral("update_settings"), jsonTextOf(setting.toJson()));
}

void WindowDisplayRelay::initCCPaymentOnSecondDisplay(const Order& order)
{
    // `send` checks this too, but without the check here the flag would be set for a payment that
    // never left, and `closed` returns early for a window that is not open.
    if (!m_open) return;
    m_awaitingCard = true;
    send(QStringLiteral("credit_card_payment"), jsonTextOf(order.toJson()));
}

void WindowDisplayRelay::showSwipeCardOnSecondDisplay()
{
    send(QStringLiteral("swipe_card"), std::nullopt);
}

void WindowDisplayRelay::received(const QString& method, const std::optional<QString>& argument)
{
    // Cleared before the handlers run, so they already read `awaitsCardAnswer()` as false and a
    // payment they start keeps its own flag.
    if (method == QLatin1String("cancel") || method == QLatin1String("payment_complete")) m_awaitingCard = false;
    if (method == CustomerDisplayCard::kHandOverMethod) {
        m_awaitingCard = false;
        // A hand-over without text is not taken, yet the message still goes on below.
        if (m_onHandOver && argument) m_onHandOver(*argument);
    }
    if (m_onMessage) m_onMessage(method, argument);
}

void WindowDisplayRelay::closed()
{
    if (!m_open) return;
    // Cleared before the callbacks, so a send made from one of them is skipped and a repeated
    // close does nothing.
    m_open = false;
    LogService::info(QStringLiteral("the customer display window %1 closed").arg(m_windowId));
    if (m_onOpenChanged) m_onOpenChanged(false);
    // The display cannot answer a payment it was running any more: the waiting page stops waiting.
    if (std::exchange(m_awaitingCard, false) && m_onMessage) m_onMessage(QStringLiteral("cancel"), std::nullopt);
}
