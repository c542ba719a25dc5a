#pragma once

// The table-side tablet on branch "br-1" of company "co-1" as device "tab-1", its order server a
// fake on 127.0.0.1 that answers by "METHOD path" from a table (anything else: 200 "{}"), with a
// store configuration of staff with PINs, a "Self order" member and two dine-in sections and a
// bar section. Time runs on a clock the test moves.

#include <map>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrlQuery>

#include "../ui/loopback_ui_test.h"
#include "local_storage/local_storage.h"
#include "local_storage/sp_util.h"
#include "models/general/branch/branch.h"
#include "models/orvo/data/data.h"
#include "providers/device_mode_providers.h"
#include "services/events/event_frame.h"
#include "providers/udp_event_manager.h"
#include "route_config/tablet_order_config/tablet_order.h"
#include "services/orvo/order_service.h"
#include "services/orvo/staff_service.h"
#include "support/event_frame_encoder.h"
#include "support/manual_event_clock.h"
#include "support/test_paths.h"
#include "ui/general/tablet_order/pages/tablet_order_home_page.h"
#include "ui/kit/debounce.h"
#include "ui/kit/ui_clock.h"
#include "utils/translator.h"

namespace tablettest {

inline QJsonObject member(int id, const char* nick, const char* pin, QJsonObject flags)
{
    return QJsonObject{{"id", id}, {"nickName", nick}, {"posPin", pin},
                       {"permissionsList", QJsonArray{QJsonObject{{"staffType", flags}}}}};
}

inline QJsonObject table(const char* id, const char* name, double x, double y, int kind = 1)
{
    return QJsonObject{{"id", id}, {"name", name}, {"sectionObjectId", kind}, {"x", x}, {"y", y},
                       {"width", 120}, {"height", 120}};
}

inline QJsonObject section(const char* id, const char* name, const char* floorType, QJsonArray tables,
                           double height = 1366, QJsonArray decorations = {})
{
    return QJsonObject{{"id", id},         {"name", name},         {"floorType", floorType},   {"width", 1400},
                       {"height", height}, {"tableList", tables}, {"decorationList", decorations}};
}

using Answer = FakeOrderServer::Answer;

inline Answer json(const QJsonValue& v)
{
    return Answer::json(200, v.isArray() ? QJsonDocument(v.toArray()).toJson(QJsonDocument::Compact)
                                         : QJsonDocument(v.toObject()).toJson(QJsonDocument::Compact));
}

inline QJsonObject orderJson(const char* id, const char* status = "open", QJsonObject extra = {})
{
    QJsonObject o{{"id", id}, {"orderNumber", "12"}, {"orderStatus", status}, {"orderType", "stay"},
                  {"numOfGuest", 2}, {"seatList", QJsonArray{}}};
    for (auto it = extra.begin(); it != extra.end(); ++it) o[it.key()] = it.value();
    return o;
}

class TableSideTest : public RolePagesUiTest {
protected:
    void SetUp() override
    {
        LoopbackUiTest::SetUp();
        clock = std::make_shared<ManualEventClock>();
        setUiClock(clock);
        qputenv(eventframe::kKeyEnvironment, eventframetest::testKeyBase64().toLatin1());
        UdpEventManager::resetForTesting();
        Translator::setLanguage(QStringLiteral("en_US"));
        LocalStorage::setIsDemoMode(false);
        LocalStorage::setPosMode(QStringLiteral("tablet_order"));
        LocalStorage::setDeviceId(QStringLiteral("tab-1"));
        LocalStorage::setCompanyId(QStringLiteral("co-1"));
        LocalStorage::setEnableLocalServer(true);
        Branch branch;
        branch.id = QStringLiteral("br-1");
        branch.companyID = QStringLiteral("co-1");
        branch.name = QStringLiteral("Mott Street");
        LocalStorage::setBranch(branch);
        LocalStorage::setBranchId(QStringLiteral("br-1"));
        for (const char* tag : {"orderClosedAlert", "callOtherService"}) Debouncer::cancel(QLatin1String(tag));

        QFile file(testutil::testDataPath(QStringLiteral("data_service/store_config.json")));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        config = QJsonDocument::fromJson(file.readAll()).object();
        const QJsonObject all{{"takeOrder", true},   {"changeGuestNumber", true}, {"switchTable", true},
                              {"terminalSetting", true}};
        config["staffs"] = QJsonArray{member(1, "Anne", "1111", all),
                                      member(2, "Bo", "2222", {{"takeOrder", false}}),
                                      member(3, "Cy", "3333", {{"takeOrder", true}}),
                                      member(4, "Dee", "4444", all),
                                      member(5, "Eve", "4444", all),
                                      member(9, "Self order", "9999", {{"takeOrder", true}})};
        config["floorSections"] = QJsonArray{
            section("s1", "Patio", "dinein",
                    QJsonArray{table("t1", "12", 40, 40), table("t2", "14", 240, 40, 2), table("t3", "A3", 440, 40, 9),
                               table("t4", "A4", 640, 40, 3)},
                    1366,
                    QJsonArray{QJsonObject{{"sectionObjectId", 9}, {"x", 40}, {"y", 400}, {"width", 300},
                                           {"height", 40}, {"color", "#B0BEC5"}}}),
            section("s2", "Hall", "dinein", QJsonArray{table("t5", "B1", 40, 40, 4)}, 2049),
            section("s3", "Bar", "bar", QJsonArray{table("t9", "Bar 1", 20, 20, 13)})};
        applyConfig();
        server.setHandler([this](const FakeOrderServer::Request& r) -> std::optional<Answer> {
            if (r.rawPath == "/api/data") return failing ? *failing : Answer::json(200, configText);
            const auto it = routes.find(r.method + ' ' + r.rawPath);
            if (it != routes.end()) return it->second;
            return std::nullopt;
        });
    }
    void TearDown() override
    {
        LoopbackUiTest::TearDown();
        setUiClock(nullptr);
        UdpEventManager::resetForTesting();
        qunsetenv(eventframe::kKeyEnvironment);
        Translator::setLanguage(QStringLiteral("en_US"));
        for (const char* tag : {"orderClosedAlert", "callOtherService"}) Debouncer::cancel(QLatin1String(tag));
    }

