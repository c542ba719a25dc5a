// The classic membership step before the menu of a self order, with the cloud a fake on
// 127.0.0.1.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <QJsonDocument>
#include <QLineEdit>

#include "services/customer_service/customer_service/customer_service.h"
#include "support/membership_clouds.h"
#include "table_side_fixture.h"
#include "ui/general/tablet_order/pages/membership_page/tablet_order_membership_page.h"
#include "ui/general/tablet_order/widgets/tablet_order_routes.h"
#include "ui/kit/debounce.h"

using namespace tablettest;

namespace {

using Mode = TabletOrderMembershipPage::Mode;

// Follows the membership page of a self order through joining, signing in and skipping, and checks
// what reaches each server. Two fakes take part: the cloud, which looks up phones and knows
// customers, and the fixture's own order server, which creates the order once the step is done. A
// typical test sets the cloud's answers, opens the page with an order type, types, confirms, waits
// for the menu and reads the created order back from its query. The look-up's debounce and the
// throttle of the buttons are shared by name, so they are cleared around each test.
class Membership : public TableSideTest {
protected:
    void SetUp() override
    {
        TableSideTest::SetUp();
        ASSERT_TRUE(clouds.startBackOffice());
        // The throttle is reached by name through a static call. Without the reset, a press in one
        // test could swallow the first press of the next.
        Throttle::reset(QStringLiteral("tabletOrderMembership"));
        Debouncer::cancel(QStringLiteral("phoneVerify"));
        // This answer belongs to the order server, not to the cloud. Tests that expect no order
        // count the requests to this path.
        route("POST /api/order", json(orderJson("o-5")));
    }
    void TearDown() override
    {
        Debouncer::cancel(QStringLiteral("phoneVerify"));
        Throttle::reset(QStringLiteral("tabletOrderMembership"));
        TableSideTest::TearDown();
    }

    // Opens the tablet and pushes the membership route; the order type given here must come back
    // in the created order's query. The cast gives null if another page is on top, so callers
    // check the pointer before using it.
    TabletOrderMembershipPage* openMembership(const QString& orderType = QStringLiteral("to go"))
    {
        setMode(QStringLiteral("selfOrder"));
        openTablet();
        window->router().push(TabletOrderMembershipRoute(orderType));
        EXPECT_TRUE(waitForRoute(QStringLiteral("/membership")));
        return qobject_cast<TabletOrderMembershipPage*>(window->router().currentPage());
    }
    QLineEdit* field(const char* name) const { return window->findChild<QLineEdit*>(QLatin1String(name)); }
    // Works through focus and key events, so the field's own limits and shaping apply as they do
    // for a customer.
    void type(const char* name, const QString& text)
    {
        QLineEdit* f = field(name);
        ASSERT_NE(f, nullptr) << name;
        f->setFocus();
        QTest::keyClicks(f, text);
    }
    // Types the phone and waits for its look-up to answer.
    void typePhone(TabletOrderMembershipPage* page, const QString& digits)
    {
        // Taken before typing, so that an older look-up cannot end the wait.
        const int before = lookUps();
        type("MembershipPhone", digits);
        ASSERT_TRUE(testutil::waitUntil([&] { return lookUps() > before && page->exists().has_value(); }, 3000));
        // An answer may have come while another look-up is still waiting in the debouncer. Letting
        // that run out first keeps it from changing the result after the caller goes on.
        ASSERT_TRUE(testutil::waitUntil([&] { return !Debouncer::isPending(QStringLiteral("phoneVerify")); }, 3000));
        QCoreApplication::processEvents();
    }
    int lookUps() const { return cloudRequests("GET /api/v1/customers/pos/phone"); }
    int cloudRequests(const QByteArray& methodAndPath) const { return requestsTo(clouds.backOffice, methodAndPath); }
    std::optional<FakeOrderServer::Request> lastCloud(const QByteArray& methodAndPath) const
    {
        return lastTo(clouds.backOffice, methodAndPath);
    }
    // The order creation's query, as a key-value list.
    QUrlQuery createdOrder() const
    {
        // Without a server argument this asks the order server, whereas lastCloud asks the cloud.
        // The query is kept raw, so callers ask for fully decoded values: an order type such as
        // "to go" holds a space. With no order created the query is empty.
        const auto r = lastTo("POST /api/order");
        return r ? QUrlQuery(QString::fromUtf8(r->rawQuery)) : QUrlQuery();
    }

