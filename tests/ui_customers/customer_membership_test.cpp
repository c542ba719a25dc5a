/*
 * Drives the membership part of the customer page against a fake cloud and checks what is sent,
 * shown and opened. The fixture's handler answers the reward-customer paths from its own members,
 * so a test sets the cloud's state through them and then clicks as a cashier would. An extra route
 * records which customer the reload page was opened for. Answers, dialogs and page changes arrive
 * through the event loop, so a test waits for a state before reading it.
 */
#include "ui_customers/customers_fixture.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>

#include "support/event_loop_idle.h"
#include "ui/shared_widgets/status_alerts.h"

namespace {

using namespace customertest;

// The stars are a fixed prefix, not one per hidden digit: "6012345678" and "5678" would both read
// "****5678", and a number of four characters or fewer is shown whole behind them. A null or
// missing number gives empty text without stars.
TEST(CustomerMembershipCard, LastFourBehindStars)
{
    const std::pair<std::optional<QString>, QString> cases[] = {
        {QStringLiteral("6012345678"), QStringLiteral("****5678")},
        {QStringLiteral("123"), QStringLiteral("****123")},
        {QStringLiteral("1234"), QStringLiteral("****1234")},
        {QString(), QString()},
        {std::nullopt, QString()}};
    for (const auto& [card, shown] : cases)
        EXPECT_EQ(CustomerPageCustomerMembership::maskedCard(card), shown) << card.value_or("none").toStdString();
}

// Adds reward accounts to the base fixture. The handler reads the members when a request arrives,
// so a test may change them between two clicks.
class CustomerMembershipTest : public CustomersTest {
protected:
    void SetUp() override
    {
        // The base goes first because the lines below need its window, and because the handler set
        // here has to be the one left in force.
        CustomersTest::SetUp();
        cloud.setHandler([this](const FakeOrderServer::Request& r) -> std::optional<FakeOrderServer::Answer> {
            const QString path = QString::fromUtf8(r.rawPath);
            if (path == "/api/v1/reward-customer" && r.method == "POST") {
                // A set answer wins over enrolFinds and creates no account.
                if (enrolAnswer) return *enrolAnswer;
                // With enrolFinds false the POST still gets its 204 but no account appears, so the
                // next look-up is a 404 again.
                if (enrolFinds)
                    rewardAccount = QJsonObject{
                        {"points", 12.6}, {"prepaidAmt", 1234.5}, {"rewardLv", QJsonObject{{"name", "Silver"}}}};
                return FakeOrderServer::Answer::empty(204);
            }
            if (path == "/api/v1/reward-customer/c-1") {
                // An empty object means no account, so a test that wants one must set at least one
                // key, such as points.
                if (rewardAccount.isEmpty()) return FakeCloud::envelope(404, nullptr, QStringLiteral("none"), 404);
                return FakeCloud::envelope(0, parse(compact(rewardAccount)));
            }
            return cloudAnswer(r);
        });
        // setRoutes is given the whole table, so the new route is added to a copy of the present
        // ones; openAnn still needs the customer page's route.
        auto routes = window->router().routes();
        routes.push_back({QStringLiteral("/card-order-membership"),
                          QStringLiteral("CardOrderMembershipRoute"),
                          [this](const RouteInfo& r, const PageContext& c) -> Page* {
                              // Missing arguments and a missing customer id are both recorded as
                              // "none", which keeps them apart from the empty text that means the
                              // route was not opened.
                              const auto* args = r.argsAs<CardOrderMembershipRouteArgs>();
                              membershipFor =
                                  args ? args->customerId.value_or(QStringLiteral("none")) : QStringLiteral("none");
                              return new Stand(c, QStringLiteral("MembershipStand"));
                          },
                          {},
                          false});
        window->router().setRoutes(routes);
    }
    void TearDown() override
    {
        // The debouncer is reached by static calls and tags, not through the page, so a press
        // still in its pause could otherwise reach past this test.
        for (const QString& tag :
             {CustomerPageCustomerMembership::kEditCardTag, CustomerPageCustomerMembership::kReloadTag,
              CustomerPageUpdateMemberCard::kConfirmTag})
            Debouncer::cancel(tag);
        CustomersTest::TearDown();
    }

    // The customer page with Ann chosen; her membership section once it has its answer.
    CustomerPageCustomerMembership* openAnn(const QString& card = QStringLiteral("6012345678"))
    {
        // The list and the look-up by id get the same object, so the look-up's answer cannot
        // change the card the test asked for. Both are set before the page opens, since opening it
        // already searches.
        QJsonObject ann = customerJson("c-1", "Ann", "Lee", "2125550100");
        ann["vipCardID"] = card;
        customers = {ann};
        byId.insert("c-1", ann);
        window->router().push(CustomerRoute(std::nullopt));
        page = waitFor<CustomerPage>(QStringLiteral("CustomerPage"));
        if (!page || !testutil::waitUntil(
                         [&] { return page->list()->isLoaded() && page->info() && page->info()->isFormShown(); }))
            return nullptr;
        if (page->info()->form()->membership()) return nullptr;  // a new customer has none
        if (!click(QStringLiteral("CustomerButton_AnnLee"))) return nullptr;
        CustomerPageCustomerMembership* section = nullptr;
        // The section is fetched anew on each try because it exists only after Ann is chosen. A
        // 404 ends the waiting too, so a section without an account is also a valid result.
        testutil::waitUntil([&] {
            section = page->info()->form()->membership();
            return section && !section->isWaiting();
        });
        return section;
    }

