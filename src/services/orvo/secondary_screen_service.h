#pragma once

#include <nlohmann/json.hpp>  // the screen data holds JSON values

#include <qcorotask.h>

#include "models/general/order/order.h"
#include "models/service/secondary_screen_service/secondary_screen_data.h"
#include "platform/provider/provider.h"

struct PosTerminalPaymentSetting;

// What a customer-facing second screen attached to the counter POS would show, and the request
// to cancel a payment that such a screen raises. The customer display runs as its own window fed
// by the display relay, so the page notifications change nothing here.
class SecondaryScreenService : public AsyncNotifier<SecondaryScreenData> {
public:
    QCoro::Task<SecondaryScreenData> build() override;

    QCoro::Task<> showSecondaryScreenOrderPage(Order order);
    QCoro::Task<> showSecondaryScreenReceiptPage();
    QCoro::Task<> showSecondaryScreenMainPage(bool reload = true);

    // Whether the tip of a card payment is asked on the customer's screen, by the window's
    // payment settings.
    static bool doPaymentOnSecondaryScreen(const PosTerminalPaymentSetting& payment);

    QCoro::Task<> setRequestCancelPayment();
    QCoro::Task<> resetRequestCancelPayment();
};

extern const AsyncNotifierProvider<SecondaryScreenService> secondaryScreenServiceProvider;
