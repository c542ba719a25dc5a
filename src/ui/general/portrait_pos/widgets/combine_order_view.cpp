/*
 * Lets the user tick other orders of a party and has the order service combine them. The
 * constructor filters the party's orders into m_listed and builds one row for each; a tap goes
 * through toggle(), which changes m_selected and redraws the ticks. Rows and m_listed share their
 * order, and showTicks() pairs them by index. done() sends the ticked ids, follows up with a table
 * copy for orders that aren't of type "bar", and closes the box.
 */
#include "ui/general/portrait_pos/widgets/combine_order_view.h"

#include <algorithm>

#include "services/http/api_service/api_service.h"
#include "services/http/api_service/party_api/party_api.h"
#include "services/orvo/order_service.h"
#include "ui/general/portrait_pos/widgets/handpos_look.h"
#include "ui/shared_widgets/loading_widget.h"
#include "utils/bounded_text.h"

using handpos::dpText;

namespace {

QString orderIdOf(const PartyOrder& order)
{
    return order.orderID.value_or(QString());
}

}  // namespace

QList<double> CombineOrderView::columnShares()
{
    // (100 - 30 - 5) / 3 is about 21.67, so the five shares add up to 100.
    const double rest = (100.0 - 30 - 5) / 3;
    return {rest, rest, 30, rest, 5};
}

QStringList CombineOrderView::columnsOf(const QString& tableName, const PartyOrder& order)
{
    // Four texts, in the order of the column titles set by retranslate(). Missing values become an
    // empty cell, and a missing party size becomes 0.
    return {tableName, order.orderNum.value_or(QString()), order.staffName.value_or(QString()),
            QString::number(order.partySize.value_or(0))};
}

CombineOrderView::CombineOrderView(const PageContext& context, Order order, Party party)
    : CombineChoiceBox(context,
                       {QStringLiteral("CombineOrderDialog"), QStringLiteral("CombineOrder"),
                        QStringLiteral("CombineOrderList"), QStringLiteral("CombineOrderDoneButton")},
                       columnShares(), dpText(14)),
      m_order(std::move(order)),
      m_party(std::move(party))
{
    // Reads the members because the parameters have been moved from by now. The order being edited
    // is left out, so it can't be ticked.
    for (const PartyOrder& o : m_party.orders)
        if (o.orderID != m_order.id) m_listed.append(o);
    const QString tableName = m_order.tableName.value_or(QString());
    QList<CombineChoiceRow*> rows;
    for (const PartyOrder& o : m_listed) {
        auto* row = new CombineChoiceRow(QStringLiteral("CombineOrderButton_") + orderIdOf(o), columnsOf(tableName, o),
                                         m_shares, m_titleSize, rowParent());
        // The order is captured by copy: the loop's reference would be gone when the row is
        // clicked.
        connect(row, &QAbstractButton::clicked, this, [this, o] { toggle(o); });
        rows.append(row);
    }
    setRows(rows);
}

void CombineOrderView::retranslate()
{
    // The placeholders are replaced after translation, so a translation may put table and order
    // number in either sequence.
    setTexts(text(QStringLiteral("combineOrder")), text(QStringLiteral("selectCombineOrder")),
             text(QStringLiteral("table&Order"))
                 .replace(QStringLiteral("{tableName}"), m_order.tableName.value_or(QString()))
                 .replace(QStringLiteral("{seqNum}"), m_order.orderNumber),
             {text(QStringLiteral("combinedView.table")), text(QStringLiteral("combinedView.orderNum")),
              text(QStringLiteral("combinedView.server")), text(QStringLiteral("combinedView.guest"))},
             text(QStringLiteral("done")));
}

void CombineOrderView::toggle(const PartyOrder& order)
{
    // Orders are compared by id, not by content. Ticking A, then B, then A again leaves just B,
    // and the ids are later sent in the order of ticking.
    const QString id = orderIdOf(order);
    const auto at =
        std::find_if(m_selected.begin(), m_selected.end(), [&](const PartyOrder& o) { return orderIdOf(o) == id; });
    if (at != m_selected.end())
        m_selected.erase(at);
    else
        m_selected.append(order);
    showTicks();
}

void CombineOrderView::showTicks()
{
    // Bounded by both lists, because the base class holds the rows and this class the orders.
    for (int i = 0; i < rows().size() && i < m_listed.size(); ++i) {
        const QString id = orderIdOf(m_listed[i]);
        rows()[i]->setSelected(
            std::any_of(m_selected.begin(), m_selected.end(), [&](const PartyOrder& o) { return orderIdOf(o) == id; }));
    }
}

QCoro::Task<> CombineOrderView::done()
{
    // A second press while the server is still working is ignored.
    if (m_busy) co_return;
    // Nothing ticked counts as done: the box answers true without calling the server.
    if (m_selected.isEmpty()) {
        answer(true);
        co_return;
    }
    m_busy = true;
    // The ids are collected before the first wait, so a later change of the ticks doesn't affect
    // the request.
    QList<QString> ids;
    for (const PartyOrder& o : m_selected) ids.append(orderIdOf(o));
    try {
        auto combining = container().notifier(orderServiceProvider)->combineOrder(ids);
        const bool combined = co_await guarded(combining);
        if (!combined) {
            // Refused: the caller's actions stay, and nothing was combined.
            m_busy = false;
            LoadingWidget::showMessage(text(QStringLiteral("combineOrderView.fail")));
            answer(false);
            co_return;
        }
        // Comes after the combining has succeeded, so a refusal above copies no table. The
        // ApiService object lives in the coroutine's frame and so outlasts the wait.
        if (m_order.orderType != QLatin1String("bar")) {
            ApiService api;
            auto copying =
                api.party().copyTable(m_party.id.value_or(QString()), {m_order.tableName.value_or(QString())});
            co_await guarded(copying);  // its answer is not used
        }
    } catch (const std::exception& e) {
        LoadingWidget::showMessage(exceptionText(e));
    }
    // Reached after success and after a caught exception, whose text has been shown by then. Of
    // the ways out of done(), the refusal is the one that answers false.
    m_busy = false;
    answer(true);
}
