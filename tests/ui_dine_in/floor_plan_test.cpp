// The floor plan drawn to scale: geometry, tiles and their lines, decorations, the section chooser
// and the reloads of the dine-in page.

#include <QAccessible>
#include <QLabel>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QScopeGuard>

#include "providers/udp_event_manager.h"
#include "support/event_frame_encoder.h"
#include "support/manual_event_clock.h"
#include "ui/general/landscape_pos/pages/dine_in_page/floor_plan/floor_plan_page.h"
#include "ui/general/landscape_pos/widgets/dine_in_floor_state.h"
#include "ui/general/landscape_pos/widgets/floor_table.h"
#include "ui/shared_widgets/floor_objects.h"
#include "ui_dine_in/dine_in_fixture.h"
#include "utils/math_utils.h"

using namespace dineintest;

namespace {

FloorSection sectionOf(double w, double h)
{
    FloorSection s;
    s.width = w;
    s.height = h;
    return s;
}

// Goes through text and the real parser, so missing keys become absent values just as they do for
// store data.
FloorSectionTable tableOf(QJsonObject json)
{
    return FloorSectionTable::fromJson(parse(compact(json)));
}

}  // namespace

TEST(FloorGeometry, ScaleAndGridFollowTheScreen)
{
    // The canvas gets the window height less 390 pixels.
    EXPECT_DOUBLE_EQ(floorplan::canvasHeight(1536), 1146);
    // The section is wider than tall, so the width decides: 2048 / 1000 = 2.048. The height's
    // factor, 1146 / 500 = 2.292, is not used.
    const double scale = floorplan::floorScale(sectionOf(1000, 500), 2048, 1146);
    EXPECT_DOUBLE_EQ(scale, 2.048);
    EXPECT_NEAR(floorplan::gridStep(scale), 21.504, 1e-9);
    // A section taller than wide takes the height's factor.
    EXPECT_NEAR(floorplan::floorScale(sectionOf(500, 1000), 2048, 1146), 1.146, 1e-12);
    struct Case {
        double v;
        long long steps;
    };
    // Halves go away from zero, also where the product lands just under the half.
    for (const Case c :
         {Case{100, 10}, Case{5.25, 1}, Case{5.24, 0}, Case{-5.25, -1}, Case{15.75, 2}, Case{0, 0}, Case{10.5, 1}}) {
        // One step is 10.5 units, so 100 is 9.52 steps and gives 10, 5.25 is exactly half a step
        // and gives 1, and 5.24 falls just short and gives 0.
        EXPECT_EQ(floorplan::gridSteps(c.v, scale), c.steps) << c.v;
        EXPECT_NEAR(floorplan::snapped(c.v, scale), c.steps * 21.504, 1e-9) << c.v;
    }
    EXPECT_NEAR(floorplan::snapped(100, scale), 215.04, 1e-9);
    // Other scales: the product v x scale / g is v / 10.5 only up to rounding.
    for (double s : {0.3, 1.1, 1.7, 2.9}) EXPECT_EQ(floorplan::gridSteps(5.25, s), 1) << s;
}

TEST(FloorTiles, LinesFollowStatusAndOptions)
{
    // Every option on, against a setting with none and one with two, to show that the options
    // decide which lines follow the name.
    FloorPlanSetting all{true, true, true, true, true};
    FloorPlanSetting none;
    FloorPlanSetting durationAndWaiter;
    durationAndWaiter.duration = true;
    durationAndWaiter.waiter = true;
    // The expected text comes from the same formatter, so the case does not depend on how money is
    // written.
    const QString money = MathUtils::currencyFormat(42.5);
    struct Case {
        const char* what;
        QJsonObject table;
        FloorPlanSetting setting;
        QStringList lines;
    };
    // The customer's name, if there is one, comes first, then the table name with the guest count
    // in brackets when it is above zero. Option lines follow for occupied tables only. A missing
    // value leaves an empty line instead of closing the gap, so the lines below keep their places.
    // Durations are minutes: 75 reads "1:15" and 7 reads "0:07".
    const QList<Case> cases{
        {"free table: name only",
         tableJson("T1", 0, 0, 1, 1, "available", {{"guests", 0}, {"duration", 75}}),
         all,
         {"T1"}},
        {"free table with a customer",
         tableJson("T1", 0, 0, 1, 1, "available", {{"customerName", "Lee"}, {"guests", 4}}),
         all,
         {"Lee", "T1 (4)"}},
        {"seated, no options", tableJson("T2", 0, 0, 1, 1, "seated", {{"guests", 4}}), none, {"T2 (4)"}},
        {"sent, two options in their order",
         tableJson("T3", 0, 0, 1, 1, "sent", {{"duration", 75}, {"server", "Ann"}}),
         durationAndWaiter,
         {"T3", "1:15", "Ann"}},
        {"sent, every option, missing values",
         tableJson("T4", 0, 0, 1, 1, "sent", {{"orderNumber", "105"}, {"orderTotal", 42.5}}),
         all,
         {"T4", "", "105", "", "", money}},
        {"duration under an hour pads its minutes",
         tableJson("T5", 0, 0, 1, 1, "check", {{"duration", 7}}),
         durationAndWaiter,
         {"T5", "0:07", ""}},
    };
    for (const Case& c : cases) EXPECT_EQ(FloorTable::lines(tableOf(c.table), c.setting), c.lines) << c.what;
}

