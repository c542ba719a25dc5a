/*
 * Drives the online-order board against a fake order server and checks both what the widgets show
 * and which requests go out, and in what order. A test seeds orders with addOrder, sets any
 * refusal, failing status or store setting, opens the board, acts through a row, the preview or a
 * dialog, and waits for a request before it asserts. The request log is the shared state: count,
 * bodyOf and requests read it, and forget starts it afresh for a second round. Parameterized
 * suites run one flow over tables of due times, receipt settings and failing answers; the receipt
 * rule's suite needs no window.
 */
#include "ui_online_orders/online_order_fixture.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "providers/taking_order.h"
#include "ui/general/landscape_pos/widgets/delete_reason_view.h"
#include "ui/shared_widgets/notice_dialogs.h"
#include "ui/shared_widgets/status_alerts.h"

using namespace onlineordertest;
using boardtest::pressIn;

TEST_F(OnlineOrderTest, AnOrderIdOpensItsPreviewAtOnceAndNoIdReadsNoOrder)
{
    addOrder("o-1", "new", "open", QJsonObject{{"orderNumber", ""}});
    openBoard(QStringLiteral("o-1"));
    ASSERT_TRUE(waitForPreview("o-1"));
    // Exactly one read: opening by id must not fetch the order a second time for the preview.
    EXPECT_EQ(count("GET /api/order/o-1"), 1);
    // A new order's bell stops on this terminal and the others.
    EXPECT_TRUE(waitForRequest("POST /v2/notification"));
    EXPECT_EQ(bodyOf("/v2/notification").value("title").toString(), "STOP_NOTIFICATION_SOUND");
}

TEST_F(OnlineOrderTest, WithoutAnOrderIdNoPreviewShowsAndNoOrderIsRead)
{
    addOrder("o-1", "new", "open");
    // A missing id and a present but empty one are different values of the optional, and both must
    // mean that there is no order to open.
    for (const std::optional<QString>& id : {std::optional<QString>(), std::optional<QString>(QString())}) {
        forget();
        openBoard(id);
        // The checks below are for things that must not happen, so the test first lets the board
        // settle; a late request would otherwise arrive after the count was read.
        ASSERT_TRUE(testutil::waitUntilIdle());
        EXPECT_EQ(page->preview(), nullptr);
        // The text has no id at its end, so a read, a lock or an unlock of an order would each
        // count here.
        EXPECT_EQ(count("GET /api/order/"), 0);
    }
}

TEST_F(OnlineOrderTest, TheSidebarCountsEachBucketAndShowsCateringOnlyWhenItHasOrders)
{
    addOrder("o-1", "new", "open");
    addOrder("o-2", "inprogress", "open");
    addOrder("o-3", "ready", "paid");
    addOrder("o-4", "rejected", "void");
    openBoard();
    auto badge = [&](const QString& bucket) { return find<QAbstractButton>("left_" + bucket); };
    ASSERT_NE(badge("allactive"), nullptr);
    // No catering order exists yet, so the row is hidden, while the void row shows with o-4 in it.
    EXPECT_FALSE(badge("catering")->isVisible());
    EXPECT_TRUE(badge("void")->isVisible());
    // "allactive" gathers new, in progress and ready in three titled blocks, empty or not.
    EXPECT_EQ(shown(), QStringList({"[New]", "o-1", "[In Progress]", "o-2", "[Ready]", "o-3"}));
    EXPECT_FALSE(canvas()->quickMarkRect("inprogress").isEmpty());
    EXPECT_FALSE(canvas()->quickMarkRect("ready").isEmpty());

    // An online-order event reloads the lists; the new catering order brings its row.
    addOrder("o-5", "catering", "open", QJsonObject{{"originPlatform", "CATERING"}});
    // Counted after the order is added and just before the event, so the wait for one more list
    // request can only be met by the reload that the event sets off.
    const int before = count("GET /v2/external-order");
    event("ONLINE_ORDER");
    ASSERT_TRUE(waitForCount("GET /v2/external-order", before + 1));
    // The request is logged before its answer has reached the sidebar, so the badge is polled
    // rather than checked once.
    ASSERT_TRUE(testutil::waitUntil([&] { return badge("catering")->isVisible(); }));
    QTest::mouseClick(badge("catering"), Qt::LeftButton);
    EXPECT_EQ(page->selectedBucket(), "catering");
    screenshot(QStringLiteral("online_order_buckets"));
}

