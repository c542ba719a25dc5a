#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "models/general/order/order.h"
#include "models/general/pos_terminal_setting/pos_terminal_setting.h"
#include "services/orvo/customer_facing_display_relay.h"

// Keeps what the customer display window was told: the orders shown (by id), the resets, the
// settings sent, and the card-payment steps ("credit_card_payment:<order id>", "swipe_card").
class RecordingRelay : public CustomerFacingDisplayRelay {
public:
    bool displayWindowOpen() const override { return open; }
    void showOrderOnSecondDisplay(const Order& order) override { shown.append(order.id); }
    void resetSecondDisplay() override { ++resets; }
    void updateSettings(const PosTerminalSetting& setting) override { settings.append(setting); }
    void initCCPaymentOnSecondDisplay(const Order& order) override { sent << "credit_card_payment:" + order.id; }
    void showSwipeCardOnSecondDisplay() override { sent << QStringLiteral("swipe_card"); }

    bool open = true;
    QList<QString> shown;
    int resets = 0;
    QList<PosTerminalSetting> settings;
    QStringList sent;
};
