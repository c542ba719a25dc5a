#pragma once

#include <QString>

namespace testutil {
// tests/data of the source tree (fixtures): KORVESSA_TEST_DATA when set (CTest sets it), else
// found from the test program's location.
QString testDataDir();
QString testDataPath(const QString& relative);
}  // namespace testutil
