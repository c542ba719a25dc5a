/*
 * Gives the report page tests a signed-in window whose traffic ends at one local server. Each
 * request is looked up first in the test's own routes, then among a few built-in answers, and last
 * falls to an empty 200. The configuration is put together on request from a data file, the staff
 * list and the test's extra keys, so staffs and extra must be set before openAs. Requests are
 * recorded, and tests read them back by method and path.
 */
#pragma once

// The counter POS's end-of-day pages on a fake order server: the store's configuration with a
// manager and a server, this terminal's report and sales printer printing through the server,
// answers by "METHOD /path", and card terminals that answer from tables.

#include <map>
#include <set>

#include <gtest/gtest.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>
#include <QUrlQuery>

#include "../ui/counter_pos_fixture.h"
#include "../ui/staff_gate_support.h"
#include "../ui/ui_fixture.h"
#include "local_storage/local_storage.h"
#include "models/general/pos_terminal_setting/pos_terminal_setting.h"
#include "providers/cc_transaction.h"
#include "route_config/landscape_pos_config/landscape_pos.h"
#include "services/cloud/cloud_client.h"
#include "support/fake_order_server.h"
#include "support/test_paths.h"
#include "support/ui/role_ui_test.h"
#include "ui/general/landscape_pos/widgets/pos_staff_passcode.h"
#include "ui/kit/debounce.h"
#include "utils/translator.h"

namespace reportstest {

using Answer = FakeOrderServer::Answer;

// Only arrays and objects survive: a bare string or number would turn into {}. That is why plain
// string answers are written out as quoted text in reply().
inline QByteArray compact(const QJsonValue& v)
{
    return v.isArray() ? QJsonDocument(v.toArray()).toJson(QJsonDocument::Compact)
                       : QJsonDocument(v.toObject()).toJson(QJsonDocument::Compact);
}

// Terminals that note each call and answer as told.
class TableTerminals : public CardTerminalOperations {
public:
    QCoro::Task<bool> tipAdjust(QString type, QString address, QString reference, QString, double tip, double) override
    {
        // The note is made before the outcome is decided, so refused calls are listed too. Amounts
        // use Qt's default of six significant digits: 12.50 is noted as "12.5" and 1234.567 as
        // "1234.57".
        calls << QStringLiteral("tip %1 %2 %3 %4").arg(type, address, reference, QString::number(tip));
        co_return !failingTips.contains(reference);
    }
    QCoro::Task<bool> doBatch(QString type, QString address, QString) override
    {
        calls << QStringLiteral("batch %1 %2").arg(type, address);
        // Batches fail by terminal address, whereas tips fail by transaction reference, so one
        // call among several can be made to fail.
        co_return !failingBatches.contains(address);
    }
    QCoro::Task<std::optional<CreditCardSummary>> getSummary(QString type, QString address) override
    {
        calls << QStringLiteral("summary %1 %2").arg(type, address);
        // Answers as a terminal with no summary to give, while still noting that it was asked.
        co_return std::nullopt;
    }
    QCoro::Task<PaymentResult> voidCC(QString type, QString address, QString reference, QString, double amount) override
    {
        calls << QStringLiteral("void %1 %2 %3 %4").arg(type, address, reference, QString::number(amount));
        // An accepted void carries an empty response; a refused one carries voidMessage, so a test
        // can look for that text on the page.
        co_return voidAccepted ? PaymentResult::ok(std::make_shared<PaymentResponse>())
                               : PaymentResult::failed(voidMessage);
    }
    QCoro::Task<PaymentResult> returnCC(QString type, QString capture, double amount) override
    {
        calls << QStringLiteral("return %1 %2 %3").arg(type, capture, QString::number(amount));
        co_return PaymentResult::ok(std::make_shared<PaymentResponse>());
    }
    // Succeeds without adding to calls, so a test cannot see it there.
    QCoro::Task<bool> captureMagtek(MagtekReferenceTransactionRequest) override { co_return true; }
    QCoro::Task<PaymentResult> refundCC(QString type, QString reference, double amount) override
    {
        calls << QStringLiteral("refund %1 %2 %3").arg(type, reference, QString::number(amount));
        if (!refundAccepted) co_return PaymentResult::failed(QStringLiteral("Card declined"));
        auto response = std::make_shared<PaymentResponse>();
        // A fixed reference and the requested amount let a test follow the refund's result into
        // whatever is stored or shown.
        response->ecrRefNum = QStringLiteral("R-1");
        response->totalAmount = amount;
        co_return PaymentResult::ok(response);
    }

