// The QR-code panel of the membership sign-in on the tablet, with the verification service a fake
// on 127.0.0.1 and the QR key of the fixture.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <QLabel>
#include <QVBoxLayout>

#include "models/general/floor_section/floor_section.h"
#include "providers/shared_state_providers.h"
#include "services/cloud/cloud_client.h"
#include "services/customer_service/customer_service/customer_service.h"
#include "services/customer_service/customer_service/qr_sign_in.h"
#include "support/fernet_reader.h"
#include "support/membership_clouds.h"
#include "table_side_fixture.h"
#include "ui/general/tablet_order/widgets/membership/membership_login_qr_code.h"
#include "ui/kit/style.h"

using namespace tablettest;

namespace {

// Checks the QR panel by reading its code the way a phone would and by answering its polls from a
// fake verification service. openPanel locks the tablet to table T4, builds the panel and returns
// once a code is drawn. The panel keeps its session in a shared provider, and the tests compare
// that session with the one decrypted from the code. Polls are triggered by hand, each with its
// answer queued beforehand, and a successful one reaches the list of logins.
class MembershipQr : public TableSideTest {
protected:
    void SetUp() override
    {
        TableSideTest::SetUp();
        ASSERT_TRUE(clouds.startVerification());
    }
    void TearDown() override
    {
        delete host;
        TableSideTest::TearDown();
    }
    // The panel on a plain host over the tablet's page, as the e-menu screens will place it.
    MembershipLoginQrCode* openPanel()
    {
        // The locked table has to be set before the tablet opens; its name is what the record in
        // the code must carry.
        setMode(QStringLiteral("useTableSide"), [](TabletOrderSetting& s) {
            auto table = std::make_shared<FloorSectionTable>();
            table->name = QStringLiteral("T4");
            s.userLockedTableSection = table;
        });
        openTablet();
        host = new QWidget(window.get());
        setKind(host, "page");
        host->setGeometry(window->rect());
        auto* column = new QVBoxLayout(host);
        auto* panel = new MembershipLoginQrCode(
            window->context(), [this](const QString& id, bool isQRCode) { logins << std::make_pair(id, isQRCode); },
            key, host);
        column->addWidget(panel, 0, Qt::AlignCenter);
        host->show();
        // The code is not there as soon as the panel is shown, so wait for its text. This is an
        // EXPECT because ASSERT can only be used in functions returning void; callers check the
        // pointer instead.
        EXPECT_TRUE(testutil::waitUntil([&] { return !panel->qrText().isEmpty(); }));
        return panel;
    }
    // The record the code carries.
    std::optional<QRCodeLoginInfo> decoded(const QString& text) const
    {
        // Text without the token_ prefix is no sign-in code. The prefix is six characters long,
        // which is the 6 cut off below.
        if (!text.startsWith(QLatin1String("token_"))) return std::nullopt;
        const auto flags = QByteArray::Base64UrlEncoding | QByteArray::AbortOnBase64DecodingErrors;
        // Two layers of URL-safe Base64 come off: the outer one gives the text form of the Fernet
        // token, the inner one its bytes. With the abort flag a malformed layer yields an empty
        // array instead of a partial result, which then has to get past the decryption.
        const QByteArray token = QByteArray::fromBase64(QByteArray::fromBase64(text.mid(6).toLatin1(), flags), flags);
        qint64 stamp = 0;
        const auto plain = fernetDecrypt(key, token, &stamp);
        if (!plain) return std::nullopt;
        return QRCodeLoginInfo::fromJson(Json::parse(plain->toStdString()));
    }
    QString sessionId() const
    {
        // Both the provider's value and the pointer inside it may be empty; either way the result
        // is an empty string.
        const auto stored = window->container().read(membership::qRCodeLoginInfoStateProvider).value();
        return stored && *stored ? (*stored)->sessionId : QString();
    }
    bool shown(const char* name) const
    {
        auto* w = host->findChild<QWidget*>(QLatin1String(name));
        return w && w->isVisible();
    }

