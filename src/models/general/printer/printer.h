#pragma once

#include <optional>

#include <QList>
#include <QString>

#include "models/general/receipt/virtual_receipt.h"
#include "models/record.h"

// The order-type identifier of a text, as OrderConstants::getOrderTypeID gives it; none for an
// empty or unknown text instead of a failure.
std::optional<int> orderTypeIdOf(const QString& orderType);

struct PrinterLanguage {
    std::optional<QString> printerID;
    int languageID = 0;
    std::optional<int> orderIndex;

    bool operator==(const PrinterLanguage&) const = default;
    KV_RECORD_DECL(PrinterLanguage)
};

struct PrinterOrderType {
    std::optional<QString> printerID;
    std::optional<int> orderTypeID;

    bool operator==(const PrinterOrderType&) const = default;
    KV_RECORD_DECL(PrinterOrderType)
};

struct Printer {
    QString id;
    std::optional<QString> branchID;
    std::optional<QString> name;
    std::optional<QString> virtualReceiptID;
    std::optional<int> copies;
    std::optional<bool> selfOrderPrinter;
    bool printToLocal = false;
    std::optional<VirtualReceipt> virtualReceipt;
    QList<PrinterLanguage> languages;
    QList<PrinterOrderType> orderTypes;

    // Whether the printer serves the order type named by the text; an empty or unknown text
    // serves none.
    bool hasOrderType(const QString& orderType) const;

    KV_RECORD_DECL(Printer)
};

// The settings pages list a printer for a kind of bundle (receiptTypeID 1 sales, 2 kitchen,
// 3 report, 4 label, 5 packer) when it points at a bundle of that kind and its printToLocal is the
// one the page lists that kind with; a kind a page does not list gives nothing.
enum class PrinterSettingsPage { Local, Shared };
QList<const Printer*> printersForBundleKind(const QList<Printer>& printers, const QList<VirtualReceipt>& bundles,
                                            int receiptTypeID, PrinterSettingsPage page);

// The first bundle with the id, as every format look-up takes it.
const VirtualReceipt* findVirtualReceipt(const QList<VirtualReceipt>& bundles, const std::optional<QString>& id);
