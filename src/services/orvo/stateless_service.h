#pragma once

#include <qcorotask.h>

#include "platform/provider/provider.h"

// The empty value of a service that has operations only.
struct NoState {
    bool operator==(const NoState&) const = default;
};

// A service in the provider container with operations only: its value is empty and building it
// completes at once.
class StatelessService : public AsyncNotifier<NoState> {
public:
    QCoro::Task<NoState> build() override { co_return NoState{}; }
};
