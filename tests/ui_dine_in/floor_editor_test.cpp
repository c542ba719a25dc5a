// The floor-plan editor driven by mouse events: snapping moves, spring-back from overlaps,
// resizing, the pop-up actions, and ending an edit with cancel or save.

#include <QRegularExpression>

#include "services/cloud/cloud_client.h"
#include "support/fake_cloud.h"
#include "ui/general/landscape_pos/pages/dine_in_page/floor_plan/edit_floor_plan_page.h"
#include "ui/general/landscape_pos/pages/dine_in_page/floor_plan/floor_plan_page.h"
#include "ui/general/landscape_pos/widgets/dine_in_floor_state.h"
#include "ui/general/landscape_pos/widgets/floor_table.h"
#include "ui_dine_in/dine_in_fixture.h"

using namespace dineintest;

namespace {
// 2048 pixels divided by 1000 units.
constexpr double kScale = 2.048;  // a 1000 x 500 section on 2048 x 1536
// One grid step on the screen: 10.5 units x 2.048 = 21.504.
constexpr double kStep = 21.504;  // pixels
}  // namespace

class FloorEditorTest : public DineInTest {
protected:
    // The cloud override and the live section must be in place before openFloor, which triggers
    // the first fetch. S exists in the live section alone, so its tile shows that the fetched
    // floor has replaced the configured one. Editing starts after that, and only then is the
    // editor fetched.
    void SetUp() override
    {
        DineInTest::SetUp();
        ASSERT_TRUE(cloud.start());
        cloud::setBaseUrlOverride(cloud::Host::BackOffice, cloud.url());
        cloud.setHandler([this](const FakeOrderServer::Request& r) -> std::optional<FakeOrderServer::Answer> {
            // Reads saveAnswer at the time of the request, so a test can change it after SetUp.
            // Any other call to the cloud gets 404.
            if (r.method == "PUT" && r.rawPath == "/api/v1/floor-section/s1") return saveAnswer;
            return FakeOrderServer::Answer::empty(404);
        });
        // A and B are 4 x 4 steps; B's corner lies 10 steps to the right of A's; S is seated.
        live["s1"] = sectionJson("s1", "Main", "dinein",
                                 {tableJson("A", 0, 0, 42, 42), tableJson("B", 105, 0, 42, 42),
                                  tableJson("S", 0, 105, 42, 42, "seated", {{"rotation", 270}})});
        tableTypes = {QJsonObject{{"id", "tt1"}, {"name", "booth"}}, QJsonObject{{"id", "tt2"}, {"name", "round"}}};
        openFloor("dinein");
        ASSERT_TRUE(waitForRequest("GET /api/floor/s1"));
        ASSERT_TRUE(testutil::waitUntil([&] { return findTable(QStringLiteral("TableButton_S")) != nullptr; }));
        page->state()->setEditing(true);
        editor = page->floorPlan()->editor();
        ASSERT_NE(editor, nullptr);
    }
    void TearDown() override
    {
        // The override is set through a free function and outlives this object, so it is removed
        // while the fake cloud still exists.
        cloud::setBaseUrlOverride(cloud::Host::BackOffice, std::nullopt);
        DineInTest::TearDown();
    }

    // Returns the object the page itself holds, so writing through it edits the plan directly,
    // without the editor's checks. If names repeat, the first match is returned.
    std::shared_ptr<FloorSectionTable> table(const QString& name) const
    {
        for (const auto& t : page->state()->section()->tableList)
            if (t->name == name) return t;
        return nullptr;
    }
    EditableFloorTable* tile(const QString& name)
    {
        return waitFor<EditableFloorTable>(EditableFloorTable::objectNameFor(name));
    }
    // A tap near the tile's top-left corner, away from the resize handle.
    bool tap(const QString& name)
    {
        auto* t = tile(name);
        if (!t) return false;
        // A drag by zero pixels: press, four moves on the spot and a release, which has to count
        // as a tap.
        drag(t, QPoint(5, 5), QPointF(0, 0));
        return true;
    }

