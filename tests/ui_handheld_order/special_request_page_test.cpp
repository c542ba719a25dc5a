/*
 * Tests the page where a waiter adds, counts and prices special requests on order lines. Most
 * tests start at the order page, tap line d1 and go through its sheet; one sets the selection
 * directly to reach a modifier. A fake server answers with a complete order, and the tests check
 * both the rows sent to it and what the page shows after the answer. The chosen request is shared
 * state: the quantity and price keys act on it, and taps on prefixes, groups or the row itself
 * clear it.
 */
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QLineEdit>

#include "catalogue_fixture.h"
#include "order_page_fixture.h"
#include "providers/selected_order_items.h"
#include "ui/general/portrait_pos/pages/special_request_page/portrait_pos_special_request_page.h"
#include "ui/general/portrait_pos/widgets/order_line_sheet.h"
#include "ui/kit/theme.h"

using namespace handheldordertest;

namespace {

// The total is given and not computed, so a request can have a price and still charge nothing, as
// "Extra Garlic" does at 2.00 with total 0.
QJsonObject request(const char* id, const char* prefix, int requestId, int quantity, double price, double total)
{
    return QJsonObject{{"id", id},       {"prefix", prefix},    {"requestID", requestId}, {"quantity", quantity},
                       {"price", price}, {"totalAmount", total}};
}

// Line d1 with "No Onion" twice at 0.50 and "Extra Garlic" once at 2.00 (nothing charged), and a
// plain line d2; more requests on d1 when given.
QJsonObject orderWith(QJsonArray requests = {})
{
    // The extra requests go to the end of d1's list, where the page looks for the one just added.
    QJsonArray all{request("sr-1", "1", 901, 2, 0.5, 1.0), request("sr-2", "2", 902, 1, 2.0, 0)};
    for (const auto& r : requests) all.append(r);
    return orderDoc(
        "o-1", "open",
        oneSeat(
            {line("d1", 20, "sent", 0,
                  {{"specialRequestList", all},
                   {"modifierList", QJsonArray{QJsonObject{{"id", "m1"}, {"modifierItemID", 51}, {"quantity", 1}}}}}),
             line("d2", 10, "new", 1)}));
}

}  // namespace

