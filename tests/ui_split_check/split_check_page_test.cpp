/*
 * Checks the split page from the tabs it offers to the requests it sends and the page it ends on.
 * Most tests walk a table of cases in one window: open the page over an order, choose a tab, fill
 * the page's state directly instead of tapping through the view, press a confirm button, then
 * compare requests, route and state before closing the page. Filling has to follow the choice of
 * the tab, because choosing one starts its entries anew. The cases share the fixture's fields and
 * the overlay log, so each case sets or clears what it uses.
 */
#include <functional>

#include <QSignalSpy>

#include "split_check_fixture.h"

#include "support/ui/order_json.h"
#include "ui/general/landscape_pos/pages/split_check_page/widgets/split_evenly_view.h"
#include "ui/shared_widgets/notice_dialogs.h"

namespace splittest {
namespace {

// Seats 0..count-1, one line on each.
QJsonArray seats(int count)
{
    QJsonArray list;
    // Line ids run one ahead of the seats: seats(3) puts d-1, d-2 and d-3 on seats 0, 1 and 2.
    // Seat 0 is the shared one, so this is an order with two guest seats.
    for (int s = 0; s < count; ++s) list.append(seat(s, {line(QStringLiteral("d-%1").arg(s + 1), 7, 5.0)}));
    return list;
}

// One entry on a check. `shares` says into how many parts the unit is divided, not how many units
// there are: a unit shared by two checks appears on both with 2, and a whole unit appears once
// with 1.
SplitItemTrackerDto unit(const QString& lineId, int shares)
{
    SplitItemTrackerDto u;
    u.detail.id = lineId;
    u.splitCount = shares;
    return u;
}
SplitOrderTrackerDto check(const QString& number, QList<SplitItemTrackerDto> units)
{
    return SplitOrderTrackerDto{number, std::move(units)};
}

// Adds a log of the busy overlay and a runner for item-split cases, which two different seat lists
// share.
class SplitCheckPageTest : public SplitCheckTest {
protected:
    // Every look the busy overlay takes from now on, with its text.
    void recordLooks()
    {
        // Each call adds a connection. A test that calls this once per case has to disconnect at
        // the end of the case, or the next one would log every look twice.
        QObject::connect(&window->overlays(), &OverlayHost::lookChanged, window.get(), [this](OverlayHost::Look look) {
            // The mask and the text are read at the moment of the signal, so each entry describes
            // the overlay as it was at that change.
            const bool black = window->overlays().mask() == LoadingMask::Black;
            looks << (look == OverlayHost::Look::Loading ? QStringLiteral("loading:") + window->overlays().lookText() +
                                                               (black ? QStringLiteral(" on black") : QString())
                      : look == OverlayHost::Look::Hidden ? QStringLiteral("hidden")
                                                          : QStringLiteral("other"));
        });
    }
    // Grows until a test clears it; clear it after disconnecting, so that no late look slips into
    // the next case.
    QStringList looks;

