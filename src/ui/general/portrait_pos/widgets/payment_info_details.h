#pragma once

// The handheld totals block of an order: subtotal, discount, service fee, surcharge, tax and tip
// rows when they are above zero, a gap, then the balance when it is above zero, and the total, in a
// rounded box of the given colour. Every text size is multiplied by the text scale. The rows are painted, not a pair of
// labels each: the payment page shows a block per invoice, and every widget costs its style pass when first shown.

#include <QPixmap>
#include <QWidget>

#include "models/general/order/order.h"
#include "ui/kit/palette.h"

class PaymentInfoDetails : public QWidget {
    Q_OBJECT
public:
    explicit PaymentInfoDetails(QWidget* parent = nullptr, double textScale = 1.0, QColor background = kit::white);

    void setOrder(const Order& order);
    // The rows as drawn: label and money text, top to bottom.
    QList<std::pair<QString, QString>> rows() const;
    // Where row `index`'s label and amount are drawn at the block's width.
    QRect labelRect(qsizetype index) const;
    QRect amountRect(qsizetype index) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    struct Row {
        QString label;
        QString amount;
        bool large = false;
        bool bold = false;
        bool muted = false;
        bool operator==(const Row&) const = default;
    };

    QFont fontOf(qsizetype index) const;
    // Top of row `index` and the height of every row of its kind.
    int rowTop(qsizetype index) const;
    int rowHeight(qsizetype index) const;
    QSize measure() const;
    void drawRows(QPainter& p) const;

    QList<Row> m_rows;
    mutable QSize m_hint;  // invalid: not measured since the last change
    // The rows on the block's ground as last painted; null: to be drawn again.
    QPixmap m_picture;
    double m_scale;
    QColor m_background;
};
