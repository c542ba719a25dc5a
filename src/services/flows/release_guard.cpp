/*
 * Starts a release at most once, awaited or from the destructor, and turns a failed one into a log
 * line. `m_release` decides which: whoever runs it empties it first.
 */
#include "services/flows/release_guard.h"

#include <optional>

#include "platform/async_owner.h"
#include "services/http/client/http_client.h"
#include "utils/bounded_text.h"
#include "utils/log_service.h"

namespace {

QCoro::Task<> logged(std::function<QCoro::Task<bool>()> release, QString what)
{
    try {
        // Tied to no owner: a page that went (the likely reason for the way out) must not cancel
        // the release it started.
        std::optional<QCoro::Task<bool>> started;
        {
            // Covers only the start and ends before the co_await. `release` itself stays in this
            // frame, so its captures outlive the task.
            const AsyncOwner::Scope unowned(AsyncOwner::Tie{});
            started.emplace(release());
        }
        auto& releasing = *started;
        if (!co_await releasing) LogService::error(QStringLiteral("Not released: ") + what);
    } catch (const std::exception& e) {
        LogService::error(QStringLiteral("Not released: ") + what + QStringLiteral(": ") + exceptionText(e));
    }
}

}  // namespace

ReleaseGuard::ReleaseGuard(std::function<QCoro::Task<bool>()> release, QString what)
    : m_release(std::move(release)), m_what(std::move(what))
{
}

ReleaseGuard::~ReleaseGuard()
{
    if (m_release) detachTask(logged(std::move(m_release), m_what), "release on the way out");
}

QCoro::Task<> ReleaseGuard::release()
{
    if (!m_release) co_return;
    auto release = std::move(m_release);
    // A moved-from std::function is in an unspecified state; cleared, it keeps the destructor from
    // starting a second release, even during the await.
    m_release = nullptr;
    auto releasing = logged(std::move(release), m_what);
    co_await releasing;
}