    CustomerPage* page = nullptr;
    QJsonObject rewardAccount;
    bool enrolFinds = true;
    std::optional<FakeOrderServer::Answer> enrolAnswer;
    // Cleared by a test that needs to show the route was not opened again.
    QString membershipFor;
};

TEST_F(CustomerMembershipTest, EnrolmentAsksFirstAndANoSendsNothing)
{
    auto* section = openAnn();
    ASSERT_TRUE(section);
    EXPECT_FALSE(section->account().has_value());
    EXPECT_TRUE(find(QStringLiteral("CustomerPageMembershipSwitch"))->isVisible());

    ASSERT_TRUE(click(QStringLiteral("CustomerPageMembershipSwitch")));
    ASSERT_TRUE(answer(QStringLiteral("ConfirmAlert"), QStringLiteral("ConfirmAlertNoButton")));
    // The switch and the request log are read only after the question is gone, when the No has
    // taken effect.
    ASSERT_TRUE(testutil::waitUntil([&] { return !window->overlays().top(); }));
    EXPECT_TRUE(cloudRequests("/api/v1/reward-customer", "POST").isEmpty());
    EXPECT_FALSE(section->enrolled());
    EXPECT_FALSE(find<QAbstractButton>(QStringLiteral("CustomerPageMembershipSwitch"))->isChecked());

    // Yes: the 204 counts as enrolled and the look-up now finds the account.
    ASSERT_TRUE(click(QStringLiteral("CustomerPageMembershipSwitch")));
    ASSERT_TRUE(answer(QStringLiteral("ConfirmAlert"), QStringLiteral("ConfirmAlertYesButton")));
    // The 204 has no body, so the account's values can only come from the look-up that follows it.
    ASSERT_TRUE(testutil::waitUntil([&] { return section->account().has_value() && !section->isWaiting(); }));
    const auto posts = cloudRequests("/api/v1/reward-customer", "POST");
    ASSERT_EQ(posts.size(), 1);
    EXPECT_EQ(posts.front().rawQuery, "customer_id=c-1");
    // The values come from the handler: 1234.5 is shown with separator and two decimals, 12.6
    // points are rounded to 13.
    EXPECT_EQ(find<QLabel>(QStringLiteral("CustomerPageMembershipLevel"))->text(), QStringLiteral("Silver"));
    EXPECT_EQ(find<QLabel>(QStringLiteral("CustomerPageMembershipBalance"))->text(), QStringLiteral("$1,234.50"));
    EXPECT_EQ(find<QLabel>(QStringLiteral("CustomerPageMembershipPoints"))->text(), QStringLiteral("13"));
    EXPECT_EQ(find<QLabel>(QStringLiteral("CustomerPageMembershipCard"))->text(), QStringLiteral("****5678"));
    screenshot(QStringLiteral("counter_customer_membership"));
}

TEST_F(CustomerMembershipTest, AnEnrolmentTheServiceDoesNotKnowYetLeavesTheSwitchOff)
{
    enrolFinds = false;
    auto* section = openAnn();
    ASSERT_TRUE(section);
    // openAnn has already caused a look-up, so the wait below needs a count above this one;
    // otherwise it could end on the state before the enrolment.
    const int lookUps = int(cloudRequests("/api/v1/reward-customer/c-1").size());
    ASSERT_TRUE(click(QStringLiteral("CustomerPageMembershipSwitch")));
    ASSERT_TRUE(answer(QStringLiteral("ConfirmAlert"), QStringLiteral("ConfirmAlertYesButton")));
    ASSERT_TRUE(testutil::waitUntil(
        [&] { return int(cloudRequests("/api/v1/reward-customer/c-1").size()) > lookUps && !section->isWaiting(); }));
    EXPECT_FALSE(section->enrolled());
    EXPECT_FALSE(find<QAbstractButton>(QStringLiteral("CustomerPageMembershipSwitch"))->isChecked());

    // A refused enrolment says the service's words.
    enrolAnswer = FakeCloud::envelope(3, nullptr, QStringLiteral("Already a member elsewhere"), 200);
    ASSERT_TRUE(click(QStringLiteral("CustomerPageMembershipSwitch")));
    ASSERT_TRUE(answer(QStringLiteral("ConfirmAlert"), QStringLiteral("ConfirmAlertYesButton")));
    auto* alert = qobject_cast<StatusAlert*>(waitForOverlay(QStringLiteral("InfoAlert")));
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->message(), QStringLiteral("Already a member elsewhere"));
}

