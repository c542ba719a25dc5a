#pragma once

// The tender column's amount entry: totals, the tendered amount, one-tap cash amounts (with the
// cash-discount price) and a number pad. It edits the page's amount and hands every payment to
// `onPayCash`, the tender column's cash tender, which pays the amount the controller holds.

#include <functional>

#include <QFont>
#include <QList>
#include <QPointer>
#include <QRect>

#include "models/general/order/order.h"
#include "ui/kit/page.h"

class QLabel;
class QLineEdit;
class QVBoxLayout;
class Button;
class PaymentAmountController;
struct VirtualNumberKey;

// The total and the balance at the top of the cash view, each a title on the left and its amount
// on the right, painted as one widget: as four labels each would be restyled when the page
// enters the window.
class CashViewTotals : public QWidget {
    Q_OBJECT
public:
    CashViewTotals(const QString& total, const QString& balance, QWidget* parent = nullptr);

    void setTitles(const QString& total, const QString& balance);
    // Line 0 is the total, line 1 the balance: their texts and where each is drawn.
    QString title(int line) const { return m_lines.value(line).title; }
    QString amount(int line) const { return m_lines.value(line).amount; }
    QFont lineFont(int line) const { return m_lines.value(line).font; }
    QRect titleRect(int line) const;
    QRect amountRect(int line) const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct Line {
        QString title;
        QString amount;
        QFont font;
    };
    int top(int line) const;

    QList<Line> m_lines;
};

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

    CashViewTotals* m_totals = nullptr;
    QLabel* m_tenderedTag = nullptr;
    QLineEdit* m_tendered = nullptr;
    QVBoxLayout* m_quickColumn = nullptr;
    QLabel* m_discountTitle = nullptr;
    Button* m_payCash = nullptr;
};