    MembershipClouds clouds;
    // The panel encrypts with this key and decoded() decrypts with it, so the two must stay the
    // same object.
    QByteArray key = membership::QrSignIn::keyFromSeed(QStringLiteral("0123456789abcdef0123456789abcdef0123456789ab"));
    QWidget* host = nullptr;
    QList<std::pair<QString, bool>> logins;
};

TEST_F(MembershipQr, TheCodeCarriesTheTablesSessionAndASignInCallsTheLoginOnce)
{
    auto* panel = openPanel();
    ASSERT_NE(panel, nullptr);
    const auto record = decoded(panel->qrText());
    ASSERT_TRUE(record);
    EXPECT_EQ(record->tableName, "T4");
    EXPECT_FALSE(record->customerId.has_value());
    EXPECT_EQ(record->sessionId, sessionId());
    EXPECT_TRUE(panel->isPolling());
    EXPECT_EQ(panel->signIn()->pollInterval(), 3000);
    EXPECT_TRUE(shown("MembershipLoginQrCodeImage"));
    EXPECT_FALSE(shown("MembershipLoginQrCodeRefresh"));
    EXPECT_TRUE(shown("MembershipLoginQrCodeHint"));
    screenshot(QStringLiteral("table_side_membership_qr"));

    // Not yet, then signed in: the login gets the customer once, even when polls overlap.
    clouds.verification.enqueue(FakeCloud::envelope(404, nullptr, "waiting"));
    // Polling by hand spares the test the wait of 3000 ms between timed polls.
    panel->signIn()->pollOnce();
    ASSERT_TRUE(clouds.verification.waitForRequests(1));
    const Json signedIn{{"sessionId", sessionId().toStdString()}, {"customerId", "cu-7"}};
    // Queued only after the first request has arrived, so the waiting answer is sure to go to the
    // first poll. Two copies are needed because both overlapping polls are to be told that the
    // customer signed in.
    clouds.verification.enqueue(clouds.verification.ok(signedIn));
    clouds.verification.enqueue(clouds.verification.ok(signedIn));
    panel->signIn()->pollOnce();
    panel->signIn()->pollOnce();
    ASSERT_TRUE(clouds.verification.waitForRequests(3));
    ASSERT_TRUE(testutil::waitUntil([&] { return !logins.isEmpty(); }));
    // The wait above ends at the first login. Settling gives the second answer time to be handled,
    // so a doubled login would be seen in the list.
    settle();
    EXPECT_EQ(logins, (QList<std::pair<QString, bool>>{{"cu-7", true}}));
    EXPECT_FALSE(panel->isPolling());
}

TEST_F(MembershipQr, AnExpiredSessionOffersARefreshThatMakesANewCode)
{
    auto* panel = openPanel();
    ASSERT_NE(panel, nullptr);
    const QString firstSession = sessionId();
    const QString firstText = panel->qrText();
    // Unlike the 404 for a customer who has not signed in yet, 410 ends the session: polling stops
    // and the refresh is offered.
    clouds.verification.enqueue(FakeCloud::envelope(410, nullptr, "expired"));
    panel->signIn()->pollOnce();
    ASSERT_TRUE(testutil::waitUntil([&] { return shown("MembershipLoginQrCodeRefresh"); }));
    EXPECT_FALSE(panel->isPolling());
    EXPECT_TRUE(shown("MembershipLoginQrCodeImage"));  // the last code stays
    screenshot(QStringLiteral("table_side_membership_qr_expired"));

    ASSERT_TRUE(click(QStringLiteral("MembershipLoginQrCodeRefresh")));
    // New text alone is not enough; the refreshed code is only of use once polling has started
    // again.
    ASSERT_TRUE(testutil::waitUntil([&] { return panel->qrText() != firstText && panel->isPolling(); }));
    EXPECT_NE(sessionId(), firstSession);
    EXPECT_FALSE(shown("MembershipLoginQrCodeRefresh"));
    EXPECT_EQ(decoded(panel->qrText())->sessionId, sessionId());
}

TEST_F(MembershipQr, WhileTheHostSignsInOnlyTheTurningPictureShows)
{
    auto* panel = openPanel();
    ASSERT_NE(panel, nullptr);
    // The panel is not touched directly. It follows this provider, which the host sets while it
    // signs the customer in.
    window->container().notifier(isTabletQRCodeLoginProvider)->setState(true);
    settle();
    EXPECT_TRUE(shown("MembershipLoginQrCodeSigningIn"));
    screenshot(QStringLiteral("table_side_membership_qr_signing_in"));
    for (const char* hidden :
         {"MembershipLoginQrCodeImage", "MembershipLoginQrCodeRefresh", "MembershipLoginQrCodeHint"})
        EXPECT_FALSE(shown(hidden)) << hidden;
    // Taking the state back brings the code into view again without a refresh.
    window->container().notifier(isTabletQRCodeLoginProvider)->setState(false);
    settle();
    EXPECT_TRUE(shown("MembershipLoginQrCodeImage"));
    EXPECT_FALSE(shown("MembershipLoginQrCodeSigningIn"));
}

}  // namespace
