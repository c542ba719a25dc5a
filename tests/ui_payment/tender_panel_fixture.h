/*
 * Holds the host page and the fixture that tender tests build on. SetUp puts in a store with three
 * staff members, installs the server's answers, opens the host page, swaps the card flow for a
 * scripted one and signs in Ann. A test then usually gives the page an order with `hold()`, taps
 * tenders or dialog buttons, and checks what arrived through `payments()`, `cardRuns` or the open
 * overlays.
 */
#pragma once

// The payment page's tender column in a host page of its own on a counter POS window at the
// design size: the shared page state (amount reset to the balance whenever the order changes, as
// the page does), a count of completions, and a card flow the test scripts. The order server is
// a fake on 127.0.0.1 that answers every payment with `reply`; the cloud and a PAX terminal are
// fakes there too.

#include <gtest/gtest.h>

#include <QHBoxLayout>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QUrlQuery>

#include "local_storage/local_storage.h"
#include "models/general/pos_terminal_setting/pos_terminal_setting.h"
#include "models/orvo/data/data.h"
#include "models/orvo/store_snapshot.h"
#include "providers/shared_state_providers.h"
#include "providers/taking_order.h"
#include "services/cloud/cloud_client.h"
#include "services/http/api_service/pax_api/pax_api.h"
#include "services/orvo/staff_service.h"
#include "support/fake_cloud.h"
#include "support/fake_order_server.h"
#include "support/fake_pax_terminal.h"
#include "support/json_text.h"
#include "support/store_snapshot_support.h"
#include "support/ui/order_json.h"
#include "support/ui/payment_column_host.h"
#include "support/ui/role_ui_test.h"
#include "ui/counter_pos_fixture.h"
#include "ui/general/landscape_pos/pages/payment_page/widgets/payment_page_right.h"
#include "ui/general/landscape_pos/pages/payment_page/widgets/payment_page_state.h"
#include "ui/general/landscape_pos/widgets/amount_controller.h"
#include "ui/general/landscape_pos/widgets/card_tender.h"
#include "ui/general/landscape_pos/widgets/overlay_widget.h"
#include "ui/general/landscape_pos/widgets/pos_staff_passcode.h"
#include "ui/kit/debounce.h"
#include "ui/shared_widgets/status_alerts.h"
#include "ui/staff_gate_support.h"
#include "ui/ui_fixture.h"
#include "utils/translator.h"

