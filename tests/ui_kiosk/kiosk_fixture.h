#pragma once

// The kiosk window on branch "br-1" of company "co-1" as device "kiosk-1", its order server a
// fake on 127.0.0.1 that answers by "METHOD path" from a table (anything else: 200 "{}"), its
// timers on a clock the test moves, and the log recorded.

#include <map>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMouseEvent>

#include "local_storage/local_storage.h"
#include "models/general/branch/branch.h"
#include "providers/shared_state_providers.h"
#include "providers/udp_event_manager.h"
#include "route_config/portrait_kiosk_config/portrait_kiosk.h"
#include "services/orvo/order_service.h"
#include "services/orvo/staff_service.h"
#include "support/manual_event_clock.h"
#include "support/ui/order_json.h"
#include "support/ui/role_ui_test.h"
#include "ui/general/portrait_kiosk/widgets/kiosk_exclusive_dialog.h"
#include "ui/general/portrait_kiosk/widgets/kiosk_setting/kiosk_setting_tabs.h"
#include "ui/kit/ui_clock.h"
#include "utils/flavor_utils.h"
#include "utils/log_service.h"
#include "utils/translator.h"

namespace kiosktest {

using roletest::Answer;
using roletest::json;

inline QJsonArray names(const char* en, const char* second = nullptr, const char* key = "localName")
{
    QJsonArray list{QJsonObject{{"languageID", 1}, {key, en}}};
    if (second) list.append(QJsonObject{{"languageID", 2}, {key, second}});
    return list;
}

// The kiosk's order: to go, number 12, nothing on it yet.
inline OrderJson orderJson(const QString& id, const QString& status = QStringLiteral("open"), QJsonObject extra = {})
{
    return OrderJson(id).number("12").status(status).type("to go").subtotal(0).lines({}).merge(extra);
}

// The order paid by the card sale the kiosk sends under the order's id, as the order server
// answers its record.
inline OrderJson paidByCard(const QString& id = QStringLiteral("o-1"))
{
    return orderJson(id, QStringLiteral("paid"), {{"totalAmount", 22}})
        .payments({QJsonObject{{"paymentType", "credit"}, {"posReferenceNumber", id}}});
}

// A store with a self-order setting (a printed receipt its one receipt choice), the "Self order"
// staff member and a company logo.
inline QJsonObject baseConfig()
{
    QJsonObject config;
    config["branches"] = QJsonArray{QJsonObject{{"id", "br-1"}, {"companyID", "co-1"}, {"name", "Canal Street"}}};
    config["company"] = QJsonObject{{"id", "co-1"}, {"imageID", 7}};
    config["images"] = QJsonArray{QJsonObject{{"id", 7}, {"imageUrl", "http://127.0.0.1:9\\logo\\k.png"}}};
    config["staffs"] = QJsonArray{QJsonObject{{"id", 1}, {"nickName", "Self order"}, {"posPin", "0000"}}};
    config["selfOrderSetting"] = QJsonObject{{"showStayToGo", false},
                                             {"enableRewards", false},
                                             {"acceptCashPmt", true},
                                             {"kioskADImagesList", QJsonArray{}},
                                             {"receiptOptions", QJsonArray{QJsonObject{{"receiptOption", 0}}}}};
    config["menus"] = QJsonArray{};
    config["menuCategories"] = QJsonArray{};
    config["menuItems"] = QJsonArray{};
    config["modificationGroups"] = QJsonArray{};
    config["variantGroups"] = QJsonArray{};
    config["printers"] = QJsonArray{};
    return config;
}

class KioskTest : public KioskUiTest {
protected:
    void SetUp() override
    {
        KioskUiTest::SetUp();
        // The settings' server scan never looks at a real network here; tests that scan set their own.
        savedScan = TerminalView::scanOptions();
        TerminalView::scanOptions() = [] { return std::optional<LanScan::Options>{}; };
        clock = std::make_shared<ManualEventClock>();
        setUiClock(clock);
        recordLog();
        config = baseConfig();
        applyConfig();
    }
    void TearDown() override
    {
        dismissPortraitKioskExclusiveDialog();
        KioskUiTest::TearDown();
        LogService::setSink({});
        TerminalView::scanOptions() = savedScan;
        setUiClock(nullptr);
    }

    // The window's order-server log sender takes the sink when it opens: the test takes it back.
    void recordLog()
    {
        LogService::setSink([this](const QString& level, const QString& message) {
            if (level == QLatin1String("info")) infoLog << message;
        });
    }

    // Opens the window; with a stored branch it goes from "/" to "/home", which loads the store.
    PortraitKiosk* openKiosk()
    {
        auto* w = openWindow<PortraitKiosk>();
        recordLog();
        EXPECT_TRUE(waitForRoute(QStringLiteral("/home")));
        EXPECT_TRUE(testutil::waitUntil([] { return currentStoreData() != nullptr; }));
        return w;
    }
    PortraitKiosk* kiosk() const { return static_cast<PortraitKiosk*>(window.get()); }

    // A press and release on the window itself: a touch that lands on no control.
    void touch()
    {
        const QPointF at(2, 2);
        QMouseEvent press(QEvent::MouseButtonPress, at, window->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, {});
        QCoreApplication::sendEvent(window.get(), &press);
        QMouseEvent release(QEvent::MouseButtonRelease, at, window->mapToGlobal(at), Qt::LeftButton, Qt::NoButton, {});
        QCoreApplication::sendEvent(window.get(), &release);
    }
    // Moves the test clock on and lets what it woke run.
    void advance(qint64 ms)
    {
        clock->advance(ms);
        settle();
    }

    int languageIndex() const { return window->container().read(languageCodeProvider); }
    // Makes `id` the kiosk's held order through the fake server, as a created order is.
    void holdOrder(const QString& id)
    {
        route("POST /api/order", json(orderJson(id)));
        CreateOrderRequest request;
        request.orderType = QStringLiteral("to go");
        ASSERT_TRUE(testutil::runTask(window->container().notifier(orderServiceProvider)->createOrder(request)));
        ASSERT_EQ(window->container().notifier(orderServiceProvider)->state().id, id);
    }

    std::shared_ptr<ManualEventClock> clock;
    TerminalView::ScanOptions savedScan;
    QStringList infoLog;
};

}  // namespace kiosktest
