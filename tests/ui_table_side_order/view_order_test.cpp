// The view-order page on the fake order server: the cart and sent lists with their counts, the
// totals, the line actions, and the confirm button's roads by mode and settings.

#include <gtest/gtest.h>

#include <QBuffer>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "order_fixture.h"
#include "providers/shared_state_providers.h"
#include "services/tablet_order/tablet_cart_texts.h"
#include "ui/general/tablet_order/pages/view_order_page/tablet_order_view_order_page.h"
#include "ui/general/tablet_order/widgets/checkout/payment_dialogs.h"
#include "ui/general/tablet_order/widgets/tablet_order_routes.h"
#include "ui/shared_pages/passcode_page.h"
#include "ui/shared_widgets/network_picture.h"

using namespace ordertest;

namespace {

// Common ground for the view-order tests, including the totals, confirm and passcode tables. It
// answers hold and unlock with an empty 200, opens the page on a given order and taps the parts of
// a line's row.
class ViewOrder : public TableSideOrderTest {
protected:
    void SetUp() override
    {
        TableSideOrderTest::SetUp();
        route("GET /api/order/hold", Answer::empty(200));
        route("GET /api/order/unlock", Answer::empty(200));
    }
    // Sets the mode, opens the tablet, holds the order and then pushes the page, so the page finds
    // its order when it starts. It returns a value, which rules out ASSERT (that needs a void
    // function), so callers check the pointer themselves.
    TabletOrderViewOrderPage* openViewOrder(const QString& mode, QJsonArray lines,
                                            std::function<void(TabletOrderSetting&)> more = {}, QJsonObject extra = {})
    {
        setMode(mode, [more](TabletOrderSetting& s) {
            s.staffId = 9;
            // Runs after the staff ID is set, so a test can still override it.
            if (more) more(s);
        });
        openTablet();
        holdOrder(order(lines, extra));
        window->router().push(TabletOrderViewOrderRoute(std::nullopt));
        EXPECT_TRUE(waitForRoute(QStringLiteral("/view-order")));
        return current<TabletOrderViewOrderPage>();
    }
    // Searches the list now on show, so a line on the other list gives null. Tests that change a
    // line call this again after the update instead of keeping a row pointer across it.
    ViewOrderPageLineRow* rowOf(TabletOrderViewOrderPage* page, const QString& id)
    {
        for (auto* row : page->rows())
            if (row->line().id == id) return row;
        return nullptr;
    }
    // A row is one widget that has areas instead of child buttons, so the click goes to the centre
    // of the part's rectangle. A missing row ends this helper but not the calling test.
    void tapPart(ViewOrderPageLineRow* row, ViewOrderPageLineRow::Part part)
    {
        ASSERT_NE(row, nullptr);
        QTest::mouseClick(row, Qt::LeftButton, {}, row->partRect(part).center());
    }
    // Call it before openViewOrder(), so that the page opens with the setting in place.
    void selfOrderSetting(QJsonObject setting)
    {
        config["selfOrderSetting"] = setting;
        applyConfig();
    }
};

TEST_F(ViewOrder, TheTabsCountTheCartAndTheSentOrder)
{
    auto* page = openViewOrder(QStringLiteral("staffOrder"),
                               QJsonArray{line("d-1", 101, 2), line("d-2", 104, 3), line("d-3", 102, 1, "sent")});
    ASSERT_NE(page, nullptr);
    // The tabs count quantities, not lines: 2 + 3 gives "Cart (5)" for two rows, while the sent
    // line is counted under "Order" alone.
    EXPECT_EQ(page->tabTexts(), (QStringList{"Cart (5)", "Order (1)"}));
    EXPECT_EQ(page->rows().size(), 2);
    EXPECT_EQ(page->confirmLabel(), QStringLiteral("Send Order"));
    screenshot(QStringLiteral("table_side_view_order_cart"));
    ASSERT_TRUE(click(QStringLiteral("ViewOrderPageTab-order")));
    EXPECT_EQ(page->listSwitch(), QStringLiteral("order"));
    ASSERT_EQ(page->rows().size(), 1);
    EXPECT_FALSE(page->rows().first()->isCart());
    EXPECT_EQ(page->rows().first()->priceText(), QStringLiteral("$5.00"));
    screenshot(QStringLiteral("table_side_view_order_sent"));
}

TEST_F(ViewOrder, ASelfOrderHasATitleInsteadOfTabs)
{
    auto* page =
        openViewOrder(QStringLiteral("selfOrder"), QJsonArray{line("d-1", 101, 2), line("d-3", 102, 1, "sent")});
    ASSERT_NE(page, nullptr);
    // Without tabs the page stays on the cart list, so the sent line d-3 is not shown and one row
    // is left of the two lines.
    EXPECT_TRUE(page->tabTexts().isEmpty());
    EXPECT_EQ(page->listSwitch(), QStringLiteral("cart"));
    EXPECT_EQ(page->confirmLabel(), QStringLiteral("Confirm Order"));
    EXPECT_EQ(page->rows().size(), 1);
}

struct TotalsCase {
    const char* name;
    double serviceCharge;
    double gratuity;
    double tips;
    // Label and amount as displayed, from top to bottom. The lists are compared whole, so an extra
    // row or a changed order fails too.
    QList<std::pair<QString, QString>> rows;
};

class ViewOrderTotals : public ViewOrder, public ::testing::WithParamInterface<TotalsCase> {};

TEST_P(ViewOrderTotals, ShowChargesOnlyAboveZero)
{
    const TotalsCase& c = GetParam();
    // The figures are deliberately not a sum: 20.00 - 1.00 - 2.00 + 1.60 is 18.60, yet the total
    // is 24.60 in all three cases. This shows that the page prints the order's own total and does
    // not work one out.
    QJsonObject extra{{"subtotalAmount", 20.0},
                      {"totalTaxAmount", 1.6},
                      {"totalAmount", 24.6},
                      {"serviceChargeAmount", c.serviceCharge},
                      {"gratutityAmount", c.gratuity},
                      {"tipsAmount", c.tips},
                      {"discountList", QJsonArray{QJsonObject{{"name", "Staff"}, {"amount", 1.0}}}},
                      {"promotionList", QJsonArray{QJsonObject{{"name", "Lunch deal"}, {"amount", 2.0}}}}};
    auto* page = openViewOrder(QStringLiteral("selfOrder"), QJsonArray{line("d-1", 101, 1)}, {}, extra);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->totalRows(), c.rows);
}

