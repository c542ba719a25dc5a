#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QLabel>
#include <QUrlQuery>

#include "kiosk_fixture.h"
#include "models/orvo/data/data.h"
#include "providers/selected_order_items.h"
#include "route_config/portrait_kiosk_config/portrait_kiosk_router.h"
#include "services/orvo/store_snapshot_provider.h"
#include "ui/general/portrait_kiosk/pages/combo_options_page/combo_item_options_page.h"
#include "ui/general/portrait_kiosk/pages/options_page/kiosk_modifications_page.h"
#include "ui/general/portrait_kiosk/pages/options_page/option_view.h"
#include "ui/general/portrait_kiosk/widgets/kiosk_option_tile.h"
#include "ui/shared_widgets/buttons.h"
#include "ui/shared_widgets/status_alerts.h"

using namespace kiosktest;

namespace {

// A combo item (200) that is multi-priced over variant group 8 and has two self-order groups:
// 50 (options, up to 2, the same option more than once) and 51 (requests, at least 1). Its
// section "Side" needs one of 300 (nothing more to choose) or 301 (sizes of its own).
const char* kOptions = R"({
  "menus": [{"id": 2, "active": true, "isForSelfOrder": true, "isUsingSchedule": false, "orderIndex": 1, "menuCategories": [
    {"menuID": 2, "menuCategoryID": 11, "orderIndex": 1, "items": [
      {"menuId": 2, "menuItemId": 200, "menuCategoryId": 11, "orderIndex": 0, "defaultPrice": 8, "multiPrice": true,
       "prices": [{"variantId": 1, "price": 8, "isActived": true, "isDefault": true},
                  {"variantId": 2, "price": 9.5, "isActived": true}]},
      {"menuId": 2, "menuItemId": 300, "menuCategoryId": 11, "orderIndex": 1, "defaultPrice": 2},
      {"menuId": 2, "menuItemId": 301, "menuCategoryId": 11, "orderIndex": 2, "defaultPrice": 2}]}]}],
  "menuCategories": [{"id": 11, "active": true, "isForSelfOrder": true, "nameList": [{"languageID": 1, "localName": "Mains"}]}],
  "menuItems": [
    {"id": 200, "active": true, "isForSelfOrder": true, "description": "Noodles with a side",
     "nameList": [{"languageID": 1, "localName": "Noodle Combo"}],
     "variantGroups": [{"menuItemID": 200, "variantGroupID": 8}],
     "modifierGroups": [{"menuItemID": 200, "modifierGroupID": 51}, {"menuItemID": 200, "modifierGroupID": 50}],
     "comboSections": [{"id": "s1", "sectionName": "Side", "minSelections": 1, "maxSelections": 2, "orderIndex": 0, "items": [
       {"sectionId": "s1", "menuItemId": 300, "price": 0, "orderIndex": 0},
       {"sectionId": "s1", "menuItemId": 301, "price": 1.5, "orderIndex": 1,
        "prices": [{"variantId": 5, "variantName": "Large", "price": 1, "orderIndex": 0, "enabled": true}]}]}]},
    {"id": 300, "active": true, "isForSelfOrder": true, "nameList": [{"languageID": 1, "localName": "Salad"}]},
    {"id": 301, "active": true, "isForSelfOrder": true, "nameList": [{"languageID": 1, "localName": "Fries"}]}
  ],
  "variantGroups": [{"id": 8, "orderIndex": 0, "nameList": [{"languageID": 1, "fullName": "Size"}], "variantList": [
    {"id": 1, "nameList": [{"languageID": 1, "fullName": "Regular"}]},
    {"id": 2, "nameList": [{"languageID": 1, "fullName": "Large"}]}]}],
  "modificationGroups": [
    {"id": 50, "isSelfOrder": true, "type": "1", "minSelections": 0, "maxSelections": 2, "allowSameOption": true, "orderIndex": 1,
     "nameList": [{"languageID": 1, "localName": "Toppings"}],
     "modifierItems": [{"id": 501, "isSelfOrder": true, "orderIndex": 0, "price": 0.5, "nameList": [{"languageID": 1, "localName": "Egg"}]},
                       {"id": 502, "isSelfOrder": false, "orderIndex": 1, "price": 1, "nameList": [{"languageID": 1, "localName": "Hidden"}]}]},
    {"id": 51, "isSelfOrder": true, "type": "0", "minSelections": 1, "maxSelections": 1, "orderIndex": 2,
     "nameList": [{"languageID": 1, "localName": "Spice"}],
     "modifierItems": [{"id": 511, "isSelfOrder": true, "orderIndex": 0, "price": 0, "nameList": [{"languageID": 1, "localName": "Mild"}]}]}
  ]
})";

QJsonObject orderWithLine(QJsonObject line)
{
    QJsonObject order = orderJson("o-1");
    order["seatList"] = QJsonArray{QJsonObject{{"seat", 0}, {"detailsList", QJsonArray{line}}}};
    return order;
}

QJsonObject baseLine(QJsonObject extra = {})
{
    QJsonObject line{{"id", "d1"}, {"menuItemID", 200}, {"quantity", 1}, {"subtotalAmount", 8.0}};
    for (auto it = extra.begin(); it != extra.end(); ++it) line[it.key()] = it.value();
    return line;
}

class Options : public KioskTest {
protected:
    void SetUp() override
    {
        KioskTest::SetUp();
        const QJsonObject parts = QJsonDocument::fromJson(kOptions).object();
        for (auto it = parts.begin(); it != parts.end(); ++it) config[it.key()] = it.value();
        applyConfig();
        openKiosk();
        route("POST /api/order", json(orderJson("o-1")));
        ASSERT_TRUE(click(QStringLiteral("KioskHomePageStart")));
        ASSERT_TRUE(waitForRoute(QStringLiteral("/menu")));
        route("POST /v3/details", json(orderWithLine(baseLine())));
        route("POST /api/details/variant", json(orderWithLine(baseLine({{"variantID", 1}}))));
        auto* tile = waitFor<QWidget>(QStringLiteral("KioskMenuPageItemWidget-200"));
        ASSERT_NE(tile, nullptr);
        QTest::mouseClick(tile, Qt::LeftButton, {}, QPoint(tile->width() / 2, tile->height() / 3));
        ASSERT_TRUE(waitForRoute(QStringLiteral("/options")));
        options = waitFor<OptionView>(QStringLiteral("OptionView"));
        ASSERT_NE(options, nullptr);
    }
    QString mainText() { return waitFor<Button>(QStringLiteral("OptionViewMain"))->options().label; }
    void serverLine(QJsonObject line)
    {
        // The next answer about the line, whatever is asked.
        for (const char* r : {"POST /api/modifier/toggle", "POST /api/modifier/quantity", "DELETE /api/modifier",
                              "POST /api/combodetail", "DELETE /api/combodetail", "POST /api/combodetail/variant",
                              "POST /api/details/variant", "POST /api/details/quantity"})
            route(r, json(orderWithLine(line)));
    }
    OptionView* options = nullptr;
};

TEST_F(Options, BackOnTheFirstStepDropsTheNewLine)
{
    route("DELETE /api/details", json(orderJson("o-1")));
    ASSERT_TRUE(click(QStringLiteral("OptionViewBack")));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/menu")));
    ASSERT_TRUE(testutil::waitUntil([&] { return requestsTo("DELETE /api/details") == 1; }));
}

}  // namespace
