#pragma once

#include <optional>

#include <QMarginsF>
#include <QSizeF>

// Widths, column counts and text factors of the order-entry layout, from the screen size and
// the device brand and model. The first screen measured is kept for the run; an operation that
// needs it before any was handed in measures the primary screen.
class ResponsiveUtils {
public:
    // `screen`: the size of the caller's screen; empty means the primary screen.
    static double getTakingOrderLeftWidthByScreenSize(const QSizeF& screen = {});
    static int getResponsiveDivider();
    static double getMenuWidthByScreenSize(const QSizeF& screen = {});
    static double getMenuItemWidthByScreenSize(const QSizeF& screen = {});
    static double getSpecialRequestWidthByScreenSize(const QSizeF& screen = {});
    static double getOrderDetailWidthByScreenSize(const QSizeF& screen = {});
    static double getPaymentButtonWidth();
    static double getFactorByScreenSize(const QSizeF& screen = {});
    static double getOrdersOverviewPageHeaderFactorByScreenSize();
    static QSizeF getStatusAlertButtonSize();
    static std::optional<double> getCombinePartyPopupTittleFontSize();
    static double getHandposTakingOrderPageModalPadding();
    static double getHandposMenuCategoryFontSize();
    static double getHandposOrdersBalanceFontSize();
    static double getHandposOrdersSubTextFontSize();
    static double getLoginPageGapByFlavor();
    static std::optional<QMarginsF> getLoginPagePaddingByFlavor();

    // "sunmi" other than the "d3 pro", "amazon" and "wiseasy" devices.
    static bool _doResponsive();
    static void resetForTesting();
};
