/*
 * Shows a loading indicator, then makes one queued decision from the locally stored branch and
 * replaces the routes with the home or the sign-in page.
 */
#include "ui/general/portrait_kiosk/pages/main_page/kiosk_main_page.h"

#include <QVBoxLayout>

#include "local_storage/local_storage.h"
#include "models/general/branch/branch.h"
#include "ui/general/portrait_kiosk/widgets/kiosk_look.h"
#include "ui/kit/load_state.h"
#include "ui/shell/router.h"

KioskMainPage::KioskMainPage(const PageContext& context) : Page(context)
{
    setObjectName(QStringLiteral("KioskMainPage"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    auto* load = kiosklook::loadState(nullptr, this, QStringLiteral("KioskMainPageLoad"));
    column->addWidget(load);
    load->begin();
    // Once the route has put the page up.
    QMetaObject::invokeMethod(
        this, [this] { decide(); }, Qt::QueuedConnection);
}

void KioskMainPage::decide()
{
    const auto branch = LocalStorage::branch();
    // Only a non-empty id counts: no branch, a branch without an id and one whose id is "" all
    // lead to sign-in.
    const bool setUp = branch && branch->id && !branch->id->isEmpty();
    router().replaceAll(setUp ? kioskroute::kHome : kioskroute::kLogin);
}
