// The sign-up panel of the table-side membership block, with the cloud a fake on 127.0.0.1: the
// checks a sign-up makes before it sends anything, the registration body and what each answer
// leaves on screen.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <QCalendarWidget>
#include <QLineEdit>
#include <QVBoxLayout>

#include "services/cloud/cloud_client.h"
#include "support/membership_clouds.h"
#include "table_side_fixture.h"
#include "ui/general/tablet_order/widgets/membership/membership_auth.h"
#include "ui/general/tablet_order/widgets/membership/membership_sign_up.h"
#include "ui/kit/debounce.h"
#include "ui/kit/page.h"
#include "ui/kit/style.h"
#include "ui/shared_widgets/pickers/date_picker.h"
#include "utils/date_time.h"

using namespace tablettest;

namespace {

// Exercises the sign-up form inside a MembershipAuth, from the checks made on submit to the body
// that is sent and the handling of each kind of answer. A small page hosts the block and is laid
// over the tablet window, opened straight on the form instead of the sign-in card. The fake cloud
// answers both the phone look-up, which knows one member, and the registration, whose answer a
// test can swap between two submits. A successful registration ends in the list of logins and
// leaves the loading overlay up; a failed one takes the overlay down and keeps the form. The fixed
// clock sets today's date for the birthday limits.
class SignUpHostPage : public Page {
public:
    SignUpHostPage(const PageContext& context, MembershipAuthOptions options) : Page(context)
    {
        setKind(this, "page");
        auto* column = new QVBoxLayout(this);
        auth = new MembershipAuth(context, std::move(options), this);
        auth->setMinimumWidth(900);
        column->addWidget(auth, 0, Qt::AlignHCenter);
    }
    MembershipAuth* auth;
};

class MembershipSignUpTest : public TableSideTest {
protected:
    void SetUp() override
    {
        TableSideTest::SetUp();
        Clock::setCurrent(&time);
        ASSERT_TRUE(clouds.startBackOffice());
        // Back shows the sign-in card, whose QR panel opens a session.
        ASSERT_TRUE(clouds.startVerification());
        Debouncer::cancel(QStringLiteral("phoneVerify"));
        // The lambda reads registerAnswer at the time of each request, so assigning the member is
        // enough to change the next answer. Look-ups are tried first: 5551234567 is the one
        // member, any other number is free.
        clouds.backOffice.setHandler([this](const FakeOrderServer::Request& r) -> std::optional<Answer> {
            if (auto found = MembershipClouds::phoneLookUp(r, QStringLiteral("5551234567"))) return found;
            if (r.rawPath == "/api/v1/customers/register-self-order") return registerAnswer;
            return std::nullopt;
        });
        setMode(QStringLiteral("useTableSide"));
        openTablet();
        MembershipAuthOptions options;
        options.onLogin = [this](const QString& id, bool isQRCode) { logins << std::make_pair(id, isQRCode); };
        // Opens the block on the sign-up form; by default the tests would have to leave the
        // sign-in card first.
        options.initialIsLogin = false;
        options.borderedFields = true;
        options.qrKey = QByteArray(32, 'k');
        host = new SignUpHostPage(window->context(), std::move(options));
        // The page is built without a parent. Qt hides a widget when its parent changes, so show()
        // has to come after this.
        host->setParent(window.get());
        host->setGeometry(window->rect());
        host->show();
        settle();
    }
    void TearDown() override
    {
        // Has to come before the window goes, as the window is the parent and would delete the
        // page itself.
        delete host;
        Debouncer::cancel(QStringLiteral("phoneVerify"));
        Clock::setCurrent(nullptr);
        TableSideTest::TearDown();
    }
    // Looked up on each call, not stored, because going back and in again builds a new form and an
    // old pointer would dangle.
    MembershipSignUp* panel() const { return host->findChild<MembershipSignUp*>(); }
    QLineEdit* entry(const char* name) const
    {
        return host->findChild<QLineEdit*>(QStringLiteral("MembershipSignUpField-") + QLatin1String(name));
    }
    // Sends key events to the focused field, so input limits apply, and adds to whatever text is
    // already there.
    void type(const char* name, const QString& text)
    {
        QLineEdit* f = entry(name);
        ASSERT_NE(f, nullptr) << name;
        f->setFocus();
        QTest::keyClicks(f, text);
    }
    // Types the phone and waits for its look-up.
    void typePhone(const QString& digits)
    {
        // Counted before typing, so that only a look-up caused by these digits ends the wait; the
        // form must also have taken in the answer, which is what exists() tells.
        const int before = requestsTo(clouds.backOffice, "GET /api/v1/customers/pos/phone");
        type("phoneNumber", digits);
        ASSERT_TRUE(testutil::waitUntil(
            [&] {
                return requestsTo(clouds.backOffice, "GET /api/v1/customers/pos/phone") > before &&
                       panel()->exists().has_value();
            },
            4000));
    }
    // The default number is not a member's, so with these three entries the form passes its
    // checks.
    void fillRequired(const QString& phone = QStringLiteral("5550001111"))
    {
        typePhone(phone);
        type("firstName", QStringLiteral("Ann"));
        type("lastName", QStringLiteral("Lee"));
    }
    int registrations() const { return requestsTo(clouds.backOffice, "POST /api/v1/customers/register-self-order"); }
    // Gives the body of the latest registration, or a null Json when none was sent.
    Json sentRegistration() const
    {
        const auto sent = lastTo(clouds.backOffice, "POST /api/v1/customers/register-self-order");
        return sent ? Json::parse(sent->body.toStdString()) : Json();
    }
    // Presses sign up and waits for the answer to be handled.
    bool signUp()
    {
        const int before = registrations();
        if (!click(QStringLiteral("MembershipSignUpSubmit"))) return false;
        return testutil::waitUntil(
            [&] {
                // The overlay leaves the loading look when an answer fails, but stays in it when a
                // member came back. The list of logins is therefore the second way to tell that
                // the answer was handled; without it a success would run into the time limit.
                return registrations() > before &&
                       (window->overlays().look() != OverlayHost::Look::Loading || !logins.isEmpty());
            },
            4000);
    }

