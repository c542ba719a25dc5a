#pragma once

#include "ui/kit/page.h"
#include "ui/shell/router.h"

class QLabel;

// Stands at a route whose page is not part of the program yet: it shows the route's name, so a
// route table can list every path its role has.
class PendingPage : public Page {
    Q_OBJECT
public:
    PendingPage(const PageContext& context, const QString& routeName);

protected:
    void applyTheme(const AppTheme& theme) override;

private:
    QLabel* m_label;
};

// A route entry whose page is a PendingPage.
PageFactory pendingPage();
