#pragma once

#include <QList>

#include <qcorotask.h>

#include "models/general/order/order.h"
#include "models/general/order/simple_order.h"
#include "ui/general/landscape_pos/widgets/dialogs/combine_list_view.h"
#include "ui/shell/overlay_of.h"

// The other open orders of the order's type since the last close-out, to combine into it.
// "done" closes with the rows chosen, in the order they were chosen (maybe none); a failed load
// leaves the list empty.
class CombineOrderDialog : public OverlayOf<QList<SimpleOrder>, CombineListView> {
    Q_OBJECT
public:
    CombineOrderDialog(const PageContext& context, Order order);

    // The rows to offer, in the server's order: open, of the order's type, not the order itself.
    static QList<SimpleOrder> offered(const QList<SimpleOrder>& rows, const Order& order);

    const QList<SimpleOrder>& offeredRows() const { return m_offered; }
    bool isLoaded() const { return m_loaded; }

protected:
    void done() override;
    void retranslate() override;

private:
    QCoro::Task<> load();

    Order m_order;
    QList<SimpleOrder> m_offered;
    bool m_loaded = false;
};
