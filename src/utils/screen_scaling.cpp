/*
 * Scales design lengths by the ratio of screen size to design size. Both sizes sit in one
 * function-local static that the setters change and each scaling call reads afresh, so a new size
 * counts from the next call.
 */
#include "utils/screen_scaling.h"

#include <algorithm>
#include <stdexcept>

#include <QGuiApplication>
#include <QScreen>

namespace {

struct State {
    QSizeF design = ScreenScaling::kCounterPosDesignSize;
    QSizeF screen;  // empty: the primary screen
};

State& state()
{
    static State s;
    return s;
}

double widthRatio()
{
    return ScreenScaling::screenSize().width() / state().design.width();
}
double heightRatio()
{
    return ScreenScaling::screenSize().height() / state().design.height();
}

}  // namespace

void ScreenScaling::setDesignSize(const QSizeF& size)
{
    state().design = size;
}

QSizeF ScreenScaling::designSize()
{
    return state().design;
}

void ScreenScaling::setScreenSize(const QSizeF& size)
{
    state().screen = size;
}

QSizeF ScreenScaling::screenSize()
{
    // isEmpty() is also true when just one side is zero or less, so such a size falls back to the
    // primary screen too.
    return state().screen.isEmpty() ? primaryScreenSize() : state().screen;
}

double ScreenScaling::w(double v)
{
    return v * widthRatio();
}
double ScreenScaling::h(double v)
{
    return v * heightRatio();
}
double ScreenScaling::r(double v)
{
    // A 1024x1152 screen under the 2048x1536 design has ratios 0.5 and 0.75, so r(100) gives 50.
    return v * std::min(widthRatio(), heightRatio());
}
double ScreenScaling::sp(double v)
{
    return v * widthRatio();
}

QSizeF ScreenScaling::primaryScreenSize()
{
    // Under a plain QCoreApplication the cast gives null and primaryScreen() is not asked.
    const QScreen* screen =
        qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? QGuiApplication::primaryScreen() : nullptr;
    if (!screen) throw std::runtime_error("no screen to measure");
    return screen->size();
}
