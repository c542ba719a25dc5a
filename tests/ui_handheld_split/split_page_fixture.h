#pragma once

// The handheld signed in as Anne with a held order, the split-check page pushed on it, and the
// screens' clock moved by hand (the page's wait and the print gaps). The order server answers the
// split requests with `splitAnswer`; the contents' debounce runs on real time.

#include <memory>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPushButton>

#include "../ui_handheld_order/order_page_fixture.h"
#include "local_storage/local_storage.h"
#include "models/general/terminal/handpos_setting.h"
#include "support/manual_event_clock.h"
#include "ui/general/portrait_pos/pages/split_check_page/portrait_pos_split_check_page.h"
#include "ui/general/portrait_pos/pages/split_check_page/split_check_signals.h"
#include "ui/general/portrait_pos/pages/split_check_page/split_custom_content.h"
#include "ui/general/portrait_pos/pages/split_check_page/split_dish_content.h"
#include "ui/general/portrait_pos/pages/split_check_page/split_evenly_content.h"
#include "ui/kit/debounce.h"
#include "ui/kit/ui_clock.h"

namespace handheldsplittest {

using namespace handheldordertest;

// Lines of 5.00 each unless given; all sent.
inline QJsonObject dish(const char* id, int itemId, double subtotal, QJsonObject extra = {})
{
    QJsonObject o = line(id, itemId, "sent", 0, {{"subtotalAmount", subtotal}});
    for (auto it = extra.begin(); it != extra.end(); ++it) o[it.key()] = it.value();
    return o;
}

inline QJsonObject heldOrder(QJsonArray lines, double total, QJsonObject extra = {})
{
    return orderDoc("o-1", "open", oneSeat(lines)).due(total).merge(extra);
}

class SplitPageTest : public OrderPageTest {
protected:
    void SetUp() override
    {
        OrderPageTest::SetUp();
        Debouncer::cancel(splitcheck::kDebounceTag);
        clock = std::make_shared<ManualEventClock>();
        setUiClock(clock);
        splitAnswer = json(QJsonArray{QJsonObject{{"id", "o-1a"}}, QJsonObject{{"id", "o-1b"}}});
        for (const char* path :
             {"POST /v2/order/split/evenly", "POST /v2/order/split/item", "POST /v2/order/split/custom"})
            route(path, splitAnswer);
    }
    void TearDown() override
    {
        Debouncer::cancel(splitcheck::kDebounceTag);
        OrderPageTest::TearDown();
        setUiClock(nullptr);
    }

    PortraitPosSplitCheckPage* openSplit(const QJsonObject& order)
    {
        hold(order);
        window->router().push(QStringLiteral("/split-check"));
        EXPECT_TRUE(waitForRoute(QStringLiteral("/split-check")));
        return page<PortraitPosSplitCheckPage>();
    }
    template <class C>
    C* content() const
    {
        auto* p = page<PortraitPosSplitCheckPage>();
        return p ? qobject_cast<C*>(p->content()) : nullptr;
    }
    // The split requests sent: "<kind> <body as sent>".
    QStringList splitsSent() const
    {
        QStringList out;
        for (const auto& r : server.requests())
            if (r.method == "POST" && r.rawPath.startsWith("/v2/order/split/"))
                out << QString::fromUtf8(r.rawPath.mid(16) + ' ' + r.body);
        return out;
    }
    // Presses a footer button and waits until the attempt's request has been answered.
    bool confirm(const char* button = "confirmSplit")
    {
        if (!click(QString::fromLatin1(button))) return false;
        auto* p = page<PortraitPosSplitCheckPage>();
        return testutil::waitUntil([&] { return !p->outcome()->pending(); });
    }
    std::string requestLog() const
    {
        QStringList seen;
        for (const auto& r : server.requests()) seen << QString::fromUtf8(r.method + ' ' + r.rawPath);
        return seen.join(QStringLiteral(" | ")).toStdString();
    }
    bool loadingShown(const QString& text) const
    {
        return window->overlays().look() == OverlayHost::Look::Loading && window->overlays().lookText() == text;
    }

    std::shared_ptr<ManualEventClock> clock;
    Answer splitAnswer;
};

}  // namespace handheldsplittest
