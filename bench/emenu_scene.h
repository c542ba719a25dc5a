#pragma once
// The table-side window offscreen at the tablet's design size over the generated self-order
// catalogue (bench/catalogue_generator.h), with one e-menu page behind its route: the scene of the
// e-menu benchmarks. `open` pushes the page and paints it, `close` pops it.

#include <functional>
#include <memory>
#include <vector>

#include <QCoreApplication>
#include <QTemporaryDir>

#include "bench_support.h"
#include "catalogue_generator.h"
#include "route_config/overlay_ui_feedback.h"
#include "route_config/tablet_order_config/tablet_order.h"
#include "services/orvo/data_service.h"
#include "ui/kit/page.h"
#include "ui/shell/role_window.h"
#include "utils/screen_scaling.h"

namespace benchsupport {

// The window over `items` generated self-order items in `categories` categories, with a blank
// first page and the routes given. `prepare` runs once the preferences are open, before the
// window is made.
struct TabletScene {
    TabletScene(std::vector<RouteEntry> pages, int items, int categories = 2, std::function<void()> prepare = {})
    {
        openBranchStore(dir.filePath(QStringLiteral("prefs.json")));
        if (prepare) prepare();
        std::vector<RouteEntry> routes{
            {QStringLiteral("/"), QStringLiteral("Blank"), [](const RouteInfo&, const PageContext& c) -> Page* { return new Page(c); }, {}, true}};
        for (RouteEntry& entry : pages) routes.push_back(std::move(entry));
        ScreenScaling::setDesignSize(TabletOrder::kDesignSize);
        ScreenScaling::setScreenSize(TabletOrder::kDesignSize);
        window = std::make_unique<RoleWindow>(Role::TabletOrder, TabletOrder::kDesignSize, routes, overlayUiFeedback);
        runToEnd(window->container().notifier(dataServiceProvider)
                     ->applyFetchedData(DataService::readData(
                         QByteArray::fromStdString(benchgen::makeSelfOrderDocument(items, categories).dump()))));
        window->resize(TabletOrder::kDesignSize.toSize());
        window->show();
        window->start();
        settle();
    }
    static void settle()
    {
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCoreApplication::processEvents();
        }
    }
    void open(const QString& path)
    {
        window->router().push(path);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        window->repaint();
    }
    void close()
    {
        window->router().pop();
        settle();
    }
    QTemporaryDir dir;
    std::unique_ptr<RoleWindow> window;
};

// One page of type P behind `path`.
template <class P>
struct EMenuScene : TabletScene {
    EMenuScene(QString path, QString routeName, int items, int categories = 2, std::function<void()> prepare = {})
        : TabletScene({{path, std::move(routeName),
                        [this](const RouteInfo&, const PageContext& c) -> Page* {
                            page = new P(c);
                            return page;
                        },
                        {}, false}},
                      items, categories, std::move(prepare)),
          path(std::move(path))
    {
    }
    void open() { TabletScene::open(path); }
    QString path;
    P* page = nullptr;
};

}  // namespace benchsupport
