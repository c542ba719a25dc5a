#pragma once

// How a guest's order begins once its type is known ("to go" or "stay"), from the home page and
// from the stay-or-to-go page: with rewards on, the membership page creates it; otherwise it is
// created here (one guest, no delivery fee) and the menu opens.

#include <qcorotask.h>

#include <QString>

#include "ui/kit/page_context.h"

namespace kioskorderstart {

// False when the order could not be created (the order-server client has told the guest).
QCoro::Task<bool> start(PageContext context, QString orderType);

}  // namespace kioskorderstart
