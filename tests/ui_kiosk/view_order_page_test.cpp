/*
 * Walks a guest from the cart to payment and checks the pages, the requests they send and the
 * routes they open. The Cart fixture loads a small menu and opens the cart on an order from the
 * fake server; the fixtures for order type, table number, promotion codes, tips and payment build
 * on it. Store settings are applied before the window opens, and a server answer is routed before
 * the action that asks for it. Steps that run after a delay are moved on with advance, using the
 * page's own constants, and results that arrive later are polled for.
 */
#include <gtest/gtest.h>

#include <optional>

#include <QInputMethodQueryEvent>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QMovie>
#include <QUrlQuery>

#include "../ui/failed_requests.h"
#include "kiosk_fixture.h"
#include "providers/selected_order_items.h"
#include "services/http/api_service/api_service.h"
#include "services/http/api_service/order_api/order_api.h"
#include "services/http/api_service/promotion_api/promotion_code_available.h"
#include "support/event_loop_idle.h"
#include "support/short_time_out.h"
#include "ui/general/portrait_kiosk/pages/payment_page/kiosk_payment_page.h"
#include "ui/general/portrait_kiosk/pages/qr_code_payment_page/kiosk_qr_code_payment_page.h"
#include "ui/general/portrait_kiosk/pages/table_number_page/kiosk_table_number_page.h"
#include "ui/general/portrait_kiosk/pages/tip_input_page/kiosk_tip_input_page.h"
#include "ui/general/portrait_kiosk/pages/view_order_page/kiosk_view_order_page.h"
#include "ui/general/portrait_kiosk/widgets/kiosk_ad_strips.h"
#include "ui/general/portrait_kiosk/widgets/kiosk_choice_card.h"
#include "ui/general/portrait_kiosk/widgets/kiosk_text_input.h"
#include "ui/general/portrait_kiosk/widgets/portrait_kiosk_routes.h"
#include "ui/kit/failure_notice.h"
#include "ui/shared_widgets/buttons.h"
#include "ui/shared_widgets/input/number_keys.h"
#include "utils/log_service.h"

using namespace kiosktest;

namespace {

// Ramen (one price) and a multi-priced bowl, with a size, two toppings and a side.
const char* kCart = R"json({
  "menus": [{"id": 2, "active": true, "isForSelfOrder": true, "isUsingSchedule": false, "orderIndex": 1, "menuCategories": [
    {"menuID": 2, "menuCategoryID": 11, "orderIndex": 1, "items": [
      {"menuId": 2, "menuItemId": 100, "menuCategoryId": 11, "orderIndex": 0, "defaultPrice": 9},
      {"menuId": 2, "menuItemId": 101, "menuCategoryId": 11, "orderIndex": 1, "defaultPrice": 12, "multiPrice": true,
       "prices": [{"variantId": 3, "price": 12, "isActived": true, "isDefault": true}]},
      {"menuId": 2, "menuItemId": 102, "menuCategoryId": 11, "orderIndex": 2, "defaultPrice": 2}]}]}],
  "menuCategories": [{"id": 11, "active": true, "isForSelfOrder": true, "nameList": [{"languageID": 1, "localName": "Mains"}]}],
  "menuItems": [
    {"id": 100, "active": true, "isForSelfOrder": true, "nameList": [{"languageID": 1, "localName": "Shoyu Ramen"}]},
    {"id": 101, "active": true, "isForSelfOrder": true, "nameList": [{"languageID": 1, "localName": "Poke Bowl"}],
     "variantGroups": [{"menuItemID": 101, "variantGroupID": 8}]},
    {"id": 102, "active": true, "isForSelfOrder": true, "nameList": [{"languageID": 1, "localName": "Gyoza"}]}],
  "variantGroups": [{"id": 8, "orderIndex": 0, "nameList": [{"languageID": 1, "fullName": "Size"}], "variantList": [
    {"id": 3, "nameList": [{"languageID": 1, "fullName": "Large"}]}]}],
  "modificationGroups": [{"id": 50, "isSelfOrder": true, "type": "1", "nameList": [{"languageID": 1, "localName": "Toppings"}],
    "modifierItems": [{"id": 501, "isSelfOrder": true, "nameList": [{"languageID": 1, "localName": "Egg (soft)"}]},
                      {"id": 502, "isSelfOrder": true, "nameList": [{"languageID": 1, "localName": "Corn"}]}]}]
})json";

// The subtotal follows the quantity at 9 each, so ramen(2) carries 18.0, like the line a server
// sends back after one more was added.
QJsonObject ramen(int quantity = 1)
{
    return QJsonObject{{"id", "d1"},
                       {"menuID", 2},
                       {"menuItemID", 100},
                       {"quantity", quantity},
                       {"subtotalAmount", 9.0 * quantity},
                       {"addedTime", "2026-03-01T12:30:00"}};
}
// Fills the optional parts of a row: a variant, a note, a promotion, two modifiers and a combo
// item. The subtotal does not follow from the menu's price; 1234.5 is there to show the thousands
// separator and the second decimal.
QJsonObject bowl()
{
    return QJsonObject{
        {"id", "d2"},
        {"menuID", 2},
        {"menuItemID", 101},
        {"variantID", 3},
        {"quantity", 2},
        {"subtotalAmount", 1234.5},
        {"note", "no onions"},
        {"addedTime", "2026-03-01T12:31:00"},
        {"promotionList", QJsonArray{QJsonObject{{"name", "Lunch"}, {"amount", 1.5}}}},
        {"modifierList", QJsonArray{QJsonObject{{"modifierItemID", 501}, {"modifierGroupID", 50}, {"quantity", 1}},
                                    QJsonObject{{"modifierItemID", 502}, {"modifierGroupID", 50}, {"quantity", 3}}}},
        {"comboDetailsList", QJsonArray{QJsonObject{{"id", "c1"}, {"menuItemID", 102}, {"quantity", 3}}}}};
}
// The id is fixed to "o-1", which the routes that read the order back by its path rely on. An
// empty list of lines gives an order with nothing in it, and extra adds fields to the order
// itself.
QJsonObject cartOrder(QJsonArray lines, QJsonObject extra = {})
{
    return orderJson("o-1", "open", extra).lines(lines);
}

// Opens the cart and reads or taps what it shows. The helpers come in two sets: a cart row answers
// for its texts and parts itself, while other widgets are searched for child labels and buttons.
// The static type of the pointer picks the set, so a row passed as a plain QWidget pointer would
// go through the child search.
class Cart : public KioskTest {
protected:
    void SetUp() override
    {
        KioskTest::SetUp();
        const QJsonObject parts = QJsonDocument::fromJson(kCart).object();
        // Copies the menu key by key, which replaces keys of the same name and keeps the rest of
        // the configuration, such as selfOrderSetting.
        for (auto it = parts.begin(); it != parts.end(); ++it) config[it.key()] = it.value();
        applyConfig();
    }
    // The kiosk on the cart of an order that the server created with these lines.
    KioskViewOrderPage* openCart(QJsonObject order)
    {
        route("POST /api/order", json(order));
        openKiosk();
        EXPECT_TRUE(click(QStringLiteral("KioskHomePageStart")));
        EXPECT_TRUE(waitForRoute(QStringLiteral("/menu")));
        EXPECT_TRUE(click(QStringLiteral("KioskMenuPageViewOrder")));
        EXPECT_TRUE(waitForRoute(QStringLiteral("/view-order")));
        settle();
        return page<KioskViewOrderPage>();
    }
    using Part = KioskViewOrderPageDetail::Part;
    static Part partNamed(const QString& name)
    {
        static const QMap<QString, Part> parts{{QStringLiteral("KioskViewOrderPageDetailMinus"), Part::Minus},
                                               {QStringLiteral("KioskViewOrderPageDetailPlus"), Part::Plus},
                                               {QStringLiteral("KioskViewOrderPageDetailEdit"), Part::Edit},
                                               {QStringLiteral("KioskViewOrderPageDetailComment"), Part::Comment},
                                               {QStringLiteral("KioskViewOrderPageDetailDelete"), Part::Delete}};
        // A name that is not in the table gives Part::Quantity, so a new control needs an entry
        // here before the helpers can tell it apart.
        return parts.value(name, Part::Quantity);
    }
    QString text(KioskViewOrderPageDetail* in, const QString& name)
    {
        const QStringList shown = in->texts(name);
        return shown.isEmpty() ? QStringLiteral("<none>") : shown.first();
    }
    QStringList texts(KioskViewOrderPageDetail* in, const QString& name) { return in->texts(name); }
    // A button counts as enabled when it has an action to run. One that is not found gives false
    // too, so a false result does not prove that the button is there.
    bool enabled(QWidget* in, const QString& name)
    {
        auto* button = in->findChild<Button*>(name);
        return button && bool(button->options().action);
    }
    void press(QWidget* in, const QString& name)
    {
        auto* button = in->findChild<Button*>(name);
        ASSERT_NE(button, nullptr) << name.toStdString();
        QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
    }
    QString text(QWidget* in, const QString& name)
    {
        auto* label = in->findChild<QLabel*>(name);
        return label ? label->text() : QStringLiteral("<none>");
    }
    QStringList texts(QWidget* in, const QString& name)
    {
        QStringList out;
        // The labels keep the order in which findChildren gives them. The summary test compares
        // names and amounts as two lists and relies on both having the same order.
        for (auto* label : in->findChildren<QLabel*>(name)) out << label->text();
        return out;
    }
    bool enabled(KioskViewOrderPageDetail* in, const QString& name) { return in->partEnabled(partNamed(name)); }
    // The row gives an empty rectangle for a control it does not show.
    bool hasPart(KioskViewOrderPageDetail* in, const QString& name) { return !in->partRect(partNamed(name)).isEmpty(); }
    // A tap in the middle of the row's control.
    void press(KioskViewOrderPageDetail* in, const QString& name)
    {
        // The rectangle is in the row's own coordinates, because the click goes to the row and not
        // to a child widget.
        const QRect at = in->partRect(partNamed(name));
        ASSERT_FALSE(at.isEmpty()) << name.toStdString();
        QTest::mouseClick(in, Qt::LeftButton, {}, at.center());
    }
};

