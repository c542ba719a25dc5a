/*
 * Drives a LoadState through begin, finish and fail, and checks which of its named child views can
 * be seen afterwards. The fixture puts in a UI clock that the tests advance by hand, so a time
 * bound is reached without waiting, and its retry handler counts itself and begins a new load. The
 * parameterised tests run under the four setups listed at the end, which cross when the failure
 * views are built with how the data view is handed over. Child views are found by object name, so
 * renaming one in the widget breaks these checks.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "services/http/client/http_client.h"
#include "services/http/client/network_guard.h"
#include "support/manual_event_clock.h"
#include "ui/kit/load_state.h"
#include "ui/kit/load_state_look.h"
#include "ui/kit/scale.h"
#include "ui/kit/ui_clock.h"
#include "utils/screen_scaling.h"
#include "utils/translator.h"

namespace {

struct Setup {
    LoadState::Views views;
    // The data view made in the state's place and given after it, not given at the start.
    bool inPlace;
};

// A load state over a stand-in data view, on a clock the test moves; each case runs with the
// failure's views made up front and made on the first failure, and with the data view given at
// the start and made in its place.
class LoadStateTest : public ::testing::TestWithParam<Setup> {
protected:
    void SetUp() override
    {
        // The manual clock goes in before a state exists, so the state meets no other clock,
        // whether it asks for one when built or when a load begins.
        setUiClock(clock);
        if (GetParam().inPlace) {
            state = std::make_unique<LoadState>(nullptr, nullptr, GetParam().views);
            // The label gets its final parent when it is constructed, and setContent() then only
            // names it as the data view. The parent check below fails if setContent() moves it
            // elsewhere.
            data = new QLabel(QStringLiteral("rows"), state->contentPlace());
            state->setContent(data);
            EXPECT_EQ(state->content(), data);
            EXPECT_EQ(data->parentWidget(), state->contentPlace()) << "made where it stays";
        } else {
            // Built without a parent and handed to the constructor. The fixture never deletes it.
            data = new QLabel(QStringLiteral("rows"));
            state = std::make_unique<LoadState>(data, nullptr, GetParam().views);
        }
        data->setObjectName(QStringLiteral("Rows"));
        // The handler begins a load itself, so one click on Retry both raises the count and puts
        // the state back to loading. It reaches the state through the member, so it acts on the
        // one the fixture holds at that moment.
        state->setRetry([this] {
            ++retries;
            state->begin();
        });
        // A widget counts as visible only while its ancestors are shown, so without show() the
        // visibility checks would all read false.
        state->resize(400, 300);
        state->show();
    }
    void TearDown() override
    {
        // The state goes before its clock is taken away, so no state outlives the clock it was
        // timed by.
        state.reset();
        setUiClock(nullptr);
    }

    bool shows(const char* name) const
    {
        // A view that was never made and one that is hidden both give false. That lets the same
        // check serve the setups that build the failure views early and those that build them
        // late.
        auto* w = state->findChild<QWidget*>(QString::fromLatin1(name));
        return w && w->isVisible();
    }
    bool spinning() const { return shows("LoadStateSpinner"); }

    std::shared_ptr<ManualEventClock> clock = std::make_shared<ManualEventClock>();
    // A plain pointer for looking at the label, not for owning it. A test that replaces the state
    // must not use it afterwards.
    QLabel* data = nullptr;
    std::unique_ptr<LoadState> state;
    int retries = 0;
};

TEST_P(LoadStateTest, EachPhaseShowsItsOwnView)
{
    state->setEmptyText(QStringLiteral("Nothing here"));
    struct Case {
        const char* name;
        std::function<void(LoadState&)> act;
        LoadState::Phase phase;
        bool spinner, rows, empty, failed;
    };
    // The cases run in order on one state, so each starts where the one before left it. The second
    // begins while the first is still loading, and the third begins with rows already loaded and
    // must still end with them hidden.
    const QList<Case> cases{
        {"loading without data", [](LoadState& s) { s.begin(); }, LoadState::Phase::Loading, true, false, false, false},
        {"answered with rows",
         [](LoadState& s) {
             s.begin();
             s.finish(false);
         },
         LoadState::Phase::Loaded, false, true, false, false},
        {"answered with nothing",
         [](LoadState& s) {
             s.begin();
             s.finish(true);
         },
         LoadState::Phase::Empty, false, false, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.act(*state);
        EXPECT_EQ(state->phase(), c.phase);
        EXPECT_EQ(spinning(), c.spinner);
        EXPECT_EQ(data->isVisible(), c.rows);
        EXPECT_EQ(shows("LoadStateEmpty"), c.empty);
        EXPECT_EQ(shows("LoadStateFailed"), c.failed);
    }
    EXPECT_EQ(state->findChild<QLabel*>(QStringLiteral("LoadStateEmpty"))->text(), QStringLiteral("Nothing here"));
}

TEST_P(LoadStateTest, AFirstLoadThatFailsShowsTheFailureInPlaceOfTheDataWithRetry)
{
    state->begin();
    state->fail();
    EXPECT_TRUE(state->hasFailed());
    EXPECT_FALSE(spinning());
    EXPECT_FALSE(data->isVisible());
    ASSERT_TRUE(shows("LoadStateFailed"));
    auto* message = state->findChild<QLabel*>(QStringLiteral("LoadStateFailedText"));
    EXPECT_EQ(message->text(), Translator::tr(QStringLiteral("loadState.failed")));
    // If tr() gave back the key for a missing entry, the comparison above would hold with no real
    // text at all. This one would not.
    EXPECT_NE(message->text(), QStringLiteral("loadState.failed")) << "the key has a text";
    // The click runs the fixture's retry handler before it returns, so the count and the spinner
    // can be checked at once.
    QTest::mouseClick(state->findChild<QPushButton*>(QStringLiteral("LoadStateRetry")), Qt::LeftButton);
    EXPECT_EQ(retries, 1);
    EXPECT_TRUE(spinning());
    state->finish();
    EXPECT_TRUE(data->isVisible());
}

TEST_P(LoadStateTest, AFailedReloadKeepsTheLastGoodDataUnderAStrip)
{
    // The first load must succeed, because only then is there data to keep. The second begin() is
    // a reload and the failure below belongs to it.
    state->begin();
    state->finish();
    state->begin();
    EXPECT_TRUE(data->isVisible()) << "a reload leaves the rows in sight";
    EXPECT_FALSE(spinning());
    state->fail(QStringLiteral("Could not reach it"));
    EXPECT_TRUE(data->isVisible());
    EXPECT_FALSE(shows("LoadStateFailed"));
    ASSERT_TRUE(shows("LoadStateStrip"));
    EXPECT_EQ(state->findChild<QLabel*>(QStringLiteral("LoadStateStripText"))->text(),
              QStringLiteral("Could not reach it"));
    QTest::mouseClick(state->findChild<QPushButton*>(QStringLiteral("LoadStateStripRetry")), Qt::LeftButton);
    EXPECT_EQ(retries, 1);
    // Ends the load that the click on the strip's Retry began, and the strip goes with it.
    state->finish();
    EXPECT_FALSE(shows("LoadStateStrip"));
}

TEST_P(LoadStateTest, ALoadUnansweredByTheBoundFailsAndALateAnswerStillCounts)
{
    state->setBoundMs(5000);
    state->begin();
    // One step short of the 5000 bound the load still spins. The next advance of 1 reaches exactly
    // 5000 and fails it, so the bound itself counts as too late.
    clock->advance(4999);
    EXPECT_TRUE(spinning());
    clock->advance(1);
    EXPECT_TRUE(state->hasFailed());
    EXPECT_FALSE(spinning());
    EXPECT_TRUE(shows("LoadStateRetry"));
    // The answer that comes after all still shows.
    state->finish();
    // The load that ran out is still the newest one, so its answer moves the state from failed to
    // loaded.
    EXPECT_EQ(state->phase(), LoadState::Phase::Loaded);
}

TEST_P(LoadStateTest, AnOvertakenLoadNeitherEndsNorFailsTheNewOne)
{
    state->setBoundMs(5000);
    // begin() returns a number for the load it starts. Passing it to finish() or fail() ties the
    // answer to that load.
    const int first = state->begin();
    clock->advance(3000);
    const int second = state->begin();
    // Both calls carry the number of the load that the second begin() overtook, so neither may
    // change the phase.
    state->fail({}, first);
    state->finish(false, first);
    EXPECT_TRUE(state->isLoading());
    // The clock now stands at 6000. The first load's bound would have ended at 5000, but the
    // second began at 3000 and has run for 3000. The 2000 added below brings it to 8000, which is
    // 3000 plus the bound, and it fails.
    clock->advance(3000);
    EXPECT_TRUE(state->isLoading()) << "the bound runs from the newest load";
    clock->advance(2000);
    EXPECT_TRUE(state->hasFailed());
    state->finish(false, second);
    EXPECT_EQ(state->phase(), LoadState::Phase::Loaded);
}

TEST_P(LoadStateTest, AnAnswerBeforeTheBoundStopsIt)
{
    state->setBoundMs(5000);
    state->begin();
    state->finish();
    clock->advance(10000);
    EXPECT_EQ(state->phase(), LoadState::Phase::Loaded);
    // The phase alone would also hold if a leftover timer fired and was ignored. The count shows
    // that the timer is gone from the clock.
    EXPECT_EQ(clock->activeCount(QStringLiteral("load bound")), 0);
}

// A failure says whether it was refused here: that one can never succeed, so it shows the refusal's
// words and no Retry, whatever the page says; any other shows its own words with Retry. Each on a
// first load and under kept data, and a plain failure after a refused one offers Retry again.
TEST_P(LoadStateTest, ARefusedLoadShowsTheRefusalWithoutRetryAndAnyOtherFailureRetries)
{
    // The parameter is taken by its own type, so the exception pointer holds an HttpError, a
    // Refused or a runtime_error as such and not a common base.
    const auto error = [](auto thrown) { return std::make_exception_ptr(thrown); };
    const QString refusal = networkguard::refusalText();
    struct Case {
        const char* name;
        LoadFailure failure;
        QString shown;
        bool retry;
    };
    // A LoadFailure is built here from words, from an exception, or from both. In the case with
    // both, the refusal's text wins over the page's words.
    const QList<Case> cases{
        {"the page's words", QStringLiteral("Could not reach it"), QStringLiteral("Could not reach it"), true},
        {"a connection lost", error(HttpError(HttpError::Kind::Connection, QStringLiteral("lost"))),
         Translator::tr(QStringLiteral("loadState.failed")), true},
        {"a request the gate refused", error(HttpError(HttpError::Kind::Refused, refusal)), refusal, false},
        {"a holder's refusal under the page's words",
         LoadFailure(error(networkguard::Refused()), QStringLiteral("Could not reach it")), refusal, false},
        {"a failure that is no refusal", error(std::runtime_error("boom")),
         Translator::tr(QStringLiteral("loadState.failed")), true},
    };
    for (const bool kept : {false, true}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (kept ? " under kept data" : " on a first load"));
            // A new state for each case keeps the phase and text of one failure out of the next.
            // The retry handler does nothing here, so loads begin only where the test says so.
            state = std::make_unique<LoadState>(new QLabel(QStringLiteral("rows")), nullptr, GetParam().views);
            state->setRetry([] {});
            state->show();
            if (kept) {
                state->begin();
                state->finish();
            }
            state->begin();
            state->fail(c.failure);
            EXPECT_EQ(state->failureText(), c.shown);
            // A failure on a first load fills the large view, while one under kept data fills the
            // strip, so the names to look for depend on the pass.
            const char* text = kept ? "LoadStateStripText" : "LoadStateFailedText";
            EXPECT_EQ(state->findChild<QLabel*>(QString::fromLatin1(text))->text(), c.shown);
            EXPECT_EQ(shows(kept ? "LoadStateStripRetry" : "LoadStateRetry"), c.retry);
            state->begin();
            state->fail();
            EXPECT_TRUE(shows(kept ? "LoadStateStripRetry" : "LoadStateRetry")) << "the next failure is its own";
        }
    }
}

// Made on the first failure, the views take the looks given before, and a failure under kept data
// shows its strip in the layout, above the data.
TEST_P(LoadStateTest, LooksGivenBeforeTheViewsAreMadeReachThem)
{
    sizeLoadStateTexts(state.get(), 30, QSizeF(300, 90), 26);
    loadStateOnDark(state.get());
    // Only with views made on demand can the test show that the looks above were given to nothing
    // and had to be remembered until the failure.
    if (GetParam().views == LoadState::Views::OnDemand) {
        EXPECT_EQ(state->findChild<QWidget*>(QStringLiteral("LoadStateFailed")), nullptr)
            << "nothing made before a failure";
        EXPECT_EQ(state->findChild<QWidget*>(QStringLiteral("LoadStateStrip")), nullptr);
    }
    state->begin();
    state->finish();
    state->begin();
    state->fail(QStringLiteral("Could not reach it"));
    // This failure shows only the strip, yet both labels must exist and carry the looks: the first
    // failure makes both views, not just the one it needs.
    for (const char* name : {"LoadStateFailedText", "LoadStateStripText"}) {
        SCOPED_TRACE(name);
        auto* label = state->findChild<QLabel*>(QString::fromLatin1(name));
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->property("kind").toString(), QStringLiteral("onDarkText"));
        EXPECT_EQ(label->font().pixelSize(), qRound(ScreenScaling::sp(30)));
    }
    auto* retry = state->findChild<QPushButton*>(QStringLiteral("LoadStateStripRetry"));
    ASSERT_NE(retry, nullptr);
    EXPECT_EQ(retry->minimumSize(), QSize(kit::r(300), kit::r(90)));
    EXPECT_EQ(retry->text(), Translator::tr(QStringLiteral("retry")));
    // Qt posts layout requests and works them off later. Delivering them now gives the strip and
    // the data their final places before they are compared.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    auto* strip = state->findChild<QWidget*>(QStringLiteral("LoadStateStrip"));
    EXPECT_TRUE(strip->isVisible());
    // QRect::bottom() is the last row inside the rectangle. A strip 40 high at the top ends at 39
    // and the data below it starts at 40, so touching without overlap passes.
    EXPECT_LE(strip->geometry().bottom(), data->geometry().top()) << "the strip stands above the data";
    EXPECT_EQ(strip->width(), data->width());
}

INSTANTIATE_TEST_SUITE_P(Views, LoadStateTest,
                         ::testing::Values(Setup{LoadState::Views::Made, false},
                                           Setup{LoadState::Views::OnDemand, false},
                                           Setup{LoadState::Views::Made, true},
                                           Setup{LoadState::Views::OnDemand, true}),
                         [](const ::testing::TestParamInfo<Setup>& info) {
                             // gtest needs the names in a suite to differ. Without the suffix, the
                             // setups made in place would be named like the other two.
                             return std::string(info.param.views == LoadState::Views::Made ? "Made" : "OnDemand") +
                                    (info.param.inPlace ? "InPlace" : "");
                         });

}  // namespace
