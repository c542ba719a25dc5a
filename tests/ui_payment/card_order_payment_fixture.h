/*
 * Runs the card payment page in a real window whose order server, cloud and card terminal are
 * fakes inside the test process. The request handlers read the fixture's fields when a request
 * arrives, so a test changes the next answer by setting a field between two steps. A test usually
 * builds an order, opens the page on it, runs a tender step to its end and then compares what the
 * fakes received. The fakes keep their request logs for the whole test, so a test with several
 * cases counts from where the log stood before.
 */
#pragma once

// The card-order payment page on a counter POS window at its design size, against the fake
// order server (card-order payments answer the scripted card order, or 500), the fake cloud
// (each upload path answers success unless told to fail) and the fake PAX terminal.

#include <gtest/gtest.h>

#include <QSet>

#include "models/orvo/data/data.h"
#include "models/orvo/store_snapshot.h"
#include "providers/pos_terminal_settings.h"
#include "services/cloud/cloud_client.h"
#include "services/http/api_service/pax_api/pax_api.h"
#include "support/fake_cloud.h"
#include "support/fake_order_server.h"
#include "support/fake_pax_terminal.h"
#include "support/store_snapshot_support.h"
#include "support/ui/role_ui_test.h"
#include "ui/counter_pos_fixture.h"
#include "ui/general/landscape_pos/pages/card_order_payment_page/card_order_payment_page.h"
#include "ui/general/landscape_pos/widgets/landscape_pos_routes.h"
#include "ui/general/landscape_pos/widgets/overlay_widget.h"
#include "ui/shared_widgets/status_alerts.h"
#include "ui/shell/route_args.h"
#include "ui/ui_fixture.h"
#include "ui_payment/card_tender_fixture.h"

namespace cardorderpay {

// One card on the order. An empty list gives an order without details, which is enough for tests
// about amounts.
struct Line {
    QString number;
    double amount = 0;  // subtotal and total
    bool isNew = false;
};

// Here balance is the full total with the tips inside it: 33 with tips of 3 gives a subtotal of
// 30. The lines are not summed, so a caller who wants them to agree picks matching amounts.
inline CardOrder cardOrder(const QString& id, const QString& type, double balance, double tips = 0,
                           QList<Line> lines = {}, const QString& status = QStringLiteral("open"))
{
    CardOrder o;
    o.id = id;
    o.customerID = QStringLiteral("cust-4");
    o.cardOrderType = type;
    o.tipsAmount = tips;
    o.totalAmount = balance;
    o.subtotalAmount = balance - tips;
    // A paid order of 33 has a balance of 0 and 33 paid; with any other status the balance is 33
    // and 0 is paid. For a part payment the caller overwrites balanceAmount afterwards.
    o.balanceAmount = status == QLatin1String("paid") ? 0 : balance;
    o.paidAmount = balance - o.balanceAmount;
    o.orderStatus = status;
    int n = 0;
    for (const Line& l : lines) {
        CardOrderDetail d;
        d.id = QStringLiteral("d-%1").arg(++n);
        d.cardNumber = l.number;
        // "6000000000000001" shows as "****0001"; an empty number shows as the four stars alone.
        d.displayedCardNumber = QStringLiteral("****") + l.number.right(4);
        d.subtotalAmount = l.amount;
        d.totalAmount = l.amount;
        d.isNewCard = l.isNew;
        o.detailsList << d;
    }
    return o;
}

class CardOrderPaymentTest : public CounterPosUiTest {
protected:
    class HostPage : public Page {
    public:
        explicit HostPage(const PageContext& c) : Page(c) { setObjectName(QStringLiteral("CardOrderHost")); }
    };

    void SetUp() override
    {
        CounterPosUiTest::SetUp();
        // A failed ASSERT ends SetUp here, before the address of a fake that did not start is
        // used.
        ASSERT_TRUE(cloud.start());
        cloud::setBaseUrlOverride(cloud::Host::BackOffice, cloud.url());
        ASSERT_TRUE(terminal.start());
        PaxApi::setPortForTesting(terminal.port());
        server.setHandler([this](const FakeOrderServer::Request& r) -> std::optional<FakeOrderServer::Answer> {
            if (r.rawPath.contains("/payment/")) {
                // This check comes before the credit-card branch, so a refused card record is not
                // added to the saved payments either.
                if (!payAnswer) return FakeOrderServer::Answer::json(500, R"({"message":"Order server unavailable"})");
                if (r.rawPath.endsWith("/credit-card"))
                    if (auto lost = cardtender::saveRecorded(saved, loseRecordAnswers, r)) return lost;
                // The amount in the request is not applied to the order. The answer is payAnswer
                // as it stands, so the test sets the balance it wants the page to see.
                return FakeOrderServer::Answer::json(200, QByteArray::fromStdString(payAnswer->toJson().dump()));
            }
            // The card order's card transactions: those it saved; the card order as it stands.
            if (r.rawPath == "/api/creditcard/transactions/card-order")
                return FakeOrderServer::Answer::json(200, QJsonDocument(saved).toJson(QJsonDocument::Compact));
            if (r.rawPath == "/api/cardorder" && r.method == "GET" && payAnswer)
                return FakeOrderServer::Answer::json(200, QByteArray::fromStdString(payAnswer->toJson().dump()));
            return std::nullopt;
        });
        cloud.setHandler([this](const FakeOrderServer::Request& r) -> std::optional<FakeOrderServer::Answer> {
            // Paths are matched whole, so one cloud step can fail while the others still succeed.
            if (cloudFails.contains(r.rawPath)) return FakeCloud::envelope(500, nullptr, QStringLiteral("down"));
            return cloud.ok();
        });
        std::vector<RouteEntry> routes{{QStringLiteral("/"),
                                        QStringLiteral("HostRoute"),
                                        [](const RouteInfo&, const PageContext& c) -> Page* { return new HostPage(c); },
                                        {},
                                        true},
                                       {QStringLiteral("/card-order-payment"),
                                        QStringLiteral("CardPaymentRoute"),
                                        route_args::pageWith<CardPaymentPage, CardPaymentRouteArgs>(),
                                        {},
                                        false}};
        openWindow<RoleWindow>(Role::Pos, QSizeF(2048, 1536), routes, overlayUiFeedback);
        ASSERT_TRUE(waitFor(QStringLiteral("CardOrderHost")));
        // The counter POS's full-screen overlay, as its root sets it up.
        layer = new OverlayPresenter(window->context(), window.get());
        // The settings go through the window's container, so this has to come after openWindow.
        setTerminal(QStringLiteral("pax"));
        PrinterSetting quiet;
        quiet.ccReceiptPrintAction = 3;
        setStore(quiet);
    }
    void TearDown() override
    {
        // A step still suspended holds a bare pointer to its page, so the tasks go before the base
        // class tears down. The port and the base URL are set outside the fixture object and have
        // to be reset for the next test.
        tasks.clear();
        PaxApi::setPortForTesting(0);
        cloud::setBaseUrlOverride(cloud::Host::BackOffice, std::nullopt);
        CounterPosUiTest::TearDown();
    }

