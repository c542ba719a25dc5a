/*
 * Builds the e-menu test catalogue as JSON and drives the tablet window to the e-menu's pages.
 * SetUp fills config and applies it; a test then calls openHome, or openMenu, which opens the
 * home, holds order "o-1" and pushes the menu page, in that order. The stored company id decides
 * how the home is reached, so a test stores it before either call. What the tablet sent can be
 * read back with lastObject and lastArray.
 */
#pragma once

// The table-side tablet of the shell's tests as an e-menu, with a catalogue to order from and the
// fake order server answering for the order "o-1" at table "12".
//
//   menu 1 "Lunch"   categories Noodles (101 Beef Noodles $12, 102 Spicy Noodles with a modifier
//                    group, 103 Soup sold out, 108 Market Fish open item), Drinks (104 Tea, 105 Juice),
//                    a hidden category and an inactive one
//   menu 2 "Dinner"  Sides (110 Salad)
//   item 101 carries the tags new, spicy and gluten-free and member prices for level "gold"
//   ($10, below) and "silver" ($13, above)

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "../ui_table_side_order/order_fixture.h"
#include "providers/shared_state_providers.h"
#include "providers/taking_order.h"
#include "services/customer_service/customer_service/customer_service.h"
#include "support/event_loop_idle.h"
#include "support/test_util.h"
#include "support/ui/order_json.h"
#include "ui/general/tablet_order/pages/emenu_home_page/emenu_home_page.h"
#include "ui/kit/debounce.h"

