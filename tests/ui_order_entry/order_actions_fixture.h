/*
 * Gives order-action tests a window, a store, a signed-in staff member and a scripted server, with
 * helpers for a whole test: hold an order, select lines, press an action, pass the passcode gate,
 * read the requests. hold puts the order into its provider, and the line list redraws and
 * registers its records, so it comes before select. Pressing a button makes the strip send its
 * change, which the handler from SetUp answers using the fixture's fields. Those fields are read
 * at each request, so a test can change an answer at any point before the press.
 */
#pragma once

// The item-action strip and the special-request panel of the order-entry page, in a host page
// of their own on a counter POS window: a plain line list standing in for the order list (it
// registers the drawn records with the selection store, as the real list does), the strip, and
// the menu area that the special-request panel covers while the page state says so. The order
// server is a fake on 127.0.0.1 that answers every order change with `reply`.

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "local_storage/local_storage.h"
#include "models/orvo/data/data.h"
#include "models/orvo/store_snapshot.h"
#include "providers/pos_terminal_settings.h"
#include "providers/selected_order_items.h"
#include "providers/shared_state_providers.h"
#include "providers/taking_order.h"
#include "providers/udp_event_manager.h"
#include "services/orvo/staff_service.h"
#include "support/json_text.h"
#include "support/store_snapshot_support.h"
#include "support/ui/order_json.h"
#include "support/ui/role_ui_test.h"
#include "ui/counter_pos_fixture.h"
#include "ui/general/landscape_pos/pages/taking_order_page/widgets/special_request_view.h"
#include "ui/general/landscape_pos/pages/taking_order_page/widgets/taking_order_page_middle.h"
#include "ui/general/landscape_pos/pages/taking_order_page/widgets/taking_order_page_state.h"
#include "ui/general/landscape_pos/widgets/pos_staff_passcode.h"
#include "ui/kit/debounce.h"
#include "ui/staff_gate_support.h"
#include "ui/ui_fixture.h"
#include "utils/translator.h"