    MembershipClouds clouds;
};

TEST_F(Membership, SignUpRegistersTheMemberInKeyOrderAndCreatesTheOrder)
{
    auto* page = openMembership();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->mode(), Mode::CreateAccount);
    // Routes are keyed by method and path. This one only has to be in place before Confirm is
    // pressed.
    clouds.routes["POST /api/v1/customers/register-self-order"] = FakeCloud::envelope(
        0, Json{{"customerID", "cu-9"}, {"fName", "Ann"}, {"lName", "Lee"}, {"phone", "5551234567"}});
    type("MembershipFirstName", QStringLiteral("Ann"));
    type("MembershipLastName", QStringLiteral("Lee"));
    typePhone(page, QStringLiteral("55512345678"));  // the eleventh digit is refused
    EXPECT_EQ(field("MembershipPhone")->text(), QStringLiteral("555-123-4567"));
    // No known number was set, so the look-up finds the number free and joining may go on.
    EXPECT_EQ(page->exists(), std::optional<bool>(false));
    type("MembershipEmail", QStringLiteral("ann@mail.example.com"));
    screenshot(QStringLiteral("table_side_membership_join"));

    ASSERT_TRUE(click(QStringLiteral("MembershipConfirm")));
    // The menu opens after the registration and the order creation, so from here on both requests
    // can be read without further waits.
    ASSERT_TRUE(waitForRoute(QStringLiteral("/menu")));
    const auto sent = lastCloud("POST /api/v1/customers/register-self-order");
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->header("device_type"), "SelfOrder");
    const Json body = Json::parse(sent->body.toStdString());
    // Collected in stored order to check the sequence as well as the names; comparing single
    // values below would not show a changed order.
    std::vector<std::string> keys;
    for (const auto& item : body.items()) keys.push_back(item.key());
    EXPECT_EQ(keys,
              (std::vector<std::string>{"companyID", "branchID", "FName", "LName", "Email", "Phone", "enableReward"}));
    EXPECT_EQ(body["companyID"], "co-1");
    EXPECT_EQ(body["branchID"], "br-1");
    EXPECT_EQ(body["FName"], "Ann");
    EXPECT_EQ(body["Email"], "ann@mail.example.com");
    EXPECT_EQ(body["Phone"], "5551234567");
    EXPECT_EQ(body["enableReward"], true);

    const QUrlQuery order = createdOrder();
    EXPECT_EQ(order.queryItemValue(QStringLiteral("order_type"), QUrl::FullyDecoded), QStringLiteral("to go"));
    // cu-9 appears only in the registration's answer, so finding it here shows that the answer was
    // carried into the order.
    EXPECT_EQ(order.queryItemValue(QStringLiteral("customer_id"), QUrl::FullyDecoded), QStringLiteral("cu-9"));
    EXPECT_EQ(order.queryItemValue(QStringLiteral("customer_name"), QUrl::FullyDecoded), QStringLiteral("Ann Lee"));
    EXPECT_EQ(order.queryItemValue(QStringLiteral("customer_phone"), QUrl::FullyDecoded), QStringLiteral("5551234567"));
    // The member is also kept in the shared provider, beyond the life of this page.
    EXPECT_EQ(window->container().read(membership::memberProvider).customerID,
              std::optional<QString>(QStringLiteral("cu-9")));
}

