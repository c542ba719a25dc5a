#pragma once

#include <condition_variable>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>

#include <QRunnable>
#include <QThread>
#include <QThreadPool>

#include "utils/work_pool.h"

// Work handed to our work pool (utils/work_pool.h) while this thread does its own. join() takes it back and runs it
// here when no pool thread has started it yet (a busy pool), so this thread never waits on work
// that has not begun; else it waits for it to end. What the work throws, join() rethrows. On one
// core (the process's affinity) nothing is handed over: a pool thread would only take turns with
// this one, and its heap arena cost memory.
// Left without a join (this thread threw), the work is dropped if not started, else waited for:
// it may hold references into this thread's frame.
class TaskBeside {
public:
    explicit TaskBeside(std::function<void()> work) : m_state(std::make_shared<State>())
    {
        m_state->work = std::move(work);
        static const int cores = QThread::idealThreadCount();
        if (cores < 2) return;  // join() runs it here
        auto task = std::make_unique<Task>(m_state);
        try {
            workPool()->start(task.get());
            m_task = task.release();
        } catch (...) {
            // not queued: join() runs it here
        }
    }
    ~TaskBeside() { finish(false); }
    TaskBeside(const TaskBeside&) = delete;
    TaskBeside& operator=(const TaskBeside&) = delete;

    void join()
    {
        finish(true);
        if (m_state->error) std::rethrow_exception(std::exchange(m_state->error, nullptr));
    }

private:
    struct State {
        std::function<void()> work;
        std::mutex mutex;
        std::condition_variable ended;
        bool started = false;  // under mutex
        bool done = false;     // under mutex
        std::exception_ptr error;

        void run()
        {
            try {
                work();
            } catch (...) {
                error = std::current_exception();
            }
        }
    };
    // The pool deletes it once run; the state outlives whichever of the two ends last.
    struct Task : QRunnable {
        explicit Task(std::shared_ptr<State> s) : state(std::move(s)) {}
        void run() override
        {
            {
                const std::lock_guard lock(state->mutex);
                state->started = true;
            }
            state->run();
            const std::lock_guard lock(state->mutex);
            state->done = true;
            state->ended.notify_all();
        }
        std::shared_ptr<State> state;
    };

    void finish(bool runHere)
    {
        if (m_finished) return;
        m_finished = true;
        std::unique_lock lock(m_state->mutex);
        // Only a task no thread has started may be asked for: a started one may be deleted already.
        if (!m_task || (!m_state->started && workPool()->tryTake(m_task))) {
            lock.unlock();
            delete m_task;
            if (runHere) m_state->run();
            return;
        }
        m_state->ended.wait(lock, [&] { return m_state->done; });
    }

    std::shared_ptr<State> m_state;
    Task* m_task = nullptr;
    bool m_finished = false;
};
