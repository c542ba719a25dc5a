#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include <QElapsedTimer>
#include <QStringList>

#include "foundation/foundation_fixtures.h"
#include "order_service/order_service_fixture.h"
#include "providers/payment_clock.h"
#include "support/manual_event_clock.h"

namespace paytest {

using namespace ordersvctest;

// The payment flows' timers, by the names they start them under.
inline const QStringList kPaymentTimers = {"card test mode", "card recording retry", "tip adjust spacing",
                                           "batch close pause"};

template <class T>
struct Outcome {
    std::optional<T> value;
    QString error;
    bool finished = false;
};

// Runs a task to its end with time standing still except where the task waits on a payment
// timer: then the manual clock moves on to that timer. Bounded in real time.
template <class T>
Outcome<T> runOnClock(ManualEventClock& clock, QCoro::Task<T> task, int boundMs = 15000)
{
    auto out = std::make_shared<Outcome<T>>();
    auto wrapper = [](std::shared_ptr<Outcome<T>> into, QCoro::Task<T> t) -> QCoro::Task<> {
        try {
            into->value = co_await std::move(t);
        } catch (const std::exception& e) {
            into->error = QString::fromUtf8(e.what());
        }
        into->finished = true;
    };
    auto running = wrapper(out, std::move(task));
    const auto nextDue = [&clock] {
        qint64 due = -1;
        for (const auto& name : kPaymentTimers) {
            const qint64 d = clock.dueIn(name);
            if (d >= 0 && (due < 0 || d < due)) due = d;
        }
        return due;
    };
    QElapsedTimer elapsed;
    elapsed.start();
    while (!out->finished && elapsed.elapsed() < boundMs) {
        testutil::waitUntil([&] { return out->finished || nextDue() >= 0; }, 200);
        if (out->finished) break;
        if (const qint64 due = nextDue(); due >= 0) clock.advance(due);
    }
    EXPECT_TRUE(out->finished) << "the task did not finish in time";
    return *out;
}

inline Outcome<bool> runOnClock(ManualEventClock& clock, QCoro::Task<> task, int boundMs = 15000)
{
    auto asBool = [](QCoro::Task<> t) -> QCoro::Task<bool> {
        co_await std::move(t);
        co_return true;
    };
    return runOnClock<bool>(clock, asBool(std::move(task)), boundMs);
}

// A kiosk with Ann signed in, a manual payment clock and the log recorded.
class PaymentTest : public OrderServiceTest {
protected:
    void SetUp() override
    {
        OrderServiceTest::SetUp();
        window.set(paymentClockProvider, std::shared_ptr<EventClock>(clock));
        Clock::setCurrent(&wallClock);
    }
    void TearDown() override
    {
        Clock::setCurrent(nullptr);
        FlavorUtils::setFlavor("pos_prod");
        OrderServiceTest::TearDown();
    }
    template <class T>
    Outcome<T> run(QCoro::Task<T> task)
    {
        return runOnClock<T>(*clock, std::move(task));
    }
    Outcome<bool> run(QCoro::Task<> task) { return runOnClock(*clock, std::move(task)); }

    // The body of the only request to that path.
    Json bodyOf(const QByteArray& path) const
    {
        for (const auto& r : calls())
            if (r.rawPath == path) return httptest::bodyJson(r);
        ADD_FAILURE() << "no request to " << path.toStdString();
        return Json();
    }
    // The requests as "METHOD target" texts (readable in a failure).
    QStringList requestTexts() const
    {
        QStringList out;
        for (const auto& t : targets()) out << QString::fromUtf8(t);
        return out;
    }
    // How many requests (other than log uploads) went to a target containing `part`.
    int requestsTo(const QByteArray& part) const
    {
        int n = 0;
        for (const auto& t : targets())
            if (t.contains(part)) ++n;
        return n;
    }
    // The same fields with the same values, whatever their order.
    static bool sameFields(const Json& a, const Json& b)
    {
        return nlohmann::json::parse(a.dump()) == nlohmann::json::parse(b.dump());
    }
    QStringList infoLines() const { return log.lines.filter(QRegularExpression(QStringLiteral("^info: "))); }

    std::shared_ptr<ManualEventClock> clock = std::make_shared<ManualEventClock>();
    FixedClock wallClock{DateTime::fromParts(2026, 3, 10, 14, 30).value()};
    LogRecorder log;
};

}  // namespace paytest
