/*
 * Keeps one process-wide function pointer in an atomic, empty until setAdmit() stores one.
 */
#include "utils/outbound_gate.h"

#include <atomic>

namespace outboundgate {

namespace {
std::atomic<Admit> g_admit{nullptr};
}  // namespace

void setAdmit(Admit admit)
{
    g_admit.store(admit);
}

bool admit(const QString& what)
{
    // One load serves both the null test and the call, so a concurrent setAdmit() cannot change
    // the pointer between them.
    const Admit decide = g_admit.load();
    return !decide || decide(what);
}

}  // namespace outboundgate
