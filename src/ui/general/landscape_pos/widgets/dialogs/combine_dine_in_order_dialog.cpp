/*
 * Offers the orders of dine-in parties for combining with the current order. The constructor
 * passes the look and the order to the base and starts the load, which calls fetchOffered() to get
 * the parties and filter them with offered(), then cellsOf() for each row kept. The headings, the
 * columns and the cells share one order, so a change to one must be made in the others.
 */
#include "ui/general/landscape_pos/widgets/dialogs/combine_dine_in_order_dialog.h"

#include "constants/order_status.h"
#include "services/orvo/party_service.h"

namespace {
CombineListView::Look combineLook()
{
    CombineListView::Look look;
    look.name = QStringLiteral("CombineDineInOrderDialog");
    look.headerHeight = 40;
    look.titleSize = 16;
    look.headingKeys = {QStringLiteral("combinedView.table"), QStringLiteral("combinedView.orderNum"),
                        QStringLiteral("combinedView.server"), QStringLiteral("combinedView.guest")};
    // The server 30 % of the row, the check mark 5 %, the other three the rest.
    const double rest = (1.0 - 0.3 - 0.05) / 3;
    // Each of the three equal columns gets 0.65 / 3, about 0.217. The fifth column has neither
    // heading nor cell, which is what makes the row draw its check mark there.
    look.columns = {{rest, false}, {rest, false}, {0.3, false}, {rest, false}, {0.05, false}};
    return look;
}
}  // namespace

QList<SimplePartyOrder> CombineDineInOrderDialog::offered(const QList<Party>& parties, const Order& order)
{
    QList<SimplePartyOrder> out;
    for (const Party& party : parties)
        for (const PartyOrder& o : party.orders) {
            // A missing id is compared as "", so reading it needs no separate test here.
            if (o.orderID.value_or(QString()) == order.id || orderPaid(o)) continue;
            // An order without an id cannot be combined.
            if (o.orderID.value_or(QString()).isEmpty()) continue;
            out.append(SimplePartyOrder::fromPartyOrder(party, o));
        }
    return out;
}

CombineDineInOrderDialog::CombineDineInOrderDialog(const PageContext& context, Order order)
    : CombineDialogOf(context, combineLook(), std::move(order))
{
    // Has to be started here and not in a base constructor, where virtual calls would not yet
    // reach this class's fetchOffered() and cellsOf().
    startLoad(QStringLiteral("party orders to combine"));
}

QCoro::Task<QList<SimplePartyOrder>> CombineDineInOrderDialog::fetchOffered()
{
    auto loading = container().notifier(partyServiceProvider)->getParties(QStringLiteral("dinein"));
    const QList<Party> parties = co_await guarded(loading);
    co_return offered(parties, m_order);
}

QStringList CombineDineInOrderDialog::cellsOf(const SimplePartyOrder& row) const
{
    return {row.tableNames, row.orderNum, row.staffName, QString::number(row.partySize)};
}

void CombineDineInOrderDialog::retranslate()
{
    // The base sets the title, headings and button; the intro depends on the order and is rebuilt
    // here with each retranslation. A missing table name leaves its place empty.
    CombineListView::retranslate();
    setIntro(text(QStringLiteral("selectCombineOrder")) + QLatin1Char('\n') +
             text(QStringLiteral("table&Order"))
                 .replace(QStringLiteral("{tableName}"), m_order.tableName.value_or(QString()))
                 .replace(QStringLiteral("{seqNum}"), m_order.orderNumber));
}
