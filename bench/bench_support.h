#pragma once
// What the benchmark programs share: a task run to its end on this thread, and the preference
// store opened in a folder of the benchmark's own.

#include <utility>

#include <QCoreApplication>
#include <QString>

#include <qcorotask.h>

#include "local_storage/sp_util.h"

namespace benchsupport {

inline void runToEnd(QCoro::Task<> task)
{
    bool done = false;
    auto wrap = [&]() -> QCoro::Task<> {
        co_await std::move(task);
        done = true;
    };
    auto t = wrap();
    while (!done) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

// Opens the preference store at `path` (a file in a temporary folder) and waits until it is read.
inline void openPreferences(const QString& path)
{
    SpUtil::setStorePath(path);
    runToEnd([]() -> QCoro::Task<> { co_await SpUtil::getInstance(); }());
}

}  // namespace benchsupport
