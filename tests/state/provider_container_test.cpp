/*
 * Pins down how a ProviderContainer builds, shares, replaces and ends the values of its providers.
 * Providers are only descriptions; the container builds a value on first use, tells watchers about
 * replacements, and rebuilds or disposes values as dependencies, owners and handles come and go.
 * Asynchronous tests hold a build at a Gate, whose open() resumes the waiting coroutines inside
 * the call, so results can be checked on the next line. Auto-dispose works differently: it takes
 * effect in a later turn of the event loop, so those tests pump events or wait.
 */
#include <gtest/gtest.h>

#include <coroutine>
#include <memory>
#include <stdexcept>
#include <vector>

#include <QObject>
#include <QPointer>
#include <QTimer>

#include <qcorotimer.h>

#include "platform/provider/provider.h"
#include "support/test_util.h"

namespace {

// A door a test opens by hand: coroutines awaiting it resume when it opens.
class Gate {
public:
    void open(int value)
    {
        // The value and the flag must be set before the waiters resume, because a resumed
        // coroutine reads the value at once and may await the gate again.
        m_value = value;
        m_open = true;
        // The list is moved out first, so a second open() does not resume handles that have
        // already run.
        auto waiters = std::move(m_waiters);
        for (auto h : waiters) h.resume();
    }
    // The awaiter points back to the gate, so the gate must outlive the coroutines that wait on
    // it.
    auto operator co_await()
    {
        struct Awaiter {
            Gate* gate;
            // An open gate does not suspend: a late arrival goes straight on with the stored
            // value.
            bool await_ready() const noexcept { return gate->m_open; }
            // Only the bare handle is kept, without ownership, so the suspended coroutine must
            // still exist when the gate opens.
            void await_suspend(std::coroutine_handle<> h) { gate->m_waiters.push_back(h); }
            int await_resume() const noexcept { return gate->m_value; }
        };
        return Awaiter{this};
    }
    int waiting() const { return int(m_waiters.size()); }

private:
    bool m_open = false;
    int m_value = 0;
    std::vector<std::coroutine_handle<>> m_waiters;
};

// Kept outside the container, so the counts can still be read after the provider's value is gone.
struct Counters {
    int builds = 0;
    int disposals = 0;
};

// Counts on the notifier object itself, which lets a test tell a rebuild of the same object from a
// new one.
class Counter : public Notifier<int> {
public:
    int build() override
    {
        ++builds;
        // Registered anew in every build, because the hooks of a build are run when that build is
        // replaced.
        ref().onDispose([this] { ++disposals; });
        return 10;
    }
    void increment() { setState(state() + 1); }
    int builds = 0;
    int disposals = 0;
};

class SlowName : public AsyncNotifier<QString> {
public:
    explicit SlowName(Gate* gate) : m_gate(gate) {}
    QCoro::Task<QString> build() override
    {
        // Stays in the loading state until the gate opens; opening it with 1 gives "built 1".
        const int n = co_await *m_gate;
        co_return QStringLiteral("built %1").arg(n);
    }
    // Waits for the first value before replacing it, as holder operations do.
    QCoro::Task<> rename(QString name)
    {
        // Without this wait the name would be set while build() still hangs at the gate. The name
        // is taken by value, so it stays valid in the coroutine frame meanwhile.
        co_await future();
        setData(std::move(name));
    }

private:
    // Not owned; the test's gate must outlive the notifier.
    Gate* m_gate;
};

}  // namespace

TEST(ProviderContainer, BuildsLazilyOncePerContainer)
{
    Counters counters;
    const Provider<int> answer(QStringLiteral("answer"), [&](Ref&) {
        ++counters.builds;
        return 42;
    });
    ProviderContainer first;
    ProviderContainer second;
    // Neither declaring the provider nor creating a container builds anything.
    EXPECT_FALSE(first.contains(answer));
    EXPECT_EQ(counters.builds, 0);
    EXPECT_EQ(first.read(answer), 42);
    EXPECT_EQ(first.read(answer), 42);
    EXPECT_EQ(counters.builds, 1);
    EXPECT_EQ(second.read(answer), 42);
    EXPECT_EQ(counters.builds, 2) << "each container holds its own value";
}

