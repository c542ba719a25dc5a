#pragma once

// The store the payment page's tests and benchmark print with: printer "p1" for the common order
// types, its sales format showing the order number, the lines and the payments, and staff Ann.

#include <memory>
#include <optional>

#include "models/orvo/data/data.h"
#include "models/orvo/store_snapshot.h"

namespace paypage {

inline StoreSnapshotPtr printingStore(const PrinterSetting& printing,
                                      std::optional<PosOtherSetting> other = std::nullopt)
{
    auto data = std::make_shared<Data>();
    VirtualReceipt bundle;
    bundle.id = "vr";
    bundle.salesReceiptID = "s1";
    data->virtualReceipts << bundle;
    SalesReceipt sales;
    sales.id = "s1";
    sales.showOrderNumber = true;
    sales.showOrder = true;
    sales.showPaymentInfo = true;
    sales.showPaymentType = true;
    data->salesReceipt << sales;
    Printer p;
    p.id = "p1";
    p.name = "Front";
    p.virtualReceiptID = "vr";
    p.printToLocal = true;
    PrinterLanguage english;
    english.languageID = 1;
    p.languages << english;
    for (const char* type : {"stay", "to go", "bar", "delivery", "pickup", "sale"}) {
        PrinterOrderType t;
        t.orderTypeID = orderTypeIdOf(QString::fromLatin1(type));
        p.orderTypes << t;
    }
    data->printers << p;
    data->printerSetting = printing;
    data->posOtherSetting = std::move(other);
    Staff ann;
    ann.id = 1;
    ann.nickName = QStringLiteral("Ann");
    data->staffs << ann;
    StoreSnapshot::Parts parts;
    parts.data = data;
    parts.staffs = data->staffs;
    parts.printers.insert(p.id, p);
    return std::make_shared<const StoreSnapshot>(std::move(parts));
}

}  // namespace paypage
