#pragma once

// The even split: how many equal checks the held order becomes, with a preview card per check.
// The preview is the terminal's own; the order server places the real lines and cents.

#include <QList>
#include <QStringList>

#include "models/general/order/order.h"
#include "ui/kit/page.h"

class QHBoxLayout;
class QLabel;
class QPushButton;
class QScrollArea;
class QVBoxLayout;
class SplitCheckState;
struct StoreLookups;

// Pieces the even and seat previews share.
namespace splitpreview {

// The smaller lines under a line's name: special requests, then modifiers, then combo items,
// each with its price when it has one and its quantity from 2.
QStringList optionLines(const OrderDetail& line, const StoreLookups& lookups);
// One preview row: quantity text, the name with its option lines, the amount; a break line is
// a thick black rule.
QWidget* lineTile(const OrderDetail& line, const QString& quantity, const QString& name, const QStringList& options,
                  qint64 cents, QWidget* parent);
// A card of a preview row: a header, the body (rows; the paid stamp over them when asked) and the
// subtotal at its foot. `body` receives the rows.
QWidget* card(const QString& name, const QString& title, qint64 subtotalCents, bool paidStamp, QVBoxLayout*& body,
              QWidget* parent);

}  // namespace splitpreview

// One card per entry of `orders`, side by side; every card shows the entry's lines at
// 1 / N of their amounts (N the number of entries).
class EvenSplitReceipts : public QWidget {
    Q_OBJECT
public:
    EvenSplitReceipts(QList<Order> orders, const StoreLookups& lookups, QWidget* parent = nullptr);

    // The money text of one entry's subtotal: the sum of its shown lines' shares.
    static QString getSubtotal(const Order& order, int checks);
};

class SplitEvenlyView : public Page {
    Q_OBJECT
public:
    SplitEvenlyView(const PageContext& context, SplitCheckState* state, QWidget* parent = nullptr);

    const QList<Order>& orders() const { return m_orders; }

    // `evenlyCount` copies of the held order.
    QList<Order> _splitEvenly();
    QCoro::Task<> _countOnClicked();
    // 2..maxCount(): 24 when the store orders by seat, else 99.
    int maxCount() const;

protected:
    void retranslate() override;

private:
    void redraw();

    SplitCheckState* m_state;
    QList<Order> m_orders;
    QLabel* m_splitBy;
    QPushButton* m_count;
    QScrollArea* m_scroll;
};
