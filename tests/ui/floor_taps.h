#pragma once

// The dine-in floor's tables are no widgets: a test finds one by name through its floor and taps
// the middle of its place there, through the floor's own hit test, as a finger would.

#include <QTest>

#include "support/test_util.h"
#include "ui/general/landscape_pos/widgets/floor_table.h"

namespace floortest {

// The shown table of that object name under `root`, once there (bounded wait); else null.
inline FloorTable* waitForTable(const QObject* root, const QString& name, int timeoutMs = 5000)
{
    FloorTable* found = nullptr;
    testutil::waitUntil(
        [&] {
            found = FloorTable::named(root, name);
            return found && found->isVisible();
        },
        timeoutMs);
    return found && found->isVisible() ? found : nullptr;
}

inline void tap(FloorTable* table)
{
    QTest::mouseClick(table->canvas(), Qt::LeftButton, {}, table->geometry().center());
}

// A tap on the named table once it shows; false when it does not.
inline bool tapTable(const QObject* root, const QString& name)
{
    FloorTable* table = waitForTable(root, name);
    if (!table) return false;
    tap(table);
    return true;
}

}  // namespace floortest
