/*
 * Gives the order tests a signed-in counter terminal, a fake order server and recorders in place
 * of the customer display and the printers. Tests build orders with the JSON helpers, hold them
 * without a request, call the order notifier and then look at the held order, the server's request
 * log and the recorders. The recorders are put in the window before the notifier is taken from it,
 * and the notifier is let go before the base fixture tears down.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include <QList>
#include <QString>

#include "http/http_test_fixture.h"
#include "local_storage/local_storage.h"
#include "providers/selected_order_items.h"
#include "providers/taking_order.h"
#include "services/orvo/customer_facing_display_relay.h"
#include "services/orvo/staff_service.h"
#include "state/state_test_util.h"
#include "support/ui/recording_relay.h"

namespace takingtest {

// Packer tickets and the drawer, in the order asked for.
class RecordingPrinting : public OrderPrinting {
public:
    QCoro::Task<> printPacker(Order order, QList<OrderDetail> lines, bool skipChangeCheck) override
    {
        // Each step is one text, such as "packer void 1 lines", with " unchecked" added when the
        // change check is skipped. Packer and drawer share the list, so their order can be
        // compared.
        steps.append(QStringLiteral("packer %1 %2 lines%3")
                         .arg(OrderStatusWire::text(order.orderStatus))
                         .arg(lines.size())
                         .arg(skipChangeCheck ? QStringLiteral(" unchecked") : QString()));
        co_return;
    }
    QCoro::Task<> openCashDrawer() override
    {
        steps.append(QStringLiteral("drawer"));
        co_return;
    }
    QStringList steps;
};

// An order as the server writes it: id, status and one seat of lines.
inline QByteArray orderJson(const QString& id, const QString& lines = QString(), const QString& extra = QString())
{
    // The extra fields come last in the object, after the seat list: "paidAmount":5.0 gives
    // ...}],"paidAmount":5.0}. All three texts are filled in by one arg() call, so a %1 inside the
    // lines would not be replaced.
    return QStringLiteral(R"({"id":"%1","orderStatus":"open","orderType":"stay","tableName":"T4",)"
                          R"("seatList":[{"seat":0,"detailsList":[%2]}]%3})")
        .arg(id, lines, extra.isEmpty() ? QString() : QStringLiteral(",") + extra)
        .toUtf8();
}

inline Order order(const QString& id, const QString& lines = QString(), const QString& extra = QString())
{
    return Order::fromJson(Json::parse(orderJson(id, lines, extra).toStdString()));
}

// The counter POS with Ann (id 10) signed in, the fake order server answering with order o-1,
// and the customer display and print routing recorded.
class TakingOrderTest : public httptest::OrderServerTest {
protected:
    void SetUp() override
    {
        OrderServerTest::SetUp();
        window.set(customerFacingDisplayRelayProvider, std::shared_ptr<CustomerFacingDisplayRelay>(relay));
        window.set(orderPrintingProvider, std::shared_ptr<OrderPrinting>(printing));
        // Any request a test sets no answer for gets order o-1, open and without lines.
        server.setFallback(FakeOrderServer::Answer::json(200, orderJson("o-1")));
        signIn();
        taking = window.notifier(takingOrderProvider);
    }
    void TearDown() override
    {
        taking = {};
        OrderServerTest::TearDown();
    }

    void signIn()
    {
        testutil::runTask(window.notifier(staffServiceProvider)
                              ->setStaff(Staff::fromJson(Json::parse(R"({"id":10,"nickName":"Ann"})"))));
    }
    void signOut() { testutil::runTask(window.notifier(staffServiceProvider)->setStaff(std::nullopt)); }

    // Holds the order without a request.
    void hold(const Order& o) { testutil::runTask(taking->setOrder(o)); }
    // Read anew at each call, so it shows the state of that moment; null when no order is held.
    OrderPtr held() { return window.read(takingOrderProvider); }

    statetest::PreferenceStore preferences;
    std::shared_ptr<RecordingRelay> relay = std::make_shared<RecordingRelay>();
    std::shared_ptr<RecordingPrinting> printing = std::make_shared<RecordingPrinting>();
    NotifierHandle<TakingOrder> taking;
};

}  // namespace takingtest
