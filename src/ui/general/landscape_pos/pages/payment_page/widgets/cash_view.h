#pragma once

// The tender column's amount entry: totals, the tendered amount, one-tap cash amounts (with the
// cash-discount price) and a number pad. It edits the page's amount and hands every payment to
// `onPayCash`, the tender column's cash tender, which pays the amount the controller holds.

#include <functional>

#include <QPointer>

#include "models/general/order/order.h"
#include "ui/kit/page.h"

class QLabel;
class QLineEdit;
class QVBoxLayout;
class Button;
class PaymentAmountController;
struct VirtualNumberKey;

class CashView : public Page {
    Q_OBJECT
public:
    // `firstInput`: the first key replaces the prefilled amount instead of extending it.
    CashView(const PageContext& context, Order order, PaymentAmountController* amountController,
             std::function<void()> onPayCash, bool firstInput = true, QWidget* parent = nullptr);

    void numberPadOnClicked(const VirtualNumberKey& key);

protected:
    void retranslate() override;

private:
    void buildQuickPayButtons();
    void payWith(qint64 cents);
    void pay();

    Order m_order;
    QPointer<PaymentAmountController> m_amount;
    std::function<void()> m_onPayCash;
    bool m_firstInput;

    QLabel* m_totalTitle = nullptr;
    QLabel* m_balanceTitle = nullptr;
    QLabel* m_tenderedTag = nullptr;
    QLineEdit* m_tendered = nullptr;
    QVBoxLayout* m_quickColumn = nullptr;
    QLabel* m_discountTitle = nullptr;
    Button* m_payCash = nullptr;
};
