// The table-side membership block on a plain host page, as the e-menu screens will place it: the
// sign-in card's tabs and links, and the switch to the sign-up panel and back.

#include <gtest/gtest.h>

#include <QVBoxLayout>

#include "models/general/floor_section/floor_section.h"
#include "services/cloud/cloud_client.h"
#include "services/customer_service/customer_service/customer_service.h"
#include "services/customer_service/customer_service/qr_sign_in.h"
#include "support/membership_clouds.h"
#include "table_side_fixture.h"
#include "ui/general/tablet_order/widgets/membership/membership_auth.h"
#include "ui/general/tablet_order/widgets/membership/membership_login_qr_code.h"
#include "ui/kit/page.h"
#include "ui/kit/style.h"

using namespace tablettest;

namespace {

// Stands in for the e-menu screens: a page holding the block and recording its callbacks.
class MembershipHostPage : public Page {
public:
    MembershipHostPage(const PageContext& context, MembershipAuthOptions options) : Page(context)
    {
        setKind(this, "page");
        auto* column = new QVBoxLayout(this);
        auth = new MembershipAuth(context, std::move(options), this);
        auth->setMinimumWidth(800);
        column->addWidget(auth, 0, Qt::AlignHCenter);
    }
    // Owned by the page through its Qt parent, so the pointer is valid only as long as the host
    // lives.
    MembershipAuth* auth;
};

// Opens the tablet with table T4 locked and lays the block over its window by hand, without going
// through the router. Tests look widgets up below host, and the block's callbacks land in logins
// and skips.
class MembershipAuthTest : public TableSideTest {
protected:
    void SetUp() override
    {
        TableSideTest::SetUp();
        ASSERT_TRUE(clouds.startVerification());
        setMode(QStringLiteral("useTableSide"), [](TabletOrderSetting& s) {
            auto table = std::make_shared<FloorSectionTable>();
            table->name = QStringLiteral("T4");
            s.userLockedTableSection = table;
        });
        openTablet();
    }
    void TearDown() override
    {
        // The host goes before the base class tears down, because it is a child of the window: if
        // the window were destroyed first, it would take the host along and this would delete it a
        // second time. Deleting nullptr is harmless for a test that has already cleared it.
        delete host;
        TableSideTest::TearDown();
    }
    // Leaving out a flag leaves the matching option at its default, so the block can tell that no
    // skip callback or no key was given. It overwrites host, so a test that opens several blocks
    // deletes the earlier one first.
    MembershipAuth* openBlock(bool initialIsLogin, bool withSkip, bool withQrSeed = true)
    {
        MembershipAuthOptions options;
        options.onLogin = [this](const QString& id, bool isQRCode) { logins << std::make_pair(id, isQRCode); };
        if (withSkip) options.onSkip = [this] { ++skips; };
        options.initialIsLogin = initialIsLogin;
        if (withQrSeed) options.qrKey = key;
        host = new MembershipHostPage(window->context(), std::move(options));
        // QWidget::setParent leaves the widget hidden, so show() has to follow it.
        host->setParent(window.get());
        host->setGeometry(window->rect());
        host->show();
        settle();
        return host->auth;
    }
    // False both for a widget that does not exist and for one that is hidden, itself or through a
    // parent. Tests that need to tell these apart look the widget up directly.
    bool shown(const char* name) const
    {
        auto* w = host->findChild<QWidget*>(QLatin1String(name));
        return w && w->isVisible();
    }
    // Reads the session from the provider and not from the card, so it can be asked for whichever
    // panel is showing. Empty when no session is stored.
    QString sessionId() const
    {
        const auto stored = window->container().read(membership::qRCodeLoginInfoStateProvider).value();
        return stored && *stored ? (*stored)->sessionId : QString();
    }
    // Gives nullptr when the tab is not offered, which the test without a seed relies on.
    MembershipLoginSelection* tab(const char* value) const
    {
        return host->findChild<MembershipLoginSelection*>(QStringLiteral("MembershipLoginSelection-") +
                                                          QLatin1String(value));
    }

