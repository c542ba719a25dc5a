#include "models/general/printer/printer.h"

#include "models/record_impl.h"

#include "services/orvo/log_service.h"

KV_RECORD(PrinterLanguage,
          KV_FIELD(printerID, "printerID"),
          KV_FIELD(languageID, "languageID"),
          KV_FIELD(orderIndex, "orderIndex"))

KV_RECORD(PrinterOrderType,
          KV_FIELD(printerID, "printerID"),
          KV_FIELD(orderTypeID, "orderTypeID"))

KV_RECORD(Printer,
          KV_FIELD(id, "id"),
          KV_FIELD(branchID, "branchID"),
          KV_FIELD(name, "name"),
          KV_FIELD(virtualReceiptID, "virtualReceiptID"),
          KV_FIELD(copies, "copies"),
          KV_FIELD(selfOrderPrinter, "selfOrderPrinter"),
          KV_FIELD(printToLocal, "printToLocal"),
          KV_FIELD(virtualReceipt, "virtualReceipt"),
          KV_FIELD(languages, "languages"),
          KV_FIELD(orderTypes, "orderTypes"))

std::optional<int> orderTypeIdOf(const QString& orderType)
{
    static const QStringList names = {QStringLiteral("delivery"), QStringLiteral("pickup"), QStringLiteral("to go"),
                                      QStringLiteral("bar"), QStringLiteral("stay"), QStringLiteral("sale")};
    const auto i = names.indexOf(orderType);
    if (i < 0) return std::nullopt;
    return int(i) + 1;
}

bool Printer::hasOrderType(const QString& orderType) const
{
    if (orderTypes.isEmpty()) return false;
    const auto wanted = orderTypeIdOf(orderType);
    if (!wanted) {
        LogService::error(QStringLiteral("Printer %1: not a valid order type \"%2\"")
                              .arg(name.value_or(id), orderType.left(40)));
        return false;
    }
    for (const auto& t : orderTypes) {
        if (t.orderTypeID && *t.orderTypeID == *wanted) return true;
    }
    return false;
}
