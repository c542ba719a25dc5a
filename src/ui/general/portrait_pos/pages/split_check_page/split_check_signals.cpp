#include "ui/general/portrait_pos/pages/split_check_page/split_check_signals.h"

#include <exception>

namespace splitcheck {

QCoro::Task<> settle(QPointer<SplitOutcome> outcome, quint64 attempt, QCoro::Task<std::optional<bool>> request)
{
    std::optional<bool> done;
    try {
        done = co_await request;  // unguarded: not a member; a free function; the outcome is looked at through its
                                  // QPointer
    } catch (const std::exception&) {
        done = false;
    }
    if (outcome) outcome->finish(attempt, done);
}

}  // namespace splitcheck
