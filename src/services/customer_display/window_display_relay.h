#pragma once

// Window 0's relay to the customer display window, a process of its own reached through the
// window manager. Every send is skipped until the window is open and once it is gone; a closed or
// crashed display is noticed, and a card payment it was running is reported cancelled.

#include <functional>
#include <optional>

#include <QPointer>
#include <QString>
#include <QStringList>

#include "platform/window_manager.h"
#include "services/orvo/customer_facing_display_relay.h"

class WindowDisplayRelay : public CustomerFacingDisplayRelay {
public:
    explicit WindowDisplayRelay(WindowManager* manager = WindowManager::instance());
    ~WindowDisplayRelay() override;

    // Starts the display window with its one argument (the JSON text {"adImages", "theme"});
    // false when it could not start or one is open already.
    bool openDisplayWindow(const QString& argument, const WindowManager::Options& options);

    bool displayWindowOpen() const override { return m_open; }
    int displayWindowId() const { return m_windowId; }

    void showOrderOnSecondDisplay(const Order& order) override;
    void resetSecondDisplay() override;
    void updateSettings(const PosTerminalSetting& setting) override;
    void initCCPaymentOnSecondDisplay(const Order& order) override;
    void showSwipeCardOnSecondDisplay() override;

    // Where the display's "cancel" and "payment_complete" go (and a card handed over, after it
    // was taken).
    void setMessageHandler(std::function<void(const QString& method, const std::optional<QString>& argument)> handler)
    {
        m_onMessage = std::move(handler);
    }
    // Takes a card the display handed over (its message's text), before the message goes on.
    void setHandOverHandler(std::function<void(const QString& text)> handler) { m_onHandOver = std::move(handler); }
    // Told when the display window opens or goes.
    void setOpenChanged(std::function<void(bool open)> handler) { m_onOpenChanged = std::move(handler); }

    // A card payment handed to the display that it has not answered yet.
    bool awaitsCardAnswer() const { return m_awaitingCard; }

private:
    void send(const QString& method, std::optional<QString> argument);
    void received(const QString& method, const std::optional<QString>& argument);
    void closed();

    QPointer<WindowManager> m_manager;
    QMetaObject::Connection m_closedConnection;
    bool m_open = false;
    int m_windowId = 0;
    bool m_awaitingCard = false;
    std::function<void(const QString&, const std::optional<QString>&)> m_onMessage;
    std::function<void(const QString&)> m_onHandOver;
    std::function<void(bool)> m_onOpenChanged;
};
