#pragma once

#include <memory>

#include "providers/event_clock.h"

// The time source of the screens' countdowns, debounces, repeats and idle timers: Qt timers,
// or a clock a test moves by hand.
std::shared_ptr<EventClock> uiClock();
// None puts the system clock back.
void setUiClock(std::shared_ptr<EventClock> clock);
