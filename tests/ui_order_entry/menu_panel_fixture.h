/*
 * Hosts the menu region in a test window and gives tests helpers to configure, tap and inspect it.
 * The base fixture fixes the screen measure, language and branch; a test then applies a
 * configuration, opens the window and works through the accessors, which need the window and its
 * page to exist. Clicks go to widgets by object name, while results are read from the providers in
 * the window's container. The server fixture adds a fake order service whose order is built from a
 * list of lines that tests can fill and whose received requests they can inspect.
 */
#pragma once

// The menu area of the order-entry page alone, in a counter POS window at its design size, on
// the shipped demo configuration (changed per test where a case needs other items). Orders go
// to a fake order server on 127.0.0.1, or are computed here in demo mode.

#include <functional>

#include <QFile>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrlQuery>

#include "local_storage/local_storage.h"
#include "models/general/branch/branch.h"
#include "models/general/menu/menu_item.h"
#include "models/orvo/data/data.h"
#include "providers/pos_terminal_settings.h"
#include "providers/selected_order_items.h"
#include "providers/shared_state_providers.h"
#include "providers/taking_order.h"
#include "services/orvo/data_service.h"
#include "services/orvo/store_snapshot_provider.h"
#include "services/theme/responsive_utils.h"
#include "support/fake_order_server.h"
#include "support/ui/order_json.h"
#include "ui/general/landscape_pos/pages/taking_order_page/widgets/combo_section_view.h"
#include "ui/general/landscape_pos/pages/taking_order_page/widgets/full_screen_modifier_view.h"
#include "ui/general/landscape_pos/pages/taking_order_page/widgets/item_button.h"
#include "ui/general/landscape_pos/pages/taking_order_page/widgets/menu_view_widget.h"
#include "ui/general/landscape_pos/pages/taking_order_page/widgets/mini_modifier_view.h"
#include "ui/general/landscape_pos/pages/taking_order_page/widgets/taking_order_page_right.h"
#include "ui/general/landscape_pos/pages/taking_order_page/widgets/taking_order_page_state.h"
#include "ui/general/landscape_pos/widgets/tiles/menu_tile.h"
#include "ui/ui_fixture.h"
#include "utils/screen_scaling.h"
#include "utils/translator.h"

namespace menutest {

// The region where the page puts it: right of the order column (340), the strip (72) and the gap.
class RightHostPage : public Page {
public:
    // The white column stands in for the space left of the region. With a margin of 8, a column of
    // 412 and a gap of 12, the region starts at x = 432; on a page 2048 wide, less the right
    // margin, it is 1608 wide. The state object is created first because the region's constructor
    // takes it.
    explicit RightHostPage(const PageContext& c) : Page(c)
    {
        setObjectName(QStringLiteral("RightHostPage"));
        state = new TakingOrderPageState(this);
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(8, 8, 8, 8);
        row->setSpacing(12);
        auto* column = new QWidget(this);
        column->setFixedWidth(340 + 72);
        // A child widget does not paint its palette's window colour by itself; without this the
        // white set below would not show.
        column->setAutoFillBackground(true);
        QPalette white = column->palette();
        white.setColor(QPalette::Window, Qt::white);
        column->setPalette(white);
        row->addWidget(column);
        right = new TakingOrderPageRight(c, state, this);
        row->addWidget(right, 1);
    }
    TakingOrderPageState* state;
    TakingOrderPageRight* right;
};

// Reads the demo configuration from the assets directory named by the environment. A file that
// cannot be opened, or text that is not a JSON object, gives an empty object, which applyConfig()
// turns into a test failure.
inline QJsonObject demoDocument()
{
    QFile file(qEnvironmentVariable("KORVESSA_ASSETS_DIR") + QStringLiteral("/") +
               QString::fromLatin1(DataService::kDemoAsset));
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QJsonDocument::fromJson(file.readAll()).object();
}

// The item of that id in the document's item list, for changing it in place.
inline void editItem(QJsonObject& data, int id, const std::function<void(QJsonObject&)>& edit)
{
    // Qt's JSON accessors return copies, so the changed item is written back into the array and
    // the array back into the object; leaving out either step would lose the edit. The loop does
    // not stop at the first match, so items sharing the id are all edited, and an unknown id
    // changes no item.
    QJsonArray items = data[QStringLiteral("menuItems")].toArray();
    for (auto it = items.begin(); it != items.end(); ++it) {
        QJsonObject item = it->toObject();
        if (item[QStringLiteral("id")].toInt() != id) continue;
        edit(item);
        *it = item;
    }
    data[QStringLiteral("menuItems")] = items;
}

class MenuPanelTest : public UiTest {
protected:
    // The base teardown runs first, so the screen measure is still in place while it does its
    // work.
    void TearDown() override
    {
        UiTest::TearDown();
        ResponsiveUtils::resetForTesting();
    }
    void SetUp() override
    {
        UiTest::SetUp();
        // The counter POS screen the layout is measured on (the offscreen screen is smaller).
        ResponsiveUtils::resetForTesting();
        // The returned width is dropped; the call is made for the measure it leaves behind, which
        // must be there before openHost() builds the widgets.
        ResponsiveUtils::getMenuWidthByScreenSize(ScreenScaling::kCounterPosDesignSize);
        Translator::setLanguage(QStringLiteral("en_US"));
        Branch branch;
        branch.companyID = QString::fromLatin1(DataService::kDemoCompanyId);
        branch.id = QString::fromLatin1(DataService::kDemoBranchId);
        branch.name = QString::fromLatin1(DataService::kDemoBranchName);
        LocalStorage::setBranch(branch);
        // The ids are also stored separately, taken from the same branch so that the entries
        // agree. Both optionals were filled just above, so dereferencing them is valid.
        LocalStorage::setBranchId(*branch.id);
        LocalStorage::setCompanyId(*branch.companyID);
    }

