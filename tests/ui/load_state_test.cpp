#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "support/manual_event_clock.h"
#include "ui/kit/load_state.h"
#include "ui/kit/ui_clock.h"
#include "utils/translator.h"

namespace {

// A load state over a stand-in data view, on a clock the test moves.
class LoadStateTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        setUiClock(clock);
        data = new QLabel(QStringLiteral("rows"));
        data->setObjectName(QStringLiteral("Rows"));
        state = std::make_unique<LoadState>(data);
        state->setRetry([this] {
            ++retries;
            state->begin();
        });
        state->resize(400, 300);
        state->show();
    }
    void TearDown() override
    {
        state.reset();
        setUiClock(nullptr);
    }

    bool shows(const char* name) const
    {
        auto* w = state->findChild<QWidget*>(QString::fromLatin1(name));
        return w && w->isVisible();
    }
    bool spinning() const { return shows("LoadStateSpinner"); }

    std::shared_ptr<ManualEventClock> clock = std::make_shared<ManualEventClock>();
    QLabel* data = nullptr;
    std::unique_ptr<LoadState> state;
    int retries = 0;
};

TEST_F(LoadStateTest, EachPhaseShowsItsOwnView)
{
    state->setEmptyText(QStringLiteral("Nothing here"));
    struct Case {
        const char* name;
        std::function<void(LoadState&)> act;
        LoadState::Phase phase;
        bool spinner, rows, empty, failed;
    };
    const QList<Case> cases{
        {"loading without data", [](LoadState& s) { s.begin(); }, LoadState::Phase::Loading, true, false, false, false},
        {"answered with rows", [](LoadState& s) { s.begin(); s.finish(false); }, LoadState::Phase::Loaded, false, true, false, false},
        {"answered with nothing", [](LoadState& s) { s.begin(); s.finish(true); }, LoadState::Phase::Empty, false, false, true, false},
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

TEST_F(LoadStateTest, AFirstLoadThatFailsShowsTheFailureInPlaceOfTheDataWithRetry)
{
    state->begin();
    state->fail();
    EXPECT_TRUE(state->hasFailed());
    EXPECT_FALSE(spinning());
    EXPECT_FALSE(data->isVisible());
    ASSERT_TRUE(shows("LoadStateFailed"));
    auto* message = state->findChild<QLabel*>(QStringLiteral("LoadStateFailedText"));
    EXPECT_EQ(message->text(), Translator::tr(QStringLiteral("loadState.failed")));
    EXPECT_NE(message->text(), QStringLiteral("loadState.failed")) << "the key has a text";
    QTest::mouseClick(state->findChild<QPushButton*>(QStringLiteral("LoadStateRetry")), Qt::LeftButton);
    EXPECT_EQ(retries, 1);
    EXPECT_TRUE(spinning());
    state->finish();
    EXPECT_TRUE(data->isVisible());
}

TEST_F(LoadStateTest, AFailedReloadKeepsTheLastGoodDataUnderAStrip)
{
    state->begin();
    state->finish();
    state->begin();
    EXPECT_TRUE(data->isVisible()) << "a reload leaves the rows in sight";
    EXPECT_FALSE(spinning());
    state->fail(QStringLiteral("Could not reach it"));
    EXPECT_TRUE(data->isVisible());
    EXPECT_FALSE(shows("LoadStateFailed"));
    ASSERT_TRUE(shows("LoadStateStrip"));
    EXPECT_EQ(state->findChild<QLabel*>(QStringLiteral("LoadStateStripText"))->text(), QStringLiteral("Could not reach it"));
    QTest::mouseClick(state->findChild<QPushButton*>(QStringLiteral("LoadStateStripRetry")), Qt::LeftButton);
    EXPECT_EQ(retries, 1);
    state->finish();
    EXPECT_FALSE(shows("LoadStateStrip"));
}

TEST_F(LoadStateTest, ALoadUnansweredByTheBoundFailsAndALateAnswerStillCounts)
{
    state->setBoundMs(5000);
    state->begin();
    clock->advance(4999);
    EXPECT_TRUE(spinning());
    clock->advance(1);
    EXPECT_TRUE(state->hasFailed());
    EXPECT_FALSE(spinning());
    EXPECT_TRUE(shows("LoadStateRetry"));
    // The answer that comes after all still shows.
    state->finish();
    EXPECT_EQ(state->phase(), LoadState::Phase::Loaded);
}

TEST_F(LoadStateTest, AnOvertakenLoadNeitherEndsNorFailsTheNewOne)
{
    state->setBoundMs(5000);
    const int first = state->begin();
    clock->advance(3000);
    const int second = state->begin();
    state->fail({}, first);
    state->finish(false, first);
    EXPECT_TRUE(state->isLoading());
    clock->advance(3000);
    EXPECT_TRUE(state->isLoading()) << "the bound runs from the newest load";
    clock->advance(2000);
    EXPECT_TRUE(state->hasFailed());
    state->finish(false, second);
    EXPECT_EQ(state->phase(), LoadState::Phase::Loaded);
}

TEST_F(LoadStateTest, AnAnswerBeforeTheBoundStopsIt)
{
    state->setBoundMs(5000);
    state->begin();
    state->finish();
    clock->advance(10000);
    EXPECT_EQ(state->phase(), LoadState::Phase::Loaded);
    EXPECT_EQ(clock->activeCount(QStringLiteral("load bound")), 0);
}

}  // namespace
