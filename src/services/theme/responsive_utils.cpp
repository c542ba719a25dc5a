/*
 * Computes layout widths, column counts and font sizes from one screen size plus the device brand
 * and model. Functions that accept a screen pass it to take() first, which records it only if no
 * size is held yet; the helpers then read it through H() and W(). Button widths build on the left
 * panel width and the column count, and most derived values are computed once and stored in a
 * shared static Kept. The first call therefore fixes the geometry for those that follow, until
 * resetForTesting() empties the slots.
 */
#include "services/theme/responsive_utils.h"

#include <algorithm>
#include <cmath>

#include "local_storage/device_policy.h"
#include "local_storage/local_storage.h"
#include "utils/screen_scaling.h"

namespace {

struct Kept {
    // H and W hold the measured screen; the other slots hold results derived from it. An empty
    // slot means not computed yet.
    std::optional<double> H, W, L, M, I, R, D, B, S;
    std::optional<int> C;
    std::optional<QSizeF> statusAlertButton;
};

Kept& kept()
{
    static Kept k;
    return k;
}

template <class T, class F>
T keep(std::optional<T>& slot, F compute)
{
    // A filled slot wins even if its inputs have changed since. compute may fill other slots on
    // the way, which is fine because they all live in the one static object.
    if (!slot) slot = compute();
    return *slot;
}

void take(const QSizeF& screen)
{
    if (kept().H && kept().W) return;
    // A default QSizeF is empty, so take({}) in H() and W() measures the primary screen.
    const QSizeF s = screen.isEmpty() ? ScreenScaling::primaryScreenSize() : screen;
    kept().H = s.height();
    kept().W = s.width();
}

double H()
{
    take({});
    return *kept().H;
}
double W()
{
    take({});
    return *kept().W;
}

bool isSmallTerminal()
{
    // Exact and orientation-bound: 768 wide by 1024 high does not match.
    return H() == 768 && W() == 1024;
}
QString brand()
{
    return LocalStorage::deviceBrand();
}
QString model()
{
    return LocalStorage::deviceModel();
}

// The width left for the menu buttons once the order panel, margins and gaps are taken.
double base()
{
    // On a responsive "sunmi" 1280 wide the panel is 442.4 and there are 5 columns with 4 gaps of
    // 8, so 1280 - 16 - 442.4 - 72 - 12 - 32 = 705.6, and each button gets 141.12.
    return keep(kept().B, [] {
        return W() - 16 - ResponsiveUtils::getTakingOrderLeftWidthByScreenSize() - 72 - 12 -
               (ResponsiveUtils::getResponsiveDivider() - 1) * 8;
    });
}

double specialRequestBase()
{
    // Same sum as base() less another 60, so it needs a slot of its own.
    return keep(kept().S, [] {
        return W() - 16 - ResponsiveUtils::getTakingOrderLeftWidthByScreenSize() - 72 - 12 -
               (ResponsiveUtils::getResponsiveDivider() - 1) * 8 - 60;
    });
}

// Menu, item and special-request buttons: the column count on handheld-class devices, a fixed
// divisor on the small terminal, 116.5 everywhere else.
double buttonWidth(std::optional<double>& slot, double (*widthBase)(), int smallTerminalDivisor)
{
    if (ResponsiveUtils::_doResponsive())
        return keep(slot, [&] { return widthBase() / ResponsiveUtils::getResponsiveDivider(); });
    if (!isSmallTerminal()) {
        slot = 116.5;
        return 116.5;
    }
    // At 1024 by 768 on other brands base() is 1024 - 16 - 340 - 72 - 12 - 40 = 544: divisor 6
    // gives menu buttons about 90.7 and divisor 5 gives item buttons 108.8.
    return keep(slot, [&] { return widthBase() / smallTerminalDivisor; });
}

}  // namespace

bool ResponsiveUtils::_doResponsive()
{
    const QString b = brand();
    return (b == QLatin1String("sunmi") && model() != QLatin1String("d3 pro")) || b == QLatin1String("amazon") ||
           b == QLatin1String("wiseasy");
}

double ResponsiveUtils::getTakingOrderLeftWidthByScreenSize(const QSizeF& screen)
{
    take(screen);
    if (!_doResponsive()) {
        kept().L = 340;
        return 340;
    }
    // The cap of 560 takes over once the screen is wider than 1616.
    return keep(kept().L, [] { return std::min((W() - 16) * 0.35, 560.0); });
}

