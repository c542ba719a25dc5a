#pragma once

// What the table-side payment pages show besides themselves: the discount-or-charge line and
// the cards that count down to a closing action (the cash card, the card-decline alert, the
// change-to-cash notice).

#include <functional>
#include <memory>
#include <optional>

#include <QColor>
#include <QLabel>
#include <QPointer>
#include <QWidget>

#include <qcorotask.h>

#include "providers/payment_adjustments.h"
#include "ui/kit/page_context.h"
#include "ui/shell/overlay_of.h"

class Button;
struct ButtonOptions;
class EventTimer;
class ProviderContainer;
class QVBoxLayout;

namespace tablet_payment {
// A centred, wrapped plain-text label in the theme's text colour.
QLabel* centredText(QWidget* parent, const QString& name, double size, int weight = -1);
// The look of a footer button (cancel, pay, done): filled, or white with a primary outline.
ButtonOptions footerLook(bool outlined, std::function<void()> action);
// "kiosk.creditCard.total" with what the card is charged: the held order's total, the card
// surcharge and the tip, added in cents.
QString cardTotalText(ProviderContainer& container, std::optional<double> tip);
// Holds the order, reads it back, prints its unpaid receipt and unlocks it, for the cashier.
QCoro::Task<> printUnpaid(QPointer<ProviderContainer> container, QString orderId);
// Settles the held self order in cash (sent to the kitchen at once when the store says so), then
// shows the `Cash` card; a settlement that failed shows the card that sends the guest to staff
// with the order number instead. Either card's end replaces the stack with `then`.
QCoro::Task<> settleInCash(PageContext context, QString then);
}  // namespace tablet_payment

// "<label>: <amount>", the card surcharge or cash discount the payment page was given.
class PaymentPageDiscountCharge : public QLabel {
    Q_OBJECT
public:
    explicit PaymentPageDiscountCharge(const SurchargeDiscountResponse& response, QWidget* parent = nullptr);
};

// A card whose OK button reads "OK (15 s)" and counts down once a second. The closing action
// runs once: on the tick after "0" was shown, or 300 ms after OK (taps in between count as one).
// The countdown stops when the card goes.
class CountdownCard : public OverlayOf<void> {
    Q_OBJECT
public:
    static constexpr int kSeconds = 15;

    CountdownCard(const PageContext& context, std::function<void()> onClose);
    ~CountdownCard() override;
    QSize sizeHint() const override;
    int secondsLeft() const { return m_seconds; }
    bool isCounting() const { return m_countdown != nullptr; }

protected:
    void retranslate() override;
    QVBoxLayout* column() const { return m_column; }
    // The row the OK button sits in, for a second button.
    class QHBoxLayout* buttons() const { return m_buttons; }
    Button* okButton() const { return m_ok; }
    // Stops the countdown and runs the closing action, once.
    void close();
    void stopCountdown();

private:
    void tick();

    std::function<void()> m_onClose;
    std::shared_ptr<EventTimer> m_countdown;
    int m_seconds = kSeconds;
    bool m_closed = false;
    QVBoxLayout* m_column;
    class QHBoxLayout* m_buttons;
    Button* m_ok;
};

// The cash result: pay at the counter, with the order number when it has one.
class Cash : public CountdownCard {
    Q_OBJECT
public:
    Cash(const PageContext& context, QString orderNumber, std::function<void()> onClose);

protected:
    void retranslate() override;

private:
    QString m_orderNumber;
    QLabel* m_order;
    QLabel* m_text;
};

// A declined payment: "assets/images/<icon>.png" over the terminal's message.
class CreditCardPageErrorAlert : public CountdownCard {
    Q_OBJECT
public:
    CreditCardPageErrorAlert(const PageContext& context, QString icon, QString message, std::function<void()> onClose);
    const QString& message() const { return m_message; }

protected:
    void retranslate() override;

private:
    QString m_message;
    QLabel* m_text;
};

// The card could not be taken: go to the cashier. With `printUnpaid` a second button holds,
// reloads, prints and unlocks the order (`printOrder`) before the closing action.
class CreditCardPageChange2Cash : public CountdownCard {
    Q_OBJECT
public:
    CreditCardPageChange2Cash(const PageContext& context, QString orderNumber, bool printUnpaid,
                              std::function<QCoro::Task<>()> printOrder, std::function<void()> onClose);

protected:
    void retranslate() override;

private:
    QCoro::Task<> print();

    QString m_orderNumber;
    std::function<QCoro::Task<>()> m_printOrder;
    bool m_printing = false;
    QLabel* m_title;
    QLabel* m_order;
    QLabel* m_text;
    Button* m_print = nullptr;
};
