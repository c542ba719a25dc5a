// The footer under the floor: its groups by floor type, the display options with their limit of
// two, editing by passcode, temporary tables and new bar orders.

#include "local_storage/local_storage.h"
#include "support/event_loop_idle.h"
#include "ui/general/landscape_pos/pages/dine_in_page/floor_plan/floor_plan_page.h"
#include "ui/general/landscape_pos/widgets/dine_in_floor_state.h"
#include "ui/general/landscape_pos/widgets/dine_in_page_footer.h"
#include "ui/general/landscape_pos/widgets/floor_table.h"
#include "ui/general/landscape_pos/widgets/input/input_dialogs.h"
#include "ui/general/landscape_pos/widgets/order_preview/order_preview.h"
#include "ui_dine_in/dine_in_fixture.h"

using namespace dineintest;

namespace {

// Starts from the map of a default FloorPlanSetting and switches on just the named options.
// Starting from the full map matters because QHash equality compares keys as well as values: an
// option stored as false is not equal to one that is absent. A misspelt name would not fail here,
// it would add a new key.
QHash<QString, bool> on(std::initializer_list<const char*> names)
{
    QHash<QString, bool> m = floorSettingMap(FloorPlanSetting{});
    for (const char* n : names) m[QString::fromLatin1(n)] = true;
    return m;
}

}  // namespace

// Calls the press rule directly as a static function, with no window or storage. The limit of two
// applies only to switching on; switching off works from any count, even from three.
TEST(FloorSettingPresses, AtMostTwoOptionsTurnOn)
{
    struct Case {
        const char* what;
        QHash<QString, bool> stored;
        const char* pressed;
        // The whole map is expected, not just the pressed option, so a press that also changed
        // another option would fail the case.
        QHash<QString, bool> after;
    };
    const QList<Case> cases{
        {"none on: the option turns on", on({}), "time", on({"time"})},
        {"one on: a second turns on", on({"duration"}), "waiter", on({"duration", "waiter"})},
        {"one on: pressing it turns it off", on({"duration"}), "duration", on({})},
        {"two on: a third stays off", on({"duration", "time"}), "waiter", on({"duration", "time"})},
        {"two on: pressing one turns it off", on({"duration", "time"}), "time", on({"duration"})},
        {"three on (stored elsewhere): any press turns it off", on({"duration", "time", "seqNum"}), "seqNum",
         on({"duration", "time"})},
        {"three on: pressing an off one leaves it off", on({"duration", "time", "seqNum"}), "waiter",
         on({"duration", "time", "seqNum"})},
    };
    for (const Case& c : cases) {
        const QString option = QString::fromLatin1(c.pressed);
        // The third argument is the option's state before the press. With duration and time on,
        // pressing waiter passes false and the map must come back unchanged; pressing time passes
        // true and leaves duration alone.
        EXPECT_EQ(FloorPlanSettingSheet::pressed(c.stored, option, c.stored.value(option)), c.after) << c.what;
    }
}