// The heading stands whole above the list at the kiosk's screen, with its 30 of room above and
// below: its text fits its label, and nothing of it reaches the strip above or the list below.
TEST_F(Cart, TheHeadingIsShownWholeWithRoomAboveAndBelow)
{
    KioskViewOrderPage* cart = openCart(cartOrder({ramen(), bowl()}, {}));
    ASSERT_NE(cart, nullptr);
    auto* heading = waitFor<QLabel>(QStringLiteral("KioskViewOrderPageHeading"));
    auto* list = waitFor(QStringLiteral("KioskViewOrderPageDetailList"));
    auto* strip = cart->findChild<TopAd*>();
    ASSERT_TRUE(heading && list && strip);
    const QFontMetrics metrics(heading->font());
    // A line of text is as high as its font's metrics say, so a lower label would cut it off. The
    // next check does the same for the width.
    EXPECT_GE(heading->contentsRect().height(), metrics.height());
    EXPECT_LE(metrics.horizontalAdvance(heading->text()), heading->contentsRect().width());
    const QRect box = heading->geometry();
    // QRect::bottom is the last row inside the rectangle, hence the + 1. A strip covering rows 0
    // to 99 has a bottom of 99, and a heading that starts at 130 has 130 - 100 = 30 of room.
    EXPECT_GE(box.top() - (strip->geometry().bottom() + 1), kit::h(30));
    EXPECT_GE(list->geometry().top() - (box.bottom() + 1), kit::h(30));
    screenshot(QStringLiteral("kiosk_view_order_heading"));
}

TEST_F(Cart, RowsAndSummary)
{
    // The numbers belong together: 9.00 + 1234.50 = 1243.50 as the subtotal, and 1243.50 - 3.70 +
    // 12.40 = 1252.20 as the total. The discount of 3.70 includes the 1.50 of the order's
    // promotion.
    QJsonObject extra{{"subtotalAmount", 1243.5},
                      {"totalDiscountAmount", 3.7},
                      {"totalTaxAmount", 12.4},
                      {"totalAmount", 1252.2},
                      {"taxList", QJsonArray{QJsonObject{{"name", "VAT"}}}},
                      {"promotionList", QJsonArray{QJsonObject{{"name", "Happy hour"}, {"amount", 1.5}}}}};
    auto* cart = openCart(cartOrder({ramen(), bowl()}, extra));
    ASSERT_NE(cart, nullptr);
    EXPECT_EQ(waitFor<QLabel>(QStringLiteral("KioskViewOrderPageHeading"))->text(), "Review Your Order");
    // Must hold before the rows are taken by index below.
    ASSERT_EQ(cart->details().size(), 2);

    auto* first = cart->details()[0];
    EXPECT_EQ(text(first, "KioskViewOrderPageDetailName"), "Shoyu Ramen");
    EXPECT_EQ(text(first, "KioskViewOrderPageDetailPrice"), "$9.00");
    EXPECT_EQ(text(first, "KioskViewOrderPageDetailQuantity"), "1");
    EXPECT_FALSE(enabled(first, "KioskViewOrderPageDetailMinus"));  // quantity 1: only delete removes it
    EXPECT_TRUE(enabled(first, "KioskViewOrderPageDetailPlus"));
    EXPECT_EQ(text(first, "KioskViewOrderPageDetailNote"), "");
    EXPECT_TRUE(texts(first, "KioskViewOrderPageDetailModifiers").isEmpty());

    auto* second = cart->details()[1];
    // The variant's name follows the item's name in brackets.
    EXPECT_EQ(text(second, "KioskViewOrderPageDetailName"), "Poke Bowl (Large)");
    EXPECT_EQ(text(second, "KioskViewOrderPageDetailPromotion"), "Promo: Lunch");
    // Brackets inside a modifier's own name are dropped, so "Egg (soft)" reads "Egg soft". A count
    // is added only above one: one egg has none, three corn give "Corn* 3".
    EXPECT_EQ(text(second, "KioskViewOrderPageDetailModifiers"), "Egg soft, Corn* 3");
    EXPECT_EQ(text(second, "KioskViewOrderPageDetailCombo"), "Gyoza* 3");
    EXPECT_EQ(text(second, "KioskViewOrderPageDetailNote"), "no onions");
    EXPECT_EQ(text(second, "KioskViewOrderPageDetailPrice"), "$1,234.50");
    EXPECT_EQ(text(second, "KioskViewOrderPageDetailPromotionAmount"), "- $1.50");
    EXPECT_TRUE(enabled(second, "KioskViewOrderPageDetailMinus"));
    EXPECT_TRUE(hasPart(second, "KioskViewOrderPageDetailComment"));

    auto* bottom = cart->bottomPart();
    // Quantities are added up, not rows: 1 ramen and 2 bowls make 3. The three gyoza inside the
    // combo do not count.
    EXPECT_EQ(text(bottom, "KioskViewOrderPageTotalItem"), "Total Items: 3");
    // The order's promotion has a row under its own name, while the tax row reads "Tax" although
    // the order's tax list names it "VAT".
    EXPECT_EQ(texts(bottom, "KioskViewOrderPageSummaryLabel"),
              (QStringList{"Subtotal", "Discount", "Happy hour", "Tax", "Total"}));
    // The promotion's part is taken out of the discount row so that it is not shown twice: 3.70 -
    // 1.50 = 2.20.
    EXPECT_EQ(texts(bottom, "KioskViewOrderPageSummaryAmount"),
              (QStringList{"$1,243.50", "$2.20", "$1.50", "$12.40", "$1,252.20"}));
    EXPECT_TRUE(enabled(bottom, "KioskViewOrderPageCheckOut"));
    screenshot(QStringLiteral("kiosk_cart"));

    // Back to the menu.
    press(bottom, "KioskViewOrderPageBack");
    EXPECT_TRUE(waitForRoute(QStringLiteral("/menu")));
}

