// The handheld payment page's action panel: each button asks for its permission first and ends
// without a word when refused or when the order's state does not allow it; printing the check
// with the reprint PIN, the unsent-lines prompt and the check-requested call; the tax exemption
// and the promotion code as the order server receives them.

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QLineEdit>
#include <QUrlQuery>

#include "local_storage/local_storage.h"
#include "models/general/terminal/handpos_setting.h"
#include "payment_page_fixture.h"
#include "services/http/order_server.h"
#include "ui/general/portrait_pos/pages/payment_page/payment_action_panel.h"
#include "ui/shared_widgets/buttons.h"

namespace {

// Clicks the payment page's action buttons against a test server and judges the outcome by what
// the server recorded, which route or overlay is on top and what the last toast said. SetUp
// installs the answers for order o-1, openOn then brings up the page, and from there a test
// changes the held order with hold or the server's answer with route. One page therefore serves a
// whole table of cases, and request counts are read before a click and compared after it, because
// the recorded requests add up over the test.
const QByteArray kPrint = "POST /api/printv2/order-cc";
const QByteArray kCheckRequested = "POST /v2/party/check-requested";
// These strings serve both to install answers and to look requests up, so they must be the method,
// one space and the path without a query; queryValue compares the whole text.
const QByteArray kTaxExempt = "POST /api/order/tax-exempt";
const QByteArray kPromotion = "POST /v2/promotion";

class ActionPanelTest : public PaymentPageTest {
protected:
    void SetUp() override
    {
        // Has to come first: the lines below use the server and the routes inherited from the base
        // fixture.
        PaymentPageTest::SetUp();
        // Print calls have a port of their own; pointing it at the same test server is what lets
        // requestsTo(kPrint) see them.
        orderserver::setPortOverrideForTests(orderserver::kPrintPort, server.port());
        HandposSetting setting;
        setting.printerType = HandposSetting::kPrinterTypeByName;
        LocalStorage::setHandposSetting(setting);
        route("GET /v2/order/split/o-1", json(QJsonArray{}));
        // Stays "open" for the whole test, even after a test has put a paid order in place with
        // hold.
        route("GET /v2/order/simple/o-1", json(simpleOrder("o-1", "open")));
    }
    // Gives the server the same order the page is opened with, then waits until the carousel holds
    // exactly one. A null page fails the expectation without being dereferenced and is returned,
    // so callers must check for it. EXPECT is used because ASSERT cannot stand in a function that
    // returns a value.
    PortraitPosPaymentPage* openOn(const QJsonObject& order)
    {
        route("GET /api/order/o-1", json(order));
        auto* p = openPayment(order);
        EXPECT_TRUE(p && testutil::waitUntil([&] { return p->info()->carouselOrders().size() == 1; }));
        return p;
    }
    static QString button(const char* action) { return QStringLiteral("PaymentActionPanelButton-") + action; }
    // Counts what would change something on the server: POST, and DELETE, which removing a
    // promotion code uses. GETs and paths containing "log" are left out, so a refresh or a log
    // upload does not disturb a before-and-after comparison.
    int posts() const
    {
        int n = 0;
        for (const auto& r : server.requests())
            if ((r.method == "POST" || r.method == "DELETE") && !r.rawPath.contains("log")) ++n;
        return n;
    }
    QString queryValue(const QByteArray& methodAndPath, const char* key) const
    {
        QString value = QStringLiteral("<none>");
        for (const auto& r : server.requests())
            if (r.method + ' ' + r.rawPath == methodAndPath) {
                const QUrlQuery query(QString::fromUtf8(r.rawQuery));
                if (query.hasQueryItem(key)) value = query.queryItemValue(key, QUrl::FullyDecoded);
            }
        return value;
    }
    void leavePin()
    {
        // Popping before the PIN page is up would take away the wrong page, hence the wait.
        ASSERT_TRUE(waitForRoute(QStringLiteral("/password")));
        window->router().pop();
        ASSERT_TRUE(waitForRoute(QStringLiteral("/payment")));
        settle();
    }
    // Expects exactly one overlay: the wait ends only when none is left, so a second one
    // underneath would make it time out.
    void closeTop()
    {
        ASSERT_NE(window->overlays().top(), nullptr);
        window->overlays().top()->finish();
        ASSERT_TRUE(testutil::waitUntil([&] { return window->overlays().top() == nullptr; }));
    }
};

TEST(PaymentActionPanelActions, TheSixButtonsInTheirOrder)
{
    QStringList names;
    // Compared as a whole list, so an added, missing or swapped button fails. The same words are
    // the suffixes button() needs to find the widgets.
    for (const ActionType a : PaymentActionPanel::offered()) names << PaymentActionPanel::nameOf(a);
    EXPECT_EQ(names, (QStringList{"print", "split", "discount", "surcharge", "taxExempt", "promoCode"}));
}

// Anne holds none of the actions' permissions: the PIN page asks, and leaving it does nothing.
// Max's PIN lets the action test the order: on an open order it goes on, on a paid one it ends.
TEST_F(ActionPanelTest, PermissionFirstThenTheOrderStateAndARefusalIsSilent)
{
    auto* p = openOn(check("o-1", "open", 20));
    ASSERT_NE(p, nullptr);
    settle();
    screenshot(QStringLiteral("handheld_payment_action_panel"));
    struct Case {
        const char* action;
        bool pin;
        const char* opens;  // the overlay, or the route, on an open order
    };
    // The promoCode row differs in that its click leads to the overlay with no PIN page between.
    // Print is absent because it has its own test.
    const Case cases[] = {
        {"split", true, "/split-check"},
        {"discount", true, "HandposNumberInputPopup"},
        {"surcharge", true, "HandposNumberInputPopup"},
        {"taxExempt", true, "TaxExemptView"},
        {"promoCode", false, "PaymentActionPanelPromoCode"},
    };
    // The page is opened once, on the open order; the second round replaces that order in place,
    // so "paid" has to come after "open".
    for (const char* status : {"open", "paid"}) {
        if (QByteArray(status) == "paid") {
            hold(check("o-1", "paid", 20));
            settle();
        }
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(status) + " " + c.action);
            const int before = posts();
            // Leaves the PIN page once, then clicks again below and must be asked again. As the
            // rows follow one another on the same page, this also shows that a PIN accepted for
            // one action does not carry over to the next.
            if (c.pin) {
                ASSERT_TRUE(click(button(c.action)));
                leavePin();
                EXPECT_EQ(window->overlays().top(), nullptr);
                EXPECT_EQ(lastToast(), "");
            }
            ASSERT_TRUE(click(button(c.action)));
            if (c.pin) {
                ASSERT_TRUE(waitForRoute(QStringLiteral("/password")));
                typePin(QStringLiteral("7777"));
            }
            const QString opens = QString::fromLatin1(c.opens);
            if (QByteArray(status) == "open") {
                // A leading slash marks a route, which is popped; anything else is the name of an
                // overlay, which is finished without confirming.
                if (opens.startsWith(QLatin1Char('/'))) {
                    ASSERT_TRUE(waitForRoute(opens));
                    window->router().pop();
                    ASSERT_TRUE(waitForRoute(QStringLiteral("/payment")));
                } else {
                    ASSERT_NE(waitForOverlay(opens), nullptr);
                    closeTop();
                }
            } else {
                // After an accepted PIN the page must be back first, or the checks would look at
                // the PIN page. Settling then gives a late overlay or toast the time to show up.
                if (c.pin) ASSERT_TRUE(waitForRoute(QStringLiteral("/payment")));
                settle();
                EXPECT_EQ(window->overlays().top(), nullptr);
                EXPECT_EQ(currentPath(), "/payment");
                EXPECT_EQ(lastToast(), "");
            }
            settle();
            // Opening and leaving an action must send nothing either, on an open order as on a
            // paid one.
            EXPECT_EQ(posts(), before);
        }
    }
}

