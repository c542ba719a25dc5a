#pragma once

// The handheld totals block of an order: subtotal, discount, service fee, surcharge, tax and tip
// rows when they are above zero, then the balance when it is above zero, and the total. Every
// text size is multiplied by the text scale.

#include <QWidget>

#include "models/general/order/order.h"

class QVBoxLayout;

class PaymentInfoDetails : public QWidget {
    Q_OBJECT
public:
    explicit PaymentInfoDetails(QWidget* parent = nullptr, double textScale = 1.0);

    void setOrder(const Order& order);
    // The rows as drawn: label and money text, top to bottom.
    QList<std::pair<QString, QString>> rows() const { return m_rows; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QList<std::pair<QString, QString>> m_rows;
    QVBoxLayout* m_column;
    double m_scale;
};
