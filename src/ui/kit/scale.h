#pragma once

// The screens' one scale. Every length on a screen is written in the design units of its role's
// design size and scaled to the screen the role's window fills: w by the width ratio, h by the
// height ratio, r by the smaller of the two, sp (text) by the width ratio. The int forms round
// to whole pixels; the f forms keep the fraction for painting.
//
// The handheld's screens are written in the pixels of a handheld device half as wide as its
// design (a 360-wide device under the 720-wide design): `px` takes such a length.

#include <QSizeF>

#include "constants/role.h"

namespace kit {

// The size a role's screens are laid out for.
constexpr QSizeF designSize(Role role)
{
    switch (role) {
        case Role::HandPos:
            return {720, 1280};
        case Role::Kiosk:
            return {1080, 1920};
        case Role::Pos:
        case Role::TabletOrder:
        case Role::None:
            break;
    }
    return {2048, 1536};
}

int w(double v);
int h(double v);
int r(double v);
int sp(double v);

double wf(double v);
double hf(double v);
double rf(double v);
double spf(double v);

// A length given in the screen's own pixels rather than in design units (the order column's
// narrow strip, a table tile's text), as the design units that `w` and `sp` take: on a screen
// narrower than the design it keeps its pixels, so a 12-pixel label is not drawn at 6 on a 1024
// by 768 terminal; on a wider one it scales up with the rest.
double atLeastPixels(double v);
// Such a length as whole pixels of text or gap: `sp(atLeastPixels(v))`. For what stands in the
// order column, which is as many pixels wide on every counter.
int keptPixels(double v);

// The screen the role's window fills, and the design size its screens are laid out for. The role's
// window sets both (setDesignSize once, setScreenSize on each resize).
QSizeF screenSize();
QSizeF designSize();
void setDesignSize(const QSizeF& size);
void setScreenSize(const QSizeF& size);

// The handheld device's width in its own pixels, and the design units in one of them.
inline constexpr double kHandheldDeviceWidth = 360;
inline constexpr double kHandheldDevicePixel = designSize(Role::HandPos).width() / kHandheldDeviceWidth;
// A handheld length in device pixels, scaled by the smaller factor.
int px(double devicePixels);
// A handheld text size in device pixels, in design pixels (for setTextSize, which scales it).
constexpr double dpText(double devicePixels)
{
    return kHandheldDevicePixel * devicePixels;
}
// The design units in one pixel of the device the role's screens were drawn for: the handheld's
// and the kiosk's designs are twice their devices' pixels, the others one to one. For sizes that
// every role shares in device pixels (a toast's text).
double devicePixel();

}  // namespace kit