TEST_F(Cart, QuantityAndDeleteGoThroughTheOrderService)
{
    auto* cart = openCart(cartOrder({ramen()}));
    ASSERT_NE(cart, nullptr);
    // The answer carries the line with a quantity of 2, and the row is expected to follow it once
    // it arrives.
    route("POST /api/details/quantity", json(cartOrder({ramen(2)})));
    press(cart->details()[0], "KioskViewOrderPageDetailPlus");
    ASSERT_TRUE(testutil::waitUntil([&] { return requestsTo("POST /api/details/quantity") == 1; }));
    EXPECT_TRUE(requestsOf("POST /api/details/quantity")[0].rawQuery.contains("quantity=2"));
    // The rows are fetched again on each try, because an answer replaces them. The check for an
    // empty list comes first, as indexing into one would crash the test.
    ASSERT_TRUE(testutil::waitUntil([&] {
        return !cart->details().isEmpty() && text(cart->details()[0], "KioskViewOrderPageDetailQuantity") == "2";
    }));
    // At a quantity of 2 there is one to take away, so minus works now.
    EXPECT_TRUE(enabled(cart->details()[0], "KioskViewOrderPageDetailMinus"));
    EXPECT_EQ(text(cart->bottomPart(), "KioskViewOrderPageTotalItem"), "Total Items: 2");

    // Delete asks first: "no" keeps the line.
    press(cart->details()[0], "KioskViewOrderPageDetailDelete");
    ASSERT_NE(waitForOverlay(QStringLiteral("KioskConfirmDialog")), nullptr);
    EXPECT_EQ(waitFor<QLabel>(QStringLiteral("KioskConfirmDialogMessage"))->text(),
              "Remove this item from your order?");
    ASSERT_TRUE(answer(QStringLiteral("KioskConfirmDialog"), QStringLiteral("KioskConfirmDialogNo")));
    // Gives a request sent by mistake the time to show up; without it, the count of 0 could be
    // read too early.
    settle();
    EXPECT_EQ(requestsTo("DELETE /api/details"), 0);

    // This answer has no lines left, which is what empties the cart below.
    route("DELETE /api/details", json(cartOrder({})));
    press(cart->details()[0], "KioskViewOrderPageDetailDelete");
    ASSERT_TRUE(answer(QStringLiteral("KioskConfirmDialog"), QStringLiteral("KioskConfirmDialogYes")));
    ASSERT_TRUE(testutil::waitUntil([&] { return requestsTo("DELETE /api/details") == 1; }));
    // The request names the line by its id, "d1".
    EXPECT_TRUE(requestsOf("DELETE /api/details")[0].body.contains("d1"));
    // The last line gone: nothing to check out.
    ASSERT_TRUE(testutil::waitUntil([&] { return cart->details().isEmpty(); }));
    EXPECT_EQ(text(cart->bottomPart(), "KioskViewOrderPageTotalItem"), "Total Items: 0");
    EXPECT_FALSE(enabled(cart->bottomPart(), "KioskViewOrderPageCheckOut"));
}

TEST_F(Cart, TheCommentIsTypedOnTheKioskKeyboardUpToEightyCharacters)
{
    auto* cart = openCart(cartOrder({bowl()}));
    ASSERT_NE(cart, nullptr);
    press(cart->details()[0], "KioskViewOrderPageDetailComment");
    auto* dialog = qobject_cast<KioskViewOrderPageDetailCommentDialog*>(
        waitForOverlay(QStringLiteral("KioskViewOrderPageDetailCommentDialog")));
    ASSERT_NE(dialog, nullptr);
    // The keyboard belongs to a frame inside the dialog, so its keys are looked for there and not
    // in the main window.
    auto* frame = dialog->findChild<DialogWithKeyboard*>();
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(frame->keyboardStrip()->isVisible());
    EXPECT_EQ(dialog->field()->text(), "no onions");
    EXPECT_EQ(waitFor<QLabel>(QStringLiteral("KioskViewOrderPageDetailCommentTitle"))->text(), "Add a Comment");
    screenshot(QStringLiteral("kiosk_cart_comment"));

    // With 78 characters in place there is room for two more: "a" and "b" are taken, and "c" would
    // be the 81st and is refused.
    dialog->field()->setText(QString(78, QLatin1Char('x')));
    for (const char* key : {"VirtualKeyboardKey-a", "VirtualKeyboardKey-b", "VirtualKeyboardKey-c"}) {
        auto* button = frame->findChild<QWidget*>(QString::fromLatin1(key));
        ASSERT_NE(button, nullptr);
        QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
    }
    EXPECT_EQ(dialog->field()->text(), QString(78, QLatin1Char('x')) + "ab");

    // The server's answer has the new note in it, since the row shows the line that comes back and
    // not the text typed in the dialog.
    QJsonObject noted = bowl();
    noted["note"] = QString(78, QLatin1Char('x')) + "ab";
    route("PATCH /v2/order/update/notes", json(cartOrder({noted})));
    ASSERT_TRUE(answer(QStringLiteral("KioskViewOrderPageDetailCommentDialog"),
                       QStringLiteral("KioskViewOrderPageDetailCommentConfirm")));
    ASSERT_TRUE(testutil::waitUntil([&] { return requestsTo("PATCH /v2/order/update/notes") == 1; }));
    const auto body = requestsOf("PATCH /v2/order/update/notes")[0].body;
    EXPECT_TRUE(body.contains(QByteArray(78, 'x') + "ab")) << body.toStdString();
    EXPECT_TRUE(body.contains("d2"));
    // The answer's line replaces the row (a new one, laid out) before the next tap.
    ASSERT_TRUE(testutil::waitUntil([&] {
        return !cart->details().isEmpty() &&
               text(cart->details()[0], "KioskViewOrderPageDetailNote") == noted["note"].toString() &&
               hasPart(cart->details()[0], "KioskViewOrderPageDetailComment");
    }));

    // Cancel stores nothing.
    press(cart->details()[0], "KioskViewOrderPageDetailComment");
    ASSERT_TRUE(answer(QStringLiteral("KioskViewOrderPageDetailCommentDialog"),
                       QStringLiteral("KioskViewOrderPageDetailCommentCancel")));
    // A wrong write would arrive during this pause. The count stays at the 1 that the confirmed
    // note left.
    settle();
    EXPECT_EQ(requestsTo("PATCH /v2/order/update/notes"), 1);
}

TEST_F(Cart, EditOpensTheOptionsOnlyForItemsWithChoices)
{
    auto* cart = openCart(cartOrder({ramen(), bowl()}));
    ASSERT_NE(cart, nullptr);
    // The ramen has no variants or modifiers in this menu, so there is nothing to choose and the
    // tap leaves the route as it is.
    press(cart->details()[0], "KioskViewOrderPageDetailEdit");
    settle();
    EXPECT_EQ(currentPath(), "/view-order");
    // The bowl's item belongs to the variant group "Size", so it has options to open.
    press(cart->details()[1], "KioskViewOrderPageDetailEdit");
    ASSERT_TRUE(waitForRoute(QStringLiteral("/options")));
    // The options page learns what is being edited from two providers: the line that was tapped,
    // d2, and its menu item, 101.
    const auto selected = window->container().read(selectedOrderDetailsProvider);
    ASSERT_EQ(selected.size(), 1);
    EXPECT_EQ(selected[0].id, "d2");
    EXPECT_EQ(window->container().read(selectedMenuItemProvider)->menuItemId, 101);
}

TEST_F(Cart, NoCommentButtonWhenTheStoreTurnsItOff)
{
    // toObject returns a copy, so the changed object has to be put back into config before
    // applyConfig; a change to the copy alone would have no effect.
    QJsonObject setting = config["selfOrderSetting"].toObject();
    setting["displayCommentButton"] = false;
    config["selfOrderSetting"] = setting;
    applyConfig();
    auto* cart = openCart(cartOrder({ramen(), bowl()}));
    ASSERT_NE(cart, nullptr);
    for (auto* row : cart->details()) EXPECT_FALSE(hasPart(row, "KioskViewOrderPageDetailComment"));
}

// ---- check-out ----

struct CheckoutCase {
    // Also used to make the test's name, so it must stay unique after the spaces and hyphens are
    // replaced.
    const char* name;
    const char* orderType;
    bool tracker;
    // Cash is a setting of the store and goes into the configuration, while cards are a setting of
    // the device and go into LocalStorage.
    bool acceptCash;
    bool acceptCard;
    // The route the guest must end on. "/cash-complete" is also what tells the test to expect a
    // hold request.
    const char* path;
};

// Each row of the table runs as a test of its own, with the set-up of Cart done again before it.
class CheckOut : public Cart, public ::testing::WithParamInterface<CheckoutCase> {};