TEST(FloorTiles, StatusColoursTextAndBadge)
{
    struct Case {
        const char* status;
        std::optional<QColor> fill;
        bool black;
    };
    // Free tables and those with an empty status have no fill of their own. Black text goes with
    // the bright yellow of a seated table; the other cases here do not use it.
    for (const Case& c : {Case{"seated", QColor(0xFF, 0xE6, 0x00), true}, Case{"sent", QColor(0xFF, 0x6B, 0x00), false},
                          Case{"check", QColor(0x18, 0x95, 0xE7), false}, Case{"paid", QColor(0x56, 0xD0, 0x2B), false},
                          Case{"share", QColor(0x74, 0x2B, 0xD0), false}, Case{"available", std::nullopt, false},
                          Case{"", std::nullopt, false}}) {
        const FloorSectionTable t = tableOf(tableJson("T", 0, 0, 1, 1, c.status));
        EXPECT_EQ(FloorTable::fillFor(t), c.fill) << c.status;
        EXPECT_EQ(FloorTable::blackText(t), c.black) << c.status;
    }
    // The badge needs both the seated status and the QR order: the same order on a sent table
    // shows nothing.
    EXPECT_TRUE(FloorTable::showsQrBadge(tableOf(tableJson("T", 0, 0, 1, 1, "seated", {{"hasQROrder", true}}))));
    EXPECT_FALSE(FloorTable::showsQrBadge(tableOf(tableJson("T", 0, 0, 1, 1, "sent", {{"hasQROrder", true}}))));
    EXPECT_FALSE(FloorTable::showsQrBadge(tableOf(tableJson("T", 0, 0, 1, 1, "seated"))));
}

namespace {
// What Qt tells a reader of a button of its own.
class PlainButton : public QAbstractButton {
public:
    using QAbstractButton::QAbstractButton;

protected:
    // QAbstractButton leaves painting purely virtual, so an override is required. It can be empty
    // because only the accessible interface is compared.
    void paintEvent(QPaintEvent*) override {}
};
}  // namespace

TEST(FloorTiles, AReaderIsToldOfATableAsOfAnyButtonAndCanPressIt)
{
    QWidget floor;
    floor.resize(200, 100);
    auto* canvas = new FloorCanvas(std::nullopt, &floor);
    canvas->resize(floor.size());
    int pressed = 0;
    // The scale is 1, so section units and pixels are the same here. The canvas is the table's
    // parent and deletes it.
    auto* table = new FloorTable(
        std::make_shared<FloorSectionTable>(tableOf(tableJson("T1", 0, 0, 42, 42, "sent"))), 1, FloorPlanSetting{},
        [&](const FloorSectionTable&) { ++pressed; }, canvas);
    auto* plain = new PlainButton(&floor);
    // A table does not take keyboard focus, so the plain button must not either, or the focusable
    // states would differ.
    plain->setFocusPolicy(Qt::NoFocus);
    // The same place on the screen, so that the two reported rectangles can be compared as well.
    plain->setGeometry(table->geometry());
    floor.show();
    // Qt caches and owns these interfaces, so the test does not delete them.
    QAccessibleInterface* told = QAccessible::queryAccessibleInterface(table);
    QAccessibleInterface* own = QAccessible::queryAccessibleInterface(plain);
    ASSERT_NE(told, nullptr);
    ASSERT_NE(own, nullptr);
    // The table is a child of its floor's interface.
    QAccessibleInterface* floorTold = QAccessible::queryAccessibleInterface(canvas);
    ASSERT_NE(floorTold, nullptr);
    // The link is checked in both directions, from table to floor and from floor to table, since a
    // screen reader may walk the tree either way.
    EXPECT_EQ(told->parent(), floorTold);
    ASSERT_EQ(floorTold->childCount(), 1);
    EXPECT_EQ(floorTold->child(0), told);
    EXPECT_EQ(floorTold->indexOfChild(told), 0);
    // The rectangle is in screen coordinates, which is also what childAt expects.
    const QPoint middle = told->rect().center();
    EXPECT_EQ(floorTold->childAt(middle.x(), middle.y()), told);
    // Asks both buttons the same questions. The plain one is the reference, so no expected role,
    // name or action list is spelled out here.
    const auto same = [&](const char* when) {
        EXPECT_EQ(told->role(), own->role()) << when;
        EXPECT_EQ(told->text(QAccessible::Name), own->text(QAccessible::Name)) << when;
        const QAccessible::State a = told->state(), b = own->state();
        EXPECT_EQ(a.disabled, b.disabled) << when;
        EXPECT_EQ(a.pressed, b.pressed) << when;
        EXPECT_EQ(a.invisible, b.invisible) << when;
        EXPECT_EQ(a.focusable, b.focusable) << when;
        EXPECT_EQ(told->actionInterface()->actionNames(), own->actionInterface()->actionNames()) << when;
        EXPECT_EQ(told->rect(), own->rect()) << when;
    };
    same("shown");
    table->setDown(true);
    plain->setDown(true);
    same("held down");
    table->setDown(false);
    plain->setDown(false);
    table->setAccessibleName(QStringLiteral("Table T1"));
    plain->setAccessibleName(QStringLiteral("Table T1"));
    same("named");
    table->setEnabled(false);
    plain->setEnabled(false);
    same("disabled");
    // Pressed while disabled, which must do nothing. The count of exactly 1 at the end would be 2
    // if this had gone through.
    told->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    table->setEnabled(true);
    plain->setEnabled(true);
    same("enabled again");
    // Only an enabled table is pressed, and pressing it taps it.
    told->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    // The press may be delivered later from the event loop, so the count is waited for rather than
    // read at once.
    ASSERT_TRUE(testutil::waitUntil([&] { return pressed > 0; }));
    EXPECT_EQ(pressed, 1);
}

