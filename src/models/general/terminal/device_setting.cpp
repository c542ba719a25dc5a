#include "models/general/terminal/device_setting.h"

#include "models/record_impl.h"

KV_RECORD(DeviceSettingPrinter,
          KV_FIELD(printerId, "printerId"),
          KV_FIELD(printerName, "printerName"),
          KV_FIELD(printerIp, "printerIp"))

KV_RECORD(DeviceSettingCCTerminal,
          KV_FIELD(ccTerminalType, "ccTerminalType"),
          KV_FIELD(terminalIp, "terminalIp"),
          KV_FIELD(isIDTech, "isIDTech"),
          KV_FIELD(idTechInfo, "idTechInfo"),
          KV_FIELD(currency, "currency"),
          KV_FIELD(hardwareSerialNumber, "hardwareSerialNumber"),
          KV_FIELD(requestSignature, "requestSignature"))

KV_RECORD(DeviceSetting,
          KV_FIELD(localServerIp, "localServerIp"),
          KV_FIELD(isTesting, "isTesting").required(),
          KV_FIELD(enableLocalServer, "enableLocalServer").required(),
          KV_FIELD(salesPrinter, "salesPrinter"),
          KV_FIELD(runnerPrinter, "runnerPrinter"),
          KV_FIELD(isBOPrinterFormat, "isBOPrinterFormat"),
          KV_FIELD(creditCardTerminal, "creditCardTerminal"))

PosTerminalLocalPrinterSettingOption DeviceSettingPrinter::toPosTerminalLocalPrinterSettingOption() const
{
    PosTerminalLocalPrinterSettingOption o;
    o.id = printerId.value_or(QString());
    o.ip = printerIp.value_or(QString());
    return o;
}