    // In call order, with all kinds of operation in one list, so a test can check the sequence as
    // well as the content.
    QStringList calls;
    // Both start empty, so every tip and batch succeeds until a test adds a reference or an
    // address.
    std::set<QString> failingTips, failingBatches;
    bool voidAccepted = true;
    QString voidMessage = QStringLiteral("Transaction not found on terminal");
    bool refundAccepted = true;
};

class ReportsTest : public CounterPosUiTest {
protected:
    void SetUp() override
    {
        CounterPosUiTest::SetUp();
        // Print requests go to the same fake server as the orders, so they can be routed and
        // counted in the same way.
        orderserver::setPortOverrideForTests(orderserver::kPrintPort, server.port());
        // Cloud hosts go to a closed port of 127.0.0.1.
        for (const auto host : {cloud::Host::Zapiro, cloud::Host::BackOffice, cloud::Host::Verification})
            cloud::setBaseUrlOverride(host, QStringLiteral("http://127.0.0.1:%1").arg(kClosedPort));
        // The same name is given by the "/api/data/terminal" answer in reply(); change the two
        // together.
        LocalStorage::setTerminalName(QStringLiteral("Front Till"));
        PosTerminalSetting terminal;
        // With this set, a print shows up as a request to the server, which is what the tests
        // count.
        terminal.localPrinterSetting.printByServer = true;
        PosTerminalLocalPrinterSettingOption printer;
        printer.id = QStringLiteral("p-1");
        printer.ip = QStringLiteral("127.0.0.1");
        terminal.localPrinterSetting.salesPrinters = {printer};
        terminal.localPrinterSetting.reportPrinters = {printer};
        terminal.paymentSetting.terminalType = QStringLiteral("pax");
        LocalStorage::setPosTerminalSetting(terminal);
        // The two differ in permissions: Anne may make and modify payouts, Bo may not, so a test
        // picks the nickname by the access it needs.
        staffs = QJsonArray{
            gatetest::staffJson(1, "Anne", "1111",
                                {{"viewAllTransactions", true},
                                 {"tipAdjust", true},
                                 {"voidTransactions", true},
                                 {"fullAccessOrder", true},
                                 {"tipAdjustBatchClose", true},
                                 {"tipAdjustRefund", true},
                                 {"accessSummary", true},
                                 {"payout", true},
                                 {"modifyPayout", true}}),
            gatetest::staffJson(2, "Bo", "2222", {{"voidTransactions", true}, {"viewAllTransactions", true}})};
        // Runs for each request, so a route changed in the middle of a test applies from the next
        // request on.
        server.setHandler([this](const FakeOrderServer::Request& r) { return reply(r); });
        server.setFallback(Answer::empty(200));
        counterpostest::freshHomePage();
    }
    void TearDown() override
    {
        // A waiting passcode check is dropped before the base teardown.
        Debouncer::cancel(PosStaffPasscode::kDebounceTag);
        CounterPosUiTest::TearDown();
        // The overrides and the language are set through global functions and would otherwise
        // carry over into the next test.
        for (const auto host : {cloud::Host::Zapiro, cloud::Host::BackOffice, cloud::Host::Verification})
            cloud::setBaseUrlOverride(host, std::nullopt);
        Translator::setLanguage(QStringLiteral("en_US"));
    }

    std::optional<Answer> reply(const FakeOrderServer::Request& r)
    {
        const QString path = QString::fromUtf8(r.rawPath);
        const QString key = QString::fromUtf8(r.method) + QStringLiteral(" ") + path;
        // The test's routes come first, so they can replace even the built-in answers. The key
        // holds no query: a request for "/api/payout?date=..." matches "GET /api/payout", but
        // "/api/payout/p2" needs a route of its own.
        if (auto it = routes.find(key); it != routes.end()) return it->second;
        if (path == "/api/data") return Answer::json(200, configJson());
        if (path == "/api/data/terminal") return Answer::json(200, "\"Front Till\"");
        if (path.startsWith("/api/staff/is-shift-in/")) return Answer::empty(404);
        if (path == "/service/last-sync-time") return Answer::json(200, "\"2026-03-10T05:00:00Z\"");
        // No match here leaves the request to the server's fallback.
        return std::nullopt;
    }