namespace tenderpanel {

using testutil::compact;
using testutil::parse;

class TenderPanelHost : public PaymentColumnHost {
public:
    explicit TenderPanelHost(const PageContext& c)
        : PaymentColumnHost(c, QStringLiteral("TenderPanelHost"), {.margin = 12, .pageBackground = true})
    {
        // Where the order column and the actions stand on the page.
        row->addSpacing(690);
        right = new PaymentPageRight(c, state, this);
        row->addWidget(right, 1);
        // Runs on each change of the held order and overwrites the entered amount with its
        // balance, or with 0 when no order is held. An amount that a test wants to pay must
        // therefore be set after `hold()`.
        watch(takingOrderProvider, [this](const OrderPtr& order) {
            state->amountController()->setAmount(order ? order->balanceAmount : 0);
        });
    }
    PaymentPageRight* right;
};

class TenderPanelTest : public CounterPosUiTest {
protected:
    void SetUp() override
    {
        CounterPosUiTest::SetUp();
        // A short retry delay in milliseconds keeps the tests quick. It is a static setting, put
        // back to 1000 in TearDown.
        PaymentPageRight::setRetryDelayForTesting(20);
        // Comes before the window opens and before `signIn`, which needs Ann to be in the store.
        applyStore();
        server.setHandler([this](const FakeOrderServer::Request& r) -> std::optional<FakeOrderServer::Answer> {
            const QString path = QString::fromUtf8(r.rawPath);
            if (path.startsWith("/v2/creditcard/transaction/")) {
                // No recorded transaction is told by a 404, not by an empty object.
                if (transaction.isEmpty()) return FakeOrderServer::Answer::empty(404);
                return FakeOrderServer::Answer::json(200, compact(transaction));
            }
            // Queued replies go first, one per request, whether it is for a payment or an order;
            // after that `reply` answers each further one. With two entries in `replies`, the
            // third request is the first to get `reply`.
            if (path.startsWith("/v2/payment") || path.startsWith("/v2/order"))
                return FakeOrderServer::Answer::json(200, compact(replies.isEmpty() ? reply : replies.takeFirst()));
            return std::nullopt;
        });
        std::vector<RouteEntry> routes{
            {QStringLiteral("/"),
             QStringLiteral("HostRoute"),
             [](const RouteInfo&, const PageContext& c) -> Page* { return new TenderPanelHost(c); },
             {},
             true}};
        openWindow<RoleWindow>(Role::Pos, QSizeF(2048, 1536), routes, overlayUiFeedback);
        // The page has to be there before `host` is set, since `panel()` and `amount()` reach
        // through that pointer.
        ASSERT_TRUE(waitFor(QStringLiteral("TenderPanelHost")));
        host = find<TenderPanelHost>(QStringLiteral("TenderPanelHost"));
        // Stands in for the real card payment. Each attempt is recorded, even one that fails
        // because the reader is not ready. With `readerScript` holding a single true and
        // `cardApproves` left true, the first run asks for a retry and returns false, and the
        // second returns true.
        panel()->setCreditPaymentForTesting([this](Order order, double amount) -> QCoro::Task<bool> {
            cardRuns.append({order.id, amount});
            // An empty script means a ready reader; the check also keeps `takeFirst` from running
            // on an empty list.
            const bool notReady = !readerScript.isEmpty() && readerScript.takeFirst();
            if (notReady) {
                // As the card tender does: the progress stays up and a retry is asked for.
                window->container().notifier(overlayProvider)->setState(KORIconWidget::request(0xF3AF, "card"));
                panel()->cardTender()->setRetryMagTekPending(true);
            }
            co_return !notReady && cardApproves;
        });
        signIn(QStringLiteral("Ann"));
    }
    void TearDown() override
    {
        // Pending debounced calls are dropped before the base class tears down, so that none fires
        // into a later test or a page that is gone.
        Debouncer::cancel(PaymentPageRight::kTapTag);
        Debouncer::cancel(PaymentPageRight::kRetryTag);
        Debouncer::cancel(PosStaffPasscode::kDebounceTag);
        CounterPosUiTest::TearDown();
        PaymentPageRight::setRetryDelayForTesting(1000);
        // The base URL, terminal port and demo mode are settings outside the fixture, so a test
        // that changes them would otherwise affect those after it.
        cloud::setBaseUrlOverride(cloud::Host::BackOffice, std::nullopt);
        PaxApi::setPortForTesting(0);
        LocalStorage::setIsDemoMode(false);
    }

    // The `staffType` number links the person to an entry made by the function `staffType`, which
    // holds the tenders allowed.
    static QJsonObject staffJson(int id, const QString& nick, const QString& pin, int staffType)
    {
        return QJsonObject{
            {"id", id},
            {"nickName", nick},
            {"posPin", pin},
            {"permissionsList",
             QJsonArray{QJsonObject{{"staffType", QJsonObject{{"id", staffType}, {"takeOrder", true}}}}}}};
    }
    // Each permission repeats the id of its staff type beside the tender's number. An empty list
    // makes a type with no tenders.
    static QJsonObject staffType(int id, const QList<int>& payments)
    {
        QJsonArray list;
        for (int p : payments) list.append(QJsonObject{{"staffTypeId", id}, {"paymentTypeId", p}});
        return QJsonObject{{"id", id}, {"paymentPermissions", list}};
    }
    static QJsonObject tender(int typeId, int index, const QString& unicode = QStringLiteral("f3af"))
    {
        return QJsonObject{
            {"typeID", typeId}, {"index", index}, {"unicode", unicode}, {"name", QString::number(typeId)}};
    }