TEST_P(CheckOut, RoutesByTheStoreAndTheDevice)
{
    const auto c = GetParam();
    QJsonObject setting = config["selfOrderSetting"].toObject();
    setting["tableTrackerMode"] = c.tracker;
    setting["acceptCashPmt"] = c.acceptCash;
    config["selfOrderSetting"] = setting;
    applyConfig();
    LocalStorage::setAcceptCreditCardPayment(c.acceptCard);
    QJsonObject order = cartOrder({ramen()});
    order["orderType"] = c.orderType;
    auto* cart = openCart(order);
    ASSERT_NE(cart, nullptr);
    // An empty 204 means the order can be checked out. A refusal comes as a body with a reason, as
    // in the test on a burst of taps.
    route("GET /api/order/is-valid", Answer::empty(204));
    // Holding and reading back the order belong to the cash road. They are routed for all cases,
    // so that a case that takes this road by mistake shows up in the count of holds.
    route("GET /api/order/hold", Answer::empty(200));
    route("GET /api/order/o-1", json(order));
    cart->bottomPart()->_checkOutClick();
    // A check-out tap takes effect only after a pause, so the clock is moved past it before the
    // route is waited for.
    advance(KioskViewOrderPageBottomPart::kCheckoutDebounceMs);
    EXPECT_TRUE(waitForRoute(QString::fromLatin1(c.path))) << c.name << " at " << currentPath().toStdString();
    EXPECT_EQ(requestsTo("GET /api/order/is-valid"), 1);
    // Only the cash settlement holds the order for the counter.
    EXPECT_EQ(requestsTo("GET /api/order/hold"), QLatin1String(c.path) == QLatin1String("/cash-complete") ? 1 : 0);
}

// The tracker only matters for an order that stays: the same store sends a to-go order straight on
// to payment. Where both cash and cards are accepted the guest chooses; with cards alone the
// choice is skipped for the tips, and with cash alone the order is settled at once.
INSTANTIATE_TEST_SUITE_P(Table, CheckOut,
                         ::testing::Values(CheckoutCase{"dine-in tracker", "stay", true, true, true,
                                                        "/tracking-number"},
                                           CheckoutCase{"to go with tracker", "to go", true, true, true, "/payment"},
                                           CheckoutCase{"cash and card", "stay", false, true, true, "/payment"},
                                           CheckoutCase{"card only", "to go", false, false, true, "/tips"},
                                           CheckoutCase{"no card", "to go", false, true, false, "/cash-complete"}),
                         [](const auto& info) {
                             // Test names may not contain spaces or hyphens, so "dine-in tracker"
                             // becomes "dinein_tracker".
                             QString name = QString::fromLatin1(info.param.name);
                             name.replace(QLatin1Char(' '), QLatin1Char('_')).remove(QLatin1Char('-'));
                             return name.toStdString();
                         });

TEST_F(Cart, ABurstOfCheckOutTapsChecksOnceAndAFailedCheckStays)
{
    auto* cart = openCart(cartOrder({ramen()}));
    ASSERT_NE(cart, nullptr);
    route("GET /api/order/is-valid", json(QJsonObject{{"reason", "Shoyu Ramen is sold out"}}));
    // Five taps, 100 apart, send nothing while they go on; a single check follows once the pause
    // after them has passed.
    for (int i = 0; i < 5; ++i) {
        press(cart->bottomPart(), "KioskViewOrderPageCheckOut");
        advance(100);
    }
    EXPECT_EQ(requestsTo("GET /api/order/is-valid"), 0);
    advance(KioskViewOrderPageBottomPart::kCheckoutDebounceMs);
    ASSERT_TRUE(testutil::waitUntil([&] { return requestsTo("GET /api/order/is-valid") == 1; }));
    ASSERT_TRUE(testutil::waitUntil([&] { return lastToast() == "Shoyu Ramen is sold out"; }));
    EXPECT_EQ(currentPath(), "/view-order");

    // This failure has no reason to show, so the page falls back to its general message. That the
    // count reaches 2 also proves that the first refusal left the button working.
    route("GET /api/order/is-valid", Answer::empty(500));
    press(cart->bottomPart(), "KioskViewOrderPageCheckOut");
    advance(KioskViewOrderPageBottomPart::kCheckoutDebounceMs);
    ASSERT_TRUE(testutil::waitUntil([&] { return requestsTo("GET /api/order/is-valid") == 2; }));
    EXPECT_TRUE(testutil::waitUntil([&] {
        return lastToast() ==
               "An error occurred during checkout. Please return to the start and place your order again.";
    }));
    EXPECT_EQ(currentPath(), "/view-order");
}

}  // namespace

namespace {

// ---- stay or to go, table number ----

class StayTogo : public Cart {
protected:
    // Does not go through openCart, because with showStayToGo the start button leads to the choice
    // page and not to the menu. With rewards on, the choice is followed by the membership page.
    void showStayToGo(bool rewards)
    {
        QJsonObject setting = config["selfOrderSetting"].toObject();
        setting["showStayToGo"] = true;
        setting["enableRewards"] = rewards;
        config["selfOrderSetting"] = setting;
        applyConfig();
        // The order begins with no lines, as nothing has been picked at this point.
        route("POST /api/order", json(cartOrder({})));
        openKiosk();
        ASSERT_TRUE(click(QStringLiteral("KioskHomePageStart")));
        ASSERT_TRUE(waitForRoute(QStringLiteral("/stay-togo")));
    }
};

TEST_F(StayTogo, AChoiceCreatesTheOrderOfItsType)
{
    showStayToGo(false);
    EXPECT_EQ(waitFor<QLabel>(QStringLiteral("KioskStayTogoPageWelcome"))->text(), "Welcome!");
    EXPECT_EQ(waitFor<QAbstractButton>(QStringLiteral("KioskStayTogoPageToGo"))->text(), "To Go");
    EXPECT_EQ(waitFor<QAbstractButton>(QStringLiteral("KioskStayTogoPageStay"))->text(), "Eat In");
    screenshot(QStringLiteral("kiosk_stay_togo"));
    ASSERT_TRUE(click(QStringLiteral("KioskStayTogoPageStay")));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/menu")));
    const auto created = requestsOf("POST /api/order");
    ASSERT_EQ(created.size(), 1);
    // The query is parsed, so the check does not depend on the order of its parameters.
    const QUrlQuery query(QString::fromUtf8(created[0].rawQuery));
    // The button reads "Eat In", while the server is told "stay".
    EXPECT_EQ(query.queryItemValue(QStringLiteral("order_type")), "stay") << created[0].target().toStdString();
    EXPECT_EQ(query.queryItemValue(QStringLiteral("guests")), "1");
}

TEST_F(StayTogo, WithRewardsTheMembershipPageCreatesItAndBackGoesHome)
{
    showStayToGo(true);
    ASSERT_TRUE(click(QStringLiteral("KioskStayTogoPageToGo")));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/membership")));
    // With rewards on, the choice is only remembered: no order exists until the membership page is
    // done, so going back leaves none behind on the server.
    EXPECT_EQ(requestsTo("POST /api/order"), 0);
    window->router().pop();
    ASSERT_TRUE(waitForRoute(QStringLiteral("/stay-togo")));
    ASSERT_TRUE(click(QStringLiteral("KioskStayTogoPageBack")));
    EXPECT_TRUE(waitForRoute(QStringLiteral("/home")));
}

class TableNumber : public Cart {
protected:
    // Both conditions for the table number page are needed: the store's tracker mode and an order
    // that stays.
    KioskTableNumberPage* openTableNumber()
    {
        QJsonObject setting = config["selfOrderSetting"].toObject();
        setting["tableTrackerMode"] = true;
        config["selfOrderSetting"] = setting;
        applyConfig();
        QJsonObject order = cartOrder({ramen()});
        order["orderType"] = "stay";
        auto* cart = openCart(order);
        EXPECT_NE(cart, nullptr);
        // A function that returns a pointer cannot use the ASSERT macros, so it leaves by hand
        // before the null cart would be used.
        if (!cart) return nullptr;
        route("GET /api/order/is-valid", Answer::empty(204));
        cart->bottomPart()->_checkOutClick();
        advance(KioskViewOrderPageBottomPart::kCheckoutDebounceMs);
        EXPECT_TRUE(waitForRoute(QStringLiteral("/tracking-number")));
        return page<KioskTableNumberPage>();
    }
    // Presses one key for each character, with "<" standing for backspace: "<<9" removes two
    // digits and types a 9.
    void keys(KioskTableNumberPage* p, const QString& digits)
    {
        for (const QChar c : digits)
            p->onKey(c == QLatin1Char('<') ? VirtualNumberKey::action(VirtualNumberKeyAction::backspace)
                                           : VirtualNumberKey::digit(QString(c)));
    }
};

TEST_F(TableNumber, FiveDigitsAtMostThenStoredAndOnToPayment)
{
    auto* p = openTableNumber();
    ASSERT_NE(p, nullptr);
    keys(p, QStringLiteral("<"));  // nothing to take back
    EXPECT_EQ(p->number(), "");
    // Six digits are typed and the sixth is refused, not pushed through, so the first five stay.
    keys(p, QStringLiteral("123456"));
    EXPECT_EQ(p->number(), "12345");
    // 12345 loses its last two digits and gains a 9, which gives 1239.
    keys(p, QStringLiteral("<<9"));
    EXPECT_EQ(p->number(), "1239");
    EXPECT_EQ(waitFor<QLineEdit>(QStringLiteral("KioskTableNumberPageNumber"))->text(), "1239");
    EXPECT_FALSE(waitFor<QLabel>(QStringLiteral("KioskTableNumberPagePicture"))->pixmap().isNull());
    screenshot(QStringLiteral("kiosk_table_number"));

    // The server refuses the number: the guest still goes on.
    route("POST /v2/order/tracking", Answer::empty(500));
    ASSERT_TRUE(click(QStringLiteral("KioskTableNumberPageConfirm")));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/payment")));
    ASSERT_EQ(requestsTo("POST /v2/order/tracking"), 1);
}

TEST_F(TableNumber, AnEmptyNumberIsNotSentAndBackReturnsToTheCart)
{
    auto* p = openTableNumber();
    ASSERT_NE(p, nullptr);
    ASSERT_TRUE(click(QStringLiteral("KioskTableNumberPageBack")));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/view-order")));
    // The cart is asked for again after the return, and the second check-out goes through this
    // page.
    auto* cart = page<KioskViewOrderPage>();
    ASSERT_NE(cart, nullptr);
    cart->bottomPart()->_checkOutClick();
    advance(KioskViewOrderPageBottomPart::kCheckoutDebounceMs);
    ASSERT_TRUE(waitForRoute(QStringLiteral("/tracking-number")));
    ASSERT_TRUE(click(QStringLiteral("KioskTableNumberPageConfirm")));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/payment")));
    // Confirming an empty field goes on to payment without telling the server anything.
    EXPECT_EQ(requestsTo("POST /v2/order/tracking"), 0);
}

}  // namespace

