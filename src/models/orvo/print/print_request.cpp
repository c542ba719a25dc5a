#include "models/orvo/print/print_request.h"

#include <cmath>

#include "models/record_impl.h"

KV_WRITER(PrintRequest, KV_FIELD(printerIp), KV_FIELD(printerId), KV_FIELD(content))

KV_RECORD(PrinterMapper,
          KV_FIELD(printerId),
          KV_FIELD(printerIp),
          KV_FIELD(heightmm),
          KV_FIELD(widthmm),
          KV_FIELD(beeps),
          KV_FIELD(commandSet))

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
