#include "platform/termination_signals.h"

#include <QSocketNotifier>

#include "utils/log_service.h"

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <unistd.h>
#include <cerrno>
#include <csignal>

namespace {

// Read by the handler; only a plain int is safe to touch there.
volatile sig_atomic_t gWriteFd = -1;

constexpr int kSignals[] = {SIGTERM, SIGINT};
struct sigaction gPrevious[std::size(kSignals)];

extern "C" void onTerminationSignal(int signalNumber)
{
    const int saved = errno;
    const unsigned char number = static_cast<unsigned char>(signalNumber);
    if (gWriteFd >= 0) {
        const ssize_t written = ::write(gWriteFd, &number, 1);
        (void)written;
    }
    errno = saved;
}

}  // namespace

TerminationSignals::TerminationSignals(QObject* parent) : QObject(parent)
{
    if (gWriteFd >= 0) {
        LogService::error(QStringLiteral("TerminationSignals: a listener is already installed"));
        return;
    }
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0) {
        LogService::error(QStringLiteral("TerminationSignals: no pipe (%1)").arg(errno));
        return;
    }
    m_readFd = fds[0];
    m_writeFd = fds[1];
    gWriteFd = m_writeFd;
    m_notifier = new QSocketNotifier(m_readFd, QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &TerminationSignals::readPipe);
    struct sigaction action = {};
    action.sa_handler = onTerminationSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < std::size(kSignals); ++i) ::sigaction(kSignals[i], &action, &gPrevious[i]);
}

TerminationSignals::~TerminationSignals()
{
    if (!m_notifier) return;
    for (std::size_t i = 0; i < std::size(kSignals); ++i) ::sigaction(kSignals[i], &gPrevious[i], nullptr);
    gWriteFd = -1;
    ::close(m_writeFd);
    ::close(m_readFd);
}

void TerminationSignals::readPipe()
{
    unsigned char numbers[16];
    for (;;) {
        const auto got = ::read(m_readFd, numbers, sizeof numbers);
        if (got <= 0) break;
        for (ssize_t i = 0; i < got; ++i) emit received(numbers[i]);
    }
}

#else

TerminationSignals::TerminationSignals(QObject* parent) : QObject(parent) {}
TerminationSignals::~TerminationSignals() = default;
void TerminationSignals::readPipe() {}

#endif
