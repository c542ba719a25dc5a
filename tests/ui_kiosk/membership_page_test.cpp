// The membership step before the menu, with the cloud a fake on 127.0.0.1.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <QLineEdit>
#include <QUrlQuery>

#include "kiosk_fixture.h"
#include "services/customer_service/customer_service/customer_service.h"
#include "support/membership_clouds.h"
#include "ui/general/portrait_kiosk/pages/membership_page/kiosk_membership_page.h"
#include "ui/general/portrait_kiosk/widgets/portrait_kiosk_routes.h"
#include "ui/kit/debounce.h"

using namespace kiosktest;

namespace {

using Field = KioskMembershipPageForm::Field;

// Two separate fakes stand behind this fixture: the order server of KioskTest, read by requestsTo
// and requestsOf without a server argument, and the cloud in clouds, read by cloudRequests and
// lastCloud. A test can therefore tell which of the two a step reached, for example that Skip
// creates an order but sends nothing to the cloud.
class KioskMembership : public KioskTest {
protected:
    void SetUp() override
    {
        KioskTest::SetUp();
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs against a cloud
        // that did not start. TearDown still runs.
        ASSERT_TRUE(clouds.startBackOffice());
        // The answer to an order creation, needed by each test that goes on to the menu.
        route("POST /api/order", json(orderJson(QStringLiteral("o-5"))));
    }
    void TearDown() override
    {
        // The delayed confirm is kept by name outside the page, so a test that ends within the
        // delay would leave it pending for the next one. It is dropped before the base takes its
        // own part down.
        Debouncer::cancel(QStringLiteral("confirm"));
        KioskTest::TearDown();
    }

    // Pushes the route directly, without the pages a guest passes first, so the order type is
    // whatever the test hands over. The checks are EXPECT because ASSERT cannot be used in a
    // function that returns a value; callers check the pointer for null instead.
    KioskMembershipPage* openMembership(const QString& orderType = QStringLiteral("to go"))
    {
        openKiosk();
        window->router().push(KioskMembershipRoute(orderType));
        EXPECT_TRUE(waitForRoute(QStringLiteral("/membership")));
        return page<KioskMembershipPage>();
    }
    QLineEdit* field(KioskMembershipPage* p, Field f) const { return p->form()->field(f); }
    // A mouse click rather than setFocus, because the tap is what brings up the pad or the letter
    // keyboard.
    void tapField(KioskMembershipPage* p, Field f) { QTest::mouseClick(field(p, f), Qt::LeftButton); }
    // Digits on the page's own pad.
    void padDigits(const QString& digits)
    {
        // A missing key ends only this helper, as ASSERT returns from the function it stands in;
        // the test is marked failed but carries on.
        for (const QChar d : digits) ASSERT_TRUE(click(QStringLiteral("PinpadNumber-") + d));
    }
    int cloudRequests(const QByteArray& methodAndPath) const { return requestsTo(clouds.backOffice, methodAndPath); }
    std::optional<FakeOrderServer::Request> lastCloud(const QByteArray& methodAndPath) const
    {
        return lastTo(clouds.backOffice, methodAndPath);
    }
    // The order's values travel in the query string, not the body. Without any creation so far the
    // result is an empty query, so each value then reads as an empty string.
    QUrlQuery createdOrder() const
    {
        const auto list = requestsOf("POST /api/order");
        return list.isEmpty() ? QUrlQuery() : QUrlQuery(QString::fromUtf8(list.last().rawQuery));
    }
    QString orderValue(const char* key) const
    {
        // Decoding turns "to%20go" back into "to go". An absent key gives an empty string, which
        // is how the Skip test sees that no customer was sent.
        return createdOrder().queryItemValue(QLatin1String(key), QUrl::FullyDecoded);
    }
    // The count is the total since the test began, not the number of new requests: a second
    // confirm has to wait for 2.
    bool waitForCloud(const QByteArray& methodAndPath, int count = 1)
    {
        return testutil::waitUntil([&] { return cloudRequests(methodAndPath) >= count; }, 3000);
    }
    // True once no confirm is waiting for its delay to end. A request count taken earlier could
    // miss one that is still to come.
    bool settledConfirm()
    {
        return testutil::waitUntil([] { return !Debouncer::isPending(QStringLiteral("confirm")); }, 3000);
    }
    // Searches the whole window by object name and gives null for an unknown one. The tests use
    // the result without a check, so the name must exist.
    QWidget* widget(const char* name) const { return window->findChild<QWidget*>(QLatin1String(name)); }

