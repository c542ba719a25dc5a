#pragma once

namespace testutil {

// Runs the event loop until it has had nothing to handle for a short quiet spell (posted events,
// due timers, socket data: all handled), or until `timeoutMs` passes; true when it went quiet.
// For checks that something did not happen: what an action sets off on this thread is done by
// then. A timer set further out than the spell is not waited for: drive those on a test clock.
bool waitUntilIdle(int timeoutMs = 5000);

}  // namespace testutil
