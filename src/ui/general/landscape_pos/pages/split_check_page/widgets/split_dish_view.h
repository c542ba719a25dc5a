#pragma once

#include "ui/kit/page.h"

class SplitCheckState;

class SplitDishView : public Page {
    Q_OBJECT
public:
    SplitDishView(const PageContext& context, SplitCheckState* state, QWidget* parent = nullptr);

private:
    SplitCheckState* m_state;
};
