#pragma once

#include <memory>

#include "models/general/order/order.h"
#include "models/general/pos_terminal_setting/pos_terminal_setting.h"
#include "platform/provider/provider.h"

// What the counter POS sends to the customer-display window. Each call does nothing while that
// window is not open; none waits for the display.
class CustomerFacingDisplayRelay {
public:
    virtual ~CustomerFacingDisplayRelay() = default;

    // Whether the display window is there now (a card payment can be handed to it).
    virtual bool displayWindowOpen() const { return false; }

    virtual void showOrderOnSecondDisplay(const Order& order) = 0;
    virtual void resetSecondDisplay() = 0;
    virtual void updateSettings(const PosTerminalSetting& setting) = 0;
    // "credit_card_payment" with the order: the display window takes tip, card and signature.
    virtual void initCCPaymentOnSecondDisplay(const Order&) {}
    // "swipe_card": the display shows its insert-card prompt.
    virtual void showSwipeCardOnSecondDisplay() {}
};

// No display window: nothing is sent.
class NoCustomerFacingDisplay : public CustomerFacingDisplayRelay {
public:
    void showOrderOnSecondDisplay(const Order&) override {}
    void resetSecondDisplay() override {}
    void updateSettings(const PosTerminalSetting&) override {}
};

// The window's relay; the customer-display transport installs its own.
extern const StateProvider<std::shared_ptr<CustomerFacingDisplayRelay>> customerFacingDisplayRelayProvider;
