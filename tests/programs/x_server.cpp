/*
 * Starts a private Xvfb process, connects to it as an ordinary xcb client, and lets a test find a
 * process's window and ask it to close. The constructor does all the setup and leaves m_connection
 * null on each early return, so that pointer doubles as the sign that the server is usable. The
 * window search and the close request both go through this connection, and the id that the search
 * returns is what the request expects. The destructor drops the connection before it stops the
 * server.
 */
#include "x_server.h"

#include <cstdlib>
#include <cstring>

#include <QStandardPaths>

#include <xcb/xcb.h>

#include "support/test_util.h"

XServer::XServer()
{
    const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    if (xvfb.isEmpty()) return;
    // The server writes its display number once it takes clients.
    m_server.start(
        xvfb, {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-nolisten"), QStringLiteral("tcp"),
               QStringLiteral("-screen"), QStringLiteral("0"), QStringLiteral("2048x1536x24")});
    // The wait also ends when the process dies, so a server that fails at start does not cost the
    // full 20 seconds. In that case the line read next is empty and setup stops there.
    if (!testutil::waitUntil([&] { return m_server.canReadLine() || m_server.state() == QProcess::NotRunning; }, 20000))
        return;
    const QByteArray number = m_server.readLine().trimmed();
    if (number.isEmpty()) return;
    m_display = QStringLiteral(":") + QString::fromLatin1(number);
    xcb_connection_t* connection = xcb_connect(m_display.toLatin1().constData(), nullptr);
    // xcb_connect returns an object even when it fails, so the error has to be asked for and the
    // failed connection still released.
    if (xcb_connection_has_error(connection)) {
        xcb_disconnect(connection);
        return;
    }
    m_connection = connection;
    m_root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
}

XServer::~XServer()
{
    if (m_connection) xcb_disconnect(m_connection);
    if (m_server.state() != QProcess::NotRunning) {
        m_server.terminate();
        if (!m_server.waitForFinished(10000)) m_server.kill();
        m_server.waitForFinished(5000);
    }
}

quint32 XServer::atom(const char* name)
{
    // The 0 is only_if_exists: a name the server does not know yet is created rather than answered
    // with none.
    auto cookie = xcb_intern_atom(m_connection, 0, std::uint16_t(std::strlen(name)), name);
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(m_connection, cookie, nullptr);
    const quint32 value = reply ? reply->atom : 0;
    std::free(reply);
    return value;
}

quint32 XServer::windowOf(qint64 pid)
{
    if (!m_connection) return 0;
    const quint32 pidAtom = atom("_NET_WM_PID");
    const quint32 protocolsAtom = atom("WM_PROTOCOLS");
    const quint32 deleteAtom = atom("WM_DELETE_WINDOW");
    // Looks at direct children of the root only, which is where top-level windows sit as long as
    // no window manager puts them inside frames.
    xcb_query_tree_reply_t* tree = xcb_query_tree_reply(m_connection, xcb_query_tree(m_connection, m_root), nullptr);
    if (!tree) return 0;
    quint32 found = 0;
    const xcb_window_t* children = xcb_query_tree_children(tree);
    for (int i = 0; i < xcb_query_tree_children_length(tree) && !found; ++i) {
        const xcb_window_t window = children[i];
        auto* attributes =
            xcb_get_window_attributes_reply(m_connection, xcb_get_window_attributes(m_connection, window), nullptr);
        // A window can vanish after the tree was read; its reply is then null and it counts as not
        // shown.
        const bool shown = attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
        std::free(attributes);
        if (!shown) continue;
        auto* owner = xcb_get_property_reply(
            m_connection, xcb_get_property(m_connection, 0, window, pidAtom, XCB_ATOM_CARDINAL, 0, 1), nullptr);
        // A window without the property answers with length 0, so the length check must come
        // before the value is read.
        const bool ours = owner && xcb_get_property_value_length(owner) == 4 &&
                          *static_cast<const std::uint32_t*>(xcb_get_property_value(owner)) == std::uint32_t(pid);
        std::free(owner);
        if (!ours) continue;
        auto* protocols = xcb_get_property_reply(
            m_connection, xcb_get_property(m_connection, 0, window, protocolsAtom, XCB_ATOM_ATOM, 0, 32), nullptr);
        if (protocols) {
            const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(protocols));
            // The length is in bytes and an atom takes 4, so a length of 8 means two atoms. A
            // match also ends the outer loop.
            for (int a = 0; a < xcb_get_property_value_length(protocols) / 4; ++a)
                if (atoms[a] == deleteAtom) found = window;
        }
        std::free(protocols);
    }
    std::free(tree);
    return found;
}

bool XServer::askToClose(quint32 window)
{
    if (!m_connection || !window) return false;
    xcb_client_message_event_t message;
    std::memset(&message, 0, sizeof message);
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = atom("WM_PROTOCOLS");
    message.data.data32[0] = atom("WM_DELETE_WINDOW");
    message.data.data32[1] = XCB_CURRENT_TIME;
    // With an empty event mask the server delivers the event to the client that created the
    // window.
    xcb_send_event(m_connection, 0, window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&message));
    // True means the request was written out, not that the window has closed.
    return xcb_flush(m_connection) > 0;
}
