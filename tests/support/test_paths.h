#pragma once

#include <QString>

namespace testutil {
// tests/data of the source tree (fixtures), found from the test program's location.
QString testDataDir();
QString testDataPath(const QString& relative);
}  // namespace testutil
