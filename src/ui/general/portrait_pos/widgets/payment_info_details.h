#pragma once

// The handheld totals block of an order: subtotal, discount, service fee, surcharge, tax and tip
// rows when they are not zero, then the balance when it is not zero, and the total.

#include <QWidget>

#include "models/general/order/order.h"

class QVBoxLayout;

class PaymentInfoDetails : public QWidget {
    Q_OBJECT
public:
    explicit PaymentInfoDetails(QWidget* parent = nullptr);

    void setOrder(const Order& order);
    // The rows as drawn: label and money text, top to bottom.
    QList<std::pair<QString, QString>> rows() const { return m_rows; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QList<std::pair<QString, QString>> m_rows;
    QVBoxLayout* m_column;
};
