/*
 * Extends the shared tablet config with popup-specific groups, items and menu rows, then drives
 * the popup through real taps and reads back its model and the requests sent. A test calls
 * openTabletWithOrder first, since the window, the staff member and the held order come from it.
 * openNew or openEdit then puts a request into orderDetailRequestProvider and shows the popup over
 * it, and the popup's answer arrives in a shared result. The tap and state helpers look the popup
 * up again on each call, so they hold no pointer to one that has closed.
 */
#pragma once

// The table-side tablet of the order tests, signed in as its "Self order" member and holding
// order "o-1" in the order notifier, with the e-menu's options popup opened over the home page.
// Besides the order tests' catalogue (item 106 Set Meal: variant group 8, groups 6 and 7,
// combo section "s1" with Salad 110 and Fries 111):
//
//   group 20 Toppings  2 to 3, each once: Corn +0.50, Mango +1.00, Seaweed -1.00, Pickles (not
//                      for self order)
//   group 21 Base      exactly 1: Rice, Greens
//   item 120 Poke Bowl groups 20 and 21, tagged gluten-free, new and spicy
//   item 121 Lemonade  variant group 8 (default Small), group 5 (Spice)
//   item 130 Lunch Combo  section "c2" Dessert (optional): Salad; then section "c1" Drink (2
//                      selections, each choice once): Cola $0, Lemonade (+$1.00 as Large)
//   item 140 Cola      nothing to choose
//   item 150 Market Fish  an open item

#include <QJsonArray>
#include <QJsonObject>
#include <QLineEdit>

#include "../ui_table_side_order/order_fixture.h"
#include "models/general/order/order.h"
#include "models/temporary/menu_menu_item_price.h"
#include "providers/shared_state_providers.h"
#include "providers/taking_order.h"
#include "services/orvo/staff_service.h"
#include "support/json_text.h"
#include "ui/general/tablet_order/widgets/emenu/emenu_options_popup.h"
#include "ui/general/tablet_order/widgets/emenu/emenu_options_slides.h"
#include "ui/general/tablet_order/widgets/primary_color_button.h"

