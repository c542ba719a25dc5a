#pragma once

// The card-order page's column of one-tap cash amounts (CashTender gives the amounts).

#include <functional>

#include <QWidget>

// The card-order page's quick-cash column: "QuickCash-<cents>" buttons that hand their amount
// to `onChosen`.
class PaymentQuickCashWidget : public QWidget {
    Q_OBJECT
public:
    PaymentQuickCashWidget(double balance, std::function<void(double)> onChosen, QWidget* parent = nullptr);
};