TEST(ProviderContainer, StateReplacementTellsWatchersUntilTheirOwnerDies)
{
    const StateProvider<int> seat(QStringLiteral("seat"), 0);
    ProviderContainer container;
    auto owner = std::make_unique<QObject>();
    std::vector<int> seen;
    // The current value, 0, is returned and not passed to the listener, so the recorded values
    // start with 2.
    EXPECT_EQ(container.watch(seat, owner.get(), [&](const int& v) { seen.push_back(v); }), 0);

    container.set(seat, 2);
    container.set(seat, 2);  // an equal value is still a replacement
    EXPECT_EQ(seen, (std::vector<int>{2, 2}));

    // The owner's end stops the notifications but not the provider: the state still goes to 3
    // while the record stays at two entries.
    owner.reset();
    container.set(seat, 3);
    EXPECT_EQ(seen.size(), 2u);
    EXPECT_EQ(container.read(seat), 3);
}

TEST(ProviderContainer, ListenEndsWithItsSubscription)
{
    const StateProvider<QString> query(QStringLiteral("query"), QString());
    ProviderContainer container;
    QStringList seen;
    {
        auto subscription = container.listen(query, [&](const QString& v) { seen << v; });
        container.set(query, QStringLiteral("a"));
        // Moving hands the subscription over. The moved-from object must not end it, so "b" still
        // arrives; "c" comes after the block and does not.
        auto moved = std::move(subscription);
        container.set(query, QStringLiteral("b"));
    }
    container.set(query, QStringLiteral("c"));
    EXPECT_EQ(seen, (QStringList{"a", "b"}));
}

TEST(ProviderContainer, ComputedProviderFollowsWhatItWatches)
{
    Counters counters;
    const StateProvider<int> base(QStringLiteral("base"), 1);
    const Provider<int> doubled(QStringLiteral("doubled"), [&](Ref& ref) {
        ++counters.builds;
        ref.onDispose([&] { ++counters.disposals; });
        // Watching makes the value depend on base: 1 gives 2, and setting 5 gives 10.
        return ref.watch(base) * 2;
    });
    ProviderContainer container;
    QObject owner;
    std::vector<int> seen;
    EXPECT_EQ(container.watch(doubled, &owner, [&](const int& v) { seen.push_back(v); }), 2);

    container.set(base, 5);
    EXPECT_EQ(container.read(doubled), 10);
    // The 2 from the first build was the return value of watch(), so the listener has seen 10
    // alone.
    EXPECT_EQ(seen, (std::vector<int>{10}));
    EXPECT_EQ(counters.builds, 2);
    EXPECT_EQ(counters.disposals, 1) << "the previous build's hooks run before a rebuild";
}

TEST(ProviderContainer, ReadDoesNotSubscribeAComputedProvider)
{
    const StateProvider<int> base(QStringLiteral("base"), 1);
    // Uses read() where the test above uses watch(), so a change of base does not reach it: it
    // stays 2 until it is invalidated and then becomes 10.
    const Provider<int> snapshot(QStringLiteral("snapshot"), [&](Ref& ref) { return ref.read(base) * 2; });
    ProviderContainer container;
    EXPECT_EQ(container.read(snapshot), 2);
    container.set(base, 5);
    EXPECT_EQ(container.read(snapshot), 2);
    container.invalidate(snapshot);
    EXPECT_EQ(container.read(snapshot), 10);
}

TEST(ProviderContainer, InvalidateRebuildsWatchedNowAndOthersAtNextRead)
{
    int builds = 0;
    // The value is the build number, so what is read shows which build it came from.
    const Provider<int> stamp(QStringLiteral("stamp"), [&](Ref&) { return ++builds; });
    ProviderContainer container;

    EXPECT_EQ(container.read(stamp), 1);
    container.invalidate(stamp);
    EXPECT_EQ(builds, 1) << "nobody watches it: no rebuild until it is read";
    EXPECT_EQ(container.read(stamp), 2);

    QObject owner;
    std::vector<int> seen;
    container.watch(stamp, &owner, [&](const int& v) { seen.push_back(v); });
    // Now there is a watcher, so the third build happens inside this call, without a read.
    container.invalidate(stamp);
    EXPECT_EQ(seen, (std::vector<int>{3}));
}

