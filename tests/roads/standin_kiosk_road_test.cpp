#include <gtest/gtest.h>

#include "counter_listing.h"
#include "extensions/cents.h"
#include "flows/pax_sale_frames.h"
#include "local_storage/local_storage.h"
#include "models/general/pos_terminal_setting/pos_terminal_setting.h"
#include "road_program.h"
#include "services/http/api_service/pax_api/pax_api.h"
#include "services/orvo/order_service.h"
#include "standin_pax_road.h"
#include "support/standin_order_server.h"
#include "support/test_util.h"
#include "ui/shell/role_window.h"

// The self-order kiosk of a store: the real program on a terminal set up for the stand-in order
// server and a fake PAX terminal; a guest's order from the attract screen to its completion.
namespace {

class StandinKioskRoad : public StandinPaxRoad {};

TEST_P(StandinKioskRoad, AGuestOrdersAndPaysByCard)
{
    ASSERT_TRUE(startOnStandin(road::kKiosk, standin, {}, [this] {
        paxsale::useAsTerminal(pax);
        // No signature on the kiosk's screen: the guest types a name instead.
        PosTerminalSetting setting = LocalStorage::posTerminalSetting().value_or(PosTerminalSetting{});
        setting.paymentSetting.requestSignature = false;
        LocalStorage::setPosTerminalSetting(setting);
        LocalStorage::setRequestSignature(false);
    }));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/home"), 15000));
    ASSERT_TRUE(tap(QStringLiteral("KioskHomePageStart")) && waitForRoute(QStringLiteral("/stay-togo"), 10000));
    ASSERT_TRUE(tap(QStringLiteral("KioskStayTogoPageToGo")) && waitForRoute(QStringLiteral("/menu"), 10000));
    ASSERT_TRUE(tap(QStringLiteral("KioskMenuPageItemWidget-1001")));
    // The kiosk's order as the stand-in holds it: one dish on it.
    ASSERT_TRUE(testutil::waitUntil(
        [&] { return !standin.orders().isEmpty() && standin.orders().last().detailList().size() == 1; }, 10000));
    const QString id = standin.orders().last().id;
    // The kiosk has the answer too (a slow server sends it late).
    ASSERT_TRUE(testutil::waitUntil(
        [&] { return window()->container().read(orderServiceProvider).detailList().size() == 1; }, 10000));
    ASSERT_TRUE(tap(QStringLiteral("KioskMenuPageViewOrder")) && waitForRoute(QStringLiteral("/view-order")));
    ASSERT_TRUE(tap(QStringLiteral("KioskViewOrderPageCheckOut")) && waitForRoute(QStringLiteral("/payment"), 10000));
    ASSERT_TRUE(tap(QStringLiteral("KioskPaymentPageCreditCard")));
    // No tip chosen: the guest confirms the tip page as it opens.
    ASSERT_TRUE(waitForRoute(QStringLiteral("/tips"), 10000) && tap(QStringLiteral("KioskTipInputPageConfirm")));
    ASSERT_TRUE(expectShown(QStringLiteral("KioskSignatureInputNameDialogName"), 10000));
    ASSERT_TRUE(type(QStringLiteral("KioskSignatureInputNameDialogName"), QStringLiteral("Ana")));
    ASSERT_TRUE(tap(QStringLiteral("KioskSignatureInputNameDialogConfirm")));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/receipt"), 10000));
    ASSERT_TRUE(tap(QStringLiteral("KioskReceiptOption-noReceipt")));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/order-complete"), 10000));
    const Order kept = standin.order(id).value_or(Order{});
    EXPECT_EQ(OrderStatusWire::text(kept.orderStatus), "paid");
    ASSERT_EQ(kept.paymentList.size(), 1);
    EXPECT_EQ(standin.cardRecords().size(), 1);
    // The counter's orders overview lists the kiosk's order, paid.
    const std::optional<SimpleOrder> row = road::listedOnTheCounter(id, 10000 * (slow() ? 3 : 1));
    ASSERT_TRUE(row) << "the counter would not list it";
    EXPECT_EQ(OrderStatusWire::text(row->orderStatus), "paid");
    EXPECT_EQ(Cents::fromAmount(row->totalAmount), Cents::fromAmount(kept.totalAmount));
    settle();
    screenshot(QStringLiteral("standin_kiosk_order_complete"));
}

INSTANTIATE_STANDIN_PACES(StandinKioskRoad);

}  // namespace
