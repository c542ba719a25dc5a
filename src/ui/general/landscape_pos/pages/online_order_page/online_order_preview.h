#pragma once

// One online order in full at the right of the board: header, customer, the buttons of its next
// step, its lines and its totals. A tap left of the pane closes it. The step buttons hand the
// step to the board; printing the pane does itself, on the order as the lock returns it.

#include <functional>
#include <utility>

#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <qcorotask.h>

#include "models/general/order/order.h"
#include "ui/kit/page_context.h"

class OnlineOrderPreview : public QWidget {
    Q_OBJECT
public:
    using Line = std::pair<QString, QString>;  // label, value

    OnlineOrderPreview(const PageContext& context, Order order, std::function<void()> onClose,
                       std::function<void(bool)> onAction, QWidget* parent = nullptr);

    const Order& order() const { return m_order; }
    // What the pane shows, as label and value texts, in order.
    static QString headerNumber(const Order& order);
    static QList<Line> detailsOf(const Order& order);
    // The label keys of the action buttons, left to right.
    static QStringList actionKeysOf(const Order& order);
    static QList<Line> totalsOf(const Order& order);

    // Locks the order, starts printing the copy the lock returned and unlocks; nothing is printed
    // when the lock fails.
    static QCoro::Task<> doPrint(QString orderId);

    static int paneWidth();

protected:
    void mouseReleaseEvent(class QMouseEvent* event) override;
    void paintEvent(class QPaintEvent* event) override;

private:
    QWidget* buildHeader();
    QWidget* buildCustomerDetails();
    QWidget* buildActions();
    QWidget* buildOrderDetails(const PageContext& context);
    QWidget* buildTotals();

    Order m_order;
    std::function<void()> m_onClose;
    std::function<void(bool)> m_onAction;
    QWidget* m_pane;
};
