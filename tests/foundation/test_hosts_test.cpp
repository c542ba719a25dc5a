// The labels tests give configured addresses: where each one is really dialled.
#include <gtest/gtest.h>

#include "utils/test_hosts.h"

using Endpoint = std::pair<QString, quint16>;

TEST(TestHosts, MappedLabelsReachTheirPortAndNoOtherHostLeavesLoopback)
{
    // Test programs are restricted to loopback from their first test on, mapped labels or not.
    EXPECT_EQ(testhosts::dialled(QStringLiteral("10.0.0.2"), 9100), (Endpoint{"127.0.0.1", 9})) << "nothing mapped";

    testhosts::mapForTests(QStringLiteral("10.0.0.2"), 4711);
    const struct {
        const char* host;
        quint16 port;
        Endpoint want;
    } cases[] = {
        {"10.0.0.2", 9100, {"127.0.0.1", 4711}},
        {"10.0.0.3", 9100, {"127.0.0.1", 9}},  // a label nobody mapped: refused, not dialled
        {"printer.example", 80, {"127.0.0.1", 9}},
        {"127.0.0.1", 5000, {"127.0.0.1", 5000}},
    };
    for (const auto& c : cases) EXPECT_EQ(testhosts::dialled(QString::fromLatin1(c.host), c.port), c.want) << c.host;

    EXPECT_EQ(testhosts::dialled(QUrl(QStringLiteral("ws://10.0.0.2:5000/ws/till-7?x=1"))),
              QUrl(QStringLiteral("ws://127.0.0.1:4711/ws/till-7?x=1")));
    const QUrl own(QStringLiteral("http://127.0.0.1:5001/api/datas"));
    EXPECT_EQ(testhosts::dialled(own), own);

    testhosts::clearForTests();
    EXPECT_EQ(testhosts::dialled(QStringLiteral("10.0.0.2"), 9100), (Endpoint{"127.0.0.1", 9})) << "unmapped again";
}

TEST(TestHosts, TheWatchHearsEveryDialAsAskedBeforeItIsMapped)
{
    QStringList heard;
    testhosts::watchDialsForTests([&](const QString& address) { heard << address; });
    testhosts::mapForTests(QStringLiteral("10.0.0.2"), 4711);
    (void)testhosts::dialled(QStringLiteral("10.0.0.2"), 9100);
    (void)testhosts::dialled(QStringLiteral("127.0.0.1"), 5000);
    (void)testhosts::dialled(QUrl(QStringLiteral("http://user:secret@192.168.1.100:5000/api/order?staff=Mei")));
    testhosts::watchDialsForTests({});
    (void)testhosts::dialled(QStringLiteral("10.0.0.9"), 80);
    testhosts::clearForTests();

    // A URL is heard without its query and sign-in, which may carry names and passwords.
    EXPECT_EQ(heard, QStringList({"10.0.0.2:9100", "127.0.0.1:5000", "http://192.168.1.100:5000/api/order"}));
}
