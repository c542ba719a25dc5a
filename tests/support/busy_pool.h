#pragma once

#include <QSemaphore>
#include <QThreadPool>

#include "utils/work_pool.h"

namespace testutil {

// Holds every thread of our work pool until let go: work handed to the pool does not start.
class BusyPool {
public:
    BusyPool()
    {
        QThreadPool* pool = workPool();
        m_threads = pool->maxThreadCount();
        for (int i = 0; i < m_threads; ++i)
            pool->start([this] {
                m_started.release();
                m_go.acquire();
            });
        m_allStarted = m_started.tryAcquire(m_threads, 10'000);
    }
    ~BusyPool()
    {
        m_go.release(m_threads);
        workPool()->waitForDone();
    }
    BusyPool(const BusyPool&) = delete;
    BusyPool& operator=(const BusyPool&) = delete;

    bool allStarted() const { return m_allStarted; }

private:
    int m_threads = 0;
    bool m_allStarted = false;
    QSemaphore m_started;
    QSemaphore m_go;
};

}  // namespace testutil
