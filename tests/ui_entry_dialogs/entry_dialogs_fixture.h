#pragma once

// The counter POS's entry dialogs on a counter POS window of their own: a host page with the
// order header only, the order server a fake on 127.0.0.1 that answers by path from a table the
// test fills, and a fixed clock.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QMap>
#include <QUrlQuery>
#include <QVBoxLayout>

#include "local_storage/local_storage.h"
#include "models/orvo/data/data.h"
#include "models/orvo/store_snapshot.h"
#include "providers/taking_order.h"
#include "route_config/overlay_ui_feedback.h"
#include "support/json_text.h"
#include "support/store_snapshot_support.h"
#include "support/ui/order_json.h"
#include "support/ui/role_ui_test.h"
#include "ui/counter_pos_fixture.h"
#include "ui/general/landscape_pos/widgets/order_detail_header.h"
#include "ui/kit/debounce.h"
#include "ui/ui_fixture.h"
#include "utils/date_time.h"
#include "utils/translator.h"

namespace entrytest {

using testutil::compact;
using testutil::parse;

class EntryHost : public Page {
public:
    explicit EntryHost(const PageContext& c) : Page(c)
    {
        setObjectName(QStringLiteral("EntryHost"));
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(0, 0, 0, 0);
        auto* header = new OrderDetailHeader(c, this);
        header->setFixedWidth(560);
        column->addWidget(header, 0, Qt::AlignLeft | Qt::AlignTop);
        column->addStretch(1);
    }
};

class EntryDialogTest : public CounterPosUiTest {
protected:
    void SetUp() override
    {
        Clock::setCurrent(&clock);
        CounterPosUiTest::SetUp();
        server.setHandler([this](const FakeOrderServer::Request& r) -> std::optional<FakeOrderServer::Answer> {
            const QString path = QString::fromUtf8(r.rawPath);
            if (answers.contains(path)) return answers.value(path);
            return std::nullopt;
        });
        applyStore({});
        std::vector<RouteEntry> routes{
            {QStringLiteral("/"),
             QStringLiteral("HostRoute"),
             [](const RouteInfo&, const PageContext& c) -> Page* { return new EntryHost(c); },
             {},
             true}};
        openWindow<RoleWindow>(Role::Pos, QSizeF(2048, 1536), routes, overlayUiFeedback);
        ASSERT_TRUE(waitFor(QStringLiteral("EntryHost")));
    }
    void TearDown() override
    {
        CounterPosUiTest::TearDown();
        Clock::setCurrent(nullptr);
    }

    // The store configuration: staff Ann and the given fields.
    void applyStore(QJsonObject data)
    {
        if (!data.contains("staffs"))
            data["staffs"] = QJsonArray{QJsonObject{{"id", 1}, {"nickName", "Ann"}, {"posPin", "1111"}}};
        testutil::applyStoreData(std::make_shared<Data>(Data::fromJson(parse(compact(data)))));
    }
    void hold(const QJsonObject& order)
    {
        ASSERT_TRUE(testutil::runTask(
            window->container().notifier(takingOrderProvider)->setOrder(Order::fromJson(parse(compact(order))))));
        QCoreApplication::processEvents();
    }
    static Order orderOf(const QJsonObject& order) { return Order::fromJson(parse(compact(order))); }

    // ---- the server ----
    void answerJson(const QString& path, const QJsonValue& body, int status = 200)
    {
        const QByteArray text = body.isArray() ? QJsonDocument(body.toArray()).toJson(QJsonDocument::Compact)
                                               : QJsonDocument(body.toObject()).toJson(QJsonDocument::Compact);
        answers.insert(path, FakeOrderServer::Answer::json(status, text));
    }
    void answerText(const QString& path, const QByteArray& text, int status = 200)
    {
        answers.insert(path, FakeOrderServer::Answer::text(status, text));
    }
    const FakeOrderServer::Request* requestTo(const QByteArray& path) const
    {
        for (const auto& r : server.requests())
            if (r.rawPath == path) return &r;
        return nullptr;
    }
    bool waitForRequest(const QByteArray& path, int timeoutMs = 5000) const
    {
        return testutil::waitUntil([&] { return requestTo(path) != nullptr; }, timeoutMs);
    }
    QString queryOf(const QByteArray& path, const QString& key) const
    {
        const auto* r = requestTo(path);
        return r ? QUrlQuery(QString::fromUtf8(r->rawQuery)).queryItemValue(key, QUrl::FullyDecoded) : QString();
    }

    // ---- the overlays ----
    static QAbstractButton* buttonIn(QWidget* in, const QString& name)
    {
        return in ? in->findChild<QAbstractButton*>(name) : nullptr;
    }
    // A tap on the named button of `in`, once it is there and shown (a widget added to a shown
    // one shows at the next turn of the event loop).
    static bool tapIn(QWidget* in, const QString& name)
    {
        QAbstractButton* b = nullptr;
        testutil::waitUntil([&] {
            b = buttonIn(in, name);
            return b && b->isVisible();
        });
        if (!b || !b->isVisible()) return false;
        QTest::mouseClick(b, Qt::LeftButton, {}, b->rect().center());
        return true;
    }
    static QString labelIn(QWidget* in, const QString& name)
    {
        auto* l = in ? in->findChild<QLabel*>(name) : nullptr;
        return l ? l->text() : QStringLiteral("(no %1)").arg(name);
    }
    // The answer an overlay shown through `show` closed with, once it closed.
    template <class O>
    std::optional<typename O::Answer> answerOf(const std::shared_ptr<Shown>& shown, int timeoutMs = 5000)
    {
        if (!testutil::waitUntil([&] { return shown->closed; }, timeoutMs)) return std::nullopt;
        return O::answerIn(shown->result);
    }
    bool closedWithNothing(const std::shared_ptr<Shown>& shown, int timeoutMs = 5000)
    {
        return testutil::waitUntil([&] { return shown->closed; }, timeoutMs) && !shown->result;
    }
    bool overlayOpen(const QString& name) const
    {
        for (auto* o : window->overlays().overlays())
            if (o->objectName() == name && !o->isFinished()) return true;
        return false;
    }
    // Runs the deletions that the event loop would run once the test gives it back control.
    static bool deletedWhen(const std::function<bool()>& done)
    {
        return testutil::waitUntil([&] {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            return done();
        });
    }
    // A tap on the barrier outside the top overlay.
    void tapOutside()
    {
        Overlay* top = window->overlays().top();
        ASSERT_NE(top, nullptr);
        QTest::mouseClick(top->parentWidget(), Qt::LeftButton, {}, QPoint(4, 4));
    }
    QMap<QString, FakeOrderServer::Answer> answers;
    FixedClock clock{*DateTime::fromParts(2026, 12, 16, 10, 0)};  // a Wednesday
};

}  // namespace entrytest