    // Also the latest birthday the calendar may offer, so the test of its range depends on this
    // day.
    FixedClock time{*DateTime::fromParts(2026, 3, 10, 9, 0)};
    MembershipClouds clouds;
    // The answer unless a test replaces it: accepted, with the customer id cu-9 that the login
    // must receive.
    Answer registerAnswer = FakeCloud::envelope(0, Json{{"customerID", "cu-9"}, {"fName", "Ann"}});
    SignUpHostPage* host = nullptr;
    QList<std::pair<QString, bool>> logins;
};

TEST_F(MembershipSignUpTest, FailingChecksShowTheirMessagesAndSendNothing)
{
    // A null entry is left untouched. The map names only the fields expected to fail; each field
    // not in it must have no message.
    struct Case {
        const char* what;
        const char* phone;  // none: untouched
        const char* firstName;
        const char* lastName;
        const char* email;
        std::map<QString, QString> failures;
    };
    const QString notNull = QStringLiteral("Please enter your phone number");
    // Each case starts on a fresh form, so its entries stand alone. The untouched case expects no
    // e-mail message, since that entry is optional, while ann@mail fails for want of a dot after
    // the at sign.
    const Case cases[] = {
        {"untouched",
         nullptr,
         nullptr,
         nullptr,
         nullptr,
         {{"phoneNumber", notNull},
          {"firstName", "Please enter your first name"},
          {"lastName", "Please enter your last name"}}},
        {"a member's number",
         "5551234567",
         "Ann",
         "Lee",
         nullptr,
         {{"phoneNumber", "This phone number is already a member"}}},
        {"no dot after the at sign",
         "5550001111",
         "Ann",
         "Lee",
         "ann@mail",
         {{"email", "Please enter a valid e-mail address"}}},
        {"a space in the address",
         "5550001111",
         "Ann",
         "Lee",
         "ann lee@mail.com",
         {{"email", "Please enter a valid e-mail address"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.phone) typePhone(QString::fromLatin1(c.phone));
        if (c.firstName) type("firstName", QString::fromLatin1(c.firstName));
        if (c.lastName) type("lastName", QString::fromLatin1(c.lastName));
        if (c.email) type("email", QString::fromLatin1(c.email));
        ASSERT_TRUE(click(QStringLiteral("MembershipSignUpSubmit")));
        settle();
        // Goes through all six fields and not just the failing ones, so a message on the wrong
        // field is caught too. No case lists birthday or referral, so those must stay without one.
        for (const char* field : {"phoneNumber", "firstName", "lastName", "email", "birthday", "referral"}) {
            const auto it = c.failures.find(QLatin1String(field));
            EXPECT_EQ(panel()->failure(QLatin1String(field)), it == c.failures.end() ? QString() : it->second) << field;
        }
        // Turned into a std::string because comparing two char pointers would compare addresses,
        // not text.
        if (std::string(c.what) == "untouched") screenshot(QStringLiteral("table_side_membership_sign_up_checks"));
        // The count runs over all cases so far, so one early registration would fail every case
        // after it.
        EXPECT_EQ(registrations(), 0);
        EXPECT_TRUE(logins.isEmpty());
        // Back and in again: a new, empty form.
        ASSERT_TRUE(click(QStringLiteral("MembershipSignUpBack")));
        settle();
        EXPECT_TRUE(host->auth->isLogin());
        // Back has led to the sign-in card; this returns to the form for the next case.
        host->auth->setLogin(false);
        settle();
        EXPECT_TRUE(entry("phoneNumber")->text().isEmpty());
        EXPECT_EQ(panel()->failure(QStringLiteral("phoneNumber")), QString());
    }
}

TEST_F(MembershipSignUpTest, TheBirthdayFieldHasOneFrameLikeTheOthers)
{
    // Its box draws the frame; a framed picker inside it would show a second one.
    auto* field = panel()->birthdayPicker()->findChild<QWidget*>(QStringLiteral("PopOverDatePickerField"));
    ASSERT_NE(field, nullptr);
    EXPECT_NE(field->property("kind").toString(), QStringLiteral("datePickerField"));
}

TEST_F(MembershipSignUpTest, ARegistrationSendsTheNineKeysInOrderAndSignsTheMemberIn)
{
    fillRequired(QStringLiteral("55500011112"));  // the eleventh digit is refused
    EXPECT_EQ(entry("phoneNumber")->text(), QStringLiteral("555-000-1111"));
    type("email", QStringLiteral("ann@mail.example.com"));
    type("referral", QStringLiteral("FRIEND-1"));
    // Sets the day without opening the calendar. The same day is then seen in two forms: May 07,
    // 1990 in the field and 1990-05-07T00:00:00.000 in the body.
    panel()->birthdayPicker()->pick(QDate(1990, 5, 7));
    EXPECT_EQ(panel()->birthdayPicker()->shownText(), QStringLiteral("May 07, 1990"));
    screenshot(QStringLiteral("table_side_membership_sign_up"));

    ASSERT_TRUE(click(QStringLiteral("MembershipSignUpSubmit")));
    ASSERT_TRUE(testutil::waitUntil([&] { return !logins.isEmpty(); }, 4000));
    EXPECT_EQ(logins, (QList<std::pair<QString, bool>>{{QStringLiteral("cu-9"), false}}));
    // The host closes the overlay once it has signed the member in.
    EXPECT_EQ(window->overlays().look(), OverlayHost::Look::Loading);
    EXPECT_EQ(window->overlays().mask(), LoadingMask::Black);

    const auto sent = lastTo(clouds.backOffice, "POST /api/v1/customers/register-self-order");
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->header("device_type"), "SelfOrder");
    const Json body = sentRegistration();
    std::vector<std::string> keys;
    // items() walks the keys in the order they are stored. The expected order is not alphabetical,
    // so this also relies on Json keeping keys as they came.
    for (const auto& item : body.items()) keys.push_back(item.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"companyID", "branchID", "FName", "LName", "Email", "Birthday",
                                              "ReferralCode", "Phone", "enableReward"}));
    // The number goes out as bare digits, 5550001111, although the field shows 555-000-1111.
    EXPECT_EQ(body, (Json{{"companyID", "co-1"},
                          {"branchID", "br-1"},
                          {"FName", "Ann"},
                          {"LName", "Lee"},
                          {"Email", "ann@mail.example.com"},
                          {"Birthday", "1990-05-07T00:00:00.000"},
                          {"ReferralCode", "FRIEND-1"},
                          {"Phone", "5550001111"},
                          {"enableReward", true}}));
}

