/*
 * HomeTest puts the process-wide hooks of the home page under a test's control: screens, display
 * launcher, exit action, cloud address and server handler. What the page does through them is
 * collected in launches and exitCodes. A test fills extra and screens first and then calls
 * openHome, since the page reads them while it opens. TearDown takes the hooks out again because
 * several of them point into the fixture.
 */
#pragma once

// The counter POS home page on a fake order server that answers the configuration, this
// terminal's name and the shift check; screens and the display launcher are fakes.

#include <optional>

#include <gtest/gtest.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRect>
#include <QStringList>
#include <QTest>

#include "../ui/counter_pos_fixture.h"
#include "../ui/staff_gate_support.h"
#include "../ui/ui_fixture.h"
#include "platform/screens.h"
#include "route_config/landscape_pos_config/landscape_pos.h"
#include "services/cloud/cloud_client.h"
#include "support/fake_order_server.h"
#include "support/test_paths.h"
#include "support/ui/recording_relay.h"
#include "support/ui/role_ui_test.h"
#include "ui/general/landscape_pos/pages/main_page/main_page.h"
#include "ui/general/landscape_pos/widgets/customer_display_opener.h"
#include "ui/general/landscape_pos/widgets/pos_staff_passcode.h"
#include "ui/kit/debounce.h"
#include "utils/translator.h"

namespace hometest {

// Reports just what a test puts into its fields, whichever window is asked about. An empty pos
// stands for a POS window whose screen is not known.
class FakeScreens : public ScreenSource {
public:
    QList<QRect> frames() const override { return screens; }
    std::optional<QRect> frameOf(const QWindow*) const override { return pos; }

    QList<QRect> screens;
    std::optional<QRect> pos;
};

struct Launch {
    QString argument;
    QRect frame;
};

class HomeTest : public CounterPosUiTest {
protected:
    void SetUp() override
    {
        CounterPosUiTest::SetUp();
        cloud::setBaseUrlOverride(cloud::Host::Zapiro, QStringLiteral("http://127.0.0.1:%1").arg(kClosedPort));
        ScreenSource::setForTesting(&screens);
        // The opener remembers that this run has its display window, so each test has to start as
        // if it were a new run.
        CustomerDisplayOpener::resetForTesting();
        // Notes the launch and hands back a recording relay, so no second window or process is
        // started.
        CustomerDisplayOpener::setLauncherForTesting([this](const QString& argument, const QRect& frame) {
            launches.append({argument, frame});
            auto relay = std::make_shared<RecordingRelay>();
            return std::shared_ptr<CustomerFacingDisplayRelay>(relay);
        });
        // exitAction gives a reference to a replaceable function. Recording the code here keeps a
        // test of the exit button from ending the test program; TearDown puts the real exit back.
        MainPage::exitAction() = [this](int code) { exitCodes.append(code); };
        server.setHandler([this](const FakeOrderServer::Request& r) { return homeAnswer(r); });
        counterpostest::freshHomePage();
    }
    void TearDown() override
    {
        // A passcode check still waiting in the debouncer must not fire once the window is gone.
        Debouncer::cancel(PosStaffPasscode::kDebounceTag);
        // The base is torn down while the fakes are still installed; they are removed after that,
        // before the members they refer to are destroyed.
        CounterPosUiTest::TearDown();
        ScreenSource::setForTesting(nullptr);
        CustomerDisplayOpener::setLauncherForTesting({});
        CustomerDisplayOpener::resetForTesting();
        MainPage::exitAction() = [](int code) { QCoreApplication::exit(code); };
        cloud::setBaseUrlOverride(cloud::Host::Zapiro, std::nullopt);
        // The language is global and loading the store can change it, so it goes back to English
        // for the next test.
        Translator::setLanguage(QStringLiteral("en_US"));
    }

    // Matches the raw path exactly except for the shift check, which has a staff id at its end. No
    // value means that this handler has no answer; a derived fixture can try its own paths first
    // and then call this.
    std::optional<FakeOrderServer::Answer> homeAnswer(const FakeOrderServer::Request& r) const
    {
        const QString path = QString::fromUtf8(r.rawPath);
        if (path == "/api/data") return FakeOrderServer::Answer::json(200, configJson());
        if (path == "/api/data/terminal") return FakeOrderServer::Answer::json(200, "\"Front Till\"");
        if (path.startsWith("/api/staff/is-shift-in/")) return FakeOrderServer::Answer::empty(404);
        return std::nullopt;
    }

    // Built anew for each request from the stored configuration file. The keys in extra go in last
    // and replace whole top-level values, they are not merged: a test that sets branches replaces
    // the complete list. An unreadable file gives an empty body.
    QByteArray configJson() const
    {
        QFile file(testutil::testDataPath(QStringLiteral("data_service/store_config.json")));
        if (!file.open(QIODevice::ReadOnly)) return {};
        QJsonObject config = QJsonDocument::fromJson(file.readAll()).object();
        // The two staff members differ in rights: Anne (1111) holds exitPos, Bo (2222) has no
        // permission listed. The gate tests depend on this.
        config["staffs"] =
            QJsonArray{gatetest::staffJson(1, "Anne", "1111", {{"exitPos", true}, {"tipAdjustBatchClose", true}}),
                       gatetest::staffJson(2, "Bo", "2222", {})};
        config["posHomeSetting"] =
            QJsonArray{QJsonObject{{"id", 1}, {"typeId", 6}, {"x", 0}, {"y", 0}, {"color", "#42A5F5"}}};
        for (auto it = extra.begin(); it != extra.end(); ++it) config[it.key()] = it.value();
        return QJsonDocument(config).toJson(QJsonDocument::Compact);
    }

    // Waits for the content to be visible and the store data to be loaded, so that a test does not
    // act on a half-started page.
    void openHome()
    {
        openWindow<LandscapePOS>();
        ASSERT_TRUE(testutil::waitUntil([this] {
            auto* content = find(QStringLiteral("MainPageContent"));
            return content && content->isVisible() && currentStoreData();
        }));
    }

    // Compares the full raw path, so a request with a query string is not counted under its bare
    // path.
    int requestsTo(const QString& path) const
    {
        int n = 0;
        for (const auto& r : server.requests())
            if (QString::fromUtf8(r.rawPath) == path) ++n;
        return n;
    }

    FakeScreens screens;
    QJsonObject extra;  // configuration keys a test adds
    QList<Launch> launches;
    QList<int> exitCodes;
};

}  // namespace hometest
