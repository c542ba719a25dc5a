/*
 * Hands out the clock installed through setUiClock(), or the system clock while none is installed.
 */
#include "ui/kit/ui_clock.h"

namespace {
std::shared_ptr<EventClock>& installed()
{
    static std::shared_ptr<EventClock> clock;
    return clock;
}
}  // namespace

std::shared_ptr<EventClock> uiClock()
{
    auto& clock = installed();
    return clock ? clock : EventClock::system();
}

void setUiClock(std::shared_ptr<EventClock> clock)
{
    installed() = std::move(clock);
}