TEST(ProviderContainer, AutoDisposeEndsOnceNothingListens)
{
    Counters counters;
    const Provider<int> page(
        QStringLiteral("page"),
        [&](Ref& ref) {
            ++counters.builds;
            ref.onDispose([&] { ++counters.disposals; });
            return 7;
        },
        ProviderLifetime::AutoDispose);
    // Declared without a lifetime, so it stays although nothing listens to it.
    const Provider<int> kept(QStringLiteral("kept"), [&](Ref&) { return 1; });
    ProviderContainer container;

    EXPECT_EQ(container.read(page), 7);
    container.read(kept);
    // A plain read does not hold the value, but it is not dropped at once either, hence the wait
    // for a later turn of the loop.
    EXPECT_TRUE(testutil::waitUntil([&] { return counters.disposals == 1; }, 1000));
    EXPECT_FALSE(container.contains(page));
    EXPECT_TRUE(container.contains(kept));

    auto owner = std::make_unique<QObject>();
    // Watching builds the page again, which is the second of the two builds counted at the end.
    container.watch(page, owner.get(), [](const int&) {});
    QCoreApplication::processEvents();
    EXPECT_TRUE(container.contains(page)) << "a watched provider stays";
    owner.reset();
    EXPECT_TRUE(testutil::waitUntil([&] { return counters.disposals == 2; }, 1000));
    EXPECT_EQ(counters.builds, 2);
}

TEST(ProviderContainer, AutoDisposeDependencyLivesWhileADependentWatchesIt)
{
    int disposals = 0;
    const Provider<int> source(
        QStringLiteral("source"),
        [&](Ref& ref) {
            ref.onDispose([&] { ++disposals; });
            return 3;
        },
        ProviderLifetime::AutoDispose);
    // Nothing listens to this provider, but it is not auto-disposed, and its watch is what holds
    // the source.
    const Provider<int> user(QStringLiteral("user"), [&](Ref& ref) { return ref.watch(source) + 1; });
    ProviderContainer container;
    EXPECT_EQ(container.read(user), 4);
    // Gives a pending disposal the chance to run before the test claims there was none.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(disposals, 0);
    EXPECT_TRUE(container.contains(source));
}

const Provider<int>& pingProvider();
const Provider<int>& pongProvider()
{
    // The function-local static is built at the first call, while the lambda reaches for the other
    // provider only when a value is built. The two can therefore refer to each other without
    // recursing during construction.
    static const Provider<int> pong(QStringLiteral("pong"), [](Ref& ref) { return ref.watch(pingProvider()) + 1; });
    return pong;
}
const Provider<int>& pingProvider()
{
    static const Provider<int> ping(QStringLiteral("ping"), [](Ref& ref) { return ref.watch(pongProvider()) + 1; });
    return ping;
}

TEST(ProviderContainer, CircularDependencyFailsTheRead)
{
    ProviderContainer container;
    // Building ping watches pong, which watches ping while it is still being built. The container
    // has to notice this, as the builds would otherwise recurse without end.
    EXPECT_THROW(container.read(pingProvider()), ProviderError);
    // A failed build must leave no half-made entry behind for either provider.
    EXPECT_FALSE(container.contains(pingProvider()));
    EXPECT_FALSE(container.contains(pongProvider()));
}

TEST(ProviderContainer, NotifierOperationsChangeStateAndSurviveInvalidate)
{
    const NotifierProvider<Counter> counter(QStringLiteral("counter"));
    ProviderContainer container;
    QObject owner;
    std::vector<int> seen;
    container.watch(counter, &owner, [&](const int& v) { seen.push_back(v); });

    const auto notifier = container.notifier(counter);
    int changes = 0;
    // Connected after the first build, so the count covers the two increments, 10 to 11 and 11 to
    // 12.
    QObject::connect(notifier.get(), &NotifierBase::changed, [&] { ++changes; });
    notifier->increment();
    notifier->increment();
    EXPECT_EQ(container.read(counter), 12);
    EXPECT_EQ(changes, 2);

    // The rebuild calls build() on the same object, which puts the state back to 10 and tells the
    // watcher so.
    container.invalidate(counter);
    EXPECT_EQ(container.notifier(counter).get(), notifier.get()) << "a rebuild keeps the notifier object";
    EXPECT_EQ(notifier->builds, 2);
    EXPECT_EQ(notifier->disposals, 1);
    EXPECT_EQ(seen, (std::vector<int>{11, 12, 10}));
}

