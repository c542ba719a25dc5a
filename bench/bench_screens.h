#pragma once
// The set-up of a benchmark that draws a role's screens without its window: the preferences in a
// fresh folder, one provider container, and the role's design size as the screen.

#include <QSize>
#include <QString>
#include <QTemporaryDir>

#include "bench_support.h"
#include "platform/provider/provider.h"
#include "utils/screen_scaling.h"

namespace benchsupport {

struct Screens {
    QTemporaryDir prefs;
    ProviderContainer container;
    explicit Screens(QSize designSize)
    {
        openPreferences(prefs.path() + QStringLiteral("/preferences.json"));
        ScreenScaling::setDesignSize(designSize);
        ScreenScaling::setScreenSize(designSize);
    }
};

}  // namespace benchsupport