TEST_F(MembershipSignUpTest, EachAnswerLeavesTheFormAsItWasUnlessAMemberCameBack)
{
    struct Case {
        const char* what;
        Answer answer;
        QString toast;
    };
    // An empty toast means that the text is not checked. The last case is the subtle one: the
    // envelope reports success, but without a customerID there is nobody to sign in, so it must be
    // treated like a refusal.
    const Case cases[] = {
        {"refused", FakeCloud::envelope(5, nullptr, QStringLiteral("Phone is blocked")),
         QStringLiteral("Phone is blocked")},
        {"refused without a message", FakeCloud::envelope(5), QString()},
        {"no answer", Answer::drop(), QString()},
        {"a server failure", Answer::json(500, "{}"), QString()},
        {"accepted without a customer", FakeCloud::envelope(0, Json{{"fName", "Ann"}}), QString()},
    };
    // Filled once for all the cases: every submit after the first works only if the failed one
    // before it kept the entries.
    fillRequired();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        registerAnswer = c.answer;
        // Clears what the previous answer left on the overlay, so the checks below see the result
        // of this submit.
        window->overlays().dismiss();
        // signUp returns true only after a further registration has reached the cloud, so a form
        // that stopped sending after a failure would fail here.
        ASSERT_TRUE(signUp());
        EXPECT_NE(window->overlays().look(), OverlayHost::Look::Loading);
        if (!c.toast.isEmpty()) EXPECT_EQ(lastToast(), c.toast);
        EXPECT_TRUE(logins.isEmpty());
        EXPECT_EQ(entry("firstName")->text(), QStringLiteral("Ann"));
    }
    // Never touched: the optional entries go as null.
    const Json body = sentRegistration();
    // Untouched entries are sent as null and not as empty text, which a value typed and erased
    // could be mistaken for.
    EXPECT_TRUE(body["Email"].is_null());
    EXPECT_TRUE(body["Birthday"].is_null());
    EXPECT_TRUE(body["ReferralCode"].is_null());
    EXPECT_EQ(body["enableReward"], true);
}

