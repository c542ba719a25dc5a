#pragma once

// The customer-display window: a second process of the program, started by the counter POS with
// a window identifier and a JSON object ({"theme", "adImages"}), showing only the display.

#include <memory>
#include <optional>

#include <QRect>
#include <QStringList>
#include <QWidget>

#include "ui/shell/role_window.h"

struct CustomerDisplayArguments {
    int windowId = 0;
    std::optional<QString> theme;  // none: the base theme
    QStringList adImages;
};

class WindowChannel;

class CustomerDisplayWindow : public RoleWindow {
    Q_OBJECT
public:
    static inline const QSizeF kDesignSize{1920, 1080};
    // The narrowest design width it is laid out in: the order view's 400-wide column and a margin.
    static constexpr double kNarrowestWidth = 420;

    // `channel`: the link to window 0 (none: a display without it, as in tests).
    explicit CustomerDisplayWindow(CustomerDisplayArguments arguments,
                                   std::shared_ptr<WindowChannel> channel = nullptr);

    const CustomerDisplayArguments& arguments() const { return m_arguments; }
    WindowChannel* channel() const { return m_channel.get(); }

    // The arguments when they are a well-formed pair (a whole-number identifier and a JSON
    // object); none for no arguments. Anything else is logged and gives none, so the normal role
    // starts.
    static std::optional<CustomerDisplayArguments> parse(const QStringList& arguments);
    // The window for these program arguments, linked to window 0 when this process was started
    // as its window; none when they do not start one.
    static std::unique_ptr<CustomerDisplayWindow> fromArguments(const QStringList& arguments);

    // 0 in the main window; the display window's identifier in the display process.
    static int currentWindowId();

    // The frame of the screen window 0 placed this window on (by its name, else the one under the
    // place's middle); none without a place.
    static std::optional<QRect> placedScreenFrame();
    // On part of a screen the display keeps the sizes it has filling that screen, so a guest reads
    // it as well as on a screen of its own: the design size for a window of `place` on `screen`,
    // at least kNarrowestWidth wide.
    static QSizeF designSizeOn(const QSizeF& place, const QSizeF& screen);

private:
    CustomerDisplayArguments m_arguments;
    std::shared_ptr<WindowChannel> m_channel;
};