    MembershipClouds clouds;
    QByteArray key = membership::QrSignIn::keyFromSeed(QStringLiteral("0123456789abcdef0123456789abcdef0123456789ab"));
    MembershipHostPage* host = nullptr;
    QList<std::pair<QString, bool>> logins;
    int skips = 0;
};

TEST_F(MembershipAuthTest, TheBlockOpensOnTheCardOrTheSignUpPanelAsTheHostAsks)
{
    struct Case {
        bool initialIsLogin;
        bool withSkip;
    };
    // The skip link sits in the sign-in card's footer, so its presence is compared just for the
    // rows that open on the card.
    for (const Case c : {Case{true, true}, Case{true, false}, Case{false, true}}) {
        SCOPED_TRACE(testing::Message() << "login " << c.initialIsLogin << " skip " << c.withSkip);
        auto* auth = openBlock(c.initialIsLogin, c.withSkip);
        EXPECT_EQ(auth->isLogin(), c.initialIsLogin);
        EXPECT_EQ(shown("MembershipLogin"), c.initialIsLogin);
        EXPECT_EQ(shown("MembershipSignUp"), !c.initialIsLogin);
        if (c.initialIsLogin) {
            EXPECT_TRUE(tab("QRCode")->isSelected());
            EXPECT_FALSE(tab("mobile")->isSelected());
            EXPECT_TRUE(shown("MembershipLoginQrCode"));
            // The card stands whole: its hint wraps and nothing of it is cut.
            auto* card = host->findChild<MembershipLoginQrCode*>();
            ASSERT_NE(card, nullptr);
            EXPECT_GE(card->height(), card->heightForWidth(card->width())) << "the member sign-in card is squashed";
            EXPECT_TRUE(shown("MembershipLoginFooterRegister"));
            EXPECT_EQ(shown("MembershipLoginFooterSkip"), c.withSkip);
        }
        // Clearing the pointer keeps TearDown from deleting the host again after the last round.
        delete host;
        host = nullptr;
    }
}

TEST_F(MembershipAuthTest, WithoutAQrSeedOnlyThePhoneSignInIsOffered)
{
    // The key can also come from the environment, so a value set on the machine running the test
    // could bring the code tab back.
    qunsetenv(membership::QrSignIn::kKeyEnvironment);
    openBlock(true, true, false);
    EXPECT_EQ(tab("QRCode"), nullptr);
    ASSERT_NE(tab("mobile"), nullptr);
    EXPECT_TRUE(tab("mobile")->isSelected());
    EXPECT_TRUE(shown("MembershipLoginMobile"));
    EXPECT_EQ(host->findChild<MembershipLoginQrCode*>(), nullptr) << "a QR card with no code to scan";
}

TEST_F(MembershipAuthTest, TabsSwapThePanelAndTheQrSessionOutlivesIt)
{
    openBlock(true, true);
    auto* qr = host->findChild<MembershipLoginQrCode*>();
    // The code's text arrives some time after the card is built, so the test waits for it before
    // reading the session.
    ASSERT_TRUE(testutil::waitUntil([&] { return qr && !qr->qrText().isEmpty(); }));
    EXPECT_TRUE(qr->isPolling());
    screenshot(QStringLiteral("table_side_membership_auth_qr"));
    const QString session = sessionId();
    // Two empty ids would compare equal at the end, so the session must be a real one from the
    // start.
    ASSERT_FALSE(session.isEmpty());

    ASSERT_TRUE(click(QStringLiteral("MembershipLoginSelection-mobile")));
    settle();
    EXPECT_TRUE(tab("mobile")->isSelected());
    EXPECT_FALSE(tab("QRCode")->isSelected());
    EXPECT_TRUE(shown("MembershipLoginMobile"));
    EXPECT_FALSE(shown("MembershipLoginQrCode"));

    // Back on the code within its 180 seconds: the same session, polled again.
    ASSERT_TRUE(click(QStringLiteral("MembershipLoginSelection-QRCode")));
    // Looked up again, since changing tabs may have replaced the card and left the earlier pointer
    // dangling.
    qr = host->findChild<MembershipLoginQrCode*>();
    ASSERT_TRUE(testutil::waitUntil([&] { return qr && qr->isVisible() && qr->isPolling(); }));
    EXPECT_EQ(sessionId(), session);
}

// Skipping merely informs the host: the block stays on the card, and leaving is up to the page
// around it.
TEST_F(MembershipAuthTest, TheLinksSkipOrOpenTheSignUpPanelAndBackStartsANewCard)
{
    auto* auth = openBlock(true, true);
    ASSERT_TRUE(click(QStringLiteral("MembershipLoginFooterSkip")));
    EXPECT_EQ(skips, 1);
    EXPECT_TRUE(auth->isLogin());

    // Moving to the mobile tab first gives the last tab check its meaning: a card that had been
    // kept would come back on mobile.
    ASSERT_TRUE(click(QStringLiteral("MembershipLoginSelection-mobile")));
    ASSERT_TRUE(click(QStringLiteral("MembershipLoginFooterRegister")));
    settle();
    EXPECT_FALSE(auth->isLogin());
    EXPECT_TRUE(shown("MembershipSignUp"));
    EXPECT_FALSE(shown("MembershipLogin"));

    auth->setLogin(true);
    settle();
    EXPECT_TRUE(shown("MembershipLogin"));
    EXPECT_TRUE(tab("QRCode")->isSelected());  // a new card starts on the code
    // None of these moves is a sign-in, so the host must not have been told of one.
    EXPECT_TRUE(logins.isEmpty());
}

}  // namespace