class SpecialRequestPageTest : public OrderPageTest {
protected:
    void catalogue(QJsonObject& c) override
    {
        // The base catalogue comes first because the code below reads its staff and modification
        // groups and appends to them.
        putCatalogue(c);
        QJsonArray staffs = c["staffs"].toArray();
        staffs.append(member(7, "Max", "7777", {{"takeOrder", true}, {"priceOverride", true}}));
        c["staffs"] = staffs;
        // Four prefixes cover the cases: two that work, one enabled without a type, which can be
        // tapped but sends nothing, and one disabled, which gets no button.
        c["specialRequestPrefixes"] =
            QJsonArray{QJsonObject{{"id", 1}, {"type", "1"}, {"enabled", true}, {"nameList", names("No")}},
                       QJsonObject{{"id", 2}, {"type", "2"}, {"enabled", true}, {"nameList", names("Extra")}},
                       QJsonObject{{"id", 3}, {"enabled", true}, {"nameList", names("Light")}},  // no type
                       QJsonObject{{"id", 4}, {"type", "4"}, {"enabled", false}, {"nameList", names("Off")}}};
        QJsonArray groups = c["modificationGroups"].toArray();
        // Onion has a price of 0.50 and Garlic none, and Veg has a colour while Sauce has none, so
        // both the set value and the fallback can be checked.
        QJsonObject veg = group(90, "Veg", 0, 0, true, {option(901, "Onion", 0.5), option(902, "Garlic")});
        veg["type"] = "2";
        veg["color"] = "#388E3C";
        QJsonObject sauce = group(91, "Sauce", 0, 0, true, {option(911, "Mayo", 1.0)});
        sauce["type"] = "2";
        groups.append(veg);
        groups.append(sauce);
        c["modificationGroups"] = groups;
    }
    // The page through the line sheet of d1.
    PortraitPosSpecialRequestPage* openFromSheet(const QJsonObject& order)
    {
        // The order belongs to no party, so the party request is answered with 404.
        route("GET /v2/order/party/o-1", Answer::empty(404));
        // Each step returns null on failure, so a caller has to check the result before it uses
        // the page.
        if (!openPage(order)) return nullptr;
        if (!tapRow(QStringLiteral("PortraitPosTakingOrderOrderDetailCard-d1"))) return nullptr;
        if (!waitForOverlay(QStringLiteral("PortraitPosTakingOrderDetailModal"))) return nullptr;
        if (!click(QStringLiteral("PortraitPosTakingOrderDetailSpecialRequest"))) return nullptr;
        if (!waitForRoute(QStringLiteral("/special-request"))) return nullptr;
        return page<PortraitPosSpecialRequestPage>();
    }
    // The texts of the visible request rows. A missing list gives an empty result, the same as a
    // list without rows.
    QStringList rows() const
    {
        QStringList out;
        auto* list = find(QStringLiteral("SpecialRequestPageDetailList"));
        if (!list) return out;
        for (auto* b : list->findChildren<QAbstractButton*>())
            if (b->isVisible() && b->objectName().startsWith("SpecialRequestPageDetailRow-")) out << b->text();
        return out;
    }
    bool shown(const QString& name) const
    {
        auto* w = find(name);
        return w && w->isVisible();
    }
    // A tile that is not found gives a default look, so a wrong name does not crash here.
    SpecialRequestTile::Look look(const QString& name) const
    {
        auto* t = find<SpecialRequestTile>(name);
        return t ? t->look() : SpecialRequestTile::Look{};
    }
    // The request bodies are JSON arrays, and the rows of all matching requests are put in one
    // list. Two posts with one row each and one post with two rows both give two entries, so tests
    // that care also count the requests.
    QList<QJsonObject> rowsSentTo(const QByteArray& methodAndPath) const
    {
        QList<QJsonObject> out;
        for (const auto& r : server.requests())
            if (r.method + ' ' + r.rawPath == methodAndPath)
                for (const auto& v : QJsonDocument::fromJson(r.body).array()) out << v.toObject();
        return out;
    }
    // An empty string stands for no selection, which lets tests compare directly.
    QString selected(PortraitPosSpecialRequestPage* p) const { return p->selectedRequest().value_or(QString()); }
};

TEST(SpecialRequestPageRules, RowTextShowsTheAmountAboveZeroAndTheQuantityFromTwo)
{
    // The total is optional because a missing amount and a zero amount must both leave out the
    // brackets.
    auto of = [](int quantity, std::optional<double> total) {
        OrderSpecialRequest r;
        r.quantity = quantity;
        r.totalAmount = total;
        return PortraitPosSpecialRequestPage::rowText(QStringLiteral("No"), QStringLiteral("Onion"), r);
    };
    EXPECT_EQ(of(1, 0), "No Onion");
    EXPECT_EQ(of(1, std::nullopt), "No Onion");
    // The amount shown is the total as given, not multiplied by the quantity: 1.5 with quantity 2
    // stays $1.50.
    EXPECT_EQ(of(2, 1.5), "No Onion ($1.50) x2");
    EXPECT_EQ(of(1, 0.5), "No Onion ($0.50)");
    EXPECT_EQ(of(3, 0), "No Onion x3");
}

