#include "ui/shared_pages/pending_home_page.h"

#include "local_storage/local_storage.h"
#include "models/general/branch/branch.h"
#include "ui/shell/router.h"

PendingHomePage::PendingHomePage(const PageContext& context, const QString& routeName, const QString& pageName)
    : PendingPage(context, routeName)
{
    setObjectName(pageName);
    const auto branch = LocalStorage::branch();
    // The router runs this after the page is in place.
    if (!branch || !branch->id) router().replaceAll(QStringLiteral("/login"));
}
