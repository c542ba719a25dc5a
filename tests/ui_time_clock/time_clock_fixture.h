#pragma once

// The counter POS on a fake order server for the time clock and the tip pools: a store of five
// staff members (one deleted), a wall clock fixed where each test puts it, timers that move only
// when a test says so, and answers the test sets per request.

#include <memory>
#include <optional>

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QMap>

#include "../ui_home/home_fixture.h"
#include "local_storage/local_storage.h"
#include "models/general/pos_terminal_setting/pos_terminal_setting.h"
#include "services/http/order_server.h"
#include "support/manual_event_clock.h"
#include "support/ui/order_json.h"
#include "ui/general/landscape_pos/widgets/tip_sharing/tip_split_view.h"
#include "ui/kit/ui_clock.h"
#include "ui/shared_widgets/status_alerts.h"
#include "utils/date_time.h"
#include "utils/math_utils.h"

namespace timeclocktest {

inline QByteArray compact(const QJsonValue& v)
{
    if (v.isArray()) return QJsonDocument(v.toArray()).toJson(QJsonDocument::Compact);
    if (v.isObject()) return QJsonDocument(v.toObject()).toJson(QJsonDocument::Compact);
    const QByteArray wrapped = QJsonDocument(QJsonArray{v}).toJson(QJsonDocument::Compact);
    return wrapped.mid(1, wrapped.size() - 2);
}

// An order row of the order lists.
inline QJsonObject orderRow(const QString& id, const QString& server, const QString& status, double tips = 0,
                            double gratuity = 0)
{
    return OrderJson(id).server(server).status(status).tips(tips).gratuity(gratuity).createdShown(
        "2026-03-05T10:00:00");
}

inline const QString kShiftOut = QStringLiteral("POST /v2/staff/shift-out");
inline const QString kOrders = QStringLiteral("GET /api/order/date");

inline DateTime at(int hour, int minute, int day = 5)
{
    return *DateTime::fromParts(2026, 3, day, hour, minute);
}

class TimeClockTest : public hometest::HomeTest {
protected:
    void SetUp() override
    {
        HomeTest::SetUp();
        Clock::setCurrent(&wall);
        setUiClock(timers);
        extra["staffs"] = QJsonArray{
            staff(1, "Anne", "1111", "Anne", "Archer", {{"approveOT", true}, {"viewTransactions", true}}),
            staff(2, "Bo", "2222", "Bo", "Brown", {}),
            staff(3, "Cy", "3333", "Cy", "Cole", {}),
            staff(4, "Dan", "4444", "Dan", "Drake", {}),
            staff(5, "Eve", "5555", "Eve", "Ernst", {}, true),
        };
        server.setHandler([this](const FakeOrderServer::Request& r) -> std::optional<FakeOrderServer::Answer> {
            const QString key = QString::fromLatin1(r.method) + QLatin1Char(' ') + QString::fromUtf8(r.rawPath);
            const QString withQuery = key + QLatin1Char('?') + QUrl::fromPercentEncoding(r.rawQuery);
            if (r.hasQuery && answers.contains(withQuery)) return answers.value(withQuery);
            if (answers.contains(key)) return answers.value(key);
            return homeAnswer(r);
        });
    }
    void TearDown() override
    {
        HomeTest::TearDown();
        setUiClock(nullptr);
        Clock::setCurrent(nullptr);
    }

    static QJsonObject staff(int id, const QString& nick, const QString& pin, const QString& first, const QString& last,
                             QJsonObject flags, bool deleted = false)
    {
        QJsonObject s = gatetest::staffJson(id, nick, pin, std::move(flags));
        s["firstName"] = first;
        s["lastName"] = last;
        if (deleted) s["isDeleted"] = true;
        return s;
    }

    void reply(const QString& methodAndPath, const QJsonValue& body, int status = 200)
    {
        answers[methodAndPath] = FakeOrderServer::Answer::json(status, compact(body));
    }
    void replyStatus(const QString& methodAndPath, int status)
    {
        answers[methodAndPath] = FakeOrderServer::Answer::empty(status);
    }