namespace ordertest {

using testutil::compact;
using testutil::parse;

// Every line is item 7 at 10.00, the item whose names applyStore puts into the store. `extra` is
// merged last and adds fields such as modifiers or the break-line flag.
inline QJsonObject actionLine(const QString& id, int quantity, const QString& status, QJsonObject extra = {})
{
    return LineJson(id).item(7).name("Item " + id).quantity(quantity).price(10.0).status(status).merge(extra);
}

// Stands in for the order list: one row per line, the selected ones marked.
class LineListStandIn : public Page {
public:
    explicit LineListStandIn(const PageContext& c) : Page(c)
    {
        setObjectName(QStringLiteral("LineListStandIn"));
        setAutoFillBackground(true);
        QPalette pal = palette();
        pal.setColor(QPalette::Window, Qt::white);
        setPalette(pal);
        m_rows = new QVBoxLayout(this);
        m_rows->setContentsMargins(12, 12, 12, 12);
        // The rows depend on three sources: the order for the lines, the selection for the
        // marking, and the store snapshot for the names.
        watch(takingOrderProvider, [this](const OrderPtr&) { redraw(); });
        watch(selectedOrderItemsProvider, [this](const QList<SelectedOrderItem>&) { redraw(); });
        watch(storeSnapshotProvider, [this](const StoreSnapshotPtr&) { redraw(); });
        // Draws the values that are already there when the page is built.
        redraw();
    }

private:
    // Rebuilds every row from nothing and, on the way, registers the order's lines, modifiers,
    // requests and combo parts under their ids, so that a selected id leads to its record.
    void redraw()
    {
        // takeAt hands back only the layout item, so the label is deleted separately. For the
        // closing stretch widget() is null, and deleting null does nothing.
        while (QLayoutItem* item = m_rows->takeAt(0)) {
            delete item->widget();
            delete item;
        }
        const OrderPtr order = container().read(takingOrderProvider);
        auto store = container().notifier(selectedOrderItemsProvider);
        if (order) {
            for (const OrderSeat& seat : order->seatList) {
                for (const OrderDetail& d : seat.detailsList) {
                    const QString id = d.id.value_or(QString());
                    // This shared_ptr points at the line but shares ownership of the whole order.
                    // The record therefore stays valid while the selection store holds it, even
                    // after the provider has moved on to another order. The same form is used for
                    // the records below.
                    store->upsertReference(id, std::shared_ptr<const OrderDetail>(order, &d));
                    for (const auto& m : d.modifierList) {
                        store->upsertReference(m.id.value_or(QString()),
                                               std::shared_ptr<const OrderModifierDetail>(order, &m));
                        // Requests hanging on a modifier are registered as well, such as msr-1
                        // under m-1 in the standard order.
                        for (const auto& r : m.specialRequestList)
                            store->upsertReference(r.id.value_or(QString()),
                                                   std::shared_ptr<const OrderModifierSpecialRequest>(order, &r));
                    }
                    for (const auto& r : d.specialRequestList)
                        store->upsertReference(r.id.value_or(QString()),
                                               std::shared_ptr<const OrderSpecialRequest>(order, &r));
                    for (const auto& c : d.comboDetailsList)
                        store->upsertReference(c.id.value_or(QString()),
                                               std::shared_ptr<const OrderComboDetail>(order, &c));
                    // Named as the order column names them: the page's lookups, its language.
                    const StoreLookups lookups = storeLookups();
                    // A break line shows dashes, and without a store the id stands in for the
                    // name. Otherwise the row shows quantity and name: d-1 of the standard order
                    // reads "3  Spring Rolls" in English.
                    const QString name = d.breakLine ? QStringLiteral("------------")
                                         : !lookups.store
                                             ? id
                                             : QStringLiteral("%1  %2")
                                                   .arg(d.quantity)
                                                   .arg(d.getName(lookups, std::nullopt, order->orderType));
                    auto* label = new QLabel(name, this);
                    // Plain text keeps a name with characters such as "<" from being read as
                    // markup.
                    label->setTextFormat(Qt::PlainText);
                    label->setFixedHeight(44);
                    label->setIndent(8);
                    QFont f = label->font();
                    f.setPixelSize(18);
                    label->setFont(f);
                    // The label paints its Window colour only with this on, and that colour is
                    // what marks a selected line.
                    label->setAutoFillBackground(true);
                    QPalette pal = label->palette();
                    pal.setColor(QPalette::Window, store->isSelected(id) ? theme().primaryLight : QColor(Qt::white));
                    label->setPalette(pal);
                    m_rows->addWidget(label);
                }
            }
        }
        // Pushes the rows to the top. The next redraw takes this stretch out together with the
        // rows.
        m_rows->addStretch(1);
    }
    QVBoxLayout* m_rows;
};

// Puts list, strip and menu area side by side. The strip and the special-request panel are linked
// through the shared page state, and the host builds or removes the panel when that state changes.
class OrderActionsHost : public Page {
public:
    explicit OrderActionsHost(const PageContext& c) : Page(c)
    {
        setObjectName(QStringLiteral("OrderActionsHost"));
        // Created first, because the strip takes it in its constructor.
        state = new TakingOrderPageState(this);
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(8, 8, 8, 8);
        row->setSpacing(0);
        auto* list = new LineListStandIn(c);
        list->setFixedWidth(340);
        row->addWidget(list);
        middle = new TakingOrderPageMiddle(c, state, this);
        middle->setFixedWidth(72);
        row->addWidget(middle);
        row->addSpacing(12);
        menuArea = new QWidget(this);
        menuArea->setObjectName(QStringLiteral("MenuAreaStandIn"));
        auto* menuLayout = new QVBoxLayout(menuArea);
        menuLayout->setContentsMargins(0, 0, 0, 0);
        row->addWidget(menuArea, 1);
        // Any old panel is deleted before a new one is built, so there is at most one in the menu
        // area. Deleting a null panel does nothing.
        connect(state, &TakingOrderPageState::specialRequestOpenChanged, this, [this](bool open) {
            delete panel;
            panel = nullptr;
            if (!open) return;
            panel = new SpecialRequestView(
                context(), [this] { state->setSpecialRequestOpen(false); }, menuArea);
            menuArea->layout()->addWidget(panel);
        });
    }
    TakingOrderPageState* state;
    TakingOrderPageMiddle* middle;
    QWidget* menuArea;
    // A QPointer turns null when the panel is destroyed in some other way, for example together
    // with the menu area, so a test can check it at any time.
    QPointer<SpecialRequestView> panel;
};

// Every action, in the enumeration's order.
inline QString allActions()
{
    QStringList names;
    // The length is passed along with the data, so the names need not end in a null character.
    for (const auto& n : EnumNames<OrderActions>::names)
        names.append(QString::fromLatin1(n.data(), qsizetype(n.size())));
    return names.join(QLatin1Char(','));
}

// Each test starts with every action in the strip and Ann signed in, who holds every right the
// store data grants. Tests about missing rights sign in someone else.
class OrderActionsTest : public CounterPosUiTest {
protected:
    void SetUp() override
    {
        CounterPosUiTest::SetUp();
        // The store is in place before the window opens, so the pages find staff and settings on
        // their first build. setActions and signIn work on the window and therefore come last.
        applyStore();
        // The first matching case wins, so exact paths come before the broad prefixes:
        // "/v2/order/transfer-items" also starts with "/v2/order" and would otherwise get an order
        // back. A path that matches nothing returns nullopt, which means no answer from this
        // handler.
        server.setHandler([this](const FakeOrderServer::Request& r) -> std::optional<FakeOrderServer::Answer> {
            const QString path = QString::fromUtf8(r.rawPath);
            if (path == "/api/order/is-valid") return validAnswer;
            if (path == "/v2/party" || path == "/v2/party/bar")
                return FakeOrderServer::Answer::json(200, QJsonDocument(parties).toJson());
            if (path == "/v2/order/transfer-items") return FakeOrderServer::Answer::empty(transferStatus);
            // "/api/order/" is 11 characters long, so mid(11) leaves the id: "/api/order/o-2"
            // gives "o-2". An id that is not in `others` falls through to the next case.
            if (r.method == "GET" && path.startsWith("/api/order/") && others.contains(path.mid(11)))
                return FakeOrderServer::Answer::json(200, compact(others[path.mid(11)]));
            if (path.startsWith("/api/order") || path.startsWith("/v2/order") || path.startsWith("/v2/details") ||
                path.startsWith("/api/details") || path.startsWith("/v2/specialrequest"))
                return FakeOrderServer::Answer::json(200, reply.isEmpty() ? compact(held) : reply);
            return std::nullopt;
        });
        std::vector<RouteEntry> routes{
            {QStringLiteral("/"),
             QStringLiteral("HostRoute"),
             [](const RouteInfo&, const PageContext& c) -> Page* { return new OrderActionsHost(c); },
             {},
             true}};
        openWindow<RoleWindow>(Role::Pos, QSizeF(2048, 1536), routes, overlayUiFeedback);
        // The host page has to exist before the strip's settings are changed and staff signs in.
        ASSERT_TRUE(waitFor(QStringLiteral("OrderActionsHost")));
        setActions(allActions());
        signIn(QStringLiteral("Ann"));
    }
    void TearDown() override
    {
        // Cancels a passcode callback that is still waiting, so it cannot fire once the window is
        // gone.
        Debouncer::cancel(PosStaffPasscode::kDebounceTag);
        CounterPosUiTest::TearDown();
        // These settings and the environment variable belong to the whole process, so without the
        // resets they would carry over into the next test.
        UdpEventManager::resetForTesting();
        LocalStorage::setIsDemoMode(false);
        qunsetenv(eventframe::kKeyEnvironment);
    }