    // gtest builds a new fixture object for each test, so routes, the known phone and the recorded
    // requests start afresh.
    MembershipClouds clouds;
};

// The full joining path: fill the form with both input panels, confirm, then check what the cloud
// received, what the order server received and what the app remembers. knownPhone is left unset,
// so the phone lookup does not stop the registration.
TEST_F(KioskMembership, JoiningRegistersTheMemberInKeyOrderAndCreatesTheOrderForThem)
{
    auto* p = openMembership();
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->state().signUp);
    for (Field f : {Field::FirstName, Field::LastName, Field::Phone, Field::Email})
        EXPECT_TRUE(field(p, f)->text().isEmpty());
    // Neither panel is open until a field is tapped.
    EXPECT_FALSE(widget("KioskMembershipPad")->isVisible());
    EXPECT_FALSE(widget("KioskMembershipKeyboardPanel")->isVisible());

    // The letter keyboard for a name, the number pad for the phone.
    tapField(p, Field::FirstName);
    EXPECT_TRUE(widget("KioskMembershipKeyboardPanel")->isVisible());
    EXPECT_EQ(p->keyboardTarget(), field(p, Field::FirstName));
    // One key is enough to show that the keyboard writes into the tapped field. The setText below
    // then replaces the "a" with the whole name.
    ASSERT_TRUE(click(QStringLiteral("VirtualKeyboardKey-a")));
    EXPECT_EQ(field(p, Field::FirstName)->text(), QStringLiteral("a"));
    field(p, Field::FirstName)->setText(QStringLiteral("Ann"));
    tapField(p, Field::LastName);
    EXPECT_EQ(p->keyboardTarget(), field(p, Field::LastName));
    field(p, Field::LastName)->setText(QStringLiteral("Lee"));
    tapField(p, Field::Phone);
    EXPECT_TRUE(widget("KioskMembershipPad")->isVisible());
    EXPECT_FALSE(widget("KioskMembershipKeyboardPanel")->isVisible());
    // The pad's digits are neither shaped nor cut at ten.
    padDigits(QStringLiteral("15551234567"));
    EXPECT_EQ(field(p, Field::Phone)->text(), QStringLiteral("15551234567"));
    tapField(p, Field::Email);
    field(p, Field::Email)->setText(QStringLiteral("ann@mail.example.com"));
    screenshot(QStringLiteral("kiosk_membership"));

    // The new member's id exists only in this answer, so finding "cu-9" in the order later proves
    // that the registration answer was used.
    clouds.routes["POST /api/v1/customers/register-self-order"] = FakeCloud::envelope(
        0, Json{{"customerID", "cu-9"}, {"fName", "Ann"}, {"lName", "Lee"}, {"phone", "15551234567"}});
    ASSERT_TRUE(click(QStringLiteral("KioskMembershipConfirm")));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/menu")));
    // Joining asks the cloud about the number as well as registering it.
    ASSERT_TRUE(waitForCloud("GET /api/v1/customers/pos/phone"));
    const auto sent = lastCloud("POST /api/v1/customers/register-self-order");
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->header("device_type"), "SelfOrder");
    // The key check works only because Json keeps the keys in the order of the text. With sorted
    // keys "Email" would come first and "companyID" near the end.
    const Json body = Json::parse(sent->body.toStdString());
    std::vector<std::string> keys;
    for (const auto& item : body.items()) keys.push_back(item.key());
    EXPECT_EQ(keys,
              (std::vector<std::string>{"companyID", "branchID", "FName", "LName", "Email", "Phone", "enableReward"}));
    // Now the values and their types: the phone is a string with all eleven digits, and
    // enableReward is a real boolean.
    EXPECT_EQ(body, (Json{{"companyID", "co-1"},
                          {"branchID", "br-1"},
                          {"FName", "Ann"},
                          {"LName", "Lee"},
                          {"Email", "ann@mail.example.com"},
                          {"Phone", "15551234567"},
                          {"enableReward", true}}));
    EXPECT_EQ(orderValue("order_type"), QStringLiteral("to go"));
    EXPECT_EQ(orderValue("customer_id"), QStringLiteral("cu-9"));
    EXPECT_EQ(orderValue("customer_name"), QStringLiteral("Ann Lee"));
    EXPECT_EQ(orderValue("customer_phone"), QStringLiteral("15551234567"));
    EXPECT_EQ(orderValue("guests"), QStringLiteral("1"));
    // Joining stores the member for the rest of the app. Signing in does not, as the sign-in test
    // below checks.
    EXPECT_EQ(window->container().read(membership::memberProvider).customerID,
              std::optional<QString>(QStringLiteral("cu-9")));
    EXPECT_TRUE(infoLog.contains(QStringLiteral("create customer")));
}

