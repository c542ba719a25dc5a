// The hub connection is kept for the whole run; a program that made a Codepay sale still ends
// with status 0 and no complaint from Qt about a socket closed after the application.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include <QGuiApplication>

#include "terminals/codepay_fixture.h"

namespace {

using CodepayEnd = CodepayTest;

// Whether this process holds an established TCP connection to `port` on loopback.
bool connectedTo(quint16 port)
{
    std::ifstream table("/proc/net/tcp");
    std::string line;
    std::getline(table, line);  // the heading
    char remote[16];
    std::snprintf(remote, sizeof remote, "0100007F:%04X", unsigned(port));
    while (std::getline(table, line)) {
        std::istringstream fields(line);
        std::string slot, local, peer, state;
        fields >> slot >> local >> peer >> state;
        if (peer == remote && state == "01") return true;
    }
    return false;
}

// What a program's main does: the application ends, then the exit handlers run. Status 4: the
// hub connection outlived the application.
[[noreturn]] void endLikeAProgram(quint16 hubPort)
{
    QCoreApplication* app = QCoreApplication::instance();
    app->~QCoreApplication();
    if (connectedTo(hubPort)) std::_Exit(4);
    std::fflush(stderr);
    std::exit(0);
}

TEST_F(CodepayEnd, AProgramWithAnOpenHubConnectionExitsCleanly)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            PaymentTerminalRequest sale(10);
            sale.tip = 0.0;
            sale.ecrRefNum = QStringLiteral("R1");
            if (!run(CodepayService::pay(sale)).success || !connectedTo(hub.port())) std::_Exit(3);
            endLikeAProgram(hub.port());
        },
        testing::ExitedWithCode(0), testing::Not(testing::HasSubstr("QSocketNotifier")));
}

}  // namespace
