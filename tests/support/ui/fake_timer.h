#pragma once

#include <functional>

#include "services/device/periodic_timer.h"

// A periodic timer the test ticks by hand. It puts itself in `slot` when made and clears the
// slot when the code under test drops it.
class FakeTimer : public PeriodicTimer {
public:
    explicit FakeTimer(FakeTimer** slot) : m_slot(slot) { *slot = this; }
    ~FakeTimer() override
    {
        if (*m_slot == this) *m_slot = nullptr;
    }
    void start(int intervalMs, std::function<void()> t) override
    {
        interval = intervalMs;
        tick = std::move(t);
    }
    void stop() override { tick = nullptr; }
    bool isActive() const override { return bool(tick); }

    int interval = 0;
    std::function<void()> tick;

private:
    FakeTimer** m_slot;
};
