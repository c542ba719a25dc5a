#pragma once

// A GUI test whose order server is a fake on 127.0.0.1: home pages and guards that ask the
// server for something reach it instead of the default address of a store network.

#include "services/http/order_server.h"
#include "support/fake_order_server.h"
#include "ui_fixture.h"

class LoopbackUiTest : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        ASSERT_TRUE(server.listen());
        orderserver::setPortOverrideForTests(orderserver::kOrderPort, server.port());
        LocalStorage::setServerIp(QStringLiteral("127.0.0.1"));
        server.setHandler([](const FakeOrderServer::Request& r) -> std::optional<FakeOrderServer::Answer> {
            if (r.rawPath == "/service/last-sync-time")
                return FakeOrderServer::Answer::json(200, "\"2024-05-01T22:05:09Z\"");
            return std::nullopt;
        });
    }
    void TearDown() override
    {
        window.reset();  // its requests end while they still reach the fake
        orderserver::clearPortOverridesForTests();
        UiTest::TearDown();
    }

    FakeOrderServer server;
};

// A role window's pages on the fake order server. A page under the top one keeps its own
// controls of the same names, hidden, so names are looked up among the shown widgets.
class RolePagesUiTest : public LoopbackUiTest {
protected:
    // The shown widget of that name, once there (bounded wait).
    template <class T = QWidget>
    T* waitFor(const QString& name, int timeoutMs = 5000) const
    {
        T* found = nullptr;
        testutil::waitUntil(
            [&] {
                found = nullptr;
                for (T* w : window->findChildren<T*>(name))
                    if (w->isVisible()) found = w;
                return found != nullptr;
            },
            timeoutMs);
        return found;
    }
    bool click(const QString& name)
    {
        auto* widget = waitFor(name);
        if (!widget) return false;
        QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
        return true;
    }
    // Lets closed pages and overlays go and posted work run.
    static void settle()
    {
        for (int i = 0; i < 5; ++i) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCoreApplication::processEvents();
        }
    }
};
