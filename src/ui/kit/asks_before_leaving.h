#pragma once

// A page that may hold something staff would leave behind (card money its actions moved that the
// order server does not hold yet) is asked before the app's own Back or Home takes it away.

#include <qcorotask.h>

class AsksBeforeLeaving {
public:
    virtual ~AsksBeforeLeaving() = default;
    // False keeps the page open: staff were asked and chose to stay.
    virtual QCoro::Task<bool> askToLeave() = 0;
};
