#include "platform/web_view_host.h"

#include <QDesktopServices>

namespace {

class SystemBrowser : public WebViewHost {
public:
    bool open(const QUrl& address) override { return QDesktopServices::openUrl(address); }
};

WebViewHost* g_override = nullptr;

}  // namespace

WebViewHost& WebViewHost::current()
{
    static SystemBrowser browser;
    return g_override ? *g_override : browser;
}

void WebViewHost::setForTesting(WebViewHost* host)
{
    g_override = host;
}
