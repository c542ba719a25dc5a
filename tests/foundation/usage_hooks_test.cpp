#include <gtest/gtest.h>

#include <QSignalSpy>

#include "foundation_fixtures.h"
#include "hooks/custom_tab_controller.h"
#include "hooks/keyboard_visible.h"
#include "local_storage/app_start.h"
#include "platform/crash_report.h"
#include "platform/report_origin.h"
#include "platform/usage_analytics.h"

namespace {

struct FakePromotion {
    std::optional<QString> name;
};

struct FakeModifier {
    QString name;
    double totalAmount = 0;
    int quantity = 0;
};

struct FakeLine {
    std::optional<int> id = 12;
    std::optional<QString> menuName = QStringLiteral("Lunch");
    std::optional<QString> menuItemName;
    std::optional<QString> variantName = QStringLiteral("Large");
    std::optional<double> totalAmount = 9.5;
    int quantity = 2;
    QList<FakePromotion> promotionList;
};

// A line whose values cannot be read: the wrapper must still not fail its caller.
struct BrokenLine : FakeLine {
    struct Thrower {
        operator int() const { throw std::runtime_error("line is gone"); }
    } quantity;
};

// The wrappers take terminal and branch from the preferences, as the program's start installs.
class UsageWrappers : public PreferenceTest {
protected:
    void SetUp() override
    {
        PreferenceTest::SetUp();
        installPreferenceReportOrigin();
    }
    void TearDown() override
    {
        setReportOriginSource({});
        PreferenceTest::TearDown();
    }
};

TEST_F(UsageWrappers, EveryAnalyticsCallLogsOneFailureLineAndCarriesOn)
{
    open();
    FakeLine line;
    EXPECT_TRUE(testutil::runTask(FirebaseAnalyticsUtils::logScreenView(q("TabletOrderPage"))));
    EXPECT_TRUE(testutil::runTask(FirebaseAnalyticsUtils::logTab(q("Printers"))));
    FirebaseAnalyticsUtils::selectItem(line);
    FirebaseAnalyticsUtils::removeItem(line);
    FirebaseAnalyticsUtils::logBeginCheckout(42);
    FirebaseAnalyticsUtils::logPurchase(42);
    const char* ops[] = {"logScreenView", "logTab", "selectItem", "removeItem", "logBeginCheckout", "logPurchase"};
    ASSERT_EQ(log.lines.size(), 6) << log.all().toStdString();
    for (int i = 0; i < 6; ++i) {
        EXPECT_TRUE(log.lines[i].startsWith(q("error: Firebase Analytics Failed - ") + q(ops[i]) + q(": ")))
            << log.lines[i].toStdString();
    }
    EXPECT_NO_THROW(FirebaseAnalyticsUtils::selectItem(BrokenLine{}));
    EXPECT_TRUE(log.lines.last().contains(q("selectItem: line is gone")));
}

TEST_F(UsageWrappers, EventItemsAndModifierParameters)
{
    open();
    LocalStorage::setBranchId(q("branch-9"));
    FakeLine line;
    line.promotionList = {FakePromotion{q("Happy hour")}, FakePromotion{q("Second")}};
    const AnalyticsEventItem item = FirebaseAnalyticsUtils::eventItem(line);
    EXPECT_EQ(item.currency, q("USD"));
    EXPECT_EQ(item.itemId, q("12"));
    EXPECT_EQ(item.itemListId, q("Lunch"));
    EXPECT_EQ(item.itemName, std::nullopt);
    EXPECT_EQ(item.itemVariant, q("Large"));
    EXPECT_EQ(item.locationId, q("branch-9"));
    EXPECT_EQ(item.price, 9.5);
    EXPECT_EQ(item.quantity, 2);
    EXPECT_EQ(item.promotionName, q("Happy hour"));
    EXPECT_EQ(FirebaseAnalyticsUtils::analyticsEventItemCopyWith(item).promotionName, q("Happy hour"));
    EXPECT_EQ(FirebaseAnalyticsUtils::analyticsEventItemCopyWith(item, q("Other")).promotionName, q("Other"));

    QVariantMap params;
    FirebaseAnalyticsUtils::addModifierIntoParam<FakeModifier>(
        params, QList<FakeModifier>{{q("Cheese"), 1.5, 1}, {q("Bacon"), 2.0, 3}});
    EXPECT_EQ(params.value(q("modifier1Name")).toString(), q("Cheese"));
    EXPECT_EQ(params.value(q("modifier2Total")).toDouble(), 2.0);
    EXPECT_EQ(params.value(q("modifier2Quantity")).toLongLong(), 3);
    EXPECT_EQ(params.size(), 6);
}

TEST_F(UsageWrappers, CrashReportsNeverFailTheCaller)
{
    open();
    LocalStorage::setTerminalName(q("T1"));
    LocalStorage::setBranchId(q("b7"));
    EXPECT_NO_THROW(FirebaseCrashlyticsUtils::recordError(q("kitchen send failed")));
    ASSERT_EQ(log.lines.size(), 1);
    EXPECT_TRUE(log.lines[0].contains(q("recordError")));
    EXPECT_TRUE(log.lines[0].contains(q("kitchen send failed")));
    EXPECT_EQ(FirebaseCrashlyticsUtils::reportText(q("boom")), q("T(T1), Branch(, b7), boom"));
    // The breadcrumb call throws to its caller, which handles it in its own failure path.
    EXPECT_THROW(FirebaseCrashlyticsUtils::log(q("no reward levels")), UsageServiceUnavailable);
}

TEST(Hooks, TabControllerBelongsToItsScreen)
{
    auto* screen = new QObject;
    TabController* controller = useCustomTabController(screen);
    EXPECT_EQ(controller->length(), 7);
    EXPECT_EQ(controller->index(), 0);
    EXPECT_EQ(controller->animationDurationMs(), 0);
    controller->animateTo(3);
    EXPECT_EQ(useCustomTabController(screen), controller);  // a rebuild keeps the selected tab
    EXPECT_EQ(useCustomTabController(screen)->index(), 3);
    controller->animateTo(7);
    EXPECT_EQ(controller->index(), 3);
    QSignalSpy destroyed(controller, &QObject::destroyed);
    delete screen;
    EXPECT_EQ(destroyed.count(), 1);
}

TEST(Hooks, KeyboardFlagChangesOncePerChange)
{
    QObject screen;
    KeyboardVisibility* keyboard = useKeyboardVisible(&screen);
    EXPECT_EQ(useKeyboardVisible(&screen), keyboard);
    EXPECT_FALSE(keyboard->value());
    QSignalSpy changed(keyboard, &KeyboardVisibility::changed);
    for (qreal inset : {300.0, 280.0, 0.0, 0.0, 310.0, 0.0}) keyboard->didChangeMetrics(inset);
    ASSERT_EQ(changed.count(), 4);
    EXPECT_EQ(changed[0][0].toBool(), true);
    EXPECT_EQ(changed[1][0].toBool(), false);
    EXPECT_EQ(changed[2][0].toBool(), true);
    EXPECT_EQ(changed[3][0].toBool(), false);
}

}  // namespace
