#pragma once

// A counter POS window's container with the fake order server and a fake PAX terminal on
// 127.0.0.1, no widget: the card sale as every screen runs it. The terminal approves exactly
// what it was asked for (`echo`) unless scripted; the order server records card payments (of
// orders and card orders), saves them for the lookup and can fail or lose its answers.

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "flows/pax_sale_frames.h"
#include "models/general/setting/tips_setting.h"
#include "providers/pos_terminal_settings.h"
#include "services/flows/card_sale.h"
#include "services/flows/held_order.h"
#include "services/http/api_service/pax_api/pax_api.h"
#include "support/ui/order_json.h"
#include "taking_order/taking_order_fixture.h"

namespace cardsaletest {

using paxsale::paxAnswer;
using paxsale::readSale;
using paxsale::SaleFrame;

inline const QByteArray kOrderRecord = "/v2/payment/credit-card";
inline const QByteArray kCardOrderRecord = "/api/cardorder/payment/credit-card";

// Order o-1 as the order server writes it: total and balance, its tips and gratuity.
inline QByteArray orderJson(double total, double tips = 0, double gratuity = 0, const QString& status = "open",
                            const QString& table = QString())
{
    const QJsonObject o = OrderJson("o-1")
                              .number("12")
                              .status(status)
                              .taxedTotal(total, 2.0)
                              .balance(status == "paid" ? 0.0 : total)
                              .tips(tips)
                              .gratuity(gratuity)
                              .tableOrToGo(table);
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}
inline Order orderOf(const QByteArray& json)
{
    return Order::fromJson(Json::parse(json.toStdString()));
}

inline CardOrder cardOrder(double balance, double tips = 0)
{
    CardOrder o;
    o.id = QStringLiteral("co-1");
    o.cardOrderType = QStringLiteral("gift card");
    o.tipsAmount = tips;
    o.totalAmount = balance;
    o.subtotalAmount = balance - tips;
    o.balanceAmount = balance;
    o.orderStatus = QStringLiteral("open");
    return o;
}

// A 3 % card surcharge on the card's share.
inline TipsSetting surcharge(double value = 3, int flag = 0, bool displayOnly = false, int adjustment = 0)
{
    TipsSetting t;
    t.paymentAdjustmentType = adjustment;
    t.ccSurchargeFlag = flag;
    t.ccSurchargeValue = value;
    t.ccSurchargeDisplayOnly = displayOnly;
    return t;
}

class CardSaleTest : public takingtest::TakingOrderTest {
protected:
    void SetUp() override
    {
        TakingOrderTest::SetUp();
        ASSERT_TRUE(terminal.start());
        PaxApi::setPortForTesting(terminal.port());
        // The echo answers once the frame is read, before the fake takes its script.
        QObject::connect(&terminal, &FakePaxTerminal::requestSeen, &terminal, [this] {
            if (echo && terminal.script.isEmpty() && !terminal.frames.isEmpty()) {
                const SaleFrame s = readSale(terminal.frames.last());
                terminal.script.append(
                    {200, paxAnswer(echoCode, "APPROVED", s.amountCents + s.tipCents, s.tipCents, "T-9", s.reference)});
            }
        });
        server.setHandler([this](const FakeOrderServer::Request& r) -> std::optional<FakeOrderServer::Answer> {
            if (r.rawPath == kOrderRecord || r.rawPath == kCardOrderRecord) {
                if (recordFailures > 0) {
                    --recordFailures;
                    return FakeOrderServer::Answer::json(500, R"({"message":"Order server unavailable"})");
                }
                if (answerWithoutRecord) return FakeOrderServer::Answer::json(200, orderJson(50));
                if (auto lost = paxsale::saveRecorded(saved, loseRecordAnswers, r)) return lost;
                return FakeOrderServer::Answer::json(200,
                                                     r.rawPath == kOrderRecord ? recordedOrderJson() : cardOrderJson());
            }
            if (r.rawPath == "/api/creditcard/transactions/order" ||
                r.rawPath == "/api/creditcard/transactions/card-order") {
                if (lookupFailures > 0) {
                    --lookupFailures;
                    return FakeOrderServer::Answer::json(500, R"({"message":"Order server unavailable"})");
                }
                return FakeOrderServer::Answer::json(200, QJsonDocument(saved).toJson(QJsonDocument::Compact));
            }
            if (r.rawPath == "/api/order" && r.method == "GET")
                return FakeOrderServer::Answer::json(200, readBack.isEmpty() ? orderJson(50, 0, 0, "paid") : readBack);
            if (r.rawPath == "/api/cardorder" && r.method == "GET")
                return FakeOrderServer::Answer::json(200, cardOrderJson());
            return std::nullopt;
        });
        setTerminal([](PosTerminalSetting&) {});
    }
    void TearDown() override
    {
        PaxApi::setPortForTesting(0);
        PaxApi::setGiveUpForTesting(nullptr);
        TakingOrderTest::TearDown();
    }

