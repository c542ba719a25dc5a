#pragma once

// The split by seat, previewed: one card per guest seat, each with its own lines and an equal
// share of every shared line. The order server makes the real checks.

#include <QList>

#include "models/general/order/order.h"
#include "ui/kit/page.h"

class QScrollArea;
struct StoreLookups;

class SplitSeatView : public Page {
    Q_OBJECT
public:
    explicit SplitSeatView(const PageContext& context, QWidget* parent = nullptr);

    // The money text of the guest card at position k (1..): its lines in full and the shared
    // lines divided among the guests.
    static QString getSubtotal(const Order& order, int k);

private:
    void redraw();
    // `seat` from 1: a shared line divided among that many guests.
    QWidget* _itemTile(const OrderDetail& line, const StoreLookups& lookups, QWidget* parent, int seat = 0);

    QScrollArea* m_scroll = nullptr;
};