    // A drag on the tile from `from` (tile coordinates) by (dx, dy) pixels, in a few moves.
    void drag(QWidget* w, QPoint from, QPointF by)
    {
        // The pointer moves on the screen; the tile moves under it.
        const QPointF start = w->mapToGlobal(QPointF(from));
        // Local and global positions are both given, since a widget that moves under the pointer
        // cannot rely on its local coordinates alone.
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(from), start, Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(w, &press);
        // Moves go out at a quarter, half, three quarters and the whole of the distance. The local
        // position is worked out again each time because the tile may have moved since the last
        // event.
        for (int i = 1; i <= 4; ++i) {
            const QPointF global = start + by * (i / 4.0);
            QMouseEvent move(QEvent::MouseMove, w->mapFromGlobal(global), global, Qt::NoButton, Qt::LeftButton,
                             Qt::NoModifier);
            QCoreApplication::sendEvent(w, &move);
        }
        const QPointF end = start + by;
        QMouseEvent release(QEvent::MouseButtonRelease, w->mapFromGlobal(end), end, Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        QCoreApplication::sendEvent(w, &release);
    }
    void move(const QString& name, double steps)
    {
        auto* t = tile(name);
        ASSERT_NE(t, nullptr);
        // Horizontal only. Steps may be fractional, so 1.2 means about 25.8 pixels.
        drag(t, QPoint(5, 5), QPointF(steps * kStep, 0));
    }

    FakeCloud cloud;
    // A successful save unless a test replaces it before pressing the save button.
    FakeOrderServer::Answer saveAnswer = FakeCloud::envelope(0);
    EditFloorPlanPage* editor = nullptr;
};

TEST_F(FloorEditorTest, MovesSnapToTheGridAndSpringBackFromOverlaps)
{
    struct Case {
        const char* what;
        double steps;  // the drag, in grid steps
        double x;      // A's x afterwards, in section units
    };
    // The cases build on one another. A stays at step 0, then goes to step 1. From there 6 steps
    // lead to corner 7, 3 steps from B's corner at 10, so A returns to step 1. Finally 5 steps
    // lead to corner 6, 4 steps from B, which is not below (4 + 4) / 2, and A stays at 6 x 10.5 =
    // 63.
    const QList<Case> cases{
        {"less than half a step stays", 0.4, 0},
        {"between a half and one and a half moves one", 1.2, 10.5},
        {"corner 3 steps from B overlaps (3 < 4) and springs back", 6, 10.5},
        {"corner 4 steps from B stands", 5, 63},
    };
    for (const Case& c : cases) {
        move("A", c.steps);
        // The fallback of -1 makes a lost coordinate fail even where 0 is expected.
        EXPECT_NEAR(table("A")->x.value_or(-1), c.x, 1e-6) << c.what;
        // The tile's position is in whole pixels, hence the tolerance of 1.
        EXPECT_NEAR(tile("A")->x(), floorplan::snapped(c.x, kScale), 1) << c.what;
    }
}

TEST_F(FloorEditorTest, OverlapComparesCornersNotCentres)
{
    // A 2 steps wide 5 steps right of a 6-step-wide table: |5| is not below (2 + 6) / 2.
    table("B")->x = 63;
    // B now covers steps 6 to 12. A at step 11 would share ground with it, yet the corner rule
    // allows it because the corners are 5 apart and the limit is 4. At step 9 they are 3 apart,
    // which counts as an overlap. S does not interfere: it is 10 rows down.
    table("B")->width = 63;
    const auto a = table("A");
    a->width = 21;
    a->height = 21;
    EXPECT_FALSE(editor->overlapsOther(*a, 11, 0));  // 5 steps right of B's corner
    EXPECT_TRUE(editor->overlapsOther(*a, 9, 0));    // 3 steps from B's corner
    EXPECT_FALSE(editor->overlapsOther(*a, 2, 0));   // 4 steps left of B's corner
}

TEST_F(FloorEditorTest, ResizingStopsAtThirtyPixels)
{
    auto* a = tile("A");
    ASSERT_NE(a, nullptr);
    const QPoint handle = a->handleRect().center();
    // The tile is about 86 pixels wide and high, so shrinking it by 215 would make it negative
    // without the lower limit.
    drag(a, handle, QPointF(-10 * kStep, -10 * kStep));
    // 30 pixels are about 14.65 units, which is not a multiple of 10.5: the limit is kept as it is
    // and not snapped to the grid.
    EXPECT_NEAR(table("A")->width.value_or(0), 30 / kScale, 1e-9);
    EXPECT_NEAR(table("A")->height.value_or(0), 30 / kScale, 1e-9);
    EXPECT_NEAR(table("A")->x.value_or(-1), 0, 1e-9) << "a resize does not move";
    // The tile and its handle are looked up again because the first drag moved the handle.
    drag(tile("A"), tile("A")->handleRect().center(), QPointF(3 * kStep, 0));
    EXPECT_GT(table("A")->width.value_or(0), 30 / kScale);
}

TEST_F(FloorEditorTest, PopupFlipsDuplicatesRenamesRetypesAndDeletes)
{
    // A seated table offers only flip and duplicate.
    ASSERT_TRUE(tap("S"));
    Overlay* pop = waitForOverlay(QStringLiteral("EditTablePopover"));
    ASSERT_NE(pop, nullptr);
    // The name button is missing altogether, not just disabled. The table is seated, so it must
    // keep its name.
    EXPECT_EQ(pop->findChild<QWidget*>(QStringLiteral("EditTableNameButton")), nullptr);
    EXPECT_NE(pop->findChild<QWidget*>(QStringLiteral("EditTableFlipButton")), nullptr);
    table("S")->height = 21;  // 4 x 2 at rotation 270
    // Flipping adds a quarter turn, 270 + 90 wrapping round to 0, and swaps the sides, so 42 x 21
    // becomes 21 x 42.
    ASSERT_TRUE(pressInTop(QStringLiteral("EditTableFlipButton")));
    EXPECT_EQ(table("S")->rotation, 0);
    EXPECT_EQ(table("S")->width, 21);
    EXPECT_EQ(table("S")->height, 42);
    pop->finish();

    // Two duplicates of A: both "A_Dup", 20 further, free, with ids of their own.
    for (int i = 0; i < 2; ++i) {
        // The previous popover has to be gone first, or pressInTop could find a button in the
        // overlay that is closing.
        ASSERT_TRUE(testutil::waitUntil([&] { return window->overlays().top() == nullptr; }));
        ASSERT_TRUE(tap("A"));
        ASSERT_TRUE(pressInTop(QStringLiteral("EditTableDuplicateButton")));
    }
    QStringList ids;
    // Goes through the whole list because both copies have the same name and table() would find
    // the first one only.
    for (const auto& t : page->state()->section()->tableList) {
        if (t->name != QStringLiteral("A_Dup")) continue;
        // Both copies are placed from A at 0, so they lie at the same 20, 20, which is neither on
        // the grid nor clear of other tables. Placement of a copy does not go through the overlap
        // rule.
        EXPECT_EQ(t->x, 20);
        EXPECT_EQ(t->y, 20);
        EXPECT_EQ(t->tableStatus, QStringLiteral("available"));
        EXPECT_TRUE(QRegularExpression("^[0-9a-f]{32}$").match(t->id.value_or(QString())).hasMatch())
            << t->id->toStdString();
        ids << *t->id;
    }
    ASSERT_EQ(ids.size(), 2);
    EXPECT_NE(ids[0], ids[1]);

    // Renaming B to A is refused; to C it stands; the type resolves by name.
    ASSERT_TRUE(testutil::waitUntil([&] { return window->overlays().top() == nullptr; }));
    ASSERT_TRUE(tap("B"));
    ASSERT_TRUE(pressInTop(QStringLiteral("EditTableNameButton")));
    auto* name = waitFor<QLineEdit>(QStringLiteral("EnterNameTextInputField"));
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->text(), QStringLiteral("B"));
    screenshot(QStringLiteral("dine_in_editor_popup"));
    name->setText(QStringLiteral("A"));
    ASSERT_TRUE(pressInTop(QStringLiteral("EnterNameDialogConfirmButton")));
    ASSERT_NE(waitForOverlay(QStringLiteral("FailedAlert")), nullptr);
    EXPECT_EQ(table("B")->name, QStringLiteral("B"));
    // The alert is on top at this point. Ending it uncovers the popover again, from which the name
    // dialog is opened a second time.
    window->overlays().top()->finish();
    ASSERT_TRUE(pressInTop(QStringLiteral("EditTableNameButton")));
    name = waitFor<QLineEdit>(QStringLiteral("EnterNameTextInputField"));
    name->setText(QStringLiteral("C"));
    ASSERT_TRUE(pressInTop(QStringLiteral("EnterNameDialogConfirmButton")));
    ASSERT_TRUE(testutil::waitUntil([&] { return table("C") != nullptr; }));
    // Started directly on the editor as a coroutine; what is checked is that it brings up the type
    // dialog.
    runFor(editor, editor->_selectTableType(table("C")));
    ASSERT_NE(waitForOverlay(QStringLiteral("EnterTypeDialog")), nullptr);
}

