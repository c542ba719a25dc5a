#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>

#include "failed_requests.h"
#include "services/http/client/http_environment.h"
#include "start_up_fixture.h"
#include "support/event_loop_idle.h"
#include "ui/general/landscape_pos/widgets/retry_popup.h"
#include "ui/kit/debounce.h"
#include "ui/kit/failure_notice.h"

namespace {

TEST(RetryPopupAddress, OnlyIPv4AddressesAndHostNamesAreTaken)
{
    const QList<std::pair<QString, std::optional<QString>>> cases{
        {"192.168.1.20", QStringLiteral("192.168.1.20")},
        {"0.0.0.0", QStringLiteral("0.0.0.0")},
        {" 10.0.0.5 ", QStringLiteral("10.0.0.5")},
        {"010.000.001.002", QStringLiteral("10.0.1.2")},  // decimal parts, not octal
        {"pos-server", QStringLiteral("pos-server")},
        {"Till1.store.local", QStringLiteral("Till1.store.local")},
        {"1.2.3", std::nullopt},
        {"1.2.3.4.5", std::nullopt},
        {"999.1.1.1", std::nullopt},
        {"1.2.3.256", std::nullopt},
        {"1..3.4", std::nullopt},
        {"1.2.3.0004", std::nullopt},
        {"a b", std::nullopt},
        {"http://x", std::nullopt},
        {"10.0.0.5:5000", std::nullopt},
        {"x/evil", std::nullopt},
        {"-pos", std::nullopt},
        {"pos-", std::nullopt},
        {"pos..local", std::nullopt},
        {"pos.", std::nullopt},
        {QString(64, QLatin1Char('a')), std::nullopt},
        {"", std::nullopt},
        {"   ", std::nullopt},
    };
    for (const auto& [text, want] : cases)
        EXPECT_EQ(RetryPopup::serverAddressOf(text), want) << '"' << text.toStdString() << '"';
}

// The home page whose loads fail: the popup with the stored address, editing and retrying.
class RetryPopupTest : public StartUpTest {
protected:
    void SetUp() override
    {
        StartUpTest::SetUp();
        storeChoice(QStringLiteral("br-1"), QStringLiteral("co-1"), QStringLiteral("10.0.0.4"));
        failData = true;
    }

    RetryPopup* waitForPopup()
    {
        RetryPopup* popup = nullptr;
        testutil::waitUntil([&] { return (popup = find<RetryPopup>(QStringLiteral("RetryPopup"))) != nullptr; }, 10000);
        return popup;
    }
    // The failure alerts of the order-server client, which the loads leave behind.
    void closeAlerts()
    {
        for (Overlay* overlay : window->overlays().overlays())
            if (overlay->objectName() == QLatin1String("FailedAlert")) overlay->finish();
    }
};

TEST_F(RetryPopupTest, EditingChecksTheAddressAndRetriesRunOnceUntilALoadSucceeds)
{
    openWindow<LandscapePOS>();
    RetryPopup* popup = waitForPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(countOf(server, "/api/data"), 3) << "three tries on the first load";
    EXPECT_FALSE(popup->isDismissible());
    EXPECT_EQ(popup->findChild<QLabel*>(QStringLiteral("RetryPopupAddress"))->text(), QStringLiteral("10.0.0.4"));
    EXPECT_EQ(popup->findChild<QLabel*>(QStringLiteral("RetryPopupAddressLabel"))->text(),
              QStringLiteral("IP Address"));

    // A text that is no address: a message under the field, nothing stored, still editing.
    ASSERT_TRUE(click(QStringLiteral("RetryPopupEditButton")));
    auto* field = waitFor<QLineEdit>(QStringLiteral("RetryPopupAddressField"));
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->text(), QStringLiteral("10.0.0.4"));
    field->clear();
    ASSERT_TRUE(type(QStringLiteral("RetryPopupAddressField"), QStringLiteral("1.2.3")));
    ASSERT_TRUE(click(QStringLiteral("RetryPopupConfirmButton")));
    auto* error = popup->findChild<QLabel*>(QStringLiteral("RetryPopupAddressError"));
    EXPECT_TRUE(error->isVisible());
    EXPECT_EQ(error->text(), QStringLiteral("Enter an IPv4 address (such as 192.168.1.100) or a host name."));
    EXPECT_TRUE(popup->isEditing());
    EXPECT_EQ(LocalStorage::serverIp(), QStringLiteral("10.0.0.4"));
    closeAlerts();
    screenshot(QStringLiteral("retry_popup_address_error"));

    // A good one is stored in plain form and shown; confirming starts no retry.
    const int before = countOf(server, "/api/data");
    field->clear();
    ASSERT_TRUE(type(QStringLiteral("RetryPopupAddressField"), QStringLiteral(" 10.0.0.004 ")));
    ASSERT_TRUE(click(QStringLiteral("RetryPopupConfirmButton")));
    EXPECT_FALSE(popup->isEditing());
    EXPECT_EQ(LocalStorage::serverIp(), QStringLiteral("10.0.0.4"));
    EXPECT_EQ(popup->shownAddress(), QStringLiteral("10.0.0.4"));
    EXPECT_FALSE(Debouncer::isPending(QStringLiteral("retryFunction")));
    closeAlerts();
    screenshot(QStringLiteral("retry_popup"));