TEST_F(SpecialRequestPageTest, TheLineSheetOpensItOnTheLinesRequests)
{
    auto* p = openFromSheet(orderWith());
    ASSERT_NE(p, nullptr);
    settle();
    // sr-1 shows its total of 1.00, not its price of 0.50. sr-2 has a total of 0 and quantity 1,
    // so neither amount nor count appears.
    EXPECT_EQ(rows(), (QStringList{"No Onion ($1.00) x2", "Extra Garlic"}));
    // Nothing selected: no quantity keys and no price override.
    EXPECT_FALSE(shown(QStringLiteral("SpecialRequestPagePriceOverride")));
    EXPECT_FALSE(shown(QStringLiteral("SpecialRequestPagePlus")));
    EXPECT_TRUE(shown(QStringLiteral("SpecialRequestPageDone")));
    // The enabled prefixes, the first current; the first group current in its own colour.
    for (const char* name : {"no", "extra", "light"})
        EXPECT_TRUE(shown(QStringLiteral("SpecialRequestPrefixButton_") + QString::fromLatin1(name))) << name;
    // A disabled prefix has no button at all, so this looks for null and not for a hidden widget.
    EXPECT_EQ(find(QStringLiteral("SpecialRequestPrefixButton_off")), nullptr);
    const AppTheme& theme = currentTheme();
    EXPECT_EQ(look(QStringLiteral("SpecialRequestPrefixButton_no")).fill, theme.textSelection);
    EXPECT_EQ(look(QStringLiteral("SpecialRequestPrefixButton_extra")).fill, theme.textCursor);
    // The current group is filled with its own colour, #388E3C. Sauce is not current, so it stays
    // white and its colour goes to the text.
    EXPECT_EQ(look(QStringLiteral("SpecialRequestGroupButton_veg")).fill, QColor(0x38, 0x8E, 0x3C));
    EXPECT_EQ(look(QStringLiteral("SpecialRequestGroupButton_sauce")).fill, QColor(Qt::white));
    EXPECT_EQ(look(QStringLiteral("SpecialRequestGroupButton_sauce")).ink, theme.primary);  // no colour: the primary
    EXPECT_TRUE(shown(QStringLiteral("SpecialRequestItemButton_onion")));
    EXPECT_FALSE(shown(QStringLiteral("SpecialRequestItemButton_mayo")));
    // Tiles are twice as wide as high, four to a row.
    auto* onion = find(QStringLiteral("SpecialRequestItemButton_onion"));
    auto* garlic = find(QStringLiteral("SpecialRequestItemButton_garlic"));
    // Two pixels of tolerance leave room for rounding when the page width is divided into tiles.
    EXPECT_NEAR(onion->width(), 2 * onion->height(), 2);
    EXPECT_EQ(onion->y(), garlic->y());
    EXPECT_LT(onion->width() * 4, window->width());
    // Selects a row so that the screenshot includes the quantity keys, and so that the group tap
    // below has a selection to clear.
    ASSERT_TRUE(click(QStringLiteral("SpecialRequestPageDetailRow-sr-1")));
    settle();
    screenshot(QStringLiteral("handheld_special_request"));

    // A group tap shows its items and clears the selection.
    ASSERT_TRUE(click(QStringLiteral("SpecialRequestGroupButton_sauce")));
    settle();
    EXPECT_TRUE(shown(QStringLiteral("SpecialRequestItemButton_mayo")));
    EXPECT_FALSE(shown(QStringLiteral("SpecialRequestItemButton_onion")));
    EXPECT_EQ(selected(p), "");
    // Done goes back to the order, with the sheet still there.
    ASSERT_TRUE(click(QStringLiteral("SpecialRequestPageDone")));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/taking-order")));
}

