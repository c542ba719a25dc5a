#pragma once

// The handheld signed in as Anne, who may take cash, cards and gift cards, with helpers to open the
// payment page on a held order and read what the order server was sent. The cloud's gift cards
// are asked of the same fake; Max (PIN 7777) holds every permission of the payment actions.

#include <QJsonArray>
#include <QLabel>
#include <QUrlQuery>

#include "../ui_handheld_order/order_page_fixture.h"
#include "services/cloud/cloud_client.h"
#include "ui/general/portrait_pos/pages/payment_page/portrait_pos_payment_page.h"
#include "ui/kit/debounce.h"

using namespace handheldordertest;

class PaymentPageTest : public OrderPageTest {
protected:
    void SetUp() override
    {
        OrderPageTest::SetUp();
        cloud::setBaseUrlOverride(cloud::Host::BackOffice, QStringLiteral("http://127.0.0.1:%1").arg(server.port()));
        Throttle::reset(QStringLiteral("payment"));
    }
    void TearDown() override
    {
        OrderPageTest::TearDown();
        cloud::setBaseUrlOverride(cloud::Host::BackOffice, std::nullopt);
    }
    void catalogue(QJsonObject& config) override
    {
        // Anne's staff type may take cash, cards and gift cards.
        QJsonArray staffs = config["staffs"].toArray();
        QJsonObject anne = staffs[0].toObject();
        QJsonObject flags = anne["permissionsList"].toArray()[0].toObject()["staffType"].toObject();
        flags["id"] = 9;
        anne["permissionsList"] = QJsonArray{QJsonObject{{"staffType", flags}}};
        staffs[0] = anne;
        staffs.append(member(7, "Max", "7777",
                             {{"takeOrder", true},
                              {"accessPaymentPage", true},
                              {"reprint", true},
                              {"splitOrder", true},
                              {"discountAll", true},
                              {"surcharge", true},
                              {"taxExempt", true},
                              {"printUnsentReceipt", true}}));
        config["staffs"] = staffs;
        config["staffTypes"] = QJsonArray{QJsonObject{
            {"id", 9},
            {"paymentPermissions", QJsonArray{QJsonObject{{"paymentTypeId", 1}}, QJsonObject{{"paymentTypeId", 3}},
                                              QJsonObject{{"paymentTypeId", 5}}}}}};
    }
    static QJsonObject check(const char* id, const char* status, double total, QJsonObject extra = {})
    {
        return orderDoc(id, status, oneSeat({line("d1", 7, "sent", 0)}))
            .total(total)
            .balance(status == std::string("paid") ? 0.0 : total)
            .merge(extra);
    }
    PortraitPosPaymentPage* openPayment(const QJsonObject& held)
    {
        hold(held);
        window->router().push(QStringLiteral("/payment"));
        EXPECT_TRUE(waitForRoute(QStringLiteral("/payment")));
        return page<PortraitPosPaymentPage>();
    }
    std::string requestLog() const
    {
        QStringList seen;
        for (const auto& r : server.requests()) seen << QString::fromUtf8(r.method + ' ' + r.rawPath);
        return seen.join(" | ").toStdString();
    }
    QString fieldText() const { return find<QLabel>(QStringLiteral("PaymentPageBottomAmount"))->text(); }
    QStringList paidAmounts() const
    {
        QStringList out;
        for (const auto& r : server.requests())
            if (r.method == "POST" && r.rawPath == "/v2/payment/cash")
                out << QUrlQuery(QString::fromUtf8(r.rawQuery)).queryItemValue("paid_amount");
        return out;
    }
};
