#pragma once

#include <QList>

#include "models/general/order/order.h"
#include "models/general/order/party.h"
#include "ui/general/landscape_pos/widgets/dialogs/combine_dialog_of.h"

// The unpaid orders of every seated party, the order itself left out, to combine into a dine-in
// order. "done" closes with the rows chosen, in the order they were chosen (maybe none); a
// failed load leaves the list empty.
class CombineDineInOrderDialog : public CombineDialogOf<SimplePartyOrder> {
    Q_OBJECT
public:
    CombineDineInOrderDialog(const PageContext& context, Order order);

    // One row per offered party order, party by party in the server's order.
    static QList<SimplePartyOrder> offered(const QList<Party>& parties, const Order& order);

protected:
    QCoro::Task<QList<SimplePartyOrder>> fetchOffered() override;
    QStringList cellsOf(const SimplePartyOrder& row) const override;
    void retranslate() override;
};
