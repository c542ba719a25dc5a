#pragma once

// The counter POS opens the customer display window on its second screen: a process of its own
// that the window's display relay then feeds. What the display answers reaches the payment page
// through the window's DisplayWindowListeners.

#include <functional>
#include <memory>

#include <QRect>
#include <QStringList>

#include "models/general/branch/branch.h"
#include "models/orvo/data/data.h"
#include "platform/window_manager.h"

class CustomerFacingDisplayRelay;
class ProviderContainer;
class QWidget;

class CustomerDisplayOpener {
public:
    // The display's one argument: the JSON text {"adImages": the configuration's images that the
    // branch shows as advertisements, "theme": the store's theme colour}.
    static QString windowArgument(const Data* data, const std::optional<Branch>& branch,
                                  const std::optional<QString>& themeColour);

    // With more than one screen and no display window opened yet in this process: opens it on
    // the first screen other than `here`'s, sized to that screen. True when a second screen was
    // found for it (also when the window then could not start).
    static bool tryOpenSecondDisplay(ProviderContainer& container, const QWidget* here);

    // With one screen the display opens only when asked for ("--customer-display" at start): as a
    // window of its own over the right edge of the POS window, which keeps the whole screen.
    static void setDisplayOnOneScreen(bool asked);
    static bool displayOnOneScreen();
    // Where the display goes on a lone screen of that frame: a column at its right edge, clear of
    // the payment page's keypad, header and tenders.
    static QRect besideFrame(const QRect& screen);

    // Starts the display window with its argument on that frame; the relay that feeds it, or
    // null when none started. Tests put a recording one in place of the second process.
    using Launcher =
        std::function<std::shared_ptr<CustomerFacingDisplayRelay>(const QString& argument, const QRect& frame)>;
    static void setLauncherForTesting(Launcher launcher);
    // Lets the process open a display window again.
    static void resetForTesting();

    // Opens it with these options (tests choose the program and the screen).
    static bool open(ProviderContainer& container, const QString& argument, const WindowManager::Options& options,
                     WindowManager* manager = WindowManager::instance());
};
