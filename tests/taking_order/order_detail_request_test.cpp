#include <gtest/gtest.h>

#include "models/general/menu/menu_item.h"
#include "models/general/menu/menu_item_links.h"
#include "models/general/menu/modifier_group.h"
#include "models/temporary/menu_menu_item_price.h"
#include "platform/provider/provider.h"
#include "providers/order_detail_request.h"

namespace {

ModifierItem option(int id, double price, bool isDefault, bool isMandatory)
{
    ModifierItem m;
    m.id = id;
    m.price = price;
    m.isDefault = isDefault;
    m.isMandatory = isMandatory;
    return m;
}

MenuItemModifierGroupPtr groupLink(QList<ModifierItem> options)
{
    auto link = std::make_shared<MenuItemModifierGroup>();
    if (!options.isEmpty()) {
        ModifierGroup g;
        g.modifierItems = options;
        link->modifierGroup = g;
    }
    return link;
}

OrderModifierDetail modifierDetail(int itemId, int groupId, int quantity, double total, double subtotal,
                                   std::optional<int> orderIndex = std::nullopt)
{
    OrderModifierDetail m;
    m.modifierItemID = itemId;
    m.modifierGroupID = groupId;
    m.quantity = quantity;
    m.totalAmount = total;
    m.subtotalAmount = subtotal;
    m.orderIndex = orderIndex;
    return m;
}

struct Row {
    int id;
    int quantity;
    std::optional<double> total;
    std::optional<int> index;
};

QList<Row> rowsOf(const QList<OrderDetailReqBodyModifier>& rows)
{
    QList<Row> out;
    for (const auto& r : rows) out.append({r.modifierId, r.quantity, r.total, r.orderIndex});
    return out;
}

bool operator==(const Row& a, const Row& b)
{
    return a.id == b.id && a.quantity == b.quantity && a.total == b.total && a.index == b.index;
}
void PrintTo(const Row& r, std::ostream* os)
{
    *os << "{" << r.id << " x" << r.quantity << " total " << r.total.value_or(-1) << " idx " << r.index.value_or(-1)
        << "}";
}

class OrderDetailRequestTest : public ::testing::Test {
protected:
    ProviderContainer window;
    NotifierHandle<OrderDetailRequest> request = window.notifier(orderDetailRequestProvider);
    OrderDetailReqBody body() { return *window.read(orderDetailRequestProvider); }
};

}  // namespace

TEST_F(OrderDetailRequestTest, NewItemTakesItsDefaults)
{
    MenuItem item;
    item.id = 40;
    item.defaultPrice = 7.5;
    item.modifierGroups = {
        groupLink({option(1, 0.5, true, false), option(2, 1.0, false, true), option(3, 2.0, false, false)}),
        groupLink({}),  // a link without a group
        groupLink({option(4, 0.25, true, true)}),
    };
    struct Case {
        const char* name;
        std::optional<QList<MenuMenuItemPricePtr>> prices;
        std::optional<double> base;
        std::optional<int> variant;
    };
    auto price = [](int variant, double p, bool isDefault) {
        auto row = std::make_shared<MenuMenuItemPrice>();
        row->variantId = variant;
        row->price = p;
        row->isDefault = isDefault;
        return row;
    };
    const Case cases[] = {
        {"no prices in the menu book: the item's price, no variant", std::nullopt, 7.5, std::nullopt},
        {"the default variant's price", QList<MenuMenuItemPricePtr>{price(8, 6.0, false), price(9, 9.0, true)}, 9.0, 9},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        request->setReqBodyWithoutOrderDetail(3, item, c.prices, 0.8);
        const OrderDetailReqBody b = body();
        EXPECT_EQ(b.menuId, 3);
        EXPECT_EQ(b.menuItemId, 40);
        EXPECT_EQ(b.variantId, c.variant);
        EXPECT_EQ(b.basePrice, c.base);
        EXPECT_EQ(b.weight, 0.8);
        EXPECT_EQ(b.quantity, 1);
        EXPECT_EQ(b.seat, 0);
        EXPECT_EQ(rowsOf(b.modifierList), (QList<Row>{{1, 1, 0.5, 0}, {2, 1, 1.0, 1}, {4, 1, 0.25, 0}}))
            << "default or mandatory options; indexes restart per group";
        EXPECT_DOUBLE_EQ(b.total, *c.base + 1.75);
    }
}

