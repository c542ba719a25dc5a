/*
 * Runs the hourly configuration sync, the kiosk's first load and the last-sync-time holder against
 * a fake order server. The sync fetches and applies through the data service in the test's
 * container, while the fixture counts applies and moves time by hand with a fake timer. The
 * last-sync-time tests put a queue of prepared answers in the server's place and check the state
 * the holder ends in.
 */
#include "data_service/data_service_fixture.h"

#include "models/general/staff/staff.h"
#include "models/orvo/data/data.h"
#include "platform/ui_feedback.h"
#include "providers/config_sync.h"
#include "support/ui/fake_timer.h"

namespace {

// The hourly sync on a data service that fetches from the fake server; applies are counted.
class ConfigSyncTest : public DataServiceTest {
protected:
    NotifierProvider<DataHourlySync> makeSync(DataHourlySync::Options options)
    {
        // The callbacks look the data service up in container when they run, so the sync and the
        // test's own calls share one service and its state. They hold this, so the provider must
        // not outlive the fixture.
        return NotifierProvider<DataHourlySync>(QStringLiteral("sync"), ProviderLifetime::KeepAlive, [this, options] {
            auto fetch = [this]() -> QCoro::Task<QByteArray> {
                const auto service = container.notifier(data);
                auto fetching = service->fetchDataText();
                co_return co_await fetching;
            };
            auto apply = [this](QByteArray text) -> QCoro::Task<> {
                ++applies;
                const auto service = container.notifier(data);
                auto applying = service->applyFetchedText(std::move(text));
                co_await applying;
            };
            // The factory hands over the address of the fixture's pointer; that is how a test
            // reaches the timer the sync created, and why the pointer stays null when none is
            // made.
            return std::make_shared<DataHourlySync>(options, fetch, apply,
                                                    [this] { return std::make_unique<FakeTimer>(&timer); });
        });
    }
    // Runs one tick of the hourly timer to its end.
    void tick()
    {
        ASSERT_TRUE(timer && timer->isActive());
        const int before = int(dataRequests().size());
        timer->tick();
        auto s = container.notifier(*current);
        // Both halves are needed: isPolling() is also false when the tick started nothing, and a
        // new request does not show that its answer has been handled. With two requests before the
        // tick, the wait needs a third and an idle sync.
        ASSERT_TRUE(testutil::waitUntil([&] { return int(dataRequests().size()) > before && !s->isPolling(); }));
    }

    // Members are destroyed from last to first, so container and the sync in it go before the
    // provider and the pointer they were given.
    FakeTimer* timer = nullptr;
    AsyncNotifierProvider<DataService> data = makeProvider();
    std::optional<NotifierProvider<DataHourlySync>> current;
    ProviderContainer container;
    int applies = 0;
};

}  // namespace

TEST_F(ConfigSyncTest, HourlyTickAppliesOnlyAChangedText)
{
    current = makeSync({});
    container.read(*current);
    ASSERT_TRUE(timer);
    EXPECT_EQ(timer->interval, 3600 * 1000);
    EXPECT_TRUE(dataRequests().isEmpty()) << "the first sync is one hour after start";

    tick();
    EXPECT_EQ(applies, 1) << "nothing held yet: the first fetch is applied";
    const DataPtr first = currentStoreData();
    ASSERT_TRUE(first);

    // tick() fails without a new request, so an unchanged count means the text was fetched and
    // found equal, not that nothing ran.
    tick();
    EXPECT_EQ(applies, 1) << "the same text is not applied again";
    EXPECT_EQ(currentStoreData(), first);

    configText.replace("Downtown", "Downtown East");
    tick();
    EXPECT_EQ(applies, 2);
    EXPECT_EQ(LocalStorage::branch()->name, QStringLiteral("Downtown East"));

    configText = "not json";
    log.lines.clear();
    tick();
    EXPECT_EQ(currentStoreData()->branches[1].name, QStringLiteral("Downtown East")) << "a broken text changes nothing";
    EXPECT_EQ(linesContaining("KioskDataHourlySync: "), 1);
    EXPECT_TRUE(timer->isActive()) << "the timer goes on after a failure";
}

TEST_F(ConfigSyncTest, TheFirstLoadsTextCountsAsTheLastFetched)
{
    // The load runs before the sync exists. The tick then sends the second request, and applies
    // stays 0 because its text equals the one the load applied.
    ASSERT_EQ(testutil::runTask(container.notifier(data)->getDataFromPos()), true);
    current = makeSync({});
    container.read(*current);
    tick();
    EXPECT_EQ(applies, 0) << "the server still sends what the first load applied";
}

TEST_F(ConfigSyncTest, NoTimerInDemoModeOrInTheCustomerDisplay)
{
    for (const auto& options :
         {DataHourlySync::Options{true, true, true}, DataHourlySync::Options{false, false, true}}) {
        // A new container builds a new sync, and the reset keeps a pointer from the earlier case
        // from being taken for this one's timer.
        timer = nullptr;
        ProviderContainer other;
        other.read(makeSync(options));
        EXPECT_EQ(timer, nullptr);
    }
}