// A recorded payment, even a partial one, stops a discount and a promotion code with a toast; a
// surcharge goes on.
TEST_F(ActionPanelTest, APaymentOnTheOrderStopsDiscountAndPromotionButNotSurcharge)
{
    ASSERT_TRUE(signIn(QStringLiteral("Max")));
    // 5 of 20 is paid and the status is still "open", so it is the payment list and not the status
    // that stops the action here.
    const QJsonObject partial = check(
        "o-1", "open", 20, {{"paymentList", QJsonArray{QJsonObject{{"paymentType", "cash"}, {"paidAmount", 5.0}}}}});
    ASSERT_NE(openOn(partial), nullptr);
    for (const char* action : {"discount", "promoCode"}) {
        SCOPED_TRACE(action);
        ASSERT_TRUE(click(button(action)));
        ASSERT_TRUE(testutil::waitUntil([&] { return lastToast() == "Order already paid. Reopen to continue."; }));
        EXPECT_EQ(window->overlays().top(), nullptr);
        EXPECT_EQ(currentPath(), "/payment");
    }
    // Comes last because its popup stays open, while the loop above expects no overlay.
    ASSERT_TRUE(click(button("surcharge")));
    EXPECT_NE(waitForOverlay(QStringLiteral("HandposNumberInputPopup")), nullptr);
}

