#pragma once

// The terminal settings page over the counter POS home, on the fake order server of the home
// tests; the server also records the terminal-name and reload requests.

#include <QLineEdit>

#include <QMap>

#include "home_fixture.h"
#include "providers/pos_terminal_settings.h"
#include "services/device/device_health_check_service.h"
#include "ui/general/landscape_pos/pages/terminal_page/terminal_page.h"
#include "ui/general/landscape_pos/pages/terminal_page/widgets/terminal_page_controls.h"
#include "ui/shared_widgets/settings_tabs.h"
#include "ui/shared_widgets/status_alerts.h"

namespace hometest {

// Answers every ping from a table; unknown addresses do not answer.
class FakePinger : public Pinger {
public:
    QCoro::Task<bool> ping(QString address) override
    {
        asked << address;
        co_return reachable.value(address, false);
    }
    QMap<QString, bool> reachable;
    QStringList asked;
};

class TerminalTest : public HomeTest {
protected:
    void SetUp() override
    {
        HomeTest::SetUp();
        TerminalPage::setBranchCheckDelayForTesting(0);
        // The name a new terminal setting starts with.
        LocalStorage::setTerminalName(QStringLiteral("Front Till"));
        pinger = std::make_shared<FakePinger>();
        DeviceHealthCheckService::setPingerForTesting(pinger);
        server.setHandler([this](const FakeOrderServer::Request& r) -> std::optional<FakeOrderServer::Answer> {
            const QString path = QString::fromUtf8(r.rawPath);
            if (path == "/v2/data/terminal" && r.method == "PUT") return FakeOrderServer::Answer::empty(nameStatus);
            if (path == "/api/data/invalidate") return FakeOrderServer::Answer::empty(200);
            return homeAnswer(r);
        });
    }
    void TearDown() override
    {
        TerminalPage::setBranchCheckDelayForTesting(100);
        DeviceHealthCheckService::setPingerForTesting(nullptr);
        HomeTest::TearDown();
    }

    // Home, then the settings page on top of it.
    void openTerminal()
    {
        openHome();
        window->router().push(QStringLiteral("/terminal"));
        ASSERT_TRUE(waitForRoute(QStringLiteral("/terminal")));
        ASSERT_TRUE(testutil::waitUntil([this] { return page() && page()->branchChecked(); }));
    }
    TerminalPage* page() const { return find<TerminalPage>(QStringLiteral("TerminalPage")); }
    PosTerminalSetting live() const { return window->container().read(posTerminalSettingsProvider); }
    PosTerminalSettings& settings() const { return *window->container().notifier(posTerminalSettingsProvider); }
    bool selectTab(int index) { return testutil::runTask(page()->tabs()->select(index)).value_or(false); }
    // The message of the alert on top, once there is one.
    QString alertText()
    {
        Overlay* top = nullptr;
        testutil::waitUntil([&] {
            top = window->overlays().top();
            return qobject_cast<StatusAlert*>(top) != nullptr;
        });
        auto* alert = qobject_cast<StatusAlert*>(top);
        return alert ? alert->message() : QString();
    }
    void closeAlert()
    {
        if (auto* alert = qobject_cast<StatusAlert*>(window->overlays().top())) alert->finish();
        testutil::waitUntil([this] { return qobject_cast<StatusAlert*>(window->overlays().top()) == nullptr; });
    }
    // A text input of the page by its title.
    TerminalPageTextInput* input(const QString& title) const
    {
        for (auto* i : page()->findChildren<TerminalPageTextInput*>())
            if (i->title() == title && i->isVisible()) return i;
        return nullptr;
    }
    // Types into an input and lets its pause end.
    void typeInto(TerminalPageTextInput* field, const QString& text)
    {
        ASSERT_NE(field, nullptr);
        field->field()->selectAll();
        field->field()->setFocus();
        QTest::keyClicks(field->field(), text);
        ASSERT_TRUE(testutil::waitUntil([field] { return !field->pending(); }, 3000));
    }

    int nameStatus = 200;
    std::shared_ptr<FakePinger> pinger;
};

}  // namespace hometest
