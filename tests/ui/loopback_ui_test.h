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
