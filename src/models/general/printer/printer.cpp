/*
 * Answers two questions about printers: whether one serves an order type, and which ones a
 * settings page lists for a kind of bundle. Order type text is turned into an id before it is
 * compared, and a printer's virtualReceiptID is looked up in the bundle list to learn its kind.
 */
#include "models/general/printer/printer.h"

#include "models/record_impl.h"

#include <stdexcept>

#include "constants/order_constants.h"
#include "utils/log_service.h"

KV_RECORD(PrinterLanguage, KV_FIELD(printerID), KV_FIELD(languageID), KV_FIELD(orderIndex))

KV_RECORD(PrinterOrderType, KV_FIELD(printerID), KV_FIELD(orderTypeID))

KV_RECORD(Printer, KV_FIELD(id), KV_FIELD(branchID), KV_FIELD(name), KV_FIELD(virtualReceiptID), KV_FIELD(copies),
          KV_FIELD(selfOrderPrinter), KV_FIELD(printToLocal), KV_FIELD(virtualReceipt), KV_FIELD(languages),
          KV_FIELD(orderTypes))

std::optional<int> orderTypeIdOf(const QString& orderType)
{
    try {
        // Only std::invalid_argument becomes an empty result; other exceptions pass on to the
        // caller.
        return OrderConstants::getOrderTypeID(orderType);
    } catch (const std::invalid_argument&) {
        return std::nullopt;
    }
}

bool Printer::hasOrderType(const QString& orderType) const
{
    // Tested before the text is parsed, so a printer without order types returns false and logs
    // nothing, even for unknown text.
    if (orderTypes.isEmpty()) return false;
    const auto wanted = orderTypeIdOf(orderType);
    if (!wanted) {
        LogService::error(
            QStringLiteral("Printer %1: not a valid order type \"%2\"").arg(name.value_or(id), orderType.left(40)));
        return false;
    }
    for (const auto& t : orderTypes) {
        if (t.orderTypeID && *t.orderTypeID == *wanted) return true;
    }
    return false;
}

const VirtualReceipt* findVirtualReceipt(const QList<VirtualReceipt>& bundles, const std::optional<QString>& id)
{
    // Needed because two empty optionals compare equal: without it, a missing id would match a
    // bundle that has no id.
    if (!id) return nullptr;
    for (const auto& b : bundles) {
        if (b.id == id) return &b;
    }
    return nullptr;
}

QList<const Printer*> printersForBundleKind(const QList<Printer>& printers, const QList<VirtualReceipt>& bundles,
                                            int receiptTypeID, PrinterSettingsPage page)
{
    std::optional<bool> local;  // the printToLocal a listed printer has on this page
    const bool onLocalPage = page == PrinterSettingsPage::Local;
    // Kind 2 on the Local page sets local to true, and on the Shared page to false. Kind 3 on the
    // Shared page leaves it unset, so nothing is listed.
    switch (receiptTypeID) {
        case 1:
            local = false;
            break;
        case 2:
        case 5:
            local = onLocalPage;
            break;
        case 3:
            if (onLocalPage) local = false;
            break;
        case 4:
            if (!onLocalPage) local = false;
            break;
        default:
            break;
    }
    QList<const Printer*> out;
    if (!local) return out;
    for (const auto& p : printers) {
        if (p.printToLocal != *local) continue;
        const VirtualReceipt* bundle = findVirtualReceipt(bundles, p.virtualReceiptID);
        // The result points into the caller's printers list, so it is valid only while that list
        // lives unchanged.
        if (bundle && bundle->receiptTypeID == receiptTypeID) out.push_back(&p);
    }
    return out;
}
