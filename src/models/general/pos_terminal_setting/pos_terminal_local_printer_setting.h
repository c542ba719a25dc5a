#pragma once

#include <optional>

#include <QList>
#include <QString>

#include "models/record.h"

struct PosTerminalLocalPrinterSettingOption {
    QString id;
    QString ip;
    std::optional<double> height;
    std::optional<double> width;
    int beep = 0;
    QString commandSet = QStringLiteral("tspl");

    // Label sizes travel as whole millimetres in the printer mapping: inches times 25, taken in
    // whole hundredths of an inch so that a size read back and saved again keeps its value.
    static constexpr double kMillimetresPerInch = 25.0;
    int heightMm() const;
    int widthMm() const;
    static int toMillimetres(std::optional<double> inches);
    static double fromMillimetres(int millimetres);

    bool operator==(const PosTerminalLocalPrinterSettingOption&) const = default;
    KV_RECORD_DECL(PosTerminalLocalPrinterSettingOption)
};

struct PosTerminalLocalPrinterSetting {
    QList<PosTerminalLocalPrinterSettingOption> salesPrinters = {PosTerminalLocalPrinterSettingOption{}};
    QList<PosTerminalLocalPrinterSettingOption> runnerPrinters = {PosTerminalLocalPrinterSettingOption{}};
    QList<PosTerminalLocalPrinterSettingOption> packerPrinters = {PosTerminalLocalPrinterSettingOption{}};
    QList<PosTerminalLocalPrinterSettingOption> reportPrinters = {PosTerminalLocalPrinterSettingOption{}};
    bool isBOPrinterFormat = true;
    bool printByServer = false;

    bool operator==(const PosTerminalLocalPrinterSetting&) const = default;
    KV_RECORD_DECL(PosTerminalLocalPrinterSetting)
};
