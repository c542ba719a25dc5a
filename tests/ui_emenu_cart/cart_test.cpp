// The e-menu cart: the lines of each tab with their sub-rows, the line changes as order-server
// requests, the totals, and the send straight to the kitchen or behind a staff passcode.

#include <gtest/gtest.h>

#include <QMouseEvent>
#include <QPushButton>

#include <QPropertyAnimation>

#include "../ui/failed_requests.h"
#include "emenu_fixture.h"
#include "providers/shared_state_providers.h"
#include "services/http/api_service/order_detail_api/order_detail_api.h"
#include "support/short_time_out.h"
#include "ui/general/tablet_order/widgets/emenu/emenu_sizes.h"
#include "ui/kit/failure_notice.h"
#include "ui/kit/scale.h"
#include "ui/shared_pages/passcode_page.h"
#include "utils/log_service.h"

using namespace emenutest;
using Part = EMenuV1TabletOrderMenuPageCartDetail::Part;
using Kind = emenucart::SubRow::Kind;

namespace {

// The total is the price shown, whatever the quantity: a quantity of 2 with a total of 1.5 is
// drawn as "($1.50) x2", neither multiplied nor divided.
QJsonObject modifier(int id, int quantity, double total)
{
    return QJsonObject{{"modifierItemID", id}, {"quantity", quantity}, {"totalAmount", total}};
}

// Works on its own copy of the line. A key that is already there is replaced as a whole, so a
// given list takes the place of the old one and is not merged with it.
QJsonObject withFields(QJsonObject line, const QJsonObject& extra)
{
    for (auto it = extra.begin(); it != extra.end(); ++it) line[it.key()] = it.value();
    return line;
}

// The tests put an order on a live page, press parts of its rows or its buttons, and compare the
// requests the server received with what the cart shows after the answer.
class EMenuCart : public EMenuCartTest {
protected:
    // The page is opened before the order is held, so the cart has to pick the lines up from a
    // change of the order, not from its first build. The optional function adjusts the settings
    // while the host opens.
    EMenuHostPage* openWith(QJsonArray lines, std::function<void(TabletOrderSetting&)> more = {})
    {
        openHost(QStringLiteral("useTableSide"), std::move(more));
        holdTaking(takingOrder(lines));
        return host;
    }
    // The base name is spelled out because an unqualified call would find this function again and
    // never return.
    QJsonArray lastArray(const QByteArray& methodAndPath) const { return TableSideOrderTest::lastArray(methodAndPath); }
};

// ---- the lines as drawn ----

struct RowCase {
    const char* name;
    QJsonObject line;
    QString title;
    // Compared as a list, so the order of the sub-rows counts as well as their kind and text.
    QList<emenucart::SubRow> subRows;
    // Whether the row offers its Edit part, which is read from that part's rectangle.
    bool editable;
};

// One test body serves every row case; each line must carry the id "d-1", by which the row is
// looked up.
class EMenuCartRows : public EMenuCart, public ::testing::WithParamInterface<RowCase> {};

TEST_P(EMenuCartRows, ShowTheLineAndItsSubRows)
{
    const RowCase& c = GetParam();
    openWith({c.line});
    auto* r = row(QStringLiteral("d-1"));
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->content().name, c.title);
    // The same amount holds for all cases: priced modifiers, combo choices and reductions are
    // listed below the line but do not change its own figure.
    EXPECT_EQ(r->content().amount, QStringLiteral("$5.00"));
    EXPECT_EQ(r->content().subRows, c.subRows);
    // A part that the row does not offer has an empty rectangle.
    EXPECT_EQ(!r->partRect(Part::Edit).isEmpty(), c.editable);
}

