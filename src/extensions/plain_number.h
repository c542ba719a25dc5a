#pragma once

#include <QString>

namespace DoubleExtension {
// The shortest text that reads back as x, a whole number keeping ".0": 2.0, 1.25, 12.5.
QString toPlainString(double x);
}  // namespace DoubleExtension
