/*
 * Checks that the server address and the device id are looked up when a request is made, not when
 * an API object is built. One call per listed family runs against a first fake server, the
 * environment is changed, and the same calls must then reach a second one. Two further tests cover
 * which port a family uses when its ApiService was made for the print port, and a request that
 * outlives the object that started it.
 */
#include <gtest/gtest.h>

#include "http_test_fixture.h"
#include "services/http/api_service/api_service.h"
#include "services/http/api_service/card_order_api/card_order_api.h"
#include "services/http/api_service/cc_transaction_api/cc_transaction_api.h"
#include "services/http/api_service/credit_card_api/credit_card_api.h"
#include "services/http/api_service/data_api/data_api.h"
#include "services/http/api_service/external_order_api/external_order_api.h"
#include "services/http/api_service/modifier_api/modifier_api.h"
#include "services/http/api_service/order_api/order_api.h"
#include "services/http/api_service/order_detail_api/order_detail_api.h"
#include "services/http/api_service/order_payment_api/order_payment_api.h"
#include "services/http/api_service/party_api/party_api.h"
#include "services/http/api_service/payout_api/payout_api.h"
#include "services/http/api_service/printer_api/printer_api.h"
#include "services/http/api_service/promotion_api/promotion_api.h"
#include "services/http/api_service/report_api/report_api.h"
#include "services/http/api_service/reservation_api/reservation_api.h"
#include "services/http/api_service/server_print_api/server_print_api.h"
#include "services/http/api_service/tip_pool_api/tip_pool_api.h"
#include "utils/test_hosts.h"

using namespace httptest;
using Answer = FakeOrderServer::Answer;

namespace {

// One request of every family, made through fresh accessors and through objects kept across
// the change.
struct Holders {
    // These are built once, before the address changes, so a base address or header remembered in
    // a constructor would show up as a request to the old server.
    ApiService service;
    ReservationApi reservations;
    TipPoolApi tipPools;
};

// The list holds callables, not started tasks, so it can be run once before and once after the
// change. Four entries capture h by reference; the Holders must outlive the list. An entry has to
// send exactly one request, because the test compares request counts with the size of the list.
QList<std::function<QCoro::Task<>()>> everyFamily(Holders& h)
{
    return {
        [] { return ignoreResult(ApiService().order().unlockOrder()); },
        [] { return ignoreResult(ApiService().orderDetail().sendNew()); },
        [] { return ignoreResult(ApiService().orderPayment().cash(1)); },
        [] { return ignoreResult(ApiService().data().invalidateFloor()); },
        [] { return ignoreResult(ApiService().ccTransaction().markBatched("t")); },
        [] { return ignoreResult(ApiService().party().checkRequested()); },
        [] { return ignoreResult(ApiService().report().doCloseOut()); },
        [] { return ignoreResult(ApiService().payout().voidPayout("p", "s")); },
        [] { return ignoreResult(ApiService().promotion().setPromotionCode("c")); },
        [] { return ignoreResult(ApiService().creditCard().getTransaction("t")); },
        [] { return ignoreResult(ExternalOrderApi().markReady()); },
        [] { return ignoreResult(ServerPrintApi().openDrawer("ip", "id")); },
        [] { return ignoreResult(PrinterApi().setPrintMethod("image")); },
        [] { return ignoreResult(PrinterApi().data(Json::object())); },
        [&h] { return ignoreResult(h.service.modifier().toggleModifier("d", 1, false)); },
        [&h] { return ignoreResult(h.service.cardOrder().unlockOrder()); },
        [&h] { return ignoreResult(h.reservations.getReservation("r")); },
        [&h] { return ignoreResult(h.tipPools.deleteTipPool("t", "s")); },
    };
}

class RebaseTest : public OrderServerTest {};

TEST_F(RebaseTest, EveryFamilyFollowsAChangedServerAndDevice)
{
    // The second server's address is a label that reaches its fake on 127.0.0.1.
    FakeOrderServer second;
    ASSERT_TRUE(second.listen());
    testhosts::mapForTests(QStringLiteral("10.0.0.2"), second.port());

    Holders holders;
    const auto families = everyFamily(holders);
    // Only completion is required here, not success. What matters is where the request went.
    for (const auto& call : families) ASSERT_TRUE(attempt(call()).finished);
    const int before = int(calls().size());
    EXPECT_EQ(before, families.size());
    EXPECT_TRUE(second.requests().isEmpty());

    // Both settings change while the holders stay as they are; nothing is rebuilt or told about
    // it.
    env->set("serverIp", "10.0.0.2");
    env->set("deviceId", "till-8");
    for (const auto& call : families) ASSERT_TRUE(attempt(call()).finished);
    // The old server's count must stand still and the second server must get one request per
    // entry. Together the two checks catch a family that stayed behind as well as one that sent
    // nothing.
    EXPECT_EQ(int(calls().size()), before) << "a family went to the previous server";
    ASSERT_EQ(second.requests().size(), families.size());
    for (const auto& r : second.requests()) {
        if (r.rawPath == "/api/datas") continue;  // the print service has no headers
        EXPECT_EQ(r.header("pos_id"), "till-8") << r.rawPath.toStdString();
    }
}

TEST_F(RebaseTest, AnApiServiceOnThePrintPortKeepsClassWideFamiliesOnTheOrderPort)
{
    FakeOrderServer printPort;
    ASSERT_TRUE(printPort.listen());
    orderserver::setPortOverrideForTests(orderserver::kPrintPort, printPort.port());
    // The port given to ApiService applies to cardOrder, whose request reaches the print port.
    // order() ignores it and stays on the order port, so exactly one request is expected on either
    // side.
    ApiService terminals(orderserver::kPrintPort);
    attempt(terminals.cardOrder().unlockOrder());
    attempt(terminals.order().unlockOrder());
    ASSERT_EQ(printPort.requests().size(), 1);
    EXPECT_EQ(printPort.last().rawPath, "/api/cardorder/unlock");
    ASSERT_EQ(calls().size(), 1);
    EXPECT_EQ(calls().last().rawPath, "/api/order/unlock");
}

TEST_F(RebaseTest, AFamilyMayGoBeforeItsAnswerArrives)
{
    // The answer is held back for 100 ms, so the temporary OrderApi is destroyed well before the
    // reply comes. The running task must therefore not reach back into that object.
    server.setFallback(Answer::json(200, R"({"id":"o1"})").after(100));
    auto task = [] { return OrderApi().getOrder(); }();  // the family object is gone at once
    auto out = attempt(std::move(task));
    ASSERT_TRUE(out.value);
    // There are two layers: the outer value says that the call finished, the inner one that an
    // order was found.
    EXPECT_TRUE(*out.value);
}

}  // namespace
