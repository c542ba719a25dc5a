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

template <class P>
struct EMenuScene {
    // `prepare` runs once the preferences are open, before the window is made.
    EMenuScene(QString path, QString routeName, int items, int categories = 2, std::function<void()> prepare = {})
        : path(std::move(path))
    {
        openBranchStore(dir.filePath(QStringLiteral("prefs.json")));
        if (prepare) prepare();
        std::vector<RouteEntry> routes{
            {QStringLiteral("/"), QStringLiteral("Blank"), [](const RouteInfo&, const PageContext& c) -> Page* { return new Page(c); }, {}, true},
            {this->path, std::move(routeName),
             [this](const RouteInfo&, const PageContext& c) -> Page* {
                 page = new P(c);
                 return page;
             },
             {}, false}};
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
    void open()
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
    QString path;
    QTemporaryDir dir;
    std::unique_ptr<RoleWindow> window;
    P* page = nullptr;
};

}  // namespace benchsupport
