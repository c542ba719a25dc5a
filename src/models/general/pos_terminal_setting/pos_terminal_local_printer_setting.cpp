#include "models/general/pos_terminal_setting/pos_terminal_local_printer_setting.h"

#include "models/record_impl.h"

KV_RECORD(PosTerminalLocalPrinterSettingOption,
          KV_FIELD(id),
          KV_FIELD(ip),
          KV_FIELD(height),
          KV_FIELD(width),
          KV_FIELD(beep),
          KV_FIELD(commandSet))

KV_RECORD(PosTerminalLocalPrinterSetting,
          KV_FIELD(salesPrinters),
          KV_FIELD(runnerPrinters),
          KV_FIELD(packerPrinters),
          KV_FIELD(reportPrinters),
          KV_FIELD(isBOPrinterFormat),
          KV_FIELD(printByServer))

int PosTerminalLocalPrinterSettingOption::toMillimetres(std::optional<double> inches)
{
    if (!inches || !std::isfinite(*inches)) return 0;
    return static_cast<int>(std::llround(*inches * kMillimetresPerInch));
}

double PosTerminalLocalPrinterSettingOption::fromMillimetres(int millimetres)
{
    return millimetres / kMillimetresPerInch;
}

int PosTerminalLocalPrinterSettingOption::heightMm() const { return toMillimetres(height); }

int PosTerminalLocalPrinterSettingOption::widthMm() const { return toMillimetres(width); }