    // Applies the demo configuration after `edit` has changed its "data" object.
    void applyConfig(const std::function<void(QJsonObject&)>& edit = {})
    {
        // The edit sees the inner "data" object, not the whole document. Data::fromJson takes a
        // different JSON type from Qt's, so the edited object is passed on as text and parsed
        // again.
        QJsonObject doc = demoDocument();
        ASSERT_FALSE(doc.isEmpty());
        QJsonObject data = doc[QStringLiteral("data")].toObject();
        if (edit) edit(data);
        const QByteArray text = QJsonDocument(data).toJson(QJsonDocument::Compact);
        // A container of its own lets this run before openHost() has created the window's
        // container.
        ProviderContainer loader;
        auto service = loader.notifier(dataServiceProvider);
        ASSERT_TRUE(testutil::runTask(
            service->applyFetchedData(std::make_shared<const Data>(Data::fromJson(Json::parse(text.toStdString()))))));
        ASSERT_TRUE(currentStoreSnapshot());
    }

    void openHost()
    {
        std::vector<RouteEntry> routes{{QStringLiteral("/"),
                                        QStringLiteral("HomeRoute"),
                                        [this](const RouteInfo&, const PageContext& c) -> Page* {
                                            // Remembers the page as the route builds it; right(),
                                            // menu() and state() go through this pointer, so they
                                            // may be called only after openHost().
                                            host = new RightHostPage(c);
                                            return host;
                                        },
                                        {},
                                        true}};
        openWindow<RoleWindow>(Role::Pos, QSizeF(2048, 1536), routes, overlayUiFeedback);
        ASSERT_TRUE(waitFor(QStringLiteral("TakingOrderPageRight")));
    }

    TakingOrderPageRight* right() const { return host->right; }
    MenuViewWidget* menu() const { return host->right->menuView(); }
    TakingOrderPageState* state() const { return host->state; }
    NotifierHandle<TakingOrder> order() const { return window->container().notifier(takingOrderProvider); }
    NotifierHandle<SelectedOrderItems> selection() const
    {
        return window->container().notifier(selectedOrderItemsProvider);
    }
    // Reads the provider anew at each call, so a polling condition should call held() inside its
    // lambda to notice a replaced order.
    OrderPtr held() const { return window->container().read(takingOrderProvider); }

    // Taps the widget of that name inside the region (not the whole window: overlays differ).
    bool tap(const QString& name)
    {
        QWidget* w = nullptr;
        // Looks the widget up again on every poll, because a panel may create it only after an
        // earlier tap. The wait's result is not used; the check below decides, and a widget that
        // never shows gives false rather than a failure here.
        testutil::waitUntil([&] {
            w = window->findChild<QWidget*>(name);
            return w && w->isVisible();
        });
        if (!w || !w->isVisible()) return false;
        QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
        return true;
    }
    bool visible(const QString& name) const
    {
        // Unlike tap(), this does not wait: it reports the present state, and a missing widget
        // counts as not visible.
        auto* w = window->findChild<QWidget*>(name);
        return w && w->isVisibleTo(window.get());
    }
    void settle()
    {
        // processEvents() alone does not carry out deleteLater() requests made outside an event
        // loop, so they are sent explicitly; the last pass handles whatever the deletions posted.
        // This does not wait for replies still under way, for which waitUntil is needed.
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }

    // The category tab of the demo menu holding the item, then the item.
    bool tapItem(int categoryId, int itemId)
    {
        // tapItem(3, 1017) taps "CategoryTab_3", then "ItemButton_1017". If the tab cannot be
        // tapped, the item is not tried.
        return tap(QStringLiteral("CategoryTab_%1").arg(categoryId)) &&
               tap(QStringLiteral("ItemButton_%1").arg(itemId));
    }

