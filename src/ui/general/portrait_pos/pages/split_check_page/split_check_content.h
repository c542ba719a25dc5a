#pragma once

// The base of the split-check page's three contents: the order it splits, its mode's trigger and
// the outcome it hands back. A content listens to its trigger while it lives; its split runs the
// unsent-lines check, then its request after the shared debounce.

#include <optional>

#include <QPointer>

#include <qcorotask.h>

#include "models/general/order/order.h"
#include "ui/general/portrait_pos/pages/split_check_page/split_check_signals.h"
#include "ui/kit/page.h"

class SplitCheckContent : public Page {
    Q_OBJECT
public:
    static inline const QString kUnsentMessage = QStringLiteral("Please send all items before splitting");

    SplitCheckContent(const PageContext& context, Order order, SplitTrigger* trigger, SplitOutcome* outcome,
                      QWidget* parent = nullptr);
    ~SplitCheckContent() override;

    const Order& order() const { return m_order; }
    // The held order changed; the content keeps its own state.
    virtual void setOrder(const Order& order) { m_order = order; }
    // Run on every flip of the trigger.
    virtual void onSplit() = 0;

protected:
    // False, with the toast, while lines wait to be sent.
    bool itemsSent(bool dismissFirst);
    // Begins an attempt whose request (`requestSplit`) starts after the debounce.
    void splitLater();
    // The content's request; none when its own checks stop it (having said why).
    virtual QCoro::Task<std::optional<bool>> requestSplit() = 0;

private:
    Order m_order;
    QPointer<SplitOutcome> m_outcome;
    quint64 m_attempt = 0;
};
