#pragma once

// The last pages of a kiosk order. "/order-complete" (card paid): the order number, then, on
// "done" or 15 s later, the lock is released and the kiosk starts over. "/cash-complete" (to pay
// at the counter): the amount due less this order's cash discount and the order number; "done"
// starts over.

#include <memory>

#include "models/general/order/order.h"
#include "ui/kit/page.h"

class TopTotalSlot;
class Button;
class EventTimer;
class QLabel;
class QVBoxLayout;

class KioskOrderCompletePage : public Page {
    Q_OBJECT
public:
    static constexpr int kDismissMs = 15000;
    static constexpr const char* kTimerName = "orderCompleteDismiss";

    explicit KioskOrderCompletePage(const PageContext& context);
    ~KioskOrderCompletePage() override;

    void _doneClick();

protected:
    void retranslate() override;

private:
    void dismissed();

    std::shared_ptr<EventTimer> m_dismiss;
    QLabel* m_allSet;
    QLabel* m_title;
    QLabel* m_numberTitle;
    QLabel* m_number;
    Button* m_done;
};

class KioskCashOrderCompletePage : public Page {
    Q_OBJECT
public:
    explicit KioskCashOrderCompletePage(const PageContext& context);

    // The banner's amount: the order total less its cash discount.
    double dueAmount() const { return m_due; }
    void _doneClick();

protected:
    void retranslate() override;

private:
    void refresh(const Order& order);

    double m_due = 0;
    TopTotalSlot* m_bannerSlot;
    QLabel* m_warning;
    QLabel* m_numberTitle;
    QLabel* m_number;
    Button* m_done;
};
