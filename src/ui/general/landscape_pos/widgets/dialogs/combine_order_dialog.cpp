/*
 * Offers open orders of the same type as the current one for combining. The constructor starts the
 * load; fetchOffered() asks for the last close-out time, lists the orders since then and filters
 * them with offered(), and cellsOf() turns each remaining one into texts. Both steps use m_order,
 * which the base has stored before the load begins.
 */
#include "ui/general/landscape_pos/widgets/dialogs/combine_order_dialog.h"

#include "constants/order_status.h"
#include "services/orvo/order_service.h"
#include "services/orvo/report_service.h"
#include "utils/math_utils.h"

namespace {
CombineListView::Look orderCombineLook()
{
    CombineListView::Look look;
    look.name = QStringLiteral("CombineOrderDialog");
    look.headingKeys = {QStringLiteral("combinedView.orderNum"), QStringLiteral("combinedView.server"),
                        QStringLiteral("combinedView.amount")};
    // The server half the row, the check mark a tenth, the other two the rest.
    look.columns = {{0.2, false}, {0.5, false}, {0.2, true}, {0.1, false}};
    return look;
}
}  // namespace

QList<SimpleOrder> CombineOrderDialog::offered(const QList<SimpleOrder>& rows, const Order& order)
{
    QList<SimpleOrder> out;
    for (const SimpleOrder& row : rows)
        if (row.id != order.id && row.orderType == order.orderType && orderStatusOf(row) == OrderStatus::Open)
            out.append(row);
    return out;
}

CombineOrderDialog::CombineOrderDialog(const PageContext& context, Order order)
    : CombineDialogOf(context, orderCombineLook(), std::move(order))
{
    startLoad(QStringLiteral("orders to combine"));
}

QCoro::Task<QList<SimpleOrder>> CombineOrderDialog::fetchOffered()
{
    // The two requests run one after the other because the first gives the start of the range for
    // the second. An exception from either reaches load() in the base, which clears the offered
    // rows.
    auto closing = ReportService::getLastCloseoutTime();
    const DateTime since = co_await guarded(closing);
    // The range ends 24 * 3600 = 86400 seconds after now, so an order stamped somewhat ahead of
    // this clock still falls inside it.
    const DateTime until = Clock::current().now().addSeconds(24 * 3600);
    auto listing = container().notifier(orderServiceProvider)->getSimpleOrders(since, until);
    const QList<SimpleOrder> rows = co_await guarded(listing);
    co_return offered(rows, m_order);
}

QStringList CombineOrderDialog::cellsOf(const SimpleOrder& row) const
{
    // Three texts for four columns, in the order of the headings; the column left over shows the
    // check mark.
    return {row.orderNumber, row.serverName, MathUtils::currencyFormat(row.totalAmount)};
}

void CombineOrderDialog::retranslate()
{
    CombineListView::retranslate();
    setIntro(text(QStringLiteral("selectCombineOrder")) + QStringLiteral(" #") + m_order.orderNumber);
}
