/*
 * Holds a handheld's printing and clock-in choices, with the printer type stored as one of three
 * texts. A default setting prints to the local printer type and names no printer.
 */
#pragma once

#include <optional>

#include <nlohmann/json.hpp>

#include <QString>

#include "models/record.h"

struct HandposSetting {
    // The same text as kPrinterTypeLocal below; the two must change together, or a default setting
    // would no longer compare equal to the local type.
    QString printerType = QStringLiteral("handposPrinterTypeLocal");
    std::optional<QString> printerId;
    std::optional<QString> printerIp;
    bool printByServer = false;
    bool printCheckAfterSendToKitchen = false;
    bool isBOPrinterFormat = true;
    // Typed as Json and not bool, so a reader has to check what it holds.
    Json allowAutoClockInOnLogin = false;

    static inline const QString kPrinterTypeLocal = QStringLiteral("handposPrinterTypeLocal");
    static inline const QString kPrinterTypeByIp = QStringLiteral("handposPrinterTypeByIp");
    static inline const QString kPrinterTypeByName = QStringLiteral("handposPrinterTypeByName");

    // The setting of a handheld that has none stored, from its older single preferences
    // ("printerType" defaults to "localPrinter").
    static HandposSetting fromLegacyPreferences(const QString& printerType, std::optional<QString> printerId,
                                                std::optional<QString> printerIp, Json allowAutoClockInOnLogin);

    bool operator==(const HandposSetting&) const = default;
    KV_RECORD_DECL(HandposSetting)
};
