#pragma once

// The secondary display engine's window (1280 x 720, en_US): it opens on an empty page, shows
// the secondary display for the route name "secondScreen", and says so for any other name.

#include <QString>

#include "ui/shell/role_window.h"

class SecondaryDisplayWindow : public RoleWindow {
    Q_OBJECT
public:
    static inline const QSizeF kDesignSize{1280, 720};

    SecondaryDisplayWindow();

    // The engine's entry route by name: "secondScreen" the display, another name a page with
    // "No route defined for <name>".
    void showRoute(const QString& name);
};
