#pragma once

// Shared controls on a counter POS window at its design size: overlays are shown through the
// window's host and what they close with is kept; taps go to real widgets by object name.

#include <memory>
#include <vector>

#include <QAbstractButton>
#include <QTest>

#include "ui/kit/page.h"
#include "ui/shell/overlay_host.h"
#include "ui_fixture.h"

class ControlsTest : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        std::vector<RouteEntry> routes{{QStringLiteral("/"),
                                        QStringLiteral("HomeRoute"),
                                        [](const RouteInfo&, const PageContext& c) -> Page* { return new HomePage(c); },
                                        {},
                                        true}};
        openWindow<RoleWindow>(Role::Pos, QSizeF(2048, 1536), routes, overlayUiFeedback);
        ASSERT_TRUE(waitFor(QStringLiteral("HomePage")));
    }
    void TearDown() override
    {
        tasks.clear();
        UiTest::TearDown();
    }

    class HomePage : public Page {
    public:
        explicit HomePage(const PageContext& c) : Page(c) { setObjectName(QStringLiteral("HomePage")); }
    };

    PageContext context() const { return window->context(); }

    struct Shown {
        bool closed = false;
        RouteResult result;
    };
    template <class O>
    O* show(O* overlay)
    {
        shown = std::make_shared<Shown>();
        auto wait = [](OverlayHost* host, Overlay* overlay, std::shared_ptr<Shown> shown) -> QCoro::Task<> {
            auto showing = host->show(overlay);
            shown->result = co_await showing;
            shown->closed = true;
        };
        tasks.push_back(wait(&window->overlays(), overlay, shown));
        QCoreApplication::processEvents();
        return overlay;
    }
    bool waitClosed() const
    {
        return testutil::waitUntil([&] { return shown->closed; }, 3000);
    }

    // Taps the named button inside `in` (the `index`-th of that name).
    static bool tap(QWidget* in, const QString& name, int index = 0)
    {
        const auto found = in->findChildren<QAbstractButton*>(name);
        if (index >= found.size()) return false;
        QAbstractButton* button = found[index];
        QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
        return true;
    }

    std::shared_ptr<Shown> shown;
    std::vector<QCoro::Task<>> tasks;
};