// Takes the same rule through the real sheet, reading storage back after each press to show that a
// press is saved at once, with no separate confirm step.
TEST_F(DineInTest, OptionsSheetStoresThePressesAndRedrawsTiles)
{
    FloorPlanSetting stored;
    stored.duration = true;
    stored.time = true;
    // Stored before the floor opens, so the sheet begins at the limit of two and the first press
    // on waiter has to be refused.
    LocalStorage::setFloorPlanSetting(stored);
    live["s1"] = sectionJson("s1", "Main", "dinein",
                             {tableJson("T1", 0, 0, 84, 84, "sent", {{"server", "Ann"}, {"duration", 75}})});
    openFloor("dinein");
    ASSERT_TRUE(click(QStringLiteral("DineInFloorSettingButton")));
    ASSERT_NE(waitForOverlay(QStringLiteral("FloorPlanSettingSheet")), nullptr);
    screenshot(QStringLiteral("dine_in_options_sheet"));
    // duration and time on: waiter stays off; time goes off; then waiter comes on.
    ASSERT_TRUE(pressInTop(FloorPlanSettingSheet::buttonName("waiter")));
    EXPECT_FALSE(LocalStorage::floorPlanSetting().waiter);
    ASSERT_TRUE(pressInTop(FloorPlanSettingSheet::buttonName("time")));
    EXPECT_FALSE(LocalStorage::floorPlanSetting().time);
    ASSERT_TRUE(pressInTop(FloorPlanSettingSheet::buttonName("waiter")));
    const FloorPlanSetting now = LocalStorage::floorPlanSetting();
    EXPECT_TRUE(now.duration && now.waiter && !now.time);
    // Storage alone is not enough: the shared provider must hold the same setting as the stored
    // one. The assert guards the dereference that follows.
    const auto shared = window->container().read(tableStatusSettingProvider);
    ASSERT_TRUE(shared);
    EXPECT_TRUE(floorplan::sameSetting(*shared, now));
}

TEST_F(DineInTest, LegendEntriesStandApartAndShowTheirWholeNames)
{
    openFloor("dinein");
    ASSERT_NE(waitFor(QStringLiteral("DineInLegend")), nullptr);
    // Positions and widths are read below, so the layout has to settle first.
    ASSERT_TRUE(testutil::waitUntilIdle());
    QWidget* legend = find(QStringLiteral("DineInLegend"));
    // Minus one means no entry has been measured yet, so the first one skips the gap check.
    int lastRight = -1;
    for (const QString& s : DineInPageFooter::legendStatuses()) {
        QWidget* entry = find(QStringLiteral("DineInLegend_") + s);
        ASSERT_NE(entry, nullptr) << s.toStdString();
        // Mapped into the legend's coordinates so that entries can be compared with each other and
        // with the legend's width.
        const QRect box(entry->mapTo(legend, QPoint(0, 0)), entry->size());
        if (lastRight >= 0) {
            // QRect::right() is the last pixel inside the box, hence the extra minus one. An entry
            // covering 0 to 49 followed by one starting at 58 gives 58 - 49 - 1 = 8, which just
            // passes.
            EXPECT_GE(box.left() - lastRight - 1, 8) << s.toStdString() << " runs into the entry before it";
        }
        EXPECT_GE(box.width(), entry->sizeHint().width()) << s.toStdString() << " is squeezed";
        lastRight = box.right();
    }
    EXPECT_LT(lastRight, legend->width()) << "the last entry runs past the legend";
}

TEST_F(DineInTest, FooterGroupsFollowTheFloorType)
{
    openFloor("dinein");
    EXPECT_NE(waitFor(QStringLiteral("DineInEditFloorButton")), nullptr);
    EXPECT_NE(waitFor(QStringLiteral("TemporaryTablesButton")), nullptr);
    EXPECT_NE(waitFor(QStringLiteral("NewTemporaryTableButton")), nullptr);
    // Absence is checked with find, without waiting, and only after the waits above have shown
    // that the footer is built.
    EXPECT_EQ(find(QStringLiteral("NewBarOrderButton")), nullptr);
    for (const QString& s : DineInPageFooter::legendStatuses())
        EXPECT_NE(find(QStringLiteral("DineInLegend_") + s), nullptr) << s.toStdString();

    // The first window goes before the bar floor opens, so the lookups below cannot find widgets
    // of the dine-in footer.
    window.reset();
    display = QJsonObject{{"skipTablePin", true}};  // no floor-plan editing offered
    live["b1"] = sections[1].toObject();
    openFloor("bar");
    EXPECT_NE(waitFor(QStringLiteral("NewBarOrderButton")), nullptr);
    EXPECT_NE(waitFor(QStringLiteral("BarAskForNameButton")), nullptr);
    EXPECT_EQ(find(QStringLiteral("TemporaryTablesButton")), nullptr);
    EXPECT_EQ(find(QStringLiteral("DineInEditFloorButton")), nullptr);
    screenshot(QStringLiteral("dine_in_bar"));
}