TEST(ProviderContainer, FutureProviderGoesFromLoadingToDataAndIsAwaited)
{
    Gate gate;
    // The Ref is taken by value because the coroutine goes on after the call that started it has
    // returned.
    const FutureProvider<int> slow(QStringLiteral("slow"), [&](Ref) -> QCoro::Task<int> {
        const int v = co_await gate;
        co_return v * 10;
    });
    ProviderContainer container;
    // Reading starts the build and returns the loading state without waiting.
    EXPECT_TRUE(container.read(slow).isLoading());

    bool timerFired = false;
    QTimer::singleShot(0, [&] {
        timerFired = true;  // the loop keeps running while the value is awaited
        gate.open(4);
    });
    // The gate is opened by the timer, so this can only finish if runTask() keeps the event loop
    // turning: 4 from the gate gives 40.
    EXPECT_EQ(testutil::runTask(container.future(slow), 2000), 40);
    EXPECT_TRUE(timerFired);
    const auto value = container.read(slow);
    ASSERT_TRUE(value.hasData());
    EXPECT_EQ(*value.value(), 40);
    EXPECT_EQ(testutil::runTask(container.future(slow), 100), 40) << "a settled value is given at once";
}

TEST(ProviderContainer, AsyncErrorIsHeldAndRethrownToAwaiters)
{
    const FutureProvider<int> failing(QStringLiteral("failing"), [](Ref) -> QCoro::Task<int> {
        // Suspends first, so the error arrives while the value is being awaited and not during the
        // start of the build.
        co_await QCoro::sleepFor(std::chrono::milliseconds(1));
        throw std::runtime_error("server gone");
    });
    ProviderContainer container;
    bool threw = false;
    // The lambda is a temporary, but it lives until the end of this full expression, so its
    // captures remain valid while runTask() waits.
    testutil::runTask([&]() -> QCoro::Task<> {
        try {
            co_await container.future(failing);
        } catch (const std::runtime_error& e) {
            threw = QString::fromUtf8(e.what()) == QStringLiteral("server gone");
        }
    }());
    EXPECT_TRUE(threw);
    // The error is kept as state: read() returns it and does not throw.
    EXPECT_TRUE(container.read(failing).hasError());
    EXPECT_EQ(container.read(failing).errorText(), QStringLiteral("server gone"));
}

TEST(ProviderContainer, InvalidateDuringLoadingSupersedesTheOldBuild)
{
    // Two gates let the test finish the old build before the new one.
    Gate first;
    Gate second;
    int builds = 0;
    const FutureProvider<int> slow(QStringLiteral("slow"), [&](Ref) -> QCoro::Task<int> {
        Gate& gate = ++builds == 1 ? first : second;
        co_return co_await gate;
    });
    ProviderContainer container;
    QObject owner;
    // The watcher is needed: without one, invalidate() would put off the second build until the
    // next read.
    container.watch(slow, &owner, [](const AsyncValue<int>&) {});
    std::optional<int> awaited;
    // The closure has a name because the coroutine still uses its captures after it is suspended.
    auto wait = [&]() -> QCoro::Task<> { awaited = co_await container.future(slow); };
    auto waiter = wait();

    container.invalidate(slow);
    first.open(1);  // the superseded build's answer is dropped
    EXPECT_FALSE(awaited.has_value());
    EXPECT_TRUE(container.read(slow).isLoading());
    second.open(2);
    // The waiter began before the invalidation, yet it gets the new build's 2 and not the dropped
    // 1.
    EXPECT_EQ(awaited, 2);
    EXPECT_EQ(*container.read(slow).value(), 2);
}

