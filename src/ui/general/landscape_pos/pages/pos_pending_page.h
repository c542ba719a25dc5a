#pragma once

#include "ui/kit/page.h"
#include "ui/shell/router.h"

// A counter POS route whose page is not built yet: the route's name inside the counter frame,
// so the app bar and the more-actions grid work on every counter route.
class PosPendingPage : public Page {
    Q_OBJECT
public:
    PosPendingPage(const PageContext& context, const QString& routeName);
};

PageFactory posPendingPage();

// The same for a route whose arguments record must be given.
template <class A>
PageFactory posPendingWith()
{
    return [](const RouteInfo& route, const PageContext& context) -> Page* {
        requireArgs<A>(route);
        return new PosPendingPage(context, route.name);
    };
}
