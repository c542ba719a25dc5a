/*
 * Keeps one current tie per thread; a Scope swaps its own in and puts the previous one back when
 * it ends, so nested scopes must end in reverse order.
 */
#include "platform/async_owner.h"

namespace {
thread_local AsyncOwner::Tie currentTie;
}

AsyncOwner::Tie AsyncOwner::current()
{
    return currentTie;
}

AsyncOwner::Scope::Scope(Tie tie) : m_previous(currentTie)
{
    currentTie = std::move(tie);
}

AsyncOwner::Scope::~Scope()
{
    currentTie = std::move(m_previous);
}
