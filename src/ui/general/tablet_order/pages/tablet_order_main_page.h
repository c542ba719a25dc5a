/*
 * Gives the shared pending home page its table-side route and object names, and adds no behaviour.
 */
#pragma once

#include "ui/shared_pages/pending_home_page.h"

// The table-side tablet's "/" page.
class TabletOrderMainPage : public PendingHomePage {
    Q_OBJECT
public:
    explicit TabletOrderMainPage(const PageContext& context)
        : PendingHomePage(context, QStringLiteral("TabletOrderMainRoute"), QStringLiteral("TabletOrderMainPage"))
    {
    }
};