    // PAX at 127.0.0.1 asking for tips and signatures; `change` adjusts it.
    void setTerminal(const std::function<void(PosTerminalSetting&)>& change)
    {
        PosTerminalSetting setting = window.read(posTerminalSettingsProvider);
        setting.paymentSetting.terminalType = QStringLiteral("pax");
        setting.paymentSetting.ipAddress = QStringLiteral("127.0.0.1");
        setting.paymentSetting.requestTip = true;
        setting.paymentSetting.requestSignature = true;
        setting.paymentSetting.magtekSetting = QStringLiteral("None");
        change(setting);
        window.notifier(posTerminalSettingsProvider)->setPosTerminalSetting(setting);
    }

    // Order o-1 as the server answers a record: its card payments, paid unless `balanceAfter`.
    QByteArray recordedOrderJson() const
    {
        QJsonObject o = QJsonDocument::fromJson(orderJson(50, 0, 0, balanceAfter > 0 ? "open" : "paid")).object();
        o["balanceAmount"] = balanceAfter;
        QJsonArray payments;
        for (const auto& v : saved)
            payments.append(QJsonObject{{"paymentType", "credit"},
                                        {"posReferenceNumber", v.toObject().value("POSReferenceNumber").toString()}});
        o["paymentList"] = payments;
        return QJsonDocument(o).toJson(QJsonDocument::Compact);
    }

    QByteArray cardOrderJson() const
    {
        CardOrder paid = cardOrder(30);
        paid.balanceAmount = 0;
        paid.orderStatus = QStringLiteral("paid");
        return QByteArray::fromStdString(paid.toJson().dump());
    }

    std::shared_ptr<CardSale> orderSale() { return cardSaleFor(window, QStringLiteral("o-1")); }
    std::shared_ptr<CardSale> cardOrderSale() { return cardSaleFor(window, QStringLiteral("co-1"), true); }

    // A charge to its end (bounded); Refused when it did not end in time.
    CardSale::Outcome run(QCoro::Task<CardSale::Outcome> task)
    {
        const std::optional<CardSale::Outcome> out = testutil::runTask(std::move(task), 10000);
        EXPECT_TRUE(out.has_value()) << "the charge did not end in time";
        return out.value_or(CardSale::Outcome{});
    }

    // A card sale that was out, settled by its next attempt: one card payment, and the kept sale
    // sent again unchanged (`keptSaleSentAgain`) or the approval recorded without a new sale.
    void expectCardSettledOnce(bool keptSaleSentAgain) const
    {
        ASSERT_EQ(saved.size(), 1) << "one card payment";
        if (keptSaleSentAgain)
            EXPECT_EQ(terminal.queries.last(), terminal.queries.first()) << "the kept sale, sent again unchanged";
        else
            EXPECT_EQ(terminal.frames.size(), 1) << "the card is charged once";
    }

    QList<FakeOrderServer::Request> records() const
    {
        QList<FakeOrderServer::Request> out;
        for (const auto& r : server.requests())
            if (r.rawPath == kOrderRecord || r.rawPath == kCardOrderRecord) out << r;
        return out;
    }
    int requestsTo(const QByteArray& path) const
    {
        int n = 0;
        for (const auto& r : server.requests()) n += r.rawPath == path ? 1 : 0;
        return n;
    }

    FakePaxTerminal terminal;
    bool echo = true;
    QString echoCode = QStringLiteral("000000");
    int recordFailures = 0;
    int lookupFailures = 0;
    bool loseRecordAnswers = false;
    bool answerWithoutRecord = false;  // answers 200 with the order, but keeps no payment
    double balanceAfter = 0;           // what the order still owes after a record
    QByteArray readBack;               // the order read again (empty: o-1 paid)
    QJsonArray saved;                  // the card payments the order server holds
};

}  // namespace cardsaletest
