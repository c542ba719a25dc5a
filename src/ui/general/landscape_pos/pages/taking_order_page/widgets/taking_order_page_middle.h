#pragma once

#include <functional>

#include "ui/kit/page.h"

class TakingOrderPageState;

// The item-action strip beside the order list.
class TakingOrderPageMiddle : public Page {
    Q_OBJECT
public:
    TakingOrderPageMiddle(const PageContext& context, TakingOrderPageState* state, QWidget* parent = nullptr);
};
