#include "models/orvo/print/print_request.h"

#include <cmath>

#include "models/record_impl.h"

KV_WRITER(PrintRequest, KV_FIELD(printerIp, "printerIp"), KV_FIELD(printerId, "printerId"), KV_FIELD(content, "content"))

KV_RECORD(PrinterMapper,
          KV_FIELD(printerId, "printerId"),
          KV_FIELD(printerIp, "printerIp"),
          KV_FIELD(heightmm, "heightmm"),
          KV_FIELD(widthmm, "widthmm"),
          KV_FIELD(beeps, "beeps"),
          KV_FIELD(commandSet, "commandSet"))

namespace {
constexpr double kMillimetresPerUnit = 25.0;
}

int PrinterMapper::toMillimetres(std::optional<double> size)
{
    if (!size || !std::isfinite(*size)) return 0;
    return int(std::lround(*size * kMillimetresPerUnit));
}

double PrinterMapper::fromMillimetres(int mm) { return mm / kMillimetresPerUnit; }

RegistryKeyValuePair RegistryKeyValuePair::fromValue(const QString& name, const QVariant& value)
{
    if (value.typeId() == QMetaType::QString) return {name, value.toString()};
    return {name, QStringLiteral("Non-string content.")};
}
