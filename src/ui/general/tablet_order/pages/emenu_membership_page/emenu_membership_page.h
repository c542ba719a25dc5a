#pragma once

#include <memory>
#include <optional>

#include <QString>

#include <qcorotask.h>

#include "providers/taking_order.h"
#include "ui/kit/page.h"
#include "ui/shell/overlay_host.h"

class QLabel;
class QStackedLayout;
class MembershipAuth;
class TabletOrderGuestInput;

// The step between the e-menu's start screen and its menu when a table starts a new order: the
// party size, then a member sign-in (when the store runs rewards) or a skip; either creates the
// table's "stay" order and leaves the router with the start screen under the menu.
class EMenuV1TabletOrderMembershipPage : public Page {
    Q_OBJECT
public:
    static constexpr int kDebounceMs = 500;

    EMenuV1TabletOrderMembershipPage(const PageContext& context, std::optional<int> numOfGuestInput);

    int step() const { return m_step; }
    int guestCount() const { return *m_guests; }
    void onConfirmGuests();
    void onLogin(const QString& customerId, bool isQRCode = false);
    void onSkip();

    // The table of the new order by the tablet's mode, and its guests.
    QString tableName() const;
    int guestsOfOrder() const;

protected:
    void retranslate() override;

private:
    void showStep();
    QCoro::Task<> completeLogin(QString customerId, bool isQRCode);
    QCoro::Task<> completeSkip();
    // Creates the order; on success the router holds the start screen and the menu.
    QCoro::Task<bool> createOrder(CreateOrderArgs args);
    void failed(bool isQRCode);

    std::optional<int> m_numOfGuestInput;
    int m_step = 0;
    bool m_creating = false;
    // The window's busy mask from the tap until the order is made or refused.
    BusyHold m_busy;
    std::shared_ptr<int> m_guests = std::make_shared<int>(0);
    QLabel* m_title = nullptr;
    QLabel* m_hint = nullptr;
    QStackedLayout* m_right = nullptr;
    TabletOrderGuestInput* m_guestInput = nullptr;
    MembershipAuth* m_auth = nullptr;
};
