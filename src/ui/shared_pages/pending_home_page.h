#pragma once

#include "ui/shell/pending_page.h"

// Stands at the home route of a role whose home screen is not part of the program yet. It keeps
// the first-use rule of every home: with no branch stored the device has not signed in, so the
// stack is replaced with the sign-in page.
class PendingHomePage : public PendingPage {
    Q_OBJECT
public:
    PendingHomePage(const PageContext& context, const QString& routeName, const QString& pageName);
};
