#pragma once

// The window's held orders as the flows' port: the flows sit below the order holders and take
// the port from their caller.

#include <memory>
#include <optional>

#include <QPointer>

#include "services/flows/held_order.h"

class ProviderContainer;

// A held order of a role window, with what the window's pages chose for it; read while the window
// lives.
class WindowHeldOrder : public HeldOrder {
public:
    explicit WindowHeldOrder(ProviderContainer& window) : m_window(&window) {}

    // Without an order server the window's notifiers work its orders out here.
    bool workedOutHere() const override;
    std::optional<bool> receiptChoice() const override;
    QList<SelectedOrderItem> selection() const override;
    QList<OrderDetail> selectedLines() const override;
    int menuLanguage() const override;

protected:
    QPointer<ProviderContainer> m_window;
};

// The window's held order of the counter and the handheld (`TakingOrder`).
std::shared_ptr<HeldOrder> heldTakingOrder(ProviderContainer& container);
// The window's held order of the kiosk and the table side (`OrderService`).
std::shared_ptr<HeldOrder> heldOrderService(ProviderContainer& container);
