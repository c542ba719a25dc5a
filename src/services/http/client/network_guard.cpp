#include "services/http/client/network_guard.h"

#include <atomic>

#include <QDebug>

#include "services/http/client/http_client.h"
#include "services/http/client/http_environment.h"
#include "utils/outbound_gate.h"
#include "utils/translator.h"

namespace networkguard {

namespace {
std::atomic<quint64> g_attempts{0};
std::atomic<quint64> g_refusals{0};

// The foundation's sockets and downloads ask this gate too, wherever the client is linked.
[[maybe_unused]] const bool g_opened = (outboundgate::setAdmit(&admit), true);
}  // namespace

bool allowed()
{
    return !HttpEnvironment::current().preferenceBool(QStringLiteral("isDemoMode"));
}

bool admit(const QString& what)
{
    ++g_attempts;
    if (allowed()) return true;
    ++g_refusals;
    // The Qt log only: the system log itself goes to the order server.
    qInfo().noquote() << "demo mode: not sent:" << what;
    return false;
}

QString refusalText()
{
    return Translator::tr(QStringLiteral("demoMode.notAvailable"));
}

Refused::Refused() : std::runtime_error(refusalText().toStdString()) {}

bool isRefusal(const std::exception_ptr& error)
{
    if (!error) return false;
    try {
        std::rethrow_exception(error);
    } catch (const Refused&) {
        return true;
    } catch (const HttpError& e) {
        return e.kind() == HttpError::Kind::Refused;
    } catch (...) {
    }
    return false;
}

quint64 attempts()
{
    return g_attempts;
}
quint64 refusals()
{
    return g_refusals;
}

void resetCounts()
{
    g_attempts = 0;
    g_refusals = 0;
}

}  // namespace networkguard