    // Ann may take every tender, Bo cash only, Cy cash and card; all twelve tenders in number order.
    void applyStore(std::function<void(QJsonObject&)> change = {})
    {
        // Every call builds the whole store from scratch, so an edit from an earlier call does not
        // carry over. `change` gets the finished JSON and may alter it before it is parsed.
        QJsonArray tenders;
        for (int t = 1; t <= 12; ++t) tenders.append(tender(t, t));
        QJsonObject data{{"staffs", QJsonArray{staffJson(1, "Ann", "1111", 10), staffJson(2, "Bo", "2222", 20),
                                               staffJson(3, "Cy", "3333", 30)}},
                         {"staffTypes", QJsonArray{staffType(10, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}),
                                                   staffType(20, {1}), staffType(30, {1, 3})}},
                         {"paymentTypesBranch", tenders},
                         {"paymentTypesCustom", QJsonArray{QJsonObject{{"name", "Uber Eats"}}, QJsonObject{}}}};
        if (change) change(data);
        // The JSON is written out and parsed again, so the models are built from parsed text and
        // not from the objects put together above.
        auto parsed = std::make_shared<Data>(Data::fromJson(parse(compact(data))));
        StoreSnapshot::Parts parts;
        parts.data = parsed;
        parts.staffs = parsed->staffs;
        auto snapshot = std::make_shared<const StoreSnapshot>(std::move(parts));
        // Once a window is open, the snapshot has to go through that window's container for its
        // widgets to see it; before that, the test helper takes it.
        if (window)
            window->container().notifier(storeSnapshotProvider)->swap(snapshot);
        else
            testutil::swapStoreSnapshot(snapshot);
    }
    // A failed ASSERT in a helper like this ends only the helper, not the test that called it. The
    // same goes for `hold`, `closeOverlays` and `tapIn`.
    void signIn(const QString& nick) { ASSERT_TRUE(counterpostest::signInAs(window->container(), nick)); }

    // The total is fixed at 50, so a balance of 20 describes an order with 30 already paid.
    static QJsonObject orderJson(double balance, QJsonArray payments = {}, QString status = QStringLiteral("open"))
    {
        return OrderJson("o-1").status(status).type("to go").total(50.0).balance(balance).payments(payments);
    }
    // Waits for the provider's task and then runs pending events, so the panel and the amount have
    // followed the order when it returns.
    void hold(const QJsonObject& order)
    {
        ASSERT_TRUE(testutil::runTask(
            window->container().notifier(takingOrderProvider)->setOrder(Order::fromJson(parse(compact(order))))));
        QCoreApplication::processEvents();
    }
    // Null when no order is held.
    OrderPtr heldOrder() const { return window->container().read(takingOrderProvider); }
    PaymentPageRight* panel() const { return host->right; }
    PaymentAmountController* amount() const { return host->state->amountController(); }

    // Waits for the button to appear, then clicks it without asking whether it is enabled. True
    // therefore does not mean that the tender was accepted.
    bool tapTender(int tender)
    {
        auto* b = waitFor<QAbstractButton>(PaymentPageRight::tenderButtonName(tender));
        if (!b) return false;
        QTest::mouseClick(b, Qt::LeftButton, {}, b->rect().center());
        return true;
    }
    // Names of the tender buttons, left to right.
    QStringList buttonOrder() const
    {
        auto buttons =
            find<QWidget>(QStringLiteral("PaymentButtons"))->findChildren<QAbstractButton*>(Qt::FindDirectChildrenOnly);
        // Sorted by position, since Qt lists children in the order of the object tree, which need
        // not be that on screen.
        std::sort(buttons.begin(), buttons.end(), [](auto* a, auto* b) { return a->x() < b->x(); });
        QStringList names;
        for (auto* b : buttons) names.append(b->objectName().mid(QStringLiteral("PaymentButton-").size()));
        return names;
    }