// The cases fix the wording. A free modifier shows its name alone, and "x" with a number appears
// only above one. A variant stands in brackets even when the line's own variant name is empty, and
// a combo choice's modifiers come right after it. Reductions are plain numbers with at least one
// decimal, so 2 gives "-2.0" and 1.25 gives "-1.25". An order type of "to go" becomes a prefix of
// the title.
INSTANTIATE_TEST_SUITE_P(
    Lines, EMenuCartRows,
    ::testing::Values(
        RowCase{"plain", line("d-1", 101, 1), "Beef Noodles", {}, false},
        RowCase{
            "freeAndPaidModifiers",
            withFields(line("d-1", 102, 1), {{"modifierList", QJsonArray{modifier(51, 1, 0), modifier(62, 2, 1.5)}}}),
            "Spicy Noodles",
            {{Kind::Modifier, "Mild"}, {Kind::Modifier, "Chili ($1.50) x2"}},
            true},
        RowCase{
            "comboChoicesWithTheirModifiers",
            withFields(line("d-1", 106, 1),
                       {{"comboDetailsList",
                         QJsonArray{
                             QJsonObject{{"menuItemID", 110}, {"variantID", 81}, {"variantName", ""}, {"quantity", 1}},
                             QJsonObject{{"menuItemID", 111},
                                         {"quantity", 3},
                                         {"modifierList", QJsonArray{modifier(71, 1, 1.0)}}}}}}),
            "Set Meal",
            {{Kind::Combo, "Salad (Small)"}, {Kind::Combo, "Fries x3"}, {Kind::ComboModifier, "Egg ($1.00)"}},
            true},
        RowCase{"reductionsAsPlainNumbers",
                withFields(line("d-1", 101, 1),
                           {{"discountList", QJsonArray{QJsonObject{{"name", "Staff"}, {"amount", 2}}}},
                            {"promotionList", QJsonArray{QJsonObject{{"name", "Happy hour"}, {"amount", 1.25}}}}}),
                "Beef Noodles",
                {{Kind::Reduction, "Staff: -2.0"}, {Kind::Reduction, "Happy hour: -1.25"}},
                false},
        RowCase{"note",
                withFields(line("d-1", 101, 1), {{"note", "no onions"}}),
                "Beef Noodles",
                {{Kind::Note, "Note: no onions"}},
                false},
        RowCase{"anotherOrderType",
                withFields(line("d-1", 101, 1), {{"orderType", "to go"}}),
                "[To Go] Beef Noodles",
                {},
                false}),
    [](const auto& info) { return std::string(info.param.name); });

using EMenuCartPanel = EMenuCart;

// Lines with the status "sent" or "modified" belong to the order tab, and the two without a given
// status stay in the cart tab. Both tabs keep the order's own sequence.
TEST_F(EMenuCartPanel, TabsSplitTheFirstSeatBySendStatus)
{
    openWith({line("d-1", 101, 2), line("d-2", 104, 1, "sent"), line("d-3", 105, 3, "modified"), line("d-4", 102, 1)});
    auto* cart = host->cart;
    EXPECT_EQ(cart->tab(), QStringLiteral("cart"));
    EXPECT_EQ(cart->tabTexts(), (QStringList{QStringLiteral("Cart"), QStringLiteral("Order")}));
    QStringList ids;
    for (auto* r : cart->details()->rows()) ids << r->line().id.value_or(QString());
    EXPECT_EQ(ids, (QStringList{QStringLiteral("d-1"), QStringLiteral("d-4")}));
    EXPECT_EQ(cart->details()->headingText(), QStringLiteral("Order #12"));
    // The badge adds up quantities and does not count lines: d-1 with 2 and d-4 with 1 make 3.
    EXPECT_EQ(cart->details()->badgeText(), QStringLiteral("3"));
    EXPECT_EQ(cart->paymentInfo()->actionText(), QStringLiteral("Send"));
    // Everything above was read with the panel still closed: its content follows the order whether
    // or not it is open.
    openCart();
    screenshot(QStringLiteral("emenu_cart_tab"));

    ASSERT_TRUE(click(QStringLiteral("EMenuCartTab-order")));
    ids.clear();
    for (auto* r : cart->details()->rows()) ids << r->line().id.value_or(QString());
    EXPECT_EQ(ids, (QStringList{QStringLiteral("d-2"), QStringLiteral("d-3")}));
    // Again the sum of the quantities: d-2 with 1 and d-3 with 3 make 4.
    EXPECT_EQ(cart->details()->badgeText(), QStringLiteral("4"));
    EXPECT_EQ(cart->paymentInfo()->actionText(), QStringLiteral("Check Out"));
    // Sent lines are read-only.
    EXPECT_TRUE(row(QStringLiteral("d-2"))->partRect(Part::Plus).isEmpty());
    EXPECT_TRUE(row(QStringLiteral("d-2"))->partRect(Part::Remove).isEmpty());
    settle();
    screenshot(QStringLiteral("emenu_order_tab"));
    // The chosen tab stays when the panel closes and opens again.
    host->cartOpen.set(false);
    host->cartOpen.set(true);
    EXPECT_EQ(cart->tab(), QStringLiteral("order"));
}

