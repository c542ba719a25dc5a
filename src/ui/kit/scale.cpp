/*
 * Rounds or passes on what ScreenScaling computes from the sizes it holds, so a length taken
 * earlier does not follow a later setScreenSize().
 */
#include "ui/kit/scale.h"

#include <QtGlobal>

#include "utils/screen_scaling.h"

namespace kit {

int w(double v)
{
    return qRound(ScreenScaling::w(v));
}
int h(double v)
{
    return qRound(ScreenScaling::h(v));
}
int r(double v)
{
    return qRound(ScreenScaling::r(v));
}
int sp(double v)
{
    return qRound(ScreenScaling::sp(v));
}

double wf(double v)
{
    return ScreenScaling::w(v);
}
double hf(double v)
{
    return ScreenScaling::h(v);
}
double rf(double v)
{
    return ScreenScaling::r(v);
}
double spf(double v)
{
    return ScreenScaling::sp(v);
}

double atLeastPixels(double v)
{
    const double ratio = screenSize().width() / designSize().width();
    // A 1024-wide screen under a 2048-wide design gives 0.5, so 12 becomes 24. A zero or undefined
    // ratio fails the test and leaves v as it is.
    return ratio > 0 && ratio < 1 ? v / ratio : v;
}

int keptPixels(double v)
{
    return sp(atLeastPixels(v));
}

QSizeF screenSize()
{
    return ScreenScaling::screenSize();
}
QSizeF designSize()
{
    return ScreenScaling::designSize();
}
void setDesignSize(const QSizeF& size)
{
    ScreenScaling::setDesignSize(size);
}
void setScreenSize(const QSizeF& size)
{
    ScreenScaling::setScreenSize(size);
}

int px(double devicePixels)
{
    return r(kHandheldDevicePixel * devicePixels);
}

double devicePixel()
{
    const QSizeF design = designSize();
    // The role is told by its design size alone; a size other than these two counts as one to one.
    if (design == designSize(Role::HandPos)) return kHandheldDevicePixel;
    if (design == designSize(Role::Kiosk)) return 2;
    return 1;
}

}  // namespace kit