TEST_F(Membership, FieldChecksStopTheRequestAndAKnownNumberIsRefusedOnlyWhenJoining)
{
    clouds.knownPhone = QStringLiteral("5551234567");
    auto* page = openMembership();
    ASSERT_NE(page, nullptr);
    // Nothing has been typed. The messages are read straight after the click, so the checks must
    // run within it, without waiting for a server.
    ASSERT_TRUE(click(QStringLiteral("MembershipConfirm")));
    EXPECT_EQ(page->failure(QStringLiteral("firstName")), QStringLiteral("Please enter your first name"));
    EXPECT_EQ(page->failure(QStringLiteral("lastName")), QStringLiteral("Please enter your last name"));
    EXPECT_EQ(page->failure(QStringLiteral("phone")), QStringLiteral("Please enter your phone number"));
    EXPECT_EQ(page->failure(QStringLiteral("email")), QString());  // an empty e-mail is allowed

    // The press above used up the shared second even though its checks failed. Without the reset
    // the next Confirm would be ignored and the old messages would still stand.
    Throttle::reset(QStringLiteral("tabletOrderMembership"));
    type("MembershipFirstName", QStringLiteral("Ann"));
    type("MembershipLastName", QStringLiteral("Lee"));
    type("MembershipEmail", QStringLiteral("ann@example"));
    typePhone(page, QStringLiteral("5551234567"));
    // The look-up says the number is taken. That refuses it here, where the page is joining; in
    // sign-in mode the same answer lets the customer through.
    EXPECT_EQ(page->exists(), std::optional<bool>(true));
    ASSERT_TRUE(click(QStringLiteral("MembershipConfirm")));
    // The message from the first press must be gone now that the field is filled in.
    EXPECT_EQ(page->failure(QStringLiteral("firstName")), QString());
    EXPECT_EQ(page->failure(QStringLiteral("phone")), QStringLiteral("This phone number is already a member"));
    EXPECT_EQ(page->failure(QStringLiteral("email")), QStringLiteral("Please enter a valid e-mail address"));
    // Covers both presses: neither may have reached the cloud's registration or the order server.
    EXPECT_EQ(cloudRequests("POST /api/v1/customers/register-self-order"), 0);
    EXPECT_EQ(requestsTo("POST /api/order"), 0);
    EXPECT_EQ(window->router().current()->path, QStringLiteral("/membership"));
}

TEST_F(Membership, SignInWithAKnownNumberAttachesTheCustomer)
{
    clouds.knownPhone = QStringLiteral("5551234567");
    clouds.routes["GET /api/v1/customers/self-order"] =
        FakeCloud::envelope(0, Json{{"data", MembershipClouds::customerJson()}});
    auto* page = openMembership(QStringLiteral("stay"));
    ASSERT_NE(page, nullptr);
    // The page opens in create-account mode, so signing in needs one switch. The name fields are
    // then hidden but still exist, so field() finds them.
    ASSERT_TRUE(click(QStringLiteral("MembershipSwitch")));
    EXPECT_EQ(page->mode(), Mode::SignIn);
    EXPECT_FALSE(field("MembershipFirstName")->isVisible());
    typePhone(page, QStringLiteral("5551234567"));
    EXPECT_EQ(page->exists(), std::optional<bool>(true));
    screenshot(QStringLiteral("table_side_membership_sign_in"));
    ASSERT_TRUE(click(QStringLiteral("MembershipConfirm")));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/menu")));
    const auto asked = lastCloud("GET /api/v1/customers/self-order");
    ASSERT_TRUE(asked);
    // The phone is sent as bare digits in the query, while the company goes in a header.
    EXPECT_EQ(queryValue(*asked, QStringLiteral("phoneNumber")), QStringLiteral("5551234567"));
    EXPECT_EQ(asked->header("company_id"), "co-1");
    const QUrlQuery order = createdOrder();
    EXPECT_EQ(order.queryItemValue(QStringLiteral("order_type"), QUrl::FullyDecoded), QStringLiteral("stay"));
    // cu-7 comes from the cloud's customer record, as only a phone number was typed; so does the
    // name Ann Lee.
    EXPECT_EQ(order.queryItemValue(QStringLiteral("customer_id"), QUrl::FullyDecoded), QStringLiteral("cu-7"));
    EXPECT_EQ(order.queryItemValue(QStringLiteral("customer_name"), QUrl::FullyDecoded), QStringLiteral("Ann Lee"));
    EXPECT_EQ(order.queryItemValue(QStringLiteral("customer_phone"), QUrl::FullyDecoded), QStringLiteral("5551234567"));
    EXPECT_EQ(order.queryItemValue(QStringLiteral("guests")), QStringLiteral("1"));
}

// One answer to the sign-in request. The name becomes part of the test's name, so it may hold only
// letters, digits and underscores. An empty toast means that the overlay must simply go away.
struct RefusedCase {
    const char* name;
    Answer answer;
    QString toast;
};

