/*
 * Carries messages both ways between a display window and window 0. The constructor routes the
 * channel's calls to `deliver`, which passes them to the current listener, and `sendMessageToPOS`
 * notes each answer before it tries to send it.
 */
#include "services/customer_display/display_window_link.h"

#include "platform/run_for.h"
#include "platform/window_manager.h"

DisplayWindowLink::DisplayWindowLink(int windowId, std::shared_ptr<WindowChannel> channel)
    : m_windowId(windowId), m_channel(std::move(channel))
{
    if (m_channel)
        m_channel->setHandler([this](const QString& method, const std::optional<QString>& argument) {
            return deliver(method, argument);
        });
}

bool DisplayWindowLink::sendMessageToPOS(const QString& method, std::optional<QString> argument)
{
    // Noted before the channel is checked, so `sent()` also holds messages for which this returns
    // false.
    m_sent << method;
    m_lastArgument = argument;
    if (!m_channel || m_channel->isClosed()) return false;
    runFor(m_channel.get(), m_channel->invoke(method, std::move(argument)), {}, {},
           {.what = QStringLiteral("display message ") + method});
    // True means the message was given to the channel, not that window 0 has handled it.
    return true;
}

void DisplayWindowLink::setListener(QObject* owner, Listener listener)
{
    m_owner = owner;
    m_listener = std::move(listener);
}

void DisplayWindowLink::removeListener(QObject* owner)
{
    // An owner already replaced must not drop its successor's listener: after A sets, B sets and A
    // removes, B still listens.
    if (m_owner != owner) return;
    m_owner = nullptr;
    m_listener = {};
}

QString DisplayWindowLink::deliver(const QString& method, const std::optional<QString>& argument)
{
    // The owner pointer turns null when its object is destroyed, so a listener is not called for
    // an owner that is gone.
    if (!m_owner || !m_listener) return QString();
    // The listener may replace itself while it handles the message.
    const Listener listener = m_listener;
    return listener(method, argument);
}

const StateProvider<std::shared_ptr<DisplayWindowLink>> displayWindowLinkProvider(
    QStringLiteral("displayWindowLinkProvider"),
    [](Ref&) -> std::shared_ptr<DisplayWindowLink> { return std::make_shared<DisplayWindowLink>(); });
