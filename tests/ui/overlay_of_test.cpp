/*
 * Checks how an overlay hands its answer to the code awaiting it, and how the host stacks overlays
 * and keeps its busy layer. The first tests start a coroutine on ask(), close the overlay in
 * different ways and wait for the coroutine to finish and the overlay to be deleted. The later
 * ones drive the window's OverlayHost directly: pinned overlays, then busy holds that are nested,
 * moved, covered by a toast or handed over. Holds end by release(), by scope or, once handed over,
 * by the next step on the host, so the order of calls and the braces around the holds are part of
 * what is tested.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>

#include <QPointer>
#include <QTest>

#include "controls_fixture.h"
#include "ui/shell/overlay_host.h"
#include "ui/shell/overlay_of.h"

namespace {

// The answer type of the test overlay. Two members of different types make a half-copied answer
// visible.
struct Picked {
    int number = 0;
    QString name;
    // Needed to compare std::optional<Picked> values in the expectations.
    bool operator==(const Picked&) const = default;
};

// The smallest overlay with a typed answer: it has no controls, and the tests close it through
// answer() and finish().
class PickOverlay : public OverlayOf<Picked> {
public:
    explicit PickOverlay(const PageContext& context) : OverlayOf(context) { setFixedSize(200, 100); }
    QSize sizeHint() const override { return {200, 100}; }
};

// The counterpart with no answer type; awaiting its ask() only tells that it has closed.
class NoteOverlay : public OverlayOf<void> {
public:
    explicit NoteOverlay(const PageContext& context) : OverlayOf(context) { setFixedSize(200, 100); }
    QSize sizeHint() const override { return {200, 100}; }
};

class OverlayOfTest : public ControlsTest {
protected:
    // What `ask()` completed with; empty while it has not completed.
    struct Asked {
        bool done = false;
        std::optional<Picked> answer;
    };
    // Starts waiting and returns at once. The result is shared between the test and the coroutine,
    // so it stays valid whichever of them lets go last.
    std::shared_ptr<Asked> ask(PickOverlay* overlay)
    {
        auto asked = std::make_shared<Asked>();
        // Overlay and result are passed as parameters rather than captured: parameters are copied
        // into the coroutine's frame, whereas captures would live in the lambda object, which is
        // gone when ask() returns while the coroutine is still suspended.
        auto wait = [](PickOverlay* overlay, std::shared_ptr<Asked> asked) -> QCoro::Task<> {
            auto asking = overlay->ask();
            // The answer is stored before the flag is set, so whoever sees done can read the
            // answer.
            asked->answer = co_await asking;
            asked->done = true;
        };
        tasks.push_back(wait(overlay, asked));
        return asked;
    }
    bool waitDone(const std::shared_ptr<Asked>& asked) const
    {
        return testutil::waitUntil([&] { return asked->done; }, 3000);
    }
    // Gone once the deletions the closes asked for have run.
    static bool deleted(const QPointer<PickOverlay>& overlay)
    {
        return testutil::waitUntil([&] {
            // Qt holds deferred deletions back until control returns to the event loop, which a
            // running test body doesn't do, so they are delivered explicitly on each poll.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            return overlay.isNull();
        });
    }
    void tapOutside()
    {
        auto* barrier = window->findChild<QWidget*>(QStringLiteral("OverlayBarrier"));
        ASSERT_NE(barrier, nullptr);
        // Clicks near the barrier's corner, away from its middle. The event goes to the barrier
        // itself, so a missing barrier has to be caught first.
        QTest::mouseClick(barrier, Qt::LeftButton, {}, QPoint(2, 2));
    }
};

TEST_F(OverlayOfTest, AskCompletesWithTheAnswerOrNoneHoweverItCloses)
{
    struct Case {
        const char* name;
        bool dismissible;
        std::function<void(PickOverlay*)> close;
        std::optional<Picked> answer;  // none: closed without an answer
    };
    const QList<Case> cases{
        {"answered", false,
         [](PickOverlay* o) {
             o->answer({7, QStringLiteral("seven")});
         },
         Picked{7, QStringLiteral("seven")}},
        {"only the first close counts", false,
         [](PickOverlay* o) {
             // Three closes in a row: the awaiting code must get number 1, and neither the second
             // answer nor the empty finish may replace it.
             o->answer({1, QStringLiteral("one")});
             o->answer({2, QStringLiteral("two")});
             o->finish();
         },
         Picked{1, QStringLiteral("one")}},
        {"finished without an answer", false, [](PickOverlay* o) { o->finish(); }, std::nullopt},
        {"a tap outside a dismissible one", true, [this](PickOverlay*) { tapOutside(); }, std::nullopt},
        {"the stack below replaced", false, [this](PickOverlay*) { window->overlays().closeAll(); }, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* overlay = new PickOverlay(context());
        overlay->setDismissible(c.dismissible);
        // Becomes null when the overlay is destroyed, so deletion can be observed without touching
        // the raw pointer afterwards.
        const QPointer<PickOverlay> alive(overlay);
        auto asked = ask(overlay);
        // No events are processed between ask() and this check, so the overlay has to be on the
        // host by the time ask() first suspends.
        ASSERT_EQ(window->overlays().top(), overlay) << "shown through the window's host";
        EXPECT_FALSE(asked->done);
        c.close(overlay);
        ASSERT_TRUE(waitDone(asked));
        EXPECT_EQ(asked->answer, c.answer);
        EXPECT_TRUE(deleted(alive)) << "the host deletes a closed overlay";
        // Each case must leave the host empty, or the next one would start on top of a leftover
        // overlay.
        EXPECT_EQ(window->overlays().top(), nullptr);
    }
}

// With no host there is nobody to show the overlay or close it later. The await must still
// complete, with no answer, and the overlay must still be deleted instead of leaking.
TEST_F(OverlayOfTest, WithoutAHostItAnswersNothingAndGoes)
{
    PageContext bare = context();
    bare.overlays = nullptr;
    auto* overlay = new PickOverlay(bare);
    const QPointer<PickOverlay> alive(overlay);
    auto asked = ask(overlay);
    ASSERT_TRUE(waitDone(asked));
    EXPECT_FALSE(asked->answer.has_value());
    EXPECT_TRUE(deleted(alive));
}

TEST_F(OverlayOfTest, AnOverlayWithoutAnswerCompletesOnceClosed)
{
    auto* note = new NoteOverlay(context());
    auto done = std::make_shared<bool>(false);
    auto wait = [](NoteOverlay* note, std::shared_ptr<bool> done) -> QCoro::Task<> {
        auto closing = note->ask();
        co_await closing;
        *done = true;
    };
    tasks.push_back(wait(note, done));
    ASSERT_EQ(window->overlays().top(), note);
    // Gives a wait that completes too early the chance to do so before the flag is checked.
    QCoreApplication::processEvents();
    EXPECT_FALSE(*done);
    note->finish();
    EXPECT_TRUE(testutil::waitUntil([&] { return *done; }, 3000));
}

// Closes travel through the host as an untyped result; answerIn turns that back into the overlay's
// own type, and an empty result into no answer.
TEST_F(OverlayOfTest, TheUntypedCloseReadsBackAsTheAnswer)
{
    auto* overlay = new PickOverlay(context());
    show(overlay);
    overlay->answer({3, QStringLiteral("three")});
    ASSERT_TRUE(waitClosed());
    const std::optional<Picked> back = PickOverlay::answerIn(shown->result);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->number, 3);
    EXPECT_EQ(back->name, "three");
    EXPECT_FALSE(PickOverlay::answerIn(std::nullopt).has_value());
}

TEST_F(OverlayOfTest, APinnedOverlayStaysAboveLaterOnesAndUnderTheBusyLayer)
{
    auto& host = window->overlays();
    const QPoint centre = window->rect().center();
    auto uppermostAtCentre = [&](QWidget* expected) {
        QWidget* at = window->childAt(centre);
        // childAt gives the deepest child under the point, which may be a part of the expected
        // overlay, so being an ancestor counts too.
        return at == expected || expected->isAncestorOf(at);
    };
    // Both runs open the same three overlays in the same order, and only the first one's pin
    // differs. At the centre the last must be uppermost when unpinned, the first when pinned,
    // while the list keeps the order of opening.
    for (const bool pinned : {false, true}) {
        SCOPED_TRACE(pinned ? "pinned" : "unpinned");
        auto* first = new NoteOverlay(context());
        first->setPinned(pinned);
        host.open(first);
        auto* later = new NoteOverlay(context());
        host.open(later);
        auto* last = new NoteOverlay(context());
        host.open(last);
        EXPECT_TRUE(uppermostAtCentre(pinned ? static_cast<QWidget*>(first) : last));
        EXPECT_EQ(host.overlays(), (QList<Overlay*>{first, later, last})) << "listed in open order";

        host.showLoading({QStringLiteral("Wait"), LoadingMask::Black, std::nullopt});
        // The busy layer has to cover even the pinned overlay.
        EXPECT_TRUE(uppermostAtCentre(window->findChild<QWidget*>(QStringLiteral("LoadingOverlay"))));
        host.dismiss();

        // Replacing the stack below leaves a pinned overlay to the one who opened it.
        host.closeAll();
        EXPECT_EQ(host.overlays(), pinned ? QList<Overlay*>{first} : QList<Overlay*>{});
        // In the unpinned run closeAll has already closed this overlay, so this is a second close
        // and the list must simply stay empty.
        first->finish();
        EXPECT_TRUE(host.overlays().isEmpty());
    }
}

TEST_F(OverlayOfTest, BusyHoldsAreCountedOnOneLayer)
{
    auto& host = window->overlays();
    const LoadingRequest outer{QStringLiteral("Saving"), LoadingMask::Black, std::nullopt};
    const LoadingRequest inner{QStringLiteral("Insert card"), LoadingMask::Black, std::nullopt};
    // Counts the layers among the window's children; nested holds must share one, as a second
    // would darken the page further.
    auto layers = [&] { return window->findChildren<QWidget*>(QStringLiteral("LoadingOverlay")).size(); };

    // Whichever ends first, the mask stays until the last hold ends, on the one layer.
    for (const bool innerFirst : {true, false}) {
        SCOPED_TRACE(innerFirst ? "inner ends first" : "outer ends first");
        BusyHold a = host.holdBusy(outer);
        BusyHold b = host.holdBusy(inner);
        EXPECT_EQ(host.busyHolds(), 2);
        EXPECT_EQ(host.lookText(), "Insert card");
        EXPECT_EQ(layers(), 1) << "no second dim";
        (innerFirst ? b : a).release();
        EXPECT_EQ(host.look(), OverlayHost::Look::Loading);
        EXPECT_EQ(host.lookText(), innerFirst ? "Saving" : "Insert card") << "the newest live hold's look";
        (innerFirst ? a : b).release();
        EXPECT_EQ(host.look(), OverlayHost::Look::Hidden);
        EXPECT_EQ(host.busyHolds(), 0);
    }

    // A raw show and dismiss inside a hold (a terminal's own mask) gives the hold its look back.
    {
        BusyHold a = host.holdBusy(outer);
        host.showLoading(inner);
        EXPECT_EQ(host.lookText(), "Insert card");
        host.dismiss();
        EXPECT_EQ(host.look(), OverlayHost::Look::Loading);
        EXPECT_EQ(host.lookText(), "Saving");
        EXPECT_EQ(host.mask(), LoadingMask::Black);
        // A toast over a hold: once it is over (its timer dismisses it), the mask is back.
        host.showMessage(QStringLiteral("Sent"));
        EXPECT_EQ(host.look(), OverlayHost::Look::Message);
        host.dismiss();
        EXPECT_EQ(host.look(), OverlayHost::Look::Loading);
        // Moved, it still ends once.
        BusyHold moved = std::move(a);
        // After the move the old handle holds nothing, so releasing it must not end the hold that
        // now belongs to the new one.
        EXPECT_FALSE(a.isHeld());
        a.release();
        EXPECT_EQ(host.look(), OverlayHost::Look::Loading);
    }
    EXPECT_EQ(host.look(), OverlayHost::Look::Hidden) << "the moved hold ended with its scope";

    // A hold's end during a toast leaves the toast to its time.
    {
        BusyHold a = host.holdBusy(outer);
        host.showMessage(QStringLiteral("Refused"));
        // The count of holds drops to none here, but the toast is still showing. The later dismiss
        // then finds no hold to go back to and hides the layer.
        a.release();
        EXPECT_EQ(host.look(), OverlayHost::Look::Message);
        host.dismiss();
        EXPECT_EQ(host.look(), OverlayHost::Look::Hidden);
    }
}

// A hold handed over to what follows ends at whatever the follower does first; the page being
// pushed may dismiss while the push still runs, before the hold's own scope ends.
struct HandOverCase {
    const char* name;
    // What follows the action; a hold it takes of its own comes back.
    std::function<BusyHold(OverlayHost&, QWidget* nextPage)> follower;
    // Hidden when the follower takes no hold of its own, Loading when it does.
    OverlayHost::Look after;  // the look right after the follower, the handle still alive
};

// Runs one test body for each follower, on the same window fixture.
class BusyHandOver : public OverlayOfTest, public ::testing::WithParamInterface<HandOverCase> {};

TEST_P(BusyHandOver, EndsWithTheFollowersFirstStep)
{
    auto& host = window->overlays();
    const HandOverCase& c = GetParam();
    QWidget nextPage;
    // Declared outside the inner block so that a hold taken by the follower outlives the
    // handed-over handle, and the checks after the block can tell the two apart.
    BusyHold followers;
    {
        BusyHold busy = host.holdBusy({QStringLiteral("Opening"), LoadingMask::Black, std::nullopt});
        busy.handOver();
        EXPECT_EQ(host.look(), OverlayHost::Look::Loading) << "handed over, it still shows";
        EXPECT_EQ(host.busyHolds(), 1);
        followers = c.follower(host, &nextPage);
        EXPECT_EQ(host.look(), c.after);
        // The count would be 2 in the third case if the follower's new hold had been added without
        // ending the one handed over.
        EXPECT_EQ(host.busyHolds(), followers.isHeld() ? 1 : 0) << "the handed-over hold went";
    }
    // The handle's end changes nothing more; the follower's own hold keeps its mask.
    EXPECT_EQ(host.look(), c.after);
    followers.release();
    EXPECT_EQ(host.look(), OverlayHost::Look::Hidden);
    // The next page is a local of this test, so the host is told to forget it before it is
    // destroyed.
    host.setCurrentPage(nullptr);
}

// The case names become part of the test names, which is why they are written without spaces,
// unlike the labels in the other tables.
INSTANTIATE_TEST_SUITE_P(
    Followers, BusyHandOver,
    ::testing::Values(HandOverCase{"thePageDismisses",
                                   [](OverlayHost& h, QWidget*) {
                                       h.dismiss();
                                       return BusyHold();
                                   },
                                   OverlayHost::Look::Hidden},
                      HandOverCase{"thePageShows",
                                   [](OverlayHost& h, QWidget* page) {
                                       h.setCurrentPage(page);
                                       return BusyHold();
                                   },
                                   OverlayHost::Look::Hidden},
                      HandOverCase{
                          "aFollowerHoldsItsOwn",
                          [](OverlayHost& h, QWidget*) {
                              return h.holdBusy({QStringLiteral("Signing in"), LoadingMask::Black, std::nullopt});
                          },
                          OverlayHost::Look::Loading}),
    [](const auto& info) { return std::string(info.param.name); });

// Handing over separates the hold from its handle: the end of the scope no longer ends it, and
// only a later step on the host does.
TEST_F(OverlayOfTest, AHandedOverMaskOutlivesItsHandleAndADismissLeavesTheOthers)
{
    auto& host = window->overlays();
    BusyHold outer = host.holdBusy({QStringLiteral("Saving"), LoadingMask::Black, std::nullopt});
    {
        BusyHold busy = host.holdBusy({QStringLiteral("Opening"), LoadingMask::Black, std::nullopt});
        busy.handOver();
        // The handle already reports nothing held, although the host still counts the hold.
        EXPECT_FALSE(busy.isHeld());
    }
    EXPECT_EQ(host.busyHolds(), 2) << "what follows closes it";
    EXPECT_EQ(host.lookText(), QStringLiteral("Opening"));
    // The follower's dismiss ends the handed-over hold only.
    host.dismiss();
    // Of the two holds only "Opening" was handed over, so the dismiss takes the count from 2 to 1
    // and "Saving", still owned by its handle, shows again.
    EXPECT_EQ(host.busyHolds(), 1);
    EXPECT_EQ(host.look(), OverlayHost::Look::Loading);
    EXPECT_EQ(host.lookText(), QStringLiteral("Saving"));
    outer.release();
    EXPECT_EQ(host.look(), OverlayHost::Look::Hidden);
}

}  // namespace