TEST_F(DineInTest, EditingNeedsTheRightAndEndsWithCancelOrSave)
{
    live["s1"] = sections[0].toObject();
    openFloor("dinein");
    ASSERT_TRUE(counterpostest::signInAs(window->container(), "Bob"));
    ASSERT_TRUE(click(QStringLiteral("DineInEditFloorButton")));
    // Bob lacks floorPlanEdit: a supervisor's passcode.
    enterPasscode("1111");
    // Editing starts some time after the passcode is entered, so the state is polled rather than
    // read once.
    ASSERT_TRUE(testutil::waitUntil([&] { return page->state()->isEditing(); }));
    ASSERT_NE(waitFor(QStringLiteral("EditFloorCancelButton")), nullptr);
    ASSERT_NE(waitFor(QStringLiteral("EditTableButton_T1")), nullptr);
    // Empties the request log, so the floor request awaited below must come from cancelling and
    // not from the first load.
    server.clear();
    ASSERT_TRUE(click(QStringLiteral("EditFloorCancelButton")));
    EXPECT_FALSE(page->state()->isEditing());
    ASSERT_TRUE(waitForRequest("GET /api/floor/s1"));
    EXPECT_NE(waitForTable(QStringLiteral("TableButton_T1")), nullptr);
}

TEST_F(DineInTest, TemporaryTableNameStartsAnOrderAtIt)
{
    openFloor("dinein");
    ASSERT_TRUE(counterpostest::signInAs(window->container(), "Ann"));
    ASSERT_TRUE(click(QStringLiteral("NewTemporaryTableButton")));
    auto* dialog = qobject_cast<TextInputDialog*>(waitForOverlay(QStringLiteral("TextInputDialog")));
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(dialog->isDismissible());
    QTest::keyClicks(dialog->input(), QStringLiteral("Patio 9"));
    screenshot(QStringLiteral("dine_in_temporary_table"));
    ASSERT_TRUE(pressInTop(QStringLiteral("TextInputDialogConfirmButton")));
    // The name alone does not create the order: a number has to be entered and confirmed before
    // the create request is sent.
    ASSERT_NE(waitForOverlay(QStringLiteral("NumberInputDialog")), nullptr);
    ASSERT_TRUE(pressInTop(QStringLiteral("NumberInputButton_2")));
    ASSERT_TRUE(pressInTop(QStringLiteral("NumberInputConfirmButton")));
    ASSERT_TRUE(waitForRequest("POST /api/order?"));
    // Matches only the part of the name before the space, so the check does not depend on how the
    // space is encoded.
    EXPECT_TRUE(requests().filter("POST /api/order?").first().contains("Patio"))
        << requests().join(" | ").toStdString();
}

// One way of starting a bar order: whether the name option is switched on, what is typed, and the
// name expected in the request.
struct BarNameCase {
    const char* what;
    bool ask;
    const char* typed;
    const char* name;  // in the create request; empty: none
};

class NewBarOrder : public DineInTest, public ::testing::WithParamInterface<BarNameCase> {};