TEST_F(EMenuCartPanel, NoOrderShowsThePrefixAloneAndNoTotals)
{
    openHost(QStringLiteral("useTableSide"));
    EXPECT_EQ(host->cart->details()->headingText(), QStringLiteral("Order #"));
    EXPECT_TRUE(host->cart->details()->rows().isEmpty());
    // Without an order the badge is empty, not "0".
    EXPECT_EQ(host->cart->details()->badgeText(), QString());
    EXPECT_TRUE(host->cart->paymentInfo()->isHidden());
}

// The rows follow a fixed sequence, with reductions drawn as negative amounts. The figures agree
// with each other: 20.00 + 1.60 - 2.00 - 1.00 - 0.50 = 18.10.
TEST_F(EMenuCartPanel, TotalsListTheOrdersMoneyAndThePromotionCode)
{
    openHost(QStringLiteral("useTableSide"));
    QJsonObject o = takingOrder({line("d-1", 101, 1)},
                                {{"subtotalAmount", 20.0},
                                 {"totalTaxAmount", 1.6},
                                 {"itemDiscountAmount", 2.0},
                                 {"discountList", QJsonArray{QJsonObject{{"name", "Loyal"}, {"amount", 1.0}}}},
                                 {"promotionList", QJsonArray{QJsonObject{{"name", "Lunch deal"}, {"amount", 0.5}}}},
                                 {"totalAmount", 18.1}});
    holdTaking(o);
    using Row = std::pair<QString, QString>;
    EXPECT_EQ(host->cart->paymentInfo()->rows(), (QList<Row>{{"Subtotal", "$20.00"},
                                                             {"Tax", "$1.60"},
                                                             {"Item Discount", "-$2.00"},
                                                             {"Loyal", "-$1.00"},
                                                             {"Lunch deal", "-$0.50"},
                                                             {"Total", "$18.10"}}));
    EXPECT_EQ(host->cart->paymentInfo()->promoText(), QStringLiteral("Apply Promo Code"));
    ASSERT_TRUE(click(QStringLiteral("EMenuCartPromo")));
    // The press only reaches the host, which counts it; the cart itself does not change the code.
    EXPECT_EQ(host->promoRequests, 1);
    o["promotionCode"] = "SPRING";
    o["itemDiscountAmount"] = 0;
    holdTaking(o);
    EXPECT_EQ(host->cart->paymentInfo()->promoText(), QStringLiteral("Promo Code:\nSPRING"));
    // An item discount of zero drops its row, which leaves five of the six. The promotion code is
    // shown on its button and adds no row.
    EXPECT_EQ(host->cart->paymentInfo()->rows().size(), 5);
}

// The closed panel is parked with its left edge on the body's right edge, outside the visible
// area. Open, it sits one panel width further left, so its right edge meets the body's.
TEST_F(EMenuCartPanel, SlidesInAndOutAlongTheRightEdge)
{
    openWith({line("d-1", 101, 1)});
    auto* cart = host->cart;
    const int right = host->body->width();
    EXPECT_EQ(cart->pos().x(), right);
    openCart();
    EXPECT_EQ(cart->pos().x(), right - cart->width());
    EXPECT_EQ(cart->slide()->duration(), EMenuV1TabletOrderMenuPageCart::kSlideMs);
    host->cartOpen.set(false);
    // Polled, because switching the state off only starts the slide back.
    EXPECT_TRUE(testutil::waitUntil([&] { return cart->pos().x() == right; }));
}