// One page goes through three confirms: blank fields, a bad e-mail with a number already
// registered, and the same number after switching to sign-in. Only the last may create an order,
// and none may register a member.
TEST_F(KioskMembership, ChecksStopTheRequestsAndAKnownNumberIsRefusedOnlyWhenJoining)
{
    // From here on the cloud reports this number as registered, which blocks joining but must not
    // block signing in.
    clouds.knownPhone = QStringLiteral("5551234567");
    clouds.routes["GET /api/v1/customers/self-order"] =
        FakeCloud::envelope(0, Json{{"data", MembershipClouds::customerJson()}});
    auto* p = openMembership();
    ASSERT_NE(p, nullptr);
    ASSERT_TRUE(click(QStringLiteral("KioskMembershipConfirm")));
    // The lookup is sent even with a blank phone, so this tap already accounts for the first
    // request. The failure texts are read only after the wait below.
    ASSERT_TRUE(waitForCloud("GET /api/v1/customers/pos/phone"));
    ASSERT_TRUE(testutil::waitUntil([&] { return !p->form()->failure(Field::Phone).isEmpty(); }, 3000));
    EXPECT_EQ(p->form()->failure(Field::FirstName), QStringLiteral("This field is required"));
    EXPECT_EQ(p->form()->failure(Field::LastName), QStringLiteral("This field is required"));
    EXPECT_EQ(p->form()->failure(Field::Phone), QStringLiteral("This field is required"));
    // A blank e-mail is accepted; only a filled one has to be well formed, as "ann@example" shows
    // below.
    EXPECT_EQ(p->form()->failure(Field::Email), QString());

    field(p, Field::FirstName)->setText(QStringLiteral("Ann"));
    field(p, Field::LastName)->setText(QStringLiteral("Lee"));
    field(p, Field::Email)->setText(QStringLiteral("ann@example"));
    tapField(p, Field::Phone);
    padDigits(QStringLiteral("5551234567"));
    ASSERT_TRUE(click(QStringLiteral("KioskMembershipConfirm")));
    ASSERT_TRUE(waitForCloud("GET /api/v1/customers/pos/phone", 2));
    // Waiting for a non-empty phone failure would not do here, since "This field is required" may
    // still be there from the first round. The flag changes only with the new answer.
    ASSERT_TRUE(testutil::waitUntil([&] { return p->state().phoneRegistered == std::optional<bool>(true); }, 3000));
    settle();
    EXPECT_EQ(p->form()->failure(Field::FirstName), QString());
    EXPECT_EQ(p->form()->failure(Field::Phone), QStringLiteral("This phone number is already a member"));
    EXPECT_EQ(p->form()->failure(Field::Email), QStringLiteral("Please enter a valid e-mail"));
    EXPECT_EQ(cloudRequests("POST /api/v1/customers/register-self-order"), 0);

    // Signing in keeps the texts and the pad, and clears the flag before its check.
    ASSERT_TRUE(click(QStringLiteral("KioskMembershipSwitch")));
    EXPECT_FALSE(p->state().signUp);
    // The name fields are hidden, not emptied; the phone and its pad stay as they were.
    EXPECT_FALSE(field(p, Field::FirstName)->isVisible());
    EXPECT_TRUE(widget("KioskMembershipPad")->isVisible());
    EXPECT_EQ(field(p, Field::Phone)->text(), QStringLiteral("5551234567"));
    ASSERT_TRUE(click(QStringLiteral("KioskMembershipConfirm")));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/menu")));
    // Three confirms, one order: the two refused ones created nothing.
    EXPECT_EQ(requestsTo("POST /api/order"), 1);
    EXPECT_EQ(cloudRequests("POST /api/v1/customers/register-self-order"), 0);
}

