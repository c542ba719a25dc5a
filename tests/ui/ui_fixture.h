#pragma once

// GUI tests: a role window at its design size on the offscreen platform, a preference store of
// its own, and helpers that drive real widgets by object name, answer overlays and wait for
// routes. `screenshot` writes a picture into <build>/screenshots for review.

#include <memory>
#include <vector>

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDir>
#include <QLineEdit>
#include <QTest>

#include "foundation/foundation_fixtures.h"
#include "route_config/overlay_ui_feedback.h"
#include "services/http/order_server.h"
#include "services/orvo/data_service.h"
#include "services/orvo/store_snapshot_provider.h"
#include "support/test_util.h"
#include "ui/kit/overlay.h"
#include "ui/shared_widgets/status_alerts.h"
#include "ui/shell/overlay_host.h"
#include "ui/shell/role_window.h"
#include "ui/shell/router.h"
#include "utils/flavor_utils.h"

class UiTest : public PreferenceTest {
protected:
    static constexpr int kClosedPort = 9;  // discard: nothing listens there

    void SetUp() override
    {
        PreferenceTest::SetUp();
        open();
        DataService::resetForTesting();
        StoreSnapshotHolder::resetForTesting();
        QCoreApplication::setApplicationVersion(QStringLiteral(KORVESSA_VERSION));
        // A stray order-server request goes to a closed port of 127.0.0.1: nothing answers it.
        LocalStorage::setServerIp(QStringLiteral("127.0.0.1"));
        orderserver::setPortOverrideForTests(orderserver::kOrderPort, kClosedPort);
        orderserver::setPortOverrideForTests(orderserver::kPrintPort, kClosedPort);
    }
    void TearDown() override
    {
        window.reset();
        orderserver::clearPortOverridesForTests();
        StoreSnapshotHolder::resetForTesting();
        PreferenceTest::TearDown();
    }

    // The screen the next window fills; empty: its design size.
    QSizeF windowSize;

    // Shows the window at its design size (or `windowSize`) and opens its initial route.
    template <class W, class... Args>
    W* openWindow(Args&&... args)
    {
        auto made = std::make_unique<W>(std::forward<Args>(args)...);
        W* raw = made.get();
        // As the program's start does for the role it opens.
        if (raw->role() != Role::None) setDevicePolicy(DevicePolicy::forRole(raw->role()));
        window = std::move(made);
        window->resize(windowSize.isEmpty() ? window->designSize().toSize() : windowSize.toSize());
        window->show();
        window->start();
        return raw;
    }

    template <class T = QWidget>
    T* find(const QString& name) const
    {
        return window ? window->findChild<T*>(name) : nullptr;
    }
    // The named widget, once it is there and shown (bounded wait); of several with the name
    // (a load state's Retry on each list), the first one shown, or the last with `lastShown`.
    template <class T = QWidget>
    T* waitFor(const QString& name, int timeoutMs = 5000) const
    {
        T* found = nullptr;
        testutil::waitUntil(
            [&] {
                found = nullptr;
                if (window)
                    for (T* candidate : window->findChildren<T*>(name))
                        if (candidate->isVisible()) {
                            found = candidate;
                            if (!lastShown) break;
                        }
                return found != nullptr;
            },
            timeoutMs);
        return found;
    }

    // A tap in the middle of the named widget; false when it is not there.
    bool click(const QString& name)
    {
        auto* widget = waitFor(name);
        if (!widget) return false;
        QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
        return true;
    }
    bool type(const QString& name, const QString& text)
    {
        auto* edit = waitFor<QLineEdit>(name);
        if (!edit) return false;
        edit->setFocus();
        QTest::keyClicks(edit, text);
        return true;
    }

    QString currentPath() const
    {
        const auto route = window->router().current();
        return route ? route->path : QString();
    }
    bool waitForRoute(const QString& path, int timeoutMs = 5000) const
    {
        return testutil::waitUntil([&] { return currentPath() == path; }, timeoutMs);
    }
    // The top overlay once it has this object name.
    Overlay* waitForOverlay(const QString& name, int timeoutMs = 5000) const
    {
        Overlay* top = nullptr;
        testutil::waitUntil(
            [&] {
                top = window->overlays().top();
                return top && top->objectName() == name;
            },
            timeoutMs);
        return top && top->objectName() == name ? top : nullptr;
    }
    // An open status alert of that name (on top or under others) whose message holds every piece;
    // the message last seen goes to `said`.
    bool alertSaying(const QString& name, const QStringList& pieces, QString* said = nullptr,
                     int timeoutMs = 10000) const
    {
        return testutil::waitUntil(
            [&] {
                for (Overlay* o : window->overlays().overlays()) {
                    auto* alert = qobject_cast<StatusAlert*>(o);
                    if (!alert || o->objectName() != name) continue;
                    if (said) *said = alert->message();
                    bool all = true;
                    for (const QString& piece : pieces) all = all && alert->message().contains(piece);
                    if (all) return true;
                }
                return false;
            },
            timeoutMs);
    }
    // Presses the named button inside the named overlay.
    bool answer(const QString& overlayName, const QString& buttonName)
    {
        Overlay* overlay = waitForOverlay(overlayName);
        if (!overlay) return false;
        auto* button = overlay->findChild<QAbstractButton*>(buttonName);
        if (!button) return false;
        QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
        return true;
    }

    // Answers the named overlay, an `O`, as its own buttons would.
    template <class O>
    bool answerWith(const QString& overlayName, typename O::Answer value)
    {
        auto* overlay = qobject_cast<O*>(waitForOverlay(overlayName));
        if (!overlay) return false;
        overlay->answer(std::move(value));
        return true;
    }

    // Shows the overlay and keeps what it closes with.
    struct Shown {
        bool closed = false;
        RouteResult result;
    };
    std::shared_ptr<Shown> show(Overlay* overlay)
    {
        auto shown = std::make_shared<Shown>();
        auto wait = [](OverlayHost* host, Overlay* overlay, std::shared_ptr<Shown> shown) -> QCoro::Task<> {
            auto showing = host->show(overlay);
            shown->result = co_await showing;
            shown->closed = true;
        };
        tasks.push_back(wait(&window->overlays(), overlay, shown));
        return shown;
    }

    // The window as drawn now, into <build>/screenshots/<name>.png.
    QString screenshot(const QString& name) const
    {
        QCoreApplication::processEvents();
        const QDir dir(QCoreApplication::applicationDirPath() + QStringLiteral("/../screenshots"));
        QDir().mkpath(dir.path());
        const QString file = dir.absoluteFilePath(name + QStringLiteral(".png"));
        window->grab().save(file);
        return file;
    }

    // For a role whose pages stack: of several shown widgets of one name, the one found last
    // (the newest page's) is meant.
    bool lastShown = false;
    std::unique_ptr<RoleWindow> window;
    std::vector<QCoro::Task<>> tasks;  // the waits of `show`
};
