#pragma once

// The handheld root: the role window with the handheld routes at the handheld's portrait design
// size and the handheld's own theme.

#include "services/theme/theme_utils.h"
#include "ui/shell/role_window.h"

class PortraitPOS : public RoleWindow {
    Q_OBJECT
public:
    static inline const QSizeF kDesignSize{720, 1280};

    explicit PortraitPOS(ProviderContainer* container = nullptr, QWidget* parent = nullptr);

    // The handheld's fixed colours, in the font of the current language.
    static AppTheme handheldTheme();
};
