#pragma once

#include <functional>

#include "ui/kit/page.h"

class TakingOrderPageState;

// The menu area: scheduled menus, categories, item buttons and search, or the modifier and combo
// panels of the selected line.
class TakingOrderPageRight : public Page {
    Q_OBJECT
public:
    TakingOrderPageRight(const PageContext& context, TakingOrderPageState* state, QWidget* parent = nullptr);
};
