#pragma once

// The handheld signed in as Anne, who may take cash and cards, with helpers to open the payment
// page on a held order and read what the order server was sent.

#include <QJsonArray>
#include <QLabel>
#include <QUrlQuery>

#include "../ui_handheld_order/order_page_fixture.h"
#include "ui/general/portrait_pos/pages/payment_page/portrait_pos_payment_page.h"
#include "ui/kit/debounce.h"

using namespace handheldordertest;

class PaymentPageTest : public OrderPageTest {
protected:
    void SetUp() override
    {
        OrderPageTest::SetUp();
        Throttle::reset(QStringLiteral("payment"));
    }
    void catalogue(QJsonObject& config) override
    {
        // Anne's staff type may take cash and cards.
        QJsonArray staffs = config["staffs"].toArray();
        QJsonObject anne = staffs[0].toObject();
        QJsonObject flags = anne["permissionsList"].toArray()[0].toObject()["staffType"].toObject();
        flags["id"] = 9;
        anne["permissionsList"] = QJsonArray{QJsonObject{{"staffType", flags}}};
        staffs[0] = anne;
        config["staffs"] = staffs;
        config["staffTypes"] = QJsonArray{QJsonObject{{"id", 9}, {"paymentPermissions", QJsonArray{QJsonObject{{"paymentTypeId", 1}}, QJsonObject{{"paymentTypeId", 3}}}}}};
    }
    static QJsonObject check(const char* id, const char* status, double total, QJsonObject extra = {})
    {
        QJsonObject o = orderDoc(id, status, oneSeat({line("d1", 7, "sent", 0)}),
                                 {{"totalAmount", total}, {"balanceAmount", status == std::string("paid") ? 0.0 : total}});
        for (auto it = extra.begin(); it != extra.end(); ++it) o[it.key()] = it.value();
        return o;
    }
    static QJsonObject simple(const char* id, const char* status)
    {
        return {{"id", id},
                {"orderStatus", status},
                {"orderNumber", "12"},
                {"orderType", "stay"},
                {"created", "2024-05-01T12:00:00Z"},
                {"createdTimeForDisplay", "2024-05-01T12:00:00Z"}};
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

