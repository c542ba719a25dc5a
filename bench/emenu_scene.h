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
#include "models/general/order/order.h"
#include "route_config/overlay_ui_feedback.h"
#include "route_config/tablet_order_config/tablet_order.h"
#include "services/orvo/data_service.h"
#include "ui/kit/page.h"
#include "ui/shell/role_window.h"
#include "utils/screen_scaling.h"

namespace benchsupport {

// An order of `lines` unsent cart lines: quantities 1 to 3, a note on every fourth line and a
// staff discount on every third.
inline Order cartOrder(int lines)
{
    Order order;
    order.id = QStringLiteral("o-1");
    order.orderNumber = QStringLiteral("12");
    order.orderType = QStringLiteral("stay");
    OrderSeat seat;
    for (int i = 1; i <= lines; ++i) {
        OrderDetail line;
        line.id = QStringLiteral("d-%1").arg(i);
        line.menuItemID = i;
        line.menuID = 1;
        line.quantity = 1 + i % 3;
        line.subtotalAmount = 9.5 * line.quantity;
        line.sendStatus = QStringLiteral("new");
        line.note = i % 4 ? QString() : QStringLiteral("no onions");
        if (i % 3 == 0) {
            OrderDiscount staff;
            staff.name = QStringLiteral("Staff");
            staff.amount = 2;
            line.discountList << staff;
        }
        seat.detailsList << line;
    }
    order.seatList << seat;
    order.subtotalAmount = 1000;
    order.totalTaxAmount = 80;
    order.totalAmount = 1080;
    return order;
}

// The window over the store `document`, with a blank first page and the routes given. `prepare`
// runs once the preferences are open, before the window is made.
struct TabletScene {
    TabletScene(std::vector<RouteEntry> pages, const Json& document, std::function<void()> prepare = {})
    {
        openBranchStore(dir.filePath(QStringLiteral("prefs.json")));
        if (prepare) prepare();
        std::vector<RouteEntry> routes{{QStringLiteral("/"),
                                        QStringLiteral("Blank"),
                                        [](const RouteInfo&, const PageContext& c) -> Page* { return new Page(c); },
                                        {},
                                        true}};
        for (RouteEntry& entry : pages) routes.push_back(std::move(entry));
        ScreenScaling::setDesignSize(TabletOrder::kDesignSize);
        ScreenScaling::setScreenSize(TabletOrder::kDesignSize);
        window = std::make_unique<RoleWindow>(Role::TabletOrder, TabletOrder::kDesignSize, routes, overlayUiFeedback);
        runToEnd(window->container()
                     .notifier(dataServiceProvider)
                     ->applyFetchedData(DataService::readData(QByteArray::fromStdString(document.dump()))));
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
        : TabletScene({{path,
                        std::move(routeName),
                        [this](const RouteInfo&, const PageContext& c) -> Page* {
                            page = new P(c);
                            return page;
                        },
                        {},
                        false}},
                      benchgen::makeSelfOrderDocument(items, categories), std::move(prepare)),
          path(std::move(path))
    {
    }
    void open() { TabletScene::open(path); }
    QString path;
    P* page = nullptr;
};

}  // namespace benchsupport
