#include <gtest/gtest.h>

#include "foundation_fixtures.h"
#include "services/theme/responsive_utils.h"
#include "support/run_as.h"
#include "utils/flavor_utils.h"
#include "utils/screen_scaling.h"

namespace {

class Responsive : public PreferenceTest {
protected:
    void SetUp() override
    {
        PreferenceTest::SetUp();
        ResponsiveUtils::resetForTesting();
        open();
    }
    void TearDown() override
    {
        ResponsiveUtils::resetForTesting();
        ScreenScaling::setScreenSize({});
        FlavorUtils::setFlavor(QString());
        PreferenceTest::TearDown();
    }
    void device(const char* brand, const char* model)
    {
        LocalStorage::setDeviceBrand(q(brand));
        put(SpUtil::putString(q("deviceModel"), q(model)));
    }
};

TEST_F(Responsive, SmallCounterTerminal)
{
    const QSizeF screen(1024, 768);
    EXPECT_EQ(ResponsiveUtils::getTakingOrderLeftWidthByScreenSize(screen), 340);
    EXPECT_EQ(ResponsiveUtils::getResponsiveDivider(), 6);
    EXPECT_DOUBLE_EQ(ResponsiveUtils::getMenuWidthByScreenSize(screen), 544.0 / 6);
    EXPECT_DOUBLE_EQ(ResponsiveUtils::getMenuItemWidthByScreenSize(screen), 108.8);
    EXPECT_DOUBLE_EQ(ResponsiveUtils::getSpecialRequestWidthByScreenSize(screen), 96.8);
    EXPECT_EQ(ResponsiveUtils::getOrderDetailWidthByScreenSize(screen), 316);
    EXPECT_EQ(ResponsiveUtils::getPaymentButtonWidth(), 110);
    EXPECT_EQ(ResponsiveUtils::getFactorByScreenSize(screen), 1);
    EXPECT_DOUBLE_EQ(ResponsiveUtils::getOrdersOverviewPageHeaderFactorByScreenSize(), 0.8);
}

TEST_F(Responsive, WideCounterTerminal)
{
    const QSizeF screen(1920, 1080);
    EXPECT_EQ(ResponsiveUtils::getTakingOrderLeftWidthByScreenSize(screen), 340);
    EXPECT_EQ(ResponsiveUtils::getResponsiveDivider(), 10);
    EXPECT_EQ(ResponsiveUtils::getMenuWidthByScreenSize(screen), 116.5);
    EXPECT_EQ(ResponsiveUtils::getMenuItemWidthByScreenSize(screen), 116.5);
    EXPECT_EQ(ResponsiveUtils::getSpecialRequestWidthByScreenSize(screen), 116.5);
    EXPECT_EQ(ResponsiveUtils::getPaymentButtonWidth(), 160);
}

TEST_F(Responsive, HandheldClassDevices)
{
    device("wiseasy", "p5");
    EXPECT_DOUBLE_EQ(ResponsiveUtils::getTakingOrderLeftWidthByScreenSize(QSizeF(1280, 800)), 1264 * 0.35);
    EXPECT_EQ(ResponsiveUtils::getResponsiveDivider(), 6);
    const double base = 1280 - 16 - 1264 * 0.35 - 72 - 12 - 5 * 8;
    EXPECT_DOUBLE_EQ(ResponsiveUtils::getMenuWidthByScreenSize(), base / 6);
    EXPECT_DOUBLE_EQ(ResponsiveUtils::getSpecialRequestWidthByScreenSize(), (base - 60) / 6);
    EXPECT_EQ(ResponsiveUtils::getFactorByScreenSize(), 1.3);
    EXPECT_DOUBLE_EQ(ResponsiveUtils::getOrdersOverviewPageHeaderFactorByScreenSize(), 0.9);
    EXPECT_EQ(ResponsiveUtils::getHandposMenuCategoryFontSize(), 13);
    EXPECT_EQ(ResponsiveUtils::getHandposOrdersBalanceFontSize(), 14);
    EXPECT_EQ(ResponsiveUtils::getHandposOrdersSubTextFontSize(), 12);

    ResponsiveUtils::resetForTesting();
    device("sunmi", "t2");
    EXPECT_EQ(ResponsiveUtils::getTakingOrderLeftWidthByScreenSize(QSizeF(2000, 1200)), 560);
    EXPECT_EQ(ResponsiveUtils::getResponsiveDivider(), 5);
    EXPECT_EQ(ResponsiveUtils::getFactorByScreenSize(), 1);
}

TEST_F(Responsive, SunmiD3ProIsACounterTerminal)
{
    device("sunmi", "d3 pro");
    EXPECT_FALSE(ResponsiveUtils::_doResponsive());
    const QSizeF screen(1920, 1080);
    EXPECT_EQ(ResponsiveUtils::getTakingOrderLeftWidthByScreenSize(screen), 340);
    EXPECT_EQ(ResponsiveUtils::getResponsiveDivider(), 10);
    EXPECT_EQ(ResponsiveUtils::getMenuWidthByScreenSize(screen), 116.5);
}

TEST_F(Responsive, TheFirstScreenMeasuredWins)
{
    device("amazon", "");
    const double left = ResponsiveUtils::getTakingOrderLeftWidthByScreenSize(QSizeF(1280, 800));
    const double menu = ResponsiveUtils::getMenuWidthByScreenSize(QSizeF(1280, 800));
    const double detail = ResponsiveUtils::getOrderDetailWidthByScreenSize(QSizeF(1280, 800));
    EXPECT_EQ(ResponsiveUtils::getTakingOrderLeftWidthByScreenSize(QSizeF(2560, 1600)), left);
    EXPECT_EQ(ResponsiveUtils::getMenuWidthByScreenSize(QSizeF(2560, 1600)), menu);
    EXPECT_EQ(ResponsiveUtils::getOrderDetailWidthByScreenSize(QSizeF(2560, 1600)), detail);
    EXPECT_EQ(ResponsiveUtils::getResponsiveDivider(), 6);
}

TEST_F(Responsive, WithoutAScreenGivenThePrimaryScreenIsMeasured)
{
    device("wiseasy", "x");
    const QSizeF primary = ScreenScaling::primaryScreenSize();
    EXPECT_NO_THROW(ResponsiveUtils::getPaymentButtonWidth());
    EXPECT_DOUBLE_EQ(ResponsiveUtils::getTakingOrderLeftWidthByScreenSize(),
                     std::min((primary.width() - 16) * 0.35, 560.0));
}

TEST_F(Responsive, RoleAndBrandSizes)
{
    ScreenScaling::setScreenSize(QSizeF(1024, 768));  // half the counter POS design width
    EXPECT_EQ(ResponsiveUtils::getStatusAlertButtonSize(), QSizeF(100, 50));
    EXPECT_EQ(ResponsiveUtils::getCombinePartyPopupTittleFontSize(), std::nullopt);
    testutil::runAs(q("handpos"));
    EXPECT_EQ(ResponsiveUtils::getCombinePartyPopupTittleFontSize(), 13.0);
    EXPECT_EQ(ResponsiveUtils::getStatusAlertButtonSize(), QSizeF(100, 50));  // kept for the run
    ResponsiveUtils::resetForTesting();
    EXPECT_EQ(ResponsiveUtils::getStatusAlertButtonSize(), QSizeF(150, 70));

    device("pax", "");
    EXPECT_EQ(ResponsiveUtils::getHandposTakingOrderPageModalPadding(), 12);
    EXPECT_EQ(ResponsiveUtils::getHandposOrdersBalanceFontSize(), 16);
    device("wiseasy", "p5l");
    EXPECT_EQ(ResponsiveUtils::getHandposOrdersBalanceFontSize(), 18);
    EXPECT_EQ(ResponsiveUtils::getHandposOrdersSubTextFontSize(), 13);

    testutil::runAs(q("pos"));
    EXPECT_DOUBLE_EQ(ResponsiveUtils::getLoginPageGapByFlavor(), 280 * 768 / 1536.0);
    EXPECT_EQ(ResponsiveUtils::getLoginPagePaddingByFlavor(), std::nullopt);
    testutil::runAs(q("handpos"));
    EXPECT_EQ(ResponsiveUtils::getLoginPageGapByFlavor(), 110);
    EXPECT_EQ(ResponsiveUtils::getLoginPagePaddingByFlavor(), QMarginsF(8, 0, 8, 0));
}

}  // namespace
