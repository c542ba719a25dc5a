/*
 * Sends the held order's lines to the kitchen: it picks the lines, gets the order a number if it
 * has none, prints runner and packer tickets, asks the order server, then stores the answer.
 * sendNew, sendUnsent and sendSelected differ only in the SendKind they hand to send(). Two
 * PrintedTickets ledgers remember what was printed before a request failed, so a repeat prints
 * just what is missing or changed. The snapshot of lines lives outside the class and is refreshed
 * after take(), because it reads the held state again.
 */
#include "providers/taking_order.h"

#include <algorithm>

#include "models/orvo/data/data.h"
#include "services/http/api_service/detail_history_api/detail_history_api.h"
#include "services/http/api_service/order_api/order_api.h"
#include "services/http/api_service/order_detail_api/order_detail_api.h"
#include "services/orvo/order_server_mode.h"
#include "services/orvo/outcome_check.h"
#include "services/orvo/store_snapshot_provider.h"
#include "utils/bounded_text.h"
#include "utils/log_service.h"

// ---- sending lines to the kitchen ----

namespace {
// The lines as the kitchen last got them, for the whole run.
QHash<QString, OrderDetail>& detailsSnapshot()
{
    // One table for the process, shared by all TakingOrder objects; it is keyed by line id.
    static QHash<QString, OrderDetail> snapshot;
    return snapshot;
}
}  // namespace

QCoro::Task<OrderPtr> TakingOrder::sendNew()
{
    return send(SendKind::New, {});
}

QCoro::Task<OrderPtr> TakingOrder::sendUnsent()
{
    return send(SendKind::Unsent, {});
}

QCoro::Task<OrderPtr> TakingOrder::sendSelected(QList<SelectedOrderItem> entries)
{
    return send(SendKind::Selected, std::move(entries));
}

QCoro::Task<OrderPtr> TakingOrder::delaySend(QList<DelaySendReq> rows)
{
    return edit(m_api.orderDetail().delaySend(std::move(rows)));
}

QCoro::Task<OrderPtr> TakingOrder::send(SendKind kind, QList<SelectedOrderItem> entries)
{
    const auto alive = keepAlive();
    const OrderPtr held = state();
    if (!held) throw NoOrderHeld();
    // The demo kitchen takes every line at once.
    if (!hasOrderServer()) {
        auto sending = demoSendAll();
        co_await sending;
        co_return state();
    }
    // Taken before the first wait and handed to take() together with the answer.
    const Ticket t = ticket();

    QList<OrderDetail> lines;
    QList<QString> lineIds;
    for (const OrderDetail& line : held->getDetails()) {
        // A line without a status reads as an empty string, so Unsent takes it and New does not. A
        // line still marked "new" that has a sendTime is also left to Unsent.
        const QString status = line.sendStatus.value_or(QString());
        bool take = false;
        if (kind == SendKind::New)
            take = status == QLatin1String("modified") || (status == QLatin1String("new") && !line.sendTime);
        else if (kind == SendKind::Unsent)
            take = status != QLatin1String("sent");
        else
            take = line.id && std::any_of(entries.begin(), entries.end(),
                                          [&](const SelectedOrderItem& e) { return e.id == *line.id; });
        if (!take) continue;
        lines << line;
        // A line without an id can still print, but carriedOut cannot look for it and the ledgers
        // cannot remember it.
        if (line.id) lineIds << *line.id;
    }

    // The tickets carry the order's number, so a new order gets it first.
    std::optional<Order> target;
    if (!held->orderNumber.isEmpty()) {
        target = *held;
    } else {
        auto numbered = m_api.order().getSeqNumber();
        target = co_await numbered;
    }

    const auto printing = ref().container().read(orderPrintingProvider);
    if (!lines.isEmpty() && printing) {
        QList<OrderDetailHistory> histories;
        try {
            auto request = m_api.detailHistory().getHistory(target->id);
            histories = co_await request;
        } catch (const std::exception& e) {
            // Without the kitchen's copies every line prints as never sent.
            LogService::error(QStringLiteral("Detail history: ") + exceptionText(e));
        }
        // A send that failed after its tickets printed is sent again by hand: the kitchen and
        // the packers have those tickets already.
        const QList<OrderDetail> unprinted = m_runnerTickets.without(lines);
        if (!unprinted.isEmpty()) {
            // An exception from the printer leaves send() here, before the order server is asked
            // and before the ledger is written, so a repeat prints these tickets again.
            auto runner = printing->printRunner(*target, unprinted, histories);
            co_await runner;
            m_runnerTickets.printed(unprinted);
        }
        // The packer has its own ledger. If the runner tickets print and the packer then throws, a
        // repeat finds the runner lines recorded and prints only the packer's.
        const QList<OrderDetail> unpacked = m_packerTickets.without(lines);
        if (!unpacked.isEmpty()) {
            auto packer = printing->printPackerForSend(*target, unpacked, histories);
            co_await packer;
            m_packerTickets.printed(unpacked);
        }
    }

    // A send whose answer was lost counts as done when the order read back (this order, not
    // another or an empty one) has none of its lines waiting.
    const auto carriedOut = [lineIds, heldId = held->id](const Order& now) {
        if (now.id != heldId) return false;
        for (const OrderDetail& line : now.getDetails()) {
            const QString status = line.sendStatus.value_or(QString());
            if (line.id && lineIds.contains(*line.id) &&
                (status == QLatin1String("new") || status == QLatin1String("modified")))
                return false;
        }
        return true;
    };
    if (kind == SendKind::Unsent) {
        auto request = outcomecheck::orReloaded(m_api.orderDetail().sendUnsent(), carriedOut);
        // Here the answer replaces the target even when it is empty; the other branch keeps the
        // earlier order in that case.
        target = co_await request;
    } else {
        auto request = outcomecheck::orReloaded(
            kind == SendKind::New ? m_api.orderDetail().sendNew() : m_api.orderDetail().sendSelected(lineIds),
            carriedOut);
        std::optional<Order> answer = co_await request;
        // Without an answer the target stays the held copy or the newly numbered order, which the
        // slip and the ledgers below can still use.
        if (answer) target = std::move(answer);
        const std::shared_ptr<const Data> data = currentStoreData();
        const bool slips = data && data->printerSetting && data->printerSetting->printerNumSlip;
        if (slips && target->orderType == QLatin1String("to go") && printing) {
            auto slip = printing->printSlip(*target);
            co_await slip;
        }
    }

    // The ledgers have to read the answer before take(), which moves it away.
    if (target) {
        m_runnerTickets.delivered(*target, lines);
        m_packerTickets.delivered(*target, lines);
    }
    OrderPtr updated = take(t, std::move(target));
    // A selected send refreshes only the chosen lines in the snapshot; the other kinds rebuild it
    // whole.
    if (kind == SendKind::Selected) {
        QList<QString> ids;
        for (const SelectedOrderItem& e : entries) ids << e.id;
        takeSnapshotOfOrderDetails(ids);
    } else {
        takeSnapshotOfOrderDetails();
    }
    co_return updated;
}