TEST_F(ConfigSyncTest, KioskInitialLoadFailsWhenTheServerCannotBeReached)
{
    class Feedback : public BasicUiFeedback {
    public:
        void showMessage(const QString& text, ToastPosition, int) override { toasts << text; }
        QStringList toasts;
    };
    auto feedback = std::make_shared<Feedback>();
    std::optional<Staff> signedIn;
    // Kept apart from signedIn, because a sign-in without a staff would leave signedIn as empty as
    // no call at all.
    bool called = false;
    auto signIn = [&](const std::optional<Staff>& s) {
        called = true;
        signedIn = s;
    };

    EXPECT_EQ(testutil::runTask(kioskHomeInitialLoad(container.notifier(data)->getDataFromPos(), signIn, feedback)),
              true);
    ASSERT_TRUE(called);
    ASSERT_TRUE(signedIn);
    EXPECT_EQ(signedIn->nickName, QStringLiteral("Self order"));
    EXPECT_TRUE(feedback->toasts.isEmpty());

    called = false;
    server.setHandler([](const FakeOrderServer::Request&) { return FakeOrderServer::Answer::drop(); });
    EXPECT_EQ(testutil::runTask(kioskHomeInitialLoad(container.notifier(data)->getDataFromPos(), signIn, feedback)),
              false);
    EXPECT_FALSE(called);
    EXPECT_EQ(feedback->toasts, QStringList{"Please set local server first."});
}

namespace {

// When the order server last synchronised, read through its own request.
class LastSyncTimeTest : public DataServiceTest {
protected:
    void SetUp() override
    {
        DataServiceTest::SetUp();
        server.setHandler([this](const FakeOrderServer::Request& r) -> std::optional<FakeOrderServer::Answer> {
            if (r.rawPath != "/service/last-sync-time") return std::nullopt;
            // A request beyond the prepared answers is dropped, so it shows up as a failure
            // instead of repeating an earlier answer.
            if (answers.isEmpty()) return FakeOrderServer::Answer::drop();
            return answers.takeFirst();
        });
    }
    QList<FakeOrderServer::Answer> answers;
    ProviderContainer container;
};

FakeOrderServer::Answer stamp(const char* iso)
{
    return FakeOrderServer::Answer::json(200, QByteArray("\"") + iso + "\"");
}

}  // namespace

TEST_F(LastSyncTimeTest, FirstValueAndRefreshes)
{
    struct Case {
        const char* what;
        QList<FakeOrderServer::Answer> answers;  // first value, then one refresh
        std::optional<QString> first;            // none: the holder holds the failure
        QString refreshed;
    };
    // The expected texts stand four hours behind the stamps: 22:05:09Z reads 06:05:09 PM and
    // 12:00:00Z reads 08:00:00 AM. An empty body is a valid value, a QString() inside the
    // optional, while "[1]" is JSON but no string and counts as a failure, written as
    // std::nullopt.
    const QList<Case> cases = {
        {"both answered",
         {stamp("2024-05-01T22:05:09.000Z"), stamp("2024-05-02T12:00:00.000Z")},
         QStringLiteral("05/01/2024 06:05:09 PM"),
         QStringLiteral("05/02/2024 08:00:00 AM")},
        {"the server has not synchronised yet",
         {FakeOrderServer::Answer::text(200, ""), stamp("2024-05-02T12:00:00Z")},
         QString(),
         QStringLiteral("05/02/2024 08:00:00 AM")},
        {"a failed first value is asked again",
         {FakeOrderServer::Answer::json(200, "[1]"), stamp("2024-05-02T12:00:00Z")},
         std::nullopt,
         QStringLiteral("05/02/2024 08:00:00 AM")},
        {"a failed refresh clears the text",
         {stamp("2024-05-01T22:05:09Z"), FakeOrderServer::Answer::json(200, "[1]")},
         QStringLiteral("05/01/2024 06:05:09 PM"),
         QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ProviderContainer local;
        answers = c.answers;
        auto holder = local.notifier(lastSyncTimeProvider);
        ASSERT_TRUE(testutil::waitUntil([&] { return !local.read(lastSyncTimeProvider).isLoading(); }));
        const auto value = local.read(lastSyncTimeProvider);
        if (c.first) {
            ASSERT_TRUE(value.hasData());
            EXPECT_EQ(*value.value(), *c.first);
        } else {
            EXPECT_TRUE(value.hasError());
        }
        ASSERT_TRUE(testutil::runTask(holder->getLastSyncTime()));
        const auto after = local.read(lastSyncTimeProvider);
        ASSERT_TRUE(after.hasData());
        EXPECT_EQ(*after.value(), c.refreshed);
    }
}

TEST_F(LastSyncTimeTest, ARefreshWaitsForTheFirstValue)
{
    // The first answer is held back, so a refresh that did not wait would have 08:00:00 AM in
    // place before 06:05:09 PM arrived and replaced it. The loading check proves the refresh
    // starts while the first value is still on its way.
    answers = {stamp("2024-05-01T22:05:09Z").after(50), stamp("2024-05-02T12:00:00Z")};
    auto holder = container.notifier(lastSyncTimeProvider);
    ASSERT_TRUE(container.read(lastSyncTimeProvider).isLoading());
    ASSERT_TRUE(testutil::runTask(holder->getLastSyncTime()));
    EXPECT_EQ(container.read(lastSyncTimeProvider).value(), QStringLiteral("05/02/2024 08:00:00 AM"))
        << "the later answer is the state, not the first value arriving after it";
}
