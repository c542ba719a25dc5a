// The delay-send action of the order-entry page: its popup, its delays and the one request it
// makes, against the fake order server and a fixed clock.
#include <gtest/gtest.h>

#include <QAbstractButton>

#include "support/event_loop_idle.h"
#include "ui/general/landscape_pos/pages/taking_order_page/dialog/delay_send_popup.h"
#include "ui/general/landscape_pos/pages/taking_order_page/widgets/order_detail_list.h"
#include "ui/shared_widgets/number_input_popup.h"
#include "ui_order_entry/order_actions_fixture.h"

using namespace ordertest;

namespace {

// Every time in these tests falls on one fixed day, the day used in d-4's sendTime below. The
// result is dereferenced directly, so the parts must form a real time.
DateTime at(int hour, int minute, int second = 0)
{
    return *DateTime::fromParts(2026, 12, 16, hour, minute, second);
}

// ---- the rules of the delays ----

TEST(DelaySendRules, SendTimeTextsAndTaps)
{
    DelaySendReq row;
    row.detailId = "d-1";
    EXPECT_EQ(DineInPageDelaySendPopup::getSendTime(row), "");
    row.delayTime = 15;
    EXPECT_EQ(DineInPageDelaySendPopup::getSendTime(row), "in 15 mins");
    row.delayTime = 0;
    EXPECT_EQ(DineInPageDelaySendPopup::getSendTime(row), "in <1 mins");
    // The delay is cleared before the type is set, so the row carries either minutes or a type.
    // The empty text above belongs to a row with neither.
    row.delayTime.reset();
    row.delayType = "hold";
    EXPECT_EQ(DineInPageDelaySendPopup::getSendTime(row), "Hold");

    // A held row is selected and a second tap takes it out; a sent row never is.
    QList<DelaySendReq> selection = DineInPageDelaySendPopup::toggleItem({}, row);
    // toggleItem hands back the resulting list, so the caller has to keep what it returns.
    EXPECT_EQ(selection.size(), 1);
    EXPECT_TRUE(DineInPageDelaySendPopup::toggleItem(selection, row).isEmpty());
    DelaySendReq sent = row;
    sent.detailId = "d-2";
    sent.delayType = "sent";
    EXPECT_EQ(DineInPageDelaySendPopup::getSendTime(sent), "Sent");
    EXPECT_EQ(DineInPageDelaySendPopup::toggleItem(selection, sent), selection);
}

TEST(DelaySendRules, EnteredMinutesAreCappedAtThreeHours)
{
    using T = DineInPageDelaySendTimeSelections;
    // 500 is cut to 180 and 25 passes unchanged. Zero, negative and missing input all give no
    // value, which is different from a delay of 0 minutes.
    EXPECT_EQ(T::customMinutes(500.0), 180);
    EXPECT_EQ(T::customMinutes(25.0), 25);
    EXPECT_EQ(T::customMinutes(0.0), std::nullopt);
    EXPECT_EQ(T::customMinutes(-3.0), std::nullopt);
    EXPECT_EQ(T::customMinutes(std::nullopt), std::nullopt);
}

TEST(DelaySendRules, ClockTimesBecomeMinutesFromNow)
{
    struct Case {
        const char* name;
        DateTime now;
        std::optional<QTime> chosen;
        std::optional<int> minutes;
    };
    // From 9:00 to 17:00 is 480 minutes, capped at 180. From 9:00:40 to 9:45 gives 45, so the
    // seconds already gone don't shorten the delay. From 23:30 to 1:00 runs over midnight: 30 + 60
    // = 90. From 9:00 to 8:00 would be 23 hours into tomorrow, and there the result is no value
    // instead of the cap. 14:10 chosen at 14:30 lies in the current hour, so it isn't moved to
    // tomorrow.
    const Case cases[] = {
        {"later today, over three hours away", at(9, 0), QTime(17, 0), 180},
        {"later today", at(9, 0, 40), QTime(9, 45), 45},
        {"an earlier hour is tomorrow", at(23, 30), QTime(1, 0), 90},
        {"tomorrow, over three hours away", at(9, 0), QTime(8, 0), std::nullopt},
        {"now", at(9, 0), QTime(9, 0), std::nullopt},
        {"earlier in this hour", at(14, 30), QTime(14, 10), std::nullopt},
        {"no time chosen", at(9, 0), std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        // Adds the case's name to a failure message, since all cases share one check.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DineInPageDelaySendCustomTime::minutesUntil(c.chosen, c.now), c.minutes);
    }
}

// ---- the popup on the page ----

class DelaySendTest : public OrderActionsTest {
protected:
    // The fixed clock is installed before the base set-up, so whatever that builds already reads
    // 19:00.
    void SetUp() override
    {
        Clock::setCurrent(&clock);
        OrderActionsTest::SetUp();
        // Appetizers: d-2 new and d-4 due 30 seconds from now; Drinks: d-1 sent; bar: d-5 on
        // hold; and a break line.
        QJsonArray lines{
            actionLine("d-1", 3, "sent", {{"menuCategory", "Drinks"}}),
            actionLine("d-2", 1, "new", {{"menuCategory", "Appetizers"}}),
            actionLine("d-3", 1, "new", {{"breakLine", true}, {"menuCategory", "Appetizers"}}),
            actionLine("d-4", 2, "new", {{"menuCategory", "Appetizers"}, {"sendTime", "2026-12-16T19:00:30.000"}}),
            actionLine("d-5", 1, "hold", {{"menuCategory", "bar"}})};
        QJsonObject order = standardOrder();
        order["seatList"] = QJsonArray{QJsonObject{{"seat", 0}, {"detailsList", lines}}};
        hold(order);
        // The answer to the change request is the same order with a note added. The note lets a
        // test tell the server's answer from the order that was held before.
        QJsonObject answered = order;
        answered["note"] = "delays set";
        reply = compact(answered);
    }
    // The base is taken down while the clock is still installed. The pointer is then cleared,
    // because the clock is a member of this fixture and is destroyed with it.
    void TearDown() override
    {
        OrderActionsTest::TearDown();
        Clock::setCurrent(nullptr);
    }

    // Returns null when the action can't be pressed or the popup doesn't come up, so each test
    // asserts the result before using it.
    DineInPageDelaySendPopup* open()
    {
        if (!press(OrderActions::DelaySend)) return nullptr;
        return qobject_cast<DineInPageDelaySendPopup*>(waitForOverlay(QStringLiteral("DineInPageDelaySendPopup")));
    }
    // Looks only in the topmost overlay, which lets the same helper serve the popup and the number
    // pad opened over it. True means that the button was found and clicked, not that the click
    // changed anything: tapping a sent row also returns true.
    bool tapIn(const QString& name)
    {
        auto* popup = window->overlays().top();
        auto* b = popup ? popup->findChild<QAbstractButton*>(name) : nullptr;
        if (!b) return false;
        QTest::mouseClick(b, Qt::LeftButton, {}, b->rect().center());
        return true;
    }
    bool tapRow(const QString& id) { return tapIn(QStringLiteral("DineInPageDelaySendRow_") + id); }
    bool tapTime(const QString& name) { return tapIn(QStringLiteral("DineInPageDelaySendTime_") + name); }
    // Reads the text from the row button's sendTime property. "(none)" marks a missing row, as an
    // empty text is valid for a line without a delay. The popup must be the topmost overlay.
    QString sendTimeShown(const QString& id) const
    {
        auto* b = window->overlays().top()->findChild<QAbstractButton*>(QStringLiteral("DineInPageDelaySendRow_") + id);
        return b ? b->property("sendTime").toString() : QStringLiteral("(none)");
    }
    // Flattens each category into one string such as "Appetizers: d-2,d-4", so a single comparison
    // covers the grouping, the order of the categories and the order of the lines.
    QStringList categories(const DineInPageDelaySendPopup& popup) const
    {
        QStringList out;
        for (const auto& c : popup.itemList().menuCategories) {
            QStringList ids;
            for (const auto& r : c.list) ids << r.detailId;
            out << c.name + ": " + ids.join(',');
        }
        return out;
    }

    // d-4 is due at 19:00:30, less than a whole minute after this time, so its row reads "in <1
    // mins".
    FixedClock clock{at(19, 0)};
};

TEST_F(DelaySendTest, OpensAfterTheCheckWithTheLinesByCategory)
{
    DineInPageDelaySendPopup* popup = open();
    ASSERT_NE(popup, nullptr);
    EXPECT_NE(requestTo("/api/order/is-valid"), nullptr) << "the order is checked first";
    EXPECT_FALSE(popup->isDismissible()) << "a tap outside does not close it";
    EXPECT_EQ(categories(*popup), (QStringList{"Appetizers: d-2,d-4", "Drinks: d-1", "bar: d-5"}))
        << "capitals before small letters; no break line";
    EXPECT_EQ(sendTimeShown("d-4"), "in <1 mins");
    EXPECT_EQ(sendTimeShown("d-1"), "Sent");
    EXPECT_EQ(sendTimeShown("d-5"), "Hold");
    EXPECT_EQ(sendTimeShown("d-2"), "");

    // Nothing selected: the delays change nothing; a sent line cannot be selected.
    ASSERT_TRUE(tapTime("5"));
    ASSERT_TRUE(tapRow("d-1"));
    // The tap on "5" came first, with nothing selected, and the tap on the sent row second.
    // Neither leaves a trace in the selection or in the changed lines.
    EXPECT_TRUE(popup->selection().isEmpty());
    EXPECT_TRUE(popup->itemList().dirtyEntries().isEmpty());
    screenshot(QStringLiteral("order_actions_delay_send_popup"));

    // The close icon sends nothing.
    ASSERT_TRUE(tapIn(QStringLiteral("DineInPageDelaySendPopupCloseButton")));
    ASSERT_TRUE(testutil::waitUntil([&] { return !overlayOpen("DineInPageDelaySendPopup"); }));
    // Waiting for idle gives a wrongly sent request time to reach the server before its absence is
    // checked.
    ASSERT_TRUE(testutil::waitUntilIdle());
    EXPECT_EQ(requestTo("/v2/details/delay-send"), nullptr);
}

// The popup names each line as the order column does: one lookup, the window's store
// configuration in the language the window shows (here its second one).
TEST_F(DelaySendTest, TheLinesAreNamedAsTheOrderColumnNamesThem)
{
    QJsonArray lines{actionLine("d-1", 3, "sent", {{"menuCategory", "Drinks"}, {"orderType", "stay"}}),
                     actionLine("d-2", 1, "new", {{"menuCategory", "Appetizers"}, {"orderType", "stay"}}),
                     actionLine("d-5", 1, "hold", {{"menuCategory", "bar"}, {"orderType", "stay"}})};
    QJsonObject order = standardOrder();
    order["seatList"] = QJsonArray{QJsonObject{{"seat", 0}, {"detailsList", lines}}};
    hold(order);
    // The language is switched before the column and the popup are built, so both take their names
    // under the same setting.
    window->container().notifier(languageCodeProvider)->setLanguageCode(2);
    OrderDetailList column(window->context(), nullptr);
    column.resize(400, 600);
    column.rebuild();
    QHash<QString, QString> columnNames;
    // Rows of other kinds, or without an entry, have no line id to compare and are skipped.
    for (const OrderDetailList::Row& r : column.rows())
        if (r.kind == OrderDetailList::Row::Kind::Line && r.entry) columnNames.insert(r.entry->id, r.text);
    // Guards the comparison below: value() gives an empty string for an id that isn't in the hash.
    ASSERT_EQ(columnNames.size(), 3);

    DineInPageDelaySendPopup* popup = open();
    ASSERT_NE(popup, nullptr);
    // Counts the compared rows, because the loops would pass without checking anything if the
    // popup were empty.
    int named = 0;
    for (const auto& category : popup->itemList().menuCategories)
        for (const DelaySendReq& row : category.list) {
            EXPECT_EQ(row.name, "Spring Rolls zh") << row.detailId.toStdString();
            EXPECT_EQ(row.name, columnNames.value(row.detailId)) << row.detailId.toStdString();
            ++named;
        }
    EXPECT_EQ(named, 3);
}

TEST_F(DelaySendTest, AnInvalidOrderOpensNoPopup)
{
    // The refusal arrives with status 200, so it is the body, not the HTTP status, that keeps the
    // popup from opening.
    validAnswer = FakeOrderServer::Answer::json(200, R"({"detailID":"d-2","reason":"Noodles are sold out"})");
    ASSERT_TRUE(press(OrderActions::DelaySend));
    ASSERT_NE(waitForOverlay(QStringLiteral("FailedAlert")), nullptr);
    EXPECT_FALSE(overlayOpen("DineInPageDelaySendPopup"));
}

TEST_F(DelaySendTest, ConfirmSendsOnlyTheChangedLinesAndTakesTheAnswer)
{
    DineInPageDelaySendPopup* popup = open();
    ASSERT_NE(popup, nullptr);
    // Two lines held, then one of them given ten minutes: each keeps its last change.
    ASSERT_TRUE(tapRow("d-2"));
    ASSERT_TRUE(tapRow("d-5"));
    EXPECT_EQ(popup->selection().size(), 2);
    ASSERT_TRUE(tapTime("Hold"));
    EXPECT_TRUE(popup->selection().isEmpty()) << "a change empties the selection";
    ASSERT_TRUE(tapRow("d-2"));
    // Ten minutes replace the earlier Hold on d-2. The request must therefore carry delayTime 10
    // with a null delayType, while d-5 keeps "hold" with a null delayTime.
    ASSERT_TRUE(tapTime("10"));
    EXPECT_EQ(sendTimeShown("d-2"), "in 10 mins");
    EXPECT_EQ(sendTimeShown("d-5"), "Hold");
    ASSERT_TRUE(tapRow("d-4"));
    screenshot(QStringLiteral("delay_send_popup_selected"));
    // The second tap takes d-4 out of the selection again. Being selected for a while doesn't
    // count as a change, so d-4 must not appear in the request.
    ASSERT_TRUE(tapRow("d-4"));
    ASSERT_TRUE(tapIn(QStringLiteral("DineInPageDelaySendConfirm")));
    EXPECT_FALSE(overlayOpen("DineInPageDelaySendPopup")) << "closed without waiting for the server";

    ASSERT_TRUE(waitForChange("/v2/details/delay-send"));
    const Json body = bodyOf("/v2/details/delay-send");
    ASSERT_TRUE(body.is_array()) << body.dump();
    // Four lines were listed in the popup, but only d-2 and d-5 were changed.
    ASSERT_EQ(body.size(), 2u) << body.dump();
    EXPECT_EQ(body[0]["detailId"], "d-2");
    EXPECT_EQ(body[0]["delayTime"], 10);
    EXPECT_TRUE(body[0]["delayType"].is_null());
    EXPECT_EQ(body[1]["detailId"], "d-5");
    EXPECT_TRUE(body[1]["delayTime"].is_null());
    EXPECT_EQ(body[1]["delayType"], "hold");
    for (const auto& row : body) {
        EXPECT_EQ(row["isDirty"], true);
        std::vector<std::string> keys;
        for (auto it = row.begin(); it != row.end(); ++it) keys.push_back(it.key());
        // All six keys are written for each row, with unset values sent as null and not left out.
        EXPECT_EQ(keys.size(), 6u) << row.dump();
    }
    // The server reads the rows' keys in their written order.
    const QByteArray raw = requestTo("/v2/details/delay-send")->body;
    // Searches the raw bytes, since a parsed object need not keep the written order. Each search
    // starts at the previous hit, so a key that comes too early is not found there. A missing key
    // gives -1, which is below the position and fails the check. Within this test the variable
    // hides the at() helper.
    qsizetype at = 0;
    for (const char* key :
         {"\"delayTime\"", "\"delayType\"", "\"detailId\"", "\"quantity\"", "\"name\"", "\"isDirty\""}) {
        const qsizetype next = raw.indexOf(key, at);
        ASSERT_GE(next, at) << key << " in " << raw.toStdString();
        at = next;
    }
    // The note exists only in the server's answer, so seeing it proves that the held order was
    // replaced by that answer.
    ASSERT_TRUE(testutil::waitUntil([&] { return heldOrder()->note == "delays set"; }));
}

TEST_F(DelaySendTest, CustomMinutesAskForANumberAndKeepItUnderThreeHours)
{
    DineInPageDelaySendPopup* popup = open();
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(tapRow("d-4"));
    ASSERT_TRUE(tapTime("CustomMinutes"));
    auto* pad = qobject_cast<NumberInputPopup*>(waitForOverlay(QStringLiteral("NumberInputDialog")));
    ASSERT_NE(pad, nullptr);
    auto* title = pad->findChild<QLabel*>(QStringLiteral("NumberInputDialogTitle"));
    ASSERT_NE(title, nullptr);
    // The title counts the selected lines, here d-4 alone.
    EXPECT_EQ(title->text(), "Delay Send - 1 Item(s)");
    // The keys enter 500, which must end up as the cap of 180 on the line.
    for (const char* key : {"5", "0", "0"}) pad->pressKey(QString::fromLatin1(key));
    ASSERT_TRUE(tapIn(QStringLiteral("NumberInputConfirmButton")));
    // The number reaches the popup only after the pad is confirmed, so the test waits for the
    // changed line to appear.
    ASSERT_TRUE(testutil::waitUntil([&] { return popup->itemList().dirtyEntries().size() == 1; }));
    EXPECT_EQ(popup->itemList().dirtyEntries().first().delayTime, 180);

    // No number: nothing changes.
    ASSERT_TRUE(tapRow("d-2"));
    ASSERT_TRUE(tapTime("CustomMinutes"));
    // The second tap opens a new pad, so the pointer is fetched again and the earlier one is no
    // longer used.
    pad = qobject_cast<NumberInputPopup*>(waitForOverlay(QStringLiteral("NumberInputDialog")));
    ASSERT_NE(pad, nullptr);
    ASSERT_TRUE(tapIn(QStringLiteral("NumberInputConfirmButton")));
    // Once the popup is topmost again the pad has closed, and the count can be read.
    ASSERT_TRUE(testutil::waitUntil([&] { return window->overlays().top() == popup; }));
    // The one changed line is still d-4 from the first round; d-2 was selected but got no number.
    EXPECT_EQ(popup->itemList().dirtyEntries().size(), 1u);
}

}  // namespace