namespace emenutest {

using ordertest::Answer;
using ordertest::group;
using ordertest::item;
using ordertest::json;
using ordertest::links;
using ordertest::names;
using ordertest::option;
using ordertest::price;
using ordertest::row;
using testutil::compact;
using testutil::parse;

// SetUp ties kSpicy, kGlutenFree and kNew to item 120, but not kShellfish. Being inline, the
// constants have one definition however many test files include this header.
inline const QString kGlutenFree = QStringLiteral("86bd6545-fdfa-0e79-eb57-0d5f6425ccc5");
inline const QString kShellfish = QStringLiteral("ecf84568-2ffa-4a2e-9f86-1a9e591520c3");
inline const QString kNew = QStringLiteral("ac91464b-19cd-4de8-b351-088398985719");
inline const QString kSpicy = QStringLiteral("4c577624-7c84-4ad9-bbbe-f839437f7fa5");

class EMenuPopupTest : public ordertest::TableSideOrderTest {
protected:
    // Qt's JSON getters hand out copies, so each part of config is read out, changed and stored
    // again. The base SetUp has to run first, because the additions go on top of the catalogue it
    // leaves in config.
    void SetUp() override
    {
        TableSideOrderTest::SetUp();
        // Pending presses are tracked by tag and not by popup, so one left from an earlier test
        // would hold up the waits in next() and previous().
        for (const char* tag : {"onNext", "onPrevious"}) Debouncer::cancel(QLatin1String(tag));
        QJsonArray groups = config["modificationGroups"].toArray();
        QJsonObject pickles = option(204, "Pickles", 0.25);
        // The flag is set before the option goes into the group's array, which takes a copy.
        pickles["isSelfOrder"] = false;
        // Toppings needs 2 to 3 selections; Base and Ice need exactly 1. Ice is the group that
        // Lemonade links to below.
        groups << group(20, "Toppings", 1, 2, 3,
                        QJsonArray{option(201, "Corn", 0.5), option(202, "Mango", 1.0), option(203, "Seaweed", -1.0),
                                   pickles})
               << group(21, "Base", 2, 1, 1, QJsonArray{option(211, "Rice", 0), option(212, "Greens", 0)})
               << group(22, "Ice", 1, 1, 1, QJsonArray{option(221, "Less ice", 0), option(222, "No ice", 0)});
        config["modificationGroups"] = groups;
        // These prices are what the choice adds inside the combo: nothing for variant 81 and 1.00
        // for 83. They are separate from the 3 and 4 that Lemonade costs in its own menu row.
        const QJsonObject lemonadeChoice{
            {"sectionId", "c1"},
            {"menuItemId", 121},
            {"price", 0.0},
            {"prices", QJsonArray{QJsonObject{{"variantId", 81}, {"price", 0.0}, {"enabled", true}},
                                  QJsonObject{{"variantId", 83}, {"price", 1.0}, {"enabled", true}}}}};
        // With two selections, two choices and no repeats, this section can be completed in one
        // way: Cola and Lemonade, in either order.
        const QJsonObject drink{
            {"id", "c1"},
            {"menuItemId", 130},
            {"sectionName", "Drink"},
            {"minSelections", 2},
            {"maxSelections", 2},
            {"allowSameOption", false},
            {"orderIndex", 2},
            {"items",
             QJsonArray{QJsonObject{{"sectionId", "c1"}, {"menuItemId", 140}, {"price", 0.0}}, lemonadeChoice}}};
        // Bounds of 0 and 0 make the section optional. Its orderIndex is 1 and Drink's is 2,
        // although the combo's array lists Drink first, so showing Dessert first depends on
        // orderIndex and not on array position.
        const QJsonObject dessert{
            {"id", "c2"},
            {"menuItemId", 130},
            {"sectionName", "Dessert"},
            {"minSelections", 0},
            {"maxSelections", 0},
            {"orderIndex", 1},
            {"items", QJsonArray{QJsonObject{{"sectionId", "c2"}, {"menuItemId", 110}, {"price", 2.0}}}}};
        QJsonArray items = config["menuItems"].toArray();
        items << item(120, "Poke Bowl", 14, {{"modifierGroups", links(120, {20, 21})}})
              << item(121, "Lemonade", 3,
                      {{"variantGroups", QJsonArray{QJsonObject{{"menuItemID", 121}, {"variantGroupID", 8}}}},
                       {"modifierGroups", links(121, {22})},
                       {"priceList",
                        QJsonArray{QJsonObject{{"variantIds", "81"}, {"price", 3.0}, {"isDefault", true}}}}})
              << item(130, "Lunch Combo", 10, {{"comboSections", QJsonArray{drink, dessert}}}) << item(140, "Cola", 2)
              << item(150, "Market Fish", 0, {{"isOpenItem", true}});
        config["menuItems"] = items;
        QJsonArray menus = config["menus"].toArray();
        QJsonObject lunch = menus[0].toObject();
        QJsonArray categories = lunch["menuCategories"].toArray();
        QJsonObject noodles = categories[0].toObject();
        QJsonArray rows = noodles["items"].toArray();
        // The row's menu 1 and category 1 match the ids in the tags below and the menu that link()
        // searches.
        QJsonObject poke = row(1, 1, 120, 6, 14);
        QJsonArray tags;
        for (const QString& id : {kSpicy, kGlutenFree, kNew})
            tags << QJsonObject{{"tagId", id}, {"menuId", 1}, {"menuCategoryId", 1}, {"menuItemId", 120}};
        poke["tags"] = tags;
        rows << poke << row(1, 1, 121, 7, 3, QJsonArray{price(81, 3), price(83, 4)}) << row(1, 1, 130, 8, 10)
             << row(1, 1, 140, 9, 2) << row(1, 1, 150, 10, 0);
        // Stored back from the inside out: rows into the category, category into the menu, menu
        // into config. Leaving out one step would lose the new rows without an error.
        noodles["items"] = rows;
        categories[0] = noodles;
        lunch["menuCategories"] = categories;
        menus[0] = lunch;
        config["menus"] = menus;
        // Comes last, once groups, items and menus are all in config, as they refer to each other
        // by id.
        applyConfig();
    }
    void TearDown() override
    {
        // Drops presses still waiting before the base takes the tablet down, so that none fires
        // into a later test.
        for (const char* tag : {"onNext", "onPrevious"}) Debouncer::cancel(QLatin1String(tag));
        TableSideOrderTest::TearDown();
    }