    // Three presses in a row start one retry, which fails and brings the buttons back.
    dataDelayMs = 300;  // long enough to see the retry running
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(click(QStringLiteral("RetryPopupRetryButton")));
    ASSERT_TRUE(testutil::waitUntil([&] { return popup->isRetrying(); }));
    EXPECT_TRUE(waitFor(QStringLiteral("RetryPopupSpinner")));
    ASSERT_TRUE(testutil::waitUntil([&] { return !popup->isRetrying(); }, 10000));
    EXPECT_FALSE(Debouncer::isPending(QStringLiteral("retryFunction")));
    EXPECT_EQ(countOf(server, "/api/data"), before + 1);
    EXPECT_TRUE(waitFor(QStringLiteral("RetryPopupRetryButton")));
    EXPECT_TRUE(waitFor(QStringLiteral("RetryPopupFailedAgain")));
    EXPECT_EQ(currentPath(), QStringLiteral("/"));
    EXPECT_EQ(find(QStringLiteral("MainPageContent"))->isVisible(), false);

    // A retry that loads closes the popup and the home page shows.
    failData = false;
    ASSERT_TRUE(click(QStringLiteral("RetryPopupRetryButton")));
    ASSERT_TRUE(testutil::waitUntil([&] { return find(QStringLiteral("RetryPopup")) == nullptr; }, 10000));
    EXPECT_TRUE(waitFor(QStringLiteral("MainPageContent"), 10000));
    // What the failed loads said goes with them: no "could not be reached" over the home page.
    auto alertsLeft = [&] {
        QStringList left;
        for (Overlay* overlay : window->overlays().overlays())
            if (!overlay->isFinished() && overlay->objectName() == QLatin1String("FailedAlert"))
                left << overlay->objectName();
        return left;
    };
    EXPECT_TRUE(testutil::waitUntil([&] { return alertsLeft().isEmpty(); })) << alertsLeft().join(u',').toStdString();
}

TEST_F(RetryPopupTest, WithNoStoredAddressTheFieldStartsEmpty)
{
    // The client keeps to the fake while the preference is empty (it would dial its default).
    auto env = std::make_shared<MemoryHttpEnvironment>();
    env->set(QStringLiteral("serverIp"), QStringLiteral("10.0.0.4"));
    env->set(QStringLiteral("deviceId"), QStringLiteral("till-7"));
    env->setBranchId(QStringLiteral("br-1"));
    HttpEnvironment::install(env);
    LocalStorage::setServerIp(QString());
    openWindow<LandscapePOS>();
    RetryPopup* popup = waitForPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->findChild<QLabel*>(QStringLiteral("RetryPopupAddress"))->text(), QString());
    ASSERT_TRUE(click(QStringLiteral("RetryPopupEditButton")));
    auto* field = waitFor<QLineEdit>(QStringLiteral("RetryPopupAddressField"));
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->text(), QString());
    EXPECT_GE(countOf(server, "/api/data"), 3);
}

// A retry that fails again, however the server fails it: the popup says so, once, in the page's
// language; the order-server client adds no alert of its own.
class RetryPopupFailsAgain : public RetryPopupTest, public ::testing::WithParamInterface<failedrequests::Failure> {
protected:
    void TearDown() override
    {
        Translator::setLanguage(QStringLiteral("en_US"));
        RetryPopupTest::TearDown();
    }
};

TEST_P(RetryPopupFailsAgain, ItSaysSoOnce)
{
    const failedrequests::Failure& f = GetParam();
    const QString language = failedrequests::languageOf(f);
    Translator::setLanguage(language);
    openWindow<LandscapePOS>();
    RetryPopup* popup = waitForPopup();
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(testutil::waitUntilIdle());
    closeAlerts();
    failure_notice::reset();
    dataFailure = f.answer;
    failedrequests::Messages messages(window->overlays(), window.get());
    const QStringList before = messages.all();  // the home page's failure in place
    auto* again = popup->findChild<QLabel*>(QStringLiteral("RetryPopupFailedAgain"));
    ASSERT_NE(again, nullptr);
    EXPECT_FALSE(again->isVisible());

    const int asked = countOf(server, "/api/data");
    ASSERT_TRUE(click(QStringLiteral("RetryPopupRetryButton")));
    ASSERT_TRUE(
        testutil::waitUntil([&] { return countOf(server, "/api/data") > asked && !popup->isRetrying(); }, 10000));
    ASSERT_TRUE(testutil::waitUntilIdle());
    EXPECT_TRUE(again->isVisible());
    EXPECT_EQ(again->text(), Translator::tr(QStringLiteral("pos.retryPopup.failedAgain"), language));
    EXPECT_TRUE(failedrequests::readable(again->text(), language));
    EXPECT_EQ(messages.all(), before) << messages.all().join(QStringLiteral(" | ")).toStdString();
    if (std::string_view(f.name) == "500") screenshot(QStringLiteral("retry_popup_failed_again"));
}

// An unanswered retry runs into the client's time-out, which the table leaves out.
INSTANTIATE_TEST_SUITE_P(Answers, RetryPopupFailsAgain,
                         ::testing::Values(failedrequests::kFailures[0], failedrequests::kFailures[1],
                                           failedrequests::kFailures[3]),
                         failedrequests::rowName);

}  // namespace
