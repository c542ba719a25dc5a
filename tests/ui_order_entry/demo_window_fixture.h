#pragma once

// The counter POS window as the program opens it on a fresh terminal, at the sign-in page, with
// the order-number dialog kept open until a test closes it.

#include "local_storage/local_storage.h"
#include "providers/taking_order.h"
#include "route_config/landscape_pos_config/landscape_pos.h"
#include "services/orvo/data_service.h"
#include "services/theme/responsive_utils.h"
#include "ui/general/landscape_pos/pages/taking_order_page/dialog/order_number_dialog.h"
#include "ui/general/landscape_pos/pages/taking_order_page/taking_order_page.h"
#include "ui/general/landscape_pos/pages/taking_order_page/widgets/taking_order_page_bottom_left.h"
#include "ui/general/landscape_pos/widgets/pos_staff_passcode.h"
#include "ui/kit/debounce.h"
#include "ui/shared_pages/login_page.h"
#include "ui/ui_fixture.h"
#include "utils/screen_scaling.h"
#include "utils/translator.h"

class DemoWindowTest : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        FlavorUtils::setFlavor(QStringLiteral("pos_prod"));
        LocalStorage::setPosMode(QStringLiteral("pos"));
        Translator::setLanguage(QStringLiteral("en_US"));
        Throttle::reset(TakingOrderPage::kSendThrottleTag);
        OrderNumberDialog::setCloseDelayForTesting(60000);
        openWindow<LandscapePOS>();
        ASSERT_TRUE(waitForRoute(QStringLiteral("/login")));
    }
    void TearDown() override
    {
        Debouncer::cancel(TakingOrderPageBottomLeft::kSendDebounceTag);
        OrderNumberDialog::setCloseDelayForTesting(OrderNumberDialog::kCloseMs);
        UiTest::TearDown();
    }

    // Signs in to the demo store on the sign-in page; true once the home page is current.
    bool signInToDemo()
    {
        return type(QStringLiteral("LoginUserFieldEdit"), QStringLiteral("demo-only")) &&
               type(QStringLiteral("LoginPasswordFieldEdit"), DataService::shippedStorePassword()) &&
               click(QStringLiteral("LoginButton")) && waitForRoute(QStringLiteral("/"));
    }
};

// The demo walked as a user walks it, on the counter's own screen.
class DemoRoadWindowTest : public DemoWindowTest {
protected:
    void SetUp() override
    {
        // The counter's screen (the offscreen one is smaller).
        ResponsiveUtils::resetForTesting();
        ResponsiveUtils::getMenuWidthByScreenSize(ScreenScaling::kCounterPosDesignSize);
        DemoWindowTest::SetUp();
    }
    void TearDown() override
    {
        Debouncer::cancel(PosStaffPasscode::kDebounceTag);
        DemoWindowTest::TearDown();
        ResponsiveUtils::resetForTesting();
    }

    // In place of SetUp: the demo on a 1024 by 768 counter, laid out for that screen.
    void setUpOnASmallTerminal()
    {
        windowSize = QSizeF(1024, 768);
        ResponsiveUtils::resetForTesting();
        ResponsiveUtils::getMenuWidthByScreenSize(windowSize);
        DemoWindowTest::SetUp();
    }

    // Signed in to the demo, the manager's passcode given, on a new to-go order's page.
    bool toGoOrder()
    {
        if (!signInToDemo() || !click(QStringLiteral("homeButton_togo")) || !click(QStringLiteral("PosPasscodeField")))
            return false;
        for (const QChar digit : QStringLiteral("1111"))
            if (!click(QStringLiteral("PosPasscodeNumberButton_") + digit)) return false;
        return click(QStringLiteral("PosPasscodeEnterButton")) && waitForRoute(QStringLiteral("/taking-order"));
    }

    OrderPtr held() const { return window->container().read(takingOrderProvider); }
    // The demo has no server: nothing may fail on the way (an alert would also block the taps).
    bool noFailure() const { return find(QStringLiteral("FailedAlert")) == nullptr; }
};
