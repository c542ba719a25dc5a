#pragma once

// One fixture per role, all set up the same way on `UiTest`: the fake order server on 127.0.0.1,
// a preference store of the test's own, the device stored and its policy applied as the role's
// program does at start (`testutil::runAs`), and the window at the role's design size when the
// test opens it. The area fixtures derive from these and add what is their own.

#include <map>
#include <optional>

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>
#include <QUrlQuery>

#include "local_storage/local_storage.h"
#include "models/general/branch/branch.h"
#include "providers/udp_event_manager.h"
#include "services/events/event_frame.h"
#include "support/event_frame_encoder.h"
#include "support/fake_order_server.h"
#include "support/role_device.h"
#include "support/run_as.h"
#include "support/ui/order_json.h"
#include "ui/loopback_ui_test.h"
#include "ui/shell/overlay_host.h"
#include "ui/staff_gate_support.h"
#include "utils/flavor_utils.h"
#include "utils/translator.h"

namespace roletest {

using Answer = FakeOrderServer::Answer;

inline Answer json(const QJsonValue& v)
{
    return Answer::json(200, v.isArray() ? QJsonDocument(v.toArray()).toJson(QJsonDocument::Compact)
                                         : QJsonDocument(v.toObject()).toJson(QJsonDocument::Compact));
}

}  // namespace roletest

// A role's device on the fake order server, which answers by "METHOD path" from `routes`, the
// store configuration (`config`, sent as `configText` once set) on "/api/data", and anything else
// 200 "{}". An area that answers in its own way sets its own handler.
class DeviceUiTest : public LoopbackUiTest {
protected:
    using Answer = FakeOrderServer::Answer;

    explicit DeviceUiTest(roletest::Device device) : m_device(device) {}

    void SetUp() override
    {
        LoopbackUiTest::SetUp();
        roletest::useDevice(m_device);
        server.setHandler([this](const FakeOrderServer::Request& r) -> std::optional<Answer> {
            if (r.rawPath == "/api/data" && failing) return *failing;
            const auto it = routes.find(r.method + ' ' + r.rawPath);
            if (it != routes.end()) return it->second;
            if (r.rawPath == "/api/data" && !configText.isEmpty()) return Answer::json(200, configText);
            return std::nullopt;
        });
    }
    void TearDown() override
    {
        LoopbackUiTest::TearDown();
        roletest::releaseDevice();
    }

    static Answer json(const QJsonValue& v) { return roletest::json(v); }
    void applyConfig() { configText = QJsonDocument(config).toJson(QJsonDocument::Compact); }
    void route(const QByteArray& methodAndPath, Answer a) { routes[methodAndPath] = std::move(a); }
    // The configuration's answer while `failing` holds one; the rest answers as before.
    void failConfiguration(const Answer& answer) { failing = answer; }

    template <class T>
    T* page() const
    {
        return qobject_cast<T*>(window->router().currentPage());
    }
    int requestsTo(const QByteArray& methodAndPath) const { return requestsTo(server, methodAndPath); }
    // Three quick taps on an order-type button while the order server makes the order (its answer
    // to "POST /api/order" late): busy to see within 300 ms of the first, one order, then `next`.
    void threeQuickTapsMakeOneOrder(const QString& button, const QString& next)
    {
        const int before = requestsTo("POST /api/order");
        ASSERT_TRUE(click(button));
        EXPECT_TRUE(
            testutil::waitUntil([this] { return window->overlays().look() == OverlayHost::Look::Loading; }, 300))
            << "busy within 300 ms of the tap";
        ASSERT_TRUE(testutil::waitUntil([&] { return requestsTo("POST /api/order") == before + 1; }, 5000));
        ASSERT_TRUE(click(button));
        ASSERT_TRUE(click(button));
        ASSERT_TRUE(waitForRoute(next, 10000));
        EXPECT_EQ(requestsTo("POST /api/order"), before + 1) << "one order for three taps";
    }
    static int requestsTo(const FakeOrderServer& to, const QByteArray& methodAndPath)
    {
        return int(requestsOf(to, methodAndPath).size());
    }
    // Copies: the list grows while requests keep arriving.
    QList<FakeOrderServer::Request> requestsOf(const QByteArray& methodAndPath) const
    {
        return requestsOf(server, methodAndPath);
    }
    static QList<FakeOrderServer::Request> requestsOf(const FakeOrderServer& to, const QByteArray& methodAndPath)
    {
        QList<FakeOrderServer::Request> found;
        for (const auto& r : to.requests())
            if (r.method + ' ' + r.rawPath == methodAndPath) found << r;
        return found;
    }
    std::optional<FakeOrderServer::Request> lastTo(const QByteArray& methodAndPath) const
    {
        return lastTo(server, methodAndPath);
    }
    static std::optional<FakeOrderServer::Request> lastTo(const FakeOrderServer& to, const QByteArray& methodAndPath)
    {
        const auto found = requestsOf(to, methodAndPath);
        return found.isEmpty() ? std::nullopt : std::optional(found.last());
    }
    static QString queryValue(const FakeOrderServer::Request& r, const QString& key)
    {
        return QUrlQuery(QString::fromUtf8(r.rawQuery)).queryItemValue(key, QUrl::FullyDecoded);
    }
    QString lastToast() const
    {
        return window->overlays().look() == OverlayHost::Look::Message ? window->overlays().lookText() : QString();
    }
    bool waitForToast(const QString& text) const
    {
        return testutil::waitUntil([&] { return lastToast() == text; });
    }

