#include "receipt_generator/receipts/packer_receipt_builder.h"

#include <algorithm>

#include <QSet>

PackerChanges PackerReceiptBuilder::_getChanges(const Printer& printer, const Order& order,
                                                const QList<OrderDetail>& details,
                                                const QList<OrderDetailHistory>& histories)
{
    PackerChanges changes;
    const auto historyOf = [&](const OrderDetail& line) -> const OrderDetailHistory* {
        for (const OrderDetailHistory& h : histories)
            if (line.id == std::optional<QString>(h.id)) return &h;
        return nullptr;
    };
    for (const OrderSeat& seat : order.seatList) {
        for (const OrderDetail& line : seat.detailsList) {
            if (line.isDeleted()) continue;
            const OrderDetailHistory* history = historyOf(line);
            if (line.breakLine) {
                changes.newDetails << line;
                changes.existingDetails << line;
                continue;
            }
            if (!printer.hasOrderType(order.orderType) && !printer.hasOrderType(line.orderType.value_or(QString())))
                continue;
            const QString status = line.sendStatus.value_or(QString());
            const bool inSend = std::any_of(details.begin(), details.end(), [&](const OrderDetail& d) { return d.id == line.id; });
            // The send's lines are copies of the order's: the same record is the same id and content.
            const bool sameRecord = std::any_of(details.begin(), details.end(), [&](const OrderDetail& d) {
                return d.id == line.id && d.quantity == line.quantity && d.sendStatus == line.sendStatus;
            });
            if ((status == QLatin1String("new") || status == QLatin1String("no print")) && inSend && !history) {
                changes.newDetails << line;
            } else if (!history || history->quantity >= line.quantity) {
                if (status != QLatin1String("new")) changes.existingDetails << line;
            } else {
                changes.existingDetails << line;
                if (sameRecord) changes.newDetails << line;
            }
            if (history) changes.hasHistory = true;
        }
    }
    QSet<QString> live;
    for (const OrderDetail& line : order.getDetails())
        if (!line.isDeleted() && line.id) live.insert(*line.id);
    for (const OrderDetailHistory& h : histories)
        if (!live.contains(h.id)) changes.hasHistory = true;
    return changes;
}
