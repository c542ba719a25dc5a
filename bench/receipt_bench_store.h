#pragma once
// The store and order the receipt benchmarks draw: printer p1 printing the sales receipt "s1"
// (through virtual receipt "vr") in the given languages, menu items 1..n named in each of them,
// the branch on the receipt's head, and an order of n lines of those items.

#include <functional>
#include <memory>

#include <QList>
#include <QString>

#include "local_storage/local_storage.h"
#include "models/general/order/order.h"
#include "models/orvo/data/data.h"
#include "models/orvo/store_snapshot.h"
#include "platform/provider/provider.h"
#include "services/orvo/store_snapshot_provider.h"
#include "utils/math_utils.h"

namespace benchreceipt {

inline Printer printer(const QList<int>& languages, const QString& name = {})
{
    Printer p;
    p.id = "p1";
    if (!name.isEmpty()) p.name = name;
    p.virtualReceiptID = "vr";
    for (int language : languages) {
        PrinterLanguage l;
        l.languageID = language;
        l.orderIndex = language;
        p.languages << l;
    }
    return p;
}

// Applies the store; `more` adds to the document and the parts before they are swapped in.
inline StoreSnapshotPtr applyStore(int items, const Printer& printer, const SalesReceipt& format,
                                   const std::function<void(Data&, StoreSnapshot::Parts&)>& more = {})
{
    auto data = std::make_shared<Data>();
    VirtualReceipt bundle;
    bundle.id = "vr";
    bundle.salesReceiptID = format.id;
    data->virtualReceipts << bundle;
    data->salesReceipt << format;
    data->printers << printer;
    data->posDisplaySetting = PosDisplaySetting{};

    StoreSnapshot::Parts parts;
    for (int id = 1; id <= items; ++id) {
        auto item = std::make_shared<MenuItem>();
        item->id = id;
        for (const PrinterLanguage& language : printer.languages) {
            MenuItemName name;
            name.languageID = language.languageID;
            name.localName = language.languageID == 2 ? QStringLiteral("菜单项 %1").arg(id)
                                                      : QStringLiteral("Menu item number %1").arg(id);
            item->nameList << name;
        }
        parts.menuItemMap.insert(id, item);
    }
    parts.printers.insert(printer.id, printer);
    if (more) more(*data, parts);
    parts.data = data;
    auto snapshot = std::make_shared<const StoreSnapshot>(std::move(parts));
    ProviderContainer container;
    container.notifier(storeSnapshotProvider)->swap(snapshot);

    Branch branch;
    branch.name = "Golden Lotus Kitchen";
    branch.street = "1 Main St";
    branch.city = "Springfield";
    branch.state = "IL";
    branch.zip = "62701";
    branch.phone = "555-0100";
    LocalStorage::setBranch(branch);
    return snapshot;
}

// An order of one seat with a line of each item 1..n (1 to 3 of it at 4.50), 8 % tax on the
// subtotal; `line` adds to each line before it is counted.
inline Order linesOrder(int items, int seatNumber, const std::function<void(OrderDetail&)>& line = {})
{
    Order o;
    OrderSeat seat;
    seat.seat = seatNumber;
    for (int id = 1; id <= items; ++id) {
        OrderDetail d;
        d.menuItemID = id;
        d.quantity = 1 + id % 3;
        d.subtotalAmount = 4.5 * d.quantity;
        if (line) line(d);
        o.subtotalAmount += d.subtotalAmount;
        seat.detailsList << d;
    }
    o.seatList << seat;
    o.totalTaxAmount = MathUtils::roundToPrecision(o.subtotalAmount * 0.08);
    o.totalAmount = o.subtotalAmount + o.totalTaxAmount;
    return o;
}

}  // namespace benchreceipt
