/*
 * Keeps one listener per owner object and passes messages to those whose owner still lives.
 * Delivery works on a copy of the list, so listeners may come and go meanwhile; one removed during
 * a round still gets that message if its owner lives.
 */
#include "ui/general/landscape_pos/widgets/display_window_listeners.h"

#include <vector>

void DisplayWindowListeners::addListener(QObject* owner, Listener listener)
{
    // A second call for the same owner replaces its earlier listener.
    m_listeners[owner] = {QPointer<QObject>(owner), std::move(listener)};
}

void DisplayWindowListeners::removeListener(QObject* owner)
{
    m_listeners.erase(owner);
}

void DisplayWindowListeners::deliver(const QString& name, const std::optional<QString>& argument)
{
    // A listener may remove itself (its page leaves) while the message goes round.
    std::vector<std::pair<QPointer<QObject>, Listener>> now;
    for (auto it = m_listeners.begin(); it != m_listeners.end();) {
        if (!it->second.first) {
            it = m_listeners.erase(it);
            continue;
        }
        now.push_back(it->second);
        ++it;
    }
    for (auto& [owner, listener] : now)
        if (owner) listener(name, argument);
}

const StateProvider<std::shared_ptr<DisplayWindowListeners>> displayWindowListenersProvider(
    QStringLiteral("displayWindowListenersProvider"),
    [](Ref&) -> std::shared_ptr<DisplayWindowListeners> { return std::make_shared<DisplayWindowListeners>(); });
