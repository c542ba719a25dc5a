#pragma once

// The customer display window's side of its link to window 0: the messages window 0 sends reach
// the one listener (the display's root page), and the display sends its answers back. Window 0's
// relay lives in WindowDisplayRelay.

#include <functional>
#include <memory>
#include <optional>

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include "platform/provider/provider.h"

class WindowChannel;

class DisplayWindowLink {
public:
    using Listener = std::function<QString(const QString& method, const std::optional<QString>& argument)>;

    // `channel`: the link to window 0 (none: a display without window 0, as in tests).
    explicit DisplayWindowLink(int windowId = 0, std::shared_ptr<WindowChannel> channel = nullptr);

    int windowId() const { return m_windowId; }

    // The display's answer to window 0 ("cancel", "payment_complete", or a card handed over with
    // its text), sent whatever the display knows of window 0's state; false when there is no
    // window 0 to send it to.
    bool sendMessageToPOS(const QString& method, std::optional<QString> argument = std::nullopt);
    // What was sent, in order (also without a channel).
    const QStringList& sent() const { return m_sent; }
    const std::optional<QString>& lastArgument() const { return m_lastArgument; }

    // One listener at a time: setting another replaces it; a listener whose owner went is dropped.
    void setListener(QObject* owner, Listener listener);
    void removeListener(QObject* owner);

    // A message of window 0; the listener's reply (empty without a listener).
    QString deliver(const QString& method, const std::optional<QString>& argument);

private:
    int m_windowId;
    std::shared_ptr<WindowChannel> m_channel;
    QPointer<QObject> m_owner;
    Listener m_listener;
    QStringList m_sent;
    std::optional<QString> m_lastArgument;
};

// The display window's link; a window without window 0 gets one that only records.
extern const StateProvider<std::shared_ptr<DisplayWindowLink>> displayWindowLinkProvider;
