#pragma once

// The amount tab of the split-check page: amounts typed on a money pad become checks, or what
// still remains becomes the last one. The amounts (whole cents, in check order) are handed to
// the page's state; the page sends them as the amount split.

#include <functional>

#include <QFrame>

#include "ui/kit/page.h"

class QGridLayout;
class QLabel;
class InputTextField;
class SplitCheckState;

// One check of the amount split: "Check #" and its number, a delete action, the amount.
class SplitCustomOrderCard : public QFrame {
    Q_OBJECT
public:
    SplitCustomOrderCard(int checkNumber, qint64 amountCents, std::function<void()> onDelete,
                         QWidget* parent = nullptr);
};

class SplitCustomView : public Page {
    Q_OBJECT
public:
    // The field refuses an amount whose whole part, rounded, has 13 or more digits.
    static constexpr qint64 kMaxFieldCents = 99'999'999'999'949;
    static inline const QString kExceedsMessage =
        QStringLiteral("The split amount you entered exceeds the amount available");

    SplitCustomView(const PageContext& context, SplitCheckState* state, QWidget* parent = nullptr);

    qint64 fieldCents() const { return m_fieldCents; }
    qint64 amountRemaining() const { return _amountRemaining; }

    void _onNumberClick(const QString& key);
    void _onDeleteClick();
    void _addOnClicked();
    void _amountRemainingOnClicked();
    void _deleteOnClicked(int position);

protected:
    void retranslate() override;
    void applyTheme(const AppTheme& theme) override;

private:
    qint64 totalCents() const;
    qint64 remainingAfterChecks() const;
    void setField(qint64 cents);
    void setRemaining(qint64 cents);
    void _splitOrders();

    SplitCheckState* m_state;
    qint64 m_fieldCents = 0;
    qint64 _amountRemaining = 0;

    QLabel* m_total = nullptr;
    QLabel* m_remainingCaption = nullptr;
    QLabel* m_remaining = nullptr;
    InputTextField* m_field = nullptr;
    QGridLayout* m_cards = nullptr;
};