    QByteArray configJson() const
    {
        QFile file(testutil::testDataPath(QStringLiteral("data_service/store_config.json")));
        if (!file.open(QIODevice::ReadOnly)) return {};
        QJsonObject config = QJsonDocument::fromJson(file.readAll()).object();
        config["staffs"] = staffs;
        // Applied last and by whole top-level key: an entry in extra replaces the file's value, or
        // even the staff list, and is not merged with it.
        for (auto it = extra.begin(); it != extra.end(); ++it) config[it.key()] = it.value();
        return QJsonDocument(config).toJson(QJsonDocument::Compact);
    }

    // The shown widget of that name (a page or view made again leaves hidden ones behind).
    template <class T = QWidget>
    T* shown(const QString& name) const
    {
        T* found = nullptr;
        // Waits until a visible match turns up and returns null if none does. If several are
        // visible, the last one found wins.
        testutil::waitUntil([&] {
            for (T* w : window->findChildren<T*>(name))
                if (w->isVisible()) found = w;
            return found != nullptr;
        });
        return found;
    }
    bool click(const QString& name)
    {
        auto* widget = shown(name);
        if (!widget) return false;
        // True means the widget was found and clicked, not that it reacted. A disabled button
        // ignores the click, so wait for isEnabled() first where that matters.
        QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
        return true;
    }
    static QString queryValue(const FakeOrderServer::Request& r, const QString& key)
    {
        QUrlQuery q;
        q.setQuery(QString::fromUtf8(r.rawQuery));
        // Decodes percent escapes, so "10%3A05" reads as "10:05". A missing key gives an empty
        // string.
        return q.queryItemValue(key, QUrl::FullyDecoded);
    }

    void route(const QString& key, Answer answer) { routes[key] = std::move(answer); }
    void routeJson(const QString& key, const QJsonValue& body) { routes[key] = Answer::json(200, compact(body)); }

    // The home page of the store, the staff member signed in, then the route pushed.
    void openAs(const QString& nick, const QString& path)
    {
        openWindow<LandscapePOS>();
        // The window must have its store data before the sign-in, since the staff list arrives
        // with the configuration.
        ASSERT_TRUE(testutil::waitUntil([this] {
            auto* content = find(QStringLiteral("MainPageContent"));
            return content && content->isVisible() && currentStoreData();
        }));
        // Put in place before the route is pushed, so the page finds these terminals from the
        // start. The cast gives the provider the interface type it holds.
        window->container().set(cardTerminalOperationsProvider, std::shared_ptr<CardTerminalOperations>(terminals));
        ASSERT_TRUE(gatetest::signIn(*window, nick));
        window->router().push(path);
        ASSERT_TRUE(waitForRoute(path));
    }

    QList<FakeOrderServer::Request> requestsTo(const QString& key) const
    {
        QList<FakeOrderServer::Request> out;
        // An exact match on method and path without the query, in the order the server holds them.
        for (const auto& r : server.requests())
            if (QString::fromUtf8(r.method) + QStringLiteral(" ") + QString::fromUtf8(r.rawPath) == key) out << r;
        return out;
    }
    int countOf(const QString& key) const { return int(requestsTo(key).size()); }
    // A body that is not a JSON object gives an empty one, so its fields read as defaults.
    QJsonObject bodyOf(const FakeOrderServer::Request& r) const { return QJsonDocument::fromJson(r.body).object(); }

    // Shared with the window's container, so a test can change the answers and read the calls
    // while the page is using it.
    std::shared_ptr<TableTerminals> terminals = std::make_shared<TableTerminals>();
    std::map<QString, Answer> routes;
    QJsonArray staffs;
    QJsonObject extra;
};

}  // namespace reportstest
