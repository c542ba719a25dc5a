#pragma once

// The counter POS of a store: the real program on a terminal set up for the stand-in order
// server, which keeps what it is sent, and the device's card terminal a fake PAX that approves.

#include <functional>

#include "counter_road.h"
#include "extensions/cents.h"
#include "flows/pax_sale_frames.h"
#include "services/http/api_service/pax_api/pax_api.h"
#include "support/fake_pax_terminal.h"
#include "support/standin_order_server.h"

class StoreCounterRoad : public CounterRoad {
protected:
    void SetUp() override
    {
        CounterRoad::SetUp();
        ASSERT_TRUE(standin.listen());
    }
    void TearDown() override
    {
        CounterRoad::TearDown();
        PaxApi::setPortForTesting(0);
    }

    bool startAtStoreHome(std::function<void()> setUp = {})
    {
        return startOnStandin(road::kCounter, standin, {}, std::move(setUp)) &&
               waitForRoute(QStringLiteral("/"), 10000) && expectShown(QStringLiteral("MainPageGrid"), 10000);
    }
    // The device's card terminal: a fake PAX on 127.0.0.1 that approves what it is asked.
    std::function<void()> withPax()
    {
        if (!pax.start()) ADD_FAILURE() << "no fake PAX terminal";
        paxsale::answerSales(pax, approved, approvedText);
        allowDial(QStringLiteral("127.0.0.1:%1").arg(pax.port()));
        return [this] { paxsale::useAsTerminal(pax); };
    }
    // A new order of the home button's kind ("togo", "dinein") past the manager's passcode.
    bool newOrder(const char* kind)
    {
        return tap(QStringLiteral("homeButton_") + QString::fromLatin1(kind)) && managerPasscode();
    }
    // Dishes of the first category, each tapped once the one before is on the order.
    bool dishes(const QStringList& items)
    {
        if (!tap(QStringLiteral("CategoryTab_1"))) return false;
        for (const QString& item : items) {
            const qsizetype before = held() ? held()->detailList().size() : 0;
            if (!tap(item) ||
                !testutil::waitUntil([&] { return held() && held()->detailList().size() == before + 1; }, 10000))
                return ADD_FAILURE() << "no line for " << item.toStdString(), false;
        }
        return true;
    }
    bool toGoWithTwoDishes()
    {
        return newOrder("togo") && waitForRoute(QStringLiteral("/taking-order"), 10000) &&
               dishes({QStringLiteral("ItemButton_1001"), QStringLiteral("ItemButton_1002")});
    }
    bool toPayment() { return tap(QStringLiteral("TakingOrderPayButton")) && waitForRoute(QStringLiteral("/payment")); }
    // Past the staff gate when it asks (nobody signed in), on to `route`.
    bool pastGateTo(const QString& route)
    {
        testutil::waitUntil([&] { return currentPath() == route || isShown(QStringLiteral("PosPasscodeField")); },
                            10000);
        if (currentPath() != route && isShown(QStringLiteral("PosPasscodeField")) && !managerPasscode()) return false;
        return waitForRoute(route, 10000);
    }
    // One of the home page's buttons ("togo", "reservation"), from wherever the counter is.
    bool fromHome(const char* button, const QString& route)
    {
        if (currentPath() != QLatin1String("/") && !tap(QStringLiteral("AppBarHomeButton"))) return false;
        return waitForRoute(QStringLiteral("/"), 10000) &&
               tap(QStringLiteral("homeButton_") + QString::fromLatin1(button)) && pastGateTo(route);
    }
    // One of the more actions, from the home page.
    bool moreAction(const char* action, const QString& route)
    {
        if (currentPath() != QLatin1String("/") && !tap(QStringLiteral("AppBarHomeButton"))) return false;
        // Signed out (a clock-out signs the staff member out): the gate asks who it is.
        return waitForRoute(QStringLiteral("/"), 10000) && tap(QStringLiteral("HeaderBarButton-more")) &&
               tap(QStringLiteral("MoreActionButton-") + QString::fromLatin1(action)) && pastGateTo(route);
    }
    // The order the stand-in keeps under that id.
    Order kept(const QString& id) const { return standin.order(id).value_or(Order{}); }
    bool keptPaid(const QString& id) const
    {
        return testutil::waitUntil([&] { return kept(id).orderStatus == OrderStatus::Paid; }, 10000);
    }

    static qint64 paidOn(const Order& o)
    {
        qint64 cents = 0;
        for (const PaymentDetail& p : o.paymentList) cents += Cents::fromAmount(p.paidAmount);
        return cents;
    }

    StandinOrderServer standin;
    FakePaxTerminal pax{true, nullptr};
    // What the terminal answers, read at each sale.
    QString approved = QStringLiteral("000000");
    QString approvedText = QStringLiteral("APPROVED");
};
