#pragma once

// What the kiosk's card and signature pages show when a card payment goes to the cashier, and
// the road of an approval the order server did not record.

#include <functional>
#include <optional>

#include <qcorotask.h>

#include "models/general/order/order.h"
#include "models/orvo/payment/payment_response.h"
#include "ui/general/portrait_kiosk/widgets/kiosk_exclusive_dialog.h"
#include "ui/shared_widgets/buttons.h"

class Page;
class ProviderContainer;
class QLabel;

namespace kioskcard {
// The warning picture, `size` pixels square.
QLabel* warningPicture(QWidget* parent, int size);
// The dialogs' "ok" button.
ButtonOptions okLook(std::function<void()> action);
// What the card is charged, for the pages' banner: a paid order's total, else the total with the
// tip and the card surcharge.
double chargedTotal(ProviderContainer& container, double tip);
}  // namespace kioskcard

// The order handed to the cashier: its number and, when asked for, a button that prints the
// unpaid receipt before answering true. "ok" answers true.
class KioskCardCashierDialog : public KioskExclusiveDialog {
    Q_OBJECT
public:
    static constexpr int kPrintDebounceMs = 500;

    KioskCardCashierDialog(const PageContext& context, Order order, bool offerPrint);
    QSize sizeHint() const override;

protected:
    void retranslate() override;

private:
    QCoro::Task<> print();

    Order m_order;
    QLabel* m_title;
    QLabel* m_proceed;
    Button* m_ok;
    Button* m_print = nullptr;
    bool m_printing = false;
};

// The card was charged but its record did not reach the order server: the receipt is printed with
// the approval's reference (the counter records it rather than charging again), the guest is sent
// to the cashier, and on "ok" the order's lock goes and the kiosk starts over.
QCoro::Task<> kioskApprovalNotRecorded(Page* page, std::optional<PaymentResponse> approval);
