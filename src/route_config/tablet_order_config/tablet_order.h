#pragma once

// The table-side ordering root: the role window with the table-side and e-menu routes at the
// tablet's design size and the shared default theme.

#include "ui/shell/role_window.h"

class TabletOrder : public RoleWindow {
    Q_OBJECT
public:
    static inline const QSizeF kDesignSize{2048, 1536};

    explicit TabletOrder(ProviderContainer* container = nullptr, QWidget* parent = nullptr);
};