namespace emenutest {

using tablettest::Answer;
using tablettest::json;

inline const QString kPelMora = QStringLiteral("e84b0a5f21c74d9eb3f6a02c8d57e193");
inline const QString kTanvoloA = QStringLiteral("5b1e7c40d29a4f63b8e05a7c31d6f248");
inline const QString kTanvoloB = QStringLiteral("0f6a2d93c47e4b18a5d2c7e9b3f01a64");

// Item 101 carries three of these four; kTagShellfish is on no row of the base catalogue, so it
// can stand for a tag that matches nothing there.
inline const char* kTagNew = "ac91464b-19cd-4de8-b351-088398985719";
inline const char* kTagGlutenFree = "86bd6545-fdfa-0e79-eb57-0d5f6425ccc5";
inline const char* kTagShellfish = "ecf84568-2ffa-4a2e-9f86-1a9e591520c3";
inline const char* kTagSpicy = "4c577624-7c84-4ad9-bbbe-f839437f7fa5";

using ordertest::categoryLink;
using ordertest::item;
using ordertest::line;
using ordertest::menu;
using ordertest::names;

// The e-menu lists a category only where it is visible here too.
inline QJsonObject category(int id, const char* name, QJsonObject extra = {})
{
    QJsonObject c = ordertest::category(id, name);
    c["localVisible"] = true;
    // Keys from extra are written last and replace the defaults: category 3 passes localVisible
    // false and ends up hidden in spite of the true above.
    for (auto it = extra.begin(); it != extra.end(); ++it) c[it.key()] = it.value();
    return c;
}

inline QJsonObject row(int menuId, int categoryId, int itemId, int orderIndex, double price, QJsonObject extra = {})
{
    QJsonObject r = ordertest::row(menuId, categoryId, itemId, orderIndex, price);
    // A key is replaced as a whole, not merged: a "tags" list in extra takes the place of one that
    // was there before.
    for (auto it = extra.begin(); it != extra.end(); ++it) r[it.key()] = it.value();
    return r;
}

// The result is meant as the extra argument of row(). Each tag repeats the ids of the row it
// belongs to, and the defaults name item 101 in category 1 of menu 1, so for another row pass all
// three ids.
inline QJsonObject tags(std::initializer_list<const char*> ids, int menuId = 1, int categoryId = 1, int itemId = 101)
{
    QJsonArray out;
    for (const char* id : ids)
        out << QJsonObject{{"tagId", id}, {"menuId", menuId}, {"menuCategoryId", categoryId}, {"menuItemId", itemId}};
    return QJsonObject{{"tags", out}};
}

inline std::shared_ptr<FloorSectionTable> tableNamed(const char* name)
{
    auto t = std::make_shared<FloorSectionTable>();
    t->name = QString::fromLatin1(name);
    return t;
}

class EMenuTest : public tablettest::TableSideTest {
protected:
    void SetUp() override
    {
        TableSideTest::SetUp();
        // Debouncer and Throttle are called statically and keep their state by tag, outside the
        // fixture. Clearing the tags here and again in TearDown keeps a pending call or a running
        // throttle of one test out of the next.
        for (const char* tag : kTags) Debouncer::cancel(QLatin1String(tag));
        Throttle::reset(QStringLiteral("jumpPage"));
        // Minimum and maximum are both 1, so an item with this group needs exactly one choice, and
        // "Mild" at price 0 is the single option.
        config["modificationGroups"] = QJsonArray{QJsonObject{
            {"id", 5},
            {"type", "1"},
            {"isSelfOrder", true},
            {"isActive", true},
            {"orderIndex", 1},
            {"minSelections", 1},
            {"maxSelections", 1},
            {"nameList", names("Spice")},
            {"modifierItems",
             QJsonArray{QJsonObject{{"id", 51}, {"price", 0}, {"isSelfOrder", true}, {"nameList", names("Mild")}}}}}};
        config["menuItems"] = QJsonArray{
            item(101, "Beef Noodles", 12),
            item(102, "Spicy Noodles", 10,
                 {{"modifierGroups",
                   QJsonArray{QJsonObject{{"menuItemID", 102}, {"modifierGroupID", 5}, {"orderIndex", 0}}}}}),
            item(103, "Soup", 6, {{"isSoldOut", true}}),
            item(104, "Tea", 3),
            item(105, "Juice", 4),
            item(108, "Market Fish", 0, {{"isOpenItem", true}}),
            item(110, "Salad", 2),
        };
        config["menuCategories"] =
            QJsonArray{category(1, "Noodles"), category(2, "Drinks"), category(3, "Hidden", {{"localVisible", false}}),
                       category(4, "Closed", {{"active", false}}), category(5, "Sides")};
        QJsonObject beef = row(1, 1, 101, 1, 12, tags({kTagSpicy, kTagNew, kTagGlutenFree}));
        beef["membershipPrices"] = QJsonArray{QJsonObject{{"rewardLvId", "gold"}, {"price", 10.0}},
                                              QJsonObject{{"rewardLvId", "silver"}, {"price", 13.0}}};
        const QJsonArray noodles{beef, row(1, 1, 102, 2, 10), row(1, 1, 103, 3, 6), row(1, 1, 108, 4, 0)};
        const QJsonArray drinks{row(1, 2, 104, 1, 3), row(1, 2, 105, 2, 4)};
        // The hidden and the inactive category each get a row for Tea, which is sold normally
        // under Drinks. If they are missing from the e-menu, it is because of their flags and not
        // because they are empty.
        config["menus"] = QJsonArray{
            menu(1, "Lunch", 1,
                 QJsonArray{categoryLink(1, 1, 1, noodles), categoryLink(1, 2, 2, drinks),
                            categoryLink(1, 3, 3, {row(1, 3, 104, 1, 3)}),
                            categoryLink(1, 4, 4, {row(1, 4, 104, 1, 3)})}),
            menu(2, "Dinner", 2, QJsonArray{categoryLink(2, 5, 1, QJsonArray{row(2, 5, 110, 1, 2)})}),
        };
        // Member prices are switched on for item 101 in menu 1 alone, the same row that got its
        // membershipPrices above.
        config["membershipPriceSetting"] =
            QJsonObject{{"enabled", true}, {"items", QJsonArray{QJsonObject{{"menuBookId", 1}, {"menuItemId", 101}}}}};
        // Everything before this only edits the config object. A subclass or test that changes
        // config later has to call applyConfig again, before it opens a page.
        applyConfig();
    }
    void TearDown() override
    {
        for (const char* tag : kTags) Debouncer::cancel(QLatin1String(tag));
        Throttle::reset(QStringLiteral("jumpPage"));
        TableSideTest::TearDown();
    }