TEST_F(EMenuCartPanel, AnOpenCartDimsTheBodyAndATapOnTheDimClosesIt)
{
    openWith({line("d-1", 101, 1)});
    // A button of the body under the cart: the dim must take the tap, not it.
    auto* behind = new QPushButton(host->body);
    behind->setGeometry(0, 0, 200, 200);
    behind->show();
    int pressedBehind = 0;
    QObject::connect(behind, &QPushButton::clicked, [&] { ++pressedBehind; });
    // A new child widget is stacked above its siblings, so the cart has to be raised again to
    // leave the button underneath.
    host->cart->raise();
    auto* dim = host->body->findChild<QWidget*>(QStringLiteral("EMenuCartDim"));
    ASSERT_NE(dim, nullptr);
    EXPECT_FALSE(dim->isVisible());
    openCart();
    ASSERT_TRUE(dim->isVisible());
    EXPECT_EQ(dim->geometry(), host->body->rect());
    // childAt gives the topmost visible child at the point, so this shows that the dim covers the
    // button.
    EXPECT_EQ(host->body->childAt(QPoint(100, 100)), dim);
    // The tap lands where the body shows the dim.
    QTest::mouseClick(host->body->childAt(QPoint(100, 100)), Qt::LeftButton, {}, QPoint(100, 100));
    EXPECT_FALSE(host->cartOpen.isOn());
    EXPECT_EQ(pressedBehind, 0);
    EXPECT_FALSE(dim->isVisible());
}