int ResponsiveUtils::getResponsiveDivider()
{
    const QString b = brand();
    if (b == QLatin1String("sunmi") && model() != QLatin1String("d3 pro")) return keep(kept().C, [] { return 5; });
    if (b == QLatin1String("amazon") || b == QLatin1String("wiseasy") || isSmallTerminal())
        return keep(kept().C, [] { return 6; });
    // A 1920 wide screen leaves 1363.5, and 1363.5 / 124.5 is about 10.95, so 10 columns.
    return keep(kept().C, [] { return int(std::floor((W() - 16 - 340 - 72 - 12 - 116.5) / 124.5)); });
}

double ResponsiveUtils::getMenuWidthByScreenSize(const QSizeF& screen)
{
    take(screen);
    return buttonWidth(kept().M, base, 6);
}

double ResponsiveUtils::getMenuItemWidthByScreenSize(const QSizeF& screen)
{
    take(screen);
    return buttonWidth(kept().I, base, 5);
}

double ResponsiveUtils::getSpecialRequestWidthByScreenSize(const QSizeF& screen)
{
    take(screen);
    return buttonWidth(kept().R, specialRequestBase, 5);
}

double ResponsiveUtils::getOrderDetailWidthByScreenSize(const QSizeF& screen)
{
    // Must come before the nested call, which passes no screen and would otherwise measure the
    // primary one.
    take(screen);
    return keep(kept().D, [] { return getTakingOrderLeftWidthByScreenSize() - 24; });
}

double ResponsiveUtils::getPaymentButtonWidth()
{
    return isSmallTerminal() ? 110 : 160;
}

double ResponsiveUtils::getFactorByScreenSize(const QSizeF& screen)
{
    take(screen);
    // All three conditions must hold for 1.3: an "amazon" device at 1280 by 800 gets it, at 1920
    // by 1080 it gets 1.
    return _doResponsive() && H() <= 820 && W() <= 1280 ? 1.3 : 1;
}

double ResponsiveUtils::getOrdersOverviewPageHeaderFactorByScreenSize()
{
    double f = _doResponsive() ? 0.9 : 1;
    // The factors multiply, so a responsive device of that size ends at 0.72.
    if (isSmallTerminal()) f *= 0.8;
    return f;
}

QSizeF ResponsiveUtils::getStatusAlertButtonSize()
{
    return keep(kept().statusAlertButton, [] {
        return devicePolicy().handheldSizes ? QSizeF(ScreenScaling::sp(300), ScreenScaling::sp(140))
                                            : QSizeF(ScreenScaling::sp(200), ScreenScaling::sp(100));
    });
}

std::optional<double> ResponsiveUtils::getCombinePartyPopupTittleFontSize()
{
    if (devicePolicy().handheldSizes) return 13;
    return std::nullopt;
}

double ResponsiveUtils::getHandposTakingOrderPageModalPadding()
{
    return brand() == QLatin1String("pax") ? 12 : 16;
}

double ResponsiveUtils::getHandposMenuCategoryFontSize()
{
    return brand() == QLatin1String("wiseasy") && model() == QLatin1String("p5") ? 13 : 14;
}

double ResponsiveUtils::getHandposOrdersBalanceFontSize()
{
    if (brand() != QLatin1String("wiseasy")) return 16;
    if (model() == QLatin1String("p5")) return 14;
    if (model() == QLatin1String("p5l")) return 18;
    return 16;
}

double ResponsiveUtils::getHandposOrdersSubTextFontSize()
{
    if (brand() != QLatin1String("wiseasy")) return 11;
    if (model() == QLatin1String("p5")) return 12;
    if (model() == QLatin1String("p5l")) return 13;
    return 11;
}

// The handheld gets its own sign-in layout.
double ResponsiveUtils::getLoginPageGapByFlavor()
{
    // 110 is used as is, while 280 goes through the height scaling.
    return devicePolicy().handheldSizes ? 110 : ScreenScaling::h(280);
}

std::optional<QMarginsF> ResponsiveUtils::getLoginPagePaddingByFlavor()
{
    if (devicePolicy().handheldSizes) return QMarginsF(8, 0, 8, 0);
    return std::nullopt;
}

void ResponsiveUtils::resetForTesting()
{
    kept() = Kept{};
}