    void applyConfig() { configText = QJsonDocument(config).toJson(QJsonDocument::Compact); }
    void route(const QByteArray& methodAndPath, Answer a) { routes[methodAndPath] = std::move(a); }
    // The configuration's answer while `failing` holds one; the rest answers as before.
    void failConfiguration(const Answer& answer) { failing = answer; }
    std::optional<Answer> failing;

    void setMode(const QString& mode, std::function<void(TabletOrderSetting&)> more = {})
    {
        TabletOrderSetting s;
        s.mode = mode;
        if (more) more(s);
        EXPECT_TRUE(testutil::runTask(SpUtil::putObject(QStringLiteral("tabletOrderSetting"), std::optional(s))));
        if (window) window->container().notifier(tabletOrderModeProvider)->setSetting(s);
    }

    // Opens the tablet; it boots from "/" to "/home" and loads the configuration there.
    TabletOrder* openTablet(const QString& expected = QStringLiteral("/home"))
    {
        auto* w = openWindow<TabletOrder>();
        EXPECT_TRUE(waitForRoute(expected));
        if (expected == QLatin1String("/home"))
            EXPECT_TRUE(testutil::waitUntil([&] { return homeReady(); }));
        return w;
    }
    bool homeReady() const
    {
        auto* home = qobject_cast<TabletOrderHomePage*>(window->router().currentPage());
        return home && home->initDone();
    }
    TabletOrder* tablet() const { return static_cast<TabletOrder*>(window.get()); }

    int requestsTo(const QByteArray& methodAndPath) const { return requestsTo(server, methodAndPath); }
    static int requestsTo(const FakeOrderServer& to, const QByteArray& methodAndPath)
    {
        int n = 0;
        for (const auto& r : to.requests())
            if (r.method + ' ' + r.rawPath == methodAndPath) ++n;
        return n;
    }
    // A copy: the list grows while requests keep arriving.
    std::optional<FakeOrderServer::Request> lastTo(const QByteArray& methodAndPath) const { return lastTo(server, methodAndPath); }
    static std::optional<FakeOrderServer::Request> lastTo(const FakeOrderServer& to, const QByteArray& methodAndPath)
    {
        std::optional<FakeOrderServer::Request> found;
        for (const auto& r : to.requests())
            if (r.method + ' ' + r.rawPath == methodAndPath) found = r;
        return found;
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
    // A touch anywhere on the window.
    void touch()
    {
        QWidget* page = window->router().currentPage();
        QTest::mousePress(page ? page : window.get(), Qt::LeftButton, {}, QPoint(5, 5));
        QTest::mouseRelease(page ? page : window.get(), Qt::LeftButton, {}, QPoint(5, 5));
    }

    std::shared_ptr<ManualEventClock> clock;
    QJsonObject config;
    QByteArray configText;
    std::map<QByteArray, Answer> routes;
};

}  // namespace tablettest