TEST(FloorTiles, TheFloorTapsTheTopmostTableUnderAPressAndReleaseOverIt)
{
    // T2 lies over T1's lower right corner; T3 is disabled.
    FloorCanvas canvas(QColor(Qt::white));
    // At scale 1 T1 covers 0 to 42, T2 covers 21 to 63 and T3 starts at 105, so each point in the
    // cases can be placed by hand.
    canvas.resize(200, 100);
    QStringList taps;
    const auto tapped = [&](const FloorSectionTable& t) { taps << t.name.value_or(QString()); };
    for (const QJsonObject& t :
         {tableJson("T1", 0, 0, 42, 42), tableJson("T2", 21, 21, 42, 42), tableJson("T3", 105, 0, 42, 42)})
        new FloorTable(std::make_shared<FloorSectionTable>(tableOf(t)), 1, FloorPlanSetting{}, tapped, &canvas);
    // Disabled after creation; the canvas has to respect this itself, because it receives the
    // mouse events.
    FloorTable::named(&canvas, QStringLiteral("TableButton_T3"))->setEnabled(false);
    canvas.show();
    // Events are sent to the canvas and not to a tile: the floor finds the table under the pointer
    // and decides on the tap.
    const auto send = [&](QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held) {
        QMouseEvent event(type, QPointF(at), canvas.mapToGlobal(QPointF(at)), button, held, Qt::NoModifier);
        QCoreApplication::sendEvent(&canvas, &event);
    };
    struct Case {
        const char* what;
        QPoint press;
        QList<QPoint> moves;
        QPoint release;
        Qt::MouseButton button;
        QStringList taps;
    };
    // A tap needs the left button and the same table under both the press and the release. The
    // point 10, 10 is T1 alone, 50, 50 is T2 alone, 80, 80 is bare floor, and 30, 30 lies in both,
    // where the later T2 wins. What happens between press and release does not matter if the
    // pointer comes back.
    const Case cases[] = {
        {"on one table", {10, 10}, {}, {12, 12}, Qt::LeftButton, {"T1"}},
        {"where two overlap: the one on top", {30, 30}, {}, {30, 30}, Qt::LeftButton, {"T2"}},
        {"released off every table", {10, 10}, {{80, 80}}, {80, 80}, Qt::LeftButton, {}},
        {"released on another table", {10, 10}, {{50, 50}}, {50, 50}, Qt::LeftButton, {}},
        {"out and back before the release", {10, 10}, {{80, 80}, {12, 12}}, {12, 12}, Qt::LeftButton, {"T1"}},
        {"pressed off the tables, released on one", {80, 80}, {{10, 10}}, {10, 10}, Qt::LeftButton, {}},
        {"a disabled table", {110, 10}, {}, {110, 10}, Qt::LeftButton, {}},
        {"another button", {10, 10}, {}, {10, 10}, Qt::RightButton, {}},
    };
    for (const Case& c : cases) {
        taps.clear();
        // Qt reports the buttons held after the event, so the press lists its button as held and
        // the release lists none.
        send(QEvent::MouseButtonPress, c.press, c.button, c.button);
        for (const QPoint& at : c.moves) send(QEvent::MouseMove, at, Qt::NoButton, c.button);
        send(QEvent::MouseButtonRelease, c.release, c.button, Qt::NoButton);
        EXPECT_EQ(taps, c.taps) << c.what;
        // Whatever the outcome, no table may remain drawn as pressed once the button is up.
        for (FloorTable* t : canvas.tables())
            EXPECT_FALSE(t->isDown()) << c.what << " " << t->objectName().toStdString();
    }
    // A press holds its table down while over it only.
    auto* t1 = FloorTable::named(&canvas, QStringLiteral("TableButton_T1"));
    send(QEvent::MouseButtonPress, {10, 10}, Qt::LeftButton, Qt::LeftButton);
    EXPECT_TRUE(t1->isDown());
    send(QEvent::MouseMove, {80, 80}, Qt::NoButton, Qt::LeftButton);
    EXPECT_FALSE(t1->isDown());
    // Ends the press off the tables so the canvas is left without one in progress. The lookups
    // below then confirm the hit test itself: null for bare floor, the upper table where two
    // overlap.
    send(QEvent::MouseButtonRelease, {80, 80}, Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(canvas.tableAt({80, 80}), nullptr);
    EXPECT_EQ(canvas.tableAt({30, 30})->objectName(), QStringLiteral("TableButton_T2"));
}

TEST(FloorObjects, PicturesAndColourBoxes)
{
    struct Case {
        std::optional<int> kind;
        const char* asset;
    };
    // Kinds in a gap, out of range, negative or absent fall back to the empty picture, so a lookup
    // gives a name for any input.
    for (const Case& c :
         {Case{1, "floorPlan/table1.png"}, Case{5, "floorPlan/table5.png"}, Case{7, "floorPlan/chair1.png"},
          Case{12, "floorPlan/door3.png"}, Case{13, "floorPlan/bar1.png"}, Case{18, "floorPlan/decor2.png"},
          Case{6, "floorPlan/empty.png"}, Case{19, "floorPlan/empty.png"}, Case{-3, "floorPlan/empty.png"},
          Case{std::nullopt, "floorPlan/empty.png"}})
        EXPECT_EQ(floorobjects::assetName(c.kind), c.asset) << c.kind.value_or(-99);
    // The colour boxes do not simply complement the pictures: 12 has a picture and is a colour box
    // too, while 0 has neither.
    for (int k : {6, 9, 12, 16, 19}) EXPECT_TRUE(floorobjects::isColourBox(k)) << k;
    for (int k : {0, 1, 7, 13, 17}) EXPECT_FALSE(floorobjects::isColourBox(k)) << k;
}

TEST_F(DineInTest, ShowsTheConfiguredSectionThenTheLiveOneToScale)
{
    // The live section has no T3 while the configured one does, so the disappearance of T3 marks
    // the moment the live answer takes over.
    live["s1"] = sectionJson(
        "s1", "Main", "dinein",
        {tableJson("T1", 100, 5.25, 63, 63, "seated", {{"guests", 4}, {"hasQROrder", true}}),
         tableJson("T2", 105, 0, 63, 63, "sent")},
        {QJsonObject{
            {"sectionObjectId", 12}, {"x", 300}, {"y", 300}, {"width", 42}, {"height", 42}, {"color", "#336699"}}});
    // Holds the answer back for 300 ms, long enough to see the configured floor first.
    sectionDelays["s1"] = {300};
    openFloor("dinein");
    // One dine-in section: no chooser.
    EXPECT_EQ(find(QStringLiteral("FloorSectionChooser")), nullptr);
    auto* t3 = waitForTable(QStringLiteral("TableButton_T3"));
    ASSERT_NE(t3, nullptr) << "the configured section first";
    ASSERT_TRUE(testutil::waitUntil([&] { return findTable(QStringLiteral("TableButton_T3")) == nullptr; }));
    auto* t1 = waitForTable(QStringLiteral("TableButton_T1"));
    ASSERT_NE(t1, nullptr);
    const double g = 21.504;
    // 100 units are 9.52 steps and snap to 10, and 5.25 is half a step and snaps to 1. The width
    // of 63 is exactly 6 steps.
    EXPECT_NEAR(t1->drawnRect().x(), 10 * g, 1e-6);
    EXPECT_NEAR(t1->drawnRect().y(), 1 * g, 1e-6);
    EXPECT_NEAR(t1->drawnRect().width(), 6 * g, 1e-6);
    EXPECT_TRUE(t1->hasBadge());
    EXPECT_FALSE(waitForTable(QStringLiteral("TableButton_T2"))->hasBadge());
    auto* canvas = page->floorPlan()->canvas();
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->width(), 2048);
    // The canvas takes the full 1146 pixels although the section itself needs only 500 x 2.048 =
    // 1024.
    EXPECT_EQ(canvas->height(), 1146);
    EXPECT_EQ(canvas->findChildren<FloorDecoration*>().size(), 1);
    // Opening the page fetches the section once; showing the configured floor first must not add a
    // second request.
    EXPECT_EQ(count("GET /api/floor/s1"), 1);
}