    // Starts from the current settings and changes just these fields. The type "none" stands for a
    // till without a terminal, even though the address stays filled in.
    void setTerminal(const QString& type)
    {
        PosTerminalSetting setting = window->container().read(posTerminalSettingsProvider);
        setting.paymentSetting.terminalType = type;
        setting.paymentSetting.ipAddress = QStringLiteral("127.0.0.1");
        setting.paymentSetting.magtekSetting = QStringLiteral("None");
        setting.deviceSetting.secondDisplaySignature = false;
        window->container().notifier(posTerminalSettingsProvider)->setPosTerminalSetting(setting);
    }
    // Builds a whole new snapshot, so nothing carries over from the last call: leaving out the
    // tenders clears them. Uber is the single custom payment type, which makes it entry 0 of the
    // third-party selection.
    void setStore(const PrinterSetting& printer, const QList<PaymentTypeSort>& tenders = {})
    {
        auto data = std::make_shared<Data>();
        data->printerSetting = printer;
        data->paymentTypesBranch = tenders;
        CustomPaymentType uber;
        uber.name = QStringLiteral("Uber");
        data->paymentTypesCustom = {uber};
        StoreSnapshot::Parts parts;
        parts.data = data;
        auto snapshot = std::make_shared<const StoreSnapshot>(std::move(parts));
        // Through the window's own holder once there is one, so its screens and flows hear of it.
        if (window)
            window->container().notifier(storeSnapshotProvider)->swap(std::move(snapshot));
        else
            testutil::swapStoreSnapshot(std::move(snapshot));
    }

    // Gives null when no visible page holds the order within 5 seconds, so callers check the
    // result. Pages are told apart by order id; a test that opens several needs a different id for
    // each.
    CardPaymentPage* open(const CardOrder& order)
    {
        window->router().replaceAll(CardPaymentRoute(order));
        // The page of an earlier open may still be on its way out.
        CardPaymentPage* page = nullptr;
        testutil::waitUntil(
            [&] {
                for (auto* p : window->findChildren<CardPaymentPage*>())
                    if (p->isVisible() && p->cardOrder().id == order.id) page = p;
                return page != nullptr;
            },
            5000);
        return page;
    }

    // One tender step to its end; `answerDialog` answers the dialog it opens, if any.
    bool pay(CardPaymentPage* page, const QString& type, std::function<void()> answerDialog = {})
    {
        // Shared with the coroutine, because a step that outlasts the wait below would otherwise
        // write to a dead local.
        auto done = std::make_shared<bool>(false);
        // The lambda captures nothing and takes its data by value: parameters are kept in the
        // coroutine frame, while captures would die with the temporary lambda.
        tasks.push_back([](CardPaymentPage* p, QString t, std::shared_ptr<bool> d) -> QCoro::Task<> {
            auto step = p->handlePayment(t);
            co_await step;
            *d = true;
        }(page, type, done));
        // The step has already run up to its first suspension, so its dialog is open or on its
        // way.
        if (answerDialog) answerDialog();
        // True means the step ended, not that anything was paid; a refused payment ends its step
        // as well.
        return testutil::waitUntil([&] { return *done; }, 10000);
    }

    // What a request sent, query and body together.
    static QString sent(const FakeOrderServer::Request& r) { return QString::fromUtf8(r.rawQuery + ' ' + r.body); }
    // Counts attempts, including those answered with 500 or whose answer was lost.
    QList<FakeOrderServer::Request> paymentsSent() const
    {
        QList<FakeOrderServer::Request> out;
        for (const auto& r : server.requests())
            if (r.rawPath.contains("/payment/")) out << r;
        return out;
    }
    QList<QByteArray> cloudPaths() const
    {
        QList<QByteArray> out;
        for (const auto& r : cloud.requests()) out << r.rawPath;
        return out;
    }
    QStringList alerts() const { return cardtender::openAlerts(*window); }
    void closeAlerts() { cardtender::closeAllAlerts(*window); }

    FakeCloud cloud;
    FakePaxTerminal terminal;
    std::optional<CardOrder> payAnswer;  // none: card-order payments fail with 500
    // While true, a card payment is saved but its answer does not reach the page.
    bool loseRecordAnswers = false;
    QJsonArray saved;  // the card payments the order server holds
    QSet<QByteArray> cloudFails;
    OverlayPresenter* layer = nullptr;
};

}  // namespace cardorderpay
