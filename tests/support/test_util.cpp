#include "support/test_util.h"

namespace testutil {

bool waitUntil(const std::function<bool()>& done, int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    while (!done() && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 10);
    }
    return done();
}

bool runTask(QCoro::Task<> task, int timeoutMs)
{
    bool finished = false;
    auto wrapper = [&]() -> QCoro::Task<> {
        co_await std::move(task);
        finished = true;
    };
    auto running = wrapper();
    return waitUntil([&] { return finished; }, timeoutMs);
}

}  // namespace testutil
