#include "utils/work_pool.h"

#include <QCoreApplication>
#include <QThreadPool>

namespace {

void waitForWork()
{
    workPool()->waitForDone();
}

}  // namespace

QThreadPool* workPool()
{
    static QThreadPool pool;
    static const bool made = [] {
        pool.setMaxThreadCount(QThreadPool::globalInstance()->maxThreadCount());
        pool.setObjectName(QStringLiteral("work"));
        // As Qt does for its own pool: the application's end waits for work still running, which
        // may reach objects that go with it.
        qAddPostRoutine(waitForWork);
        return true;
    }();
    (void)made;
    return &pool;
}
