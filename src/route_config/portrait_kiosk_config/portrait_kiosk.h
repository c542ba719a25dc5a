#pragma once

// The self-order kiosk root: the role window with the kiosk routes at the kiosk's portrait
// design size and the app-wide theme.

#include "ui/shell/role_window.h"

class PortraitKiosk : public RoleWindow {
    Q_OBJECT
public:
    static inline const QSizeF kDesignSize{1080, 1920};

    explicit PortraitKiosk(ProviderContainer* container = nullptr, QWidget* parent = nullptr);
};
