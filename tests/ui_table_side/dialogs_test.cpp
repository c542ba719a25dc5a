/*
 * Drives the tablet's ordering dialogs and small widgets: the passcode gate in front of a table
 * move or guest change, the guest count picker, the open price input, item tags, the pulsing zoom
 * and the table picker. Most tests open the tablet, put a dialog or route on its window, click
 * widgets by object name and then read the route, the top overlay or the dialog's result. The
 * ordering mode and staff member live in a shared setting that opening the tablet can change, so
 * tests that depend on the staff member set it again afterwards. Timed widgets follow a clock that
 * the tests advance by hand, which lets them check exact milliseconds.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>

#include "providers/taking_order.h"
#include "table_side_fixture.h"
#include "ui/general/tablet_order/pages/tables_thumbnail_page/tables_thumbnail_page.h"
#include "ui/general/tablet_order/widgets/emenu/item_badges.h"
#include "ui/general/tablet_order/widgets/emenu/table_dialogs.h"
#include "ui/general/tablet_order/widgets/tablet_order_routes.h"
#include "ui/kit/theme.h"

using namespace tablettest;

namespace {

// One tap in the table dialog and where it must lead. The expected value is a route path, or one
// of two words that are no paths: "picker" for the table picker and "guests" for the guest count
// dialog.
struct GateCase {
    const char* name;
    const char* mode;
    bool protection;
    int staffId;
    const char* button;
    const char* expected;  // the route after the tap; "" when nothing opens
};

// Staff member 1 has the permission and 3 does not. The rows show what outranks it: with
// protection on, or in table-side mode, even member 1 is asked for a passcode, and in the
// self-order and digital menu modes the tap leads nowhere.
const GateCase kGates[] = {
    {"staffWithPermissionSwitchesAtOnce", "staffOrder", false, 1, "TableParamDialogSwitchTable", "picker"},
    {"protectionAsksForAPasscode", "staffOrder", true, 1, "TableParamDialogSwitchTable", "/password"},
    {"staffWithoutPermissionAsks", "staffOrder", false, 3, "TableParamDialogSwitchTable", "/password"},
    {"tableSideAlwaysAsks", "useTableSide", false, 1, "TableParamDialogSwitchTable", "/password"},
    {"selfOrderDoesNothing", "selfOrder", false, 1, "TableParamDialogSwitchTable", ""},
    {"digitalMenuDoesNothing", "digitalMenu", false, 1, "TableParamDialogUpdateGuest", ""},
    {"guestsWithPermissionOpenAtOnce", "staffOrder", false, 1, "TableParamDialogUpdateGuest", "guests"},
    {"guestsWithProtectionAsk", "staffOrder", true, 1, "TableParamDialogUpdateGuest", "/password"},
};

class TableParamGate : public TableSideTest, public ::testing::WithParamInterface<GateCase> {};

TEST_P(TableParamGate, AsksForAPasscodeUnlessTheStaffMemberMay)
{
    const GateCase& c = GetParam();
    setMode(QString::fromLatin1(c.mode), [&](TabletOrderSetting& s) {
        s.passwordProtection = c.protection;
        s.staffId = c.staffId;
    });
    openTablet();
    // The home page chose the staff member; the case's one is put back.
    setMode(QString::fromLatin1(c.mode), [&](TabletOrderSetting& s) {
        s.passwordProtection = c.protection;
        s.staffId = c.staffId;
    });
    // The menu lies under the dialog, so the cases where nothing may happen have a known route to
    // compare with.
    window->router().push(QStringLiteral("/em-v1-menu"));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/em-v1-menu")));
    window->overlays().open(new TableParamDialog(window->context(), window->context()));
    ASSERT_NE(waitForOverlay(QStringLiteral("TableParamDialog")), nullptr);
    ASSERT_TRUE(click(QLatin1String(c.button)));
    const QString expected = QLatin1String(c.expected);
    if (expected == QLatin1String("picker")) {
        ASSERT_TRUE(testutil::waitUntil(
            [&] { return window->router().current()->name == QLatin1String("TablesThumbnailRoute"); }));
    } else if (expected == QLatin1String("guests")) {
        ASSERT_NE(waitForOverlay(QStringLiteral("UpdateNumOfGuest")), nullptr);
    } else if (!expected.isEmpty()) {
        ASSERT_TRUE(waitForRoute(expected));
    } else {
        // Gives a late route change or overlay time to appear. Without it the checks could pass
        // before the tap had any effect.
        settle();
        EXPECT_EQ(currentPath(), QStringLiteral("/em-v1-menu"));
        EXPECT_EQ(window->overlays().top()->objectName(), QStringLiteral("TableParamDialog"));
    }
}

// The case name becomes part of the test's name, so it must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Modes, TableParamGate, ::testing::ValuesIn(kGates),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TableSideTest, APasscodeTwoStaffShareIsRefusedAndCleared)
{
    setMode(QStringLiteral("useTableSide"));
    openTablet();
    window->router().push(QStringLiteral("/em-v1-menu"));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/em-v1-menu")));
    window->overlays().open(new TableParamDialog(window->context(), window->context()));
    ASSERT_TRUE(click(QStringLiteral("TableParamDialogUpdateGuest")));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/password")));
    for (const QChar d : QStringLiteral("4444")) ASSERT_TRUE(click(QStringLiteral("PasscodePageButton-") + d));
    ASSERT_TRUE(click(QStringLiteral("PasscodePageButton-enter")));
    EXPECT_TRUE(waitForToast(Translator::tr(QStringLiteral("noPermission"))));
    // The refusal has to empty the entry, because the next code is typed straight into it: with
    // "4444" left there, the entry would read "44441111".
    EXPECT_EQ(waitFor<QLineEdit>(QStringLiteral("PasscodePageEntry"))->text(), QString());
    EXPECT_EQ(currentPath(), QStringLiteral("/password"));
    // One holder with the permission: back to the menu and the guest dialog.
    for (const QChar d : QStringLiteral("1111")) ASSERT_TRUE(click(QStringLiteral("PasscodePageButton-") + d));
    ASSERT_TRUE(click(QStringLiteral("PasscodePageButton-enter")));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/em-v1-menu")));
    ASSERT_NE(waitForOverlay(QStringLiteral("UpdateNumOfGuest")), nullptr);
}

TEST_F(TableSideTest, ARefusedTableMoveKeepsTheTableSetting)
{
    setMode(QStringLiteral("staffOrder"), [](TabletOrderSetting& s) { s.staffId = 1; });
    openTablet();
    // Opening the tablet may have chosen another staff member, and one without the permission
    // would get the passcode page instead of the picker.
    setMode(QStringLiteral("staffOrder"), [](TabletOrderSetting& s) { s.staffId = 1; });
    window->router().push(QStringLiteral("/em-v1-menu"));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/em-v1-menu")));
    window->overlays().open(new TableParamDialog(window->context(), window->context()));
    ASSERT_TRUE(click(QStringLiteral("TableParamDialogSwitchTable")));
    ASSERT_TRUE(
        testutil::waitUntil([&] { return window->router().current()->name == QLatin1String("TablesThumbnailRoute"); }));
    screenshot(QStringLiteral("table_side_picker"));
    ASSERT_TRUE(click(QStringLiteral("TablesThumbnailPageTable-14")));
    // No order is held, so the move changes nothing: the setting keeps no new table.
    ASSERT_TRUE(waitForRoute(QStringLiteral("/em-v1-menu")));
    // The table setting is read only after pending work has run, so a write that arrives after the
    // return to the menu is caught too.
    settle();
    EXPECT_EQ(window->container().read(tabletOrderModeProvider).selectedTableSection, nullptr);
    EXPECT_EQ(window->overlays().top(), nullptr);
}

TEST_F(TableSideTest, TheGuestPickerOffersOneToFourteen)
{
    openTablet();
    auto* dialog = new UpdateNumOfGuest(window->context());
    auto shown = show(dialog);
    ASSERT_NE(waitForOverlay(QStringLiteral("UpdateNumOfGuest")), nullptr);
    auto* confirm = waitFor<QAbstractButton>(QStringLiteral("TabletOrderGuestInputConfirm"));
    ASSERT_NE(confirm, nullptr);
    // There is no preset count, so nothing can be confirmed before a number is picked.
    EXPECT_FALSE(confirm->isEnabled());
    // The "12plus" button does two things at once: it takes 12 as the count and opens the list of
    // larger numbers. A pick from the list replaces the 12 and closes the list.
    ASSERT_TRUE(click(QStringLiteral("TabletOrderGuestInput-12plus")));
    EXPECT_EQ(dialog->input()->count(), 12);
    EXPECT_TRUE(dialog->input()->listOpen());
    ASSERT_TRUE(click(QStringLiteral("TabletOrderGuestInputList-14")));
    EXPECT_EQ(dialog->input()->count(), 14);
    EXPECT_FALSE(dialog->input()->listOpen());
    ASSERT_TRUE(click(QStringLiteral("TabletOrderGuestInputConfirm")));
    ASSERT_TRUE(testutil::waitUntil([&] { return shown->closed; }));
    ASSERT_TRUE(shown->result);
    EXPECT_EQ(shown->result->toInt(), 14);

    auto* again = new UpdateNumOfGuest(window->context());
    auto closed = show(again);
    ASSERT_TRUE(click(QStringLiteral("TabletOrderGuestInput-3")));
    EXPECT_EQ(again->input()->count(), 3);
    ASSERT_TRUE(click(QStringLiteral("UpdateNumOfGuestClose")));
    ASSERT_TRUE(testutil::waitUntil([&] { return closed->closed; }));
    // Closing the dialog drops the 3 that was picked. The caller gets no result at all, which it
    // can tell apart from a confirmed number.
    EXPECT_FALSE(closed->result);
}

struct PriceCase {
    const char* text;
    double price;
};

TEST_F(TableSideTest, OpenFoodReadsThePriceAndPassesTheName)
{
    // The whole text must be a number: "7.2x" gives 0, not 7.2, while blanks around the number are
    // accepted. 1e400 is beyond the range of a double and gives 0 rather than infinity.
    for (const PriceCase c : {PriceCase{"12.50", 12.5}, {"abc", 0}, {"", 0}, {" 3 ", 3}, {"1e400", 0}, {"7.2x", 0}})
        EXPECT_DOUBLE_EQ(OpenFoodInput::parsePrice(QLatin1String(c.text)), c.price) << c.text;
    openTablet();
    MenuItem unknown;
    unknown.id = 999999;
    // Neither start value can be a right answer, so a callback that never runs fails the checks at
    // the end.
    QString gotName = QStringLiteral("unset");
    double gotPrice = -1;
    auto* input = new OpenFoodInput(window->context(), unknown, [&](const QString& n, double p) {
        gotName = n;
        gotPrice = p;
    });
    auto shown = show(input);
    EXPECT_EQ(input->title(), QStringLiteral("Not found Item"));
    EXPECT_EQ(input->priceField()->text(), QStringLiteral("0.00"));
    input->nameField()->clear();
    input->priceField()->setText(QStringLiteral("9.75"));
    ASSERT_TRUE(click(QStringLiteral("OpenFoodInputConfirm")));
    ASSERT_TRUE(testutil::waitUntil([&] { return shown->closed; }));
    // A cleared name is passed on as empty and is not replaced by the title.
    EXPECT_EQ(gotName, QString());
    EXPECT_DOUBLE_EQ(gotPrice, 9.75);
}

TEST_F(TableSideTest, TagsShowTheirLabelForThreeSeconds)
{
    openTablet();
    QWidget* page = window->router().currentPage();
    auto* peanut = new PeanutTag(std::nullopt, page);
    auto* vegan = new VeganTag(QColor(0, 128, 0), page);
    auto* feature = new FeatureTag(page);
    // The tags are 24 pixels wide and 40 apart, so they do not overlap and the click below reaches
    // the peanut tag alone.
    peanut->move(100, 100);
    vegan->move(140, 100);
    feature->move(180, 100);
    for (ItemTag* t : {static_cast<ItemTag*>(peanut), static_cast<ItemTag*>(vegan), static_cast<ItemTag*>(feature)})
        t->show();
    EXPECT_EQ(peanut->size(), QSize(24, 24));
    EXPECT_FALSE(peanut->tint());
    EXPECT_EQ(peanut->asset(), QStringLiteral("images/tags/with_peanut_tag.png"));
    EXPECT_EQ(peanut->labelKey(), QStringLiteral("tags.withPeanut"));
    EXPECT_TRUE(vegan->tint());
    QTest::mouseClick(peanut, Qt::LeftButton);
    EXPECT_TRUE(peanut->tooltipShown());
    // Tests both sides of the limit: the label is still there after 2999 ms and gone at 3000.
    clock->advance(2999);
    EXPECT_TRUE(peanut->tooltipShown());
    clock->advance(1);
    EXPECT_FALSE(peanut->tooltipShown());
}

TEST_F(TableSideTest, PulseZoomRunsOutAndBackWithoutDelays)
{
    EXPECT_DOUBLE_EQ(PulseZoom::scaleAt(0, 1.3), 1.0);
    EXPECT_NEAR(PulseZoom::scaleAt(0.5, 1.3), 1.15, 1e-6);
    EXPECT_DOUBLE_EQ(PulseZoom::scaleAt(1, 1.3), 1.3);
    openTablet();
    auto* child = new QLabel(QStringLiteral("★"));
    // The 2000 ms are for one direction. After 1008 + 1000 ms the scale is close to its peak of
    // 1.3, and 2000 ms later it is back near 1.0; the tolerances cover the 8 ms beyond each turn.
    auto* pulse = new PulseZoom(child, 2000, 0, 0, 1.3, window->router().currentPage());
    pulse->setGeometry(10, 10, 80, 80);
    pulse->show();
    settle();
    EXPECT_TRUE(pulse->running());
    clock->advance(1008);
    EXPECT_GT(pulse->scale(), 1.1);
    clock->advance(1000);
    settle();
    EXPECT_NEAR(pulse->scale(), 1.3, 0.02);
    clock->advance(2000);
    settle();
    EXPECT_NEAR(pulse->scale(), 1.0, 0.05);
    // A hidden widget must stop its animation, or it would keep running with nothing to show.
    pulse->hide();
    EXPECT_FALSE(pulse->running());
}

TEST(TablesThumbnailScale, ShrinksTallSectionsAndGrowsShortOnes)
{
    // The factor is 1 - (height - room) / room: 1500 in a room of 1000 gives 0.5, and 500 gives
    // 1.5. A height of 2500 would give -0.5, so the lower limit applies.
    EXPECT_DOUBLE_EQ(TablesThumbnailView::shrinkFactor(1000, 1000), 1.0);
    EXPECT_DOUBLE_EQ(TablesThumbnailView::shrinkFactor(1500, 1000), 0.5);
    EXPECT_DOUBLE_EQ(TablesThumbnailView::shrinkFactor(500, 1000), 1.5);
    EXPECT_DOUBLE_EQ(TablesThumbnailView::shrinkFactor(2500, 1000), TablesThumbnailView::kMinFactor);
    EXPECT_EQ(TablesThumbnailView::shapeImage(9), QStringLiteral("floorPlan/empty.png"));
    EXPECT_EQ(TablesThumbnailView::shapeImage(3), QStringLiteral("floorPlan/table3.png"));
    EXPECT_EQ(TablesThumbnailView::shapeImage(std::nullopt), QStringLiteral("floorPlan/empty.png"));
    EXPECT_TRUE(TablesThumbnailView::isPlainShape(9));
    EXPECT_FALSE(TablesThumbnailView::isPlainShape(17));
}

TEST_F(TableSideTest, ThePickerShowsDineInSectionsInLiveColoursAndLoadsOnEveryTab)
{
    route("GET /api/floor/s1",
          json(QJsonObject{{"tableList", QJsonArray{QJsonObject{{"id", "t1"}, {"tableStatus", "sent"}},
                                                    QJsonObject{{"id", "t2"}, {"tableStatus", "available"}},
                                                    QJsonObject{{"id", "t4"}, {"tableStatus", "paid"}}}}}));
    route("GET /api/floor/s2", json(QJsonObject{{"tableList", QJsonArray{}}}));
    openTablet();
    // The current table is matched by its id alone; no name or status is set on it.
    auto current = std::make_shared<FloorSectionTable>();
    current->id = QStringLiteral("t4");
    QStringList picked;
    window->router().push(TablesThumbnailRoute(
        current, [&](const FloorSectionTable& t) { picked << t.name.value_or(QString()); }, [] {}));
    auto* page = qobject_cast<TablesThumbnailPage*>(window->router().currentPage());
    ASSERT_NE(page, nullptr);
    TablesThumbnailView* view = page->view();
    EXPECT_EQ(view->sections().size(), 2);  // the bar section has no tab
    // The statuses come from the server, so the colours can be checked only after the first load
    // has finished.
    ASSERT_TRUE(testutil::waitUntil([&] { return view->loadsDone() == 1; }));
    auto tableNamed = [&](const QString& name) {
        for (auto* t : view->sectionView()->tables())
            if (t->table().name == name) return t;
        return static_cast<TablesThumbnailPageTable*>(nullptr);
    };
    const AppTheme& theme = currentTheme();
    // Comparing rgb() leaves the alpha value out.
    EXPECT_EQ(tableNamed(QStringLiteral("12"))->fill().rgb(), QColor::fromRgb(0xFF6B00).rgb());
    EXPECT_EQ(tableNamed(QStringLiteral("14"))->fill(), theme.primary);
    EXPECT_EQ(tableNamed(QStringLiteral("A4"))->fill(), theme.primaryDark);  // current, whatever its status
    EXPECT_EQ(tableNamed(QStringLiteral("A3"))->fill(), theme.primary);      // no status
    EXPECT_DOUBLE_EQ(view->sectionView()->factor(), 1.0);
    ASSERT_TRUE(click(QStringLiteral("TablesThumbnailPageTable-12")));
    EXPECT_EQ(picked, QStringList{QStringLiteral("12")});
    view->selectSection(1);
    ASSERT_TRUE(testutil::waitUntil([&] { return view->loadsDone() == 2; }));
    // The excess height is 2049 - 1366 = 683, half the room of 1366, so the factor is 0.5.
    EXPECT_NEAR(view->sectionView()->factor(), 1.0 - (2049.0 - 1366.0) / 1366.0, 1e-9);
    // Choosing the tab that is already open must load again. The third load and the second request
    // to s2 show that the earlier answer is not reused.
    view->selectSection(1);
    ASSERT_TRUE(testutil::waitUntil([&] { return view->loadsDone() == 3; }));
    EXPECT_EQ(requestsTo("GET /api/floor/s2"), 2);
}

}  // namespace
