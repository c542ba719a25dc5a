#include "models/general/pos_terminal_setting/pos_terminal_local_printer_setting.h"

#include "models/record_impl.h"

KV_RECORD(PosTerminalLocalPrinterSettingOption,
          KV_FIELD(id, "id"),
          KV_FIELD(ip, "ip"),
          KV_FIELD(height, "height"),
          KV_FIELD(width, "width"),
          KV_FIELD(beep, "beep"),
          KV_FIELD(commandSet, "commandSet"))

KV_RECORD(PosTerminalLocalPrinterSetting,
          KV_FIELD(salesPrinters, "salesPrinters"),
          KV_FIELD(runnerPrinters, "runnerPrinters"),
          KV_FIELD(packerPrinters, "packerPrinters"),
          KV_FIELD(reportPrinters, "reportPrinters"),
          KV_FIELD(isBOPrinterFormat, "isBOPrinterFormat"),
          KV_FIELD(printByServer, "printByServer"))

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