TEST_F(DineInTest, DisplayOptionsRedrawEveryTileAtOnce)
{
    QJsonArray tables{
        tableJson("T1", 21, 21, 84, 84, "sent", {{"server", "Ann"}, {"duration", 75}, {"guests", 2}}),
        tableJson("T2", 147, 21, 84, 84, "seated",
                  {{"server", "Bob"}, {"duration", 12}, {"guests", 4}, {"hasQROrder", true}}),
        tableJson("T3", 273, 21, 84, 84, "check", {{"server", "Ann"}, {"duration", 95}, {"customerName", "Lee"}}),
        tableJson("T4", 399, 21, 84, 84, "paid", {{"server", "Kim"}, {"duration", 130}}),
        tableJson("T5", 21, 168, 84, 84, "available"),
        tableJson("T6", 147, 168, 84, 84, "share", {{"server", "Bob"}, {"duration", 40}}),
        tableJson("T7", 273, 168, 168, 84, "reserved")};
    QJsonArray decorations{
        QJsonObject{
            {"sectionObjectId", 12}, {"x", 0}, {"y", 320}, {"width", 520}, {"height", 10.5}, {"color", "#8D6E63"}},
        QJsonObject{{"sectionObjectId", 17}, {"x", 600}, {"y", 21}, {"width", 63}, {"height", 63}}};
    live["s1"] = sectionJson("s1", "Main", "dinein", tables, decorations);
    openFloor("dinein");
    // Waits for the status and not just the tile, because the configured section also has a T1,
    // which is free.
    ASSERT_TRUE(testutil::waitUntil([&] {
        auto* t = findTable(QStringLiteral("TableButton_T1"));
        return t && t->table().tableStatus == QStringLiteral("sent");
    }));
    FloorPlanSetting options;
    options.waiter = true;
    options.duration = true;
    // Set on the provider while the floor is already open, so the tiles have to follow without a
    // reload.
    window->container().set(tableStatusSettingProvider, std::optional<FloorPlanSetting>(options));
    // With two options on, an occupied table has its name and two option lines, even T7, which has
    // neither value. T3 has a customer's name and so a fourth line. A free table stays at one.
    for (FloorTable* tile : page->floorPlan()->tiles())
        EXPECT_EQ(
            FloorTable::lines(tile->table(), options).size(),
            tile->table().tableStatus == QStringLiteral("available") ? 1 : 4 - (tile->table().customerName ? 0 : 1));
    auto* t1 = findTable(QStringLiteral("TableButton_T1"));
    EXPECT_EQ(FloorTable::lines(t1->table(), options), (QStringList{"T1 (2)", "1:15", "Ann"}));
    screenshot(QStringLiteral("dine_in_dining_room"));
}