    static QJsonObject staffJson(int id, const QString& nick, const QString& pin, QJsonObject flags)
    {
        return gatetest::staffJson(id, nick, pin, std::move(flags));
    }

    // The store: staff Ann (every right used here), Bo (only orders), Mark (raise prices only);
    // seats and delayed sending on; one delete reason; two prefixes and two request groups.
    void applyStore(std::function<void(QJsonObject&)> change = {})
    {
        // Ann's rights. Bo gets none of them and Mark only priceOverrideMarkup, which lets a test
        // choose who fails the check and who passes it.
        const QJsonObject all{{"qtyReduction", true},        {"deleteItem", true},   {"discountAll", true},
                              {"surcharge", true},           {"comp", true},         {"priceOverride", true},
                              {"priceOverrideMarkup", true}, {"transferItem", true}, {"discountEmployee", true}};
        QJsonObject data{{"staffs", QJsonArray{staffJson(1, "Ann", "1111", all), staffJson(2, "Bo", "2222", {}),
                                               staffJson(3, "Mark", "3333", {{"priceOverrideMarkup", true}})}},
                         {"posDisplaySetting", QJsonObject{{"orderBySeat", true}, {"delaySend", true}}},
                         {"deleteItemReasons", QJsonArray{QJsonObject{{"id", 1}, {"name", "Wrong item"}}}}};
        // Runs on the JSON before it is parsed, so a test can add, replace or remove any key and
        // still go through the normal parsing.
        if (change) change(data);
        // The data is written out as text and read back, which turns the Qt JSON into the type
        // that fromJson takes.
        auto parsed = std::make_shared<Data>(Data::fromJson(parse(compact(data))));
        StoreSnapshot::Parts parts;
        parts.data = parsed;
        // The staff list goes into the snapshot as a part of its own, besides being inside the
        // data.
        parts.staffs = parsed->staffs;
        auto name = [](const QString& en) { return QJsonArray{QJsonObject{{"languageID", 1}, {"localName", en}}}; };
        for (const auto& [type, en] : {std::pair{"1", "No"}, std::pair{"2", "Extra"}})
            parts.specialRequestPrefixes.append(SpecialRequestPrefix::fromJson(
                parse(compact(QJsonObject{{"type", type}, {"enabled", true}, {"nameList", name(en)}}))));
        // An empty name leaves nameList out entirely, so item 504 is an entry with no name.
        auto item = [&](int id, int index, const QString& en) {
            QJsonObject o{{"id", id}, {"orderIndex", index}};
            if (!en.isEmpty()) o["nameList"] = name(en);
            return o;
        };
        // The items are listed out of order on purpose of sorting checks: by orderIndex they read
        // bacon, Butter, cheese and then the nameless 504. A case-sensitive sort by name would put
        // Butter first.
        const QJsonObject sauces{{"id", 50},
                                 {"type", "2"},
                                 {"isActive", true},
                                 {"color", "#E53935"},
                                 {"nameList", name("Sauces")},
                                 {"modifierItems", QJsonArray{item(501, 3, "cheese"), item(502, 1, "bacon"),
                                                              item(503, 2, "Butter"), item(504, 4, "")}}};
        // This group has no colour key, unlike Sauces, so both situations are covered.
        const QJsonObject sides{{"id", 60},
                                {"type", "2"},
                                {"isActive", true},
                                {"nameList", name("Sides")},
                                {"modifierItems", QJsonArray{item(601, 1, "Onion"), item(602, 2, "Pickles")}}};
        for (const auto& g : {sauces, sides})
            parts.specialRequestGroups.append(ModifierGroup::fromJson(parse(compact(g))));
        // The item of every line, named in both languages.
        parts.menuItemNames = {{7, 1, QStringLiteral("Spring Rolls")}, {7, 2, QStringLiteral("Spring Rolls zh")}};
        // Swaps in a complete new snapshot. `parts` is moved from here and must not be used
        // afterwards.
        testutil::swapStoreSnapshot(std::make_shared<const StoreSnapshot>(std::move(parts)));
    }

