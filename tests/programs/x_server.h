#pragma once
// An X server of a test's own (Xvfb, on a display it picks itself) and a client of it that finds a
// process's window and asks it to close, as a window manager's close button does.

#include <QProcess>
#include <QString>

struct xcb_connection_t;

class XServer {
public:
    XServer();
    ~XServer();
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;

    // False when Xvfb is missing or did not come up in time.
    bool isUp() const { return m_connection != nullptr; }
    QString display() const { return m_display; }

    // The shown top-level window of process `pid` that takes WM_DELETE_WINDOW; 0 while none.
    quint32 windowOf(qint64 pid);
    bool askToClose(quint32 window);

private:
    quint32 atom(const char* name);

    QProcess m_server;
    QString m_display;
    xcb_connection_t* m_connection = nullptr;
    quint32 m_root = 0;
};