TEST_F(KioskMembership, SignInWithAKnownNumberCreatesTheOrderForTheCustomer)
{
    clouds.routes["GET /api/v1/customers/self-order"] =
        FakeCloud::envelope(0, Json{{"data", MembershipClouds::customerJson()}});
    auto* p = openMembership(QStringLiteral("stay"));
    ASSERT_NE(p, nullptr);
    // The page opens in joining mode, so the switch has to come before the confirm; otherwise the
    // names would be required.
    ASSERT_TRUE(click(QStringLiteral("KioskMembershipSwitch")));
    tapField(p, Field::Phone);
    padDigits(QStringLiteral("5551234567"));
    ASSERT_TRUE(click(QStringLiteral("KioskMembershipConfirm")));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/menu")));
    const auto asked = lastCloud("GET /api/v1/customers/self-order");
    ASSERT_TRUE(asked);
    EXPECT_EQ(queryValue(*asked, "phoneNumber"), QStringLiteral("5551234567"));
    EXPECT_EQ(asked->header("company_id"), "co-1");
    EXPECT_EQ(orderValue("order_type"), QStringLiteral("stay"));
    // The id comes from the customer the cloud found, while the phone is the one typed on the pad.
    EXPECT_EQ(orderValue("customer_id"), QStringLiteral("cu-7"));
    EXPECT_EQ(orderValue("customer_name"), QStringLiteral("Ann Lee"));
    EXPECT_EQ(orderValue("customer_phone"), QStringLiteral("5551234567"));
    // Signing in leaves the joined member alone.
    EXPECT_FALSE(window->container().read(membership::memberProvider).customerID.has_value());
    // Log lines name the customer and the phone's last four digits, never the whole number.
    EXPECT_TRUE(infoLog.contains(QStringLiteral("customer phone number validate: …4567")));
    EXPECT_TRUE(infoLog.contains(QStringLiteral("customer phone number validate: cu-7")));
    for (const QString& line : infoLog) EXPECT_FALSE(line.contains(QLatin1String("5551234567"))) << line.toStdString();
}

// One way the sign-in lookup can fail. An empty toast means that no message is expected, and the
// test then waits for the loading look to end instead.
struct SignInRefusal {
    const char* name;
    Answer answer;
    QString toast;
};

class KioskMembershipRefused : public KioskMembership, public ::testing::WithParamInterface<SignInRefusal> {};

TEST_P(KioskMembershipRefused, TheGuestStaysWithTheTypedNumber)
{
    clouds.routes["GET /api/v1/customers/self-order"] = GetParam().answer;
    auto* p = openMembership();
    ASSERT_NE(p, nullptr);
    ASSERT_TRUE(click(QStringLiteral("KioskMembershipSwitch")));
    tapField(p, Field::Phone);
    padDigits(QStringLiteral("5550001111"));
    ASSERT_TRUE(click(QStringLiteral("KioskMembershipConfirm")));
    // The confirm is delayed, so right after the tap nothing may be loading yet and the toastless
    // wait below could pass too early. The request's arrival shows that the confirm has run.
    ASSERT_TRUE(waitForCloud("GET /api/v1/customers/self-order"));
    if (!GetParam().toast.isEmpty()) {
        ASSERT_TRUE(testutil::waitUntil([&] { return lastToast() == GetParam().toast; }, 3000))
            << lastToast().toStdString();
    } else {
        ASSERT_TRUE(testutil::waitUntil([&] { return window->overlays().look() != OverlayHost::Look::Loading; }, 3000));
    }
    // Gives a late navigation or order request time to happen, so that the three checks after it
    // mean something.
    settle();
    EXPECT_EQ(currentPath(), QStringLiteral("/membership"));
    EXPECT_EQ(field(p, Field::Phone)->text(), QStringLiteral("5550001111"));
    EXPECT_EQ(requestsTo("POST /api/order"), 0);
}

// Three kinds of failure: a successful answer without a customer, which gets the page's own text;
// a refusal, whose message is shown as the cloud sent it; and a plain HTTP 500, which gets no
// toast. The names become part of the test names, so they may hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Answers, KioskMembershipRefused,
    ::testing::Values(SignInRefusal{"NotFound", FakeCloud::envelope(0, Json{{"data", nullptr}}),
                                    QStringLiteral("Phone number not found")},
                      SignInRefusal{"Refused", FakeCloud::envelope(3, nullptr, QStringLiteral("Company not found")),
                                    QStringLiteral("Company not found")},
                      SignInRefusal{"ServerError", Answer::json(500, "{}"), QString()}),
    [](const auto& info) { return std::string(info.param.name); });