    // The tablet in the mode, signed in, holding o-1 with these lines.
    void openTabletWithOrder(const QString& mode = QStringLiteral("selfOrder"), QJsonArray lines = {},
                             std::function<void(TabletOrderSetting&)> more = {})
    {
        // The test's own changes run after staffId is set and may replace it. more is captured by
        // value, so the stored function does not depend on this call's parameter.
        setMode(mode, [more](TabletOrderSetting& s) {
            s.staffId = 9;
            if (more) more(s);
        });
        openTablet();
        Staff self;
        self.id = 9;
        self.nickName = QStringLiteral("Self order");
        // A failed ASSERT leaves just this helper, not the test that called it, so the order below
        // would not be set while the test went on.
        ASSERT_TRUE(testutil::runTask(window->container().notifier(staffServiceProvider)->setStaff(self)));
        // The order goes through text and is parsed again, so it is built from JSON as a server
        // answer would be.
        ASSERT_TRUE(testutil::runTask(window->container()
                                          .notifier(takingOrderProvider)
                                          ->setOrder(Order::fromJson(parse(compact(order(lines)))))));
    }

    MenuItemPtr menuItem(int id) const
    {
        // Null when there is no store yet or the id is unknown; openNew turns that into a null
        // popup.
        const auto store = currentStoreSnapshot();
        return store ? store->menuItemMap().value(id) : nullptr;
    }
    MenuMenuItemPtr link(int id) const
    {
        const auto store = currentStoreSnapshot();
        return store ? store->getMenuBookItem(1, id) : nullptr;
    }
    OrderDetailRequest* requestHolder() const { return window->container().notifier(orderDetailRequestProvider).get(); }
    // Returned by value, so read it again after a tap to see the new state.
    std::optional<OrderDetailReqBody> request() const { return window->container().read(orderDetailRequestProvider); }

    // A new line of the item with its defaults, then the popup over it.
    emenu::EMenuV1OptionsPopup* openNew(int itemId, QStringList tags = {})
    {
        const auto item = menuItem(itemId);
        const auto row = link(itemId);
        if (!item || !row) return nullptr;
        QList<MenuMenuItemPricePtr> active;
        for (const auto& p : row->prices)
            if (p && p->isActived == true) active << p;
        // The popup's arguments carry no request, so the defaults have to be in the provider
        // before it opens.
        requestHolder()->setReqBodyWithoutOrderDetail(1, *item, active);
        return open({item, 1, tags, std::nullopt, false});
    }
    // The cart line, spread one unit per selection, then the popup changing it.
    emenu::EMenuV1OptionsPopup* openEdit(int itemId, const QString& lineId)
    {
        const OrderPtr held = window->container().read(takingOrderProvider);
        if (!held) return nullptr;
        // lineId has to belong to the held order: without a match no request is set here.
        for (const auto& line : held->getDetails())
            if (line.id == lineId) requestHolder()->setReqBodyWithOrderDetail(line, false);
        // Unlike openNew, this passes the line's id and true, which makes the popup change that
        // line instead of adding one.
        return open({menuItem(itemId), 1, {}, lineId, true});
    }
    emenu::EMenuV1OptionsPopup* open(emenu::OptionsPopupArgs args)
    {
        Page* page = qobject_cast<Page*>(window->router().currentPage());
        if (!page) return nullptr;
        // Each popup gets its own result, so an earlier one that finishes late writes to its own
        // and not to this one.
        added = std::make_shared<std::optional<bool>>();
        // The lambda captures nothing on purpose: a coroutine keeps its parameters in its frame,
        // while captures would go with the temporary lambda at the end of this statement, before
        // the popup is answered.
        tasks.push_back([](PageContext context, emenu::OptionsPopupArgs a,
                           std::shared_ptr<std::optional<bool>> out) -> QCoro::Task<> {
            auto showing = emenu::showOptionsPopup(context, std::move(a));
            *out = co_await showing;
        }(page->context(), std::move(args), added));
        return qobject_cast<emenu::EMenuV1OptionsPopup*>(waitForOverlay(QStringLiteral("EMenuV1OptionsPopup")));
    }