// On the smaller counter terminals the tiles shrink with the floor but their lines keep ten
// pixels, and a table's name still fits across its tile.
class DineInOnASmallerTerminal : public DineInTest, public ::testing::WithParamInterface<QSize> {};

TEST_P(DineInOnASmallerTerminal, TheTableNamesStayReadableAndFitTheirTiles)
{
    // Must come before openFloor, which builds the window at this size.
    windowSize = GetParam();
    live["s1"] = sectionJson("s1", "Main", "dinein",
                             {tableJson("T1", 0, 0, 63, 63, "seated", {{"guests", 4}}),
                              tableJson("T12", 105, 0, 63, 63), tableJson("B3", 210, 0, 42, 42)});
    openFloor("dinein");
    // The configured T1 is free, so the seated status shows that the live tables are the ones
    // measured.
    ASSERT_TRUE(testutil::waitUntil([&] {
        auto* t = findTable(QStringLiteral("TableButton_T1"));
        return t && t->table().tableStatus == QStringLiteral("seated");
    }));
    const QList<FloorTable*> tiles = page->floorPlan()->tiles();
    ASSERT_EQ(tiles.size(), 3);
    for (FloorTable* tile : tiles) {
        // The lower limit applies to the font as chosen for the shrunken tile. B3, at 4 steps
        // instead of 6, has the least room.
        EXPECT_GE(tile->font().pixelSize(), 10) << tile->table().name.value_or(QString()).toStdString();
        const QFontMetrics metrics(tile->font());
        // No option is on, so the lines are the names, with the guest count for T1: "T1 (4)" is
        // the longest text to fit.
        for (const QString& line : FloorTable::lines(tile->table(), FloorPlanSetting{}))
            EXPECT_LE(metrics.horizontalAdvance(line), tile->drawnRect().width()) << line.toStdString();
    }
    screenshot(QStringLiteral("dine_in_floor_%1").arg(GetParam().width()));
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, DineInOnASmallerTerminal, ::testing::Values(QSize(1024, 768), QSize(1280, 800)), [](const auto& info) {
        // Gives readable instance names such as 1024x768, made of letters and digits only, which
        // gtest requires.
        return QStringLiteral("%1x%2").arg(info.param.width()).arg(info.param.height()).toStdString();
    });

