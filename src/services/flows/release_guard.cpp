#include "services/flows/release_guard.h"

#include "services/http/client/http_client.h"
#include "utils/bounded_text.h"
#include "utils/log_service.h"

namespace {

QCoro::Task<> logged(std::function<QCoro::Task<bool>()> release, QString what)
{
    try {
        auto releasing = release();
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
    m_release = nullptr;
    auto releasing = logged(std::move(release), m_what);
    co_await releasing;
}