TEST_F(MembershipSignUpTest, TheBirthdayRunsFrom1900ToTodayAndCanBeCleared)
{
    PopOverDatePicker* picker = panel()->birthdayPicker();
    // The calendar has to be opened before it is fetched below.
    picker->openCalendar();
    settle();
    QCalendarWidget* month = picker->calendar();
    ASSERT_NE(month, nullptr);
    EXPECT_EQ(month->minimumDate(), QDate(1900, 1, 1));
    // Taken from the fixed clock; with the real date the limit would change every day.
    EXPECT_EQ(month->maximumDate(), QDate(2026, 3, 10));
    // With no day chosen it opens eighteen years of 365 days back.
    const QDate opening = QDate(2026, 3, 10).addDays(-6570);
    // 18 x 365 = 6570 days leave out the four leap days between, so the count from 10 March 2026
    // lands on 14 March 2008, not on the 10th. Only the month and year on view are compared.
    EXPECT_EQ(month->yearShown(), opening.year());
    EXPECT_EQ(month->monthShown(), opening.month());
    // The earliest day is itself allowed, so the limit is inclusive.
    picker->pick(QDate(1900, 1, 1));
    settle();
    EXPECT_EQ(panel()->birthday(), std::optional(QDate(1900, 1, 1)));
    auto* clear = host->findChild<QWidget*>(QStringLiteral("MembershipSignUpBirthdayClear"));
    ASSERT_TRUE(clear && clear->isVisible());
    ASSERT_TRUE(click(QStringLiteral("MembershipSignUpBirthdayClear")));
    EXPECT_EQ(panel()->birthday(), std::nullopt);
    // The button is hidden, not deleted, so the pointer taken before the click can still be asked.
    EXPECT_FALSE(clear->isVisible());
    EXPECT_EQ(picker->shownText(), QString());
}

}  // namespace
