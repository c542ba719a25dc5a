#pragma once

// The customer's tip choice on the customer-facing tip page: suggested tips as tiles, a custom
// tip field and "No Tip". Every change of the choice is reported through the callback.

#include <functional>

#include <QList>

#include "providers/payment_adjustments.h"
#include "ui/kit/page.h"

class TipSelectionWidget : public Page {
    Q_OBJECT
public:
    TipSelectionWidget(const PageContext& context, std::function<void(double)> onTipChanged, QList<TipSelection> tips,
                       double initialAmount, QWidget* parent = nullptr);

    // New choices on a redraw; the customer's current choice stays.
    void setTips(QList<TipSelection> tips);

private:
    std::function<void(double)> m_onTipChanged;
    QList<TipSelection> m_tips;
    double m_selectedTip;
};