    // The requests that arrived as "METHOD path".
    QStringList calls() const
    {
        QStringList out;
        for (const auto& r : server.requests())
            out << QString::fromLatin1(r.method) + QLatin1Char(' ') + QString::fromUtf8(r.rawPath);
        return out;
    }
    int count(const QString& methodAndPath) const { return int(calls().count(methodAndPath)); }
    // The body of the last request to that route, as JSON; empty when there was none.
    QJsonObject lastBody(const QString& methodAndPath) const
    {
        for (auto it = server.requests().crbegin(); it != server.requests().crend(); ++it)
            if (QString::fromLatin1(it->method) + QLatin1Char(' ') + QString::fromUtf8(it->rawPath) == methodAndPath)
                return QJsonDocument::fromJson(it->body).object();
        return {};
    }
    QString lastQuery(const QString& methodAndPath) const
    {
        for (auto it = server.requests().crbegin(); it != server.requests().crend(); ++it)
            if (QString::fromLatin1(it->method) + QLatin1Char(' ') + QString::fromUtf8(it->rawPath) == methodAndPath)
                return QUrl::fromPercentEncoding(it->rawQuery);
        return {};
    }
    bool waitForCall(const QString& methodAndPath, int times = 1) const
    {
        return testutil::waitUntil([&] { return count(methodAndPath) >= times; });
    }

    // The store member of that nickname.
    static Staff member(const QString& nick)
    {
        for (const Staff& s : currentStoreData()->staffs)
            if (s.nickName == nick) return s;
        return {};
    }

    // The text of the alert of that kind now on top, once it is there; empty when none came.
    QString alertText(const QString& name)
    {
        auto* alert = qobject_cast<StatusAlert*>(waitForOverlay(name));
        return alert ? alert->message() : QString();
    }
    QString labelText(const QString& name)
    {
        auto* l = waitFor<QLabel>(name);
        return l ? l->text() : QString();
    }

    // Presses the keys of the keypad inside `dialog`, once it is laid out.
    void pressKeys(QWidget* dialog, const QStringList& keys)
    {
        for (const QString& k : keys) {
            QAbstractButton* key = nullptr;
            ASSERT_TRUE(testutil::waitUntil([&] {
                key = dialog->findChild<QAbstractButton*>(QStringLiteral("NumberKeyPad_") + k);
                return key && key->isVisible() && key->width() > 0;
            })) << k.toStdString();
            QTest::mouseClick(key, Qt::LeftButton, {}, key->rect().center());
        }
    }

    // Taps the recipient row "<prefix>Row_<row>", types the keys into the amount dialog and sets
    // the amount; returns once the row shows it.
    void setRowAmount(const QString& prefix, int row, const QStringList& keys)
    {
        const QString name = prefix + QStringLiteral("Row_%1").arg(row);
        ASSERT_TRUE(click(name));
        Overlay* amount = waitForOverlay("SetRecipientAmountDialog");
        ASSERT_NE(amount, nullptr);
        pressKeys(amount, keys);
        const QString typed = amount->findChild<QLineEdit*>("SetRecipientAmountField")->text();
        ASSERT_TRUE(answer("SetRecipientAmountDialog", "SetRecipientAmountSet"));
        ASSERT_TRUE(testutil::waitUntil([&] {
            for (auto* r : window->findChildren<TipSplitRow*>(name))
                if (r->isVisible() && MathUtils::currencyFormat(r->amount()) == typed) return true;
            return false;
        })) << name.toStdString()
            << " " << typed.toStdString();
    }

    // The home page with the store's configuration; the terminal's passing toast taken away so
    // that it is in no picture.
    void openStore()
    {
        openHome();
        testutil::waitUntil([&] { return window->overlays().lookText() == QLatin1String("Set terminal successful"); },
                            2000);
        window->overlays().dismiss();
    }
    QString picture(const QString& name) { return screenshot(name); }

    // A report printer on the order server's print service, for the printing steps.
    void useReportPrinterByServer()
    {
        orderserver::setPortOverrideForTests(orderserver::kPrintPort, server.port());
        PosTerminalSetting terminal;
        terminal.localPrinterSetting.printByServer = true;
        PosTerminalLocalPrinterSettingOption report;
        report.id = QStringLiteral("p-1");
        report.ip = QStringLiteral("127.0.0.1");
        terminal.localPrinterSetting.reportPrinters = {report};
        LocalStorage::setPosTerminalSetting(terminal);
    }

    FixedClock wall{at(17, 5)};
    std::shared_ptr<ManualEventClock> timers = std::make_shared<ManualEventClock>();
    QMap<QString, FakeOrderServer::Answer> answers;
};

}  // namespace timeclocktest
