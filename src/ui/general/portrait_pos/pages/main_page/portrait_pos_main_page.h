#pragma once

// The handheld's "/" page: a device without a store goes to the sign-in page; otherwise the store
// configuration is loaded (whatever the outcome), the terminal name fetched in the background and
// the home page opened. It shows a spinner meanwhile.

#include "ui/kit/page.h"

class PortraitPosMainPage : public Page {
    Q_OBJECT
public:
    explicit PortraitPosMainPage(const PageContext& context);

private:
    QCoro::Task<> startUp();
};
