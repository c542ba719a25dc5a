/*
 * Decides whether an order server is in use and whether deleting the given entries needs approval.
 */
#include "services/orvo/order_server_mode.h"

#include "local_storage/local_storage.h"
#include "models/general/order/order.h"
#include "models/selected_detail_item/selected_order_item.h"

bool hasOrderServer()
{
    return !LocalStorage::isDemoMode();
}

bool deleteNeedsApproval(const Order& order, const QList<SelectedOrderItem>& entries)
{
    if (!hasOrderServer()) return false;
    for (const auto& e : entries) {
        const OrderDetail* line = order.getDetail(e.id);
        // A "modified" line asks for approval too; break lines and entries without a line do not.
        if (line && !line->breakLine && line->sendStatus != QStringLiteral("new")) return true;
    }
    return false;
}
