#pragma once

#include <qcorotask.h>

#include "ui/kit/page.h"

// The table-side boot page ("/"): decides where the tablet starts, each time the tablet is
// reset to it: the demo data, the sign-in page, the e-menu home of the restaurant editions or
// the classic home page.
class TabletOrderMainPage : public Page {
    Q_OBJECT
public:
    explicit TabletOrderMainPage(const PageContext& context);

    QCoro::Task<> init();
    // Where the tablet goes on to once nothing is left to wait for; for a signed-in branch the
    // terminal's name is asked for alongside, under `owner`.
    static QString nextPath(ProviderContainer& container, QObject* owner);
    // Goes on from the start page, from the event loop and only while it is still on top: a page
    // opened over it meanwhile stays.
    void goOn(const QString& path);
};
