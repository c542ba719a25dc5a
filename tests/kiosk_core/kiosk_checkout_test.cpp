/*
 * Checks the decisions and texts around a kiosk order's checkout: the next page, the message after
 * a validity answer, the summary rows and the text of a cart line. The functions under test take
 * plain values, orders or a store snapshot and return results to compare, so the tests share no
 * state and can run in any order. Small builders make the orders and promotions, with amounts
 * chosen to show formatting and which field a value is read from.
 */
#include <gtest/gtest.h>

#include "models/orvo/store_snapshot.h"
#include "services/kiosk/kiosk_checkout.h"

using namespace kioskcheckout;

namespace {

// One case of the routing table: the four inputs in the order checkoutRoute takes them, then the
// expected page.
struct RouteRow {
    const char* orderType;
    bool tracker;
    bool cash;
    bool card;
    Next next;
};

class CheckoutRouting : public ::testing::TestWithParam<RouteRow> {};

// The rows pin the order of the decisions. A "stay" order with the tracker on goes to
// TrackingNumber whatever the payment flags say; after that, no card means Cash, card with cash
// means Payment, and card alone means Tips.
TEST_P(CheckoutRouting, ByOrderTypeTrackerCashAndCard)
{
    const auto row = GetParam();
    EXPECT_EQ(checkoutRoute(QString::fromLatin1(row.orderType), row.tracker, row.cash, row.card), row.next);
}

INSTANTIATE_TEST_SUITE_P(Table, CheckoutRouting,
                         ::testing::Values(RouteRow{"stay", true, true, true, Next::TrackingNumber},
                                           RouteRow{"stay", true, false, false, Next::TrackingNumber},
                                           // a to-go order never asks for its table
                                           RouteRow{"to go", true, true, true, Next::Payment},
                                           RouteRow{"stay", false, true, true, Next::Payment},
                                           RouteRow{"stay", false, false, true, Next::Tips},
                                           RouteRow{"to go", false, false, true, Next::Tips},
                                           // no cards: cash, whatever the cash setting says
                                           RouteRow{"to go", false, true, false, Next::Cash},
                                           RouteRow{"to go", false, false, false, Next::Cash}));

// Three outcomes: no answer at all gives the fixed text, an answer without a reason or with an
// empty one gives no toast, and any other reason is shown word for word.
TEST(CheckoutToast, ReasonFixedTextOrNothing)
{
    EXPECT_EQ(checkoutToast(std::nullopt),
              QString("An error occurred during checkout. Please return to the start and place your order again."));
    OrderInvalidResponse valid;
    EXPECT_EQ(checkoutToast(valid), std::nullopt);
    valid.reason = QString();
    EXPECT_EQ(checkoutToast(valid), std::nullopt);
    OrderInvalidResponse invalid;
    invalid.reason = QStringLiteral("Item 7 is sold out");
    EXPECT_EQ(checkoutToast(invalid), QString("Item 7 is sold out"));
}

// The total is a fixed 1234.5, unrelated to the subtotal, so a summary that added up its rows
// would not match. It also makes the thousands separator visible.
Order orderWith(double subtotal, double discount, QList<OrderPromotionDetail> promotions, bool taxed)
{
    Order o;
    o.subtotalAmount = subtotal;
    o.totalDiscountAmount = discount;
    o.promotionList = promotions;
    // A taxed order gets both a tax entry and an amount; an untaxed one gets neither, and its
    // summary has no tax row.
    if (taxed) o.taxList << OrderTax{};
    o.totalTaxAmount = taxed ? 1.25 : 0;
    o.totalAmount = 1234.5;
    return o;
}
OrderPromotionDetail promotion(const char* name, double amount)
{
    OrderPromotionDetail p;
    p.name = QString::fromLatin1(name);
    p.amount = amount;
    return p;
}

// The discount row shows the total discount less the first promotion: 3.30 - 1.10 leaves $2.20,
// while 2.30 - 2.30 leaves nothing and the row is dropped.
TEST(CartSummary, RowsByDiscountPromotionAndTax)
{
    using R = SummaryRow;
    // In these rows the first flag is true where the text is a translation key and false where it
    // is a promotion's own name. The next flag marks amounts taken off, and the last one marks the
    // total.
    const R subtotal{"kiosk.viewOrder.subTotal", true, "$20.00"};
    const R total{"kiosk.viewOrder.total", true, "$1,234.50", false, true};
    // Plain order: subtotal and total.
    EXPECT_EQ(summaryRows(orderWith(20, 0, {}, false)), (QList<R>{subtotal, total}));
    // A discount beside the first promotion shows what is left of it; then the promotion; then tax.
    EXPECT_EQ(summaryRows(orderWith(20, 3.3, {promotion("Happy hour", 1.1)}, true)),
              (QList<R>{subtotal, R{"kiosk.viewOrder.discount", true, "$2.20", true},
                        R{"Happy hour", false, "$1.10", true}, R{"kiosk.viewOrder.tax", true, "$1.25"}, total}));
    // A discount equal to the promotion: no discount row, the promotion row stays.
    EXPECT_EQ(summaryRows(orderWith(20, 2.3, {promotion("Two for one", 2.3)}, false)),
              (QList<R>{subtotal, R{"Two for one", false, "$2.30", true}, total}));
}

TEST(CartSummary, CountsOnlyTheFirstSeat)
{
    Order o;
    EXPECT_EQ(itemCount(o), 0);
    EXPECT_FALSE(hasLines(o));
    o.seatList << OrderSeat{};
    // A seat without lines counts as an empty cart, just like an order without seats.
    EXPECT_FALSE(hasLines(o));
    OrderDetail a;
    a.quantity = 2;
    OrderDetail b;
    b.quantity = 3;
    o.seatList[0].detailsList = {a, b};
    // The second seat holds a line of quantity 2. Counting it would give 7 instead of 2 + 3 = 5.
    o.seatList << OrderSeat{};
    o.seatList[1].detailsList = {a};
    EXPECT_EQ(itemCount(o), 5);
    EXPECT_TRUE(hasLines(o));
}

TEST(CartLine, NameOptionsComboNoteAndPrices)
{
    StoreSnapshot::Parts parts;
    // Each name row is id, language id, text. The calls to cartLine below pass language 1, which
    // matches these rows.
    parts.menuItemNames = {{1, 1, "Ramen"}, {2, 1, "Gyoza"}};
    parts.variantNames = {{3, 1, "Large"}};
    // The brackets are there on purpose: the expected modifier text reads "Egg soft", without
    // them.
    parts.modifierItemNames = {{51, 1, "Egg (soft)"}, {52, 1, "Corn"}};
    const auto store = std::make_shared<const StoreSnapshot>(std::move(parts));
    OrderDetail line;
    line.menuItemID = 1;
    line.variantID = 3;
    line.subtotalAmount = 1234.5;
    line.note = QStringLiteral("no onions");
    OrderModifierDetail egg;
    egg.modifierItemID = 51;
    egg.quantity = 1;
    OrderModifierDetail corn;
    corn.modifierItemID = 52;
    corn.quantity = 3;
    line.modifierList = {egg, corn};
    OrderComboDetail one;
    one.menuItemID = 2;
    one.quantity = 1;
    // Same item as the entry above but with quantity 3. A quantity of 1 adds no suffix, while 3
    // appends "* 3", for modifiers as well as for combo items.
    OrderComboDetail three = one;
    three.quantity = 3;
    line.comboDetailsList = {one, three};
    // Both promotions are listed by name, but the zero amount of the second adds no entry to the
    // amounts.
    line.promotionList = {promotion("Lunch", 1.5), promotion("Member", 0)};

    const CartLineText t = cartLine(line, *store, 1);
    EXPECT_EQ(t.name, "Ramen (Large)");
    EXPECT_EQ(t.promotions, (QStringList{"Promo: Lunch", "Promo: Member"}));
    EXPECT_EQ(t.modifiers, "Egg soft, Corn* 3");
    EXPECT_EQ(t.combo, (QStringList{"Gyoza", "Gyoza* 3"}));
    EXPECT_EQ(t.note, "no onions");
    EXPECT_EQ(t.price, "$1,234.50");
    EXPECT_EQ(t.promotionAmounts, (QStringList{"- $1.50"}));

    // No variant, nothing chosen; a first promotion without an amount shows no amounts at all.
    OrderDetail plain;
    plain.menuItemID = 2;
    // The same two promotions in reverse order. With the zero amount first, even the 1.50 of the
    // second is not shown.
    plain.promotionList = {promotion("Member", 0), promotion("Lunch", 1.5)};
    const CartLineText p = cartLine(plain, *store, 1);
    EXPECT_EQ(p.name, "Gyoza");
    EXPECT_EQ(p.modifiers, "");
    EXPECT_TRUE(p.combo.isEmpty());
    EXPECT_EQ(p.note, "");
    EXPECT_TRUE(p.promotionAmounts.isEmpty());
}

}  // namespace
