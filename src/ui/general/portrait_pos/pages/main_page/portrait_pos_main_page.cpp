#include "ui/general/portrait_pos/pages/main_page/portrait_pos_main_page.h"

#include <QVBoxLayout>

#include "local_storage/local_storage.h"
#include "models/general/branch/branch.h"
#include "providers/terminal_service.h"
#include "services/orvo/data_service.h"
#include "ui/general/portrait_pos/widgets/handpos_look.h"
#include "ui/general/portrait_pos/widgets/portrait_pos_routes.h"
#include "ui/kit/load_state.h"
#include "ui/kit/style.h"
#include "ui/shell/router.h"

PortraitPosMainPage::PortraitPosMainPage(const PageContext& context) : Page(context)
{
    setObjectName(QStringLiteral("PortraitPosMainPage"));
    setKind(this, "hhPage");
    handpos::loadStateColumn(nullptr, this, QStringLiteral("PortraitPosMainPageLoad"))->begin();
    // Once the route has put the page up.
    QMetaObject::invokeMethod(
        this, [this] { run([this] { return startUp(); }, {}, {}, {.what = QStringLiteral("handpos start-up")}); },
        Qt::QueuedConnection);
}

QCoro::Task<> PortraitPosMainPage::startUp()
{
    const auto branch = LocalStorage::branch();
    if (!branch || !branch->id || branch->id->isEmpty()) {
        router().replaceAll(handposroute::kLogin);
        co_return;
    }
    try {
        // A terminal left in demo mode starts on the demo store again, without an order server.
        auto loading = container().notifier(dataServiceProvider)->loadStore();
        co_await guarded(loading);
    } catch (const std::exception&) {
        // Reported by the data service; the home page opens with what is loaded.
    }
    runFor(&container(), container().notifier(terminalServiceProvider)->registerTerminal(), {}, {},
           {.what = QStringLiteral("register terminal")});
    router().replaceAll(handposroute::kHome);
}
