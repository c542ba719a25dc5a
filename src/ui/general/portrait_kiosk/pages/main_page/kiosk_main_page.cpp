#include "ui/general/portrait_kiosk/pages/main_page/kiosk_main_page.h"

#include "local_storage/local_storage.h"
#include "models/general/branch/branch.h"
#include "ui/general/portrait_kiosk/widgets/kiosk_look.h"
#include "ui/shell/router.h"

KioskMainPage::KioskMainPage(const PageContext& context) : Page(context)
{
    setObjectName(QStringLiteral("KioskMainPage"));
    kiosklook::centredSpinner(this);
    // Once the route has put the page up.
    QMetaObject::invokeMethod(this, [this] { decide(); }, Qt::QueuedConnection);
}

void KioskMainPage::decide()
{
    const auto branch = LocalStorage::branch();
    const bool setUp = branch && branch->id && !branch->id->isEmpty();
    router().replaceAll(setUp ? kioskroute::kHome : kioskroute::kLogin);
}
