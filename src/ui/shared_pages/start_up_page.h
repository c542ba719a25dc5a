#pragma once

#include "ui/kit/page.h"

// Branch and order-server choice after a sign-in.
class StartUpPage : public Page {
    Q_OBJECT
public:
    explicit StartUpPage(const PageContext& context);
};