// Takes over the set-up and helpers of the plain fixture and adds the parameter, so each answer
// gets a fresh window and fresh fakes.
class MembershipRefused : public Membership, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(MembershipRefused, SignInStaysOnThePageWithTheFormKept)
{
    const RefusedCase& c = GetParam();
    clouds.routes["GET /api/v1/customers/self-order"] = c.answer;
    auto* page = openMembership();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(click(QStringLiteral("MembershipSwitch")));
    // The look-up does not know this number, yet the sign-in request is still expected below. In
    // this mode the cloud's answer decides, not the look-up.
    typePhone(page, QStringLiteral("5550001111"));
    ASSERT_TRUE(click(QStringLiteral("MembershipConfirm")));
    ASSERT_TRUE(testutil::waitUntil([&] { return cloudRequests("GET /api/v1/customers/self-order") == 1; }));
    if (!c.toast.isEmpty()) {
        EXPECT_TRUE(waitForToast(c.toast));
    } else {
        // With no text to wait for, the hidden overlay is the sign that the answer was handled.
        // Checking the order count sooner would prove nothing.
        EXPECT_TRUE(testutil::waitUntil([&] { return window->overlays().look() == OverlayHost::Look::Hidden; }));
    }
    EXPECT_EQ(requestsTo("POST /api/order"), 0);
    EXPECT_EQ(window->router().current()->path, QStringLiteral("/membership"));
    // Still in its shaped form, so the customer can correct the number without typing it again.
    EXPECT_EQ(field("MembershipPhone")->text(), QStringLiteral("555-000-1111"));
}

// The three answers differ in where the failure lies: success with no customer gets the page's own
// text, a refusal shows the message it came with, and an HTTP status of 500 shows none, though its
// envelope carries code 0.
INSTANTIATE_TEST_SUITE_P(
    Answers, MembershipRefused,
    ::testing::Values(RefusedCase{"noCustomer", FakeCloud::envelope(0, Json{{"data", nullptr}}),
                                  QStringLiteral("Phone number not found")},
                      RefusedCase{"refused", FakeCloud::envelope(3, nullptr, QStringLiteral("Company not found")),
                                  QStringLiteral("Company not found")},
                      RefusedCase{"serverError", FakeCloud::envelope(0, nullptr, {}, 500), QString()}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Membership, SkipCreatesAnOrderWithoutCustomerAndConfirmAndSkipShareOneSecond)
{
    auto* page = openMembership(QStringLiteral("stay"));
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(click(QStringLiteral("MembershipSwitch")));
    clouds.routes["GET /api/v1/customers/self-order"] = FakeCloud::envelope(0, Json{{"data", nullptr}});
    typePhone(page, QStringLiteral("5550001111"));
    // Three presses in a row, all within one throttle period. The first sends the sign-in; the
    // second Confirm and the Skip are swallowed because both buttons share one key, which leaves
    // one request and no order.
    ASSERT_TRUE(click(QStringLiteral("MembershipConfirm")));
    ASSERT_TRUE(click(QStringLiteral("MembershipConfirm")));
    ASSERT_TRUE(click(QStringLiteral("MembershipSkip")));
    // Once this toast is up the first Confirm has been fully handled, so the counts below are
    // taken after the fact and not too early.
    EXPECT_TRUE(waitForToast(QStringLiteral("Phone number not found")));
    EXPECT_EQ(cloudRequests("GET /api/v1/customers/self-order"), 1);
    EXPECT_EQ(requestsTo("POST /api/order"), 0);

    Throttle::reset(QStringLiteral("tabletOrderMembership"));  // the second has passed
    ASSERT_TRUE(click(QStringLiteral("MembershipSkip")));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/menu")));
    const QUrlQuery order = createdOrder();
    EXPECT_EQ(order.queryItemValue(QStringLiteral("order_type"), QUrl::FullyDecoded), QStringLiteral("stay"));
    // queryItemValue gives an empty string for a key that is absent, so an order without a
    // customer passes for all three keys.
    for (const char* key : {"customer_id", "customer_name", "customer_phone"})
        EXPECT_EQ(order.queryItemValue(QLatin1String(key)), QString()) << key;
    // Counted over the whole test: the swallowed Skip was dropped, not put off until later.
    EXPECT_EQ(requestsTo("POST /api/order"), 1);
}

}  // namespace