TEST(ProviderContainer, AsyncNotifierOperationWaitsForThePendingValue)
{
    Gate gate;
    // SlowName needs a gate and has no default constructor, so the provider is given a factory.
    const AsyncNotifierProvider<SlowName> name(QStringLiteral("name"), ProviderLifetime::KeepAlive,
                                               [&] { return std::make_shared<SlowName>(&gate); });
    ProviderContainer container;
    QStringList seen;
    QObject owner;
    container.watch(name, &owner, [&](const AsyncValue<QString>& v) {
        if (v.hasData()) seen << *v.value();
    });
    bool renamed = false;
    auto rename = [&]() -> QCoro::Task<> {
        const auto notifier = container.notifier(name);
        auto renaming = notifier->rename(QStringLiteral("Ann"));
        co_await renaming;
        renamed = true;
    };
    auto op = rename();
    EXPECT_FALSE(renamed);
    // The build, the rename and the outer operation all finish inside this call, so the checks
    // need no event loop.
    gate.open(1);
    EXPECT_TRUE(renamed);
    EXPECT_EQ(seen, (QStringList{"built 1", "Ann"})) << "the operation replaced the built value, not the reverse";
}

TEST(ProviderContainer, FamiliesKeepOneValuePerArgument)
{
    int builds = 0;
    const ProviderFamily<int, StateProvider<QString>> label([&](const int& n) {
        // The argument is captured by value, since the reference would not outlast the call that
        // makes the provider.
        return StateProvider<QString>(QStringLiteral("label"), [&builds, n](Ref&) {
            ++builds;
            return QStringLiteral("seat %1").arg(n);
        });
    });
    ProviderContainer container;
    EXPECT_EQ(container.read(label(1)), QStringLiteral("seat 1"));
    EXPECT_EQ(container.read(label(2)), QStringLiteral("seat 2"));
    // Each label(1) is a separate call, so the container must match them by argument. Setting one
    // is seen by the next read of seat 1 and leaves seat 2 alone.
    container.set(label(1), QStringLiteral("window"));
    EXPECT_EQ(container.read(label(1)), QStringLiteral("window"));
    EXPECT_EQ(container.read(label(2)), QStringLiteral("seat 2"));
    EXPECT_EQ(builds, 2);
}

TEST(ProviderContainer, DestroyingTheContainerEndsEverything)
{
    Gate gate;
    int disposals = 0;
    const FutureProvider<int> slow(QStringLiteral("slow"), [&](Ref ref) -> QCoro::Task<int> {
        ref.onDispose([&] { ++disposals; });
        co_return co_await gate;
    });
    bool failed = false;
    auto wait = [&](ProviderContainer& c) -> QCoro::Task<> {
        try {
            co_await c.future(slow);
        } catch (const ProviderError&) {
            failed = true;
        }
    };
    // Declared outside the block so the waiting task outlives the container.
    std::optional<QCoro::Task<>> waiter;
    {
        ProviderContainer container;
        waiter = wait(container);
    }
    // The hook runs even though the build never got past its gate.
    EXPECT_EQ(disposals, 1);
    EXPECT_TRUE(failed) << "an awaiter of a value that never comes is told";
    gate.open(1);  // the orphaned build ends without touching the gone container
}

TEST(ProviderContainer, WatchingAgainFromTheSameOwnerReplacesTheListener)
{
    const StateProvider<int> seat(QStringLiteral("seat"), 0);
    const StateProvider<int> other(QStringLiteral("other"), 0);
    ProviderContainer container;
    auto owner = std::make_unique<QObject>();
    QObject neighbour;
    QStringList calls;
    for (int round = 0; round < 3; ++round)  // a screen that watches again on every redraw
        container.watch(seat, owner.get(),
                        [&, round](const int& v) { calls << QStringLiteral("owner %1: %2").arg(round).arg(v); });
    // A different owner of the same provider, so it must not displace the first owner's listener.
    container.watch(seat, &neighbour, [&](const int& v) { calls << QStringLiteral("neighbour: %1").arg(v); });
    container.watch(other, owner.get(), [&](const int& v) { calls << QStringLiteral("other: %1").arg(v); });

    container.set(seat, 4);
    EXPECT_EQ(calls, (QStringList{"owner 2: 4", "neighbour: 4"})) << "one call per owner, from the latest listener";
    container.set(other, 1);
    EXPECT_EQ(calls.last(), QStringLiteral("other: 1")) << "another provider watched by the same owner is its own";

    calls.clear();
    owner.reset();
    container.set(seat, 5);
    container.set(other, 2);
    EXPECT_EQ(calls, (QStringList{"neighbour: 5"})) << "the owner's listeners went with it";

    // A new object may be given the address of the destroyed owner, and its listener must work all
    // the same.
    auto later = std::make_unique<QObject>();
    container.watch(seat, later.get(), [&](const int& v) { calls << QStringLiteral("later: %1").arg(v); });
    container.set(seat, 6);
    EXPECT_EQ(calls.last(), QStringLiteral("later: 6"));
}

