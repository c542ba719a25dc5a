/*
 * Passes the context and two fixed names to the shared base page and adds no behaviour of its own.
 */
#pragma once

#include "ui/shared_pages/pending_home_page.h"

// The self-order kiosk's "/" page.
class KioskMainPage : public PendingHomePage {
    Q_OBJECT
public:
    explicit KioskMainPage(const PageContext& context)
        : PendingHomePage(context, QStringLiteral("KioskMainRoute"), QStringLiteral("KioskMainPage"))
    {
    }
};