namespace {
// The ticket's fingerprint is the line's whole JSON text, so a change in any field that toJson
// writes counts as a new ticket.
QByteArray ticketText(const OrderDetail& line)
{
    return QByteArray::fromStdString(line.toJson().dump());
}
}  // namespace

QList<OrderDetail> TakingOrder::PrintedTickets::without(const QList<OrderDetail>& lines) const
{
    // A line changed since its ticket printed is printed again.
    QList<OrderDetail> out;
    for (const OrderDetail& line : lines) {
        // Without an id there is nothing to look up, so the line is returned for printing.
        const auto it = line.id ? m_lines.constFind(*line.id) : m_lines.constEnd();
        if (it == m_lines.constEnd() || *it != ticketText(line)) out << line;
    }
    return out;
}

void TakingOrder::PrintedTickets::printed(const QList<OrderDetail>& lines)
{
    for (const OrderDetail& line : lines)
        if (line.id) m_lines.insert(*line.id, ticketText(line));
}

void TakingOrder::PrintedTickets::delivered(const Order& answer, const QList<OrderDetail>& lines)
{
    // Once the kitchen has a line, a later change of it is a new ticket.
    for (const OrderDetail& line : lines) {
        if (!line.id) continue;
        const OrderDetail* now = answer.getDetail(*line.id);
        // A line that the answer no longer contains is forgotten as well. One that is still
        // waiting keeps its entry, so sending it again unchanged prints no second ticket.
        if (!now || now->sendStatus == QLatin1String("sent")) m_lines.remove(*line.id);
    }
}

// With ids, the named lines are merged into the snapshot and the rest stays. Without ids, the
// snapshot is replaced, which also drops lines of an order held earlier.
void TakingOrder::takeSnapshotOfOrderDetails(std::optional<QList<QString>> ids)
{
    const OrderPtr held = state();
    if (!held) return;
    QHash<QString, OrderDetail>& snapshot = detailsSnapshot();
    if (ids) {
        QHash<QString, const OrderDetail*> byId;
        for (const OrderDetail& line : held->getDetails())
            if (line.id) byId.insert(*line.id, &line);
        // An id that the held order does not have is skipped, and its older copy stays in the
        // snapshot.
        for (const QString& id : *ids)
            if (const OrderDetail* line = byId.value(id)) snapshot.insert(id, *line);
        return;
    }
    QHash<QString, OrderDetail> full;
    for (const OrderDetail& line : held->getDetails()) {
        const QString status = line.sendStatus.value_or(QString());
        // Lines the kitchen has not been given, or that are not printed, stay out, so a lookup for
        // them finds nothing.
        if (status == QLatin1String("new") || status == QLatin1String("no print") || !line.id) continue;
        full.insert(*line.id, line);
    }
    snapshot = std::move(full);
}

std::optional<OrderDetail> TakingOrder::getOrderDetailFromSnapshot(const QString& lineId)
{
    const auto it = detailsSnapshot().constFind(lineId);
    if (it == detailsSnapshot().constEnd()) return std::nullopt;
    return *it;
}
