#pragma once

// Web pages of the store's tools (the help center, the back office) open in the system browser:
// the terminal ships no browser engine of its own. Tests put a recording host in place.

#include <QUrl>

class WebViewHost {
public:
    virtual ~WebViewHost() = default;
    // Shows the address; false when nothing could show it.
    virtual bool open(const QUrl& address) = 0;

    static WebViewHost& current();
    // Null puts the system browser back.
    static void setForTesting(WebViewHost* host);
};
