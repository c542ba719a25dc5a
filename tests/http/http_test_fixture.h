#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include <QList>
#include <QString>

#include <nlohmann/json.hpp>

#include <qcorotask.h>

#include "platform/provider/provider.h"
#include "platform/ui_feedback.h"
#include "services/http/api_service/api_family.h"
#include "services/http/client/http_client.h"
#include "services/http/client/http_environment.h"
#include "services/http/interceptor/http_interceptor.h"
#include "services/http/order_server.h"
#include "support/event_loop_idle.h"
#include "support/fake_order_server.h"
#include "support/fake_ui_feedback.h"
#include "support/test_util.h"
#include "utils/flavor_utils.h"
#include "utils/translator.h"

namespace httptest {

// What the interceptor shows for a refused request and for one without an answer: the
// translated texts, never the status or the server's body (those go to the log).
inline QString refusedText()
{
    return Translator::tr(QStringLiteral("failure.serverRefused"));
}
inline QString unreachableText()
{
    return Translator::tr(QStringLiteral("failure.serverUnreachable"));
}

template <class T>
struct Outcome {
    std::optional<T> value;
    std::optional<HttpError> error;
    QString otherError;  // any other exception (a record that cannot be read, ...)
    bool finished = false;
    bool failed() const { return error.has_value() || !otherError.isEmpty(); }
};

template <class T>
QCoro::Task<> runInto(std::shared_ptr<Outcome<T>> out, QCoro::Task<T> task)
{
    try {
        out->value = co_await std::move(task);
    } catch (const HttpError& e) {
        out->error = e;
    } catch (const std::exception& e) {
        out->otherError = QString::fromUtf8(e.what());
    }
    out->finished = true;
}

inline QCoro::Task<> runVoidInto(std::shared_ptr<Outcome<bool>> out, QCoro::Task<> task)
{
    try {
        co_await std::move(task);
        out->value = true;
    } catch (const HttpError& e) {
        out->error = e;
    } catch (const std::exception& e) {
        out->otherError = QString::fromUtf8(e.what());
    }
    out->finished = true;
}

// Runs a request method to its end inside the event loop and keeps its value or its failure.
template <class T>
Outcome<T> attempt(QCoro::Task<T> task, int timeoutMs = 10000)
{
    auto out = std::make_shared<Outcome<T>>();
    runInto(out, std::move(task));
    testutil::waitUntil([&] { return out->finished; }, timeoutMs);
    EXPECT_TRUE(out->finished) << "request did not finish in time";
    return *out;
}

inline Outcome<bool> attempt(QCoro::Task<> task, int timeoutMs = 10000)
{
    auto out = std::make_shared<Outcome<bool>>();
    runVoidInto(out, std::move(task));
    testutil::waitUntil([&] { return out->finished; }, timeoutMs);
    EXPECT_TRUE(out->finished) << "request did not finish in time";
    return *out;
}

// A fake order server on 127.0.0.1 that stands in for ports 5000 and 5001, a counter POS
// environment and a window whose UI port is a scripted fake.
class OrderServerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(server.listen());
        orderserver::setPortOverrideForTests(orderserver::kOrderPort, server.port());
        orderserver::setPortOverrideForTests(orderserver::kPrintPort, server.port());
        env = std::make_shared<MemoryHttpEnvironment>();
        env->set("serverIp", "127.0.0.1");
        env->set("deviceId", "till-7");
        env->set("posMode", "pos");
        env->set("terminalName", "Bar 1");
        env->setVersion("2.3.0");
        FlavorUtils::setFlavor("pos_prod");
        HttpEnvironment::install(env);
        ui = std::make_shared<FakeUiFeedback>();
        window.set(uiFeedbackProvider, std::shared_ptr<UiFeedback>(ui));
        HttpInterceptor::setUiContainer(&window);
    }

    void TearDown() override
    {
        // Let fire-and-forget log uploads finish before the server goes.
        testutil::waitUntilIdle();
        HttpInterceptor::setUiContainer(nullptr);
        HttpEnvironment::install(nullptr);
        orderserver::clearPortOverridesForTests();
    }

    // Requests other than the failure log uploads.
    QList<FakeOrderServer::Request> calls() const
    {
        QList<FakeOrderServer::Request> out;
        for (const auto& r : server.requests())
            if (!r.rawPath.startsWith("/api/log/")) out.append(r);
        return out;
    }
    QList<FakeOrderServer::Request> logUploads() const
    {
        QList<FakeOrderServer::Request> out;
        for (const auto& r : server.requests())
            if (r.rawPath.startsWith("/api/log/")) out.append(r);
        return out;
    }
    const FakeOrderServer::Request& lastCall() const
    {
        static FakeOrderServer::Request none;
        for (int i = int(server.requests().size()) - 1; i >= 0; --i)
            if (!server.requests()[i].rawPath.startsWith("/api/log/")) return server.requests()[i];
        return none;
    }
    // Waits for the number of failure log uploads, then until the event loop is idle, to see that no other follows.
    bool waitForLogUploads(int count)
    {
        const bool reached = testutil::waitUntil([&] { return logUploads().size() >= count; }, 3000);
        testutil::waitUntilIdle();
        return reached && logUploads().size() == count;
    }
    // Answers this path with the answer, everything else with the fallback.
    void answer(const QByteArray& path, FakeOrderServer::Answer a)
    {
        server.setHandler([path, a](const FakeOrderServer::Request& r) -> std::optional<FakeOrderServer::Answer> {
            if (r.rawPath == path) return a;
            return std::nullopt;
        });
    }

    FakeOrderServer server;
    std::shared_ptr<MemoryHttpEnvironment> env;
    ProviderContainer window;
    std::shared_ptr<FakeUiFeedback> ui;
};

inline Json bodyJson(const FakeOrderServer::Request& r)
{
    return Json::parse(r.body.toStdString());
}

}  // namespace httptest

namespace httptest {

// Runs a request method and forgets its value and failure; for checking what went on the wire.
template <class T>
QCoro::Task<> ignoreResult(QCoro::Task<T> task)
{
    try {
        co_await std::move(task);
    } catch (...) {
    }
}
inline QCoro::Task<> ignoreResult(QCoro::Task<> task)
{
    try {
        co_await std::move(task);
    } catch (...) {
    }
}

// The call completed and answered "none".
template <class T>
bool answeredNone(const Outcome<std::optional<T>>& o)
{
    return o.value.has_value() && !o.value->has_value();
}

// One call and the exact request it must send.
struct WireCase {
    const char* name;
    std::function<QCoro::Task<>()> call;
    QByteArray method;
    QByteArray path;
    QByteArray query;                // raw, "" for none
    std::optional<QByteArray> body;  // none: no body at all
};

class WireTest : public OrderServerTest {
protected:
    void check(const WireCase& c)
    {
        SCOPED_TRACE(c.name);
        server.clear();
        ASSERT_TRUE(attempt(c.call()).finished);
        ASSERT_FALSE(calls().isEmpty());
        const auto r = calls().last();
        EXPECT_EQ(r.method, c.method);
        EXPECT_EQ(r.rawPath, c.path);
        EXPECT_EQ(r.rawQuery, c.query);
        if (c.body) {
            EXPECT_EQ(r.body, *c.body);
            EXPECT_EQ(r.header("content-type"), "application/json");
        } else {
            EXPECT_TRUE(r.body.isEmpty()) << r.body.toStdString();
        }
        EXPECT_EQ(r.header("pos_id"), "till-7");
    }
    void checkAll(std::initializer_list<WireCase> cases)
    {
        for (const auto& c : cases) check(c);
    }
};

}  // namespace httptest
