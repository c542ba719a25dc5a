/*
 * Checks what the online-order preview shows and what its dialogs return. The first group calls
 * the preview's static functions on orders parsed from small JSON objects and needs no window. The
 * second opens the board, taps rows and buttons, and judges the result by the requests the server
 * saw. The dialog group opens a window with just a home marker, shows a dialog directly, presses
 * its buttons and reads the typed answer once the overlay has closed.
 */
#include "ui_online_orders/online_order_fixture.h"

#include <QCheckBox>
#include <QLineEdit>

#include "ui/shared_widgets/pickers/date_picker.h"

using namespace onlineordertest;
using boardtest::pressIn;

namespace {

// Lets a case name just the fields it is about; what is left out is up to Order::fromJson.
Order orderOf(const QJsonObject& json)
{
    return Order::fromJson(parse(compact(json)));
}

}  // namespace

// ---- the preview's content ----

TEST(OnlineOrderPreviewContent, TheHeaderShowsTheNumberOrNewAndThePlatformsNumber)
{
    struct Case {
        QJsonObject fields;
        const char* shown;
    };
    // The two numbers are independent: an empty order number reads "New Order", and the brackets
    // need a platform number that is not empty. The fourth row guards against "#12 ()".
    const Case cases[] = {{{{"orderNumber", ""}}, "New Order"},
                          {{{"orderNumber", "12"}}, "#12"},
                          {{{"orderNumber", "12"}, {"originOrderNumber", "A1B2"}}, "#12 (A1B2)"},
                          {{{"orderNumber", "12"}, {"originOrderNumber", ""}}, "#12"},
                          {{{"orderNumber", ""}, {"originOrderNumber", "A1B2"}}, "New Order (A1B2)"}};
    // The expected "New Order" is English text, so the language is fixed first.
    Translator::setLanguage(QStringLiteral("en_US"));
    for (const Case& c : cases)
        EXPECT_EQ(OnlineOrderPreview::headerNumber(orderOf(c.fields)), c.shown) << compact(c.fields).toStdString();
}

TEST(OnlineOrderPreviewContent, OnlyACateringOrderListsItsGuests)
{
    // Collects translation keys rather than shown text, which makes this test independent of the
    // language.
    const auto keys = [](const QJsonObject& json) {
        QStringList out;
        for (const auto& line : OnlineOrderPreview::detailsOf(orderOf(json))) out << line.first;
        return out;
    };
    EXPECT_TRUE(keys({{"originPlatform", "CATERING"}, {"numOfGuest", 30}}).contains("onlineOrderPage.guests"));
    EXPECT_FALSE(keys({{"originPlatform", "KORVESSA"}, {"numOfGuest", 30}}).contains("onlineOrderPage.guests"));
    const auto catering = OnlineOrderPreview::detailsOf(orderOf({{"originPlatform", "CATERING"}, {"numOfGuest", 30}}));
    // Relies on the guests line being the last of the details; a row added behind it breaks this
    // check.
    EXPECT_EQ(catering.last().second, "30");
}

TEST(OnlineOrderPreviewContent, TotalsListOnlyWhatIsChargedWithDiscountsNegative)
{
    Translator::setLanguage(QStringLiteral("en_US"));
    // Without further charges just the subtotal and the total remain.
    const QJsonObject plain{{"subtotalAmount", 20}, {"totalAmount", 21.5}};
    EXPECT_EQ(OnlineOrderPreview::totalsOf(orderOf(plain)),
              QList<OnlineOrderPreview::Line>({{"Subtotal", "$20.00"}, {"Total", "$21.50"}}));
    // Builds on the plain order, so the two lines above must still appear, now around the
    // additional ones.
    QJsonObject full = plain;
    full["discountList"] = QJsonArray{QJsonObject{{"name", "Promo"}, {"amount", 5}}};
    full["promotionList"] = QJsonArray{QJsonObject{{"name", "Happy hour"}, {"amount", 1}}};
    full["surchargeList"] = QJsonArray{QJsonObject{{"name", "Bag"}, {"amount", 0.25}}};
    full["serviceChargeAmount"] = 2;
    // A charge of zero must not get a line, so the expected list below has none for it.
    full["gratutityAmount"] = 0;
    full["totalTaxAmount"] = 1.5;
    full["deliveryFee"] = 3;
    full["tipsAmount"] = 4;
    // The order of the lines is fixed: promotions come before discounts although they are set
    // after them here. Both are positive in the JSON and shown as negative. The total is taken
    // from totalAmount and not added up: the lines above it come to $24.75, yet $21.50 is shown.
    EXPECT_EQ(OnlineOrderPreview::totalsOf(orderOf(full)), QList<OnlineOrderPreview::Line>({{"Subtotal", "$20.00"},
                                                                                            {"Happy hour", "-$1.00"},
                                                                                            {"Promo", "-$5.00"},
                                                                                            {"Bag", "$0.25"},
                                                                                            {"Service Charge", "$2.00"},
                                                                                            {"Tax", "$1.50"},
                                                                                            {"Delivery Fee", "$3.00"},
                                                                                            {"Tips", "$4.00"},
                                                                                            {"Total", "$21.50"}}));
}