TEST_P(NewBarOrder, NamesTheTab)
{
    live["b1"] = sections[1].toObject();
    openFloor("bar");
    ASSERT_TRUE(counterpostest::signInAs(window->container(), "Ann"));
    if (GetParam().ask) ASSERT_TRUE(click(QStringLiteral("BarAskForNameButton")));
    // Also covers the case without a press, where the option must be off from the start.
    EXPECT_EQ(window->container().read(barAskForNameProvider), GetParam().ask);
    ASSERT_TRUE(click(QStringLiteral("NewBarOrderButton")));
    if (GetParam().ask) {
        auto* dialog = qobject_cast<TextInputDialog*>(waitForOverlay(QStringLiteral("TextInputDialog")));
        ASSERT_NE(dialog, nullptr);
        QTest::keyClicks(dialog->input(), QString::fromLatin1(GetParam().typed));
        ASSERT_TRUE(pressInTop(QStringLiteral("TextInputDialogConfirmButton")));
    }
    ASSERT_TRUE(waitForRequest("POST /api/order?"));
    // Taking the first match is safe because the assert above has already seen such a request.
    const QString create = requests().filter("POST /api/order?").first();
    const QString name = QString::fromLatin1(GetParam().name);
    // Without a name the parameter must be missing altogether. Otherwise the name may appear raw
    // or percent-encoded, as in "Tab 001" or "Tab%20001".
    if (name.isEmpty())
        EXPECT_FALSE(create.contains("customer_name=")) << create.toStdString();
    else
        EXPECT_TRUE(create.contains(QString::fromLatin1(QUrl::toPercentEncoding(name))) || create.contains(name))
            << create.toStdString();
    EXPECT_TRUE(waitForRoute(QStringLiteral("/taking-order")));
}

// Confirming an empty dialog still names the tab: the request is expected to carry "Tab 001".
INSTANTIATE_TEST_SUITE_P(Names, NewBarOrder,
                         ::testing::Values(BarNameCase{"not asked", false, "", ""},
                                           BarNameCase{"empty name", true, "", "Tab 001"},
                                           BarNameCase{"typed name", true, "Kim", "Kim"}),
                         [](const auto& info) {
                             // GoogleTest allows no spaces in these names, so they are built from
                             // the flags instead of the what text. A non-empty typed string has a
                             // non-zero first character and gives "Typed".
                             return std::string(info.param.ask ? (info.param.typed[0] ? "Typed" : "Empty")
                                                               : "NotAsked");
                         });

TEST_F(DineInTest, ATemporaryTableIsPreviewedWithoutAParty)
{
    // The body is a bare JSON string, so it carries its own quotes. The order below is created
    // four hours after this closeout.
    answers.insert("/api/report/last-closeout-time", FakeOrderServer::Answer::json(200, "\"2026-12-16T04:00:00\""));
    QJsonObject standing{{"id", "tt-1"},
                         {"orderType", "stay"},
                         {"orderStatus", "open"},
                         {"orderNumber", "17"},
                         {"isStandingOrder", true},
                         {"tableName", "Patio 9"},
                         {"serverName", "Ann"},
                         {"totalAmount", 18.5},
                         {"created", "2026-12-16T08:00:00"},
                         {"createdTimeForDisplay", "2026-12-16T08:00:00"}};
    answers.insert("/api/order/date", FakeOrderServer::Answer::json(200, compact(QJsonArray{standing})));
    // The order is also registered under its id, apart from the list answer above.
    orders["tt-1"] =
        QJsonObject{{"id", "tt-1"}, {"orderType", "stay"}, {"orderStatus", "open"}, {"tableName", "Patio 9"}};
    openFloor("dinein");
    ASSERT_TRUE(click(QStringLiteral("TemporaryTablesButton")));
    ASSERT_NE(waitForOverlay(QStringLiteral("TemporaryTableDialog")), nullptr);
    ASSERT_TRUE(waitFor(QStringLiteral("TemporaryTableRow_tt-1")));
    screenshot(QStringLiteral("dine_in_temporary_tables"));
    ASSERT_TRUE(click(QStringLiteral("TemporaryTableRow_tt-1")));
    auto* preview = qobject_cast<OrderPreview*>(waitForOverlay(QStringLiteral("OrderPreview")));
    ASSERT_NE(preview, nullptr);
    EXPECT_FALSE(preview->inputs().party.has_value());
    EXPECT_EQ(preview->inputs().orderId, QStringLiteral("tt-1"));
    // Counted once the preview is open, so a party lookup made while opening it would show up
    // here.
    EXPECT_EQ(count("GET /v2/party/"), 0);
}