    void signIn(const QString& nick) { ASSERT_TRUE(gatetest::signIn(*window, nick)); }
    // Takes action names joined by commas, the form allActions returns. It writes to the window's
    // settings, so a window must be open.
    void setActions(const QString& csv)
    {
        window->container().notifier(posTerminalSettingsProvider)->setActiveOrderActionsCustomizationSetting(csv);
    }

    // Order o-1 at table T4 (dine-in): d-1 sent (3, with modifier m-1 and its request msr-1, and
    // the request sr-1), d-2 new (1), d-3 a break line; extra seats are added empty.
    QJsonObject standardOrder(int seats = 1)
    {
        const QJsonObject mod{
            {"id", "m-1"},
            {"modifierItemID", 70},
            {"quantity", 1},
            {"subtotalAmount", 1.5},
            {"specialRequestList", QJsonArray{QJsonObject{{"id", "msr-1"}, {"quantity", 1}, {"price", 0.5}}}}};
        // d-1 has already been sent and d-2 has not, so a test can compare how an action treats
        // each. Only d-1 has children, which gives modifier and request entries something to point
        // at.
        QJsonArray lines{actionLine("d-1", 3, "sent",
                                    {{"modifierList", QJsonArray{mod}},
                                     {"note", "no salt"},
                                     {"specialRequestList", QJsonArray{QJsonObject{{"id", "sr-1"}, {"quantity", 1}}}}}),
                         actionLine("d-2", 1, "new"), actionLine("d-3", 1, "new", {{"breakLine", true}})};
        QJsonArray seatList{QJsonObject{{"seat", 0}, {"detailsList", lines}}};
        // Starts at 1 because seat 0 holds the lines: standardOrder(3) adds the empty seats 1 and
        // 2.
        for (int s = 1; s < seats; ++s) seatList.append(QJsonObject{{"seat", s}, {"detailsList", QJsonArray{}}});
        return OrderJson("o-1")
            .number("12")
            .guests(2)
            .status("open")
            .type("stay")
            .table("T4")
            .set("note", "birthday")
            .seats(seatList);
    }
    void hold(const QJsonObject& order)
    {
        // Set before the provider, so the server's default answer is the same order that the
        // window shows.
        held = order;
        ASSERT_TRUE(testutil::runTask(
            window->container().notifier(takingOrderProvider)->setOrder(Order::fromJson(parse(compact(order))))));
        // Lets the line list redraw and register the order's records before the test selects
        // anything.
        QCoreApplication::processEvents();
    }
    OrderPtr heldOrder() const { return window->container().read(takingOrderProvider); }