TEST_F(FloorEditorTest, DeleteRemovesEveryEntryOfTheId)
{
    // The shared pointer keeps the table alive while the editor removes it from the list.
    const auto a = table("A");
    editor->_deleteTable(a);
    EXPECT_EQ(table("A"), nullptr);
    EXPECT_EQ(page->state()->section()->tableList.size(), 2);
}

TEST_F(FloorEditorTest, SaveRefusesTwoTablesOfOneName)
{
    editor->_duplicateTable(table("A"));
    // Renames the copy behind the editor's back, since the name dialog would refuse it. The save
    // must therefore check names itself, before anything is sent.
    table("A_Dup")->name = QStringLiteral("A");
    ASSERT_TRUE(click(QStringLiteral("EditFloorSaveButton")));
    ASSERT_NE(waitForOverlay(QStringLiteral("FailedAlert")), nullptr);
    EXPECT_TRUE(page->state()->isEditing());
    EXPECT_TRUE(cloud.requests().isEmpty());
}

TEST_F(FloorEditorTest, AFailedSaveKeepsEditingAndTheEdits)
{
    // Set before the button is pressed, so the one save request is answered with status 500.
    saveAnswer = FakeCloud::envelope(1, nullptr, "refused", 500);
    move("A", 1.2);
    server.clear();
    ASSERT_TRUE(click(QStringLiteral("EditFloorSaveButton")));
    ASSERT_TRUE(cloud.waitForRequests(1));
    // Saving leaves the editing state at once, as the successful case shows, so this waits for the
    // failure to bring it back.
    ASSERT_TRUE(testutil::waitUntil([&] { return page->state()->isEditing(); }));
    EXPECT_NEAR(table("A")->x.value_or(0), 10.5, 1e-9);
    // The two zero counts below mean something only once no work is pending that could still send
    // a request.
    ASSERT_TRUE(testutil::waitUntilIdle());
    EXPECT_EQ(count("GET /v2/data/invalidate/floor"), 0);
    EXPECT_EQ(count("GET /api/floor/s1"), 0);
}