TEST_F(SpecialRequestPageTest, EachItemTapAddsTheRequestAndSelectsTheNewOne)
{
    auto* p = openFromSheet(orderWith());
    ASSERT_NE(p, nullptr);
    // The server answers with the whole order, now including sr-3. The page has to find the new
    // request in that answer, since the tap itself knows no id.
    route("POST /v2/specialrequest", json(orderWith({request("sr-3", "2", 901, 1, 0.5, 0.5)})));
    // The prefix is chosen first because the item tap sends at once with the current prefix;
    // "Extra" has type "2", which is the value expected in the row.
    ASSERT_TRUE(click(QStringLiteral("SpecialRequestPrefixButton_extra")));
    ASSERT_TRUE(click(QStringLiteral("SpecialRequestItemButton_onion")));
    ASSERT_TRUE(testutil::waitUntil([&] { return selected(p) == "sr-3"; }));
    // The item of the selected request is marked as well, so the tile and the row show the same
    // choice.
    EXPECT_EQ(look(QStringLiteral("SpecialRequestItemButton_onion")).fill, currentTheme().primaryDark);
    // New rows are shown from the event loop, after the selection is set.
    ASSERT_TRUE(testutil::waitUntil([&] { return rows().value(rows().size() - 1) == "Extra Onion ($0.50)"; }))
        << rows().join(" | ").toStdString();
    ASSERT_TRUE(testutil::waitUntil([&] { return shown(QStringLiteral("SpecialRequestPagePriceOverride")); }));
    EXPECT_EQ(find<QLabel>(QStringLiteral("SpecialRequestPageQuantity"))->text(), "1");
    // The same item again sends again; the last request of the line is selected each time.
    route("POST /v2/specialrequest",
          json(orderWith({request("sr-3", "2", 901, 1, 0.5, 0.5), request("sr-4", "2", 901, 1, 0.5, 0.5)})));
    // The prefix is still "Extra" from before, so a second tap on the item alone is enough to send
    // the same row again.
    ASSERT_TRUE(click(QStringLiteral("SpecialRequestItemButton_onion")));
    ASSERT_TRUE(testutil::waitUntil([&] { return selected(p) == "sr-4"; }));
    const QList<QJsonObject> sent = rowsSentTo("POST /v2/specialrequest");
    // Two taps must give two separate rows. Raising the quantity of sr-3 instead would fail here.
    ASSERT_EQ(sent.size(), 2);
    for (const QJsonObject& row : sent) {
        EXPECT_EQ(row["prefix"].toString(), "2");
        EXPECT_EQ(row["requestID"].toInt(), 901);
        EXPECT_DOUBLE_EQ(row["price"].toDouble(), 0.5);
        EXPECT_EQ(row["requestType"].toString(), "special_request");
        // The parent is the line's id alone; for a request on a modifier it would be the line and
        // the modifier joined by a comma.
        EXPECT_EQ(row["detailParentID"].toString(), "d1");
    }
    // A prefix tap clears the selection and hides the price override.
    ASSERT_TRUE(click(QStringLiteral("SpecialRequestPrefixButton_no")));
    EXPECT_EQ(selected(p), "");
    EXPECT_FALSE(shown(QStringLiteral("SpecialRequestPagePriceOverride")));
    // A prefix without a type adds nothing.
    ASSERT_TRUE(click(QStringLiteral("SpecialRequestPrefixButton_light")));
    ASSERT_TRUE(click(QStringLiteral("SpecialRequestItemButton_garlic")));
    settle();
    // The count is still the two from the taps on Onion, so the tap on Garlic sent nothing.
    EXPECT_EQ(requestsTo("POST /v2/specialrequest"), 2);
}