TEST_F(DineInTest, TheFloorPaintsEachTableWithinItsOwnPlace)
{
    // A name far wider than its tile, and a neighbour whose paint must not be reached.
    live["s1"] = sectionJson(
        "s1", "Main", "dinein",
        {tableJson("T1", 21, 21, 42, 42, "sent", {{"customerName", "A customer name far wider than a tile"}}),
         tableJson("T2", 147, 21, 42, 42, "available")});
    openFloor("dinein");
    // The long name is on the live table alone, so the picture is taken after the status has
    // changed to sent.
    ASSERT_TRUE(testutil::waitUntil([&] {
        auto* t = findTable(QStringLiteral("TableButton_T1"));
        return t && t->table().tableStatus == QStringLiteral("sent");
    }));
    auto* t1 = findTable(QStringLiteral("TableButton_T1"));
    auto* canvas = page->floorPlan()->canvas();
    ASSERT_NE(canvas, nullptr);
    const QImage floor = canvas->grab().toImage();
    // The section's own colour from sectionJson, which the bare floor has to show.
    const QColor ground(QStringLiteral("#F2EBDD"));
    // The tile's rectangle is relative to the canvas, its parent, so it can be used directly in
    // the picture of the canvas.
    const QRect place = t1->geometry();
    // Beside the tile, on its text's rows, the floor shows its own colour only.
    for (int y = place.top() + 1; y <= place.bottom(); ++y)
        for (int x : {place.left() - 2, place.left() - 1, place.right() + 1, place.right() + 2})
            ASSERT_EQ(floor.pixelColor(x, y), ground) << x << "," << y;
    // Inside it, the lines are drawn over the tile's fill.
    int lit = 0;
    // Scans one pixel row a little above the middle and looks for pure white. A sent table has
    // white text on an orange fill, so a white pixel can come from the text but not from the fill.
    for (int x = place.left(); x <= place.right(); ++x)
        if (floor.pixelColor(x, place.center().y() - t1->font().pixelSize() / 2) == QColor(Qt::white)) ++lit;
    EXPECT_GT(lit, 0);
}

namespace {
// Every region the watched widget paints.
class PaintsSeen : public QObject {
public:
    // Event filters stop by themselves when the filtering object is destroyed, so a local instance
    // is enough.
    explicit PaintsSeen(QWidget* watched) { watched->installEventFilter(this); }
    QRegion painted;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        // Regions are joined over time, so the result covers all paints since the last reset and
        // not just the latest.
        if (event->type() == QEvent::Paint) painted += static_cast<QPaintEvent*>(event)->region();
        // Returning false lets the widget paint as usual.
        return false;
    }
};
}  // namespace

