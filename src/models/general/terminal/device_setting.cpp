/*
 * Registers the device setting with its nested printer and card terminal records, and converts a
 * printer into the option type of the POS terminal settings.
 */
#include "models/general/terminal/device_setting.h"

#include "models/record_impl.h"

KV_RECORD(DeviceSettingPrinter, KV_FIELD(printerId), KV_FIELD(printerName), KV_FIELD(printerIp))

KV_RECORD(DeviceSettingCCTerminal, KV_FIELD(ccTerminalType), KV_FIELD(terminalIp), KV_FIELD(isIDTech),
          KV_FIELD(idTechInfo), KV_FIELD(currency), KV_FIELD(hardwareSerialNumber), KV_FIELD(requestSignature))

KV_RECORD(DeviceSetting, KV_FIELD(localServerIp), KV_FIELD(isTesting).required(),
          KV_FIELD(enableLocalServer).required(), KV_FIELD(salesPrinter), KV_FIELD(runnerPrinter),
          KV_FIELD(isBOPrinterFormat), KV_FIELD(creditCardTerminal))

PosTerminalLocalPrinterSettingOption DeviceSettingPrinter::toPosTerminalLocalPrinterSettingOption() const
{
    // The option gets an empty text where the id or address is missing, and printerName is not
    // carried over.
    PosTerminalLocalPrinterSettingOption o;
    o.id = printerId.value_or(QString());
    o.ip = printerIp.value_or(QString());
    return o;
}