TEST_F(SpecialRequestPageTest, PlusAndMinusSetTheSelectedRequestsQuantity)
{
    auto* p = openFromSheet(orderWith());
    ASSERT_NE(p, nullptr);
    // A tap on the selected row clears it again.
    ASSERT_TRUE(click(QStringLiteral("SpecialRequestPageDetailRow-sr-1")));
    EXPECT_EQ(selected(p), "sr-1");
    settle();
    ASSERT_TRUE(click(QStringLiteral("SpecialRequestPageDetailRow-sr-1")));
    EXPECT_EQ(selected(p), "");
    settle();
    // The third tap selects sr-1 again, because the quantity keys need a selected request.
    ASSERT_TRUE(click(QStringLiteral("SpecialRequestPageDetailRow-sr-1")));
    // The answer still has quantity 2 for sr-1, so the expected 3 can only come from the row the
    // page sent.
    route("PATCH /v2/order/update/quantities", json(orderWith()));
    ASSERT_TRUE(click(QStringLiteral("SpecialRequestPagePlus")));
    ASSERT_TRUE(testutil::waitUntil([&] { return requestsTo("PATCH /v2/order/update/quantities") == 1; }));
    QJsonObject row = rowsSentTo("PATCH /v2/order/update/quantities").last();
    EXPECT_EQ(row["itemID"].toString(), "sr-1");
    EXPECT_EQ(row["itemType"].toString(), "special_request");
    EXPECT_EQ(row["detailParentID"].toString(), "d1");
    // The new quantity is sent, not the step: 2 + 1 = 3.
    EXPECT_EQ(row["quantity"].toInt(), 3);
    settle();
    EXPECT_EQ(selected(p), "sr-1");  // kept by a step that leaves some

    // Minus on a request of one sends 0 and clears the selection.
    settle();
    ASSERT_TRUE(click(QStringLiteral("SpecialRequestPageDetailRow-sr-2")));
    ASSERT_TRUE(click(QStringLiteral("SpecialRequestPageMinus")));
    ASSERT_TRUE(testutil::waitUntil([&] { return requestsTo("PATCH /v2/order/update/quantities") == 2; }));
    row = rowsSentTo("PATCH /v2/order/update/quantities").last();
    EXPECT_EQ(row["itemID"].toString(), "sr-2");
    // 1 - 1 = 0, and the page sends that 0 as an ordinary quantity update.
    EXPECT_EQ(row["quantity"].toInt(), 0);
    // The selection is cleared after the request has gone out, so it is waited for and not checked
    // at once.
    ASSERT_TRUE(testutil::waitUntil([&] { return selected(p).isEmpty(); }));
    EXPECT_FALSE(shown(QStringLiteral("SpecialRequestPageMinus")));
}

// Runs the price override for Anne, who lacks that permission. Raising the price or keeping it
// needs no passcode; lowering it asks for one, and closing the passcode dialog drops the change.
TEST_F(SpecialRequestPageTest, ALowerPriceNeedsThePriceOverridePermission)
{
    struct Case {
        const char* digits;
        const char* pin;  // none: no passcode asked; "" closes the passcode
        bool sent;
    };
    // The request costs 2.00. 250 is 2.50 and 200 is the same price, so both go straight through;
    // 150 is 1.50 and lower, so it needs a passcode. 7777 is Max, who may override prices.
    const QList<Case> cases{{"250", nullptr, true}, {"200", nullptr, true}, {"150", "7777", true}, {"150", "", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.digits);
        // The waits below expect exactly one price request, so each case has to start with an
        // empty request record.
        server.clear();
        auto* p = openFromSheet(orderWith());
        ASSERT_NE(p, nullptr);
        ASSERT_TRUE(click(QStringLiteral("SpecialRequestPageDetailRow-sr-2")));  // at 2.00
        route("PATCH /v2/order/update/prices", json(orderWith()));
        ASSERT_TRUE(click(QStringLiteral("SpecialRequestPagePriceOverride")));
        ASSERT_NE(waitForOverlay(QStringLiteral("NumberInputView")), nullptr);
        // The keypad takes cents, so the keys 2, 5, 0 mean 2.50.
        for (const QChar d : QString::fromLatin1(c.digits)) ASSERT_TRUE(click(QStringLiteral("PinpadNumber-") + d));
        ASSERT_TRUE(click(QStringLiteral("NumberInputViewConfirm")));
        if (c.pin) {
            ASSERT_NE(waitForOverlay(QStringLiteral("PasscodeDialog")), nullptr);
            // An empty string still means that the dialog is expected, but it is closed and no PIN
            // is typed.
            if (*c.pin) {
                for (const QChar d : QString::fromLatin1(c.pin))
                    ASSERT_TRUE(click(QStringLiteral("PinpadNumber-") + d));
                ASSERT_TRUE(click(QStringLiteral("PasscodeWidgetEnter")));
            } else {
                ASSERT_TRUE(click(QStringLiteral("PasscodeDialogClose")));
            }
        }
        if (c.sent) {
            ASSERT_TRUE(testutil::waitUntil([&] { return requestsTo("PATCH /v2/order/update/prices") == 1; }));
            const QJsonObject row = rowsSentTo("PATCH /v2/order/update/prices").last();
            EXPECT_EQ(row["itemID"].toString(), "sr-2");
            EXPECT_EQ(row["itemType"].toString(), "special_request");
            EXPECT_EQ(row["detailParentID"].toString(), "d1");
            // Digits turned into a price: "150" / 100 = 1.5.
            EXPECT_DOUBLE_EQ(row["price"].toDouble(), QString::fromLatin1(c.digits).toDouble() / 100);
        } else {
            // Waits for the passcode dialog to go before checking that nothing was sent. Another
            // overlay may be on top by then, so its name is compared too.
            ASSERT_TRUE(testutil::waitUntil([&] {
                return window->overlays().top() == nullptr ||
                       window->overlays().top()->objectName() != "PasscodeDialog";
            }));
            settle();
            EXPECT_EQ(requestsTo("PATCH /v2/order/update/prices"), 0);
        }
        // Goes back step by step to the home page: first the request page, then the line sheet if
        // it is still open, then the order page. Without this the next case would open its page on
        // top of the old ones.
        window->router().pop();
        ASSERT_TRUE(waitForRoute(QStringLiteral("/taking-order")));
        if (auto* sheet = window->overlays().top()) sheet->finish();
        window->router().pop();
        ASSERT_TRUE(waitForRoute(QStringLiteral("/home")));
        settle();
    }
}