    // ---- the selection ----
    SelectedOrderItem entry(const QString& kind, const QString& id, std::optional<QString> parents = std::nullopt) const
    {
        SelectedOrderItem e;
        e.type = kind;
        e.id = id;
        e.parentIds = std::move(parents);
        // An entry without parents is a line of its own and is placed at seat 0. For a child such
        // as m-1 the parents are given and the seat stays unset.
        if (!e.parentIds) e.seatNumber = 0;
        return e;
    }
    // Recognises the break line by its id in standardOrder. For an order whose break line has
    // another id, call entry with the kind instead.
    SelectedOrderItem lineEntry(const QString& id) const { return entry(id == "d-3" ? "breakline" : "detail", id); }
    // The mode is set before the entries are added, since several can be held together only in
    // MULTI. An empty list clears the selection and leaves SINGLE mode.
    void select(const QList<SelectedOrderItem>& entries)
    {
        auto store = window->container().notifier(selectedOrderItemsProvider);
        store->setSelectionMode(entries.size() > 1 ? SelectionMode::MULTI : SelectionMode::SINGLE);
        store->clearSelection();
        for (const auto& e : entries) store->addToSelection(e);
        QCoreApplication::processEvents();
    }
    QList<SelectedOrderItem> selection() const { return window->container().read(selectedOrderItemsProvider); }

    // ---- the strip ----
    QAbstractButton* button(OrderActions action) const
    {
        return find<QAbstractButton>(TakingOrderPageMiddle::buttonName(action));
    }
    // Handles waiting events first, so the strip reflects the latest selection. False means the
    // button is not in the strip; true means a click was sent, not that the action did anything.
    bool press(OrderActions action)
    {
        QCoreApplication::processEvents();
        auto* b = button(action);
        if (!b) return false;
        QTest::mouseClick(b, Qt::LeftButton, {}, b->rect().center());
        return true;
    }
    QStringList shownActions() const
    {
        QStringList names;
        // Takes direct children only, so a button nested inside another widget is not counted as
        // an action.
        const auto buttons = find<QWidget>(QStringLiteral("TakingOrderPageMiddleButtons"))
                                 ->findChildren<QAbstractButton*>(Qt::FindDirectChildrenOnly);
        QList<QAbstractButton*> ordered(buttons.begin(), buttons.end());
        // Sorted by position, because the child order follows creation and need not match what is
        // seen from top to bottom.
        std::sort(ordered.begin(), ordered.end(), [](auto* a, auto* b) { return a->y() < b->y(); });
        // Buttons without a name are skipped. Cutting the prefix turns
        // "TakingOrderPageMiddle_Delete" into "Delete".
        for (auto* b : ordered)
            if (!b->objectName().isEmpty())
                names.append(b->objectName().mid(QStringLiteral("TakingOrderPageMiddle_").size()));
        return names;
    }

