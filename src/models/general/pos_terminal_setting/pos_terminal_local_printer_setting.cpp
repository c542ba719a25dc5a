#include "models/general/pos_terminal_setting/pos_terminal_local_printer_setting.h"

#include <cmath>

#include "models/record_impl.h"

KV_RECORD(PosTerminalLocalPrinterSettingOption, KV_FIELD(id), KV_FIELD(ip), KV_FIELD(height), KV_FIELD(width),
          KV_FIELD(beep), KV_FIELD(commandSet))

KV_RECORD(PosTerminalLocalPrinterSetting, KV_FIELD(salesPrinters), KV_FIELD(runnerPrinters), KV_FIELD(packerPrinters),
          KV_FIELD(reportPrinters), KV_FIELD(isBOPrinterFormat), KV_FIELD(printByServer))

int PosTerminalLocalPrinterSettingOption::toMillimetres(std::optional<double> inches)
{
    if (!inches || !std::isfinite(*inches)) return 0;
    // Sizes are hundredths of an inch (the settings cut typed sizes to two decimals); in whole
    // hundredths the millimetres come out exact: 1.16 in is 29 mm, 2.99 in is 74 mm, not 74.75
    // rounded up. The whole part is taken, as the mapping wants.
    const double hundredths = std::round(*inches * 100.0);
    if (std::abs(hundredths) > 1e12) return 0;  // no label is that size
    const long long mm = static_cast<long long>(hundredths) * 25 / 100;
    return static_cast<int>(mm);
}

double PosTerminalLocalPrinterSettingOption::fromMillimetres(int millimetres)
{
    return millimetres / kMillimetresPerInch;
}

int PosTerminalLocalPrinterSettingOption::heightMm() const
{
    return toMillimetres(height);
}

int PosTerminalLocalPrinterSettingOption::widthMm() const
{
    return toMillimetres(width);
}
