#pragma once

// The split by amount: amounts typed on the keypad become checks, the rest of the total can be
// taken as the last check with one key, and the split is sent only when the checks add up to the
// order's total. Amounts are whole cents.

#include <functional>

#include <QFrame>
#include <QList>

#include "ui/general/portrait_pos/pages/split_check_page/split_check_content.h"
#include "ui/general/portrait_pos/widgets/payment_amount_entry.h"

class QGridLayout;
class QLabel;
class QPushButton;
class QStackedLayout;

// One check: "Check " and its number, a delete button, the amount.
class SplitCustomCheck : public QFrame {
    Q_OBJECT
public:
    SplitCustomCheck(int number, qint64 cents, std::function<void()> onDelete, QWidget* parent = nullptr);
};

class SplitCustomContent : public SplitCheckContent {
    Q_OBJECT
public:
    static inline const QString kExceedsMessage =
        QStringLiteral("The split amount you entered exceeds the amount available");
    static inline const QString kInvalidMessage = QStringLiteral("Invalid Amount");

    SplitCustomContent(const PageContext& context, Order order, SplitTrigger* trigger, SplitOutcome* outcome,
                       QWidget* parent = nullptr);

    qint64 totalCents() const { return m_totalCents; }
    qint64 remainingAmount() const { return m_remainingAmount; }
    const QList<qint64>& splitAmounts() const { return m_splitAmounts; }
    const PaymentAmountEntry& amountController() const { return m_amountController; }

    // A digit key or "00".
    void onNumber(const QString& key);
    void onBackspace();
    void onRemainder();
    void onAdd();
    void onDelete(int position);

    void onSplit() override;

protected:
    QCoro::Task<std::optional<bool>> requestSplit() override;
    void retranslate() override;

private:
    void drawLeft();
    void drawChecks();

    // As the content first saw the order: a later change of it does not reset the amounts.
    qint64 m_totalCents;
    qint64 m_remainingAmount;
    QList<qint64> m_splitAmounts;
    PaymentAmountEntry m_amountController;

    QLabel* m_totalCaption;
    QLabel* m_remainingCaption;
    QLabel* m_remaining;
    QLabel* m_entry;
    QPushButton* m_remainder;
    QPushButton* m_add;
    QStackedLayout* m_right;
    QGridLayout* m_checks;
};