TEST_F(ActionPanelTest, PrintAsksForReprintPromptsForUnsentLinesAndSaysTheCheckWasRequested)
{
    const QJsonArray sent = oneSeat({line("d1", 7, "sent", 0)});
    const QJsonArray unsent = oneSeat({line("d1", 7, "sent", 0), line("d2", 7, "new", 1)});
    struct Case {
        const char* what;
        int printCount;
        bool linesUnsent;
        const char* signedIn;
        const char* pin;          // typed on the PIN page; "" leaves it; nullptr: no PIN page
        // Empty means no prompt is awaited; one that appeared anyway would still be on top at the
        // end of the case and fail there.
        std::optional<bool> yes;  // the answer to the unsent-lines prompt
        bool sendLeavesUnsent;
        bool printAfterSend;  // the handheld setting
        // Only 0 or 1 fit, since the waits below look for exactly one request more than before.
        int prints, checkRequests;
    };
    // The check-requested call is expected only where the printed order has no unsent lines left.
    // With "print after send" and a line still "new", for example, the check is printed (1) but
    // not reported as requested (0). The last two rows differ only in who is signed in.
    const Case cases[] = {
        {"never printed, all sent", 0, false, "Anne", nullptr, {}, false, false, 1, 1},
        {"printed before, PIN left", 1, false, "Anne", "", {}, false, false, 0, 0},
        {"printed before, reprint granted", 1, false, "Anne", "7777", {}, false, false, 1, 1},
        {"unsent, sent on yes", 0, true, "Anne", nullptr, true, false, false, 1, 1},
        {"unsent, yes, the send leaves lines unsent", 0, true, "Anne", nullptr, true, true, false, 0, 0},
        {"unsent, yes, lines left, print after send", 0, true, "Anne", nullptr, true, true, true, 1, 0},
        {"unsent, no, without printUnsentReceipt", 0, true, "Anne", nullptr, false, false, false, 0, 0},
        {"unsent, no, with printUnsentReceipt", 0, true, "Max", nullptr, false, false, false, 1, 0},
    };
    ASSERT_NE(openOn(check("o-1", "open", 20)), nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(signIn(QString::fromLatin1(c.signedIn)));
        // Read, changed and written back so that the printer type from SetUp survives. The flag is
        // written for every row, which also clears the true left by an earlier one.
        HandposSetting setting = LocalStorage::handposSetting();
        setting.printCheckAfterSendToKitchen = c.printAfterSend;
        LocalStorage::setHandposSetting(setting);
        const QJsonObject answer = orderDoc("o-1", "open", c.sendLeavesUnsent ? unsent : sent, {{"totalAmount", 20.0}});
        route("POST /v2/details/send/new", json(answer));
        // The order as it stands before the click; the answer above is what it becomes if the
        // lines are sent.
        hold(orderDoc("o-1", "open", c.linesUnsent ? unsent : sent,
                      {{"printCount", c.printCount}, {"totalAmount", 20.0}}));
        const int prints = requestsTo(kPrint);
        const int checks = requestsTo(kCheckRequested);
        const int sends = requestsTo("POST /v2/details/send/new");

        ASSERT_TRUE(click(button("print")));
        // Tests the pointer, not the text: "" is not null, so it enters here and its first
        // character, the terminator, selects leavePin.
        if (c.pin) {
            ASSERT_TRUE(waitForRoute(QStringLiteral("/password")));
            if (*c.pin)
                typePin(QString::fromLatin1(c.pin));
            else
                leavePin();
        }
        // Asks whether there is an answer at all; a "no" row holds false and still enters. The
        // value itself is read with *c.yes.
        if (c.yes) {
            ASSERT_NE(waitForOverlay(QStringLiteral("NoticeDialog")), nullptr);
            EXPECT_EQ(find<Button>(QStringLiteral("NoticeDialogConfirmButton"))->options().label, "Yes");
            ASSERT_TRUE(click(*c.yes ? QStringLiteral("NoticeDialogConfirmButton")
                                     : QStringLiteral("NoticeDialogCancelButton")));
            if (*c.yes)
                ASSERT_TRUE(testutil::waitUntil([&] { return requestsTo("POST /v2/details/send/new") == sends + 1; }));
        }
        if (c.checkRequests)
            ASSERT_TRUE(testutil::waitUntil([&] { return requestsTo(kCheckRequested) == checks + 1; }));
        if (c.prints) ASSERT_TRUE(testutil::waitUntil([&] { return requestsTo(kPrint) == prints + 1; }));
        // Nothing more comes.
        EXPECT_FALSE(testutil::waitUntil(
            [&] {
                // For a row expecting 0 and 0 the first print or check-requested call ends the
                // wait and fails; for 1 and 1 it takes a second one. The wait is meant to run out.
                return requestsTo(kPrint) > prints + c.prints || requestsTo(kCheckRequested) > checks + c.checkRequests;
            },
            300));
        EXPECT_EQ(currentPath(), "/payment");
        EXPECT_EQ(window->overlays().top(), nullptr);
    }
}

