/*
 * Prepares a table-side tablet test in memory: small builders turn staff, tables, sections and
 * orders into the JSON the store configuration and the fake order server use. SetUp puts a manual
 * clock behind the UI, overwrites the staff and floor sections of a configuration read from disk
 * and applies it. A test then usually picks a mode with setMode and opens the window with
 * openTablet, in that order, so that the window boots with the stored setting. TearDown closes the
 * base fixture first and then takes the shared clock and debounce tags back out.
 */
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

#include "local_storage/local_storage.h"
#include "local_storage/sp_util.h"
#include "models/general/branch/branch.h"
#include "models/orvo/data/data.h"
#include "providers/device_mode_providers.h"
#include "providers/udp_event_manager.h"
#include "route_config/tablet_order_config/tablet_order.h"
#include "services/events/event_frame.h"
#include "services/orvo/order_service.h"
#include "services/orvo/staff_service.h"
#include "support/event_frame_encoder.h"
#include "support/manual_event_clock.h"
#include "support/test_paths.h"
#include "support/ui/order_json.h"
#include "support/ui/role_ui_test.h"
#include "ui/general/tablet_order/pages/home_page/tablet_order_home_page.h"
#include "ui/kit/debounce.h"
#include "ui/kit/ui_clock.h"
#include "utils/translator.h"

namespace tablettest {

// The flags become the staffType object of a single permissions entry. A flag left out is absent
// rather than false: Bo has takeOrder as false, while Cy has no changeGuestNumber at all.
inline QJsonObject member(int id, const char* nick, const char* pin, QJsonObject flags)
{
    return QJsonObject{{"id", id},
                       {"nickName", nick},
                       {"posPin", pin},
                       {"permissionsList", QJsonArray{QJsonObject{{"staffType", flags}}}}};
}

// The size is fixed at 120 by 120, so tables in one row need x values more than 120 apart: t1 at
// 40 ends at 160 and t2 starts at 240.
inline QJsonObject table(const char* id, const char* name, double x, double y, int kind = 1)
{
    return QJsonObject{{"id", id},     {"name", name}, {"sectionObjectId", kind}, {"x", x}, {"y", y},
                       {"width", 120}, {"height", 120}};
}

inline QJsonObject section(const char* id, const char* name, const char* floorType, QJsonArray tables,
                           double height = 1366, QJsonArray decorations = {})
{
    return QJsonObject{{"id", id},         {"name", name},        {"floorType", floorType},       {"width", 1400},
                       {"height", height}, {"tableList", tables}, {"decorationList", decorations}};
}

using roletest::Answer;
using roletest::json;

// The table's order: stay, number 12, two guests, no seats yet.
inline OrderJson orderJson(const char* id, const char* status = "open", QJsonObject extra = {})
{
    return OrderJson(QString::fromLatin1(id))
        .number("12")
        .status(QString::fromLatin1(status))
        .type("stay")
        .guests(2)
        .seats({})
        .merge(extra);
}

// The order paid by the card sale the table side sends under the order's id, as the order
// server answers its record.
inline OrderJson paidByCard(const char* id = "o-1")
{
    return orderJson(id, "paid")
        .payments({QJsonObject{{"paymentType", "credit"}, {"posReferenceNumber", QString::fromLatin1(id)}}});
}

// Members such as config, window and applyConfig are inherited. A derived test may change config
// further, but must call applyConfig again for the change to count.
class TableSideTest : public TableSideUiTest {
protected:
    void SetUp() override
    {
        TableSideUiTest::SetUp();
        // A new clock for each test, installed before a window can be opened, so time starts
        // afresh and nothing on screen begins on the real clock.
        clock = std::make_shared<ManualEventClock>();
        setUiClock(clock);
        LocalStorage::setEnableLocalServer(true);
        // The debouncer is reached statically by tag, not through the window, so a tag left
        // pending by an earlier test has to be cancelled by name.
        for (const char* tag : {"orderClosedAlert", "callOtherService"}) Debouncer::cancel(QLatin1String(tag));

        QFile file(testutil::testDataPath(QStringLiteral("data_service/store_config.json")));
        // A file that can't be opened is reported but doesn't stop SetUp: config starts as an
        // empty object and the staff and sections below are still filled in.
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        config = QJsonDocument::fromJson(file.readAll()).object();
        const QJsonObject all{
            {"takeOrder", true}, {"changeGuestNumber", true}, {"switchTable", true}, {"terminalSetting", true}};
        // Dee and Eve share PIN 4444 on purpose of coverage: it is the one PIN here that matches
        // two members.
        config["staffs"] = QJsonArray{member(1, "Anne", "1111", all),
                                      member(2, "Bo", "2222", {{"takeOrder", false}}),
                                      member(3, "Cy", "3333", {{"takeOrder", true}}),
                                      member(4, "Dee", "4444", all),
                                      member(5, "Eve", "4444", all),
                                      member(9, "Self order", "9999", {{"takeOrder", true}})};
        // Table t3 and the decoration both carry sectionObjectId 9; what separates them is the
        // list they are in. Hall is 2049 high, one and a half times the default 1366.
        config["floorSections"] =
            QJsonArray{section("s1", "Patio", "dinein",
                               QJsonArray{table("t1", "12", 40, 40), table("t2", "14", 240, 40, 2),
                                          table("t3", "A3", 440, 40, 9), table("t4", "A4", 640, 40, 3)},
                               1366,
                               QJsonArray{QJsonObject{{"sectionObjectId", 9},
                                                      {"x", 40},
                                                      {"y", 400},
                                                      {"width", 300},
                                                      {"height", 40},
                                                      {"color", "#B0BEC5"}}}),
                       section("s2", "Hall", "dinein", QJsonArray{table("t5", "B1", 40, 40, 4)}, 2049),
                       section("s3", "Bar", "bar", QJsonArray{table("t9", "Bar 1", 20, 20, 13)})};
        applyConfig();
    }
    void TearDown() override
    {
        // The base goes first, so whatever it tears down still finds the manual clock in place.
        TableSideUiTest::TearDown();
        setUiClock(nullptr);
        for (const char* tag : {"orderClosedAlert", "callOtherService"}) Debouncer::cancel(QLatin1String(tag));
    }