    // The default has no lines and is open. The id matches the one holdOrder subscribes to, so the
    // result can also serve as the server's reply to a change of that order.
    static QJsonObject order(QJsonArray lines = {}, const char* status = "open")
    {
        return OrderJson(QStringLiteral("o-1"))
            .number(QStringLiteral("12"))
            .status(QLatin1String(status))
            .type(QStringLiteral("stay"))
            .table(QStringLiteral("12"))
            .lines(lines);
    }
    // The tablet on the e-menu's home in that mode, its preparation done.
    void openHome(const QString& mode, std::function<void(TabletOrderSetting&)> more = {})
    {
        // staffId is set before more runs, so a test can overwrite it along with the other
        // settings.
        setMode(mode, [more](TabletOrderSetting& s) {
            s.staffId = 9;
            if (more) more(s);
        });
        const QString company = LocalStorage::companyId();
        if (company == kPelMora || company == kTanvoloA) {
            openTablet(QStringLiteral("/em-v1-home"));
        } else {
            // Other companies start on the classic home.
            openTablet();
            window->router().replaceAll(QStringLiteral("/em-v1-home"));
        }
        // home() is null until the home page is the current one, so it is checked before initDone
        // is asked.
        ASSERT_TRUE(testutil::waitUntil([&] { return home() && home()->initDone(); }));
    }
    template <class P>
    P* current() const
    {
        // The cast gives null when the current page is of another type, which lets a caller test
        // for the page it expects.
        return qobject_cast<P*>(window->router().currentPage());
    }
    EMenuV1TabletOrderHomePage* home() const { return current<EMenuV1TabletOrderHomePage>(); }
    // Holds "o-1" with these lines and opens the menu page over the home.
    void openMenu(const QString& mode, QJsonArray lines = {}, std::function<void(TabletOrderSetting&)> more = {})
    {
        // An ASSERT that fails in a helper returns from that helper alone. The steps below still
        // run, and so does the test, which is why a test checks its page before using it.
        openHome(mode, std::move(more));
        holdOrder(lines);
        ASSERT_TRUE(window->router().push(QStringLiteral("/em-v1-menu")));
        ASSERT_TRUE(waitForRoute(QStringLiteral("/em-v1-menu")));
    }
    void holdOrder(QJsonArray lines)
    {
        // The reply is registered before subscribeToOrder runs, so that the subscription finds the
        // order with these lines.
        route("GET /api/order/lock/o-1", json(order(lines)));
        auto taking = window->container().notifier(takingOrderProvider);
        // A task without a result becomes null through value_or, so it fails the assertion just as
        // a null order does.
        ASSERT_TRUE(testutil::runTask(taking->subscribeToOrder(QStringLiteral("o-1"))).value_or(nullptr));
    }
    QJsonObject lastObject(const QByteArray& methodAndPath) const
    {
        // Without such a request, or with a body that is no JSON object, this yields an empty
        // object. A missing key then reads as 0 through toInt, so compare with a value other than
        // 0.
        const auto r = lastTo(methodAndPath);
        return r ? QJsonDocument::fromJson(r->body).object() : QJsonObject{};
    }
    QJsonArray lastArray(const QByteArray& methodAndPath) const
    {
        const auto r = lastTo(methodAndPath);
        return r ? QJsonDocument::fromJson(r->body).array() : QJsonArray{};
    }
    QStringList stack() const { return window->router().stackNames(); }
    // The member of that reward level signed in ("gold", "silver" price item 101).
    void signIn(const char* rewardLevel)
    {
        // The level is what links the customer to a price: "gold" matches the 10.0 of item 101 and
        // "silver" its 13.0. runTask finishes the sign-in before the helper returns.
        Customer customer;
        customer.id = QStringLiteral("cu-1");
        CustomerMembership membership;
        membership.rewardLvId = QString::fromLatin1(rewardLevel);
        customer.customerMembership = membership;
        ASSERT_TRUE(testutil::runTask(
            window->container().notifier(membership::customerServiceProvider)->setCustomer(customer)));
    }

    // SetUp and TearDown both walk this list, so a further debounce tag has to be added only here.
    static constexpr const char* kTags[] = {"navigateToPassword", "login", "skip"};
};

}  // namespace emenutest
