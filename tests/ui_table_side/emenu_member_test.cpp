// The e-menu's member screens: the sign-in dialog, the profile with its level pager and rewards
// progress, and the promotion-code dialog, with the cloud and the order server fakes on 127.0.0.1.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>

#include "models/general/reward/reward_progress.h"
#include "providers/shared_state_providers.h"
#include "providers/taking_order.h"
#include "services/cloud/cloud_client.h"
#include "services/customer_service/customer_service/customer_service.h"
#include "support/membership_clouds.h"
#include "table_side_fixture.h"
#include "ui/general/tablet_order/pages/emenu_menu_page/emenu_profile.h"
#include "ui/general/tablet_order/widgets/emenu/emenu_customer_auth.h"
#include "ui/general/tablet_order/widgets/emenu/emenu_promo_code.h"
#include "ui/general/tablet_order/widgets/membership/membership_auth.h"
#include "ui/kit/debounce.h"
#include "ui/shared_widgets/buttons.h"
#include "utils/date_time.h"

using namespace tablettest;

namespace {

// The colour is written as #AARRGGBB, alpha first. The default serves tests that do not look at
// the colour.
Json rewardLevel(const char* id, const char* name, int minPoints, const char* color = "#FF3A6EA5")
{
    return Json{{"id", id}, {"name", name}, {"minPoints", minPoints}, {"color", color}};
}

// Silver at 0, Gold at 500, Platinum at 1000.
Json threeLevels()
{
    // Gold is the only level here with benefits. The line break inside its discount text matters,
    // because the benefit list has to turn it into two entries.
    Json gold = rewardLevel("lv-gold", "Gold", 500, "#FFC9A227");
    gold["discount"] = true;
    gold["discountDesc"] = "10% off every order\nFree drink on Fridays";
    gold["bdayReward"] = true;
    gold["bdayRewardDesc"] = "A birthday dessert";
    gold["inStoreBenefit"] = true;
    gold["inStoreBenefits"] = Json::array({Json{{"description", "Priority seating"}}});
    return Json::array(
        {rewardLevel("lv-silver", "Silver", 0, "#FF8E9AA6"), gold, rewardLevel("lv-plat", "Platinum", 1000)});
}

// Goes through the JSON reader, so the tests work on levels parsed from the same JSON that the
// fake cloud serves.
QList<RewardLevel> levelsOf(const Json& list)
{
    QList<RewardLevel> levels;
    for (const auto& item : list) levels.append(RewardLevel::fromJson(item));
    return levels;
}

// Lifetime points and current points are separate, since the profile uses them for different
// things. Without a level the "rewardLv" key is left out altogether instead of being set to null.
Json memberJson(int lifetimePoints, int points, std::optional<Json> level)
{
    Json membership{{"customerID", "cu-7"}, {"points", points}, {"lifetimePoints", lifetimePoints}};
    if (level) membership["rewardLv"] = *level;
    return Json{{"id", "cu-7"},
                {"fName", "Ann"},
                {"lName", "Lee"},
                {"createDate", "2025-01-15T10:00:00"},
                {"customerMembership", membership}};
}

// Runs the member screens in table-side mode against fake clouds. The cloud handler reads the
// levels and customer fields when a request arrives, so a test may change them after SetUp and the
// next answer follows.
class EMenuMember : public TableSideTest {
protected:
    void SetUp() override
    {
        TableSideTest::SetUp();
        Clock::setCurrent(&time);
        ASSERT_TRUE(clouds.startBackOffice({cloud::Host::BackOffice, cloud::Host::Zapiro}));
        ASSERT_TRUE(clouds.startVerification());
        // The debouncer is reached through static calls and a name, so a sign-in still waiting
        // from an earlier test would fire during this one. TearDown cancels it for the same
        // reason.
        Debouncer::cancel(QStringLiteral("login"));
        clouds.backOffice.setHandler([this](const FakeOrderServer::Request& r) -> std::optional<Answer> {
            if (r.rawPath == "/api/v1/reward-lv") return FakeCloud::envelope(0, levels);
            // Only customer cu-7 exists. A look-up of any other id gets a 404, which is how the
            // sign-in test reaches its "nobody" cases.
            if (r.rawPath.startsWith("/reward-service/loyalty-app/customers/")) {
                if (r.rawPath.endsWith("/cu-7")) return FakeCloud::envelope(0, customer);
                return FakeCloud::envelope(404, nullptr, QStringLiteral("not found"), 404);
            }
            return std::nullopt;
        });
        setMode(QStringLiteral("useTableSide"));
        openTablet();
    }
    void TearDown() override
    {
        Debouncer::cancel(QStringLiteral("login"));
        window->overlays().closeAll();
        settle();
        // The clock in use points to a member of this fixture, so it has to be taken out before
        // the fixture is destroyed.
        Clock::setCurrent(nullptr);
        TableSideTest::TearDown();
    }
    // Puts the customer straight into the service, without the sign-in dialog or a cloud look-up.
    void signInAs(const Json& member)
    {
        ASSERT_TRUE(testutil::runTask(window->container()
                                          .notifier(membership::customerServiceProvider)
                                          ->setCustomer(Customer::fromJson(member))));
    }
    // A provider without a value and a value without a customer both read as nobody signed in.
    std::optional<Customer> member() const
    {
        const auto value = window->container().read(membership::customerServiceProvider);
        return value.value() ? *value.value() : std::optional<Customer>();
    }
    void hold(QJsonObject extra = {})
    {
        // The order is built as Qt JSON but read as the other JSON type, so it passes through text
        // in between.
        const QJsonObject order = orderJson("o-5", "open", extra);
        ASSERT_TRUE(testutil::runTask(
            window->container()
                .notifier(takingOrderProvider)
                ->setOrder(Order::fromJson(Json::parse(QJsonDocument(order).toJson().toStdString())))));
    }
    QString heldCode() const
    {
        // Returns an empty string both when no order is held and when the held order has no code.
        const OrderPtr order = window->container().read(takingOrderProvider);
        return order ? order->promotionCode.value_or(QString()) : QString();
    }
    EMenuV1TabletOrderMenuPageProfile* openProfile()
    {
        // The task is kept in the fixture, so it outlives this helper while the profile is open.
        profileTask.emplace(emenu::showProfile(window->context()));
        auto* profile = window->findChild<EMenuV1TabletOrderMenuPageProfile*>();
        // This method returns a value, so the fatal ASSERT macros cannot be used. The caller has
        // to check the pointer before using it.
        EXPECT_NE(profile, nullptr);
        if (profile) EXPECT_TRUE(testutil::waitUntil([&] { return profile->levelsArrived(); }));
        settle();
        return profile;
    }
    int customerLookUps() const
    {
        // Counts found and failed look-ups alike, from the start of the test. Callers take the
        // number before and after a step and compare the two.
        int n = 0;
        for (const auto& r : clouds.backOffice.requests())
            if (r.rawPath.startsWith("/reward-service/loyalty-app/customers/")) ++n;
        return n;
    }
    static QString label(const char* name, QWidget* in)
    {
        auto* button = in->findChild<Button*>(QLatin1String(name));
        // A missing button gives an empty text, which matches neither "Apply" nor "Remove".
        return button ? button->options().label : QString();
    }

