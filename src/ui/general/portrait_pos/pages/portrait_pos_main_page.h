/*
 * Adds no behaviour of its own; the class just hands the context and two names to PendingHomePage.
 */
#pragma once

#include "ui/shared_pages/pending_home_page.h"

// The handheld's "/" page.
class PortraitPosMainPage : public PendingHomePage {
    Q_OBJECT
public:
    explicit PortraitPosMainPage(const PageContext& context)
        : PendingHomePage(context, QStringLiteral("PortraitPosMainRoute"), QStringLiteral("PortraitPosMainPage"))
    {
    }
};
