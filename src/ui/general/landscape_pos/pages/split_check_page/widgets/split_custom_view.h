#pragma once

#include "ui/kit/page.h"

class SplitCheckState;

class SplitCustomView : public Page {
    Q_OBJECT
public:
    SplitCustomView(const PageContext& context, SplitCheckState* state, QWidget* parent = nullptr);

private:
    SplitCheckState* m_state;
};
