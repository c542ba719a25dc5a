/*
 * Drives the handheld PIN page, the permission gate built on it, the clock-in that can follow a
 * sign-in, and the guest count page. Each fixture opens the window and waits for /password, so
 * tests start on the sign-in page with nobody signed in. Presses go through the on-screen pad, and
 * outcomes are read from the route stack, the signed-in member, the toast, the log and the
 * requests the test server received. Checks, pages and gates finish asynchronously, so tests wait
 * for a counter, a route or a flag before they assert.
 */
#include <gtest/gtest.h>

#include <QLabel>

#include "handheld_fixture.h"
#include "models/general/terminal/handpos_setting.h"
#include "ui/general/portrait_pos/pages/guest_num_input_page/guest_num_input_page.h"
#include "ui/general/portrait_pos/pages/home_page/portrait_pos_home_page.h"
#include "ui/general/portrait_pos/widgets/pin_gate.h"
#include "ui/shared_widgets/shift_selection_view.h"

using namespace handheldtest;

namespace {

class PinPage : public HandheldTest {
protected:
    void SetUp() override
    {
        HandheldTest::SetUp();
        openHandheld();
        // Nobody signed in: the home page sends the window to the PIN page.
        ASSERT_TRUE(waitForRoute(QStringLiteral("/password")));
        ASSERT_TRUE(waitFor(QStringLiteral("PortraitPosPinEntry")));
    }
    // Holds how a gate ended. done is kept apart from staff because a gate can also close with
    // nobody, which would otherwise look the same as one still open.
    struct Gate {
        bool done = false;
        std::optional<Staff> staff;
    };
    // The gate for a permission opened over the current page, as a handheld screen asks it.
    std::shared_ptr<Gate> ask(QList<StaffPermission> permissions, bool skipPopup = false)
    {
        // Shared with the callback, so the holder stays alive however late the answer comes, even
        // after the caller has let go of it.
        auto gate = std::make_shared<Gate>();
        runFor(window.get(), handpos::askStaff(window->context(), std::move(permissions), skipPopup),
               [gate](std::optional<Staff> s) {
                   gate->staff = std::move(s);
                   gate->done = true;
               });
        return gate;
    }
    QString masked() const { return find<QLabel>(QStringLiteral("PortraitPosPinMasked"))->text(); }
    // Presses the PIN and waits until the page's check has run (or the page went).
    void typeAndCheck(const QString& digits)
    {
        // A check that passes can take the page away, and the guarded pointer then turns null
        // instead of dangling.
        QPointer<PortraitPosPinPage> pin = page<PortraitPosPinPage>();
        ASSERT_TRUE(pin);
        // Read before typing, so that a check which finishes quickly still counts as a new one.
        const int before = pin->checksDone();
        typePin(digits);
        ASSERT_TRUE(waitForPinCheck(pin, before));
        settle();
    }
};

TEST_F(PinPage, SignInFromTheHomePage)
{
    // A member without takeOrder is signed in, the PIN clears, the page stays; a second member
    // with it is logged as supervisor and the home page opens, the first staying signed in.
    typeAndCheck(QStringLiteral("2222"));
    EXPECT_EQ(currentPath(), "/password");
    ASSERT_TRUE(signedIn());
    EXPECT_EQ(signedIn()->nickName, "Bo");
    EXPECT_EQ(masked(), "");
    EXPECT_TRUE(lastToast().isEmpty());
    EXPECT_TRUE(page<PortraitPosPinPage>()->supervisorMode());

    // This PIN makes the page go away, so the wait is for the route and not for the page's check
    // counter.
    typePin(QStringLiteral("3333"));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/home")));
    // The home page is alone on the stack: the PIN page was replaced, not left underneath to be
    // stepped back to.
    EXPECT_EQ(window->router().stackNames(), QStringList{"PortraitPosHomeRoute"});
    EXPECT_EQ(signedIn()->nickName, "Bo");
    EXPECT_TRUE(
        log.lines.contains(QStringLiteral("info: handpos - Supervisor - Cy Ross, id - 3, Current staff - Bo Park, id - "
                                          "2, Required permission: takeOrder")))
        << log.all().toStdString();
    ASSERT_TRUE(waitFor(QStringLiteral("HomePageFloorPlan")));
    EXPECT_EQ(page<PortraitPosHomePage>()->currentTab(), PortraitPosHomePageTab::floorPlan);
}

TEST_F(PinPage, WhoMayPass)
{
    // Each row asks for switchTable, which Anne has and Cy lacks. Where a row gives no PIN, the
    // gate has to be answered by the signed-in member alone.
    struct Case {
        const char* name;
        const char* signedIn;  // "" nobody
        const char* pin;       // "" not asked
        const char* result;    // "" closed with nobody; nullptr still open
        bool toast;
        bool supervisorLine;
    } cases[] = {
        {"nobody, a member with the permission", "", "1111", "Anne", false, false},
        {"nobody, a member without", "", "2222", nullptr, false, false},
        {"nobody, a PIN nobody has", "", "9999", nullptr, true, false},
        {"nobody, a PIN two members share", "", "4444", nullptr, true, false},
        {"signed in with the permission", "Anne", "", "Anne", false, false},
        {"signed in without, a supervisor", "Cy", "1111", "Anne", false, true},
        {"signed in without, another without", "Cy", "3333", nullptr, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Toast, log lines and signed-in member outlive a case, so all three are reset; otherwise
        // the checks at the end of the loop could see the previous row's.
        window->overlays().dismiss();
        log.lines.clear();
        ASSERT_TRUE(testutil::runTask(window->container().notifier(staffServiceProvider)->setStaff(std::nullopt)));
        // Tests the first character, so an empty string means that nobody signs in.
        if (*c.signedIn) ASSERT_TRUE(signIn(QString::fromLatin1(c.signedIn)));
        const int depth = window->router().depth();
        auto gate = ask({StaffPermission::switchTable});
        if (*c.pin) {
            // The sign-in page underneath has an entry of the same name, so the greater depth is
            // what shows that the gate's own page is open before digits are typed.
            ASSERT_TRUE(testutil::waitUntil([&] { return window->router().depth() == depth + 1; }));
            ASSERT_TRUE(waitFor(QStringLiteral("PortraitPosPinEntry")));
            typeAndCheck(QString::fromLatin1(c.pin));
        } else {
            ASSERT_TRUE(testutil::waitUntil([&] { return gate->done; }));
        }
        // A null result stands for a gate that is still open after the check.
        EXPECT_EQ(gate->done, c.result != nullptr);
        if (c.result) {
            ASSERT_TRUE(gate->staff);
            EXPECT_EQ(gate->staff->nickName, c.result);
            EXPECT_EQ(window->router().depth(), depth);
        } else {
            EXPECT_EQ(window->router().depth(), depth + 1);
            // Stepping back ends the open gate with nobody, which also leaves the stack at its old
            // depth for the next row.
            ASSERT_TRUE(window->router().pop());
            ASSERT_TRUE(testutil::waitUntil([&] { return gate->done; }));
            EXPECT_FALSE(gate->staff);
        }
        // With nobody signed in, a known PIN first signs its owner in, so 2222 brings no toast
        // although the gate stays open. Once Cy is signed in, 3333 is refused with one.
        EXPECT_EQ(!lastToast().isEmpty(), c.toast) << lastToast().toStdString();
        if (c.toast) EXPECT_EQ(lastToast(), "No permission");
        // The line is expected just where one member is signed in and another one's PIN passes the
        // gate, as with Cy and 1111.
        EXPECT_EQ(!log.lines.filter(QStringLiteral("handpos - Supervisor")).isEmpty(), c.supervisorLine);
    }
}

TEST_F(PinPage, AGateHasAWayBackAndTheSignInHasNone)
{
    // The sign-in page runs a callback: nothing to step back to.
    EXPECT_EQ(find<QWidget>(QStringLiteral("PortraitPosPinBack")), nullptr);
    ASSERT_TRUE(signIn(QStringLiteral("Cy")));
    const int depth = window->router().depth();
    auto gate = ask({StaffPermission::switchTable});
    ASSERT_TRUE(testutil::waitUntil([&] { return window->router().depth() == depth + 1; }));
    ASSERT_TRUE(waitFor(QStringLiteral("PortraitPosPinEntry")));
    // Cy lacks switchTable, so the PIN is checked and refused and the gate is still open when the
    // back button is pressed.
    typeAndCheck(QStringLiteral("3333"));
    EXPECT_FALSE(gate->done);
    ASSERT_TRUE(click(QStringLiteral("PortraitPosPinBack")));
    ASSERT_TRUE(testutil::waitUntil([&] { return gate->done; }));
    EXPECT_FALSE(gate->staff);
    EXPECT_EQ(window->router().depth(), depth);
}

TEST_F(PinPage, SkipPopupNeverAsks)
{
    // Nobody is signed in here. With the popup skipped the gate ends at once with nobody instead
    // of waiting for a PIN.
    auto gate = ask({StaffPermission::takeOrder}, true);
    ASSERT_TRUE(testutil::waitUntil([&] { return gate->done; }));
    EXPECT_FALSE(gate->staff);
    ASSERT_TRUE(signIn(QStringLiteral("Anne")));
    // The same request now passes, because the signed-in member holds takeOrder.
    auto again = ask({StaffPermission::takeOrder}, true);
    ASSERT_TRUE(testutil::waitUntil([&] { return again->done; }));
    ASSERT_TRUE(again->staff);
    EXPECT_EQ(again->staff->nickName, "Anne");
}

TEST_F(PinPage, ThreeQuickPressesRunOneCheck)
{
    // Has to be listening before the first press, since it records just the changes that come
    // after it is made.
    QSignalSpy looks(&window->overlays(), &OverlayHost::lookChanged);
    for (const char* key : {"9", "8"}) ASSERT_TRUE(click(QStringLiteral("HandposSecondaryNumberPad-") + key));
    EXPECT_EQ(masked(), "* *");
    auto* pin = page<PortraitPosPinPage>();
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(click(QStringLiteral("HandposSecondaryNumberPadConfirm")));
    // The page is fresh, so its counter starts from 0 and this waits for the first check.
    ASSERT_TRUE(waitForPinCheck(pin, 0));
    // Nothing is left waiting under the tag: no second check comes.
    EXPECT_FALSE(Debouncer::isPending(PortraitPosPinPage::kDebounceTag));
    // Gives a late second check time to run; without it the count of 1 could be read too early.
    settle();
    EXPECT_EQ(pin->checksDone(), 1);
    int toasts = 0;
    // The host reports other looks too, so only changes to Message are counted as toasts.
    for (const auto& args : looks)
        if (args[0].value<OverlayHost::Look>() == OverlayHost::Look::Message) ++toasts;
    EXPECT_EQ(toasts, 1);
    // Backspace takes the last digit; on an empty PIN it does nothing.
    for (int i = 0; i < 2; ++i) ASSERT_TRUE(click(QStringLiteral("HandposSecondaryNumberPadAction")));
    EXPECT_EQ(masked(), "");
}

TEST_F(PinPage, LanguageButtonSwitchesToTheStoresSecondLanguage)
{
    auto* button = waitFor<PortraitPosPinLanguageButton>(QStringLiteral("PortraitPosPinLanguageButton"));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->label(), "EN");
    EXPECT_EQ(PortraitPosPinLanguageButton::labelFor("zh", "zh-Hant"), QString::fromUtf8("中文"));

    config["posDisplaySetting"] = QJsonObject{{"secondLanguage", "es-MX"}};
    // Works on a copy, so the store data already handed out is not altered in place; the new
    // object is then applied as a whole.
    auto data = std::make_shared<Data>(*currentStoreData());
    PosDisplaySetting display;
    display.secondLanguage = QStringLiteral("es-MX");
    data->posDisplaySetting = display;
    testutil::applyStoreData(data);
    ASSERT_TRUE(click(QStringLiteral("PortraitPosPinLanguageButton")));
    EXPECT_EQ(Translator::language(), "es-MX");
    EXPECT_EQ(button->label(), "ES");
    // The provider holds the position of the language and not its code: 2 while the second
    // language is on, 1 after switching back.
    EXPECT_EQ(window->container().read(languageCodeProvider), 2);
    // The title changes on the page that is already open, without a new route.
    EXPECT_EQ(find<QLabel>(QStringLiteral("PortraitPosPinTitle"))->text(), "Ingrese el PIN");
    screenshot(QStringLiteral("handheld_pin_page_es"));
    ASSERT_TRUE(click(QStringLiteral("PortraitPosPinLanguageButton")));
    EXPECT_EQ(Translator::language(), "en_US");
    EXPECT_EQ(window->container().read(languageCodeProvider), 1);
}

TEST_F(PinPage, Screenshot)
{
    // Not confirmed, so no check runs and the picture shows three masked digits.
    for (const char* key : {"1", "2", "3"}) ASSERT_TRUE(click(QStringLiteral("HandposSecondaryNumberPad-") + key));
    screenshot(QStringLiteral("handheld_pin_page"));
}

// ---- automatic clock-in ----

class AutoClockIn : public PinPage {
protected:
    void turnOn()
    {
        // Reads the stored setting, changes one field and writes it back, so the other fields keep
        // their values.
        HandposSetting setting = LocalStorage::handposSetting();
        setting.allowAutoClockInOnLogin = true;
        LocalStorage::setHandposSetting(setting);
    }
    // Returns the bodies of the clock-in requests in the order the server recorded them. An empty
    // list means that no clock-in was sent.
    QList<QByteArray> clockIns() const
    {
        QList<QByteArray> out;
        for (const auto& r : server.requests())
            if (r.rawPath.endsWith("/shift-in")) out << r.body;
        return out;
    }
};

TEST_F(AutoClockIn, TwoShiftsAskWhichOne)
{
    turnOn();
    // An empty answer means no open shift, so the app goes on to ask which shifts are available.
    route("GET /v2/staff/shift/3", Answer::empty(200));
    route("GET /v2/staff/available-shifts/3",
          json(QJsonArray{QJsonObject{{"id", "sh-1"}}, QJsonObject{{"id", "sh-2"}}}));
    typePin(QStringLiteral("3333"));
    Overlay* picker = waitForOverlay(QStringLiteral("ShiftSelectionView"));
    ASSERT_NE(picker, nullptr);
    // A tap selects the shift; OK clocks in on it.
    ASSERT_TRUE(answer(QStringLiteral("ShiftSelectionView"), QStringLiteral("ShiftSelectionRow-1")));
    // Selecting alone sends nothing; the request waits for OK.
    EXPECT_TRUE(clockIns().isEmpty());
    ASSERT_TRUE(answer(QStringLiteral("ShiftSelectionView"), QStringLiteral("ShiftSelectionOk")));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/home")));
    ASSERT_EQ(clockIns().size(), 1);
    EXPECT_EQ(QJsonDocument::fromJson(clockIns()[0]).object(), (QJsonObject{{"staffID", 3}, {"shiftID", "sh-2"}}));
}

TEST_F(AutoClockIn, WhatEachAnswerLeadsTo)
{
    // The rows follow the order of decisions: the setting, an open shift, a failed look-up, then
    // the number of shifts. The first three offer sh-1 as well, so an empty list there shows that
    // the clock-in was held back and not that there was nothing to clock in on.
    struct Case {
        const char* name;
        bool on;
        Answer shift;
        QJsonArray available;
        bool withoutShift;
        QList<QJsonValue> clockedOn;  // the shift ids sent (null: without a shift)
    } cases[] = {
        {"off", false, Answer::empty(200), QJsonArray{QJsonObject{{"id", "sh-1"}}}, false, {}},
        {"an open shift",
         true,
         json(QJsonObject{{"attendance", QJsonObject{{"id", "a-1"}}}}),
         QJsonArray{QJsonObject{{"id", "sh-1"}}},
         false,
         {}},
        {"the look-up fails", true, Answer::json(500, "{}"), QJsonArray{QJsonObject{{"id", "sh-1"}}}, false, {}},
        {"one shift", true, Answer::empty(200), QJsonArray{QJsonObject{{"id", "sh-1"}}}, false, {QJsonValue("sh-1")}},
        {"none, not allowed without", true, Answer::empty(200), QJsonArray{}, false, {}},
        {"none, allowed without", true, Answer::empty(200), QJsonArray{}, true, {QJsonValue(QJsonValue::Null)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Requests recorded for the row before would otherwise be counted as this row's clock-ins.
        server.clear();
        log.lines.clear();
        HandposSetting setting = LocalStorage::handposSetting();
        setting.allowAutoClockInOnLogin = c.on;
        LocalStorage::setHandposSetting(setting);
        auto data = std::make_shared<Data>(*currentStoreData());
        AttendanceSetting attendance;
        attendance.clockInWithoutShift = c.withoutShift;
        data->clockInOutSettings = attendance;
        testutil::applyStoreData(data);
        route("GET /v2/staff/shift/3", c.shift);
        route("GET /v2/staff/available-shifts/3", json(c.available));
        // The row before left staff 3 signed in. Signing out and then opening a new PIN page makes
        // 3333 a first sign-in again, which is what starts the clock-in.
        ASSERT_TRUE(testutil::runTask(window->container().notifier(staffServiceProvider)->setStaff(std::nullopt)));
        window->router().replaceAll(PortraitPosPinRoute({StaffPermission::takeOrder}));
        ASSERT_TRUE(waitFor(QStringLiteral("PortraitPosPinEntry")));
        typeAndCheck(QStringLiteral("3333"));
        // Holds for each row: neither a failed look-up nor a missing shift stops the sign-in
        // itself.
        ASSERT_TRUE(signedIn().has_value());
        QList<QJsonValue> sent;
        // A missing key would read as undefined, which is not equal to null, so the last row shows
        // that shiftID is sent and is null.
        for (const QByteArray& body : clockIns()) sent << QJsonDocument::fromJson(body).object().value("shiftID");
        EXPECT_EQ(sent, c.clockedOn);
        EXPECT_EQ(!log.lines.filter(QStringLiteral("auto clock in failed for staff 3")).isEmpty(),
                  QString::fromLatin1(c.name) == "the look-up fails");
    }
}

// ---- the guest count ----

class GuestCount : public HandheldTest {
protected:
    void SetUp() override
    {
        HandheldTest::SetUp();
        openHandheld();
        ASSERT_TRUE(waitForRoute(QStringLiteral("/password")));
    }
    // Opens the page and returns a holder with two levels: the outer optional is empty until the
    // page closes, and the RouteResult inside is empty when it closed without a count.
    std::shared_ptr<std::optional<RouteResult>> openPage()
    {
        auto result = std::make_shared<std::optional<RouteResult>>();
        runFor(window.get(), window->router().pushForResult(GuestNumInputRoute(QStringLiteral("A5"))),
               [result](RouteResult r) { *result = std::move(r); });
        // A fatal assertion needs a function that returns void, so this one just records the
        // failure.
        EXPECT_TRUE(waitFor(QStringLiteral("GuestNumInputPage")));
        return result;
    }
    QString typed() const { return find<QLabel>(QStringLiteral("GuestNumInputCount"))->text(); }
};

TEST_F(GuestCount, DigitsStopAtOneHundred)
{
    // Traced: 0 then 7 drops the leading zero, 12 then 0 would be 120 and is held at 100, and a
    // backspace on 100 leaves 10. A lone 0 stays, as it is a valid count.
    struct Case {
        QString keys;  // "<" for backspace
        QString shown;
    } cases[] = {{"07", "7"}, {"12", "12"}, {"120", "100"}, {"1005", "100"}, {"100<", "10"}, {"<", ""}, {"0", "0"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys.toStdString());
        auto result = openPage();
        for (const QChar k : c.keys)
            ASSERT_TRUE(click(k == QLatin1Char('<') ? QStringLiteral("HandposSecondaryNumberPadAction")
                                                    : QStringLiteral("HandposSecondaryNumberPad-") + k));
        EXPECT_EQ(typed(), c.shown);
        if (c.shown == "12") {
            screenshot(QStringLiteral("handheld_guest_count"));
            // The pad keeps its 36 (72 design pixels) above the bottom edge.
            auto* pad = find<QWidget>(QStringLiteral("HandposSecondaryNumberPad"));
            auto* page = find<QWidget>(QStringLiteral("GuestNumInputPage"));
            // Maps the pad's bottom edge into the page's coordinates, since the two need not share
            // a parent.
            EXPECT_LE(pad->mapTo(page, QPoint(0, pad->height())).y(), page->height() - 72);
        }
        // Each row needs an empty count, so the page is closed and opened anew.
        ASSERT_TRUE(window->router().pop());
    }
    // 10 followed by 1 would be 101, so the limit applies here too.
    EXPECT_EQ(GuestNumInputPage::afterDigit(QStringLiteral("10"), QStringLiteral("1")), "100");
}

TEST_F(GuestCount, ConfirmClosesOnceWithTheCountAndBackWithNothing)
{
    auto result = openPage();
    ASSERT_TRUE(click(QStringLiteral("HandposSecondaryNumberPadConfirm")));  // nothing typed: stays
    EXPECT_EQ(currentPath(), "/guest-num-input");
    // Zero counts as typed, unlike the empty field before it.
    ASSERT_TRUE(click(QStringLiteral("HandposSecondaryNumberPad-0")));
    auto* confirm = find<QAbstractButton>(QStringLiteral("HandposSecondaryNumberPadConfirm"));
    // Follows the empty press at once and still goes through, so a press with nothing typed does
    // not start the throttle.
    QTest::mouseClick(confirm, Qt::LeftButton, {}, confirm->rect().center());
    ASSERT_TRUE(testutil::waitUntil([&] { return result->has_value(); }));
    ASSERT_TRUE(**result);
    EXPECT_EQ((**result)->toInt(), 0);
    EXPECT_EQ(currentPath(), "/password");
    // The second press of the pair falls inside the throttle's two seconds.
    auto again = openPage();
    ASSERT_TRUE(click(QStringLiteral("HandposSecondaryNumberPad-4")));
    ASSERT_TRUE(click(QStringLiteral("HandposSecondaryNumberPadConfirm")));
    // Lets a close that should not happen take place before the path is read; the typed 4 alone
    // would have been enough to confirm.
    settle();
    EXPECT_EQ(currentPath(), "/guest-num-input");
    ASSERT_TRUE(click(QStringLiteral("HandposHeaderBarBack")));
    ASSERT_TRUE(testutil::waitUntil([&] { return again->has_value(); }));
    // The page has closed, so the outer optional is set, but the result inside it is empty: going
    // back does not hand over the typed 4.
    EXPECT_FALSE(**again);
    EXPECT_NE(find<QWidget>(QStringLiteral("GuestNumInputTable")), nullptr);
}

}  // namespace
