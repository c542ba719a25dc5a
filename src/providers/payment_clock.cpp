/*
 * Gives the payment flows one replaceable clock to wait on, the system clock by default.
 */
#include "providers/payment_clock.h"

const StateProvider<std::shared_ptr<EventClock>> paymentClockProvider(QStringLiteral("paymentClockProvider"),
                                                                      [](Ref&) { return EventClock::system(); });

QCoro::Task<> paymentPause(ProviderContainer& window, const char* name, int ms)
{
    auto clock = window.read(paymentClockProvider);
    // A null clock in the holder falls back to the system clock.
    auto pause = sleepOn(clock ? clock : EventClock::system(), name, ms);
    co_await pause;
}