    QJsonObject config;
    QByteArray configText;
    std::map<QByteArray, Answer> routes;
    std::optional<Answer> failing;

private:
    roletest::Device m_device;
};

// A portrait role's pages: a page under the top one keeps its own controls of the same names,
// so of the shown widgets of a name the newest page's is meant.
class RolePagesUiTest : public DeviceUiTest {
protected:
    explicit RolePagesUiTest(roletest::Device device) : DeviceUiTest(device) { lastShown = true; }

    // Lets closed pages and overlays go and posted work run.
    static void settle()
    {
        for (int i = 0; i < 5; ++i) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCoreApplication::processEvents();
        }
    }
};

// The counter POS as terminal "till-7"; its pages are opened by the area's own route table.
class CounterPosUiTest : public DeviceUiTest {
protected:
    explicit CounterPosUiTest(bool live = true) : DeviceUiTest(roletest::counterPos(live)) {}

    // A page that only shows where the route went.
    static PageFactory marker(const char* name)
    {
        return [name](const RouteInfo&, const PageContext& c) -> Page* {
            auto* p = new Page(c);
            p->setObjectName(QString::fromLatin1(name));
            return p;
        };
    }

    // The orders of `orders` held and read by id: locked, unlocked, fetched.
    std::optional<Answer> heldOrderRoutes(const FakeOrderServer::Request& r) const
    {
        const QString path = QString::fromUtf8(r.rawPath);
        auto tail = [&](const QString& prefix) { return QUrl::fromPercentEncoding(path.mid(prefix.size()).toUtf8()); };
        if (path.startsWith(QLatin1String("/api/order/lock/"))) {
            const QString id = tail(QStringLiteral("/api/order/lock/"));
            if (!orders.contains(id)) return Answer::empty(404);
            return json(orders[id]);
        }
        if (path == QLatin1String("/api/order/unlock")) return Answer::empty(200);
        if (path.startsWith(QLatin1String("/api/order/")) && r.method == "GET") {
            const QString id = tail(QStringLiteral("/api/order/"));
            if (orders.contains(id)) return json(orders[id]);
        }
        return std::nullopt;
    }

    // The requests' "METHOD path?query", in the order they came.
    QStringList requests() const
    {
        QStringList out;
        for (const auto& r : server.requests())
            out << QString::fromLatin1(r.method) + " " + QString::fromUtf8(r.target());
        return out;
    }
    int count(const QString& prefix) const
    {
        int n = 0;
        for (const QString& r : requests()) n += r.startsWith(prefix) ? 1 : 0;
        return n;
    }
    bool waitForRequest(const QString& prefix, int timeoutMs = 5000) const
    {
        return testutil::waitUntil([&] { return count(prefix) > 0; }, timeoutMs);
    }

    // Presses the digits and enter on the open passcode gate.
    void typePasscode(const QString& pin)
    {
        PosStaffPasscode* g = gatetest::openGate(*window);
        ASSERT_NE(g, nullptr);
        for (const QChar digit : pin) {
            pressKey(g, QStringLiteral("PosPasscodeNumberButton_") + digit);
            if (HasFatalFailure()) return;
        }
        pressKey(g, QStringLiteral("PosPasscodeEnterButton"));
    }
    // The same once the gate shows its entry (bounded wait).
    void enterPasscode(const QString& digits)
    {
        ASSERT_TRUE(gatetest::gateAsks(*window));
        typePasscode(digits);
    }

    QHash<QString, QJsonObject> orders;  // by id, for heldOrderRoutes

private:
    static void pressKey(QWidget* gate, const QString& name)
    {
        auto* button = gate->findChild<QAbstractButton*>(name);
        ASSERT_NE(button, nullptr) << name.toStdString();
        QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
    }
};

// The handheld as device "hh-1", "Handheld 1".
class HandheldUiTest : public RolePagesUiTest {
protected:
    HandheldUiTest() : RolePagesUiTest(roletest::handheld()) {}
};

// The kiosk as device "kiosk-1", "Kiosk 1".
class KioskUiTest : public RolePagesUiTest {
protected:
    KioskUiTest() : RolePagesUiTest(roletest::kiosk()) {}
};

// The table-side tablet as device "tab-1"; the e-menu runs on it in its e-menu modes.
class TableSideUiTest : public RolePagesUiTest {
protected:
    TableSideUiTest() : RolePagesUiTest(roletest::tableSide()) {}
};
