#pragma once

#include <QList>

#include <qcorotask.h>

#include "models/general/order/order.h"
#include "models/general/order/party.h"
#include "ui/general/landscape_pos/widgets/dialogs/combine_list_view.h"
#include "ui/shell/overlay_of.h"

// The unpaid orders of every seated party, the order itself left out, to combine into a dine-in
// order. "done" closes with the rows chosen, in the order they were chosen (maybe none); a
// failed load leaves the list empty.
class CombineDineInOrderDialog : public OverlayOf<QList<SimplePartyOrder>, CombineListView> {
    Q_OBJECT
public:
    CombineDineInOrderDialog(const PageContext& context, Order order);

    // One row per offered party order, party by party in the server's order.
    static QList<SimplePartyOrder> offered(const QList<Party>& parties, const Order& order);

    const QList<SimplePartyOrder>& offeredRows() const { return m_offered; }
    bool isLoaded() const { return m_loaded; }

protected:
    void done() override;
    void retranslate() override;

private:
    QCoro::Task<> load();

    Order m_order;
    QList<SimplePartyOrder> m_offered;
    bool m_loaded = false;
};
