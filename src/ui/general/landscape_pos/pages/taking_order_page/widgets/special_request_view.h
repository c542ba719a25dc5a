#pragma once

#include <functional>

#include "ui/kit/page.h"

class TakingOrderPageState;

// The special-request panel shown over the menu area.
class SpecialRequestView : public Page {
    Q_OBJECT
public:
    SpecialRequestView(const PageContext& context, std::function<void()> onClose, QWidget* parent = nullptr);
};