TEST_F(ActionPanelTest, TaxIdAndPromotionCodeReachTheOrderServerAsOneValueEach)
{
    ASSERT_TRUE(signIn(QStringLiteral("Max")));
    const QJsonObject plain = check("o-1", "open", 20);
    // This answer carries no exemption ID, also after an ID was sent, so the held order stays
    // without one and the dialog opens again on the next round.
    route(kTaxExempt, json(plain));
    ASSERT_NE(openOn(check("o-1", "open", 20, {{"taxExemptID", "TX-1"}})), nullptr);

    // An exemption on the order is removed at once.
    ASSERT_TRUE(click(button("taxExempt")));
    ASSERT_TRUE(testutil::waitUntil([&] { return requestsTo(kTaxExempt) == 1; }));
    EXPECT_EQ(queryValue(kTaxExempt, "tax_id"), "");
    // The answer arrives after the request is counted. Clicking before it is held would still find
    // TX-1 and remove it again instead of opening the dialog.
    ASSERT_TRUE(testutil::waitUntil([&] { return !window->container().read(takingOrderProvider)->taxExemptID; }));
    EXPECT_EQ(window->overlays().top(), nullptr);

    // Without one the dialog asks; the ID goes as typed, an empty one too.
    for (const char* typed : {"EX 7&8=9#", ""}) {
        SCOPED_TRACE(typed);
        const int before = requestsTo(kTaxExempt);
        ASSERT_TRUE(click(button("taxExempt")));
        ASSERT_NE(waitForOverlay(QStringLiteral("TaxExemptView")), nullptr);
        // The space, "&", "=" and "#" all have a meaning in a URL, so the ID only arrives whole if
        // it was escaped.
        if (*typed) ASSERT_TRUE(type(QStringLiteral("TaxExemptViewField"), QString::fromUtf8(typed)));
        if (*typed) screenshot(QStringLiteral("handheld_payment_tax_exempt"));
        ASSERT_TRUE(click(QStringLiteral("TaxExemptViewConfirm")));
        ASSERT_TRUE(testutil::waitUntil([&] { return requestsTo(kTaxExempt) == before + 1; }));
        EXPECT_EQ(queryValue(kTaxExempt, "tax_id"), QString::fromUtf8(typed));
    }

    // A code is typed in capitals; the order the server answers is held and the toast says so.
    QJsonObject promoted = check("o-1", "open", 15, {{"totalDiscountAmount", 5.0}});
    route(kPromotion, json(promoted));
    ASSERT_TRUE(click(button("promoCode")));
    ASSERT_NE(waitForOverlay(QStringLiteral("PaymentActionPanelPromoCode")), nullptr);
    ASSERT_TRUE(type(QStringLiteral("PaymentActionPanelPromoCodeField"), QStringLiteral("save 10&x=1")));
    // Only the letters change; the space and the signs stay as typed.
    EXPECT_EQ(find<QLineEdit>(QStringLiteral("PaymentActionPanelPromoCodeField"))->text(), "SAVE 10&X=1");
    screenshot(QStringLiteral("handheld_payment_promo_code"));
    ASSERT_TRUE(click(QStringLiteral("PaymentActionPanelPromoCodeConfirm")));
    ASSERT_TRUE(testutil::waitUntil([&] { return lastToast() == "Promotion code applied"; })) << requestLog();
    EXPECT_EQ(queryValue(kPromotion, "code"), "SAVE 10&X=1");
    // 15 instead of the earlier 20 shows that the answered order replaced the held one by the time
    // the toast appeared.
    EXPECT_EQ(window->container().read(takingOrderProvider)->totalAmount, 15);

    // Refused: the server's words, the order unchanged.
    route(kPromotion, Answer::text(400, "Code expired"));
    ASSERT_TRUE(click(button("promoCode")));
    ASSERT_TRUE(type(QStringLiteral("PaymentActionPanelPromoCodeField"), QStringLiteral("old")));
    ASSERT_TRUE(click(QStringLiteral("PaymentActionPanelPromoCodeConfirm")));
    ASSERT_TRUE(testutil::waitUntil([&] { return lastToast() == "Code expired"; })) << lastToast().toStdString();
    EXPECT_EQ(window->container().read(takingOrderProvider)->totalAmount, 15);

    // Confirmed empty: the code is removed, and no toast.
    route("DELETE /v2/promotion", json(plain));
    ASSERT_TRUE(click(button("promoCode")));
    ASSERT_NE(waitForOverlay(QStringLiteral("PaymentActionPanelPromoCode")), nullptr);
    ASSERT_TRUE(click(QStringLiteral("PaymentActionPanelPromoCodeConfirm")));
    // Unlike an empty tax ID, an empty code goes out as a DELETE and not as a POST with an empty
    // value.
    ASSERT_TRUE(testutil::waitUntil([&] { return requestsTo("DELETE /v2/promotion") == 1; }));
    // The total going from 15 back to 20 shows that the answer to the DELETE is held.
    ASSERT_TRUE(testutil::waitUntil([&] { return window->container().read(takingOrderProvider)->totalAmount == 20; }));
    settle();
    // The toast of the refused code may still be the last one, so it is accepted beside none; any
    // new text fails.
    EXPECT_TRUE(lastToast().isEmpty() || lastToast() == "Code expired") << lastToast().toStdString();
}

}  // namespace
