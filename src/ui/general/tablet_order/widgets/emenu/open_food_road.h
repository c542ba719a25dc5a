#pragma once

// What the table-side mode asks of an open item before the e-menu adds it: staff price it in
// staff order; without a direct add at the table, a staff member's passcode first (the terminals
// are called to the table meanwhile); with a direct add, a note that the price is still to come.
// The item's card and its options popup both take this road.

#include <functional>
#include <optional>

#include <QString>

#include "models/general/menu/menu_item.h"
#include "ui/kit/page_context.h"

class QObject;

namespace openfood {

struct Given {
    std::optional<QString> note;
    std::optional<QString> name;
    std::optional<double> price;
    bool staffPriced = false;  // priced by staff at the table, after their passcode
};

// Runs `proceed` once the mode's road has given what it gives; nothing runs once `owner` is gone.
// In a mode with no road of its own `proceed` runs bare when `otherModesAdd`, else not at all.
void ask(const PageContext& context, const MenuItem& item, QObject* owner, bool otherModesAdd,
         std::function<void(Given)> proceed);

}  // namespace openfood