namespace {

// ---- promotion codes ----

// The online-ordering service is the fake order server here.
class Promotion : public Cart {
protected:
    // The base set-up comes first, as the address is built from the port of the running fake
    // server.
    void SetUp() override
    {
        Cart::SetUp();
        savedHost = PromotionCodeAvailable::host();
        PromotionCodeAvailable::setHost(QStringLiteral("http://127.0.0.1:%1").arg(server.port()));
    }
    void TearDown() override
    {
        // The host is set through a static function and so outlives this fixture; it is put back
        // to keep later tests from asking a server that is gone.
        PromotionCodeAvailable::setHost(savedHost);
        Cart::TearDown();
    }
    // The answer is routed before the cart opens, because the page asks by itself on opening.
    // Settling after the request lets the page take in the answer before a test looks at the
    // input. The last argument is the body of the answer, "true" or "false".
    KioskViewOrderPagePromotionInput* openWithCodes(QJsonObject order, const char* available = "true")
    {
        route("GET /online-order/promotion/codeAvailable/co-1/br-1", Answer::json(200, available));
        auto* cart = openCart(order);
        if (!cart) return nullptr;
        EXPECT_TRUE(testutil::waitUntil(
            [&] { return requestsTo("GET /online-order/promotion/codeAvailable/co-1/br-1") == 1; }));
        settle();
        // The local variable hides the member of the same name, so the member has to be reached
        // through this.
        this->cart = cart;
        return cart->bottomPart()->promotionInput();
    }
    QString savedHost;
    // Null until openWithCodes has opened a cart.
    KioskViewOrderPage* cart = nullptr;
};

// A build without a promotion service asks nothing, shows no code entry and says why in the log.
TEST_F(Promotion, WithNoServiceSetNothingIsAskedAndTheLogSaysSo)
{
    PromotionCodeAvailable::setHost(QString());
    auto* page = openCart(cartOrder({ramen()}));
    ASSERT_NE(page, nullptr);
    settle();
    EXPECT_EQ(requestsTo("GET /online-order/promotion/codeAvailable/co-1/br-1"), 0);
    EXPECT_FALSE(page->bottomPart()->promotionInput()->isVisible());

    QStringList lines;
    // The sink holds a reference to the local list, so it is taken out again right after the check
    // and before the list can go out of scope.
    LogService::setSink([&lines](const QString&, const QString& line) { lines << line; });
    const std::optional<bool> available =
        testutil::runTask(PromotionCodeAvailable::check(QStringLiteral("co-1"), QStringLiteral("br-1")));
    LogService::setSink({});
    // A check that gave no result at all is told apart from one that answered false.
    ASSERT_TRUE(available.has_value());
    EXPECT_FALSE(*available);
    EXPECT_EQ(PromotionCodeAvailable::noServiceMessage(),
              QStringLiteral("Promotion codes are not set up for this store"));
    EXPECT_TRUE(lines.contains(PromotionCodeAvailable::noServiceMessage())) << lines.join('\n').toStdString();
    EXPECT_EQ(requestsTo("GET /online-order/promotion/codeAvailable/co-1/br-1"), 0);
}

TEST_F(Promotion, HiddenWhenTheServiceSaysFalse)
{
    auto* input = openWithCodes(cartOrder({ramen()}), "false");
    ASSERT_NE(input, nullptr);
    EXPECT_FALSE(input->isVisible());
    // The part is 800 high without the code entry. The next test finds 1100 with it, so the entry
    // takes 300.
    EXPECT_EQ(cart->bottomPart()->height(), 800);
}

TEST_F(Promotion, ApplyAndRemoveACode)
{
    auto* input = openWithCodes(cartOrder({ramen()}));
    ASSERT_NE(input, nullptr);
    ASSERT_TRUE(input->isVisible());
    EXPECT_EQ(cart->bottomPart()->height(), 1100);
    // The same button is kept through the test: its label goes from "Apply" to "Remove" and back.
    auto* button = waitFor<Button>(QStringLiteral("KioskViewOrderPagePromotionButton"));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->options().label, "Apply");

    // A tap on the field turns the keyboard on; its keys type capitals into the code.
    QTest::mouseClick(input->field(), Qt::LeftButton);
    ASSERT_TRUE(testutil::waitUntil([&] { return cart->bottomPart()->keyboardBand()->isVisible(); }));
    // The keyboard adds a fifth of a screen height of 1920, which is 384, so the part grows from
    // 1100 to 1484.
    EXPECT_EQ(cart->bottomPart()->height(), 1100 + 1920 / 5);
    for (const char* key :
         {"VirtualKeyboardKey-s", "VirtualKeyboardKey-a", "VirtualKeyboardKey-v", "VirtualKeyboardKey-e"}) {
        auto* k = cart->bottomPart()->keyboardBand()->findChild<QWidget*>(QString::fromLatin1(key));
        ASSERT_NE(k, nullptr);
        QTest::mouseClick(k, Qt::LeftButton, {}, k->rect().center());
    }
    EXPECT_EQ(input->field()->text(), "SAVE");
    screenshot(QStringLiteral("kiosk_cart_promotion"));

    // Rejected: the server's message, still "Apply".
    route("POST /v2/promotion", Answer::text(400, "Code expired"));
    // The first tap sends the code; the same handler removes it once a code is applied, as seen
    // further down.
    input->_buttonClick();
    ASSERT_TRUE(testutil::waitUntil([&] { return requestsTo("POST /v2/promotion") == 1; }));
    // The request is counted when it reaches the server, while the answer may still be on its way,
    // so the result is waited for separately.
    ASSERT_TRUE(testutil::waitUntil([&] { return input->result().contains("message"); }));
    EXPECT_FALSE(input->result().value("result").toBool());
    EXPECT_EQ(waitFor<QLabel>(QStringLiteral("KioskViewOrderPagePromotionMessage"))->text(), "Code expired");
    EXPECT_EQ(button->options().label, "Apply");
    EXPECT_TRUE(requestsOf("POST /v2/promotion")[0].rawQuery.contains("code=SAVE"));

    // Accepted: the order comes back with the code and its promotion.
    QJsonObject applied = cartOrder(
        {ramen()},
        {{"promotionCode", "SAVE"}, {"promotionList", QJsonArray{QJsonObject{{"name", "Save 1"}, {"amount", 1.0}}}}});
    route("POST /v2/promotion", json(applied));
    input->_buttonClick();
    ASSERT_TRUE(testutil::waitUntil([&] { return input->result().value("result").toBool(); }));
    EXPECT_EQ(waitFor<QLabel>(QStringLiteral("KioskViewOrderPagePromotionMessage"))->text(), "Promotion code applied");
    EXPECT_EQ(button->options().label, "Remove");
    EXPECT_TRUE(texts(cart->bottomPart(), "KioskViewOrderPageSummaryLabel").contains("Save 1"));