// The rows that come first in all cases. Discounts and promotions appear under their own names,
// with "- " before the amount.
const QList<std::pair<QString, QString>> kHead{{"Subtotal", "$20.00"}, {"Staff", "- $1.00"}, {"Lunch deal", "- $2.00"}};

// The service charge stands before the tax, gratuity and tip after it. "tipOnly" uses one cent to
// fix the border: zero hides a row, and the smallest amount above it shows one.
INSTANTIATE_TEST_SUITE_P(
    Charges, ViewOrderTotals,
    ::testing::Values(
        TotalsCase{"none", 0, 0, 0, kHead + QList<std::pair<QString, QString>>{{"Tax", "$1.60"}, {"Total", "$24.60"}}},
        TotalsCase{"all", 1.5, 2.0, 3.0,
                   kHead + QList<std::pair<QString, QString>>{{"Service Charge", "$1.50"},
                                                              {"Tax", "$1.60"},
                                                              {"Gratuity", "$2.00"},
                                                              {"Tip", "$3.00"},
                                                              {"Total", "$24.60"}}},
        TotalsCase{
            "tipOnly", 0, 0, 0.01,
            kHead + QList<std::pair<QString, QString>>{{"Tax", "$1.60"}, {"Tip", "$0.01"}, {"Total", "$24.60"}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ViewOrder, LineDetailsShowTheVariantModifiersCombosAndPromotions)
{
    QJsonObject tea = line("d-1", 104, 1);
    tea["variantID"] = 83;
    tea["note"] = "no ice";
    // A quantity appears from two upwards: modifier 51 is plain "Mild", while 52 becomes "Hot* 2".
    // The combo item below is written in another form, "Salad x2".
    tea["modifierList"] = QJsonArray{QJsonObject{{"modifierItemID", 51}, {"quantity", 1}},
                                     QJsonObject{{"modifierItemID", 52}, {"quantity", 2}},
                                     QJsonObject{{"modifierItemID", 61}, {"quantity", 1}}};
    tea["comboDetailsList"] = QJsonArray{QJsonObject{{"menuItemID", 110}, {"quantity", 2}}};
    // Both promotion names are listed although the first is worth 0.00. The amounts under the
    // price are another matter: they stay away here even though the second promotion is worth
    // 1.50.
    tea["promotionList"] =
        QJsonArray{QJsonObject{{"name", "Free"}, {"amount", 0.0}}, QJsonObject{{"name", "Half"}, {"amount", 1.5}}};
    auto* page = openViewOrder(QStringLiteral("selfOrder"), QJsonArray{tea});
    ASSERT_NE(page, nullptr);
    auto* row = rowOf(page, QStringLiteral("d-1"));
    ASSERT_NE(row, nullptr);
    // The order of the texts counts: name with variant, promotions, modifiers, combo items, then
    // the note.
    EXPECT_EQ(row->texts(),
              (QStringList{"Tea (Large)", "Promo: Free", "Promo: Half", "Mild, Hot* 2, Soy", "Salad x2", "no ice"}));
    // The first promotion is worth nothing: no amounts under the price.
    EXPECT_TRUE(row->promotionTexts().isEmpty());
    EXPECT_EQ(row->priceText(), QStringLiteral("$5.00"));
}

// The cart line shows the item's picture, fetched through the menu cards' picture cache; a line
// whose item has no picture keeps its name in the picture's place.
TEST_F(ViewOrder, TheCartLineShowsTheItemPicture)
{
    // One solid colour lets a single pixel tell whether the picture was drawn.
    QImage red(64, 64, QImage::Format_RGB32);
    red.fill(QColor(255, 0, 0));
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    red.save(&buffer, "PNG");
    // The picture's route is in place before the page opens, since showing the row starts the
    // fetch.
    route("GET /pictures/noodles.png", Answer{200, "image/png", png});
    const QString url = QStringLiteral("http://127.0.0.1:%1/pictures/noodles.png").arg(server.port());
    // toArray() returns a copy, and so does toObject() in the loop. The changed object therefore
    // has to go back through the iterator, and the array back into the config, or the item would
    // keep its old picture.
    QJsonArray items = config["menuItems"].toArray();
    for (auto it = items.begin(); it != items.end(); ++it) {
        QJsonObject o = it->toObject();
        if (o.value("id").toInt() != 101) continue;
        o["imageID"] = 77;
        o["image"] = QJsonObject{{"id", 77}, {"imageUrl", url}};
        *it = o;
    }
    config["menuItems"] = items;
    // A config without images gives an empty array here, so appending works either way. The ID 77
    // ties this entry to the item's imageID.
    QJsonArray images = config.value("images").toArray();
    images.append(QJsonObject{{"id", 77}, {"imageUrl", url}});
    config["images"] = images;
    applyConfig();
    auto* page = openViewOrder(QStringLiteral("selfOrder"), QJsonArray{line("d-1", 101, 1), line("d-2", 105, 1)});
    ASSERT_NE(page, nullptr);
    auto* withPicture = rowOf(page, QStringLiteral("d-1"));
    auto* withoutPicture = rowOf(page, QStringLiteral("d-2"));
    ASSERT_NE(withPicture, nullptr);
    ASSERT_NE(withoutPicture, nullptr);
    EXPECT_EQ(withPicture->pictureUrl(), url);
    EXPECT_TRUE(withoutPicture->pictureUrl().isEmpty());
    // The picture arrives on its own time. Grabbing the row before the cache has it could catch
    // the row without its picture.
    ASSERT_TRUE(testutil::waitUntil([&] { return networkpicture::arrived(url).has_value(); }));
    const QImage shown = withPicture->grab().toImage();
    // Half the height is used for x as well as y: that is the middle of the square at the row's
    // left end, where the picture sits.
    const QPoint middle(withPicture->height() / 2, withPicture->height() / 2);
    EXPECT_EQ(shown.pixelColor(middle), QColor(255, 0, 0));
    // The same spot in the row without a picture must not be red, so the colour cannot come from
    // the row's own background.
    EXPECT_NE(withoutPicture->grab().toImage().pixelColor(middle), QColor(255, 0, 0));
    screenshot(QStringLiteral("table_side_view_order_pictures"));
}

// A plain test without the fixture, since shortList() works on strings and needs no tablet or
// server.
TEST(CartShortList, KeepsTheFirstThreeAndTheLastTwoPastEightyCharacters)
{
    QStringList entries;
    // Each entry has 15 characters. Three joined with ", " make 49 and are kept whole; all nine
    // would make 151, so numbers 4 to 7 give way to "...".
    for (int i = 1; i <= 9; ++i) entries << QStringLiteral("Option number %1").arg(i);
    EXPECT_EQ(tabletcart::shortList(entries.mid(0, 3)),
              QStringLiteral("Option number 1, Option number 2, Option number 3"));
    EXPECT_EQ(
        tabletcart::shortList(entries),
        QStringLiteral("Option number 1, Option number 2, Option number 3, ..., Option number 8, Option number 9"));
}

TEST_F(ViewOrder, PlusMinusAndDeleteChangeTheLineAndDeleteAsksFirst)
{
    auto* page = openViewOrder(QStringLiteral("selfOrder"), QJsonArray{line("d-1", 101, 1)});
    ASSERT_NE(page, nullptr);
    // The answer is set before the tap, and the row's new quantity is read from the order that
    // comes back.
    route("POST /api/details/quantity", json(order(QJsonArray{line("d-1", 101, 2)})));
    tapPart(rowOf(page, "d-1"), ViewOrderPageLineRow::Part::Plus);
    // The row is looked up on each try, because the update may leave no row for a moment or put a
    // new one in its place.
    ASSERT_TRUE(testutil::waitUntil([&] { return rowOf(page, "d-1") && rowOf(page, "d-1")->line().quantity == 2; }));
    // The request carries the new quantity itself, 2, and not a step of one.
    EXPECT_EQ(queryValue(*lastTo("POST /api/details/quantity"), QStringLiteral("quantity")), QStringLiteral("2"));
    // Replaces the answer for the same request, so that the minus tap gets an order with quantity
    // 1.
    route("POST /api/details/quantity", json(order(QJsonArray{line("d-1", 101, 1)})));
    tapPart(rowOf(page, "d-1"), ViewOrderPageLineRow::Part::Minus);
    ASSERT_TRUE(testutil::waitUntil([&] { return rowOf(page, "d-1") && rowOf(page, "d-1")->line().quantity == 1; }));
    // At one, minus asks before the line goes; cancel keeps it.
    tapPart(rowOf(page, "d-1"), ViewOrderPageLineRow::Part::Minus);
    ASSERT_TRUE(click(QStringLiteral("ViewOrderPageDeleteCancel")));
    // Gives a request sent by mistake the time to arrive; without this wait the zero below would
    // prove little.
    testutil::waitUntilIdle(500);
    EXPECT_EQ(requestsTo("DELETE /api/details"), 0);
    // The two are the plus and the first minus. The cancelled minus added none.
    EXPECT_EQ(requestsTo("POST /api/details/quantity"), 2);
    route("DELETE /api/details", json(order(QJsonArray{})));
    tapPart(rowOf(page, "d-1"), ViewOrderPageLineRow::Part::Delete);
    ASSERT_TRUE(click(QStringLiteral("ViewOrderPageDeleteConfirm")));
    ASSERT_TRUE(testutil::waitUntil([&] { return page->rows().isEmpty(); }));
    // The line IDs go out as an array, even for a single line.
    EXPECT_EQ(lastBody("DELETE /api/details")["detailIDs"].toArray(), QJsonArray{"d-1"});
}

TEST_F(ViewOrder, DemoModeDeletesAtOnce)
{
    auto* page = openViewOrder(QStringLiteral("selfOrder"), QJsonArray{line("d-1", 101, 1)});
    ASSERT_NE(page, nullptr);
    // The flag is static and would outlive this test, so it is on for the tap alone and off again
    // before any check can fail.
    LocalStorage::setIsDemoMode(true);
    tapPart(rowOf(page, "d-1"), ViewOrderPageLineRow::Part::Minus);
    LocalStorage::setIsDemoMode(false);
    // Checked without waiting: in demo mode the line is gone by the time the tap returns, with no
    // question shown and no request made.
    EXPECT_TRUE(page->rows().isEmpty());
    EXPECT_EQ(window->overlays().look(), OverlayHost::Look::Hidden);
    EXPECT_EQ(requestsTo("DELETE /api/details"), 0);
}

TEST_F(ViewOrder, EditOpensTheOptionsOverTheLineOrOnlySelectsAPlainItem)
{
    auto* page = openViewOrder(QStringLiteral("selfOrder"), QJsonArray{line("d-1", 101, 1), line("d-2", 102, 1)});
    ASSERT_NE(page, nullptr);
    // Item 101 has nothing to choose and item 102 has options; the two rows take different roads
    // on the same tap.
    EXPECT_FALSE(rowOf(page, "d-1")->isEditable());
    EXPECT_TRUE(rowOf(page, "d-2")->isEditable());
    tapPart(rowOf(page, "d-1"), ViewOrderPageLineRow::Part::Edit);
    // For the plain item the tap fills the selected-item provider and the page stays where it is.
    ASSERT_TRUE(testutil::waitUntil([&] { return window->container().read(selectedMenuItemProvider).has_value(); }));
    EXPECT_EQ(window->container().read(selectedMenuItemProvider)->menuItemId, 101);
    EXPECT_EQ(window->router().current()->path, QStringLiteral("/view-order"));
    tapPart(rowOf(page, "d-2"), ViewOrderPageLineRow::Part::Edit);
    ASSERT_TRUE(waitForRoute(QStringLiteral("/options")));
    const auto* args = window->router().current()->argsAs<TabletOrderOptionsRouteArgs>();
    ASSERT_NE(args, nullptr);
    EXPECT_TRUE(args->isEdit);
    EXPECT_EQ(args->item.id, 102);
    // The options page gets the item through its route arguments, but the line being edited
    // through this provider. It must hold d-2 alone.
    ASSERT_EQ(window->container().read(selectedOrderDetailsProvider).size(), 1);
    EXPECT_EQ(window->container().read(selectedOrderDetailsProvider).first().id, QStringLiteral("d-2"));
}

TEST_F(ViewOrder, TheCommentIsSavedOnTheLine)
{
    QJsonObject noted = line("d-1", 101, 1);
    noted["note"] = "extra hot";
    auto* page = openViewOrder(QStringLiteral("selfOrder"), QJsonArray{noted});
    ASSERT_NE(page, nullptr);
    tapPart(rowOf(page, "d-1"), ViewOrderPageLineRow::Part::Comment);
    auto* field = waitFor<QPlainTextEdit>(QStringLiteral("ViewOrderPageCommentField"));
    ASSERT_NE(field, nullptr);
    // The field opens with the line's present note, so saving replaces the text and does not add
    // to it.
    EXPECT_EQ(field->toPlainText(), QStringLiteral("extra hot"));
    field->setPlainText(QStringLiteral("mild please"));
    // This answer has no note on the line, which does not matter here: the test checks what was
    // sent, not what the row shows afterwards.
    route("PATCH /v2/order/update/notes", json(order(QJsonArray{line("d-1", 101, 1)})));
    ASSERT_TRUE(click(QStringLiteral("ViewOrderPageCommentSave")));
    ASSERT_TRUE(testutil::waitUntil([&] { return requestsTo("PATCH /v2/order/update/notes") == 1; }));
    // The body is an array of changes, with one entry for this line.
    const QJsonObject body = lastArray("PATCH /v2/order/update/notes").first().toObject();
    EXPECT_EQ(body["itemID"].toString(), QStringLiteral("d-1"));
    EXPECT_EQ(body["note"].toString(), QStringLiteral("mild please"));
}

// ---- confirm ----

struct ConfirmCase {
    // The test's name suffix: unique in the table, with letters, digits or underscores.
    const char* name;
    const char* mode;
    // Switched on just before the confirm tap, not while the page opens.
    bool demo;
    bool localServer;
    const char* orderType;
    QJsonObject selfOrder;  // the store's self-order setting
    bool deviceCards;
    bool deviceDirectSend;
    // True gives the order a line in state "new", false one in state "sent". For the staff and
    // table-side modes this decides between sending the order and checking out.
    bool newLines;
    const char* route;    // where the tablet goes ("" stays on the view-order page)
    const char* request;  // the one request the confirm makes ("" none)
    const char* overlay;  // the overlay it opens ("" none)
};

// Runs the one confirm button through all the roads below. Besides the expected outcome, the test
// checks that the other requests were not made.
class ConfirmMatrix : public ViewOrder, public ::testing::WithParamInterface<ConfirmCase> {};

TEST_P(ConfirmMatrix, TakesTheRoadOfTheModeAndSettings)
{
    const ConfirmCase& c = GetParam();
    selfOrderSetting(c.selfOrder);
    LocalStorage::setEnableLocalServer(c.localServer);
    QJsonObject extra{{"orderType", c.orderType}};
    QJsonArray lines{line("d-1", 101, 2, c.newLines ? "new" : "sent")};
    auto* page = openViewOrder(
        QLatin1String(c.mode), lines,
        [&](TabletOrderSetting& s) {
            s.acceptCreditCardPayment = c.deviceCards;
            s.directSendKitchen = c.deviceDirectSend;
            // The table is locked in all cases, whether or not the road needs it.
            s.userLockedTableSection = std::make_shared<FloorSectionTable>();
            s.userLockedTableSection->name = QStringLiteral("14");
        },
        extra);
    ASSERT_NE(page, nullptr);
    // Both answers are set for all cases. A wrong road then shows up as a count that should be
    // zero and not as a request without an answer.
    route("POST /v2/details/send/new", json(order(QJsonArray{line("d-1", 101, 2, "sent")}, extra)));
    route("POST /v2/notification", Answer::json(200, "{}"));
    // Opening the page may already have held the order, so hold requests are compared with this
    // count and not with zero.
    const int holdsBefore = requestsTo("GET /api/order/hold");
    LocalStorage::setIsDemoMode(c.demo);
    ASSERT_TRUE(click(QStringLiteral("ViewOrderPageConfirm")));
    if (*c.route) {
        EXPECT_TRUE(waitForRoute(QLatin1String(c.route)));
    }
    if (*c.overlay) EXPECT_NE(waitForOverlay(QLatin1String(c.overlay)), nullptr);
    if (*c.request) {
        const QByteArray wanted(c.request);
        EXPECT_TRUE(testutil::waitUntil([&] {
            // A hold must raise the earlier count; the other requests must have been made exactly
            // once.
            return wanted == "GET /api/order/hold" ? requestsTo(wanted) > holdsBefore : requestsTo(wanted) == 1;
        }));
    }
    // Waits for late requests before the counts are read, and before demo mode is switched off
    // under a confirm still at work.
    testutil::waitUntilIdle(1000);
    LocalStorage::setIsDemoMode(false);
    if (!*c.route) EXPECT_EQ(window->router().current()->path, QStringLiteral("/view-order"));
    // The request this case expects is skipped; the rest of the pair must not have been sent at
    // all.
    for (const QByteArray& other : {QByteArray("POST /v2/details/send/new"), QByteArray("POST /v2/notification")})
        if (other != c.request) EXPECT_EQ(requestsTo(other), 0) << other.constData();
    if (QByteArray(c.request) != "GET /api/order/hold") EXPECT_EQ(requestsTo("GET /api/order/hold"), holdsBefore);
    // After a confirm that makes a request, no line may stay selected. The second half excuses the
    // cases that make none.
    EXPECT_TRUE(window->container().read(selectedOrderDetailsProvider).isEmpty() || !*c.request);
}

const QJsonObject kCash{{"acceptCashPmt", true}};
const QJsonObject kNoCash{{"acceptCashPmt", false}};
// With the tracker on, a "stay" order goes to /tracking-number first, while a "to go" order takes
// the usual payment road.
const QJsonObject kTracker{{"acceptCashPmt", true}, {"tableTrackerMode", true}};

// Demo mode comes before everything else: a notice and no request. A self order without the local
// server ends at the cash card even with tracker and cards on. New staff lines are sent at once;
// at the table they are sent with the device's direct-send setting and otherwise lead to
// /password. With nothing new, staff check out by card at /cc-payment or /payment, or get the
// dialog when cash is taken but the device has no cards. The table always gets the dialog.
INSTANTIATE_TEST_SUITE_P(Roads, ConfirmMatrix,
                         ::testing::Values(ConfirmCase{"selfDemo", "selfOrder", true, true, "stay", kCash, true, false,
                                                       true, "", "", "ViewOrderPageSentNotice"},
                                           ConfirmCase{"selfNoLocalServer", "selfOrder", false, false, "stay", kTracker,
                                                       true, false, true, "", "GET /api/order/hold", "Cash"},
                                           ConfirmCase{"selfStayTracker", "selfOrder", false, true, "stay", kTracker,
                                                       true, false, true, "/tracking-number", "", ""},
                                           ConfirmCase{"selfToGoTracker", "selfOrder", false, true, "to go", kTracker,
                                                       true, false, true, "/payment", "", ""},
                                           ConfirmCase{"selfCashAndCards", "selfOrder", false, true, "stay", kCash,
                                                       true, false, true, "/payment", "", ""},
                                           ConfirmCase{"selfCashOnly", "selfOrder", false, true, "stay", kCash, false,
                                                       false, true, "", "GET /api/order/hold", "Cash"},
                                           ConfirmCase{"selfNoCash", "selfOrder", false, true, "stay", kNoCash, false,
                                                       false, true, "/cc-payment", "", ""},
                                           ConfirmCase{"staffSends", "staffOrder", false, true, "stay", kCash, false,
                                                       false, true, "", "POST /v2/details/send/new", ""},
                                           ConfirmCase{"tableDirectSend", "useTableSide", false, true, "stay", kCash,
                                                       false, true, true, "", "POST /v2/details/send/new",
                                                       "ViewOrderPageSentNotice"},
                                           ConfirmCase{"tableAsksServer", "useTableSide", false, true, "stay", kCash,
                                                       false, false, true, "/password", "", ""},
                                           ConfirmCase{"staffCheckOutNoCash", "staffOrder", false, true, "stay",
                                                       kNoCash, true, false, false, "/cc-payment", "", ""},
                                           ConfirmCase{"staffCheckOutCards", "staffOrder", false, true, "stay", kCash,
                                                       true, false, false, "/payment", "", ""},
                                           ConfirmCase{"staffPayAtCounter", "staffOrder", false, true, "stay", kCash,
                                                       false, false, false, "", "", "ViewOrderPageCheckOutDialog"},
                                           ConfirmCase{"tableCheckOut", "useTableSide", false, true, "stay", kCash,
                                                       false, false, false, "", "", "ViewOrderPageCheckOutDialog"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ViewOrder, TheCheckOutDialogAsksTheStaffForTheTablesCheck)
{
    auto* page = openViewOrder(QStringLiteral("useTableSide"), QJsonArray{line("d-1", 101, 2, "sent")},
                               [](TabletOrderSetting& s) {
                                   // The locked table's name is what ends up in the message as
                                   // "Table 14".
                                   s.userLockedTableSection = std::make_shared<FloorSectionTable>();
                                   s.userLockedTableSection->name = QStringLiteral("14");
                               });
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->confirmLabel(), QStringLiteral("Check Out"));
    route("POST /v2/notification", Answer::json(200, "{}"));
    ASSERT_TRUE(click(QStringLiteral("ViewOrderPageConfirm")));
    ASSERT_TRUE(click(QStringLiteral("ViewOrderPageCheckOutOk")));
    ASSERT_TRUE(testutil::waitUntil([&] { return requestsTo("POST /v2/notification") == 1; }));
    // The body is searched as raw bytes. JSON writes a line break as a backslash and an "n", so
    // the text below looks for those two characters and not for a real line break.
    const QByteArray body = lastTo("POST /v2/notification")->body;
    EXPECT_TRUE(body.contains("Table 14")) << body.constData();
    EXPECT_TRUE(QString::fromUtf8(body).contains(QStringLiteral("Asked to checkout\\n請求結帳"))) << body.constData();
}

TEST_F(ViewOrder, AFailedCashSettlementShowsTheStaffCardNotTheCashCard)
{
    selfOrderSetting(kCash);
    auto* page = openViewOrder(QStringLiteral("selfOrder"), QJsonArray{line("d-1", 101, 2)});
    ASSERT_NE(page, nullptr);
    // Set after the page has opened, so the opening went well and the failure hits the settlement
    // started by the confirm button.
    route("GET /api/order/hold", Answer::json(500, R"({"message":"down"})"));
    ASSERT_TRUE(click(QStringLiteral("ViewOrderPageConfirm")));
    // The staff card is awaited first. By then the settlement has failed, so the missing cash card
    // means that it was not shown, not that it is still to come.
    EXPECT_NE(waitForOverlay(QStringLiteral("CreditCardPageChange2Cash")), nullptr);
    EXPECT_EQ(window->findChild<Cash*>(), nullptr);
}

struct PasscodeCase {
    const char* name;
    const char* pin;
    bool sends;
    // With "" no check is made, so the case does not claim that no toast appears.
    const char* toast;
    // Whether a refused code is wiped from the entry. It is not looked at when the code sends the
    // order.
    bool cleared;
};

class ConfirmPasscode : public ViewOrder, public ::testing::WithParamInterface<PasscodeCase> {};

TEST_P(ConfirmPasscode, SendsOnlyForTheOneHolderWithTheRight)
{
    const PasscodeCase& c = GetParam();
    // Table side without direct sending, so the confirm button asks for a staff code.
    auto* page = openViewOrder(QStringLiteral("useTableSide"), QJsonArray{line("d-1", 101, 2)});
    ASSERT_NE(page, nullptr);
    route("POST /v2/details/send/new", json(order(QJsonArray{line("d-1", 101, 2, "sent")})));
    ASSERT_TRUE(click(QStringLiteral("ViewOrderPageConfirm")));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/password")));
    auto* passcode = current<PasscodePage>();
    ASSERT_NE(passcode, nullptr);
    // The code is put straight into the entry and handed to the view-order page's check, so the
    // passcode page's own keys play no part here.
    passcode->entry()->setText(QLatin1String(c.pin));
    page->checkPasscode(passcode->entry());
    if (c.sends) {
        EXPECT_TRUE(waitForRoute(QStringLiteral("/view-order")));
        EXPECT_EQ(requestsTo("POST /v2/details/send/new"), 1);
        // The page stays on the cart list, which is now empty because the answer marked d-1 as
        // sent.
        EXPECT_EQ(page->listSwitch(), QStringLiteral("cart"));
        EXPECT_TRUE(page->rows().isEmpty());
    } else {
        testutil::waitUntilIdle(1000);
        EXPECT_EQ(window->router().current()->path, QStringLiteral("/password"));
        EXPECT_EQ(requestsTo("POST /v2/details/send/new"), 0);
        EXPECT_EQ(passcode->entry()->text().isEmpty(), c.cleared);
    }
    if (*c.toast) EXPECT_TRUE(waitForToast(QLatin1String(c.toast)));
}

// A code must belong to exactly one person who has the right to send. "2222" finds one without it,
// so a toast appears and the entry is cleared. "8888" finds nobody and "4444" finds two; both
// leave the digits standing and send nothing.
INSTANTIATE_TEST_SUITE_P(Codes, ConfirmPasscode,
                         ::testing::Values(PasscodeCase{"holderWithRight", "3333", true, "Order sent", false},
                                           PasscodeCase{"noRight", "2222", false, "No permission", true},
                                           PasscodeCase{"nobody", "8888", false, "", false},
                                           PasscodeCase{"twoHolders", "4444", false, "", false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
