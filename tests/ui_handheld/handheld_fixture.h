#pragma once

// The handheld window on branch "br-1" of company "co-1" as device "hh-1", its order server a
// fake on 127.0.0.1 that answers by "METHOD path" from a table (anything else: 200 "{}"), and a
// store configuration with staff, PINs and two dine-in sections and a bar section.

#include <map>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>

#include "local_storage/local_storage.h"
#include "models/general/branch/branch.h"
#include "models/orvo/data/data.h"
#include "providers/shared_state_providers.h"
#include "providers/taking_order.h"
#include "providers/udp_event_manager.h"
#include "route_config/portrait_pos_config/portrait_pos.h"
#include "services/events/event_frame.h"
#include "services/orvo/staff_service.h"
#include "support/event_frame_encoder.h"
#include "support/store_snapshot_support.h"
#include "support/test_paths.h"
#include "support/ui/role_ui_test.h"
#include "ui/general/portrait_pos/pages/pin_page/portrait_pos_pin_page.h"
#include "ui/general/portrait_pos/widgets/table_navigator.h"
#include "ui/kit/debounce.h"
#include "utils/translator.h"

namespace handheldtest {

inline QJsonObject member(int id, const char* nick, const char* pin, QJsonObject flags, const char* first = "",
                          const char* last = "")
{
    return QJsonObject{{"id", id},         {"nickName", nick},
                       {"posPin", pin},    {"firstName", first},
                       {"lastName", last}, {"permissionsList", QJsonArray{QJsonObject{{"staffType", flags}}}}};
}

inline QJsonObject table(const char* id, const char* name, double x, double y, int kind = 1)
{
    return QJsonObject{{"id", id},    {"name", name}, {"sectionObjectId", kind}, {"x", x}, {"y", y},
                       {"width", 80}, {"height", 80}};
}

inline QJsonObject section(const char* id, const char* name, const char* floorType, QJsonArray tables,
                           QJsonArray decorations = {})
{
    QJsonObject s{{"id", id},      {"floorType", floorType}, {"width", 800},
                  {"height", 600}, {"tableList", tables},    {"decorationList", decorations}};
    if (*name) s["name"] = name;
    return s;
}

using roletest::Answer;
using roletest::json;

class HandheldTest : public HandheldUiTest {
protected:
    void SetUp() override
    {
        HandheldUiTest::SetUp();
        for (const QString& tag : {PortraitPosPinPage::kDebounceTag, HomePageFloorTableNavigator::kCreateOrderTag,
                                   QStringLiteral("searchTable")})
            Debouncer::cancel(tag);
        for (const QString& tag : {HomePageFloorTableNavigator::kOpenTableTag, QStringLiteral("enterNumOfGuest")})
            Throttle::reset(tag);

        QFile file(testutil::testDataPath(QStringLiteral("data_service/store_config.json")));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        config = QJsonDocument::fromJson(file.readAll()).object();
        const QJsonObject all{{"takeOrder", true},   {"changeServer", true}, {"changeGuestNumber", true},
                              {"switchTable", true}, {"combineOrder", true}, {"terminalSetting", true},
                              {"voidOrders", true}};
        config["staffs"] = QJsonArray{member(1, "Anne", "1111", all, "Anne", "Lee"),
                                      member(2, "Bo", "2222", {{"takeOrder", false}}, "Bo", "Park"),
                                      member(3, "Cy", "3333", {{"takeOrder", true}}, "Cy", "Ross"),
                                      member(4, "Dee", "4444", {{"takeOrder", true}}),
                                      member(5, "Eve", "4444", {{"takeOrder", true}})};
        config["floorSections"] = QJsonArray{
            section("s1", "Patio", "dinein",
                    QJsonArray{table("t1", "A1", 20, 20), table("t2", "b2", 160, 20, 2), table("t3", "A3", 300, 20, 12),
                               table("t4", "A 4", 440, 20, 3)},
                    QJsonArray{
                        QJsonObject{{"sectionObjectId", 12},
                                    {"x", 20},
                                    {"y", 300},
                                    {"width", 200},
                                    {"height", 40},
                                    {"color", "#B0BEC5"}},
                        QJsonObject{{"sectionObjectId", 17}, {"x", 600}, {"y", 300}, {"width", 80}, {"height", 80}}}),
            section("s2", "", "dinein", QJsonArray{table("t5", "B1", 20, 20, 4), table("t6", "5", 160, 20, 5)}),
            section("s3", "Bar", "bar", QJsonArray{table("t9", "Bar 1", 20, 20, 13)})};
        applyConfig();
    }
    // Opens the window; it goes from "/" to "/home" and, with nobody signed in, to the PIN page.
    PortraitPOS* openHandheld()
    {
        auto* w = openWindow<PortraitPOS>(nullptr, nullptr, std::nullopt);
        EXPECT_TRUE(testutil::waitUntil([] { return currentStoreData() != nullptr; }));
        return w;
    }

    bool signIn(const QString& nick)
    {
        for (const Staff& s : currentStoreData()->staffs)
            if (s.nickName == nick)
                return testutil::runTask(window->container().notifier(staffServiceProvider)->setStaff(s));
        return false;
    }
    std::optional<Staff> signedIn() const
    {
        const auto value = window->container().read(staffServiceProvider);
        return value.hasData() ? value.requireValue() : std::nullopt;
    }
    // The widget of that name, the shown one when there is one: pages and tabs on their way out
    // keep theirs until their deletion runs.
    template <class T = QWidget>
    T* find(const QString& name) const
    {
        if (!window) return nullptr;
        T* any = nullptr;
        for (T* w : window->findChildren<T*>(name)) {
            if (w->isVisible()) return w;
            if (!any) any = w;
        }
        return any;
    }
    // Presses the PIN pad's keys and its confirm key; the check runs 300 ms later.
    void typePin(const QString& digits)
    {
        for (const QChar d : digits) ASSERT_TRUE(click(QStringLiteral("HandposSecondaryNumberPad-") + d));
        ASSERT_TRUE(click(QStringLiteral("HandposSecondaryNumberPadConfirm")));
    }
    // Waits until the PIN page on top has run one more check than `before`, or went.
    bool waitForPinCheck(QPointer<PortraitPosPinPage> pin, int before) const
    {
        return testutil::waitUntil([&] { return !pin || pin->checksDone() > before; });
    }
};

}  // namespace handheldtest