    // The order comes back without a code, and that clears the result, the field and the message
    // of success.
    route("DELETE /v2/promotion", json(cartOrder({ramen()})));
    input->_buttonClick();
    ASSERT_TRUE(testutil::waitUntil([&] { return requestsTo("DELETE /v2/promotion") == 1; }));
    ASSERT_TRUE(testutil::waitUntil([&] { return input->result().isEmpty(); }));
    EXPECT_EQ(input->field()->text(), "");
    EXPECT_EQ(button->options().label, "Apply");
}

TEST_F(Promotion, AnOrderWithACodeOpensWithItAndTheKeyboardClosesWhenTheFieldIsLeft)
{
    // The code is already part of the order when the cart opens, so it is shown as applied with no
    // tap.
    auto* input = openWithCodes(cartOrder({ramen()}, {{"promotionCode", "WELCOME"}}));
    ASSERT_NE(input, nullptr);
    EXPECT_EQ(input->field()->text(), "WELCOME");
    EXPECT_EQ(waitFor<QLabel>(QStringLiteral("KioskViewOrderPagePromotionMessage"))->text(), "Promotion code applied");
    EXPECT_EQ(waitFor<Button>(QStringLiteral("KioskViewOrderPagePromotionButton"))->options().label, "Remove");

    // A widget gets the keyboard focus only in an active window, so the window is activated before
    // the field is clicked.
    window->activateWindow();
    QTest::mouseClick(input->field(), Qt::LeftButton);
    input->field()->setFocus();
    ASSERT_TRUE(cart->keyboardFlag()->isOn());
    // The focus leaves the field: the keyboard closes once the focus has stayed away.
    cart->bottomPart()->setFocus();
    // The event is also sent directly, so the field hears that the focus left even when the window
    // system delivers no focus changes to the test window.
    QFocusEvent left(QEvent::FocusOut);
    QCoreApplication::sendEvent(input->field(), &left);
    // The keyboard stays for a short while after the focus has left; moving the clock past that
    // time lets it close.
    advance(KioskViewOrderPagePromotionInput::kCloseKeyboardMs);
    EXPECT_TRUE(testutil::waitUntil([&] { return !cart->keyboardFlag()->isOn(); }));
}

}  // namespace

namespace {

// ---- tips ----

// Suggestions of 15, 18 (the default) and 20 % at or above $10, a fixed card fee of $0.50.
class Tips : public Cart {
protected:
    void SetUp() override
    {
        Cart::SetUp();
        // The index of the default counts from 1: 2 picks tip2Perc, which is 18. With 0 no
        // suggestion is chosen, as a later test shows.
        tips = QJsonObject{{"tipsThreshold", 10},  {"tip1Perc", 15},           {"tip2Perc", 18},
                           {"tip3Perc", 20},       {"defaultTipPercIndex", 2}, {"paymentAdjustmentType", 0},
                           {"ccSurchargeFlag", 1}, {"ccSurchargeValue", 0.5}};
        config["tipsSetting"] = tips;
        QJsonObject setting = config["selfOrderSetting"].toObject();
        // With cash off the guest has no way of paying to choose, so check-out leads straight to
        // the tips.
        setting["acceptCashPmt"] = false;
        config["selfOrderSetting"] = setting;
        applyConfig();
    }
    // Opens the page by way of check-out. The card fee joins the total only after a delay, so the
    // clock is moved past it and the tests find the full amount in the banner.
    KioskTipInputPage* openTips()
    {
        auto* cart = openCart(cartOrder({ramen()}, {{"subtotalAmount", 20.0}, {"totalAmount", 21.6}}));
        if (!cart) return nullptr;
        route("GET /api/order/is-valid", Answer::empty(204));
        cart->bottomPart()->_checkOutClick();
        advance(KioskViewOrderPageBottomPart::kCheckoutDebounceMs);
        EXPECT_TRUE(waitForRoute(QStringLiteral("/tips")));
        advance(KioskTipInputPage::kSurchargeDelayMs);
        return page<KioskTipInputPage>();
    }
    QString tipText() { return waitFor<QLabel>(QStringLiteral("KioskTipInputPageTipAmount"))->text(); }
    QString entry() { return waitFor<QLineEdit>(QStringLiteral("KioskTipInputPageEntry"))->text(); }
    KioskTipChoice* choice(const QString& name) { return waitFor<KioskTipChoice>(name); }
    // Kept as a member so that a test can change one key and apply the rest again.
    QJsonObject tips;
};

TEST_F(Tips, SuggestionsTypingAndNoTip)
{
    auto* p = openTips();
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(p->suggestions().size(), 3);
    // The percentages are taken from the subtotal of 20.00: 15% is 3.00, 18% is 3.60 and 20% is
    // 4.00. Of the total of 21.60, 15% would be 3.24.
    EXPECT_EQ(choice("KioskTipInputPageSuggestion-0")->text(), "15%\n$3.00");
    EXPECT_EQ(choice("KioskTipInputPageSuggestion-1")->text(), "18%\n$3.60");
    EXPECT_EQ(choice("KioskTipInputPageSuggestion-2")->text(), "20%\n$4.00");
    // The default is chosen on arrival and already in the banner, with the card fee.
    EXPECT_TRUE(choice("KioskTipInputPageSuggestion-1")->isChosen());
    EXPECT_FALSE(choice("KioskTipInputPageNoTip")->isChosen());
    EXPECT_EQ(tipText(), "Tip: $3.60");
    // 21.60 for the order, 3.60 for the tip and 0.50 for the card fee make 25.70.
    EXPECT_DOUBLE_EQ(p->bannerAmount(), 25.70);
    auto* banner = waitFor<TopTotalView>(QStringLiteral("TopTotalView"));
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->text(), "Total $25.70");
    EXPECT_EQ(entry(), "$ 0.00");
    screenshot(QStringLiteral("kiosk_tips"));

    // Digits come in as cents; the typed tip takes over once typing pauses.
    const char* shown[] = {"$ 0.01", "$ 0.12", "$ 1.25"};
    // Each digit is added at the right and moves the others one place up: 1 gives 0.01, then 2
    // gives 0.12, then 5 gives 1.25. Backspace below moves them down again to 0.12.
    for (int i = 0; i < 3; ++i) {
        p->_numberClick(QString(QLatin1Char("125"[i])));
        EXPECT_EQ(entry(), shown[i]);
    }
    p->_backSpaceClick();
    EXPECT_EQ(entry(), "$ 0.12");
    EXPECT_TRUE(choice("KioskTipInputPageSuggestion-1")->isChosen());  // not yet
    // Until this pause has passed the field and the chosen tip may differ: the field shows 0.12
    // while 18% is still chosen.
    advance(KioskTipInputPage::kTypingMs);
    ASSERT_TRUE(p->currentTip().has_value());
    EXPECT_DOUBLE_EQ(p->currentTip()->amount, 0.12);
    // A typed tip is an amount without a percentage, which is how it differs from a suggestion.
    EXPECT_FALSE(p->currentTip()->percentage.has_value());
    EXPECT_FALSE(choice("KioskTipInputPageSuggestion-1")->isChosen());
    EXPECT_EQ(tipText(), "Tip: $0.12");

    // A suggestion clears the typed amount.
    QTest::mouseClick(choice("KioskTipInputPageSuggestion-0"), Qt::LeftButton);
    EXPECT_EQ(entry(), "$ 0.00");
    EXPECT_TRUE(choice("KioskTipInputPageSuggestion-0")->isChosen());
    // A backspace in an empty field must not count as typing. Otherwise, after the pause, a typed
    // tip of zero would replace the 15% just chosen.
    p->_backSpaceClick();  // nothing to take back
    advance(KioskTipInputPage::kTypingMs);
    EXPECT_TRUE(choice("KioskTipInputPageSuggestion-0")->isChosen());

    QTest::mouseClick(choice("KioskTipInputPageNoTip"), Qt::LeftButton);
    EXPECT_FALSE(p->currentTip().has_value());
    EXPECT_TRUE(choice("KioskTipInputPageNoTip")->isChosen());
    EXPECT_EQ(tipText(), "Tip: $0");
    // The tip is gone but the card fee stays: 21.60 + 0.50 = 22.10.
    EXPECT_DOUBLE_EQ(p->bannerAmount(), 22.10);