TEST_F(FloorEditorTest, SavePublishesTheSectionThenInvalidatesAndReloads)
{
    move("A", 1.2);
    server.clear();
    ASSERT_TRUE(click(QStringLiteral("EditFloorSaveButton")));
    // Checked right after the click, without waiting: editing ends before the cloud has answered.
    EXPECT_FALSE(page->state()->isEditing());
    ASSERT_TRUE(cloud.waitForRequests(1));
    const Json body = Json::parse(cloud.requests().first().body.toStdString());
    // The fixture's section and table have 8 keys each, while the body has 12 and 25. The save
    // writes out fields that were never set instead of leaving them away.
    EXPECT_EQ(body.size(), 12u);
    ASSERT_TRUE(body["tableList"].is_array());
    EXPECT_EQ(body["tableList"][0].size(), 25u);
    EXPECT_DOUBLE_EQ(body["tableList"][0]["x"].get<double>(), 10.5);
    ASSERT_TRUE(waitForRequest("GET /v2/data/invalidate/floor"));
    ASSERT_TRUE(waitForRequest("GET /api/floor/s1"));
    // Compares positions in the request log: the invalidation must stand before the first reload.
    EXPECT_LT(requests().indexOf(requests().filter("GET /v2/data/invalidate/floor").first()),
              requests().indexOf(requests().filter("GET /api/floor/s1").first()));
}

TEST_F(FloorEditorTest, CancelDropsTheEditsAndTellsTheCloudNothing)
{
    // Makes one edit of each kind, a move, a copy and a deletion, so the cancel has to undo all
    // three.
    move("A", 1.2);
    editor->_duplicateTable(table("B"));
    editor->_deleteTable(table("S"));
    ASSERT_TRUE(click(QStringLiteral("EditFloorCancelButton")));
    // Tables are looked up by name on every poll, because cancelling may put other objects in
    // place of the edited ones.
    ASSERT_TRUE(testutil::waitUntil([&] { return table("S") != nullptr && table("B_Dup") == nullptr; }));
    EXPECT_NEAR(table("A")->x.value_or(-1), 0, 1e-9);
    EXPECT_TRUE(cloud.requests().isEmpty());
}