    // The progress card shows this day as the end of its period, so the expected text depends on
    // it.
    FixedClock time{*DateTime::fromParts(2026, 3, 10, 9, 0)};
    MembershipClouds clouds;
    Json levels = threeLevels();
    Json customer = memberJson(520, 120, rewardLevel("lv-gold", "Gold", 500, "#FFC9A227"));
    std::optional<QCoro::Task<>> profileTask;
};

// ---- rewards progress ----

TEST_F(EMenuMember, MilestonesLabelsAndTheBarFollowTheLifetimePoints)
{
    struct Case {
        Json levels;
        int lifetime;
        QList<int> milestones;
        QStringList labels;
        double fraction;
    };
    const Json twoLevels = Json::array({rewardLevel("a", "Silver", 200), rewardLevel("b", "Gold", 700)});
    // The milestones run from the level reached to the next one, with at most three steps of 100
    // between. With 120 points the bar covers 0 to 500, and 120 / 500 = 0.24; with 520 it covers
    // 500 to 1000, and 20 / 500 = 0.04. Past the last level one milestone is left and the bar is
    // full. Below a first level at 200, the bar starts at 0: 150 / 200 = 0.75.
    const Case cases[] = {
        {threeLevels(), 120, {0, 100, 200, 300, 500}, {"0", "100", "200", "300", "Gold"}, 0.24},
        {threeLevels(), 520, {500, 600, 700, 800, 1000}, {"500", "600", "700", "800", "Platinum"}, 0.04},
        {threeLevels(), 1200, {1000}, {"1000"}, 1.0},
        {threeLevels(), 0, {0, 100, 200, 300, 500}, {"0", "100", "200", "300", "Gold"}, 0.0},
        {twoLevels, 150, {0, 200}, {"0", "Silver"}, 0.75},
        {Json::array(), 150, {}, {}, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.lifetime << " points on " << c.levels.size() << " levels");
        const QList<RewardLevel> list = levelsOf(c.levels);
        const QList<int> milestones = reward_progress::getMilestones(list, c.lifetime);
        EXPECT_EQ(milestones, c.milestones);
        QStringList labels;
        // Only the milestone at the next level carries a name. The 500 at the start of the bar
        // stays a number, although Gold begins there.
        for (const int m : milestones) labels << reward_progress::getMilestoneString(list, milestones, m);
        EXPECT_EQ(labels, c.labels);
        EXPECT_NEAR(reward_progress::getProgressPercent(list, milestones, c.lifetime), c.fraction, 1e-9);
    }
    const QList<RewardLevel> three = levelsOf(threeLevels());
    EXPECT_EQ(reward_progress::getPointsForwardToNextLevel(three, 120), 380);
    // Above the last level the distance is 0, not a negative number.
    EXPECT_EQ(reward_progress::getPointsForwardToNextLevel(three, 1200), 0);
}

TEST_F(EMenuMember, TheProgressCardPlacesTheLabelsOnTheTrack)
{
    struct Case {
        int lifetime;
        int points;
        double fraction;
        std::vector<std::pair<QString, double>> centres;  // label and where its middle sits on the track
        QString redemption;
        bool filled;
    };
    // The bar goes by lifetime points and the sentence by current points. In the second row 520
    // lifetime points give the fraction 0.04, while the sentence counts 500 - 120 = 380. Label
    // positions are shares of the track, so "300" on a bar up to 500 sits at 0.6.
    const Case cases[] = {
        {120, 120, 0.24, {{"100", 0.2}, {"300", 0.6}, {"Gold", 1.0}}, "380 more points to the next level", true},
        {520, 120, 0.04, {{"500", 0.0}, {"Platinum", 1.0}}, "380 more points to the next level", true},
        {1200, 1200, 1.0, {{"1000", 0.0}}, "0 more points to the next level", true},
        {0, 0, 0.0, {}, "500 more points to the next level", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lifetime);
        auto* progress = new EMenuV1TabletOrderMenuPageProfileProgress(levelsOf(threeLevels()), window.get());
        // The fixed width gives the track a definite size before the label positions are measured.
        progress->setFixedWidth(900);
        progress->setMember(Customer::fromJson(memberJson(c.lifetime, c.points, rewardLevel("lv-gold", "Gold", 500))));
        progress->show();
        settle();
        RewardProgressBar* bar = progress->bar();
        // This is the target, which is set at once. The drawn part moves towards it and is checked
        // at the end of the case.
        EXPECT_NEAR(bar->fraction(), c.fraction, 1e-9);
        EXPECT_EQ(bar->isFilled(), c.filled);
        const QRect track = bar->trackRect();
        for (const auto& [text, at] : c.centres) {
            QLabel* found = nullptr;
            for (QLabel* l : bar->labels())
                if (l->text() == text) found = l;
            ASSERT_NE(found, nullptr) << text.toStdString();
            // Positions are measured from the left end of the track, and two pixels are allowed
            // for rounding.
            EXPECT_NEAR(found->geometry().center().x() - track.left(), at * track.width(), 2) << text.toStdString();
        }
        // A label "0" starts at the track's start rather than centring on it.
        for (QLabel* l : bar->labels())
            if (l->text() == QLatin1String("0")) EXPECT_EQ(l->x(), track.left());
        EXPECT_EQ(progress->findChild<QLabel*>(QStringLiteral("EMenuProfileRedemption"))->text(), c.redemption);
        EXPECT_EQ(progress->findChild<QLabel*>(QStringLiteral("EMenuProfilePeriod"))->text(),
                  QStringLiteral("From 01/15, 2025 to 03/10, 2026"));
        // The bar grows to its width over 600 ms.
        EXPECT_TRUE(testutil::waitUntil([&] { return std::abs(bar->shownFraction() - c.fraction) < 1e-6; }, 3000));
        // The window is the parent and would otherwise keep every case's card until the test ends.
        delete progress;
    }
}

TEST_F(EMenuMember, ThePagerStartsOnTheMembersLevelWithOneDotPerLevel)
{
    Json five = threeLevels();
    five.push_back(rewardLevel("lv-dia", "Diamond", 2000));
    five.push_back(rewardLevel("lv-star", "Star", 5000));
    struct Case {
        const char* what;
        Json levels;
        std::optional<QString> memberLevel;
        int page;
    };
    // The page is the index of the member's level in the list, so Gold is 1. A level that is
    // missing from the list, or no level at all, falls back to page 0.
    const Case cases[] = {
        {"no levels", Json::array(), QStringLiteral("lv-gold"), 0},
        {"one level", Json::array({rewardLevel("lv-silver", "Silver", 0)}), QStringLiteral("lv-silver"), 0},
        {"one level, not the member's", Json::array({rewardLevel("lv-silver", "Silver", 0)}), QStringLiteral("lv-gold"),
         0},
        {"five levels, at Gold", five, QStringLiteral("lv-gold"), 1},
        {"five levels, at the fifth", five, QStringLiteral("lv-star"), 4},
        {"five levels, a level not in the list", five, QStringLiteral("lv-old"), 0},
        {"five levels, no level", five, std::nullopt, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto* card = new EMenuV1TabletOrderMenuPageProfileCard(levelsOf(c.levels), c.memberLevel, window.get());
        card->resize(900, 600);
        card->show();
        settle();
        const int count = int(c.levels.size());
        EXPECT_EQ(card->pageCount(), count);
        EXPECT_EQ(card->page(), c.page);
        EXPECT_EQ(card->dots()->count(), count);
        // Without levels there is no dot to fill, which the dots report as -1.
        EXPECT_EQ(card->dots()->filled(), count ? c.page : -1);
        // A swipe to the left shows the next level, and never runs past the last.
        QTest::mousePress(card, Qt::LeftButton, {}, QPoint(700, 300));
        QTest::mouseRelease(card, Qt::LeftButton, {}, QPoint(300, 300));
        // On the last page the swipe changes nothing: from page 4 of five, min(5, 4) stays 4. An
        // empty list needs its own branch, since count - 1 would be -1.
        const int next = count ? std::min(c.page + 1, count - 1) : 0;
        EXPECT_EQ(card->page(), next);
        EXPECT_EQ(card->dots()->filled(), count ? next : -1);
        delete card;
    }
}

TEST_F(EMenuMember, ALevelListsItsBenefitsInOrderAndOnlyExactNamesHaveACard)
{
    const RewardLevel gold = levelsOf(threeLevels())[1];
    // The order is discount, birthday, in-store benefits, whatever the order of the keys in the
    // JSON.
    EXPECT_EQ(reward_progress::benefitLines(gold),
              (QStringList{"10% off every order", "Free drink on Fridays", "A birthday dessert", "Priority seating"}));
    EXPECT_EQ(reward_progress::cardImage(QStringLiteral("Gold")),
              QStringLiteral("images/em_v1_tablet_order/card_gold.png"));
    // The name is compared with its case, and one without a picture gives an empty path.
    EXPECT_EQ(reward_progress::cardImage(QStringLiteral("gold")), QString());
    EXPECT_EQ(reward_progress::cardImage(QStringLiteral("Bronze")), QString());
}

// ---- the profile ----

TEST_F(EMenuMember, TheProfileShowsTheMemberInTheLevelColourAndSignOutForgetsThem)
{
    signInAs(customer);
    auto* profile = openProfile();
    ASSERT_NE(profile, nullptr);
    EXPECT_TRUE(profile->banner()->isVisible());
    EXPECT_EQ(profile->findChild<QLabel*>(QStringLiteral("EMenuProfileLevelTitle"))->text(), QStringLiteral("Gold"));
    EXPECT_EQ(profile->card()->page(), 1);
    // The leading FF is the alpha value; the colour itself is C9 A2 27.
    EXPECT_EQ(emenu::levelColour(QStringLiteral("#FFC9A227")), QColor(0xC9, 0xA2, 0x27));
    EXPECT_EQ(profile->progress()->milestones(), (QList<int>{500, 600, 700, 800, 1000}));
    screenshot(QStringLiteral("emenu_profile"));

    ASSERT_TRUE(click(QStringLiteral("EMenuProfileSignOut")));
    // Signing out has two effects that may finish in either order: the member is forgotten on the
    // tablet, and the order server is told. The wait covers both.
    ASSERT_TRUE(testutil::waitUntil([&] { return !member() && requestsTo("POST /api/order/customer") == 1; }));
    const auto cleared = lastTo("POST /api/order/customer");
    // The request that detaches the customer is the same one that attaches it, with an empty id.
    EXPECT_EQ(queryValue(*cleared, QStringLiteral("customer_id")), QString());
    settle();
    EXPECT_EQ(window->findChild<EMenuV1TabletOrderMenuPageProfile*>(), nullptr);
}

TEST_F(EMenuMember, TheBannerFallsBackToRedWithoutALevelOrItsColour)
{
    struct Case {
        const char* what;
        std::optional<Json> level;
    };
    Json noColour = rewardLevel("lv-x", "Bronze", 0);
    noColour.erase("color");
    // "tomato" is a colour name that Qt itself knows, so this row shows that a level's colour is
    // not read as a name.
    const Case cases[] = {{"no level", std::nullopt},
                          {"a level without a colour", noColour},
                          {"a colour that is none", rewardLevel("lv-x", "Bronze", 0, "tomato")}};
    EXPECT_EQ(emenu::levelColour(std::nullopt), QColor(0xAF, 0x0D, 0x21));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Customer m = Customer::fromJson(memberJson(100, 100, c.level));
        const auto& lv = m.customerMembership->rewardLv;
        EXPECT_EQ(emenu::levelColour(lv ? lv->color : std::nullopt), QColor(0xAF, 0x0D, 0x21));
    }
}

// ---- the sign-in dialog ----

TEST_F(EMenuMember, SigningInFetchesTheCustomerAttachesItAndCloses)
{
    struct Case {
        const char* what;
        const char* id;
        bool isQRCode;
        bool found;
    };
    const Case cases[] = {
        {"phone, found", "cu-7", false, true},
        {"QR code, found", "cu-7", true, true},
        {"phone, nobody", "cu-0", false, false},
        {"QR code, nobody", "cu-0", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A case that found the customer leaves them signed in, which would make the check for
        // nobody in the later cases fail.
        testutil::runTask(window->container().notifier(membership::customerServiceProvider)->resetCustomer());
        window->overlays().dismiss();  // the last case's toast
        // The fakes keep their requests from one case to the next, so each case compares with the
        // counts at its start.
        const int lookUpsBefore = customerLookUps();
        const int attachesBefore = requestsTo("POST /api/order/customer");
        // Has three states: unset means that the callback never ran, which is what a failed
        // sign-in must leave, while a successful one calls it with false.
        std::optional<bool> hint;
        // The pointer turns null when the dialog is deleted. The waits below therefore accept
        // either a finished dialog or one that is already gone.
        QPointer<EMenuV1TabletOrderMenuPageCustomerAuth> dialog = new EMenuV1TabletOrderMenuPageCustomerAuth(
            window->context(), true, [&hint](bool shown) { hint = shown; }, QByteArray(32, 'k'));
        window->overlays().open(dialog);
        settle();
        // Twice within the debounce: one look-up.
        dialog->onLogin(QString::fromLatin1(c.id), c.isQRCode);
        dialog->onLogin(QString::fromLatin1(c.id), c.isQRCode);
        // The flag is set as soon as the login is asked for, before any answer. It is false again
        // at the end of the case, whether or not a customer was found.
        EXPECT_EQ(window->container().read(isTabletQRCodeLoginProvider), c.isQRCode);
        // Only a login by phone covers the window with the loading look; a scanned code leaves it
        // as it is.
        EXPECT_EQ(window->overlays().look() == OverlayHost::Look::Loading, !c.isQRCode);
        if (c.found) {
            ASSERT_TRUE(testutil::waitUntil([&] { return dialog.isNull() || dialog->isFinished(); }, 4000));
            ASSERT_TRUE(testutil::waitUntil([&] { return requestsTo("POST /api/order/customer") > attachesBefore; }));
            const auto attached = lastTo("POST /api/order/customer");
            EXPECT_EQ(queryValue(*attached, QStringLiteral("customer_id")), QStringLiteral("cu-7"));
            EXPECT_EQ(queryValue(*attached, QStringLiteral("name")), QStringLiteral("Ann Lee"));
            ASSERT_TRUE(member());
            EXPECT_EQ(member()->id, std::optional<QString>(QStringLiteral("cu-7")));
            EXPECT_EQ(hint, std::optional<bool>(false));
            EXPECT_NE(window->overlays().look(), OverlayHost::Look::Loading);
        } else {
            ASSERT_TRUE(testutil::waitUntil([&] { return customerLookUps() > lookUpsBefore; }, 4000));
            ASSERT_TRUE(waitForToast(QString::fromLatin1(EMenuV1TabletOrderMenuPageCustomerAuth::kNotFound)));
            // After a failed look-up the dialog stays open for another try, which is why the case
            // closes it itself at the end.
            EXPECT_FALSE(dialog.isNull() || dialog->isFinished());
            EXPECT_FALSE(member());
            EXPECT_EQ(hint, std::nullopt);
            EXPECT_EQ(requestsTo("POST /api/order/customer"), attachesBefore);
        }
        EXPECT_FALSE(window->container().read(isTabletQRCodeLoginProvider));
        // Two calls were made but one look-up may reach the cloud, since the second call falls
        // within the debounce.
        EXPECT_EQ(customerLookUps() - lookUpsBefore, 1);
        if (dialog) dialog->finish();
        settle();
    }
}

TEST_F(EMenuMember, TheSignInDialogWrapsTheBlockWithBorderedFields)
{
    auto task = emenu::showCustomerSignIn(window->context(), false);
    auto* dialog = window->findChild<EMenuV1TabletOrderMenuPageCustomerAuth*>();
    ASSERT_NE(dialog, nullptr);
    settle();
    // The dialog opens on the sign-up form when it is asked for with false.
    EXPECT_FALSE(dialog->auth()->isLogin());
    EXPECT_TRUE(
        dialog->findChild<QWidget*>(QStringLiteral("MembershipSignUpBox-phoneNumber"))->property("kind").toString() ==
        QLatin1String("outlinedBox"));
    screenshot(QStringLiteral("emenu_customer_sign_up"));
    ASSERT_TRUE(click(QStringLiteral("EMenuCustomerAuthClose")));
    settle();
    // The task ends only when the dialog closes, so this shows that the close button really ended
    // it.
    EXPECT_TRUE(task.isReady());
}

// ---- the promotion code ----

TEST_F(EMenuMember, APromotionCodeIsAppliedOrItsRefusalShownAndThenRemoved)
{
    struct Case {
        const char* what;
        QString typed;
        Answer answer;
        QString error;  // empty: applied
    };
    // The first code holds blanks, "&" and "=", which must be escaped in the query. Unescaped,
    // "&x=1" would be taken for a second parameter and the code would end before it. A refusal
    // shows the server's own text without a leading "Exception: ", and a dropped connection shows
    // a fixed text.
    const Case cases[] = {
        {"applied, sent as typed", QStringLiteral(" SAVE 10&x=1 "),
         json(orderJson("o-5", "open", {{"promotionCode", " SAVE 10&x=1 "}})), QString()},
        {"refused with a reason", QStringLiteral("OLD"), Answer::text(400, "Code expired"),
         QStringLiteral("Code expired")},
        {"refused with an exception's prefix", QStringLiteral("OLD"), Answer::text(404, "Exception: Code expired"),
         QStringLiteral("Code expired")},
        {"refused with a markup text", QStringLiteral("OLD"), Answer::text(400, "<b>No</b>"),
         QStringLiteral("<b>No</b>")},
        {"no answer", QStringLiteral("OLD"), Answer::drop(), QStringLiteral("Promotion cannot be applied")},
    };
    route("DELETE /v2/promotion", json(orderJson("o-5")));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh order for each case clears the code that the first case applied. With a code on
        // the order, the button would open as "Remove".
        hold();
        route("POST /v2/promotion", c.answer);
        const int posts = requestsTo("POST /v2/promotion");
        const int deletes = requestsTo("DELETE /v2/promotion");
        QPointer<EMenuV1TabletOrderMenuPagePromoCode> dialog =
            new EMenuV1TabletOrderMenuPagePromoCode(window->context());
        window->overlays().open(dialog);
        settle();
        EXPECT_EQ(label("EMenuPromoCodeApply", dialog), QStringLiteral("Apply"));
        dialog->field()->setText(c.typed);
        ASSERT_TRUE(click(QStringLiteral("EMenuPromoCodeApply")));
        ASSERT_TRUE(testutil::waitUntil([&] { return requestsTo("POST /v2/promotion") > posts; }));
        EXPECT_EQ(queryValue(*lastTo("POST /v2/promotion"), QStringLiteral("code")), c.typed);
        if (c.error.isEmpty()) {
            ASSERT_TRUE(testutil::waitUntil([&] { return dialog.isNull() || dialog->isFinished(); }));
            EXPECT_EQ(heldCode(), c.typed);
            settle();
            continue;
        }
        ASSERT_TRUE(testutil::waitUntil([&] { return !dialog->errorText().isEmpty(); }));
        EXPECT_EQ(dialog->errorText(), c.error);
        auto* shown = dialog->findChild<QLabel*>(QStringLiteral("EMenuPromoCodeError"));
        EXPECT_EQ(shown->text(), c.error);
        // The reason comes from the server, so it is shown as plain text and "<b>No</b>" appears
        // with its tags instead of in bold.
        EXPECT_EQ(shown->textFormat(), Qt::PlainText);
        EXPECT_EQ(dialog->field()->text(), c.typed);
        // After a refusal the button offers removal although the order carries no code, and the
        // typed text stays in the field.
        EXPECT_EQ(label("EMenuPromoCodeApply", dialog), QStringLiteral("Remove"));
        if (c.error == QLatin1String("Code expired")) screenshot(QStringLiteral("emenu_promo_code"));
        // The next press removes: the field empties and the reason goes.
        ASSERT_TRUE(click(QStringLiteral("EMenuPromoCodeApply")));
        ASSERT_TRUE(testutil::waitUntil([&] { return requestsTo("DELETE /v2/promotion") > deletes; }));
        ASSERT_TRUE(testutil::waitUntil([&] { return dialog->errorText().isEmpty(); }));
        EXPECT_EQ(dialog->field()->text(), QString());
        EXPECT_EQ(label("EMenuPromoCodeApply", dialog), QStringLiteral("Apply"));
        // The second press must only delete. One more POST here would mean that the refused code
        // had been sent again.
        EXPECT_EQ(requestsTo("POST /v2/promotion"), posts + 1);
        EXPECT_FALSE(dialog->isFinished());
        dialog->finish();
        settle();
    }
}

TEST_F(EMenuMember, RemovalRunsForAnEmptyFieldOrACodeTheOrderCarries)
{
    struct Case {
        const char* what;
        QString held;
        QString afterRemoval;  // the code the server's order still carries
    };
    // An empty field sends the removal even though its button reads "Apply". In the last row the
    // server's answer still carries a code, which shows that the dialog follows the returned order
    // and does not simply clear itself.
    const Case cases[] = {
        {"an empty field", QString(), QString()},
        {"the order's code", QStringLiteral("SAVE10"), QString()},
        {"a code the server keeps", QStringLiteral("SAVE10"), QStringLiteral("HOUSE")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        hold(c.held.isEmpty() ? QJsonObject{} : QJsonObject{{"promotionCode", c.held}});
        route(
            "DELETE /v2/promotion",
            json(orderJson("o-5", "open",
                           c.afterRemoval.isEmpty() ? QJsonObject{} : QJsonObject{{"promotionCode", c.afterRemoval}})));
        const int posts = requestsTo("POST /v2/promotion");
        const int deletes = requestsTo("DELETE /v2/promotion");
        auto task = emenu::showPromotionCode(window->context());
        auto* dialog = window->findChild<EMenuV1TabletOrderMenuPagePromoCode*>();
        ASSERT_NE(dialog, nullptr);
        settle();
        EXPECT_EQ(dialog->field()->text(), c.held);
        EXPECT_EQ(label("EMenuPromoCodeApply", dialog),
                  c.held.isEmpty() ? QStringLiteral("Apply") : QStringLiteral("Remove"));
        ASSERT_TRUE(click(QStringLiteral("EMenuPromoCodeApply")));
        ASSERT_TRUE(testutil::waitUntil([&] { return requestsTo("DELETE /v2/promotion") > deletes; }));
        ASSERT_TRUE(testutil::waitUntil([&] { return heldCode() == c.afterRemoval; }));
        settle();
        // The field takes the code of the returned order: after SAVE10 is removed and HOUSE comes
        // back, it reads HOUSE and the button stays at "Remove".
        EXPECT_EQ(dialog->field()->text(), c.afterRemoval);
        EXPECT_EQ(label("EMenuPromoCodeApply", dialog),
                  c.afterRemoval.isEmpty() ? QStringLiteral("Apply") : QStringLiteral("Remove"));
        // No POST may be sent in any row, not even when the press was on a button reading "Apply".
        EXPECT_EQ(requestsTo("POST /v2/promotion"), posts);
        ASSERT_TRUE(click(QStringLiteral("EMenuPromoCodeCancel")));
        settle();
        // Cancelling closes the dialog, and with it the task that opened it ends.
        EXPECT_TRUE(task.isReady());
    }
}

}  // namespace