TEST_F(DineInTest, ATableRepaintsItsOwnPlaceForItsBadgeAndForAnAnswerThatChangesIt)
{
    QJsonArray tables{tableJson("T1", 21, 21, 63, 63, "sent"), tableJson("T2", 147, 21, 63, 63, "available"),
                      tableJson("T3", 273, 21, 63, 63, "available")};
    live["s1"] = sectionJson("s1", "Main", "dinein", tables);
    openFloor("dinein");
    ASSERT_TRUE(testutil::waitUntil([&] { return count("GET /api/floor/s1") == 1; }));
    // The paints of the opening floor have to be over before the watching starts, otherwise they
    // would be counted too.
    ASSERT_TRUE(testutil::waitUntilIdle());
    auto* canvas = page->floorPlan()->canvas();
    ASSERT_NE(canvas, nullptr);

    // An answer in which T2 alone is seated repaints T2's place, on the same floor.
    tables[1] = tableJson("T2", 147, 21, 63, 63, "seated", {{"guests", 2}});
    // The section JSON holds its own copy of the tables, so changing the array alone would not
    // reach the server's answer.
    live["s1"] = sectionJson("s1", "Main", "dinein", tables);
    // Placed before the reload, so that the first paint it causes is already seen.
    PaintsSeen seen(canvas);
    page->_switchAndReloadFloor(QStringLiteral("s1"));
    ASSERT_TRUE(testutil::waitUntil([&] { return !seen.painted.isEmpty(); }));
    ASSERT_TRUE(testutil::waitUntilIdle());
    // Had the floor been rebuilt, the filter would be watching the old canvas and the comparison
    // below would say nothing.
    ASSERT_EQ(page->floorPlan()->canvas(), canvas);
    const QRect t2 = findTable(QStringLiteral("TableButton_T2"))->geometry();
    // Equality, not containment: a repaint of the whole floor or of a neighbour would fail as
    // well.
    EXPECT_EQ(seen.painted, QRegion(t2));

    // A QR order's badge blinks in its table's place.
    tables[2] = tableJson("T3", 273, 21, 63, 63, "seated", {{"hasQROrder", true}});
    live["s1"] = sectionJson("s1", "Main", "dinein", tables);
    page->_switchAndReloadFloor(QStringLiteral("s1"));
    ASSERT_TRUE(testutil::waitUntil([&] {
        FloorTable* t3 = findTable(QStringLiteral("TableButton_T3"));
        return t3 && t3->hasBadge() && t3->isVisible();
    }));
    FloorTable* t3 = findTable(QStringLiteral("TableButton_T3"));
    // Takes the canvas from the tile itself, as this reload may have made a new floor.
    PaintsSeen blinks(t3->canvas());
    // The new floor's first paint may be the first one seen: the next is a blink.
    ASSERT_TRUE(testutil::waitUntil([&] { return !blinks.painted.isEmpty(); }));
    // Cleared so that the next region collected comes from the badge alone.
    blinks.painted = QRegion();
    ASSERT_TRUE(testutil::waitUntil([&] { return !blinks.painted.isEmpty(); }));
    EXPECT_EQ(blinks.painted, QRegion(t3->geometry()));
}

TEST_F(DineInTest, ChooserSwitchesSectionsAndRemembersTheChoice)
{
    sections.append(sectionJson("s2", "Patio", "dinein", {tableJson("P1", 0, 0, 42, 42)}));
    // Both live sections are copies of the configured ones. Index 2 is the section just appended,
    // after the dine-in section and the bar.
    live["s1"] = sections[0].toObject();
    live["s2"] = sections[2].toObject();
    openFloor("dinein");
    ASSERT_TRUE(waitFor(QStringLiteral("FloorSectionChooser")));
    ASSERT_TRUE(click(QStringLiteral("FloorSectionButton_s2")));
    ASSERT_TRUE(waitForRequest("GET /api/floor/s2"));
    ASSERT_NE(waitForTable(QStringLiteral("TableButton_P1")), nullptr);
    // The choice is kept in the window's container and not in the page, so it outlives the page
    // that is popped next.
    EXPECT_EQ(window->container().read(selectedDineInSection), std::optional<QString>("s2"));
    // Leaving and coming back shows the same section.
    window->router().pop();
    ASSERT_TRUE(waitForRoute(QStringLiteral("/")));
    window->router().push(DineInRoute("dinein"));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/dine-in")));
    // The fixture's page pointer refers to the page that was popped, so the new one is fetched
    // from the router.
    auto* again = qobject_cast<DineInPage*>(window->router().currentPage());
    ASSERT_NE(again, nullptr);
    // Looked up without waiting: the remembered section has to be on show from the start, not only
    // after a fetch.
    EXPECT_NE(FloorTable::named(again, QStringLiteral("TableButton_P1")), nullptr);
}