TEST_F(CustomerMembershipTest, TheMemberCardDialogReplacesOrEmptiesTheNumber)
{
    // An account without points counts as one, and its points read "0".
    rewardAccount = QJsonObject{{"prepaidAmt", 5.0}};
    auto* section = openAnn(QStringLiteral("123"));
    ASSERT_TRUE(section && section->account());
    EXPECT_EQ(find<QLabel>(QStringLiteral("CustomerPageMembershipPoints"))->text(), QStringLiteral("0"));
    EXPECT_EQ(find<QLabel>(QStringLiteral("CustomerPageMembershipCard"))->text(), QStringLiteral("****123"));

    const struct {
        const char* typed;
        const char* shown;
    } cases[] = {{"9876543210", "****3210"}, {"", ""}};
    // The second round starts from the first one's number and clears it. The record then holds an
    // empty text, not a missing value, which value_or("none") would turn into "none".
    for (const auto& c : cases) {
        ASSERT_TRUE(click(QStringLiteral("CustomerPageMembershipCard")));
        auto* dialog = waitForOverlay(QStringLiteral("CustomerPageUpdateMemberCard"));
        ASSERT_TRUE(dialog);
        // setText replaces the whole field, so the old number does not have to be deleted first.
        dialog->findChild<QLineEdit*>(QStringLiteral("CustomerPageUpdateMemberCardField"))
            ->setText(QString::fromLatin1(c.typed));
        ASSERT_TRUE(click(QStringLiteral("CustomerPageUpdateMemberCardConfirm")));
        ASSERT_TRUE(testutil::waitUntil([&] { return !window->overlays().top(); }));
        EXPECT_EQ(page->info()->edited()->record().vipCardID.value_or(QStringLiteral("none")),
                  QString::fromLatin1(c.typed));
        EXPECT_EQ(find<QLabel>(QStringLiteral("CustomerPageMembershipCard"))->text(), QString::fromLatin1(c.shown));
    }
    EXPECT_TRUE(cloudRequests("/api/v1/customers/c-1", "PUT").isEmpty()) << "the number waits for the next save";
}

TEST_F(CustomerMembershipTest, ReloadRedeemSavesFirstOnYesAndGoesStraightOnNo)
{
    rewardAccount = QJsonObject{{"points", 40}};
    ASSERT_TRUE(openAnn());
    ASSERT_TRUE(click(QStringLiteral("CustomerPageMembershipReload")));
    // No skips the save, not the page: the route opens at once and no PUT is sent.
    ASSERT_TRUE(answer(QStringLiteral("ConfirmAlert"), QStringLiteral("ConfirmAlertNoButton")));
    ASSERT_TRUE(waitFor(QStringLiteral("MembershipStand")));
    EXPECT_EQ(membershipFor, QStringLiteral("c-1"));
    EXPECT_TRUE(cloudRequests("/api/v1/customers/c-1", "PUT").isEmpty());
    window->router().pop();
    // The popped stand goes on the loop's next turn, which an idle loop reaches.
    ASSERT_TRUE(testutil::waitUntilIdle());
    ASSERT_TRUE(testutil::waitUntil([&] {
        return find(QStringLiteral("CustomerPageMembershipReload")) &&
               find(QStringLiteral("CustomerPageMembershipReload"))->isVisible();
    }));

    // A refused save stays on the customer page.
    updateAnswer = FakeCloud::envelope(1, nullptr, QStringLiteral("Phone already used"));
    // The first visit left "c-1" here; only an empty value can show that the refused save opened
    // nothing.
    membershipFor.clear();
    ASSERT_TRUE(click(QStringLiteral("CustomerPageMembershipReload")));
    ASSERT_TRUE(answer(QStringLiteral("ConfirmAlert"), QStringLiteral("ConfirmAlertYesButton")));
    auto* refused = qobject_cast<StatusAlert*>(waitForOverlay(QStringLiteral("InfoAlert")));
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->message(), QStringLiteral("Phone already used"));
    // The alert has to go before the reload button can be pressed again.
    refused->finish();
    EXPECT_TRUE(membershipFor.isEmpty());

    updateAnswer.reset();
    ASSERT_TRUE(click(QStringLiteral("CustomerPageMembershipReload")));
    ASSERT_TRUE(answer(QStringLiteral("ConfirmAlert"), QStringLiteral("ConfirmAlertYesButton")));
    auto* saved = qobject_cast<StatusAlert*>(waitForOverlay(QStringLiteral("SuccessfulAlert")));
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->message(), QStringLiteral("Save"));
    // One PUT is the refused save, the other this accepted one; the No at the start added none.
    EXPECT_EQ(cloudRequests("/api/v1/customers/c-1", "PUT").size(), 2);
    EXPECT_TRUE(membershipFor.isEmpty()) << "the page opens once the alert is closed";
    ASSERT_TRUE(answer(QStringLiteral("SuccessfulAlert"), QStringLiteral("StatusAlertOkButton")));
    ASSERT_TRUE(waitFor(QStringLiteral("MembershipStand")));
    EXPECT_EQ(membershipFor, QStringLiteral("c-1"));
}

}  // namespace
