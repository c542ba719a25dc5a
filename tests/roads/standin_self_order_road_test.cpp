#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>

#include "counter_listing.h"
#include "extensions/cents.h"
#include "flows/pax_sale_frames.h"
#include "local_storage/local_storage.h"
#include "models/general/terminal/tablet_order_setting.h"
#include "providers/device_mode_providers.h"
#include "road_program.h"
#include "services/http/api_service/pax_api/pax_api.h"
#include "services/orvo/data_service.h"
#include "services/orvo/order_service.h"
#include "services/orvo/store_snapshot_provider.h"
#include "services/theme/theme_service.h"
#include "standin_pax_road.h"
#include "support/fake_cloud.h"
#include "support/standin_order_server.h"
#include "support/test_util.h"
#include "ui/shell/role_window.h"
#include "utils/translator.h"

// The table side of a store: the real tablet program on a terminal set up for the stand-in order
// server, its theme from the maker's cloud, a fake PAX terminal for its cards. A guest's own
// order from the start to its completion, and a table's call for the staff.
namespace {

// The tablet colour the store chose in the maker's cloud.
constexpr char kStoreTabletColour[] = "#2E7D32";

class StandinSelfOrderRoad : public StandinPaxRoad {
protected:
    void SetUp() override
    {
        StandinPaxRoad::SetUp();
        // The store's logos come from the maker's picture host; here the dial lands on a closed
        // port of this machine, and the tablet shows its own pictures.
        allowDial(QStringLiteral("images.zapiro.com"));
        answerCloud([](const FakeOrderServer::Request& r) -> std::optional<FakeOrderServer::Answer> {
            if (r.rawPath != "/zapiro-service/theme-setting/" + QByteArray(DataService::kDemoBranchId))
                return std::nullopt;
            return FakeCloud::envelope(0, Json{{"tablet", kStoreTabletColour}, {"allowOverride", false}});
        });
    }
    // The tablet on the store's server: its local server on, in `mode`, taking cards on the PAX.
    bool startTablet(TableSideMode mode)
    {
        return startOnStandin(road::kTablet, standin, {},
                              [this, mode] {
                                  paxsale::useAsTerminal(pax);
                                  LocalStorage::setEnableLocalServer(true);
                                  TabletOrderSetting setting = LocalStorage::tabletOrderSetting();
                                  setting.setTableSideMode(mode);
                                  setting.acceptCreditCardPayment = true;
                                  LocalStorage::setTabletOrderSetting(setting);
                              }) &&
               waitForRoute(QStringLiteral("/home"), 15000) && storeShown();
    }
    // The home page has the store's configuration from the server.
    bool storeShown()
    {
        if (testutil::waitUntil([&] { return storeDataOf(window()->container()) != nullptr; },
                                10000 * (slow() ? 4 : 1)))
            return true;
        return ADD_FAILURE() << "the store's configuration never came", false;
    }
    // A stroke of a finger across the signature pad.
    bool signOnThePad()
    {
        QWidget* pad = waitFor(QStringLiteral("SignaturePad"));
        if (!pad) return ADD_FAILURE() << "no signature pad", false;
        // The pad grows in as the page opens; the guest signs once it has.
        const QPointer<QWidget> grown(pad);
        QSize last;
        int steady = 0;
        if (!testutil::waitUntil(
                [&] {
                    if (!grown) return false;
                    steady = grown->size() == last && !last.isEmpty() ? steady + 1 : 0;
                    last = grown->size();
                    return steady >= 3;
                },
                5000))
            return ADD_FAILURE() << "the signature pad never grew in", false;
        const auto send = [pad](QEvent::Type type, QPointF at, Qt::MouseButtons buttons) {
            QMouseEvent e(type, at, pad->mapToGlobal(at), Qt::LeftButton, buttons, {});
            QCoreApplication::sendEvent(pad, &e);
        };
        const QSizeF size = pad->size();
        const auto at = [&](double x, double y) { return QPointF(size.width() * x, size.height() * y); };
        send(QEvent::MouseButtonPress, at(0.2, 0.5), Qt::LeftButton);
        send(QEvent::MouseMove, at(0.4, 0.6), Qt::LeftButton);
        send(QEvent::MouseMove, at(0.6, 0.4), Qt::LeftButton);
        send(QEvent::MouseButtonRelease, at(0.6, 0.4), Qt::NoButton);
        return true;
    }
    Order held() const { return window()->container().read(orderServiceProvider); }
    Order kept(const QString& id) const { return standin.order(id).value_or(Order{}); }
};

TEST_P(StandinSelfOrderRoad, AGuestOrdersPaysByCardAndTheCounterListsIt)
{
    ASSERT_TRUE(startTablet(TableSideMode::SelfOrder));
    // The store's colour from the cloud.
    ASSERT_TRUE(testutil::waitUntil(
        [&] {
            return window()->container().notifier(themeServiceProvider)->getTabletThemeColor() ==
                   QColor(QString::fromLatin1(kStoreTabletColour));
        },
        10000))
        << "the theme setting was not taken";
    ASSERT_TRUE(tap(QStringLiteral("TabletOrderHomeStart")) && waitForRoute(QStringLiteral("/stay-togo"), 10000));
    ASSERT_TRUE(tap(QStringLiteral("StayTogoPageToGo")) && waitForRoute(QStringLiteral("/menu"), 10000));
    ASSERT_TRUE(testutil::waitUntil([&] { return !held().id.isEmpty(); }, 10000));
    const QString id = held().id;
    ASSERT_TRUE(tap(QStringLiteral("MenuPageMenuItemCard-1001")) && tap(QStringLiteral("MenuPageAddItemButtonAdd")));
    ASSERT_TRUE(testutil::waitUntil([&] { return held().detailList().size() == 1; }, 10000 * (slow() ? 3 : 1)));
    EXPECT_EQ(kept(id).detailList().size(), 1);
    ASSERT_TRUE(tap(QStringLiteral("MenuPageDetailClose")));
    ASSERT_TRUE(tap(QStringLiteral("HeaderShoppingCartButton")) && waitForRoute(QStringLiteral("/view-order")));
    ASSERT_TRUE(tap(QStringLiteral("ViewOrderPageConfirm")) && waitForRoute(QStringLiteral("/payment"), 10000));
    const qint64 due = Cents::fromAmount(kept(id).totalAmount);
    ASSERT_GT(due, 0);
    ASSERT_TRUE(tap(QStringLiteral("TabletOrderPaymentCard")) && waitForRoute(QStringLiteral("/cc-payment"), 10000));
    ASSERT_TRUE(tap(QStringLiteral("CreditCardTip-0")) && tap(QStringLiteral("CreditCardPagePay")));
    // The guest signs for the card.
    ASSERT_TRUE(waitForRoute(QStringLiteral("/signature"), 20000));
    ASSERT_TRUE(signOnThePad() && tap(QStringLiteral("SignaturePageDone")));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/receipt"), 10000));
    EXPECT_EQ(OrderStatusWire::text(kept(id).orderStatus), "paid");
    ASSERT_EQ(pax.frames.size(), 1);
    ASSERT_EQ(standin.cardRecords().size(), 1);
    EXPECT_EQ(standin.cardRecords()[0].reference, paxsale::readSale(pax.frames[0]).reference);
    ASSERT_EQ(kept(id).paymentList.size(), 1);
    EXPECT_EQ(Cents::fromAmount(kept(id).paymentList[0].paidAmount), Cents::fromAmount(kept(id).totalAmount));
    ASSERT_TRUE(tap(QStringLiteral("ReceiptChoiceNone")) && waitForRoute(QStringLiteral("/order-complete"), 10000));
    settle();
    screenshot(QStringLiteral("standin_self_order_complete"));

    // The counter's orders overview lists the guest's order, paid.
    const std::optional<SimpleOrder> row = road::listedOnTheCounter(id, 10000 * (slow() ? 3 : 1));
    ASSERT_TRUE(row) << "the counter would not list it";
    EXPECT_EQ(OrderStatusWire::text(row->orderStatus), "paid");
    EXPECT_EQ(Cents::fromAmount(row->totalAmount), Cents::fromAmount(kept(id).totalAmount));
}

// A guests' own table: the tablet set up behind the master passcode for table T3, whose guests
// order and call the staff; the stand-in has the call for the staff terminals.
TEST_P(StandinSelfOrderRoad, GuestsAtTheirTableOrderAndCallTheStaff)
{
    ASSERT_TRUE(startTablet(TableSideMode::SelfOrder));
    expectNotice(QStringLiteral("Save setting successful"));
    ASSERT_TRUE(tap(QStringLiteral("TabletOrderHomeGear")) && waitForRoute(QStringLiteral("/password")));
    ASSERT_TRUE(tapKeys(QStringLiteral("PasscodePageButton-"), QStringLiteral("4071")) &&
                tap(QStringLiteral("PasscodePageButton-enter")));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/setting")));
    ASSERT_TRUE(tap(QStringLiteral("SettingsModeSegment-useTableSide")) && tap(QStringLiteral("SettingsTablePen")));
    ASSERT_TRUE(tap(QStringLiteral("TablesThumbnailPageTable-T3"), 10000));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/setting")));
    ASSERT_TRUE(testutil::waitUntil([&] {
        auto* name = waitFor<QLabel>(QStringLiteral("SettingsTableName"), 0);
        return name && name->text() == QLatin1String("T3");
    })) << "the picked table is not on the settings page";
    ASSERT_TRUE(tap(QStringLiteral("SettingsModeSave")));
    ASSERT_TRUE(testutil::waitUntil(
        [&] {
            return window()->container().read(tabletOrderModeProvider).tableSideMode() == TableSideMode::UseTableSide;
        },
        10000))
        << "the mode is not saved";
    ASSERT_TRUE(tap(QStringLiteral("LandscapeModeSimpleHeaderBack")) && waitForRoute(QStringLiteral("/home")));

    ASSERT_TRUE(tap(QStringLiteral("TabletOrderHomeStart")));
    ASSERT_TRUE(tap(QStringLiteral("PinpadNumber-3"), 10000) && tap(QStringLiteral("EnterGuestNumberConfirmButton")));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/menu"), 10000));
    ASSERT_TRUE(testutil::waitUntil([&] { return !held().id.isEmpty(); }, 10000));
    const QString id = held().id;
    EXPECT_EQ(kept(id).tableName.value_or(QString()), "T3");
    EXPECT_EQ(kept(id).numOfGuest, 3);

    ASSERT_TRUE(tap(QStringLiteral("HeaderCallServiceButton")));
    ASSERT_TRUE(waitForOverlay(QStringLiteral("CallServiceDialog")));
    expectNotice(Translator::tr(QStringLiteral("kiosk.callStaffSuccessfully.title")));
    // More water.
    ASSERT_TRUE(tap(QStringLiteral("CallServiceEntry-1")));
    ASSERT_TRUE(testutil::waitUntil([&] { return standin.notifications().size() == 1; }, 10000))
        << "no call reached the server";
    const Json call = standin.notifications().first();
    EXPECT_EQ(call.value("title", ""), "Table T3");
    EXPECT_FALSE(call.value("description", "").empty());
    EXPECT_EQ(call.value("playSound", false), true);
    ASSERT_TRUE(testutil::waitUntil([&] { return !waitForOverlay(QStringLiteral("CallServiceDialog"), 0); }));
    settle();
    screenshot(QStringLiteral("standin_table_side_call_service"));
}

INSTANTIATE_STANDIN_PACES(StandinSelfOrderRoad);

}  // namespace
