/*
 * Puts the order server and the cloud behind two handlers that first log a request as text through
 * callOf and then choose its answer. A test sets the answer members, calls openHubAs, drives the
 * page with the dialog helpers and compares the logs at the end. SetUp prepares the servers, while
 * openHubAs opens the page, so the helpers that look into the window have to come after it.
 */
#pragma once

// The counter POS on the card-order hub, signed in, over a fake order server that keeps card
// orders and a fake cloud that answers from a table of paths; both record what they were sent.

#include <functional>

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QTest>
#include <QUrl>

#include "../ui_home/home_fixture.h"
#include "services/cloud/cloud_client.h"
#include "support/fake_cloud.h"
#include "ui/general/landscape_pos/widgets/input/input_dialogs.h"
#include "ui/general/landscape_pos/widgets/report_table.h"
#include "ui/shared_widgets/status_alerts.h"

namespace cardordertest {

inline QByteArray compact(const QJsonObject& o)
{
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}
inline QByteArray compact(const QJsonArray& a)
{
    return QJsonDocument(a).toJson(QJsonDocument::Compact);
}

// Converts by writing compact text and parsing it again, so the result holds what would have
// travelled as a request body.
inline Json asJson(const QJsonObject& o)
{
    return Json::parse(compact(o).toStdString());
}

// Taps on a painted table, where a finger would touch a cell or a header cell.
inline void tapCell(ReportTable* table, int row, int column)
{
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->cellCenter(row, column));
}
inline void tapHeader(ReportTable* table, int column)
{
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->headerCenter(column));
}

// Builds the form the logs hold: method, space, path and, if there is a query, '?' with its
// percent escapes decoded. A GET of /a with the raw query b=x%20y reads "GET /a?b=x y", so
// expectations are written unescaped.
inline QString callOf(const FakeOrderServer::Request& r)
{
    return QString::fromLatin1(r.method) + ' ' + QString::fromUtf8(r.rawPath) +
           (r.hasQuery ? '?' + QUrl::fromPercentEncoding(r.rawQuery) : QString());
}

class CardOrdersTest : public hometest::HomeTest {
protected:
    void SetUp() override
    {
        HomeTest::SetUp();
        ASSERT_TRUE(cloudServer.start());
        cloud::setBaseUrlOverride(cloud::Host::BackOffice, cloudServer.url());
        cloudServer.setHandler([this](const FakeOrderServer::Request& r) -> std::optional<FakeOrderServer::Answer> {
            cloudCalls << callOf(r);
            const QString path = QString::fromUtf8(r.rawPath);
            // The route is asked first and may decline with nullopt. Then the table is searched by
            // path alone, without the query, and a path found in neither gets a 404 envelope.
            if (cloudRoute)
                if (auto a = cloudRoute(r)) return a;
            if (cloudAnswers.contains(path)) return cloudAnswers.value(path);
            return FakeCloud::envelope(404, nullptr, QStringLiteral("not found"), 404);
        });
        server.setHandler([this](const FakeOrderServer::Request& r) -> std::optional<FakeOrderServer::Answer> {
            const QString path = QString::fromUtf8(r.rawPath);
            // The two lists grow together, so entry i of cardBodies is the body of entry i of
            // cardCalls. The match is on a part of the path, which takes in /v2/cardorder paths
            // too.
            if (path.contains("cardorder")) {
                cardCalls << callOf(r);
                cardBodies << r.body;
            }
            if (path == "/api/cardorder/unlock") return FakeOrderServer::Answer::json(200, "true");
            // The path has to match exactly here, so a GET of the same path falls through to
            // homeAnswer.
            if (r.method == "POST" && path == "/api/cardorder") return created;
            if (path.startsWith("/api/cardorder/detail/")) return detailAnswer;
            return homeAnswer(r);
        });
    }
    void TearDown() override
    {
        HomeTest::TearDown();
        // The override lives outside the fixture and would otherwise send a later test to a server
        // that is gone.
        cloud::setBaseUrlOverride(cloud::Host::BackOffice, std::nullopt);
    }

    // Opens the home page with one staff member holding `flags`, signed in, on the hub.
    void openHubAs(QJsonObject flags, int staffId = 1)
    {
        extra["staffs"] = QJsonArray{gatetest::staffJson(staffId, "Anne", "1111", flags)};
        openHome();
        ASSERT_TRUE(gatetest::signIn(*window, "Anne"));
        window->router().push("/card-order-hub");
        ASSERT_TRUE(waitForRoute("/card-order-hub"));
    }
    // Types into the open text dialog and confirms it; an empty text cancels it.
    bool typeCode(const QString& code)
    {
        auto* dialog = qobject_cast<TextInputDialog*>(waitForOverlay("TextInputDialog"));
        if (!dialog) return false;
        if (code.isEmpty()) return answer("TextInputDialog", "TextInputDialogCancelButton");
        dialog->input()->setText(code);
        return answer("TextInputDialog", "TextInputDialogConfirmButton");
    }
    bool enterAmount(const QStringList& keys)
    {
        auto* dialog = qobject_cast<AmountKeypadDialog*>(waitForOverlay("AmountKeypadDialog"));
        if (!dialog) return false;
        for (const QString& k : keys) dialog->inputNumber(k);
        return answer("AmountKeypadDialog", "AmountKeypadDialogConfirmButton");
    }
    // Polls, as alerts follow answers that arrive later. It looks through all open overlays, not
    // just the top one, and the whole message has to match.
    bool alertSays(const QString& message)
    {
        return testutil::waitUntil([&] {
            for (Overlay* o : window->overlays().overlays())
                if (auto* a = qobject_cast<StatusAlert*>(o); a && a->message() == message) return true;
            return false;
        });
    }
    // Dropping the method leaves the path to match: "/api/x" finds "GET /api/x?y=1".
    QStringList cloudCallsTo(const QString& prefix) const
    {
        QStringList out;
        for (const QString& c : cloudCalls)
            if (c.section(' ', 1).startsWith(prefix)) out << c;
        return out;
    }

    FakeCloud cloudServer;
    QMap<QString, FakeOrderServer::Answer> cloudAnswers;  // by path
    std::function<std::optional<FakeOrderServer::Answer>(const FakeOrderServer::Request&)> cloudRoute;
    QStringList cloudCalls;
    QStringList cardCalls;
    QList<QByteArray> cardBodies;
    // Shares its id with detailAnswer, so the created order and the one with a line are the same
    // to the page.
    FakeOrderServer::Answer created = FakeOrderServer::Answer::json(200, compact(QJsonObject{{"id", "co-1"}}));
    FakeOrderServer::Answer detailAnswer = FakeOrderServer::Answer::json(
        200, compact(QJsonObject{
                 {"id", "co-1"}, {"totalAmount", 20.0}, {"detailsList", QJsonArray{QJsonObject{{"id", "d-1"}}}}}));
};

}  // namespace cardordertest