    // Thirteen whole digits are refused.
    for (int i = 0; i < 16; ++i) p->_numberClick(QStringLiteral("9"));
    EXPECT_EQ(entry(), "$ 999,999,999,999.99");
}

TEST_F(Tips, TheCardRoadCarriesTheTipIncludingOneStillBeingTyped)
{
    auto* p = openTips();
    ASSERT_NE(p, nullptr);
    // The clock is not moved on after these digits, so the typed 5.00 has not become the chosen
    // tip when Confirm is tapped. Confirm has to take it over itself.
    for (const char* d : {"5", "0", "0"}) p->_numberClick(QString::fromLatin1(d));
    // Counted just before the tap, so that any request it causes is noticed. On the card road the
    // tip travels as an argument of the route and nothing is written to the order.
    const int before = int(server.requests().size());
    ASSERT_TRUE(click(QStringLiteral("KioskTipInputPageConfirm")));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/cc-payment")));
    const auto* args = window->router().current()->argsAs<KioskCreditCardRouteArgs>();
    ASSERT_NE(args, nullptr);
    // A missing tip becomes -1 and fails the comparison, where reading an empty optional would not
    // be defined.
    EXPECT_DOUBLE_EQ(args->selectedTip.value_or(-1), 5.00);
    EXPECT_EQ(requestsTo("POST /api/order/tips"), 0);
    EXPECT_EQ(int(server.requests().size()), before);
}

TEST_F(Tips, WithoutADefaultNoTipIsChosenAndTheQrRoadWritesTheTipFirst)
{
    tips["defaultTipPercIndex"] = 0;
    config["tipsSetting"] = tips;
    applyConfig();
    auto* cart = openCart(cartOrder({ramen()}, {{"subtotalAmount", 20.0}, {"totalAmount", 21.6}}));
    ASSERT_NE(cart, nullptr);
    // The page is pushed directly with the type "qrcode", as check-out in this store would open it
    // for a card.
    window->router().push(KioskTipInputRoute(QStringLiteral("qrcode")));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/tips")));
    auto* p = page<KioskTipInputPage>();
    ASSERT_NE(p, nullptr);
    EXPECT_FALSE(p->currentTip().has_value());
    EXPECT_TRUE(choice("KioskTipInputPageNoTip")->isChosen());
    EXPECT_EQ(tipText(), "Tip: $0");

    // A refused write stays on the page.
    route("POST /api/order/tips", Answer::empty(500));
    ASSERT_TRUE(click(QStringLiteral("KioskTipInputPageConfirm")));
    ASSERT_TRUE(testutil::waitUntil([&] { return requestsTo("POST /api/order/tips") == 1; }));
    // A page that went on in spite of the refusal would do so in this pause, before the path is
    // checked.
    settle();
    EXPECT_EQ(currentPath(), "/tips");

    route("POST /api/order/tips", json(cartOrder({ramen()})));
    ASSERT_TRUE(click(QStringLiteral("KioskTipInputPageConfirm")));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/qrcodePay")));
    const auto sent = requestsOf("POST /api/order/tips");
    // Both taps sent a request: the refused one and the accepted one. The second shows that having
    // no tip is still written, as tips=0.
    ASSERT_EQ(sent.size(), 2);
    EXPECT_TRUE(sent[1].rawQuery.contains("tips=0")) << sent[1].rawQuery.toStdString();
}

}  // namespace