    void setMenuSettings(const std::function<void(PosTerminalSetting&)>& change)
    {
        auto settings = window->container().notifier(posTerminalSettingsProvider);
        // Changes a copy of the current settings and sets it whole, so values the callback leaves
        // alone are kept.
        PosTerminalSetting next = settings->state();
        change(next);
        settings->setPosTerminalSetting(next);
    }

    RightHostPage* host = nullptr;
};

// A menu panel against the fake order server: the held order is "o-1"; an added item becomes
// line "d-<n>" of its item; the order check answers what `invalid` says (valid when empty).
class ServerMenuTest : public MenuPanelTest {
protected:
    void SetUp() override
    {
        MenuPanelTest::SetUp();
        ASSERT_TRUE(server.listen());
        // The fake must be listening first, because its port is what order requests are redirected
        // to.
        orderserver::setPortOverrideForTests(orderserver::kOrderPort, server.port());
        server.setHandler([this](const FakeOrderServer::Request& r) -> std::optional<FakeOrderServer::Answer> {
            const QString path = QString::fromUtf8(r.rawPath);
            if (path == QLatin1String("/api/order/is-valid")) {
                // `invalid` is read at each request, so a test can change the verdict between two
                // checks.
                if (invalid.isEmpty()) return FakeOrderServer::Answer::empty(204);
                return FakeOrderServer::Answer::json(200, QJsonDocument(invalid).toJson(QJsonDocument::Compact));
            }
            if (path == QLatin1String("/v3/details")) {
                const QJsonObject body = QJsonDocument::fromJson(r.body).object();
                added << body;
                // The number comes from the list's length: an empty order gets "d-1", and one
                // already holding a line gets "d-2". The line is appended before the reply is
                // built, so the reply includes it.
                lines.append(menuLine(QStringLiteral("d-%1").arg(lines.size() + 1),
                                      body[QStringLiteral("itemId")].toInt(), body[QStringLiteral("menuId")].toInt()));
                return FakeOrderServer::Answer::json(200, orderJson());
            }
            if (path.startsWith(QLatin1String("/api/modifier")) || path.startsWith(QLatin1String("/api/combodetail")) ||
                path.startsWith(QLatin1String("/api/details/variant"))) {
                // These requests are recorded but leave `lines` as they are, so tests check them
                // through `edits`, not through a changed order. The question mark is added even
                // when the query is empty.
                edits << path + QLatin1Char('?') + QString::fromUtf8(r.rawQuery);
                return FakeOrderServer::Answer::json(200, orderJson());
            }
            return std::nullopt;
        });
    }
    void TearDown() override
    {
        // The port override outlasts the base teardown, so an order request sent during it would
        // still go to the fake.
        MenuPanelTest::TearDown();
        orderserver::clearPortOverridesForTests();
    }

    static QJsonObject menuLine(const QString& id, int itemId, int menuId, const QJsonObject& extra = {})
    {
        // The seconds start at 10 and go up by one per line made, so successive lines get 10, 11,
        // 12. The counter is static and not reset between tests; do not rely on a particular time.
        const QString added = QStringLiteral("2026-12-15T12:00:%1Z").arg(10 + lines_counter++, 2, 10, QLatin1Char('0'));
        return LineJson(id).item(itemId).menu(menuId).quantity(1).price(5.0).status("new").added(added).merge(extra);
    }
    QByteArray orderJson() const
    {
        const QJsonObject o = OrderJson("o-1").status("open").type("to go").lines(lines);
        return QJsonDocument(o).toJson(QJsonDocument::Compact);
    }
    // Makes the fake's order the held one.
    void holdOrder()
    {
        // Needs an open window. The held order is parsed from `lines` as they are now; after
        // changing `lines` directly, call this again to bring the held order up to date.
        ASSERT_TRUE(testutil::runTask(order()->setOrder(Order::fromJson(Json::parse(orderJson().toStdString())))));
    }
    // Selects the held line of that id as the order list does.
    void selectLine(const QString& id)
    {
        // The pointer leads into the held order, so it is used before settle() runs events that
        // could replace that order.
        const OrderDetail* l = held()->getDetail(id);
        ASSERT_TRUE(l);
        selection()->replaceSelectionWithOne(SelectedOrderItem::fromOrderDetail(0, *l));
        settle();
    }

    FakeOrderServer server;
    QJsonObject invalid;
    // The fake's order contents: tests may fill it beforehand, and the handler appends each added
    // item.
    QJsonArray lines;
    // Request bodies of added items, in order of arrival.
    QList<QJsonObject> added;
    QStringList edits;
    static inline int lines_counter = 0;
};

}  // namespace menutest
