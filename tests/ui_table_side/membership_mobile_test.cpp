// The phone panel of the table-side membership sign-in, with the cloud and the verification
// service fakes on 127.0.0.1; the resend window runs on a fixed clock and its count-down on the
// tablet's hand-moved clock.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QVBoxLayout>

#include "local_storage/local_storage.h"
#include "services/cloud/cloud_client.h"
#include "services/customer_service/customer_service/customer_service.h"
#include "support/membership_clouds.h"
#include "table_side_fixture.h"
#include "ui/general/tablet_order/widgets/membership/membership_auth.h"
#include "ui/general/tablet_order/widgets/membership/membership_login_mobile.h"
#include "ui/kit/debounce.h"
#include "ui/kit/style.h"
#include "utils/date_time.h"

using namespace tablettest;

namespace {

// Takes the phone sign-in panel from typed number to signed-in member against two local fakes, one
// for the customer cloud and one for the verification service. The fixture puts a real
// MembershipAuth on a page over the tablet window and switches it to the phone panel, so each test
// starts with an empty number field. Typing a number triggers a look-up in the cloud, sending a
// code stores a token that the later check passes back, and a completed sign-in ends up in the
// shared list of logins. Tests that need a sent code start with sendCode, which itself relies on
// typePhone. Two independent clocks are in play: one decides whether a resend is allowed, the
// other drives the visible count-down.
Json sentBody(const FakeOrderServer::Request& r)
{
    return Json::parse(r.body.toStdString());
}

class MembershipMobile : public TableSideTest {
protected:
    // The fakes and the fixed clock are in place before the tablet opens, so nothing the window
    // starts can reach them too late. A failed ASSERT here skips the test body, but TearDown still
    // runs, which is why the pointers start as null.
    void SetUp() override
    {
        TableSideTest::SetUp();
        Clock::setCurrent(&time);
        ASSERT_TRUE(clouds.startBackOffice());
        ASSERT_TRUE(clouds.startVerification());
        clouds.knownPhone = QStringLiteral("5551234567");
        // The debouncer is keyed by name and reached through a static call, so a look-up left
        // waiting by an earlier test could otherwise fire in this one.
        Debouncer::cancel(QStringLiteral("phoneVerify"));
        setMode(QStringLiteral("useTableSide"));
        openTablet();
        host = new QWidget(window.get());
        setKind(host, "page");
        host->setGeometry(window->rect());
        auto* column = new QVBoxLayout(host);
        MembershipAuthOptions options;
        options.onLogin = [this](const QString& id, bool isQRCode) { logins << std::make_pair(id, isQRCode); };
        options.onSkip = [] {};
        options.qrKey = QByteArray(32, 'k');
        auth = new MembershipAuth(window->context(), options, host);
        column->addWidget(auth, 0, Qt::AlignHCenter);
        host->show();
        ASSERT_TRUE(click(QStringLiteral("MembershipLoginSelection-mobile")));
        settle();
        panel = host->findChild<MembershipLoginMobile*>();
        ASSERT_NE(panel, nullptr);
    }
    void TearDown() override
    {
        // The host is a child of the window, and a Qt parent deletes its children. Deleting it
        // while the window still lives takes it out of that list; after the window it would be a
        // dangling pointer.
        delete host;
        Debouncer::cancel(QStringLiteral("phoneVerify"));
        // The clock is a member of the fixture, so the global pointer to it has to be dropped
        // before the fixture is destroyed.
        Clock::setCurrent(nullptr);
        TableSideTest::TearDown();
    }
    // A widget that does not exist counts as not shown, so a panel may either hide a part or not
    // build it. isVisible also needs every ancestor to be shown.
    bool shown(const char* name) const
    {
        auto* w = host->findChild<QWidget*>(QLatin1String(name));
        return w && w->isVisible();
    }
    QLineEdit* field(const char* name) const { return host->findChild<QLineEdit*>(QLatin1String(name)); }
    // Types with real key events, so the field's shaping runs, then waits for two things. The
    // request count must rise above its value before typing, as an answer from an earlier number
    // may still be held, and registered() must have a value, as a sent request is not yet an
    // answered one.
    void typePhone(const QString& typed)
    {
        const int before = lookUps();
        QLineEdit* f = field("MembershipLoginMobilePhone");
        f->setFocus();
        QTest::keyClicks(f, typed);
        ASSERT_TRUE(testutil::waitUntil([&] { return lookUps() > before && panel->registered().has_value(); }, 4000));
        settle();
    }
    int lookUps() const { return requestsTo(clouds.backOffice, "GET /api/v1/customers/pos/phone"); }
    // A member's number, the terms accepted and the code sent.
    void sendCode()
    {
        typePhone(QStringLiteral("5551234567"));
        host->findChild<QCheckBox*>(QStringLiteral("MembershipLoginAgreementBox"))->setChecked(true);
        // The answer is queued before the click so that it is ready when the request arrives. The
        // token tok-1 is what the code check must later send back in its header.
        clouds.verification.enqueue(clouds.verification.ok({{"token", "tok-1"}}));
        ASSERT_TRUE(click(QStringLiteral("MembershipLoginMobileSend")));
        ASSERT_TRUE(testutil::waitUntil([&] { return panel->step() == 1; }));
        settle();
    }
    MembershipLoginCountDown* countDown() const { return host->findChild<MembershipLoginCountDown*>(); }

