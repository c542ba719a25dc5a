#pragma once

#include <optional>

#include <QString>

#include "models/general/branch/branch.h"
#include "models/general/pos_terminal_setting/pos_terminal_setting.h"
#include "models/orvo/store_snapshot.h"

// The terminal's preferences that receipts print or follow.
struct ReceiptPreferences {
    std::optional<Branch> branch;                          // the store rows
    QString receiptPaperSize;                              // the built-in printer's paper
    QString deviceBrand;                                   // the handheld's maker
    std::optional<PosTerminalSetting> posTerminalSetting;  // the terminal's own printers
};

// Everything a receipt is drawn from besides its document, made by whoever prints it: the
// receipt kinds read no process state of their own, so a receipt is the same wherever it is
// built and a test needs nothing installed.
struct ReceiptContext {
    StoreSnapshotPtr snapshot;  // the applied store configuration
    ReceiptPreferences preferences;
    QString language;  // of the translated words ("en_US" when empty)
    QString logo;      // the company logo as Base64 text; empty without one

    // The configuration; throw CacheNotReady without one.
    const StoreSnapshot& store() const;
    const Data& data() const;
    // The branch's name, street, "city state zip" and phone; throws without a branch.
    QStringList storeInfoRows() const;
    // The system printer's name of a store printer; empty when the store does not know the
    // printer or it has no name.
    QString printerName(const QString& printerId) const;
};