    // The setting is written to storage for a window opened later, and also pushed into the
    // provider of a window already open. The callback runs after the mode is set, so it can change
    // any field; it is tested first because calling an empty std::function throws.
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
        // Reaching "/home" is not enough, as the page is still loading then, so that route also
        // waits for homeReady. Other routes are awaited by path alone.
        auto* w = openWindow<TabletOrder>();
        EXPECT_TRUE(waitForRoute(expected));
        if (expected == QLatin1String("/home")) EXPECT_TRUE(testutil::waitUntil([&] { return homeReady(); }));
        return w;
    }
    bool homeReady() const
    {
        // The cast gives null while another page is current, so polling during boot yields false
        // instead of a crash.
        auto* home = qobject_cast<TabletOrderHomePage*>(window->router().currentPage());
        return home && home->initDone();
    }
    // The cast is unchecked: use it only when the window was opened as a TabletOrder.
    TabletOrder* tablet() const { return static_cast<TabletOrder*>(window.get()); }

    // A touch anywhere on the window.
    void touch()
    {
        // The page is looked up once, so the release goes to the same widget as the press even if
        // the press changes the route.
        QWidget* page = window->router().currentPage();
        QTest::mousePress(page ? page : window.get(), Qt::LeftButton, {}, QPoint(5, 5));
        QTest::mouseRelease(page ? page : window.get(), Qt::LeftButton, {}, QPoint(5, 5));
    }

    std::shared_ptr<ManualEventClock> clock;
};

}  // namespace tablettest