    emenu::EMenuV1OptionsPopup* popup() const
    {
        // Null once the popup has closed or while another kind of overlay lies on top of it.
        return qobject_cast<emenu::EMenuV1OptionsPopup*>(window->overlays().top());
    }
    QString buttonLabel() const
    {
        auto* p = popup();
        return p && p->footer() ? p->footer()->nextButton()->text() : QString();
    }
    bool buttonDisabled() const
    {
        // Also false when there is no popup, so a test for an enabled button should check that the
        // popup is there too.
        auto* p = popup();
        return p && p->footer() && p->footer()->nextButton()->disabledLook();
    }
    bool previousShown() const
    {
        auto* p = popup();
        return p && p->footer() && p->footer()->previousButton()->isVisible();
    }
    // Pages count from 0, so -1 stands apart as no popup.
    int pageIndex() const { return popup() ? popup()->session().model().pageIndex() : -1; }
    emenu::OptionsSlide* slide() const { return popup() && popup()->slides() ? popup()->slides()->current() : nullptr; }
    template <class S>
    S* slideAs() const
    {
        // Null when the current slide is of another type, which makes this a check of the slide's
        // kind as well.
        return qobject_cast<S*>(slide());
    }
    // The page the open combo choice shows.
    emenu::OptionsSlide* choicePage() const
    {
        auto* section = slideAs<emenu::EMenuV1OptionsPopupComboSectionSlide>();
        return section ? section->items()->choicePage() : nullptr;
    }

    bool tapWidget(QWidget* w)
    {
        // True means that the click was sent, not that the popup acted on it.
        if (!w || !w->isVisible()) return false;
        QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
        return true;
    }
    // A tap on the named chip or row inside the popup.
    bool tap(const QString& name)
    {
        auto* p = popup();
        if (!p) return false;
        // Several slides may hold a button of the same name; the first visible one gets the tap.
        for (auto* w : p->findChildren<QAbstractButton*>(name))
            if (w->isVisible()) return tapWidget(w);
        return false;
    }
    // Next and its pause; true once the popup moved.
    bool next()
    {
        auto* p = popup();
        if (!p) return false;
        // model is a reference, so the wait below sees live values, while the page numbers and the
        // open flag are copied before the press to compare against.
        const auto& model = p->session().model();
        const int page = model.pageIndex(), choicePage = model.choicePageIndex();
        const bool open = bool(model.openChoice());
        if (!tapWidget(p->footer()->nextButton())) return false;
        // Opening or closing a choice counts as a move too: finishing a choice's last page closes
        // it while the popup's own page stays the same. A press that moves nothing ends in false
        // when the wait runs out.
        return testutil::waitUntil([&] {
            return !Debouncer::isPending(QStringLiteral("onNext")) &&
                   (model.pageIndex() != page || model.choicePageIndex() != choicePage ||
                    bool(model.openChoice()) != open);
        });
    }
    bool previous()
    {
        auto* p = popup();
        if (!p || !tapWidget(p->footer()->previousButton())) return false;
        // Waits just for the pause to end. Unlike next(), true does not prove that a page changed,
        // so callers check the page themselves.
        return testutil::waitUntil([] { return !Debouncer::isPending(QStringLiteral("onPrevious")); });
    }
    // The last line the fake was sent (a one-line list for a new line).
    QJsonObject sentLine(const QByteArray& methodAndPath) const
    {
        // An empty object when no such request was sent, which reads as missing keys in the
        // caller.
        const auto r = lastTo(methodAndPath);
        if (!r) return {};
        const QJsonDocument doc = QJsonDocument::fromJson(r->body);
        return doc.isArray() ? doc.array().first().toObject() : doc.object();
    }
    static QList<std::pair<int, int>> modifiers(const QJsonObject& line)
    {
        // Pairs of modifierId and quantity in the order sent, unsorted, so comparisons depend on
        // that order.
        QList<std::pair<int, int>> out;
        for (const auto& m : line["modifierList"].toArray())
            out << std::pair{m.toObject()["modifierId"].toInt(), m.toObject()["quantity"].toInt()};
        return out;
    }

    // Holds no value while the popup is open. It starts out non-null, so a test may look at it
    // before opening one.
    std::shared_ptr<std::optional<bool>> added = std::make_shared<std::optional<bool>>();
};

}  // namespace emenutest
