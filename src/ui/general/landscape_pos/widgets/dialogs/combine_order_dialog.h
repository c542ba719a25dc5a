#pragma once

#include <QList>

#include "models/general/order/order.h"
#include "models/general/order/simple_order.h"
#include "ui/general/landscape_pos/widgets/dialogs/combine_dialog_of.h"

// The other open orders of the order's type since the last close-out, to combine into it.
// "done" closes with the rows chosen, in the order they were chosen (maybe none); a failed load
// leaves the list empty.
class CombineOrderDialog : public CombineDialogOf<SimpleOrder> {
    Q_OBJECT
public:
    CombineOrderDialog(const PageContext& context, Order order);

    // The rows to offer, in the server's order: open, of the order's type, not the order itself.
    static QList<SimpleOrder> offered(const QList<SimpleOrder>& rows, const Order& order);

protected:
    QCoro::Task<QList<SimpleOrder>> fetchOffered() override;
    QStringList cellsOf(const SimpleOrder& row) const override;
    void retranslate() override;
};
