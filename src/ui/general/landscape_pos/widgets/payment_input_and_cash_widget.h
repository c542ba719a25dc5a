#pragma once

// The card-order page's amount block: totals, the tendered amount, quick cash and a keypad. It
// shows amounts only; the page owns the amount and acts on the callbacks.

#include <functional>

#include <QWidget>

struct PaymentInputAndCashCallbacks {
    std::function<void(int)> onDigit;  // 0 to 9
    std::function<void()> onDelete;
    std::function<void(double)> onQuickCash;
    std::function<void()> onPayCash;
};

class PaymentInputAndCashWidget : public QWidget {
    Q_OBJECT
public:
    using Callbacks = PaymentInputAndCashCallbacks;
    PaymentInputAndCashWidget(double total, double balance, double tendered, Callbacks callbacks,
                              QWidget* parent = nullptr);

    // One digit callback per character of the key, with the key's value: "00" gives 0 twice.
    void inputNumber(const QString& key);
    void deleteNumber();
    void quickPay(double amount);

private:
    Callbacks m_callbacks;
};