    // Moves only when a test advances it, and the resend window is measured on it. The fixture's
    // own clock, used for the count-down, does not move it.
    FixedClock time{*DateTime::fromParts(2025, 5, 2, 9, 0)};
    MembershipClouds clouds;
    QWidget* host = nullptr;
    MembershipAuth* auth = nullptr;
    MembershipLoginMobile* panel = nullptr;
    // Holds one entry per onLogin call, so a repeated call would show up as a second entry.
    QList<std::pair<QString, bool>> logins;
};

TEST_F(MembershipMobile, ThePhoneIsShapedAndLookedUpBeforeTheCodeCanBeSent)
{
    struct Case {
        const char* typed;
        const char* shown;
        bool member;
    };
    // The only known number is 5551234567. Typing 55512345678 drops the eleventh digit, the 8, and
    // leaves 555-123-4567, a member; 5550000000 is shaped the same way but is found to be
    // nobody's.
    for (const Case c : {Case{"5550000000", "555-000-0000", false}, Case{"55512345678", "555-123-4567", true}}) {
        SCOPED_TRACE(c.typed);
        // Both cases use the same panel, and typed keys would be added to the digits of the case
        // before.
        field("MembershipLoginMobilePhone")->clear();
        typePhone(QString::fromLatin1(c.typed));
        EXPECT_EQ(field("MembershipLoginMobilePhone")->text(), QLatin1String(c.shown));
        EXPECT_EQ(panel->registered(), c.member);
        EXPECT_EQ(shown("MembershipLoginMobileNoRegister"), !c.member);
        EXPECT_EQ(shown("MembershipLoginAgreement"), c.member);
        // Not yet agreed: the send button does nothing.
        ASSERT_TRUE(click(QStringLiteral("MembershipLoginMobileSend")));
        settle();
        EXPECT_TRUE(clouds.verification.requests().isEmpty());
    }
    screenshot(QStringLiteral("table_side_membership_phone"));
}

TEST_F(MembershipMobile, ASentCodeIsCheckedWithItsTokenAndSignsTheMemberIn)
{
    sendCode();
    const auto& sent = clouds.verification.last();
    EXPECT_EQ(sent.rawPath, "/online-order/verify/phone");
    // No token exists until this request has been answered, so the header first appears on the
    // code check.
    EXPECT_FALSE(sent.hasHeader("token"));
    EXPECT_EQ(sentBody(sent), Json({{"companyId", LocalStorage::companyId().toStdString()},
                                    {"phoneNumber", "5551234567"},
                                    {"channelId", "Tablet Order"}}));
    EXPECT_TRUE(LocalStorage::verifyCodeToken().isEmpty());  // the token stays in memory
    // The ten digits become six stars and the last four: 5551234567 gives ******4567.
    EXPECT_EQ(panel->encryptedPhoneNum(), "******4567");
    EXPECT_TRUE(
        host->findChild<QLabel*>(QStringLiteral("MembershipLoginMobileCodeHint"))->text().contains("******4567"));
    EXPECT_FALSE(shown("MembershipLoginMobilePhone"));
    EXPECT_TRUE(shown("MembershipLoginResend"));
    screenshot(QStringLiteral("table_side_membership_phone_code"));

    // A wrong code: the service's message in a dialog, the code left as typed.
    QTest::keyClicks(field("MembershipLoginMobileCode"), QStringLiteral("0000"));
    clouds.verification.enqueue(FakeCloud::envelope(401, nullptr, "Wrong code"));
    ASSERT_TRUE(click(QStringLiteral("MembershipLoginMobileVerify")));
    // The dialog is searched for under the window, not under the host, because it belongs to the
    // window's overlays.
    ASSERT_TRUE(testutil::waitUntil(
        [&] { return window->findChild<QWidget*>(QStringLiteral("MembershipLoginError")) != nullptr; }));
    EXPECT_EQ(window->findChild<QLabel*>(QStringLiteral("MembershipLoginErrorText"))->text(), "Wrong code");
    EXPECT_EQ(field("MembershipLoginMobileCode")->text(), "0000");
    EXPECT_EQ(clouds.verification.last().header("token"), "tok-1");
    EXPECT_EQ(sentBody(clouds.verification.last())["verifyCode"], "0000");
    EXPECT_TRUE(logins.isEmpty());

    // The right code: the member's id, not from the QR code.
    window->overlays().closeAll();
    // setText replaces the 0000 left by the failed try; key clicks would add to it.
    field("MembershipLoginMobileCode")->setText(QStringLiteral("1234"));
    clouds.verification.enqueue(clouds.verification.ok());
    // The verification answer carries no customer, so the id has to come from the cloud: first the
    // look-up by phone gives cu-7, then the loyalty request is made for that id.
    clouds.backOffice.setHandler([](const FakeOrderServer::Request& r) -> std::optional<Answer> {
        if (r.rawPath == "/api/v1/customers/pos/phone")
            return FakeCloud::envelope(0, Json::array({Json{{"id", "cu-7"}}}));
        if (r.rawPath == "/reward-service/loyalty-app/customers/cu-7") return FakeCloud::envelope(0, {{"id", "cu-7"}});
        return std::nullopt;
    });
    ASSERT_TRUE(click(QStringLiteral("MembershipLoginMobileVerify")));
    ASSERT_TRUE(testutil::waitUntil([&] { return !logins.isEmpty(); }));
    EXPECT_EQ(logins, (QList<std::pair<QString, bool>>{{"cu-7", false}}));
}

TEST_F(MembershipMobile, TheResendWaitsOutTheWindowTheFirstCodeStartedWhileTheLineCountsDown)
{
    sendCode();
    ASSERT_NE(countDown(), nullptr);
    EXPECT_TRUE(countDown()->isVisible());
    EXPECT_EQ(countDown()->seconds(), 59);
    EXPECT_EQ(countDown()->text(), "You can resend in 59 s");

    // Inside the window the resend sends nothing.
    ASSERT_TRUE(click(QStringLiteral("MembershipLoginResendLink")));
    settle();
    // The one request is the first code from sendCode; the click on the link added none.
    EXPECT_EQ(clouds.verification.requests().size(), 1);

    // Goes in steps of one second, as the real ticks would. After 59 steps the count is 59 - 59 =
    // 0 and the line is still visible; it takes a sixtieth step to hide it.
    for (int i = 0; i < 59; ++i) clock->advance(1000);
    EXPECT_EQ(countDown()->seconds(), 0);
    EXPECT_TRUE(countDown()->isVisible());
    clock->advance(1000);
    EXPECT_FALSE(countDown()->isVisible());

    // Past the window: a new code, and a new window.
    time.advanceMicroseconds(60'000'000);
    clouds.verification.enqueue(clouds.verification.ok({{"token", "tok-2"}}));
    ASSERT_TRUE(click(QStringLiteral("MembershipLoginResendLink")));
    // The count is a total, so 2 means the first code and this resend.
    ASSERT_TRUE(clouds.verification.waitForRequests(2));
    ASSERT_TRUE(testutil::waitUntil([&] { return countDown()->isVisible(); }));
    EXPECT_EQ(countDown()->seconds(), 59);
}

}  // namespace
