/*
 * Holds the payment terminal, device and server parts of a terminal's settings. They are plain
 * data, and their initial values describe a terminal with nothing attached.
 */
#pragma once

#include <optional>

#include <QString>

#include "models/record.h"

struct PosTerminalPaymentSetting {
    /* Lower-case "none" here, but "None" in magtekSetting below; comparisons with these texts must
       keep the case. */
    QString terminalType = QStringLiteral("none");
    std::optional<QString> ipAddress;
    std::optional<QString> hardwareSerialNumber;
    bool requestSignature = false;
    bool requestTip = false;
    bool clover2ndDisplay = false;
    QString magtekSetting = QStringLiteral("None");

    bool operator==(const PosTerminalPaymentSetting&) const = default;
    KV_RECORD_DECL(PosTerminalPaymentSetting)
};

/* Devices are optional texts, so a device that was never set up stays distinct from an empty text. */
struct PosTerminalDeviceSetting {
    std::optional<QString> callerId;
    std::optional<QString> secondDisplay;
    std::optional<QString> weightScale;
    std::optional<QString> lineDisplay;
    std::optional<QString> lineDisplayCommandSet;
    bool secondDisplaySignature = false;

    bool operator==(const PosTerminalDeviceSetting&) const = default;
    KV_RECORD_DECL(PosTerminalDeviceSetting)
};

struct PosTerminalServerSetting {
    std::optional<QString> localServer;

    bool operator==(const PosTerminalServerSetting&) const = default;
    KV_RECORD_DECL(PosTerminalServerSetting)
};
