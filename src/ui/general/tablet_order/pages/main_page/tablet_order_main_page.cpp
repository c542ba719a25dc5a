#include "ui/general/tablet_order/pages/main_page/tablet_order_main_page.h"

#include <QBoxLayout>

#include "local_storage/local_storage.h"
#include "models/general/branch/branch.h"
#include "providers/terminal_service.h"
#include "services/orvo/data_service.h"
#include "services/theme/theme_service.h"
#include "ui/kit/load_state.h"
#include "ui/kit/load_state_look.h"
#include "ui/kit/theme.h"
#include "ui/shell/router.h"

TabletOrderMainPage::TabletOrderMainPage(const PageContext& context) : Page(context)
{
    setObjectName(QStringLiteral("TabletOrderMainPage"));
    auto* column = new QVBoxLayout(this);
    auto* load =
        loadStateLooking(nullptr, this, QStringLiteral("TabletOrderMainPageLoad"), r(80), currentTheme().primary);
    column->addWidget(load);
    load->begin();
    run([this] { return init(); });
}

QString TabletOrderMainPage::nextPath(ProviderContainer& container, QObject* owner)
{
    const auto branch = LocalStorage::branch();
    if (!branch || !branch->id || branch->id->isEmpty()) return QStringLiteral("/login");
    // The terminal's name is asked for alongside; a changed name shows its own toast.
    ProviderContainer* c = &container;
    runFor(owner, [c] { return c->notifier(terminalServiceProvider)->registerTerminal(); });
    // Its first page follows the company like any other's (the demo's own opens the classic
    // home, one given at start may open an e-menu edition).
    const QString company = LocalStorage::companyId();
    const bool eMenu = company == ThemeService::kPelMoraCompany || company == ThemeService::kTanvoloCompanyA;
    return eMenu ? QStringLiteral("/em-v1-home") : QStringLiteral("/home");
}

QCoro::Task<> TabletOrderMainPage::init()
{
    // Without an order server the shipped store opens here, unless one is in force already.
    auto opening = container().notifier(dataServiceProvider)->openShippedStoreIfNone();
    co_await guarded(opening);
    goOn(nextPath(container(), &router()));
}

void TabletOrderMainPage::goOn(const QString& path)
{
    QMetaObject::invokeMethod(
        this,
        [this, path] {
            if (router().currentPage() == this) router().replaceAll(path);
        },
        Qt::QueuedConnection);
}
