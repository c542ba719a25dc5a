/*
 * Registers the handheld's setting and builds one from the older single preferences.
 */
#include "models/general/terminal/handpos_setting.h"

#include "models/record_impl.h"

#include <nlohmann/json.hpp>

KV_RECORD(HandposSetting, KV_FIELD(printerType), KV_FIELD(printerId), KV_FIELD(printerIp), KV_FIELD(printByServer),
          KV_FIELD(printCheckAfterSendToKitchen), KV_FIELD(isBOPrinterFormat), KV_FIELD(allowAutoClockInOnLogin))

HandposSetting HandposSetting::fromLegacyPreferences(const QString& printerType, std::optional<QString> printerId,
                                                     std::optional<QString> printerIp, Json allowAutoClockInOnLogin)
{
    HandposSetting s;
    // Just the exact text "localPrinter" gives the local type; any other text, an empty one
    // included, gives kPrinterTypeByName, so kPrinterTypeByIp does not come from this path.
    s.printerType = printerType == QLatin1String("localPrinter") ? kPrinterTypeLocal : kPrinterTypeByName;
    s.printerId = std::move(printerId);
    s.printerIp = std::move(printerIp);
    s.allowAutoClockInOnLogin = std::move(allowAutoClockInOnLogin);
    return s;
}
