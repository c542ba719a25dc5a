#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>

#include <QObject>
#include <QPointer>
#include <QString>

#include "platform/provider/provider.h"

// The customer display window's messages to the main window ("payment_complete", "cancel"), as
// the window transport hands them over. A page listens while it is open; a listener whose owner
// is gone is skipped and dropped.
class DisplayWindowListeners {
public:
    using Listener = std::function<void(const QString& name, const std::optional<QString>& argument)>;

    bool displayWindowOpen() const { return m_open; }
    void setDisplayWindowOpen(bool open) { m_open = open; }

    void addListener(QObject* owner, Listener listener);
    void removeListener(QObject* owner);
    int listenerCount() const { return int(m_listeners.size()); }
    // Hands one message to every listener.
    void deliver(const QString& name, const std::optional<QString>& argument = std::nullopt);

private:
    bool m_open = false;
    std::map<QObject*, std::pair<QPointer<QObject>, Listener>> m_listeners;
};

extern const StateProvider<std::shared_ptr<DisplayWindowListeners>> displayWindowListenersProvider;
