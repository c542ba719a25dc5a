#pragma once

#include <functional>
#include <memory>

#include <QPointer>

#include <qcorotask.h>

#include "models/general/order/order.h"
#include "ui/kit/page.h"

class Button;
class EventTimer;
class QLabel;
class QVBoxLayout;
class QWidget;

// "/payment": the self-order's total and the choice of cash (pay at the counter) or card
// ("/cc-payment"). The order is read once, when the page is built.
class TabletOrderPaymentPage : public Page {
    Q_OBJECT
public:
    explicit TabletOrderPaymentPage(const PageContext& context);
    ~TabletOrderPaymentPage() override;

    bool choicesShown() const { return m_choices != nullptr; }
    // The amounts under the choices ("" when the store adjusts neither).
    QString cashAmountText() const;
    QString cardAmountText() const;
    bool cashDimmed() const { return m_cashDimmed; }
    bool cardDimmed() const { return m_cardDimmed; }

protected:
    void retranslate() override;

private:
    void showChoices();
    void drawCardAmount();
    void payCash();
    QCoro::Task<> cashPayment();
    QWidget* choice(const char* name, const QString& image, bool dimmed, QLabel** amount, QLabel** label,
                    std::function<void()> onTap);

    std::shared_ptr<EventTimer> m_adjusting;
    Order m_order;
    int m_adjustment = 2;
    bool m_cashDimmed = false;
    bool m_cardDimmed = false;
    bool m_paying = false;
    QVBoxLayout* m_column;
    QLabel* m_total;
    QLabel* m_title = nullptr;
    QWidget* m_choices = nullptr;
    QLabel* m_cashAmount = nullptr;
    QLabel* m_cardAmount = nullptr;
    QLabel* m_cashLabel = nullptr;
    QLabel* m_cardLabel = nullptr;
    Button* m_cancel;
};
