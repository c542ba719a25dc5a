#pragma once

// The kiosk's "/" page: a kiosk without a stored branch goes to the sign-in page, every other
// kiosk to its home page. It shows a spinner until it has decided.

#include "ui/kit/page.h"

class KioskMainPage : public Page {
    Q_OBJECT
public:
    explicit KioskMainPage(const PageContext& context);

private:
    void decide();
};