TEST_F(OnlineOrderTest, TheKeywordMatchesDigitsAcrossPunctuationAndTheFiltersNarrowTheRows)
{
    addOrder("o-1", "new", "open", {}, QJsonObject{{"customerPhone", "555-123-4567"}});
    addOrder("o-2", "new", "open", {}, QJsonObject{{"customerPhone", "555-999-0000"}, {"orderType", "delivery"}});
    addOrder("o-3", "new", "open", QJsonObject{{"originPlatform", "DOORDASH"}});
    openBoard();
    // The typed text holds the digits 555123. They begin o-1's number 5551234567 and do not occur
    // in o-2's 5559990000. The titles of the empty blocks stay in the list whatever the filter
    // hides.
    ASSERT_TRUE(type("OnlineOrderFilterSearch", "(555) 123"));
    EXPECT_EQ(shown(), QStringList({"[New]", "o-1", "[In Progress]", "[Ready]"}));
    // The keyword has to go before the order type is tried: it does not match o-2, the very row
    // expected next.
    find<QLineEdit>("OnlineOrderFilterSearch")->clear();
    auto* types = find<QComboBox>("OnlineOrderFilterOrderType");
    types->setCurrentIndex(types->findData("delivery"));
    EXPECT_EQ(shown(), QStringList({"[New]", "o-2", "[In Progress]", "[Ready]"}));
    // Back to the first entry, so that the platform filter is tested without the delivery choice.
    types->setCurrentIndex(0);
    auto* platforms = find<QComboBox>("OnlineOrderFilterPlatform");
    platforms->setCurrentIndex(platforms->findData("DOORDASH"));
    EXPECT_EQ(shown(), QStringList({"[New]", "o-3", "[In Progress]", "[Ready]"}));
}

TEST_F(OnlineOrderTest, ScheduledOrdersGatherUnderTheirDueDayAndAsap)
{
    addOrder("o-1", "scheduled", "open", {}, QJsonObject{{"timeDue", "2026-12-18T10:00:00.000"}});
    addOrder("o-2", "scheduled", "open");
    addOrder("o-3", "scheduled", "open", {}, QJsonObject{{"timeDue", "2026-12-19T09:00:00.000"}});
    addOrder("o-4", "scheduled", "open", {}, QJsonObject{{"timeDue", "2026-12-18T18:00:00.000"}});
    openBoard();
    QTest::mouseClick(find<QAbstractButton>("left_scheduled"), Qt::LeftButton);
    // o-4 is added last but joins o-1 under 18 December, as only the day of the due time makes the
    // group. The groups stand in the order in which their first orders were added, which is why
    // ASAP comes between the two days.
    EXPECT_EQ(shown(),
              QStringList({"[Scheduled]", "[12-18-2026]", "o-1", "o-4", "[ASAP]", "o-2", "[12-19-2026]", "o-3"}));
}

TEST_F(OnlineOrderTest, EachRowLabelsItsQuickActionByItsStatuses)
{
    struct Case {
        const char* origin;
        const char* status;
        const char* label;
    };
    // The label depends on both statuses: a ready order is completed when paid but goes to payment
    // when open, whereas an order in progress can be marked ready either way.
    const Case cases[] = {{"inprogress", "open", "Mark Ready"}, {"inprogress", "paid", "Mark Ready"},
                          {"ready", "paid", "Mark Complete"},   {"ready", "open", "Pay"},
                          {"new", "open", "View Order"},        {"completed", "paid", "View Order"}};
    int n = 0;
    for (const Case& c : cases) addOrder(QStringLiteral("o-%1").arg(++n), c.origin, c.status);
    openBoard();
    // The counter starts again so that the second loop builds the same ids, o-1 to o-6, in the
    // same order as the first.
    n = 0;
    for (const Case& c : cases) {
        const QString id = QStringLiteral("o-%1").arg(++n);
        // Reset for each case, so a row found for an earlier case cannot stand in for one that is
        // missing now.
        const OnlineOrderListCanvas::Entry* found = nullptr;
        // The bucket is chosen for each case because no single one holds all the rows: the
        // completed order, for one, is not among the blocks of "allactive".
        page->selectBucket(c.origin);
        for (const auto& e : canvas()->entries())
            if (e.order.id == id) found = &e;
        ASSERT_NE(found, nullptr) << qPrintable(id);
        EXPECT_EQ(found->actionText, c.label) << c.origin << " " << c.status;
    }
}

TEST_F(OnlineOrderTest, ANewRowsButtonSelectsItsOrderInsteadOfActing)
{
    addOrder("o-1", "new", "open",
             OrderJson("o-1")
                 .number("")
                 .subtotal(31)
                 .tax(2.75)
                 .total(33.75)
                 .lines({LineJson("d-1").name("Pad Thai").quantity(2).price(12).subtotal(24),
                         LineJson("d-2").name("Spring Rolls").quantity(1).price(7).subtotal(7)})
                 .merge(QJsonObject{{"customerName", "Dana Reyes"},
                                    {"customerPhone", "555-123-4567"},
                                    {"customerAddress", "12 Elm Street"},
                                    {"originPayment", "Paid online"},
                                    {"originOrderNumber", "A1B2"},
                                    {"originPlatform", "UBER_EATS"},
                                    {"note", "Extra napkins"}})
                 .json(),
             QJsonObject{{"orderNumber", ""}, {"customerName", "Dana Reyes"}, {"platform", "UBER_EATS"}});
    openBoard();
    tapQuickAction("o-1");
    ASSERT_TRUE(waitForPreview("o-1"));
    // Looking at an order takes no lock. The tests below expect the lock only once a step is
    // carried out.
    EXPECT_EQ(count("GET /api/order/lock/"), 0);
    screenshot(QStringLiteral("online_order_preview"));
}