TEST_F(DineInTest, FloorEventsReloadTheirOwnFloorOnlyAndNotWhileEditing)
{
    // The floor-plan event's own delay runs on a clock the test moves.
    auto events = std::make_shared<ManualEventClock>();
    UdpEventManager::setClock(events);
    // The clock is shared by the whole process. The guard puts the real one back even when an
    // ASSERT leaves the test early.
    const auto realClock = qScopeGuard([] { UdpEventManager::setClock(nullptr); });
    live["s1"] = sections[0].toObject();
    live["b1"] = sections[1].toObject();
    openFloor("dinein");
    ASSERT_TRUE(waitForRequest("GET /api/floor/s1"));
    // Builds an encoded frame and hands it to the decoder, so the events take the same way in as
    // received ones without using the network.
    auto event = [](const char* kind) {
        UdpEventManager::_decodeMessage(eventframetest::frame(eventframetest::eventRecord("co-1", kind)));
    };
    event("BARPLAN");
    event("FLOORPLAN");
    // A timer is pending, so the unchanged count below is due to the delay and not to an event
    // that got lost.
    EXPECT_GT(events->activeCount("floor plan"), 0);
    ASSERT_TRUE(testutil::waitUntilIdle());
    EXPECT_EQ(count("GET /api/floor/s1"), 1) << "the floor waits out the event's 200 ms";
    // Moves the test's clock by exactly the delay, with no real waiting.
    events->advance(200);
    ASSERT_TRUE(testutil::waitUntil([&] { return count("GET /api/floor/s1") == 2; }));
    page->state()->setEditing(true);
    event("FLOORPLAN");
    events->advance(200);
    // Without this, an event still waiting would look the same as one ignored because of editing.
    EXPECT_EQ(events->activeCount("floor plan"), 0) << "the event came through";
    ASSERT_TRUE(testutil::waitUntilIdle());
    EXPECT_EQ(count("GET /api/floor/s1"), 2);
    EXPECT_EQ(count("GET /v2/floor/bar/"), 0);
    // A switch while editing is ignored too.
    page->_switchAndReloadFloor(QStringLiteral("b1"));
    // The remembered section is unchanged as well, so the refused switch leaves no trace for the
    // next visit.
    EXPECT_EQ(window->container().read(selectedDineInSection), std::optional<QString>("s1"));
}

TEST_F(DineInTest, OnlyTheNewestReloadLandsAndNoneFromBeforeEditing)
{
    QJsonObject older = sectionJson("s1", "Main", "dinein", {tableJson("OLD", 0, 0, 42, 42)});
    live["s1"] = older;
    // One entry per fetch: the opening at once, the slow reload after 600 ms, the quick one at
    // once.
    sectionDelays["s1"] = {0, 600, 0};
    openFloor("dinein");
    ASSERT_TRUE(waitForTable(QStringLiteral("TableButton_OLD")));
    // A slow reload, then a quick one with the newer floor: the slow answer must not land.
    page->_switchAndReloadFloor("s1");
    // The slow request must have reached the server before live changes, because its body is fixed
    // on arrival. It then carries OLD, while the quick one carries NEW.
    ASSERT_TRUE(testutil::waitUntil([&] { return count("GET /api/floor/s1") == 2; }));
    live["s1"] = sectionJson("s1", "Main", "dinein", {tableJson("NEW", 0, 0, 42, 42)});
    page->_switchAndReloadFloor("s1");
    ASSERT_TRUE(waitForTable(QStringLiteral("TableButton_NEW")));
    // The slow answer goes out after the quick one; once it is handled the newer floor stands.
    ASSERT_TRUE(testutil::waitUntil([&] { return delayedAnswersDue == 0; }));
    // The counter drops when the answer is due to go out, so the client still needs time to handle
    // it.
    ASSERT_TRUE(testutil::waitUntilIdle());
    EXPECT_NE(findTable(QStringLiteral("TableButton_NEW")), nullptr);

    // A reload under way when editing begins does not replace the section being edited.
    sectionDelays["s1"] = {400};
    // Keeps the section object itself, so the comparison at the end tells whether it was replaced,
    // even by one with equal content.
    const auto edited = page->state()->section();
    page->_switchAndReloadFloor("s1");
    // Editing is already over when the answer arrives. Checking the state at that moment would not
    // be enough: the start of editing has to make the earlier reload void.
    page->state()->setEditing(true);
    page->state()->setEditing(false);
    // The fourth fetch, after the opening, the slow and the quick one.
    ASSERT_TRUE(testutil::waitUntil([&] { return count("GET /api/floor/s1") == 4; }));
    ASSERT_TRUE(testutil::waitUntil([&] { return delayedAnswersDue == 0; }));
    ASSERT_TRUE(testutil::waitUntilIdle());
    EXPECT_EQ(page->state()->section(), edited);
}

TEST_F(DineInTest, AFailedFetchKeepsTheShownFloorAndABarPageWithoutSectionsFetchesNothing)
{
    openFloor("dinein");  // nothing live: 404
    ASSERT_TRUE(waitForRequest("GET /api/floor/s1"));
    EXPECT_NE(waitForTable(QStringLiteral("TableButton_T1")), nullptr);
    // Drops the bar section, so a bar page has nothing to show.
    sections = {sections[0]};
    // The old window goes before the second openFloor, and the page pointer is not used again
    // until that call has renewed it.
    window.reset();
    // Clears the log so the zero count below covers the bar page alone.
    server.clear();
    openFloor("bar");
    ASSERT_TRUE(testutil::waitUntilIdle());
    EXPECT_EQ(count("GET /v2/floor/bar/"), 0);
    // No section is chosen at all; the page does not fall back to the dine-in one.
    EXPECT_EQ(page->state()->section(), nullptr);
}
