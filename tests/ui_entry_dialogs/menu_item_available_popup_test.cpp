// The menu item availability popup against a fake cloud: the forms it opens in, the bodies it
// saves, the end of today's opening hours (in the tests' time zone, America/New_York) and its
// failures.
#include <nlohmann/json.hpp>

#include <QCalendarWidget>

#include "../ui/failed_requests.h"
#include "entry_dialogs_fixture.h"
#include "services/cloud/cloud_client.h"
#include "support/event_loop_idle.h"
#include "support/fake_cloud.h"
#include "ui/general/landscape_pos/widgets/menu_item_available_popup/menu_item_available_popup.h"
#include "ui/general/landscape_pos/widgets/menu_item_available_popup/menu_item_available_popup_content.h"
#include "ui/kit/failure_notice.h"

using namespace entrytest;

namespace {

using Popup = MenuItemAvailablePopup;

// Takes the parts as local time, which is five hours behind UTC on these December dates: 10:00
// here is 15:00Z. The result of `fromParts` is dereferenced unchecked, so the parts must form a
// real date and time.
DateTime local(int y, int mo, int d, int h, int mi, int s = 0)
{
    return *DateTime::fromParts(y, mo, d, h, mi, s);
}
// Turns a time into UTC text, so that two times compare as the same instant whichever zone each
// one carries, and a mismatch prints in readable form.
QString utc(const DateTime& t)
{
    return t.toUtc().toIso8601String();
}

// Builds a list of opening hours with a single entry, so a row can tell "today is listed" (day 3)
// from "only another day is listed" (day 4).
Json openDays(int day, bool enabled, const char* end)
{
    return Json::array({Json{{"day", day}, {"isEnabled", enabled}, {"end", end}}});
}

// ---- the rules ----

TEST(MenuItemAvailableRules, TheStoredChoiceOpensTheForm)
{
    struct Case {
        const char* name;
        Json data;
        bool available;
        int option;
        bool summary;
    };
    // An option that is a number but out of range (9) becomes one hour, while a missing or
    // non-numeric one becomes today's opening hours. An available item ignores its stored option:
    // 4 in the first row still opens with today's opening hours.
    const QList<Case> cases{
        {"available", Json{{"isSoldOut", false}, {"itemSoldOutOpton", 4}}, true, Popup::TodayOpenHour, false},
        {"sold out only when exactly true", Json{{"isSoldOut", "true"}}, true, Popup::TodayOpenHour, false},
        {"indefinitely", Json{{"isSoldOut", true}, {"itemSoldOutOpton", 5}}, false, Popup::Indefinitely, true},
        {"the other spelling", Json{{"isSoldOut", true}, {"itemSoldOutOption", 3}}, false, Popup::TwoHours, true},
        {"the first spelling wins", Json{{"isSoldOut", true}, {"itemSoldOutOpton", 4}, {"itemSoldOutOption", 3}}, false,
         Popup::FourHours, true},
        {"out of range", Json{{"isSoldOut", true}, {"itemSoldOutOpton", 9}}, false, Popup::OneHour, true},
        {"no option", Json{{"isSoldOut", true}}, false, Popup::TodayOpenHour, true},
        {"not a number", Json{{"isSoldOut", true}, {"itemSoldOutOpton", "soon"}}, false, Popup::TodayOpenHour, true},
    };
    const DateTime now = local(2026, 12, 16, 10, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row starts from an empty state, so nothing carries over from the row before.
        const Popup::State s = Popup::applyLoadedData({}, c.data, now);
        EXPECT_EQ(s.available, c.available);
        EXPECT_EQ(s.option, c.option);
        EXPECT_EQ(Popup::showsSummary(s), c.summary);
        // No row stores option 6, the custom period, so none of them may produce a range.
        EXPECT_FALSE(s.customRange);
    }
}

TEST(MenuItemAvailableRules, ACustomPeriodReadsItsEndDay)
{
    const DateTime now = local(2026, 12, 16, 10, 0);
    // 04:59:59Z on the 20th is 23:59:59 on the 19th in New York, so reading the day from the UTC
    // text would give one day too many.
    Popup::State s = Popup::applyLoadedData(
        {}, Json{{"isSoldOut", true}, {"itemSoldOutOpton", 6}, {"snoozeEnd", "2026-12-20T04:59:59.000Z"}}, now);
    ASSERT_TRUE(s.customRange);
    // The start is the moment of loading; the stored data gives only the end.
    EXPECT_EQ(s.customRange->start, now);
    EXPECT_EQ(s.customRange->end, local(2026, 12, 19, 23, 59, 59)) << "the end's local day";
    // An unreadable end leaves the range as it was.
    s = Popup::applyLoadedData(s, Json{{"isSoldOut", true}, {"itemSoldOutOpton", 6}, {"snoozeEnd", "later"}}, now);
    ASSERT_TRUE(s.customRange);
    EXPECT_EQ(s.customRange->end, local(2026, 12, 19, 23, 59, 59));

    // A day picked today ends tonight; one already past, a second from now.
    EXPECT_EQ(Popup::customRangeFor(QDate(2026, 12, 16), now).end, local(2026, 12, 16, 23, 59, 59));
    // Half a second past 23:59:59, the usual end of the day is already behind. The end then
    // becomes 00:00:00.5 on the 17th, which keeps it after the start.
    const DateTime late = local(2026, 12, 16, 23, 59, 59).addMilliseconds(500);
    EXPECT_EQ(Popup::customRangeFor(QDate(2026, 12, 16), late).end, late.addSeconds(1));
}

TEST(MenuItemAvailableRules, TheSummaryLine)
{
    // Option 5 needs no end time; the word alone is the summary.
    EXPECT_EQ(Popup::_soldOutForSummaryLine(Json{{"itemSoldOutOpton", 5}}), "Indefinitely");
    // 22:08Z is 17:08 in New York, so the line shows local time on a 12-hour clock.
    EXPECT_EQ(Popup::_soldOutForSummaryLine(Json{{"itemSoldOutOpton", 2}, {"snoozeEnd", "2026-12-14T22:08:00.000Z"}}),
              "Dec 14 5:08 PM");
    // An end that can't be read gives a dash in place of a time.
    EXPECT_EQ(Popup::_soldOutForSummaryLine(Json{{"snoozeEnd", "whenever"}}), QString::fromUtf8("\u2014"));
    EXPECT_EQ(Popup::itemName(Json{{"nameList", Json::array({Json{{"localName", "Pho"}}})}}), "Pho");
    // The English name wins when both are there; the name list only fills in when it is missing,
    // as in the check before.
    EXPECT_EQ(
        Popup::itemName(Json{{"englishName", "Beef Pho"}, {"nameList", Json::array({Json{{"localName", "Pho"}}})}}),
        "Beef Pho");
}

// The end of today's opening hours on Wednesday 16 December 2026 (day 3).
TEST(MenuItemAvailableRules, TodaysOpeningHoursEnd)
{
    struct Case {
        const char* name;
        // The moment of saving, in local time; the loop converts it to UTC before the call.
        DateTime saved;
        Json days;
        DateTime end;
    };
    // Only the hour and minute of the stored end count, not its date of 1 January. Saved at 15:00,
    // an end of 22:00 falls on the 16th; saved at 23:00, it falls on the 17th, even though the
    // list has no entry for that day. Without a usable entry for today the period runs to 23:59:59
    // tonight.
    const QList<Case> cases{
        {"before closing: tonight", local(2026, 12, 16, 15, 0), openDays(3, true, "2026-01-01T22:00:00"),
         local(2026, 12, 16, 22, 0)},
        {"after closing: tomorrow's", local(2026, 12, 16, 23, 0), openDays(3, true, "2026-01-01T22:00:00"),
         local(2026, 12, 17, 22, 0)},
        {"the time as written, its zone ignored", local(2026, 12, 16, 15, 0),
         openDays(3, true, "2026-01-01T22:30:00.000Z"), local(2026, 12, 16, 22, 30)},
        {"not enabled", local(2026, 12, 16, 15, 0), openDays(3, false, "2026-01-01T22:00:00"),
         local(2026, 12, 16, 23, 59, 59)},
        {"another day only", local(2026, 12, 16, 15, 0), openDays(4, true, "2026-01-01T22:00:00"),
         local(2026, 12, 16, 23, 59, 59)},
        {"no end", local(2026, 12, 16, 15, 0), Json::array({Json{{"day", 3}, {"isEnabled", true}}}),
         local(2026, 12, 16, 23, 59, 59)},
        {"no list", local(2026, 12, 16, 15, 0), Json(), local(2026, 12, 16, 23, 59, 59)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A null value in the row stands for an item without a list, which the function takes as a
        // null pointer.
        const Json* days = c.days.is_null() ? nullptr : &c.days;
        // 23:00 on Wednesday is already 04:00Z on Thursday the 17th, so the "after closing" row
        // holds only if the weekday is worked out in local time.
        EXPECT_EQ(utc(Popup::_snoozeEndFromOpenDays(days, c.saved.toUtc())), utc(c.end));
    }
}

TEST(MenuItemAvailableRules, SavedBodies)
{
    const DateTime now = local(2026, 12, 16, 10, 0);
    Popup::State available;
    // An item without opening hours, which is why today's opening hours end at midnight in the
    // rows below.
    available.itemData = Json::object();
    // Compared as text, so the order of the keys, their exact spelling and the explicit nulls are
    // all part of the check. An available item still sends an option, 1.
    EXPECT_EQ(Popup::buildSoldOutPayload(available, now).dump(),
              R"({"isSoldOut":false,"snoozeStart":null,"snoozeEnd":null,"itemSoldOutOpton":1})");

    struct Case {
        int option;
        QString end;
    };
    // All ends count from 10:00 local, 15:00Z: one hour gives 16:00Z and four hours 19:00Z.
    // "Indefinitely" is a fixed far date, and today's opening hours fall back to 23:59:59 local,
    // which is 04:59:59Z the next day.
    const QList<Case> cases{
        {Popup::OneHour, "2026-12-16T16:00:00.000Z"},       {Popup::TwoHours, "2026-12-16T17:00:00.000Z"},
        {Popup::FourHours, "2026-12-16T19:00:00.000Z"},     {Popup::Indefinitely, "2099-12-31T23:59:59.000Z"},
        {Popup::TodayOpenHour, "2026-12-17T04:59:59.000Z"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.option);
        // A copy, so the changes of one row don't reach the next.
        Popup::State s = available;
        s.available = false;
        s.option = c.option;
        const Json body = Popup::buildSoldOutPayload(s, now);
        EXPECT_EQ(body["isSoldOut"], true);
        EXPECT_EQ(body["snoozeStart"], "2026-12-16T15:00:00.000Z");
        EXPECT_EQ(QString::fromStdString(body["snoozeEnd"].get<std::string>()), c.end);
        EXPECT_EQ(body["itemSoldOutOpton"], c.option);
    }
}

// ---- the popup ----

class MenuItemAvailablePopupTest : public EntryDialogTest {
protected:
    // The base fixture opens its window first; the fake cloud then has to be running and its
    // address in place before a test opens the popup, because the popup loads its item on opening.
    void SetUp() override
    {
        EntryDialogTest::SetUp();
        ASSERT_TRUE(cloud.start());
        cloud::setBaseUrlOverride(cloud::Host::Zapiro, cloud.url());
        // Both answers are read when a request arrives, not when the handler is set, so a test can
        // change them between two requests. The ids 1001 and 7 in the paths are the ones `open`
        // passes to the popup; other requests get a 404.
        cloud.setHandler([this](const FakeOrderServer::Request& r) -> std::optional<FakeOrderServer::Answer> {
            if (r.method == "GET" && r.rawPath == "/api/v1/menu-items/1001") return loadAnswer;
            if (r.method == "PUT" && r.rawPath == "/api/v1/menu-items/7/1001/pos-update-sold-out") return saveAnswer;
            return FakeOrderServer::Answer::empty(404);
        });
        // The expected UTC times in the popup tests count from this moment, 15:00Z.
        clock.set(local(2026, 12, 16, 10, 0));
    }
    void TearDown() override
    {
        // The override is set through a free function and not held by the fixture, so it has to be
        // cleared here or it would outlast the fake cloud it points to.
        cloud::setBaseUrlOverride(cloud::Host::Zapiro, std::nullopt);
        EntryDialogTest::TearDown();
    }
    // Sets what the next load returns, so it has to come before `open` or a tap on "Retry".
    void item(Json data) { loadAnswer = cloud.ok(std::move(data)); }
    // Waits for the load to end, not for it to succeed: a failed load also returns the popup, and
    // null means that it never appeared or never stopped loading.
    Popup* open()
    {
        shown = show(new Popup(window->context(), 7, 1001));
        auto* popup = qobject_cast<Popup*>(waitForOverlay(QStringLiteral("MenuItemAvailablePopup")));
        if (!popup || !testutil::waitUntil([&] { return !popup->state().loading; })) return nullptr;
        return popup;
    }
    // The named control is drawn (bounded wait: it shows at the next turn of the event loop).
    bool shows(Popup* popup, const QString& name) const
    {
        return testutil::waitUntil([&] {
            auto* w = popup->findChild<QWidget*>(name);
            return w && w->isVisible();
        });
    }
    // Looks once, without waiting, and asks whether the control exists at all; a hidden one counts
    // as present.
    bool absent(Popup* popup, const QString& name) const { return popup->findChild<QWidget*>(name) == nullptr; }
    // Also looks only once, and a missing tile reads as not chosen. After a tap that brings up new
    // tiles, wait with `shows` first.
    bool chosen(Popup* popup, const QString& name) const
    {
        auto* tile = popup->findChild<MenuItemAvailablePopupRadioTile*>(name);
        return tile && tile->isChosen();
    }
    bool tap(Popup* popup, const QString& name) { return tapIn(popup, name); }
    // Returns the body of the first save, or a null value when none was sent. In a test that saves
    // more than once, the later bodies are not seen here.
    Json savedBody() const
    {
        for (const auto& r : cloud.requests())
            if (r.method == "PUT") return Json::parse(r.body.constData(), r.body.constData() + r.body.size());
        return nullptr;
    }

    FakeCloud cloud;
    // Code 0 is the cloud's success. Both answers start out as successes, so a test sets only the
    // one it is about.
    FakeOrderServer::Answer loadAnswer = FakeCloud::envelope(0, Json::object());
    FakeOrderServer::Answer saveAnswer = FakeCloud::envelope(0);
    std::shared_ptr<Shown> shown;
};

TEST_F(MenuItemAvailablePopupTest, AnAvailableItemOpensWithTheChoicesAndSavesAvailable)
{
    item(Json{{"isSoldOut", false}, {"englishName", "Spring Rolls"}});
    Popup* popup = open();
    ASSERT_NE(popup, nullptr);
    // The load is the first request, and it carries the branch and the company as headers.
    const auto& load = cloud.requests().first();
    EXPECT_EQ(load.header("branch_id"), "br-1");
    EXPECT_EQ(load.header("company_id"), "co-1");
    EXPECT_EQ(labelIn(popup, QStringLiteral("MenuItemAvailableTitle")), "Spring Rolls");
    EXPECT_TRUE(chosen(popup, QStringLiteral("MenuItemAvailableAvailable")));
    // While "Available" is chosen the period tiles don't exist, which is more than being hidden.
    EXPECT_TRUE(absent(popup, QStringLiteral("MenuItemAvailableOption_1")));
    screenshot(QStringLiteral("availability_available"));

    // "Sold Out" opens the periods with today's opening hours chosen.
    ASSERT_TRUE(tap(popup, QStringLiteral("MenuItemAvailableSoldOut")));
    ASSERT_TRUE(shows(popup, QStringLiteral("MenuItemAvailableOption_1")));
    EXPECT_TRUE(chosen(popup, QStringLiteral("MenuItemAvailableOption_1")));
    EXPECT_TRUE(shows(popup, QStringLiteral("MenuItemAvailableRequired")));
    screenshot(QStringLiteral("availability_sold_out_choices"));

    // Going back to "Available" must drop the period chosen in between: the body below has null
    // times.
    ASSERT_TRUE(tap(popup, QStringLiteral("MenuItemAvailableAvailable")));
    ASSERT_TRUE(tap(popup, QStringLiteral("MenuItemAvailableSave")));
    const auto result = answerOf<Popup>(shown);
    ASSERT_TRUE(result);
    EXPECT_EQ(*result, "success");
    EXPECT_EQ(savedBody().dump(), R"({"isSoldOut":false,"snoozeStart":null,"snoozeEnd":null,"itemSoldOutOpton":1})");
}

TEST_F(MenuItemAvailablePopupTest, FourHoursAtTenSendsNowAndFourHoursLaterInUtc)
{
    item(Json{{"isSoldOut", false}});
    Popup* popup = open();
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(tap(popup, QStringLiteral("MenuItemAvailableSoldOut")));
    // The number in a tile's name is the option that gets saved, here 4.
    ASSERT_TRUE(tap(popup, QStringLiteral("MenuItemAvailableOption_4")));
    ASSERT_TRUE(tap(popup, QStringLiteral("MenuItemAvailableSave")));
    ASSERT_TRUE(answerOf<Popup>(shown));
    // 10:00 local is 15:00Z, and four hours later is 19:00Z.
    EXPECT_EQ(
        savedBody().dump(),
        R"({"isSoldOut":true,"snoozeStart":"2026-12-16T15:00:00.000Z","snoozeEnd":"2026-12-16T19:00:00.000Z","itemSoldOutOpton":4})");
    // The save came after the load, so it is the last request.
    EXPECT_EQ(cloud.requests().last().header("content-type"), "application/json");
}

TEST_F(MenuItemAvailablePopupTest, ASoldOutItemShowsItsSummaryAndEditKeepsTheStoredPeriod)
{
    struct Case {
        const char* name;
        Json data;
        QString summary;
        // The tile that must be chosen once "Edit" has opened the periods.
        QString chosenOption;
    };
    // The out-of-range 9 selects one hour, tile 2, yet the summary still shows the stored end:
    // 16:00Z is 11:00 AM in New York. With no option and an unreadable end, the summary is a dash
    // and tile 1, today's opening hours, is chosen.
    const QList<Case> cases{
        {"indefinitely", Json{{"isSoldOut", true}, {"itemSoldOutOpton", 5}}, "For: Indefinitely",
         "MenuItemAvailableOption_5"},
        {"an option out of range",
         Json{{"isSoldOut", true}, {"itemSoldOutOpton", 9}, {"snoozeEnd", "2026-12-16T16:00:00.000Z"}},
         "For: Dec 16 11:00 AM", "MenuItemAvailableOption_2"},
        {"no option, an unreadable end", Json{{"isSoldOut", true}, {"snoozeEnd", "n/a"}},
         QString::fromUtf8("For: \u2014"), "MenuItemAvailableOption_1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        item(c.data);
        Popup* popup = open();
        ASSERT_NE(popup, nullptr);
        EXPECT_TRUE(chosen(popup, QStringLiteral("MenuItemAvailableSoldOut")));
        EXPECT_EQ(labelIn(popup, QStringLiteral("MenuItemAvailableSummary")), c.summary);
        if (c.chosenOption.endsWith("_5")) screenshot(QStringLiteral("availability_summary"));
        ASSERT_TRUE(tap(popup, QStringLiteral("MenuItemAvailableEdit")));
        // The tiles appear only after "Edit", so this waits for the tile before `chosen` takes its
        // single look.
        ASSERT_TRUE(shows(popup, c.chosenOption));
        EXPECT_TRUE(chosen(popup, c.chosenOption));
        // Closed without an answer, so that the next row's `open` finds its own popup and not this
        // one.
        popup->finish();
        ASSERT_TRUE(closedWithNothing(shown));
    }
}

TEST_F(MenuItemAvailablePopupTest, ACustomDayIsAskedForAndEndsThatNight)
{
    item(Json{{"isSoldOut", false}});
    Popup* popup = open();
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(tap(popup, QStringLiteral("MenuItemAvailableSoldOut")));
    // The field chooses the option first; no day yet: "Save" says so and sends nothing.
    ASSERT_TRUE(tap(popup, QStringLiteral("MenuItemAvailableDateField")));
    // The first tap on the date field only switches the option to custom; it takes a second tap,
    // further down, to open the picker.
    ASSERT_TRUE(testutil::waitUntil([&] { return popup->state().option == Popup::Custom; }));
    EXPECT_FALSE(overlayOpen("MenuItemAvailableDatePicker"));
    ASSERT_TRUE(tap(popup, QStringLiteral("MenuItemAvailableSave")));
    ASSERT_TRUE(shows(popup, QStringLiteral("MenuItemAvailableError")));
    EXPECT_EQ(labelIn(popup, QStringLiteral("MenuItemAvailableError")), "Please select a date range for custom.");
    // A null body means that no PUT reached the cloud.
    EXPECT_TRUE(savedBody().is_null());

    // The picker: today to a year on; cancelling changes nothing.
    ASSERT_TRUE(tap(popup, QStringLiteral("MenuItemAvailableDateField")));
    auto* picker =
        qobject_cast<MenuItemAvailableDatePicker*>(waitForOverlay(QStringLiteral("MenuItemAvailableDatePicker")));
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(labelIn(picker, QStringLiteral("MenuItemAvailableDatePickerTitle")), "Select end date");
    // The limits follow the fixture's clock, not the real date, so these days stay valid whenever
    // the test runs.
    EXPECT_EQ(picker->calendar()->minimumDate(), QDate(2026, 12, 16));
    EXPECT_EQ(picker->calendar()->maximumDate(), QDate(2027, 12, 16));
    EXPECT_EQ(picker->calendar()->selectedDate(), QDate(2026, 12, 16));
    ASSERT_TRUE(tapIn(picker, QStringLiteral("MenuItemAvailableDatePickerCancel")));
    // Waits until the popup is on top again, so the next tap reaches it and the next wait for a
    // picker doesn't find the one being cancelled.
    ASSERT_TRUE(testutil::waitUntil([&] { return window->overlays().top() == popup; }));
    EXPECT_FALSE(popup->state().customRange);

    ASSERT_TRUE(tap(popup, QStringLiteral("MenuItemAvailableDateField")));
    picker = qobject_cast<MenuItemAvailableDatePicker*>(waitForOverlay(QStringLiteral("MenuItemAvailableDatePicker")));
    ASSERT_NE(picker, nullptr);
    screenshot(QStringLiteral("availability_date_picker"));
    // No day is clicked: the picker opens with today selected, so OK alone gives the 16th.
    ASSERT_TRUE(tapIn(picker, QStringLiteral("MenuItemAvailableDatePickerOk")));
    ASSERT_TRUE(testutil::waitUntil([&] { return popup->state().customRange.has_value(); }));
    auto* field = popup->findChild<QAbstractButton*>(QStringLiteral("MenuItemAvailableDateField"));
    ASSERT_TRUE(testutil::waitUntil([&] {
        // Looked up afresh on each try, in case the popup has replaced the button since. The
        // pointer is declared outside the wait so that the failure message can print the last text
        // seen.
        field = popup->findChild<QAbstractButton*>(QStringLiteral("MenuItemAvailableDateField"));
        return field && field->text() == "Dec 16, 2026";
    })) << (field ? field->text().toStdString() : "no field");
    screenshot(QStringLiteral("availability_custom_day"));
    ASSERT_TRUE(tap(popup, QStringLiteral("MenuItemAvailableSave")));
    ASSERT_TRUE(answerOf<Popup>(shown));
    EXPECT_EQ(savedBody()["snoozeEnd"], "2026-12-17T04:59:59.000Z") << "today 23:59:59 in New York";
    EXPECT_EQ(savedBody()["itemSoldOutOpton"], 6);
}

TEST_F(MenuItemAvailablePopupTest, FailuresAreShownAndLeaveTheDialogOpen)
{
    // A failed load offers "Retry", which loads again.
    loadAnswer = FakeCloud::envelope(3, nullptr, QStringLiteral("no such item"));
    // Not null even though the load fails, since `open` only waits for loading to end.
    Popup* popup = open();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(shows(popup, QStringLiteral("LoadStateFailedText")));
    screenshot(QStringLiteral("availability_load_failed"));
    // Swapped before the tap, because the handler reads the answer when the new request arrives.
    item(Json{{"isSoldOut", false}, {"englishName", "Spring Rolls"}});
    ASSERT_TRUE(tap(popup, QStringLiteral("LoadStateRetry")));
    // Waiting for `loading` to be false would not be enough, as it is already false after the
    // failed load; the item data shows that the second load went through.
    ASSERT_TRUE(testutil::waitUntil([&] { return popup->state().itemData.has_value() && !popup->state().loading; }));
    EXPECT_EQ(cloud.requests().size(), 2);

    struct Case {
        const char* name;
        FakeOrderServer::Answer answer;
        // The text expected in the popup. The plain `shown` used in the loop is the fixture's
        // record of the overlay.
        QString shown;
    };
    // The answer's own message is shown when it has one. JSON without a message and a body that
    // isn't JSON both end in the same general text.
    const QList<Case> cases{
        {"the answer's message", FakeCloud::envelope(7, nullptr, QStringLiteral("Item is locked")), "Item is locked"},
        {"no message", FakeOrderServer::Answer::json(200, R"({"code":1})"), "Save failed"},
        {"no JSON object", FakeOrderServer::Answer::text(200, "fine"), "Save failed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        saveAnswer = c.answer;
        ASSERT_TRUE(tap(popup, QStringLiteral("MenuItemAvailableSave")));
        ASSERT_TRUE(
            testutil::waitUntil([&] { return popup->state().errorText.has_value() && !popup->state().saving; }));
        EXPECT_EQ(*popup->state().errorText, c.shown);
        // A failed save must not close the popup, and the next row saves from the same one.
        EXPECT_FALSE(shown->closed);
    }
    // A status outside 200..299: the error's own text.
    saveAnswer = FakeOrderServer::Answer::empty(503);
    ASSERT_TRUE(tap(popup, QStringLiteral("MenuItemAvailableSave")));
    // The last row left "Save failed" behind, so the wait is for a different text. A cleared error
    // also differs from it, which is why the next line checks that there is one.
    ASSERT_TRUE(testutil::waitUntil(
        [&] { return !popup->state().saving && popup->state().errorText != QString("Save failed"); }));
    ASSERT_TRUE(popup->state().errorText);
    // The exact wording isn't fixed here, only that the user gets some text.
    EXPECT_FALSE(popup->state().errorText->isEmpty());
    EXPECT_TRUE(shows(popup, QStringLiteral("MenuItemAvailableError")));
    ASSERT_TRUE(tap(popup, QStringLiteral("MenuItemAvailableCancel")));
    EXPECT_TRUE(closedWithNothing(shown));
}

TEST_F(MenuItemAvailablePopupTest, WithoutASavedBranchNothingIsAsked)
{
    // Cleared before the popup opens, because the load it starts on opening is what needs the
    // branch.
    LocalStorage::setBranch(std::nullopt);
    Popup* popup = open();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(shows(popup, QStringLiteral("LoadStateFailedText")));
    // The load ends as failed without a request having gone out.
    EXPECT_TRUE(cloud.requests().isEmpty());
}

// The Save on a cloud that fails it: one message, in the popup and in the page's language, never
// the server's or the connection's own words; the popup stays, and the Save goes through once the
// cloud answers again.
class MenuItemAvailableSaveFailures : public MenuItemAvailablePopupTest,
                                      public ::testing::WithParamInterface<failedrequests::Failure> {};

TEST_P(MenuItemAvailableSaveFailures, OneTranslatedMessageInThePopupThenTheSaveGoesThrough)
{
    const failedrequests::Failure& f = GetParam();
    const QString language = failedrequests::languageOf(f);
    // Set before the popup is built, so that its texts and the later error are in the row's
    // language.
    Translator::setLanguage(language);
    failure_notice::reset();
    item(Json{{"isSoldOut", false}, {"englishName", "Spring Rolls"}});
    Popup* popup = open();
    ASSERT_NE(popup, nullptr);
    // Set up before the save, so that a message shown outside the popup while it runs ends up in
    // the list checked below.
    failedrequests::Messages messages(window->overlays(), window.get());
    saveAnswer = f.answer;
    ASSERT_TRUE(tap(popup, QStringLiteral("MenuItemAvailableSave")));
    // An unanswered save ends at the cloud client's own time-out.
    ASSERT_TRUE(testutil::waitUntil([&] { return popup->state().errorText.has_value() && !popup->state().saving; },
                                    cloud::kTimeoutMs + 8000));
    // Lets pending work finish first; otherwise a second message arriving late would slip past the
    // check that there is none.
    ASSERT_TRUE(testutil::waitUntilIdle());
    ASSERT_TRUE(shows(popup, QStringLiteral("MenuItemAvailableError")));
    const QString said = labelIn(popup, QStringLiteral("MenuItemAvailableError"));
    EXPECT_TRUE(messages.all().isEmpty()) << messages.all().join(QStringLiteral(" | ")).toStdString();
    // Only the row named "500" has a server that answered and refused; each other row counts as a
    // server that could not be reached.
    const char* key = std::string_view(f.name) == "500" ? "failure.serverRefused" : "failure.serverUnreachable";
    EXPECT_EQ(said, Translator::tr(QString::fromLatin1(key), language));
    EXPECT_TRUE(failedrequests::readable(said, language)) << said.toStdString();
    // The failed save must also let go of its busy state, or the window would stay blocked for the
    // second try.
    EXPECT_EQ(window->overlays().busyHolds(), 0);
    EXPECT_FALSE(shown->closed);
    if (f.hangs) screenshot(QStringLiteral("availability_save_failed"));

    // The same popup saves again with nothing entered anew, so the failure must have left its
    // state fit for another save.
    saveAnswer = FakeCloud::envelope(0);
    ASSERT_TRUE(tap(popup, QStringLiteral("MenuItemAvailableSave")));
    const auto result = answerOf<Popup>(shown);
    ASSERT_TRUE(result);
    EXPECT_EQ(*result, "success");
    EXPECT_TRUE(messages.all().isEmpty());
}

// Runs the test once for each entry in the shared list of failures, with the row's name as part of
// the test name.
INSTANTIATE_TEST_SUITE_P(Cloud, MenuItemAvailableSaveFailures, ::testing::ValuesIn(failedrequests::kFailures),
                         failedrequests::rowName);

}  // namespace
