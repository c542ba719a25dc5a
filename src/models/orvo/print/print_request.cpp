#include "models/orvo/print/print_request.h"

#include <cmath>

#include "models/general/pos_terminal_setting/pos_terminal_local_printer_setting.h"
#include "models/record_impl.h"

KV_WRITER(PrintRequest, KV_FIELD(printerIp), KV_FIELD(printerId), KV_FIELD(content))

KV_RECORD(PrinterMapper, KV_FIELD(printerId), KV_FIELD(printerIp), KV_FIELD(heightmm), KV_FIELD(widthmm),
          KV_FIELD(beeps), KV_FIELD(commandSet))

namespace {
constexpr double kMillimetresPerUnit = 25.0;
}

int PrinterMapper::toMillimetres(std::optional<double> size)
{
    return PosTerminalLocalPrinterSettingOption::toMillimetres(size);
}

double PrinterMapper::fromMillimetres(int mm)
{
    return mm / kMillimetresPerUnit;
}

RegistryKeyValuePair RegistryKeyValuePair::fromValue(const QString& name, const QVariant& value)
{
    if (value.typeId() == QMetaType::QString) return {name, value.toString()};
    return {name, QStringLiteral("Non-string content.")};
}