namespace {

// ---- payment choice ----

struct TileCase {
    // Also the name of the test in the table below, so it may hold only letters, digits and
    // underscores.
    const char* name;
    int adjustmentType;  // -1: no tip setting
    bool acceptCash;
    bool citcon;
    const char* line;  // "" when no line is shown
    // The amount shown on the card tile, or "" when the tile shows none.
    const char* card;
    const char* cash;  // nullptr: no cash tile
};

// Opens the payment page on a store built from one row of the table. PaymentChoice below uses the
// same opening with a row of its own.
class PaymentTiles : public Cart, public ::testing::WithParamInterface<TileCase> {
protected:
    KioskPaymentPage* openPayment(const TileCase& c)
    {
        // With -1 the tip setting is left alone. Otherwise both the card fee of 1.5 and the cash
        // saving of 1.0 are set up, so that the adjustment type alone decides which of them
        // applies.
        if (c.adjustmentType >= 0)
            config["tipsSetting"] = QJsonObject{
                {"paymentAdjustmentType", c.adjustmentType}, {"ccSurchargeFlag", 1},  {"ccSurchargeValue", 1.5},
                {"ccSurchargeDisplayName", "Card fee"},      {"cashDiscountFlag", 1}, {"cashDiscountValue", 1.0},
                {"cashDiscountDisplayName", "Cash saving"}};
        QJsonObject setting = config["selfOrderSetting"].toObject();
        setting["acceptCashPmt"] = c.acceptCash;
        setting["acceptCitconPmt"] = c.citcon;
        config["selfOrderSetting"] = setting;
        applyConfig();
        // The total of 20.00 is the base of the tile amounts in the table, and 42 is the number
        // that the dialog for a failed cash payment shows.
        auto* cart =
            openCart(cartOrder({ramen()}, {{"subtotalAmount", 20.0}, {"totalAmount", 20.0}, {"sequenceNumber", 42}}));
        if (!cart) return nullptr;
        window->router().push(QStringLiteral("/payment"));
        EXPECT_TRUE(waitForRoute(QStringLiteral("/payment")));
        return page<KioskPaymentPage>();
    }
};

TEST_P(PaymentTiles, AmountsFollowTheStoresAdjustment)
{
    const auto c = GetParam();
    auto* p = openPayment(c);
    ASSERT_NE(p, nullptr);
    // Nothing to choose until the adjustment is known.
    EXPECT_FALSE(p->cardTile()->isVisible());
    advance(KioskPaymentPage::kAdjustmentDelayMs);
    ASSERT_TRUE(p->adjustmentKnown());
    EXPECT_TRUE(p->cardTile()->isVisible());
    // A line that should be there gets up to 5000 to appear. For a row without one, 200 is enough
    // to see that none comes.
    auto* line = waitFor<QLabel>(QStringLiteral("KioskPaymentPageDiscountCharge"), *c.line ? 5000 : 200);
    // A label that was not found reads as empty text, so one comparison covers rows with a line
    // and rows without.
    EXPECT_EQ(line ? line->text() : QString(), QString::fromUtf8(c.line));
    EXPECT_EQ(p->cardTile()->detail(), QString::fromUtf8(c.card));
    EXPECT_EQ(p->cashTile() ? p->cashTile()->detail() : QStringLiteral("<none>"),
              c.cash ? QString::fromUtf8(c.cash) : "<none>");
    EXPECT_EQ(p->qrTile() != nullptr, c.citcon);
    if (QLatin1String(c.name) == QLatin1String("surcharge")) screenshot(QStringLiteral("kiosk_payment_choice"));
}

// Type 0 adds the fee to the card: 20.00 + 1.50 = 21.50, with cash at 20.00. Type 1 takes the
// saving off cash: 20.00 - 1.00 = 19.00, with the card at 20.00. With type 2, or without a tip
// setting, there is no line and no amount on the tiles.
INSTANTIATE_TEST_SUITE_P(
    Table, PaymentTiles,
    ::testing::Values(TileCase{"no_setting", -1, true, false, "", "", ""}, TileCase{"none", 2, true, false, "", "", ""},
                      TileCase{"surcharge", 0, true, true, "Card fee: $1.50", "$21.50", "$20.00"},
                      TileCase{"discount", 1, true, false, "Cash saving: $1.00", "$20.00", "$19.00"},
                      TileCase{"card_and_qr", 0, false, true, "Card fee: $1.50", "$21.50", nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

// Its tests are plain TEST_F tests and have no parameter, so GetParam cannot be used in them. The
// row is passed by hand instead.
class PaymentChoice : public PaymentTiles {
protected:
    KioskPaymentPage* open()
    {
        // Type 2 keeps amounts off the tiles, and cash and QR are both on, so that all three tiles
        // can be tapped.
        auto* p = openPayment(TileCase{"", 2, true, true, "", "", ""});
        advance(KioskPaymentPage::kAdjustmentDelayMs);
        return p;
    }
};

TEST_F(PaymentChoice, CardAndQrGoToTheirTipPages)
{
    auto* p = open();
    ASSERT_NE(p, nullptr);
    QTest::mouseClick(p->cardTile(), Qt::LeftButton);
    ASSERT_TRUE(waitForRoute(QStringLiteral("/tips")));
    EXPECT_EQ(window->router().current()->argsAs<KioskTipInputRouteArgs>()->type, "creditCard");
    // Back on the payment page, the pointer from before is used again, so this relies on the page
    // staying alive under the tip page.
    window->router().pop();
    ASSERT_TRUE(waitForRoute(QStringLiteral("/payment")));
    QTest::mouseClick(p->qrTile(), Qt::LeftButton);
    ASSERT_TRUE(waitForRoute(QStringLiteral("/tips")));
    EXPECT_EQ(window->router().current()->argsAs<KioskTipInputRouteArgs>()->type, "qrcode");
}

TEST_F(PaymentChoice, CashSettlesForTheCounterOrSendsTheGuestThereWithTheNumber)
{
    auto* p = open();
    ASSERT_NE(p, nullptr);
    // Held for the counter, but the order cannot be read back: the settlement fails.
    route("GET /api/order/hold", Answer::empty(500));
    QTest::mouseClick(p->cashTile(), Qt::LeftButton);
    auto* dialog = waitForOverlay(QStringLiteral("KioskCashPaymentFailedDialog"));
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(window->overlays().look(), OverlayHost::Look::Hidden);  // the loading mask closed
    // The number is the order's sequenceNumber from openPayment, which the guest takes to the
    // counter.
    EXPECT_EQ(waitFor<QLabel>(QStringLiteral("KioskCashPaymentFailedDialogNumber"))->text(), "# 42");
    EXPECT_EQ(waitFor<QLabel>(QStringLiteral("KioskCashPaymentFailedDialogTitle"))->text(), "Payment failed");
    screenshot(QStringLiteral("kiosk_payment_cash_failed"));
    ASSERT_TRUE(
        answer(QStringLiteral("KioskCashPaymentFailedDialog"), QStringLiteral("KioskCashPaymentFailedDialogOk")));
    EXPECT_TRUE(waitForRoute(QStringLiteral("/home")));
}

// Check-out by cash with the order server failing the settlement in each of the four ways: one
// message (the dialog that sends the guest to the counter), no spinner once the request ended,
// and a cash check-out that settles once the server is back.
TEST_F(PaymentChoice, AFailedCashSettlementSaysSoOnceAndSettlesOnceTheServerIsBack)
{
    for (const failedrequests::Failure& f : failedrequests::kFailures) {
        SCOPED_TRACE(f.name);
        // Short only for the settlement that never answers: on a loaded machine it would cut answers too.
        std::optional<ShortTimeOut> quick;
        if (f.hangs) quick.emplace(ApiService().order().client(), 300);
        // Notices of the round before are cleared, so that each failure is judged by itself.
        failure_notice::reset();
        route("GET /api/order/hold", f.answer);
        auto* p = open();
        ASSERT_NE(p, nullptr);
        // Starts watching after the page has opened, so that only messages caused by the tap are
        // collected. The dialog is the one message allowed, so this list must stay empty.
        failedrequests::Messages messages(window->overlays(), window.get());
        QTest::mouseClick(p->cashTile(), Qt::LeftButton);
        ASSERT_NE(waitForOverlay(QStringLiteral("KioskCashPaymentFailedDialog")), nullptr);
        // A second message or a spinner left running would show only after the work has ended, so
        // both are checked when the loop is idle.
        ASSERT_TRUE(testutil::waitUntilIdle());
        EXPECT_TRUE(messages.all().isEmpty()) << messages.all().join(QStringLiteral(" | ")).toStdString();
        EXPECT_NE(window->overlays().look(), OverlayHost::Look::Loading);
        if (f.hangs) screenshot(QStringLiteral("failed_kiosk_check_out"));
        ASSERT_TRUE(
            answer(QStringLiteral("KioskCashPaymentFailedDialog"), QStringLiteral("KioskCashPaymentFailedDialogOk")));
        ASSERT_TRUE(waitForRoute(QStringLiteral("/home")));
        // The window is closed so that the next round opens a new one with a new order.
        window.reset();
    }
    // The server is back: the next guest's cash check-out settles.
    route("GET /api/order/hold", Answer::empty(200));
    // The cash road holds the order and then reads it back, so both requests need an answer before
    // it can settle.
    route("GET /api/order/o-1", json(cartOrder({ramen()})));
    auto* p = open();
    ASSERT_NE(p, nullptr);
    QTest::mouseClick(p->cashTile(), Qt::LeftButton);
    EXPECT_TRUE(waitForRoute(QStringLiteral("/cash-complete")));
}

TEST_F(PaymentChoice, APaidCashSettlementEndsOnTheCashPage)
{
    auto* p = open();
    ASSERT_NE(p, nullptr);
    // Routed after the page has opened, as it is the tap on the cash tile that asks for these.
    route("GET /api/order/hold", Answer::empty(200));
    route("GET /api/order/o-1", json(cartOrder({ramen()})));
    QTest::mouseClick(p->cashTile(), Qt::LeftButton);
    ASSERT_TRUE(waitForRoute(QStringLiteral("/cash-complete")));
    EXPECT_EQ(requestsTo("GET /api/order/hold"), 1);
}

}  // namespace

namespace {

TEST_F(Cart, TheQrPageShowsTheAmountAndTakesScannerKeysWithoutAKeyboard)
{
    auto* cart = openCart(cartOrder({ramen()}, {{"totalAmount", 21.6}}));
    ASSERT_NE(cart, nullptr);
    // The tip page is pushed first so that the back button of the QR page has it to return to,
    // which the end of the test checks.
    window->router().push(KioskTipInputRoute(QStringLiteral("qrcode")));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/tips")));
    window->router().push(QStringLiteral("/qrcodePay"));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/qrcodePay")));
    auto* p = page<KioskQRCodePaymentPage>();
    ASSERT_NE(p, nullptr);
    auto* banner = waitFor<TopTotalView>(QStringLiteral("TopTotalView"));
    ASSERT_NE(banner, nullptr);
    // No tip was chosen and no tip setting gives a fee, so the banner shows the order's total
    // alone.
    EXPECT_EQ(banner->text(), "Total $21.60");
    // The shipped animation plays at the end of its row.
    auto* animation = waitFor<QLabel>(QStringLiteral("KioskQRCodePaymentPageAnimation"));
    ASSERT_NE(animation, nullptr);
    ASSERT_NE(animation->movie(), nullptr);
    EXPECT_TRUE(animation->movie()->isValid());
    EXPECT_EQ(animation->movie()->frameCount(), 12);
    EXPECT_EQ(animation->movie()->state(), QMovie::Running);
    screenshot(QStringLiteral("kiosk_qr_payment"));

    // The hidden field takes no room and asks for no input method; typed keys land in its holder.
    EXPECT_EQ(p->scannerField()->width(), 0);
    // Qt asks a widget this question to learn whether it wants text input. The answer must be no,
    // or an on-screen keyboard could open over the page while the scanner types.
    QInputMethodQueryEvent query(Qt::ImEnabled);
    QCoreApplication::sendEvent(p->scannerField(), &query);
    EXPECT_FALSE(query.value(Qt::ImEnabled).toBool());
    // A scanner sends its code as key presses, so keys typed into the field stand for a scan.
    QTest::keyClicks(p->scannerField(), QStringLiteral("QR123"));
    EXPECT_EQ(p->scanned()->text(), "QR123");

    p->_helpClick();
    auto* help = waitForOverlay(QStringLiteral("KioskQRCodeHelpDialog"));
    ASSERT_NE(help, nullptr);
    auto* helpPicture = help->findChild<QLabel*>(QStringLiteral("KioskQRCodeHelpDialogPicture"));
    ASSERT_NE(helpPicture, nullptr);
    EXPECT_FALSE(helpPicture->pixmap().isNull());
    screenshot(QStringLiteral("kiosk_qr_help"));
    QTest::mouseClick(help, Qt::LeftButton);
    // A tap on the dialog itself closes it. This is waited for, because an open dialog could take
    // the tap on the back button below.
    EXPECT_TRUE(testutil::waitUntil([&] { return currentPortraitKioskExclusiveDialog() == nullptr; }));

    ASSERT_TRUE(click(QStringLiteral("KioskQRCodePaymentPageBack")));
    EXPECT_TRUE(waitForRoute(QStringLiteral("/tips")));
}

}  // namespace