// ---- accepting ----

struct AcceptCase {
    const char* name;
    // Negative values are overdue: -61 is a due time 61 seconds ago.
    qint64 dueSeconds;  // from now; 0 with `noDue`
    bool noDue;
    const char* platform;
    // The last part of the status request's path, and so the status that the order is moved to.
    const char* expectedStep;
    // Whether the request's body carries the chosen preparation minutes; when false, the key must
    // be absent, not zero.
    bool sendsDuration;
    bool sends;  // lines to the kitchen
};

class AcceptTest : public OnlineOrderTest, public ::testing::WithParamInterface<AcceptCase> {};

// Accepts one new order through the preview and the preparation time dialog, then compares the
// whole sequence of lock, status change, kitchen send and unlock with what the case expects.
TEST_P(AcceptTest, TheStepFollowsTheDueTimeAndThePlatform)
{
    const AcceptCase c = GetParam();
    QJsonObject order{{"originPlatform", c.platform}};
    if (!c.noDue) order["timeDue"] = localStamp(c.dueSeconds);
    addOrder("o-1", "new", "open", order);
    openBoard();
    tapRow("o-1");
    ASSERT_TRUE(waitForPreview("o-1"));
    ASSERT_TRUE(click("OnlineOrderPreviewAccept"));
    auto* prep = qobject_cast<OnlineOrderPrepTimeDialog*>(waitForOverlay("OnlineOrderPrepTimeDialog"));
    ASSERT_NE(prep, nullptr);
    EXPECT_EQ(prep->minutes(), 25);  // the store's pickup time
    // Differs from the preset 25, so the 30 found in the body below proves that the choice was
    // sent and not the default.
    prep->choose(30);
    if (QString(c.name) == QLatin1String("SixtyOneSecondsOverdueStartsNow"))
        screenshot(QStringLiteral("online_order_prep_time"));
    // Taken before the confirmation, so that the wait for one more list request means the reload
    // that follows the accepted order.
    const int reloads = count("GET /v2/external-order");
    ASSERT_TRUE(pressIn(prep, "OnlineOrderPrepTimeConfirm"));
    // Both waits must come before the log is read. The unlock ends the sequence under test, and a
    // copy taken earlier could lack its last requests.
    ASSERT_TRUE(waitForRequest("GET /api/order/unlock"));
    ASSERT_TRUE(waitForCount("GET /v2/external-order", reloads + 1));
    const QString step = QStringLiteral("PATCH /v2/external-order/status/") + c.expectedStep;
    QStringList expected{"GET /api/order/lock/o-1", step};
    if (c.sends) expected << "POST /v2/details/send/unsent?has_local=true";
    expected << "GET /api/order/unlock";
    QStringList seen = requests();
    // The order's read, the bell's notification and the print job are not part of the sequence
    // compared here. What remains must match exactly, so an extra or misplaced request fails the
    // test.
    seen.removeAll("GET /api/order/o-1");
    seen.removeAll("POST /v2/notification");
    seen.removeAll("POST /v2/order/print");
    EXPECT_EQ(seen, expected);
    // Skips the six characters of "PATCH " and leaves the path, which is what bodyOf looks up.
    const QJsonObject body = bodyOf(step.mid(6));
    EXPECT_EQ(body.value("staff").toString(), "Ann");
    if (c.sendsDuration)
        EXPECT_EQ(body.value("duration").toInt(), 30);
    else
        EXPECT_FALSE(body.contains("duration"));
    EXPECT_EQ(page->preview(), nullptr);
}