TEST_F(SpecialRequestPageTest, AModifierLastSelectedShowsNoListButStillAdds)
{
    // Only the order is held and no order page is opened, so the test can set the selection
    // itself.
    hold(orderWith());
    const Order order = toOrder(orderWith());
    auto selection = window->container().notifier(selectedOrderItemsProvider);
    const OrderDetail& d1 = order.seatList[0].detailsList[0];
    // Multiple selection is set first because the line and its modifier have to be selected
    // together.
    selection->setSelectionMode(SelectionMode::MULTI);
    selection->replaceSelectionWithOne(SelectedOrderItem::fromOrderDetail(0, d1));
    // The modifier is added last, and the last entry decides what the page lists. It belongs to
    // line d1, whose menu item is 20.
    selection->addToSelection(SelectedOrderItem::fromModifier(QStringLiteral("d1"), 20, d1.modifierList[0]));
    window->router().push(QStringLiteral("/special-request"));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/special-request")));
    settle();
    EXPECT_TRUE(rows().isEmpty());
    route("POST /v2/specialrequest", json(orderWith()));
    ASSERT_TRUE(click(QStringLiteral("SpecialRequestItemButton_garlic")));
    // One request is expected although two entries are selected; both rows travel in the same
    // body.
    ASSERT_TRUE(testutil::waitUntil([&] { return requestsTo("POST /v2/specialrequest") == 1; }));
    const QList<QJsonObject> sent = rowsSentTo("POST /v2/specialrequest");
    ASSERT_EQ(sent.size(), 2);  // one for each selected entry
    EXPECT_EQ(sent[0]["requestType"].toString(), "special_request");
    EXPECT_EQ(sent[1]["requestType"].toString(), "modifier_special_request");
    // A modifier is addressed by its line and its own id, joined by a comma.
    EXPECT_EQ(sent[1]["detailParentID"].toString(), "d1,m1");
    // Garlic has no price in the catalogue, so it is sent as 0.
    EXPECT_DOUBLE_EQ(sent[1]["price"].toDouble(), 0);
    settle();
    // After the add no request becomes the selected one, so the price and quantity keys stay
    // hidden.
    EXPECT_FALSE(shown(QStringLiteral("SpecialRequestPagePriceOverride")));
    EXPECT_FALSE(shown(QStringLiteral("SpecialRequestPageMinus")));
}