TEST(ProviderContainer, AutoDisposeWaitsForTheLastNotifierHandle)
{
    const NotifierProvider<Counter> counter(QStringLiteral("counter"), ProviderLifetime::AutoDispose);
    ProviderContainer container;
    auto handle = container.notifier(counter);
    // Observes the notifier without holding it, and turns null when it is destroyed.
    QPointer<Counter> object = handle.get();
    handle->increment();
    auto copy = handle;
    // Drops the first handle; the copy alone must now keep the provider.
    handle = {};
    // Turns in which an unused provider would have ended.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_TRUE(container.contains(counter));
    ASSERT_TRUE(object);
    // Two increments from 10 give 12, so the state was not rebuilt in between.
    copy->increment();
    EXPECT_EQ(copy->state(), 12) << "the handle still reaches the live notifier and its state";
    EXPECT_EQ(copy->disposals, 0);

    copy = {};
    EXPECT_TRUE(testutil::waitUntil([&] { return !container.contains(counter); }, 1000));
    EXPECT_TRUE(object.isNull()) << "the notifier goes once the last handle went";
}

TEST(ProviderContainer, AHandleOutlivingItsContainerStaysSafe)
{
    const NotifierProvider<Counter> counter(QStringLiteral("counter"));
    // Declared outside the block, so it is still held when the container is destroyed.
    NotifierHandle<Counter> handle;
    QPointer<QObject> lifetime;
    {
        ProviderContainer container;
        handle = container.notifier(counter);
        lifetime = handle->lifetime();
        ASSERT_TRUE(lifetime);
    }
    EXPECT_TRUE(lifetime.isNull()) << "the lifetime object ends with the provider";
    // The handle still keeps the notifier object itself, so its counters can be read although it
    // was disposed.
    EXPECT_EQ(handle->disposals, 1);
    // Reading the state without a provider throws, as there is no value to return, while setting
    // it below does nothing.
    EXPECT_THROW(handle->state(), ProviderError);
    handle->setState(3);  // ignored: the provider is gone
    handle = {};
}

namespace {

class SlowCounter : public Notifier<int> {
public:
    explicit SlowCounter(Gate* gate, int* finished) : m_gate(gate), m_finished(finished) {}
    int build() override { return 0; }
    QCoro::Task<> addLater()
    {
        // Held in the coroutine frame until the operation ends. Without it the auto-disposed
        // provider could end during the await, and state() would then throw.
        const auto alive = keepAlive();
        const int n = co_await *m_gate;
        setState(state() + n);
        ++*m_finished;
    }

private:
    Gate* m_gate;
    // Points outside the object, so the count can be read after the notifier is gone.
    int* m_finished;
};

}  // namespace

TEST(ProviderContainer, ANotifierOperationKeepsItsNotifierAcrossAnAwait)
{
    Gate gate;
    int finished = 0;
    const NotifierProvider<SlowCounter> slow(QStringLiteral("slow"), ProviderLifetime::AutoDispose,
                                             [&] { return std::make_shared<SlowCounter>(&gate, &finished); });
    ProviderContainer container;
    QPointer<SlowCounter> object;
    {
        auto handle = container.notifier(slow);
        object = handle.get();
        auto running = handle->addLater();  // fire and forget: the handle and the task go at once
    }
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    // The handle is gone and the loop has turned, so what holds the notifier now is the
    // keepAlive() inside the operation.
    EXPECT_TRUE(object);
    // The rest of the operation runs inside this call, so the count is checked at once; the
    // disposal follows in a later turn and is waited for.
    gate.open(5);
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(testutil::waitUntil([&] { return object.isNull(); }, 1000)) << "disposed once the operation ended";
}
