/*
 * Describes what one device is set up with: its local server, up to two printers and a card
 * terminal. DeviceSetting holds the other two records as optionals, so a device without such
 * hardware differs from one whose record is merely blank.
 */
#pragma once

#include <optional>

#include <nlohmann/json.hpp>

#include <QString>

#include "models/general/pos_terminal_setting/pos_terminal_local_printer_setting.h"
#include "models/record.h"

struct DeviceSettingPrinter {
    std::optional<QString> printerId;
    std::optional<QString> printerName;
    std::optional<QString> printerIp;

    PosTerminalLocalPrinterSettingOption toPosTerminalLocalPrinterSettingOption() const;

    bool operator==(const DeviceSettingPrinter&) const = default;
    KV_RECORD_DECL(DeviceSettingPrinter)
};

struct DeviceSettingCCTerminal {
    std::optional<QString> ccTerminalType;
    std::optional<QString> terminalIp;
    std::optional<bool> isIDTech;
    /* Kept as raw JSON, so this record fixes no shape for it. */
    Json idTechInfo;
    std::optional<QString> currency;
    std::optional<QString> hardwareSerialNumber;
    /* Signatures are requested unless the setting turns them off. */
    bool requestSignature = true;

    bool operator==(const DeviceSettingCCTerminal&) const = default;
    KV_RECORD_DECL(DeviceSettingCCTerminal)
};

struct DeviceSetting {
    std::optional<QString> localServerIp;
    /* This flag and enableLocalServer are registered as required; the defaults serve records built
       in code. */
    bool isTesting = false;
    bool enableLocalServer = false;
    std::optional<DeviceSettingPrinter> salesPrinter;
    std::optional<DeviceSettingPrinter> runnerPrinter;
    bool isBOPrinterFormat = false;
    std::optional<DeviceSettingCCTerminal> creditCardTerminal;

    bool operator==(const DeviceSetting&) const = default;
    KV_RECORD_DECL(DeviceSetting)
};