    // `checks` is both what is put on the page and what the request body is compared with, or what
    // must still be on the page when nothing is sent.
    struct ItemCase {
        const char* what;
        QList<SplitOrderTrackerDto> checks;
        std::optional<bool> answer;  // none: no dialog expected
        bool sends;
    };
    // Each case on a fresh page over these seats: the checks confirmed, the dialog answered.
    void runItemCases(const QJsonArray& seatList, const QList<ItemCase>& cases);
};

TEST_F(SplitCheckPageTest, OfferedTabsFollowTheHeldOrder)
{
    struct Case {
        const char* what;
        QJsonObject extra;
        // Counts the shared seat 0 too, so 3 means two guest seats and 2 means only one, which is
        // too few for the seat tab.
        int seatCount;
        QStringList tabs;
        // In every case here the chosen tab is the first one offered.
        QString chosen, view;
    };
    // The first case joins conditions that pull different ways: four seats would bring the seat
    // tab and the group would take the amount tab away, yet `isCustom` overrides both.
    const QList<Case> cases{
        {"a custom order: the amount tab alone, whatever its seats and group",
         {{"isCustom", true}, {"orderGroupID", "g-1"}},
         4,
         {"custom"},
         "custom",
         "SplitCustomView"},
        {"no group, the shared seat and two guests: every tab",
         {},
         3,
         {"evenly", "seat", "item", "custom"},
         "evenly",
         "SplitEvenlyView"},
        {"in a split group: no amount tab",
         {{"orderGroupID", "g-1"}},
         3,
         {"evenly", "seat", "item"},
         "evenly",
         "SplitEvenlyView"},
        {"an empty group counts as none; one guest seat gives no seat tab",
         {{"orderGroupID", ""}},
         2,
         {"evenly", "item", "custom"},
         "evenly",
         "SplitEvenlyView"},
        {"isCustom false is an ordinary order",
         {{"isCustom", false}},
         1,
         {"evenly", "item", "custom"},
         "evenly",
         "SplitEvenlyView"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        openPage(order(seats(c.seatCount), c.extra));
        EXPECT_EQ(tabs(), c.tabs);
        EXPECT_EQ(chosenTab(), c.chosen);
        EXPECT_NE(waitFor(c.view), nullptr);
        // This asks the state about the offered methods only. That no other tab is shown follows
        // from comparing the whole list above.
        for (const QString& method : c.tabs)
            EXPECT_TRUE(state()->isOffered(method == "evenly" ? ESplitMethod::evenly
                                           : method == "seat" ? ESplitMethod::seat
                                           : method == "item" ? ESplitMethod::item
                                                              : ESplitMethod::custom));
        closePage();
    }
}

TEST_F(SplitCheckPageTest, TappingATabChoosesItsMethodAndMakesItsViewAnew)
{
    openPage(order(seats(3), {{"numOfGuest", 5}}));
    EXPECT_EQ(state()->evenlyCount(), 5);
    EXPECT_EQ(find<QAbstractButton>(QStringLiteral("SplitEvenlyCount"))->text(), "5");
    // 9 differs from the 5 guests, so a count carried over from the first visit would show when
    // the walk returns to the evenly tab.
    state()->setEvenlyCount(9);

    // The evenly tab has to come last: the check after the loop reads the count on the return to
    // it. The page opens on that tab, so each step here is a real change of method.
    const QList<std::pair<QString, QString>> steps{{"seat", "SplitSeatView"},
                                                   {"item", "SplitDishView"},
                                                   {"custom", "SplitCustomView"},
                                                   {"evenly", "SplitEvenlyView"}};
    for (const auto& [tab, view] : steps) {
        SCOPED_TRACE(tab.toStdString());
        ASSERT_TRUE(chooseTab(tab));
        EXPECT_EQ(chosenTab(), tab);
        EXPECT_NE(waitFor(view), nullptr);
        // Only the chosen method's view stands on the page.
        int views = 0;
        // Each view found adds 1. A sum of 2 would mean that the former view is still on the page,
        // and 0 that the new one is missing.
        for (const char* name : {"SplitEvenlyView", "SplitSeatView", "SplitDishView", "SplitCustomView"})
            views += find<QWidget>(QString::fromLatin1(name)) != nullptr;
        EXPECT_EQ(views, 1);
        // Leaves an amount behind on the way to the evenly tab, so the empty list at the end shows
        // that coming back cleared it.
        if (tab == "custom") state()->setCustomAmounts({500});
    }
    EXPECT_EQ(state()->evenlyCount(), 5) << "back on the evenly tab the count starts at the guests again";
    ASSERT_TRUE(chooseTab("custom"));
    EXPECT_TRUE(state()->customAmounts().isEmpty()) << "back on the amount tab the amounts start empty";
}

TEST_F(SplitCheckPageTest, EvenSplitStartsAtTheGuestCountButAtLeastTwo)
{
    // The start is the larger of the guest count and 2: 0 and 1 are raised to 2, while 2 and 5
    // stay. Both the state and the number on the button are checked, so the two cannot drift apart
    // unnoticed.
    for (const auto& [guests, start] : QList<std::pair<int, int>>{{0, 2}, {1, 2}, {2, 2}, {5, 5}}) {
        SCOPED_TRACE(guests);
        openPage(order(seats(1), {{"numOfGuest", guests}}));
        EXPECT_EQ(state()->evenlyCount(), start);
        auto* box = waitFor<QAbstractButton>(QStringLiteral("SplitEvenlyCount"));
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->text(), QString::number(start));
        closePage();
    }
}

TEST_F(SplitCheckPageTest, EachMethodSendsItsOneRequestThenReloadsAndOpensPayment)
{
    struct Case {
        const char* what;
        QString tab;
        std::function<void(SplitCheckState*)> fill;
        QByteArray path;
        // None means that the request must have no body at all. That is not the same as
        // Json::array(), which stands for a body holding an empty list.
        std::optional<Json> body;
    };
    const QList<Case> cases{
        {"evenly: the count", "evenly", [](SplitCheckState* s) { s->setEvenlyCount(3); }, "/v2/order/split/evenly",
         Json::parse(R"({"splitCount":3})")},
        {"by seat: no body", "seat", [](SplitCheckState*) {}, "/v2/order/split/seat", std::nullopt},
        {"by amount: the cents as numbers, in check order", "custom",
         [](SplitCheckState* s) {
             // Amounts are kept in whole cents and sent in currency units: 1000 becomes 10.0 and
             // 1006 becomes 10.06.
             s->setCustomAmounts({1000, 1006});
         },
         "/v2/order/split/custom", Json::parse("[10.0,10.06]")},
        {"by amount with no check: an empty list", "custom", [](SplitCheckState*) {}, "/v2/order/split/custom",
         Json::array()},
        {"by item: one list of shares per check", "item",
         [](SplitCheckState* s) {
             // d-1 is shared by both checks, and d-2 and d-3 stand whole on one each. All three
             // units of the order are thus placed, and no question comes between the tap and the
             // request.
             s->setSplitChecks(
                 {check("1", {unit("d-1", 2), unit("d-2", 1)}), check("2", {unit("d-1", 2), unit("d-3", 1)})});
         },
         "/v2/order/split/item",
         Json::parse(
             R"({"splits":[[{"id":"d-1","splits":2},{"id":"d-2","splits":1}],[{"id":"d-1","splits":2},{"id":"d-3","splits":1}]]})")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        openPage(order(seats(3)));
        // Starts after the page is open, so looks taken while opening it do not count.
        recordLooks();
        ASSERT_TRUE(chooseTab(c.tab));
        // Must follow the tap on the tab, which resets the count and the amounts; filled earlier,
        // they would be gone before the confirm.
        c.fill(state());
        ASSERT_TRUE(click(QStringLiteral("confirmSplit")));
        ASSERT_TRUE(waitForRoute(QStringLiteral("/payment")));
        // Comparing the whole list also proves that the plain confirm button neither prints nor
        // lists the group.
        EXPECT_EQ(sent(), QStringList({"POST " + QString::fromLatin1(c.path), "GET /api/order"}));
        const auto* request = requestTo("POST", c.path);
        ASSERT_NE(request, nullptr);
        if (c.body)
            EXPECT_EQ(parse(request->body), *c.body);
        else
            EXPECT_TRUE(request->body.isEmpty());
        // The black mask covers the page once and is taken away once. A second flash or a mask
        // left standing would change this list.
        EXPECT_EQ(looks, QStringList({"loading:Please wait... on black", "hidden"}));
        closePage();
        // Without this the next case's `recordLooks` would add a second connection and each look
        // would be logged twice.
        QObject::disconnect(&window->overlays(), &OverlayHost::lookChanged, window.get(), nullptr);
        looks.clear();
    }
}

TEST_F(SplitCheckPageTest, TheChecksPaymentPageTakesThePlaceOfTheSplitAndOfThePaymentPageItWasOpenedFrom)
{
    // A payment page left below answers the held order's events with the checks as they were
    // before the split: a customer display's "paid" would complete there a second time.
    struct Case {
        const char* what;
        bool fromPayment;
        // The same in both cases on purpose: with a payment page already below, the result must
        // hold one "PaymentRoute" and not two.
        QStringList stack;
    };
    const QList<Case> cases{
        {"opened from the payment page", true, {"HomeStandIn", "PaymentRoute"}},
        {"opened from elsewhere", false, {"HomeStandIn", "PaymentRoute"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.fromPayment) {
            // Puts a payment page below the split page, so the stack before the confirm is home,
            // payment, split.
            window->router().push(QStringLiteral("/payment"));
            ASSERT_TRUE(waitForRoute(QStringLiteral("/payment")));
        }
        openPage(order(seats(2)));
        ASSERT_TRUE(chooseTab(QStringLiteral("evenly")));
        ASSERT_TRUE(click(QStringLiteral("confirmSplit")));
        // Waits for the split route to leave, not for a payment route to appear, because in the
        // first case one is on the stack from the start.
        ASSERT_TRUE(testutil::waitUntil(
            [&] { return !window->router().stackNames().contains(QStringLiteral("SplitCheckRoute2")); }));
        EXPECT_EQ(window->router().stackNames(), c.stack);
        ASSERT_TRUE(waitFor(QStringLiteral("PaymentStandIn")));
        closePage();
    }
}

TEST_F(SplitCheckPageTest, ItemSplitAsksWhenAUnitStandsOnNoCheck)
{
    // Units: d-1 twice (quantity 2), d-2 once (already split, whatever its quantity), d-3 once.
    const QJsonArray lines{line("d-1", 7, 10.0, {{"quantity", 2}}),
                           line("d-2", 8, 3.0, {{"quantity", 3}, {"splitCount", 2}})};
    const QJsonArray seatList{seat(0, lines), seat(1, {line("d-3", 7, 5.0)})};
    // The order has four units, and what counts is how much of them is placed, not how many
    // entries there are. In the second case d-1 stands as two halves and one whole, which makes 2
    // units out of three entries; with d-2 and d-3 that is all 4. In the fifth case there are four
    // entries too, but the two halves of d-1 make a single unit, so only 3 of 4 are placed and the
    // question must come.
    const QList<ItemCase> cases{
        {"every unit on a check: no question",
         {check("1", {unit("d-1", 1), unit("d-2", 1)}), check("2", {unit("d-1", 1), unit("d-3", 1)})},
         std::nullopt,
         true},
        {"a unit on two checks and every other placed: no question",
         {check("1", {unit("d-1", 2), unit("d-1", 1)}), check("2", {unit("d-1", 2), unit("d-2", 1), unit("d-3", 1)})},
         std::nullopt,
         true},
        {"fewer entries than units, No: nothing is sent",
         {check("1", {unit("d-1", 1), unit("d-2", 1)}), check("2", {})},
         false,
         false},
        {"fewer entries than units, Yes: sent as they are",
         {check("1", {unit("d-1", 1), unit("d-2", 1)}), check("2", {})},
         true,
         true},
        {"one unit on two checks hides no unplaced one: still asked",
         {check("1", {unit("d-1", 2), unit("d-2", 1)}), check("2", {unit("d-1", 2), unit("d-3", 1)})},
         false,
         false},
        {"no check at all, Yes: an empty list of checks", {}, true, true},
    };
    runItemCases(seatList, cases);

    // A break line cannot be put on a check, so it is no unit the split could leave out.
    const QJsonArray withBreak{seat(0, {line("d-1", 7, 10.0), line("d-4", 7, 0, {{"breakLine", true}})})};
    // Only d-1 counts as a unit here. Placing it is enough for the split to go ahead, and leaving
    // it out still brings the question although the break line is ignored.
    runItemCases(withBreak,
                 {{"a break line stands on no check: not asked", {check("1", {unit("d-1", 1)})}, std::nullopt, true},
                  {"the real line left out is still asked about", {check("1", {})}, false, false}});
}

// Opens a new page for each case, so checks from one cannot reach the next. A failed ASSERT ends
// this function and skips the remaining cases; the trace names the one that failed.
void SplitCheckPageTest::runItemCases(const QJsonArray& seatList, const QList<ItemCase>& cases)
{
    for (const ItemCase& c : cases) {
        SCOPED_TRACE(c.what);
        openPage(order(seatList));
        ASSERT_TRUE(chooseTab("item"));
        state()->setSplitChecks(c.checks);
        ASSERT_TRUE(click(QStringLiteral("confirmSplit")));
        // Cases without an answer have no check of their own for a missing dialog. An unexpected
        // one would hold the split back, and the wait for the payment route below would fail.
        if (c.answer) {
            Overlay* dialog = waitForOverlay(QStringLiteral("NoticeDialog"));
            ASSERT_NE(dialog, nullptr);
            // The question cannot be waved away, so one of its two buttons has to be used.
            EXPECT_FALSE(dialog->isDismissible());
            auto* message = dialog->findChild<QLabel*>(QStringLiteral("NoticeDialogMessage"));
            ASSERT_NE(message, nullptr);
            EXPECT_EQ(message->text(), QStringLiteral("Some items are not on any check. Split anyway?"));
            auto* no = dialog->findChild<Button*>(QStringLiteral("NoticeDialogCancelButton"));
            auto* yes = dialog->findChild<Button*>(QStringLiteral("NoticeDialogConfirmButton"));
            // Both buttons are needed before their labels are read through the pointers.
            ASSERT_TRUE(no && yes);
            EXPECT_EQ(no->options().label, "No");
            EXPECT_EQ(yes->options().label, "Yes");
            auto* title = dialog->findChild<QLabel*>(QStringLiteral("NoticeDialogTitle"));
            ASSERT_NE(title, nullptr);
            EXPECT_EQ(title->text(), "Notice");
            ASSERT_TRUE(answer(QStringLiteral("NoticeDialog"), *c.answer ? QStringLiteral("NoticeDialogConfirmButton")
                                                                         : QStringLiteral("NoticeDialogCancelButton")));
        }
        if (c.sends) {
            ASSERT_TRUE(waitForRoute(QStringLiteral("/payment")));
            const auto* request = requestTo("POST", "/v2/order/split/item");
            ASSERT_NE(request, nullptr);
            // Builds the body from the checks as they were given, keeping their order. An empty
            // check stays in as an empty list: d-1 and d-2 on the first of two checks give [[d-1,
            // d-2], []], and no checks at all give an empty list for "splits".
            Json expected = Json::array();
            for (const auto& ch : c.checks) {
                Json shares = Json::array();
                for (const auto& u : ch.items)
                    shares.push_back({{"id", u.id().toStdString()}, {"splits", u.splitCount}});
                expected.push_back(shares);
            }
            EXPECT_EQ(parse(request->body), (Json{{"splits", expected}}));
        } else {
            // Wait first, then look: read too early, the request list would be empty even if the
            // page were about to send.
            ASSERT_TRUE(waitIdle(QStringLiteral("confirmSplit")));
            EXPECT_TRUE(sent().isEmpty()) << sent().join("; ").toStdString();
            EXPECT_EQ(currentPath(), "/split-check");
            // The sizes must agree before the loop below indexes both lists, so this is an ASSERT
            // and not an EXPECT.
            ASSERT_EQ(state()->splitChecks().size(), c.checks.size()) << "the checks are kept";
            for (int i = 0; i < c.checks.size(); ++i)
                EXPECT_EQ(state()->splitChecks()[i].items.size(), c.checks[i].items.size());
        }
        closePage();
    }
}

TEST_F(SplitCheckPageTest, ARefusedSplitKeepsThePageAsItWas)
{
    // The last case is answered with 200 but lists no order, and the page has to treat it like the
    // two error codes.
    const QList<std::pair<const char*, FakeOrderServer::Answer>> cases{
        {"refused", FakeOrderServer::Answer::text(400, "cannot split")},
        {"failed", FakeOrderServer::Answer::text(500, "boom")},
        {"200 with no order", FakeOrderServer::Answer::json(200, "[]")},
    };
    for (const auto& [what, refusal] : cases) {
        SCOPED_TRACE(what);
        // Stays in place until it is replaced, so each case sets its own before confirming.
        splitAnswer = refusal;
        openPage(order(seats(3)));
        recordLooks();
        ASSERT_TRUE(chooseTab("custom"));
        state()->setCustomAmounts({1000, 1006});
        // The printing button is used because more could wrongly follow it: the group listing,
        // prints and locks as well as the reload.
        ASSERT_TRUE(click(QStringLiteral("confirmSplitPrint")));
        ASSERT_TRUE(waitForRequest("POST", "/v2/order/split/custom"));
        // Both waits are needed. The first shows that the request reached the server, the second
        // that the page has finished with the answer, so anything it was going to send is in the
        // list by then.
        ASSERT_TRUE(waitIdle(QStringLiteral("confirmSplitPrint")));
        EXPECT_EQ(sent(), QStringList{"POST /v2/order/split/custom"}) << "no printing, no reload";
        EXPECT_EQ(currentPath(), "/split-check");
        // Only the black mask is ruled out, since it belongs to the reload after a successful
        // split; other looks are allowed.
        EXPECT_FALSE(looks.contains("loading:Please wait... on black"));
        EXPECT_EQ(chosenTab(), "custom");
        // The amounts entered are still there, so the user can confirm again without typing them a
        // second time.
        EXPECT_EQ(state()->customAmounts(), (QList<qint64>{1000, 1006}));
        closePage();
        QObject::disconnect(&window->overlays(), &OverlayHost::lookChanged, window.get(), nullptr);
        looks.clear();
    }
}

TEST_F(SplitCheckPageTest, PrintingWalksTheGroupThenHoldsTheOrderAgain)
{
    const QJsonObject checkA = OrderJson("o-1a").status("open").seats(seats(1));
    const QJsonObject checkB = OrderJson("o-1b").status("open").seats(seats(1));
    struct Case {
        const char* what;
        QJsonObject extra;
        // The id expected in the listing's path: the order's `orderGroupID`, or its own id when it
        // has none.
        QString groupAsked;
        QJsonArray group;
        QStringList between;  // after the listing, before the order is held again
        QStringList printed;
    };
    // Each check that can be fetched goes through the same four steps: fetch, print, lock, report
    // that the check was requested. "o-gone" is listed but has no entry in `orders`, so its fetch
    // gets a 404; it is neither printed nor locked, and the walk goes on to o-1b.
    const QList<Case> cases{
        {"a group with a check that cannot be fetched",
         {{"orderGroupID", "g-9"}},
         "g-9",
         QJsonArray{simple("o-1a"), simple("o-gone"), simple("o-1b")},
         {"GET /api/order/o-1a", "POST /v3/print/order", "GET /api/order/lock/o-1a", "POST /v2/party/check-requested",
          "GET /api/order/o-gone", "GET /api/order/o-1b", "POST /v3/print/order", "GET /api/order/lock/o-1b",
          "POST /v2/party/check-requested"},
         {"o-1a", "o-1b"}},
        {"no group yet: the order's own id is the group",
         {},
         "o-1",
         QJsonArray{simple("o-1a")},
         {"GET /api/order/o-1a", "POST /v3/print/order", "GET /api/order/lock/o-1a", "POST /v2/party/check-requested"},
         {"o-1a"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        group = c.group;
        // Both checks can be fetched in either case, and the split answer names both as well. That
        // o-1b is not printed in the second case shows that the walk follows the group listing.
        orders = {{"o-1a", checkA}, {"o-1b", checkB}};
        openPage(order(seats(1), c.extra));
        ASSERT_TRUE(click(QStringLiteral("confirmSplitPrint")));
        ASSERT_TRUE(waitForRoute(QStringLiteral("/payment")));
        // No tab is tapped, so the split goes out from the evenly tab, which the page opens on.
        // After the walk the original order o-1 is locked again and only then reloaded.
        QStringList expected{"POST /v2/order/split/evenly", "GET /v2/order/split/" + c.groupAsked};
        expected << c.between << "GET /api/order/lock/o-1"
                 << "GET /api/order";
        EXPECT_EQ(sent(), expected);
        QStringList printed;
        for (const auto& r : server.requests())
            if (r.rawPath == "/v3/print/order") {
                const Json body = parse(r.body);
                // Read from the print bodies, because the request paths are all alike and would
                // not tell which check was printed or in what order.
                printed << QString::fromStdString(body["content"]["order"]["id"].get<std::string>());
                EXPECT_EQ(body["printerId"], "p1");
            }
        EXPECT_EQ(printed, c.printed);
        const OrderPtr now = window->container().read(takingOrderProvider);
        ASSERT_TRUE(now);
        EXPECT_EQ(now->id, "o-1") << "the order from before the split is held at the end";
        closePage();
    }
}

TEST_F(SplitCheckPageTest, Screenshots)
{
    // Varied on purpose for the pictures: a line with a variant and a modifier taken twice, a
    // plain line, and a line with quantity 2, on the shared seat and two guest seats.
    const QJsonArray seatList{
        seat(0, {line("d-1", 7, 12.5,
                      {{"variantID", 30},
                       {"variantName", "Large"},
                       {"modifierList",
                        QJsonArray{QJsonObject{{"modifierItemID", 70}, {"quantity", 2}, {"totalAmount", 1.0}}}}})}),
        seat(1, {line("d-2", 8, 4.25)}), seat(2, {line("d-3", 7, 9.0, {{"quantity", 2}})})};
    openPage(order(seatList, {{"numOfGuest", 3}}));
    for (const char* tab : {"evenly", "seat", "item", "custom"}) {
        ASSERT_TRUE(chooseTab(tab));
        // Delivers events still waiting, such as layout requests, so the picture shows the new
        // view laid out.
        QCoreApplication::sendPostedEvents();
        screenshot(QStringLiteral("split_check_") + tab);
    }
    ASSERT_TRUE(chooseTab("item"));
    // One of the order's four units is placed (d-1, with d-2 and both of d-3 left out), which is
    // enough to bring up the question.
    state()->setSplitChecks({check("1", {unit("d-1", 1)}), check("2", {})});
    ASSERT_TRUE(click(QStringLiteral("confirmSplit")));
    ASSERT_NE(waitForOverlay(QStringLiteral("NoticeDialog")), nullptr);
    screenshot(QStringLiteral("split_check_item_not_all_placed"));
    // Answering No closes the question without sending the split, so the test does not end with a
    // dialog open or a request under way.
    ASSERT_TRUE(answer(QStringLiteral("NoticeDialog"), QStringLiteral("NoticeDialogCancelButton")));
}

}  // namespace
}  // namespace splittest
