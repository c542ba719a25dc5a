#pragma once

// One failure, one message. The order-server client's interceptor reports every failed request
// at once, before the caller hears of it; the caller often has a text of its own for what failed
// ("The reservation could not be created"), or shows the failure where its data would be (the
// load state). So the window keeps a count of what callers said, and the interceptor's report
// waits one turn of the event loop and is dropped when a caller spoke meanwhile. A failure alert
// that opens while a fresh one is still up takes its place (the later voice is the caller's),
// and the client's same report again within the fold window shows once.

#include <QString>

namespace failure_notice {

// How long a shown failure folds the ones that follow it.
constexpr int kFoldMs = 4000;

// A caller told the user about a failure (an alert of its own, a failure in place, a note in a
// search field).
void spoke();
// How many times callers spoke so far: the interceptor's report compares it across its wait.
quint64 spokenCount();

// Whether `text` was shown as a failure within the fold window; records it as shown now when not.
bool repeatsRecent(const QString& text);
// Forgets what was shown (tests start each case clean).
void reset();

}  // namespace failure_notice