    // ---- the passcode gate ----
    PosStaffPasscode* gate() const { return gatetest::openGate(*window); }
    bool gateAsks() const { return gatetest::gateAsks(*window); }
    // Gives an empty string both when no gate is open and when the gate has no permissions label.
    QString gatePermissions() const
    {
        auto* g = gate();
        auto* label = g ? g->findChild<QLabel*>(QStringLiteral("PosPasscodePermissions")) : nullptr;
        return label ? label->text() : QString();
    }
    // Presses one button per digit and then Enter, so "1111" is four clicks on 1 followed by
    // Enter. The gate must already be asking.
    void enter(const QString& digits)
    {
        ASSERT_TRUE(gateAsks());
        PosStaffPasscode* g = gate();
        for (const QChar d : digits) tapIn(g, QStringLiteral("PosPasscodeNumberButton_") + d);
        tapIn(g, QStringLiteral("PosPasscodeEnterButton"));
    }
    // Ends the gate without any digits, as when the staff member gives up.
    void closeGate()
    {
        ASSERT_TRUE(gateAsks());
        gate()->finish();
    }
    static void tapIn(QWidget* in, const QString& name)
    {
        auto* b = in->findChild<QAbstractButton*>(name);
        // ASSERT leaves only this helper. The test is marked as failed, but the caller goes on
        // with its next tap.
        ASSERT_NE(b, nullptr) << name.toStdString();
        QTest::mouseClick(b, Qt::LeftButton, {}, b->rect().center());
    }

    bool overlayOpen(const QString& name) const
    {
        // A finished overlay may still be in the list, so it has to be unfinished to count as
        // open.
        for (auto* o : window->overlays().overlays())
            if (o->objectName() == name && !o->isFinished()) return true;
        return false;
    }

    // ---- the fake server ----
    QList<FakeOrderServer::Request> changes() const
    {
        // Leaves out log uploads and validity checks, which would upset the counts. Reads such as
        // party lists stay in.
        QList<FakeOrderServer::Request> out;
        for (const auto& r : server.requests())
            if (!r.rawPath.startsWith("/api/log") && r.rawPath != "/api/order/is-valid") out.append(r);
        return out;
    }
    // Polls until the path has been requested or the time runs out. The whole path has to match,
    // not just its beginning.
    bool waitForChange(const QByteArray& path, int timeoutMs = 5000) const
    {
        return testutil::waitUntil([&] { return requestTo(path) != nullptr; }, timeoutMs);
    }
    // Gives the first match, so a later request to the same path is not seen through this. Use
    // changes() to look at repeats.
    const FakeOrderServer::Request* requestTo(const QByteArray& path) const
    {
        for (const auto& r : server.requests())
            if (r.rawPath == path) return &r;
        return nullptr;
    }
    // An empty result can mean no request yet or a request without a body, so wait with
    // waitForChange first.
    Json bodyOf(const QByteArray& path) const
    {
        const auto* r = requestTo(path);
        return r && !r->body.isEmpty() ? parse(r->body) : Json();
    }

    // The order-change requests as "METHOD path", for failure messages.
    std::string sent() const
    {
        QStringList lines;
        for (const auto& r : changes()) lines.append(QString::fromUtf8(r.method + ' ' + r.target()));
        return lines.join(QStringLiteral("; ")).toStdString();
    }

    // The order last passed to hold. The server also sends it back for changes while `reply` is
    // empty.
    QJsonObject held;
    QByteArray reply;  // empty: the held order
    // The answer to the validity check before a change, a plain 204 unless a test replaces it.
    FakeOrderServer::Answer validAnswer = FakeOrderServer::Answer::empty(204);
    // Served for both the party list and the bar list.
    QJsonArray parties;
    // Other orders by id, returned when one is fetched with GET.
    QHash<QString, QJsonObject> others;
    // The status of the answer to an item transfer; set it to an error code to test a refused
    // transfer.
    int transferStatus = 200;
};

}  // namespace ordertest