TEST_F(OrderDetailRequestTest, EditingALineGroupedOrSpreadOut)
{
    const QList<OrderModifierDetail> modifiers = {
        modifierDetail(11, 1, 3, 3.0, 2.7, 2),
        modifierDetail(12, 2, 0, 0.6, 0.5),
        modifierDetail(13, 1, 1, 0.4, 0.4, 1),
    };
    EXPECT_EQ(rowsOf(OrderDetailRequest::buildModifiers(modifiers, true)),
              (QList<Row>{{11, 3, 3.0, std::nullopt}, {12, 0, 0.6, std::nullopt}, {13, 1, 0.4, std::nullopt}}));
    EXPECT_EQ(rowsOf(OrderDetailRequest::buildModifiers(modifiers, false)),
              (QList<Row>{{13, 1, 0.4, 0}, {11, 1, 1.0, 1}, {11, 1, 1.0, 2}, {11, 1, 1.0, 3}, {12, 1, 0.6, 0}}))
        << "groups in first-seen order, sorted by index; quantity 0 still one row with the whole total";

    OrderComboDetail drink;
    drink.comboSectionID = "S2";
    drink.menuItemID = 70;
    drink.price = 1.5;
    drink.orderIndex = 4;
    drink.quantity = 1;
    drink.modifierList = {modifierDetail(21, 5, 2, 0.8, 0.6)};
    OrderComboDetail side = drink;
    side.comboSectionID = "S1";
    side.menuItemID = 71;
    side.orderIndex = 9;
    OrderComboDetail side2 = side;
    side2.menuItemID = 72;
    side2.orderIndex = 3;

    OrderDetail line;
    line.quantity = 2;
    line.variantID = 6;
    line.note = "well done";
    line.price = 12;
    line.subtotalAmount = 27.4;
    line.modifierList = modifiers;
    line.comboDetailsList = {drink, side, side2};

    request->setReqBodyWithOrderDetail(line);
    OrderDetailReqBody grouped = body();
    EXPECT_EQ(grouped.basePrice, 12.0);
    EXPECT_EQ(grouped.total, 27.4);
    EXPECT_EQ(grouped.note, "well done");
    EXPECT_EQ(grouped.variantId, 6);
    ASSERT_EQ(grouped.comboDetailsList.size(), 3);
    EXPECT_EQ(grouped.comboDetailsList[0].priceOverride, 1.5);
    EXPECT_EQ(grouped.comboDetailsList[0].basePrice, 1.5);
    EXPECT_EQ(grouped.comboDetailsList[0].orderIndex, std::nullopt);
    EXPECT_EQ(rowsOf(grouped.comboDetailsList[0].modifierList), (QList<Row>{{21, 2, 0.6, std::nullopt}}))
        << "a combo part's modifiers carry their subtotals";
    EXPECT_EQ(rowsOf(grouped.modifierList).first(), (Row{11, 3, 3.0, std::nullopt})) << "the line's carry totals";

    request->setReqBodyWithOrderDetail(line, false);
    const OrderDetailReqBody spread = body();
    QList<std::pair<int, std::optional<int>>> parts;
    for (const auto& p : spread.comboDetailsList) parts.append({p.menuItemId, p.orderIndex});
    EXPECT_EQ(parts, (QList<std::pair<int, std::optional<int>>>{{70, 0}, {72, 0}, {71, 1}}));
    EXPECT_EQ(rowsOf(spread.comboDetailsList[0].modifierList), (QList<Row>{{21, 1, 0.4, 0}, {21, 1, 0.4, 1}}));
}
