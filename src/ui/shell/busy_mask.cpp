#include "ui/shell/busy_mask.h"

#include <QVariant>

#include "ui/shell/overlay_host.h"

namespace {
constexpr const char* kHolders = "busyMaskHolders";

void setHolders(OverlayHost& host, int n) { host.setProperty(kHolders, n); }
}  // namespace

int BusyMask::holders(const OverlayHost& host) { return host.property(kHolders).toInt(); }

BusyMask::BusyMask(OverlayHost& host, const LoadingRequest& request) : m_host(&host), m_held(true)
{
    setHolders(host, holders(host) + 1);
    // The host's one busy layer takes the newest holder's look; it never stacks a second.
    host.showLoading(request);
}

BusyMask::~BusyMask() { release(); }

void BusyMask::handOver()
{
    if (!m_held) return;
    m_held = false;
    if (m_host) setHolders(*m_host, qMax(0, holders(*m_host) - 1));
}

void BusyMask::release()
{
    if (!m_held) return;
    m_held = false;
    if (!m_host) return;
    const int left = qMax(0, holders(*m_host) - 1);
    setHolders(*m_host, left);
    // A toast the action put up in the mask's place stays.
    if (left == 0 && m_host->look() == OverlayHost::Look::Loading) m_host->dismiss();
}
