#pragma once

// The counter POS opens the customer display window on its second screen: a process of its own
// that the window's display relay then feeds. What the display answers reaches the payment page
// through the window's DisplayWindowListeners.

#include <QStringList>

#include "models/general/branch/branch.h"
#include "models/orvo/data/data.h"
#include "platform/window_manager.h"

class ProviderContainer;
class QWidget;

class CustomerDisplayOpener {
public:
    // The display's one argument: the JSON text {"adImages": the configuration's images that the
    // branch shows as advertisements, "theme": the store's theme colour}.
    static QString windowArgument(const Data* data, const std::optional<Branch>& branch,
                                  const std::optional<QString>& themeColour);

    // With more than one screen and no display window yet: opens it on the first screen other
    // than `here`'s, sized to that screen. True when a window was started.
    static bool tryOpenSecondDisplay(ProviderContainer& container, const QWidget* here);

    // Opens it with these options (tests choose the program and the screen).
    static bool open(ProviderContainer& container, const QString& argument, const WindowManager::Options& options,
                     WindowManager* manager = WindowManager::instance());
};