    // ---- overlays ----
    Overlay* openOverlay(const QString& name) const
    {
        for (auto* o : window->overlays().overlays())
            if (o->objectName() == name && !o->isFinished()) return o;
        return nullptr;
    }
    Overlay* waitOpen(const QString& name, int timeoutMs = 5000) const
    {
        Overlay* found = nullptr;
        // The predicate stores what it finds, so the pointer is null if the time runs out.
        testutil::waitUntil([&] { return (found = openOverlay(name)) != nullptr; }, timeoutMs);
        return found;
    }
    // Gives the texts of the open alerts whose object name equals `kind`, in the order the window
    // holds them.
    QStringList alerts(const QString& kind) const
    {
        QStringList texts;
        for (auto* o : window->overlays().overlays())
            if (auto* a = qobject_cast<StatusAlert*>(o); a && o->objectName() == kind && !o->isFinished())
                texts.append(a->message());
        return texts;
    }
    // Closes every open dialog and waits until they are gone.
    void closeOverlays()
    {
        for (auto* o : window->overlays().overlays()) o->finish();
        ASSERT_TRUE(testutil::waitUntil([&] { return window->overlays().overlays().isEmpty(); }));
    }
    PosStaffPasscode* gate() const { return gatetest::openGate(*window); }
    bool gateAsks() const { return gatetest::gateAsks(*window); }
    static void tapIn(QWidget* in, const QString& name)
    {
        // Searches inside the given widget only, so a button of the same name in another dialog is
        // not hit.
        auto* b = in->findChild<QAbstractButton*>(name);
        ASSERT_NE(b, nullptr) << name.toStdString();
        QTest::mouseClick(b, Qt::LeftButton, {}, b->rect().center());
    }

    // ---- the fake server ----
    QList<FakeOrderServer::Request> payments() const
    {
        QList<FakeOrderServer::Request> out;
        // Keeps the order of arrival and counts order requests as well as payments. Lookups of
        // card transactions begin with "/v2/creditcard" and are left out.
        for (const auto& r : server.requests())
            if (r.rawPath.startsWith("/v2/payment") || r.rawPath.startsWith("/v2/order")) out.append(r);
        return out;
    }
    bool waitPayments(int count, int timeoutMs = 5000) const
    {
        // Satisfied by more requests than asked for; to prove that no extra one was sent, compare
        // the size of `payments()` as well.
        return testutil::waitUntil([&] { return payments().size() >= count; }, timeoutMs);
    }
    static double queryAmount(const FakeOrderServer::Request& r)
    {
        // Reads the amount from the query, not the body. A request without `paid_amount` gives 0.
        return QUrlQuery(QString::fromUtf8(r.rawQuery)).queryItemValue(QStringLiteral("paid_amount")).toDouble();
    }
    // A body that is not a JSON object gives an empty object, not an error.
    static QJsonObject body(const FakeOrderServer::Request& r) { return QJsonDocument::fromJson(r.body).object(); }

    struct CardRun {
        QString orderId;
        double amount = 0;
    };

    // By default the server reports order "o-1" as paid in full, with nothing left to pay. It is
    // read at each request, so a test can change it between two payments.
    QJsonObject reply = orderJson(0, {}, QStringLiteral("paid"));
    QList<QJsonObject> replies;  // answered first, one per request
    QJsonObject transaction;     // the recorded card transaction; empty: none
    TenderPanelHost* host = nullptr;
    QList<CardRun> cardRuns;
    QList<bool> readerScript;  // per card run: true when the reader is not ready
    // Counts only for runs in which the reader is ready; false then stands for a card payment that
    // did not go through.
    bool cardApproves = true;
};

}  // namespace tenderpanel
