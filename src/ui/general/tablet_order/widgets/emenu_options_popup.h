#pragma once

// The e-menu's options popup: one menu item's variant, modifier groups and combo choices,
// page by page, then the line added to the open order or the cart line changed. The caller
// fills the line request (OrderDetailRequest) before it opens the popup.

#include <optional>

#include <QString>
#include <QStringList>

#include <qcorotask.h>

#include "models/general/menu/catalogue_fwd.h"

struct PageContext;

namespace emenu {

struct OptionsPopupArgs {
    MenuItemPtr item;
    int menuId = 0;
    QStringList tags;                      // the item's menu-link tags; empty from the cart
    std::optional<QString> orderDetailId;  // the cart line being changed
    bool edit = false;
    bool closeOnOutsideTap = false;        // only for an item without any options
};

// Shows the popup and waits for it; true once the line was added or changed.
QCoro::Task<bool> showOptionsPopup(const PageContext& context, OptionsPopupArgs args);

}  // namespace emenu