// A drag over the dim closes the cart only by one step of more than 12 logical pixels to the
// right; a slow drag, however long, leaves it open.
TEST_F(EMenuCartPanel, OnlyAFastDragStepToTheRightClosesTheCart)
{
    openWith({line("d-1", 101, 1)});
    host->cart->raise();
    auto* dim = host->body->findChild<QWidget*>(QStringLiteral("EMenuCartDim"));
    ASSERT_NE(dim, nullptr);
    openCart();
    ASSERT_TRUE(dim->isVisible());
    // The 12 logical pixels turned into real ones by the same scale as the page, so the steps
    // below stay on the right side of the limit at any window size.
    const int limit = kit::r(emenu::kLogicalPixel * 12);
    // Presses, moves in equal steps and releases. Each step is a single move event, so its size is
    // what the cart sees as the speed of the drag.
    auto drag = [&](int step, int steps) {
        QPoint at(100, 100);
        QTest::mousePress(dim, Qt::LeftButton, {}, at);
        for (int i = 0; i < steps; ++i) {
            at.rx() += step;
            // A move names no button as its cause but reports the left one as held down, which is
            // what makes it a drag. sendEvent delivers it at once, so no two steps are merged.
            QMouseEvent move(QEvent::MouseMove, QPointF(at), dim->mapToGlobal(QPointF(at)), Qt::NoButton,
                             Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(dim, &move);
        }
        QTest::mouseRelease(dim, Qt::LeftButton, {}, at);
    };
    // Twenty steps of half the limit: with a limit of 12 that is 6 a step and 120 in all. The
    // distance is far over the limit, yet no single step is.
    drag(std::max(1, limit / 2), 20);
    EXPECT_TRUE(host->cartOpen.isOn()) << "a slow drag is no tap";
    // Each step is larger than the limit but points left, so size alone must not close the cart.
    drag(-(limit + 4), 3);
    EXPECT_TRUE(host->cartOpen.isOn()) << "a fast drag to the left";
    // One pixel over the limit in a single step is enough. This drag comes last because it closes
    // the cart that the others need open.
    drag(limit + 1, 1);
    EXPECT_FALSE(host->cartOpen.isOn());
}

TEST_F(EMenuCartPanel, AnAddedItemBringsBackTheCartTabShortlyAfter)
{
    openWith({line("d-1", 101, 1, "sent")});
    ASSERT_TRUE(click(QStringLiteral("EMenuCartTab-order")));
    auto added = window->container().notifier(isMenuItemAddedProvider);
    added->setIsMenuItemAdded();
    // The tab does not change at once; it waits for the delay that the test clock passes next.
    EXPECT_EQ(host->cart->tab(), QStringLiteral("order"));
    // Moves the test's clock by the whole delay, so the test does not have to sit through it.
    clock->advance(EMenuV1TabletOrderMenuPageCart::kBackToCartMs);
    EXPECT_EQ(host->cart->tab(), QStringLiteral("cart"));
    // The flag is lowered again once it has been acted on, so that the next added item is a new
    // change.
    EXPECT_FALSE(added->state());
    // It does not open the panel.
    EXPECT_FALSE(host->cartOpen.isOn());
}

// ---- line changes ----

struct QuantityCase {
    // The quantity is what the row shows before the press, and the part is the button pressed on
    // it.
    const char* name;
    int quantity;
    Part part;
    int sent;  // 0: removed
};

// Both ways of removing a line, the Remove part and a minus on the last piece, go through the same
// checks.
class EMenuCartQuantities : public EMenuCart, public ::testing::WithParamInterface<QuantityCase> {};

TEST_P(EMenuCartQuantities, SendOneRequestFromTheShownQuantity)
{
    const QuantityCase& c = GetParam();
    // Both routes get an answer in each case, so a press that took the wrong one would be counted
    // there and not just fail.
    route("PATCH /v2/order/update/quantities", json(takingOrder({line("d-1", 101, c.quantity + 1)})));
    route("DELETE /v2/order/delete/items", json(takingOrder({})));
    openWith({line("d-1", 101, c.quantity)});
    ASSERT_TRUE(tapPart(QStringLiteral("d-1"), c.part));
    // A target of zero is never sent as a quantity: it turns the change into a delete request.
    const QByteArray path = c.sent ? "PATCH /v2/order/update/quantities" : "DELETE /v2/order/delete/items";
    ASSERT_TRUE(testutil::waitUntil([&] { return requestsTo(path) == 1; }));
    const QJsonObject request = lastArray(path).at(0).toObject();
    EXPECT_EQ(request.value("itemID").toString(), QStringLiteral("d-1"));
    EXPECT_EQ(request.value("itemType").toString(), QStringLiteral("detail"));
    if (c.sent) {
        EXPECT_EQ(request.value("quantity").toInt(), c.sent);
        // The key has to be in the body with an explicit null. A missing key reads as undefined,
        // for which isNull() is false.
        EXPECT_TRUE(request.value("deletedBy").isNull());
    } else {
        EXPECT_EQ(request.value("deletedBy").toString(), QStringLiteral("Self order"));
        EXPECT_TRUE(request.value("deleteReason").isNull());
        EXPECT_TRUE(request.value("quantity").isNull());
        // A minus on the last piece must not send a quantity first and delete afterwards.
        EXPECT_EQ(requestsTo("PATCH /v2/order/update/quantities"), 0);
    }
}

// The request carries the resulting quantity, not the difference: 3 - 1 = 2 and 3 + 1 = 4. Minus
// on 1 gives 0 and so deletes, and Remove deletes all 3 at once.
INSTANTIATE_TEST_SUITE_P(Buttons, EMenuCartQuantities,
                         ::testing::Values(QuantityCase{"minusOnThree", 3, Part::Minus, 2},
                                           QuantityCase{"plusOnThree", 3, Part::Plus, 4},
                                           QuantityCase{"minusOnOneRemoves", 1, Part::Minus, 0},
                                           QuantityCase{"removeOnThree", 3, Part::Remove, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EMenuCartPanel, RequestsOfALineWaitForTheOneBefore)
{
    // The server has the line at 4 after the first raise; the second raise starts from there.
    route("PATCH /v2/order/update/quantities", json(takingOrder({line("d-1", 101, 4)})));
    openWith({line("d-1", 101, 3)});
    ASSERT_TRUE(tapPart(QStringLiteral("d-1"), Part::Plus));
    // Pressed without waiting for the first answer. If both requests were worked out from the 3 on
    // display, the server would get 4 twice and one press would be lost.
    ASSERT_TRUE(tapPart(QStringLiteral("d-1"), Part::Plus));
    ASSERT_TRUE(testutil::waitUntil([&] { return requestsTo("PATCH /v2/order/update/quantities") == 2; }));
    QList<int> sent;
    // The requests are listed with all others the page made, so they are filtered by method and
    // path before their quantities are compared.
    for (const auto& r : server.requests())
        if (r.method + ' ' + r.rawPath == "PATCH /v2/order/update/quantities")
            sent << QJsonDocument::fromJson(r.body).array().at(0).toObject().value("quantity").toInt();
    // The first is 3 + 1 = 4. Its answer puts the line at 4, so the second is 4 + 1 = 5.
    EXPECT_EQ(sent, (QList<int>{4, 5}));
}

TEST_F(EMenuCartPanel, AFailedChangeLeavesTheLineAsItWas)
{
    route("PATCH /v2/order/update/quantities", Answer::json(500, "\"no\""));
    openWith({line("d-1", 101, 3)});
    ASSERT_TRUE(tapPart(QStringLiteral("d-1"), Part::Plus));
    ASSERT_TRUE(testutil::waitUntil([&] { return requestsTo("PATCH /v2/order/update/quantities") == 1; }));
    // The failed answer has to be worked through first, or the old quantity would prove nothing.
    settle();
    ASSERT_NE(row(QStringLiteral("d-1")), nullptr);
    EXPECT_EQ(row(QStringLiteral("d-1"))->line().quantity, 3);
}

TEST_F(EMenuCartPanel, TheNoteIsSavedOnceAfterTheLastPressAndClosesWithTheAnswer)
{
    route("PATCH /v2/order/update/notes",
          json(takingOrder({withFields(line("d-1", 101, 1), {{"note", "extra hot"}})})));
    // The dialog must start from the note the line already has, so that the guest edits it and
    // does not begin anew.
    openWith({withFields(line("d-1", 101, 1), {{"note", "hot"}})});
    ASSERT_TRUE(tapPart(QStringLiteral("d-1"), Part::Note));
    auto* dialog = qobject_cast<EMenuV1TabletOrderMenuPageCartNote*>(
        waitForOverlay(QStringLiteral("EMenuV1TabletOrderMenuPageCartNote")));
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->field()->text(), QStringLiteral("hot"));
    dialog->field()->setText(QStringLiteral("extra hot"));
    // Quick repeated presses count as one: the save waits for the last of them.
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(
            answer(QStringLiteral("EMenuV1TabletOrderMenuPageCartNote"), QStringLiteral("EMenuCartNoteConfirm")));
    // The dialog stays up until the answer is in, so its going marks the end of the save.
    EXPECT_TRUE(testutil::waitUntil([&] { return window->overlays().top() == nullptr; }));
    // Leaves room for a second save to arrive before the requests are counted.
    settle();
    EXPECT_EQ(requestsTo("PATCH /v2/order/update/notes"), 1);
    const QJsonObject request = lastArray("PATCH /v2/order/update/notes").at(0).toObject();
    EXPECT_EQ(request.value("itemID").toString(), QStringLiteral("d-1"));
    EXPECT_EQ(request.value("note").toString(), QStringLiteral("extra hot"));
    // The new text comes from the order in the server's answer, and the note is the last sub-row
    // of its line.
    EXPECT_EQ(row(QStringLiteral("d-1"))->content().subRows.last().text, QStringLiteral("Note: extra hot"));
}

TEST_F(EMenuCartPanel, ARefusedNoteKeepsTheDialog)
{
    route("PATCH /v2/order/update/notes", Answer::json(500, "\"no\""));
    openWith({line("d-1", 101, 1)});
    ASSERT_TRUE(tapPart(QStringLiteral("d-1"), Part::Note));
    ASSERT_TRUE(answer(QStringLiteral("EMenuV1TabletOrderMenuPageCartNote"), QStringLiteral("EMenuCartNoteConfirm")));
    ASSERT_TRUE(testutil::waitUntil([&] { return requestsTo("PATCH /v2/order/update/notes") == 1; }));
    settle();
    // Under the order-server client's failure notice, the note is still open.
    auto* note = window->findChild<EMenuV1TabletOrderMenuPageCartNote*>();
    ASSERT_NE(note, nullptr);
    EXPECT_FALSE(note->isFinished());
}

// The setting takes away only the way to edit. A note that is already on the line is still drawn,
// and the other parts of the row remain.
TEST_F(EMenuCartPanel, WithoutNotesTheNoteButtonGoesButTheNoteStays)
{
    openWith({withFields(line("d-1", 101, 1), {{"note", "hot"}})}, [](TabletOrderSetting& s) { s.allowNote = false; });
    EXPECT_TRUE(row(QStringLiteral("d-1"))->partRect(Part::Note).isEmpty());
    EXPECT_FALSE(row(QStringLiteral("d-1"))->partRect(Part::Remove).isEmpty());
    EXPECT_EQ(row(QStringLiteral("d-1"))->content().subRows.last().text, QStringLiteral("Note: hot"));
}

// ---- sending ----

TEST_F(EMenuCartPanel, ADirectSendGoesToTheKitchenAndClosesThePanel)
{
    // The answer returns the line as sent, which moves it to the order tab and leaves the cart tab
    // empty.
    route("POST /v2/details/send/new", json(takingOrder({line("d-1", 101, 1, "sent")})));
    openWith({line("d-1", 101, 1)}, [](TabletOrderSetting& s) { s.directSendKitchen = true; });
    openCart();
    const int depth = window->router().depth();
    ASSERT_TRUE(click(QStringLiteral("EMenuCartAction")));
    ASSERT_TRUE(testutil::waitUntil([&] { return requestsTo("POST /v2/details/send/new") == 1; }));
    EXPECT_TRUE(waitForToast(QStringLiteral("Order sent")));
    EXPECT_FALSE(host->cartOpen.isOn());
    // An unchanged depth shows that no passcode page was pushed: with direct sending on, the press
    // goes straight to the request.
    EXPECT_EQ(window->router().depth(), depth);
    EXPECT_TRUE(host->cart->details()->rows().isEmpty());
}

TEST_F(EMenuCartPanel, AFailedSendKeepsThePanelOpenWithoutTheSentToast)
{
    route("POST /v2/details/send/new", Answer::json(500, "\"kitchen down\""));
    openWith({line("d-1", 101, 1)}, [](TabletOrderSetting& s) { s.directSendKitchen = true; });
    openCart();
    ASSERT_TRUE(click(QStringLiteral("EMenuCartAction")));
    // At least one, not exactly one: this test is about the panel and the toast, not about how
    // often the send is tried.
    ASSERT_TRUE(testutil::waitUntil([&] { return requestsTo("POST /v2/details/send/new") >= 1; }));
    settle();
    EXPECT_TRUE(host->cartOpen.isOn());
    EXPECT_NE(lastToast(), QStringLiteral("Order sent"));
}

// The send with the order server failing it each way: one readable message in the page's
// language, nothing left busy, the panel open, and the same send goes through once it answers.
class EMenuSendFailures : public EMenuCart, public ::testing::WithParamInterface<failedrequests::Failure> {};

// Runs in two halves on one page: first the send fails in the given way, then the same button is
// pressed with a working server. State left over from the failure would therefore block the second
// half.
TEST_P(EMenuSendFailures, SayOnceLeaveNothingBusyAndTheSendGoesThroughAfter)
{
    const failedrequests::Failure& f = GetParam();
    const QString language = failedrequests::languageOf(f);
    failure_notice::reset();
    route("POST /v2/details/send/new", f.answer);
    // A lost answer is checked on the order read back: the kitchen does not have the line.
    route("GET /api/order", json(takingOrder({line("d-1", 101, 1)})));
    // Set before the page is opened, so that its texts and the later message are in the same
    // language.
    Translator::setLanguage(language);
    openWith({line("d-1", 101, 1)}, [](TabletOrderSetting& s) { s.directSendKitchen = true; });
    openCart();
    // Starts collecting before the press, so a message that comes and goes quickly is still seen.
    failedrequests::Messages messages(window->overlays(), window.get());
    {
        // Only an answer that never comes needs the shorter limit. The object lives until the end
        // of this block, so the second send below runs without it.
        std::optional<ShortTimeOut> bound;
        if (f.hangs) bound.emplace(OrderDetailApi().client(), 300);
        ASSERT_TRUE(click(QStringLiteral("EMenuCartAction")));
        ASSERT_TRUE(testutil::waitUntil([&] { return requestsTo("POST /v2/details/send/new") >= 1; }));
        // Both must hold together: the message can be up while the page is still busy, and the
        // page can be free before the message is there.
        ASSERT_TRUE(
            testutil::waitUntil([&] { return !messages.all().isEmpty() && window->overlays().busyHolds() == 0; }));
        ASSERT_TRUE(testutil::waitUntilIdle());
    }
    // A fatal failure inside the helper would end only the helper; this wrapper ends the test as
    // well.
    ASSERT_NO_FATAL_FAILURE(failedrequests::expectToldOnce(messages, language));
    EXPECT_EQ(window->overlays().busyHolds(), 0);
    EXPECT_NE(window->overlays().look(), OverlayHost::Look::Loading);
    EXPECT_TRUE(host->cartOpen.isOn());
    if (f.hangs) screenshot(QStringLiteral("failed_emenu_send"));

    // The server is back: the same button sends.
    failure_notice::reset();
    messages.clear();
    // The failed half may have made more than one request, so the second send is counted from here
    // and not from zero.
    const int before = requestsTo("POST /v2/details/send/new");
    route("POST /v2/details/send/new", json(takingOrder({line("d-1", 101, 1, "sent")})));
    ASSERT_TRUE(click(QStringLiteral("EMenuCartAction")));
    ASSERT_TRUE(testutil::waitUntil([&] { return requestsTo("POST /v2/details/send/new") == before + 1; }));
    EXPECT_TRUE(testutil::waitUntil([&] { return !host->cartOpen.isOn(); }));
    EXPECT_TRUE(host->cart->details()->rows().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(EMenu, EMenuSendFailures, ::testing::ValuesIn(failedrequests::kFailures),
                         failedrequests::rowName);

// Without direct sending the button asks for a passcode. Three quick presses must give one page,
// or the guest would have to leave the same page several times.
TEST_F(EMenuCartPanel, PressesWithinTheQuietTimePushOnePasscodePage)
{
    openWith({line("d-1", 101, 1)});
    const int depth = window->router().depth();
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(click(QStringLiteral("EMenuCartAction")));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/password")));
    // Waits until the quiet time has run out, as a further page could be pushed up to then.
    EXPECT_TRUE(testutil::waitUntil([] { return !Debouncer::isPending(QStringLiteral("askSend")); }));
    settle();
    EXPECT_EQ(window->router().depth(), depth + 1);
    // Asking for the passcode sends nothing by itself.
    EXPECT_EQ(requestsTo("POST /v2/details/send/new"), 0);
}

struct PinCase {
    const char* name;
    const char* pin;
    bool sends;
    // An empty text means that no toast is expected, so the refusal is silent.
    const char* toast;
    // Whether the entry is emptied after a refusal. It is not looked at when the code sends.
    bool cleared;
};

// Each case enters one code on the passcode page and checks either the finished send or that
// nothing left the page.
class EMenuCartPasscode : public EMenuCart, public ::testing::WithParamInterface<PinCase> {};

TEST_P(EMenuCartPasscode, SendsOnlyForTheOneHolderWithTheRight)
{
    const PinCase& c = GetParam();
    route("POST /v2/details/send/new", json(takingOrder({line("d-1", 101, 1, "sent")})));
    QStringList logged;
    // The sink writes into a local list by reference, so it is taken out again at the end of the
    // test, before the list is gone.
    LogService::setSink([&](const QString&, const QString& message) { logged << message; });
    openWith({line("d-1", 101, 1)});
    openCart();
    ASSERT_TRUE(click(QStringLiteral("EMenuCartAction")));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/password")));
    auto* passcode = current<PasscodePage>();
    ASSERT_NE(passcode, nullptr);
    passcode->entry()->setText(QLatin1String(c.pin));
    // Calls the cart's handler directly with the page's entry field, from which it reads the code
    // and which it may empty.
    host->cart->onRequestSend(passcode->entry());
    if (c.sends) {
        ASSERT_TRUE(testutil::waitUntil([&] { return requestsTo("POST /v2/details/send/new") == 1; }));
        EXPECT_TRUE(waitForToast(QLatin1String(c.toast)));
        // An accepted code also leaves the passcode page, so the guest is back on the menu with
        // the panel closed.
        EXPECT_TRUE(waitForRoute(QStringLiteral("/home")));
        EXPECT_FALSE(host->cartOpen.isOn());
        // The approver is on record with the send.
        EXPECT_TRUE(logged.filter(QStringLiteral("approved by staff 3")).size() == 1)
            << logged.join(QLatin1Char('\n')).toStdString();
    } else {
        // The checks below are about things that must not happen, so pending work gets its time
        // first.
        settle();
        EXPECT_EQ(requestsTo("POST /v2/details/send/new"), 0);
        EXPECT_EQ(currentPath(), QStringLiteral("/password"));
        EXPECT_EQ(lastToast(), QLatin1String(c.toast));
        // A code without the right is wiped for the next try; one that matches nobody, or two
        // people, stays in the field.
        EXPECT_EQ(passcode->entry()->text(), c.cleared ? QString() : QLatin1String(c.pin));
        EXPECT_TRUE(host->cartOpen.isOn());
    }
    LogService::setSink({});
}

// A send needs exactly one holder who also has the right. One holder without it gets the "No
// permission" toast, while no holder and two holders are treated alike: no request, no toast, and
// the entry kept.
INSTANTIATE_TEST_SUITE_P(Codes, EMenuCartPasscode,
                         ::testing::Values(PinCase{"holderWithRight", "3333", true, "Order sent", false},
                                           PinCase{"holderWithoutRight", "2222", false, "No permission", true},
                                           PinCase{"nobody", "8888", false, "", false},
                                           PinCase{"twoHolders", "4444", false, "", false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