// The second tap falls within the delay of the first, so both end in a single run.
TEST_F(KioskMembership, TwoConfirmTapsSendOneRequest)
{
    clouds.routes["GET /api/v1/customers/self-order"] =
        FakeCloud::envelope(0, Json{{"data", MembershipClouds::customerJson()}});
    auto* p = openMembership();
    ASSERT_NE(p, nullptr);
    ASSERT_TRUE(click(QStringLiteral("KioskMembershipSwitch")));
    tapField(p, Field::Phone);
    padDigits(QStringLiteral("5551234567"));
    ASSERT_TRUE(click(QStringLiteral("KioskMembershipConfirm")));
    ASSERT_TRUE(click(QStringLiteral("KioskMembershipConfirm")));
    EXPECT_TRUE(Debouncer::isPending(QStringLiteral("confirm")));
    // Nothing has been sent yet, which shows that the request waits for the delay rather than
    // leaving with the first tap.
    EXPECT_EQ(cloudRequests("GET /api/v1/customers/self-order"), 0);
    ASSERT_TRUE(waitForRoute(QStringLiteral("/menu")));
    // Reaching the menu is not enough: a second confirm might still be pending and would send its
    // request after the counts.
    ASSERT_TRUE(settledConfirm());
    EXPECT_EQ(cloudRequests("GET /api/v1/customers/self-order"), 1);
    EXPECT_EQ(requestsTo("POST /api/order"), 1);
}

TEST_F(KioskMembership, SkipCreatesAnOrderWithoutCustomer)
{
    auto* p = openMembership(QStringLiteral("stay"));
    ASSERT_NE(p, nullptr);
    tapField(p, Field::FirstName);
    ASSERT_TRUE(click(QStringLiteral("KioskMembershipSkip")));
    // The tap above opened the keyboard; Skip closes it before leaving.
    EXPECT_FALSE(p->state().inputOpen);
    ASSERT_TRUE(waitForRoute(QStringLiteral("/menu")));
    EXPECT_EQ(orderValue("order_type"), QStringLiteral("stay"));
    EXPECT_EQ(orderValue("guests"), QStringLiteral("1"));
    EXPECT_EQ(orderValue("customer_id"), QString());
    EXPECT_EQ(orderValue("customer_name"), QString());
    // No cloud request of any kind, so skipping does not even look up the number.
    EXPECT_EQ(clouds.backOffice.requests().size(), 0);
}

TEST_F(KioskMembership, KeyboardTypingIntoThePhoneIsFilteredAndShaped)
{
    auto* p = openMembership();
    ASSERT_NE(p, nullptr);
    QLineEdit* phone = field(p, Field::Phone);
    // Focus alone is enough for typed keys. This path shapes the number, unlike the pad in the
    // joining test, which leaves eleven digits as they are.
    phone->setFocus();
    // The "a" and the typed dash are dropped, leaving 55512345678. The first ten digits become
    // 555-123-4567 and the final 8 finds no room.
    QTest::keyClicks(phone, QStringLiteral("5a55-12345678"));
    EXPECT_EQ(phone->text(), QStringLiteral("555-123-4567"));  // the eleventh digit is refused
}

// stackDepth counts the pages left on the router's stack, the one landed on included.
struct BackCase {
    const char* name;
    bool showStayToGo;
    QString landsOn;
    int stackDepth;
};

class KioskMembershipBack : public KioskMembership, public ::testing::WithParamInterface<BackCase> {};

TEST_P(KioskMembershipBack, ReturnsToTheStayOrToGoPageOrHome)
{
    // toObject gives a copy, so the changed setting has to be written back into config, and
    // applied before the kiosk opens.
    QJsonObject setting = config["selfOrderSetting"].toObject();
    setting["showStayToGo"] = GetParam().showStayToGo;
    setting["enableRewards"] = true;
    config["selfOrderSetting"] = setting;
    applyConfig();
    openKiosk();
    // The page is pushed even when the setting is off. The stack is then home, stay-togo,
    // membership in both cases: Back removes one page when the setting is on, leaving 2, and two
    // when it is off, leaving 1.
    window->router().push(QStringLiteral("/stay-togo"));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/stay-togo")));
    window->router().push(KioskMembershipRoute(QStringLiteral("stay")));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/membership")));
    ASSERT_TRUE(click(QStringLiteral("KioskMembershipBack")));
    ASSERT_TRUE(waitForRoute(GetParam().landsOn));
    // The route wait sees only the page on top; the depth shows that no page was left under it or
    // pushed anew.
    EXPECT_EQ(window->router().stackNames().size(), GetParam().stackDepth);
}

INSTANTIATE_TEST_SUITE_P(Settings, KioskMembershipBack,
                         ::testing::Values(BackCase{"StayToGoShown", true, QStringLiteral("/stay-togo"), 2},
                                           BackCase{"StayToGoOff", false, QStringLiteral("/home"), 1}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