// The first two cases enclose the limit: 30 seconds overdue is still scheduled, 61 seconds starts
// now. A missing due time also starts now. Catering is 120 seconds overdue, which would start
// another order, yet its platform wins: it gets its own step, with no duration and no kitchen
// send.
INSTANTIATE_TEST_SUITE_P(
    Steps, AcceptTest,
    ::testing::Values(AcceptCase{"ThirtySecondsOverdueIsScheduled", -30, false, "KORVESSA", "scheduled", true, false},
                      AcceptCase{"SixtyOneSecondsOverdueStartsNow", -61, false, "KORVESSA", "inprogress", true, true},
                      AcceptCase{"DueLaterIsScheduled", 3600, false, "UBER_EATS", "scheduled", true, false},
                      AcceptCase{"WithoutDueTimeStartsNow", 0, true, "QR ORDER", "inprogress", true, true},
                      AcceptCase{"CateringKeepsItsOwnStep", -120, false, "CATERING", "catering", false, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Cancelling comes after the accept button has been pressed, so the order must be given back even
// though nothing about it changed.
TEST_F(OnlineOrderTest, ClosingThePrepTimeDialogSendsNothingAndReleasesTheOrder)
{
    addOrder("o-1", "new", "open");
    openBoard(QStringLiteral("o-1"));
    ASSERT_TRUE(waitForPreview("o-1"));
    ASSERT_TRUE(click("OnlineOrderPreviewAccept"));
    ASSERT_TRUE(pressIn(waitForOverlay("OnlineOrderPrepTimeDialog"), "OnlineOrderPrepTimeCancel"));
    ASSERT_TRUE(waitForRequest("GET /api/order/unlock"));
    ASSERT_TRUE(testutil::waitUntilIdle());
    // The bare method matches a change to whichever status, so this rules out every step and not
    // just the expected one.
    EXPECT_EQ(count("PATCH "), 0);
    // The one list request is the load at opening; a cancelled step causes no reload.
    EXPECT_EQ(count("GET /v2/external-order"), 1);
    EXPECT_EQ(page->preview(), nullptr);
}

// Whether accepting prints the sales receipt, by platform and the store's switches.
struct ReceiptCase {
    const char* name;
    const char* platform;
    // The store's settings as JSON, with the switches nested under the key of the group they
    // belong to. An absent group and one that is switched off are different cases.
    QJsonObject settings;
    bool printsNow;
    bool printsScheduled;
};

class SalesReceiptRuleTest : public ::testing::TestWithParam<ReceiptCase> {};

// Calls the page's two static rules directly, with an order that has only its platform set and
// settings read back from JSON text.
TEST_P(SalesReceiptRuleTest, TheRuleOfThePlatformDecides)
{
    const ReceiptCase c = GetParam();
    Order order;
    order.originPlatform = QString::fromLatin1(c.platform);
    const Data data = Data::fromJson(parse(compact(c.settings)));
    EXPECT_EQ(OnlineOrderPage::printsOnStart(order, &data), c.printsNow);
    EXPECT_EQ(OnlineOrderPage::printsOnSchedule(order, &data), c.printsScheduled);
}

namespace {
// kOn and kSalesOn each set just one of the two switches, so a case that uses either shows that
// one switch is enough.
const QJsonObject kOn{{"autoPrintReceipt", true}};
const QJsonObject kSalesOn{{"autoPrintSalesReceipts", true}};
const QJsonObject kOff{{"autoPrintReceipt", false}, {"autoPrintSalesReceipts", false}};
}  // namespace

// Own orders, in upper or lower case, follow korOnlineOrderSettings alone and print both on start
// and on schedule. Outside orders follow deliverectSetting when it is present, even if it is off,
// and onlineOrderSettings only when it is absent; they print on start but not on schedule. QR and
// catering orders print in neither case, even with the groups switched on.
INSTANTIATE_TEST_SUITE_P(
    Platforms, SalesReceiptRuleTest,
    ::testing::Values(
        ReceiptCase{"OwnWithReceipt", "KORVESSA", {{"korOnlineOrderSettings", kOn}}, true, true},
        ReceiptCase{"OwnWithSalesReceipts", "korvessa", {{"korOnlineOrderSettings", kSalesOn}}, true, true},
        ReceiptCase{"OwnSwitchedOff",
                    "KORVESSA",
                    {{"korOnlineOrderSettings", kOff}, {"onlineOrderSettings", kOn}},
                    false,
                    false},
        ReceiptCase{"OutsideWithDeliverect", "UBER_EATS", {{"deliverectSetting", kSalesOn}}, true, false},
        ReceiptCase{"OutsideDeliverectOffIgnoresTheOther",
                    "DOORDASH",
                    {{"deliverectSetting", kOff}, {"onlineOrderSettings", kOn}},
                    false,
                    false},
        ReceiptCase{"OutsideWithoutDeliverectFollowsTheOther", "GRUBHUB", {{"onlineOrderSettings", kOn}}, true, false},
        ReceiptCase{"OutsideWithNothing", "GRUBHUB", {}, false, false},
        ReceiptCase{"QrOrderNever",
                    "QR ORDER",
                    {{"korOnlineOrderSettings", kOn}, {"deliverectSetting", kOn}, {"onlineOrderSettings", kOn}},
                    false,
                    false},
        ReceiptCase{
            "CateringNever", "CATERING", {{"korOnlineOrderSettings", kOn}, {"deliverectSetting", kOn}}, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(OnlineOrderTest, AnAcceptedOwnOrderPrintsItsSalesReceiptAfterTheKitchenSend)
{
    // Without this switch the rule above prints nothing, and there would be no print request to
    // put in order.
    extraData = QJsonObject{{"korOnlineOrderSettings", kOn}};
    addOrder("o-1", "new", "open");
    openBoard(QStringLiteral("o-1"));
    ASSERT_TRUE(waitForPreview("o-1"));
    ASSERT_TRUE(click("OnlineOrderPreviewAccept"));
    ASSERT_TRUE(pressIn(waitForOverlay("OnlineOrderPrepTimeDialog"), "OnlineOrderPrepTimeConfirm"));
    ASSERT_TRUE(waitForRequest("GET /api/order/unlock"));
    const QStringList seen = requests();
    const qsizetype sent = seen.indexOf("POST /v2/details/send/unsent?has_local=true");
    const qsizetype printed = seen.indexOf("POST /v2/order/print");
    // indexOf gives -1 for a missing request, and -1 is less than any real position. Without these
    // two checks a kitchen send that never happened would pass the comparison below.
    ASSERT_GE(sent, 0);
    ASSERT_GE(printed, 0);
    EXPECT_LT(sent, printed);
    EXPECT_LT(printed, seen.indexOf("GET /api/order/unlock"));
}

TEST_F(OnlineOrderTest, AFailedKitchenSendIsOfferedAgainAndTheOrderStaysAccepted)
{
    extraData = QJsonObject{{"korOnlineOrderSettings", kOn}};
    addOrder("o-1", "new", "open");
    // One status for each send, used in turn: the first try and the repeat both fail. Once the
    // list is used up, sends succeed, which the second half of the test relies on.
    sendStatuses = {500, 500};
    openBoard(QStringLiteral("o-1"));
    ASSERT_TRUE(waitForPreview("o-1"));
    ASSERT_TRUE(click("OnlineOrderPreviewAccept"));
    ASSERT_TRUE(pressIn(waitForOverlay("OnlineOrderPrepTimeDialog"), "OnlineOrderPrepTimeConfirm"));
    // The first failure: sent again on request, and it fails once more; then given up.
    ASSERT_TRUE(answerWith<NoticeDialog>("NoticeDialog", true));
    ASSERT_TRUE(waitForCount("POST /v2/details/send/unsent", 2));
    ASSERT_TRUE(answerWith<NoticeDialog>("NoticeDialog", false));
    ASSERT_TRUE(waitForRequest("GET /api/order/unlock"));
    ASSERT_TRUE(waitForCount("GET /v2/external-order", 2));  // accepted: the lists reload
    EXPECT_EQ(count("POST /v2/order/print"), 0);             // nothing prints unsent

    // Next time the second send goes through, and the receipt follows it.
    forget();
    // Only one failure this time, so the repeat asked for in the dialog goes through.
    sendStatuses = {503};
    page->selectBucket("new");
    tapRow("o-1");
    ASSERT_TRUE(waitForPreview("o-1"));
    ASSERT_TRUE(click("OnlineOrderPreviewAccept"));
    ASSERT_TRUE(pressIn(waitForOverlay("OnlineOrderPrepTimeDialog"), "OnlineOrderPrepTimeConfirm"));
    ASSERT_TRUE(answerWith<NoticeDialog>("NoticeDialog", true));
    ASSERT_TRUE(waitForRequest("GET /api/order/unlock"));
    // Counted from forget on: the failed send and its repeat.
    EXPECT_EQ(count("POST /v2/details/send/unsent"), 2);
    EXPECT_EQ(count("POST /v2/order/print"), 1);
}

TEST_F(OnlineOrderTest, ARefusedStatusChangeSendsNothingMoreAndDoesNotReload)
{
    addOrder("o-1", "new", "open");
    // Names the step that the server turns down; an order without a due time is accepted straight
    // into "inprogress".
    refused = {"inprogress"};
    openBoard(QStringLiteral("o-1"));
    ASSERT_TRUE(waitForPreview("o-1"));
    ASSERT_TRUE(click("OnlineOrderPreviewAccept"));
    ASSERT_TRUE(pressIn(waitForOverlay("OnlineOrderPrepTimeDialog"), "OnlineOrderPrepTimeConfirm"));
    ASSERT_TRUE(waitForRequest("GET /api/order/unlock"));
    // The unlock shows that a refused order is released too. Waiting for idle after it gives a
    // wrongly sent kitchen request or reload time to appear before the counts.
    ASSERT_TRUE(testutil::waitUntilIdle());
    EXPECT_EQ(count("POST /v2/details/send/unsent"), 0);
    EXPECT_EQ(count("GET /v2/external-order"), 1);
}

// ---- rejecting ----

TEST_F(OnlineOrderTest, AnOutsideOrderIsRejectedWithAReasonAndItsComments)
{
    addOrder("o-1", "new", "open", QJsonObject{{"originPlatform", "UBER_EATS"}, {"customerName", "Dana"}});
    openBoard(QStringLiteral("o-1"));
    ASSERT_TRUE(waitForPreview("o-1"));
    ASSERT_TRUE(click("OnlineOrderPreviewReject"));
    Overlay* dialog = waitForOverlay("OnlineOrderRejectDialog");
    ASSERT_NE(dialog, nullptr);
    // The dialog cannot be dismissed from outside, so it is left through its own buttons.
    EXPECT_FALSE(dialog->isDismissible());
    dialog->findChild<QAbstractButton*>("OnlineOrderRejectReason_CAPACITY")->click();
    auto* comments = dialog->findChild<QPlainTextEdit*>("OnlineOrderRejectComments");
    comments->setFocus();
    QTest::keyClicks(comments, "Kitchen full");
    screenshot(QStringLiteral("online_order_reject"));
    ASSERT_TRUE(pressIn(dialog, "OnlineOrderRejectConfirm"));
    ASSERT_TRUE(waitForRequest("PATCH /v2/external-order/status/rejected"));
    // Comparing whole bodies as text also catches a surplus field. QJsonObject keeps its keys
    // sorted, so the order in which they are written here does not matter.
    EXPECT_EQ(compact(bodyOf("/v2/external-order/status/rejected")),
              compact(QJsonObject{{"staff", "Ann"}, {"reason", "CAPACITY"}, {"explaination", "Kitchen full"}}));
    ASSERT_TRUE(waitForCount("GET /v2/external-order", 2));
}

TEST_F(OnlineOrderTest, CancellingTheRejectDialogRejectsNothing)
{
    addOrder("o-1", "new", "open", QJsonObject{{"originPlatform", "GRUBHUB"}});
    openBoard(QStringLiteral("o-1"));
    ASSERT_TRUE(waitForPreview("o-1"));
    ASSERT_TRUE(click("OnlineOrderPreviewReject"));
    ASSERT_TRUE(pressIn(waitForOverlay("OnlineOrderRejectDialog"), "OnlineOrderRejectCancel"));
    ASSERT_TRUE(waitForRequest("GET /api/order/unlock"));
    ASSERT_TRUE(testutil::waitUntilIdle());
    EXPECT_EQ(count("PATCH "), 0);
    EXPECT_EQ(count("GET /v2/external-order"), 1);
}

TEST_F(OnlineOrderTest, AnOwnOrderIsRejectedAfterAConfirmationWithoutAReason)
{
    addOrder("o-1", "new", "open");
    openBoard(QStringLiteral("o-1"));
    ASSERT_TRUE(waitForPreview("o-1"));
    ASSERT_TRUE(click("OnlineOrderPreviewReject"));
    // An own order gets a plain yes-or-no notice in place of the dialog with reasons and comments.
    ASSERT_TRUE(answerWith<NoticeDialog>("NoticeDialog", true));
    ASSERT_TRUE(waitForRequest("PATCH /v2/external-order/status/rejected"));
    // Both keys must be present with an explicit null; a body that left them out would not match.
    EXPECT_EQ(compact(bodyOf("/v2/external-order/status/rejected")),
              compact(QJsonObject{{"staff", "Ann"}, {"reason", QJsonValue::Null}, {"explaination", QJsonValue::Null}}));
}

// ---- the other steps ----

TEST_F(OnlineOrderTest, ReadyPaidCompletesAndReadyUnpaidGoesToPaymentStillHeld)
{
    addOrder("o-1", "ready", "paid");
    addOrder("o-2", "ready", "open");
    openBoard();
    tapQuickAction("o-1");
    ASSERT_TRUE(waitForRequest("PATCH /v2/external-order/status/completed"));
    ASSERT_TRUE(waitForRequest("GET /api/order/unlock"));
    ASSERT_TRUE(waitForCount("GET /v2/external-order", 2));
    // The reload can be logged while the page is still busy with o-1. The test waits for the step
    // to end so that its last requests do not land in the fresh log and o-2 is tapped on an idle
    // page.
    ASSERT_TRUE(testutil::waitUntil([&] { return !page->isActing(); }));
    forget();
    tapQuickAction("o-2");
    ASSERT_TRUE(waitForRoute("/payment"));
    ASSERT_TRUE(testutil::waitUntilIdle());
    // The lock is the only request: the order's status is left alone, and with no unlock the order
    // stays held while the payment page is open.
    EXPECT_EQ(requests(true), QStringList({"GET /api/order/lock/o-2"}));
}

TEST_F(OnlineOrderTest, InProgressIsMarkedReady)
{
    addOrder("o-1", "inprogress", "open");
    openBoard();
    tapQuickAction("o-1");
    ASSERT_TRUE(waitForRequest("GET /api/order/unlock"));
    // Only the first three requests are compared, so whatever is logged after the unlock does not
    // matter.
    EXPECT_EQ(requests().mid(0, 3), QStringList({"GET /api/order/lock/o-1", "PATCH /v2/external-order/status/ready",
                                                 "GET /api/order/unlock"}));
}

TEST_F(OnlineOrderTest, ANewDueTimeIsPostedForTheHeldOrder)
{
    addOrder("o-1", "scheduled", "open",
             QJsonObject{{"timeDue", "2026-12-18T18:30:00.000"}, {"orderType", "delivery"}});
    openBoard(QStringLiteral("o-1"));
    ASSERT_TRUE(waitForPreview("o-1"));
    ASSERT_TRUE(click("OnlineOrderPreviewUpdateDueTime"));
    auto* dialog = qobject_cast<OnlineOrderEditTimeDialog*>(waitForOverlay("OnlineOrderEditTimeDialog"));
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->chosenMinutes(), 40);  // the delivery time
    EXPECT_EQ(dialog->chosenDueTime(), QDateTime(QDate(2026, 12, 18), QTime(18, 30)));
    // Only the time is chosen; the day stays that of the old due time, 18 December.
    dialog->chooseTime(QTime(19, 15));
    screenshot(QStringLiteral("online_order_due_time"));
    ASSERT_TRUE(pressIn(dialog, "OnlineOrderEditTimeConfirm"));
    ASSERT_TRUE(waitForRequest("POST /v2/order/due-time"));
    const QJsonObject body = bodyOf("/v2/order/due-time");
    // Only the beginning is compared, up to the seconds, which leaves open how the rest of the
    // stamp is written.
    EXPECT_TRUE(body.value("dueTime").toString().startsWith("2026-12-18T19:15:00")) << compact(body).toStdString();
    EXPECT_EQ(body.value("prepMinutes").toInt(), 40);
    ASSERT_TRUE(waitForRequest("GET /api/order/unlock"));
}

// A new due time the server does not take, however it fails: the order's lock and the held
// order go back, and the preview closes.
class FailedDueTimeTest : public OnlineOrderTest, public ::testing::WithParamInterface<int> {};

TEST_P(FailedDueTimeTest, ReleasesTheOrderAndClosesThePreview)
{
    // 400 and 500 are answers of the server, while 0 stands for no answer at all, as the names of
    // the cases below show.
    dueTimeStatus = GetParam();
    addOrder("o-1", "scheduled", "open",
             QJsonObject{{"timeDue", "2026-12-18T18:30:00.000"}, {"orderType", "delivery"}});
    openBoard(QStringLiteral("o-1"));
    ASSERT_TRUE(waitForPreview("o-1"));
    ASSERT_TRUE(click("OnlineOrderPreviewUpdateDueTime"));
    auto* dialog = qobject_cast<OnlineOrderEditTimeDialog*>(waitForOverlay("OnlineOrderEditTimeDialog"));
    ASSERT_NE(dialog, nullptr);
    dialog->chooseTime(QTime(19, 15));
    ASSERT_TRUE(pressIn(dialog, "OnlineOrderEditTimeConfirm"));
    ASSERT_TRUE(waitForRequest("POST /v2/order/due-time"));
    ASSERT_TRUE(waitForRequest("GET /api/order/unlock"));
    // The unlock request alone does not prove that the page is done, so the preview and the held
    // order are checked only after the step has ended.
    ASSERT_TRUE(testutil::waitUntil([&] { return !page->isActing(); }));
    // Passes if the preview is gone or merely hidden.
    EXPECT_FALSE(page->preview() && page->preview()->isVisible());
    // The order that was being worked on must be dropped along with its lock, or this terminal
    // would still hold an order that others can now open.
    EXPECT_EQ(window->container().read(takingOrderProvider), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Answers, FailedDueTimeTest, ::testing::Values(400, 500, 0), [](const auto& info) {
    return info.param == 0 ? std::string("NoAnswer") : "Status" + std::to_string(info.param);
});

// ---- quick mark ----

TEST_F(OnlineOrderTest, QuickMarkCompletesThePaidOrdersOneByOneWhateverTheFilters)
{
    addOrder("o-1", "ready", "paid");
    addOrder("o-2", "ready", "open");
    addOrder("o-3", "ready", "paid", {}, QJsonObject{{"customerName", "Zed"}});
    openBoard();
    // Hides o-1 and leaves o-3 on the board, to show that quick mark works on the whole bucket and
    // not on the visible rows.
    ASSERT_TRUE(type("OnlineOrderFilterSearch", "Zed"));
    tapQuickMark("ready");
    auto* dialog = qobject_cast<OnlineOrderQuickMarkDialog*>(waitForOverlay("OnlineOrderQuickMarkDialog"));
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->second()->isEnabled());  // Ann may void
    screenshot(QStringLiteral("online_order_quick_mark"));
    ASSERT_TRUE(pressIn(dialog, "OnlineOrderQuickMarkConfirm"));
    ASSERT_TRUE(waitForCount("GET /v2/external-order", 2));
    // Each order is locked, completed and unlocked before the next one is locked, so no more than
    // one is held at a time. The unpaid o-2 is skipped without even a lock, and the list reloads
    // once, after the last order.
    EXPECT_EQ(requests(), QStringList({"GET /api/order/lock/o-1", "PATCH /v2/external-order/status/completed",
                                       "GET /api/order/unlock", "GET /api/order/lock/o-3",
                                       "PATCH /v2/external-order/status/completed", "GET /api/order/unlock"}));
}

TEST_F(OnlineOrderTest, QuickMarkVoidsTheUnpaidWithTheChosenReasonAndCountsFailures)
{
    addOrder("o-1", "inprogress", "open");
    addOrder("o-2", "inprogress", "paid");
    addOrder("o-3", "inprogress", "open");
    voidStatus = 400;
    openBoard();
    ASSERT_TRUE(quickMarkVoidUnpaid("inprogress"));
    QStringList voids;
    for (const QString& r : requests())
        if (r.startsWith("POST /api/order/void")) voids << r;
    // Must stop the test here if the number is wrong, because the checks below index both entries.
    ASSERT_EQ(voids.size(), 2);
    EXPECT_TRUE(voids[0].contains("order_id=o-1"));
    EXPECT_TRUE(voids[0].contains("void_by=Ann"));
    // The reason travels in the query string, so its space arrives percent-encoded.
    EXPECT_TRUE(voids[0].contains("void_reason=Guest%20left"));
    EXPECT_TRUE(voids[1].contains("order_id=o-3"));
    // Two unlocks for three orders: both refused voids still release their order, and the paid o-2
    // is never touched.
    EXPECT_EQ(count("GET /api/order/unlock"), 2);
    // The server refused both voids: the board says so.
    EXPECT_TRUE(testutil::waitUntil([&] {
        // The alert is searched for by its text over and over, since it appears only after the
        // last answer. Its total counts the orders tried, so the paid o-2 is not in it.
        for (auto* alert : window->findChildren<StatusAlert*>())
            if (alert->message() == "2 of 2 failed") return true;
        return false;
    }));
}

// A void the server fails or never answers: each order is still unlocked, and counted failed.
class QuickMarkVoidFailureTest : public OnlineOrderTest, public ::testing::WithParamInterface<int> {};

TEST_P(QuickMarkVoidFailureTest, EachLockedOrderIsUnlocked)
{
    addOrder("o-1", "inprogress", "open");
    addOrder("o-2", "inprogress", "open");
    voidStatus = GetParam();
    openBoard();
    ASSERT_TRUE(quickMarkVoidUnpaid("inprogress"));
    // Locks and unlocks must balance. A failed or unanswered first void must neither leave o-1
    // locked nor keep o-2 from its turn.
    EXPECT_EQ(count("GET /api/order/lock/"), 2);
    EXPECT_EQ(count("GET /api/order/unlock"), 2);
    EXPECT_TRUE(testutil::waitUntil([&] {
        for (auto* alert : window->findChildren<StatusAlert*>())
            if (alert->message() == "2 of 2 failed") return true;
        return false;
    }));
}

INSTANTIATE_TEST_SUITE_P(Answers, QuickMarkVoidFailureTest, ::testing::Values(500, 0), [](const auto& info) {
    return info.param == 0 ? std::string("NoAnswer") : "Status" + std::to_string(info.param);
});

TEST_F(OnlineOrderTest, StaffWithoutTheVoidRightCannotTickTheSecondOption)
{
    addOrder("o-1", "ready", "open");
    // Signed in as Bob instead of Ann, whose right to void leaves the second option enabled in the
    // test above.
    openBoard(std::nullopt, QStringLiteral("Bob"));
    tapQuickMark("ready");
    auto* dialog = qobject_cast<OnlineOrderQuickMarkDialog*>(waitForOverlay("OnlineOrderQuickMarkDialog"));
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(dialog->second()->isEnabled());
    // Qt ignores a click on a disabled widget, so confirming afterwards must not void anything.
    QTest::mouseClick(dialog->second(), Qt::LeftButton);
    ASSERT_TRUE(pressIn(dialog, "OnlineOrderQuickMarkConfirm"));
    // Confirming reloads the list even when no order qualifies, which gives the test something to
    // wait for before it counts requests that must be absent.
    ASSERT_TRUE(waitForCount("GET /v2/external-order", 2));
    EXPECT_EQ(count("POST /api/order/void"), 0);
    EXPECT_EQ(count("GET /api/order/lock/"), 0);  // the only order is unpaid
}