TEST(OnlineOrderPreviewContent, TheButtonsFollowTheStatus)
{
    struct Case {
        const char* origin;
        const char* status;
        QStringList keys;
    };
    // For a ready order the payment decides: paid offers completion, open offers paying.
    // Completed, rejected, missed and void orders offer no button at all.
    const Case cases[] = {
        {"new", "open", {"onlineOrderPage.accept", "onlineOrderPage.reject"}},
        {"inprogress", "open", {"onlineOrderPage.print", "onlineOrderPage.markReady"}},
        {"ready", "paid", {"onlineOrderPage.print", "onlineOrderPage.markComplete"}},
        {"ready", "open", {"onlineOrderPage.print", "onlineOrderPage.pay"}},
        {"scheduled", "open", {"onlineOrderPage.updateDueTime"}},
        {"catering", "open", {"onlineOrderPage.updateDueTime"}},
        {"completed", "paid", {}},
        {"rejected", "void", {}},
        {"missed", "open", {}},
        {"void", "void", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(OnlineOrderPreview::actionKeysOf(orderOf({{"originStatus", c.origin}, {"orderStatus", c.status}})),
                  c.keys)
            << c.origin << " " << c.status;
}

// ---- the preview on the board ----

TEST_F(OnlineOrderTest, ATapLeftOfThePaneClosesItAndTheBellStopsOncePerNewOrder)
{
    // The number is blanked in both the order and its row, which makes o-1 a new order still
    // without a number, while o-2 gets "2" from its id.
    addOrder("o-1", "new", "open", QJsonObject{{"orderNumber", ""}}, QJsonObject{{"orderNumber", ""}});
    addOrder("o-2", "new", "open");
    openBoard();
    tapRow("o-1");
    ASSERT_TRUE(waitForPreview("o-1"));
    // The preview widget reaches beyond its pane, so a click at its top left corner counts as a
    // tap outside.
    QTest::mouseClick(page->preview(), Qt::LeftButton, {}, QPoint(10, 10));
    ASSERT_TRUE(testutil::waitUntil([&] { return page->preview() == nullptr; }));
    tapRow("o-1");
    ASSERT_TRUE(waitForPreview("o-1"));
    tapRow("o-2");  // numbered: no bell to stop
    ASSERT_TRUE(waitForPreview("o-2"));
    // Waiting for idle gives an unwanted second bell request time to show up before the count.
    ASSERT_TRUE(testutil::waitUntilIdle());
    // Three openings give one request: o-1 stops the bell the first time and not again, and o-2
    // has a number.
    EXPECT_EQ(count("POST /v2/notification"), 1);
}

TEST_F(OnlineOrderTest, PrintingLocksPrintsTheLockedCopyAndUnlocks)
{
    addOrder("o-1", "inprogress", "open");
    openBoard(QStringLiteral("o-1"));
    ASSERT_TRUE(waitForPreview("o-1"));
    // Drops the requests made while opening, so that requests().first() is the first one caused by
    // the press.
    forget();
    ASSERT_TRUE(click("OnlineOrderPreviewPrint"));
    // Unlocking and printing are waited for separately; their order relative to each other is not
    // checked.
    ASSERT_TRUE(waitForRequest("GET /api/order/unlock"));
    ASSERT_TRUE(waitForRequest("POST /v2/order/print"));
    EXPECT_EQ(requests().first(), "GET /api/order/lock/o-1");
    EXPECT_EQ(bodyOf("/v2/order/print").value("orderID").toString(), "o-1");
    EXPECT_NE(page->preview(), nullptr);  // printing keeps the pane

    // Without the lock nothing prints and nothing is released.
    forget();
    // The server now answers the lock with 404, while the open preview still holds its copy and
    // its print button.
    orders.remove("o-1");
    ASSERT_TRUE(click("OnlineOrderPreviewPrint"));
    ASSERT_TRUE(waitForRequest("GET /api/order/lock/o-1"));
    // The zero counts below mean something only after everything started by the press has run out.
    ASSERT_TRUE(testutil::waitUntilIdle());
    EXPECT_EQ(count("POST /v2/order/print"), 0);
    EXPECT_EQ(count("GET /api/order/unlock"), 0);
}

// ---- the dialogs ----

class OnlineOrderDialogTest : public OnlineOrderTest {
protected:
    // Opens its own window in place of openBoard(), so page stays null and the board helpers
    // cannot be used in these tests.
    void SetUp() override
    {
        OnlineOrderTest::SetUp();
        applyStore();
        std::vector<RouteEntry> routes{{"/", "MainRoute", marker("HomeMarker"), {}, true}};
        openWindow<RoleWindow>(Role::Pos, QSizeF(2048, 1536), routes, overlayUiFeedback);
        ASSERT_TRUE(waitFor(QStringLiteral("HomeMarker")));
    }
    // Waits for the overlay to close and unpacks its answer; an overlay closed without one gives
    // std::nullopt. EXPECT is used because ASSERT cannot return from a function with a result.
    template <class R>
    std::optional<R> resultOf(const std::shared_ptr<Shown>& shown)
    {
        EXPECT_TRUE(testutil::waitUntil([&] { return shown->closed; }));
        return OverlayOf<R>::answerIn(shown->result);
    }
};

TEST_F(OnlineOrderDialogTest, ThePrepTimeOffersFiveToSixtyAndReturnsAnUntouchedDefault)
{
    EXPECT_EQ(OnlineOrderPrepTimeDialog::choices(), QList<int>({5, 10, 15, 20, 25, 30, 35, 40, 45, 50, 55, 60}));
    // 90 and 7 are not among the choices, yet an untouched default must be shown and returned
    // unchanged instead of moving to the nearest choice.
    for (int def : {25, 90, 7}) {
        auto* dialog = new OnlineOrderPrepTimeDialog(window->context(), def);
        auto shown = show(dialog);
        auto* box = dialog->findChild<QComboBox*>("OnlineOrderPrepTimeDropdown");
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->currentText(), QString::number(def) + " mins");
        ASSERT_TRUE(pressIn(dialog, "OnlineOrderPrepTimeConfirm"));
        EXPECT_EQ(resultOf<int>(shown), def);
    }
    auto* dialog = new OnlineOrderPrepTimeDialog(window->context(), 25);
    auto shown = show(dialog);
    dialog->choose(45);
    ASSERT_TRUE(pressIn(dialog, "OnlineOrderPrepTimeConfirm"));
    EXPECT_EQ(resultOf<int>(shown), 45);
    auto* cancelled = new OnlineOrderPrepTimeDialog(window->context(), 25);
    auto closed = show(cancelled);
    ASSERT_TRUE(pressIn(cancelled, "OnlineOrderPrepTimeCancel"));
    // Cancelling gives no value at all, which a caller can tell from any number of minutes.
    EXPECT_EQ(resultOf<int>(closed), std::nullopt);
}

TEST_F(OnlineOrderDialogTest, TheDueTimeKeepsTheOtherPartAndAClearedPrepFieldIsZero)
{
    // Date, time and seconds all differ from what is chosen below, so a part that is wrongly kept
    // or lost shows up.
    const QDateTime due(QDate(2026, 12, 18), QTime(18, 30, 45));
    auto* dialog = new OnlineOrderEditTimeDialog(window->context(), due, 25);
    auto shown = show(dialog);
    dialog->chooseTime(QTime(9, 5));
    // The date is changed after the time and must keep it: 9:05 on the 18th becomes 9:05 on the
    // 24th. The old 45 seconds went with the old time.
    dialog->chooseDate(QDate(2026, 12, 24));
    EXPECT_EQ(dialog->chosenDueTime(), QDateTime(QDate(2026, 12, 24), QTime(9, 5)));
    auto* prep = dialog->findChild<QLineEdit*>("PrepTimeTextField");
    ASSERT_NE(prep, nullptr);
    EXPECT_EQ(prep->text(), "25");
    prep->setFocus();
    // Two presses empty the field, which held "25".
    QTest::keyClick(prep, Qt::Key_Backspace);
    QTest::keyClick(prep, Qt::Key_Backspace);
    QTest::keyClicks(prep, "x");  // digits only
    EXPECT_EQ(prep->text(), "");
    ASSERT_TRUE(pressIn(dialog, "OnlineOrderEditTimeConfirm"));
    const auto result = resultOf<TimeEditEventArgs>(shown);
    ASSERT_TRUE(result);
    // An emptied field means zero minutes and does not fall back to the 25 the dialog was given.
    EXPECT_EQ(result->prepMinutes, 0);
    EXPECT_EQ(result->dueTime.toQDateTime(), QDateTime(QDate(2026, 12, 24), QTime(9, 5)));
}

TEST_F(OnlineOrderDialogTest, TheDatePickerOffersTodayToAYearAhead)
{
    auto* dialog = new OnlineOrderEditTimeDialog(window->context(), QDateTime(QDate(2026, 12, 18), QTime(18, 0)), 25);
    auto shown = show(dialog);
    ASSERT_NE(dialog->datePicker(), nullptr);
    // The range starts at the clock's day, the 17th, and not at the order's due date, the 18th. It
    // ends on the same day a year later.
    EXPECT_EQ(dialog->dateRange().first.date(), QDate(2026, 12, 17));
    EXPECT_EQ(dialog->dateRange().second.date(), QDate(2027, 12, 17));
}

TEST_F(OnlineOrderDialogTest, TheQuickMarkReturnsItsTwoFlagsAndHonoursTheVoidRight)
{
    struct Case {
        bool allowed;
        bool first;
        bool second;
        OnlineOrderQuickMark expected;
    };
    // In the last row both marks are asked for without the right to void, and the second must come
    // back false.
    const Case cases[] = {{true, true, false, {true, false}},
                          {true, false, true, {false, true}},
                          {true, false, false, {false, false}},
                          {false, true, true, {true, false}}};
    for (const Case& c : cases) {
        auto* dialog = new OnlineOrderQuickMarkDialog(window->context(), "onlineOrderPage.markPaidComplete",
                                                      "onlineOrderPage.markUnpaidReadyVoid", c.allowed);
        auto shown = show(dialog);
        EXPECT_TRUE(dialog->first()->isChecked());
        EXPECT_FALSE(dialog->second()->isChecked());
        dialog->first()->setChecked(c.first);
        // A real click respects a disabled box, while setChecked would tick it regardless. The
        // point lies near the left edge, where the box itself is drawn.
        QTest::mouseClick(dialog->second(), Qt::LeftButton, {}, QPoint(8, dialog->second()->height() / 2));
        // The click has ticked the box when voiding is allowed, so the cases that want it clear
        // undo it here.
        if (!c.second) dialog->second()->setChecked(false);
        ASSERT_TRUE(pressIn(dialog, "OnlineOrderQuickMarkConfirm"));
        EXPECT_EQ(resultOf<OnlineOrderQuickMark>(shown), c.expected) << c.allowed << c.first << c.second;
    }
}

TEST_F(OnlineOrderDialogTest, TheRejectDialogStartsAtItemAvailabilityAndCancelIsUnconfirmed)
{
    Order order =
        orderOf(QJsonObject{{"customerName", "Dana"}, {"customerPhone", "555"}, {"created", localStamp(-600)}});
    auto* dialog = new OnlineOrderRejectDialog(window->context(), order);
    auto shown = show(dialog);
    // The first reason is selected from the start, so confirming without a choice still sends a
    // valid code.
    EXPECT_EQ(dialog->reason(), "ITEM_AVAILABILITY");
    QStringList codes;
    for (const auto& r : OnlineOrderRejectDialog::reasons()) codes << r.code;
    EXPECT_EQ(codes, QStringList({"ITEM_AVAILABILITY", "CAPACITY", "STORE_CLOSED", "SPECIAL_INSTRUCTIONS", "OTHER"}));
    ASSERT_TRUE(pressIn(dialog, "OnlineOrderRejectCancel"));
    const auto result = resultOf<RejectOrderEventArgs>(shown);
    // Unlike the prep time dialog, a cancelled rejection still returns an answer, so callers have
    // to look at confirmed and not just at whether a result exists.
    ASSERT_TRUE(result);
    EXPECT_FALSE(result->confirmed);

    auto* confirmed = new OnlineOrderRejectDialog(window->context(), order);
    auto again = show(confirmed);
    ASSERT_TRUE(pressIn(confirmed, "OnlineOrderRejectConfirm"));
    const auto sure = resultOf<RejectOrderEventArgs>(again);
    ASSERT_TRUE(sure);
    EXPECT_TRUE(sure->confirmed);
    EXPECT_EQ(sure->reason, "ITEM_AVAILABILITY");
    EXPECT_EQ(sure->explanation, QString());  // nothing typed: an empty text
}
