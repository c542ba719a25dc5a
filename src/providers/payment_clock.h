#pragma once

#include <memory>

#include "platform/provider/provider.h"
#include "providers/event_clock.h"

// The timers of the payment flows (the card test mode's wait, the retry of a card recording, the
// spacing of tip adjustments, the pause before a batch close). Tests install a manual clock.
extern const StateProvider<std::shared_ptr<EventClock>> paymentClockProvider;

// Waits `ms` on the window's payment clock.
QCoro::Task<> paymentPause(ProviderContainer& window, const char* name, int ms);
