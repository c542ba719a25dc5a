#pragma once

// The counter POS signed in to the demo store, as its roads and the customer display's start.

#include <QLineEdit>
#include <QStringList>
#include <QTest>

#include "providers/taking_order.h"
#include "road_program.h"
#include "support/test_util.h"
#include "ui/floor_taps.h"
#include "ui/general/landscape_pos/pages/payment_page/widgets/cash_keypad.h"
#include "ui/shell/role_window.h"

inline constexpr int kCash = 1;
inline constexpr int kCard = 3;

// How each kind of order is opened from the home page, up to its order page.
enum class OrderKind { ToGo, Stay, Retail, Pickup, Delivery, DineIn, Bar, TemporaryTable };

class CounterRoad : public RoadTest {
protected:
    // The program as main() starts it, signed in to the demo store, on the home page.
    bool startAtHome(QStringList arguments = {})
    {
        return start(road::kCounter, std::move(arguments)) && signInToDemo() &&
               waitForRoute(QStringLiteral("/"), 10000) && expectShown(QStringLiteral("MainPageGrid"), 10000);
    }
    // The manager's passcode on the staff gate.
    bool managerPasscode()
    {
        return tap(QStringLiteral("PosPasscodeField")) &&
               tapKeys(QStringLiteral("PosPasscodeNumberButton_"), QStringLiteral("1111")) &&
               tap(QStringLiteral("PosPasscodeEnterButton"));
    }

    bool toOrderPage() { return waitForRoute(QStringLiteral("/taking-order"), 10000); }
    // The customer page of a pickup or delivery: a phone number and a name (and a delivery's
    // fee), then Order.
    bool customerThenOrder(bool withFee = false)
    {
        if (!(waitForRoute(QStringLiteral("/customer-info")) &&
              type(QStringLiteral("CustomerPhoneInputField"), QStringLiteral("2125550147")) &&
              type(QStringLiteral("CustomerFirstNameField"), QStringLiteral("Ana"))))
            return false;
        if (withFee) {
            auto* fee = waitFor<QLineEdit>(QStringLiteral("CustomerDeliveryFeeField"));
            if (!fee) return ADD_FAILURE() << "no delivery fee field", false;
            fee->setFocus();
            fee->selectAll();
            QTest::keyClick(fee, Qt::Key_Backspace);
            QTest::keyClicks(fee, QStringLiteral("350"));
        }
        return tap(QStringLiteral("CustomerInfoOrderButton")) && toOrderPage();
    }
    // A table on the floor, then its guests before the order opens.
    bool tableThenOrder(const QString& table, int guests = 2)
    {
        return waitForRoute(QStringLiteral("/dine-in")) && tapTable(table) &&
               tap(QStringLiteral("NumberInputButton_%1").arg(guests)) &&
               tap(QStringLiteral("NumberInputConfirmButton")) && toOrderPage();
    }
    // A new order of that kind from the home page, up to its order page (a table's with its guests).
    bool openOrder(OrderKind kind, int guests = 2)
    {
        switch (kind) {
            case OrderKind::ToGo:
                return tap(QStringLiteral("homeButton_togo")) && managerPasscode() && toOrderPage();
            case OrderKind::Stay:
                return tap(QStringLiteral("homeButton_stay")) && managerPasscode() && toOrderPage();
            case OrderKind::Retail:
                return tap(QStringLiteral("homeButton_startOrder")) && managerPasscode() && toOrderPage();
            case OrderKind::Pickup:
                return tap(QStringLiteral("homeButton_pickup")) && managerPasscode() && customerThenOrder();
            case OrderKind::Delivery:
                return tap(QStringLiteral("homeButton_delivery")) && managerPasscode() && customerThenOrder(true);
            case OrderKind::DineIn:
                return tap(QStringLiteral("homeButton_dinein")) && managerPasscode() &&
                       tableThenOrder(QStringLiteral("T1"), guests);
            case OrderKind::Bar:
                // A seat at the bar is one guest: no count asked.
                return tap(QStringLiteral("homeButton_bar")) && managerPasscode() &&
                       waitForRoute(QStringLiteral("/dine-in")) && tapTable(QStringLiteral("B1")) && toOrderPage();
            case OrderKind::TemporaryTable:
                return tap(QStringLiteral("homeButton_dinein")) && managerPasscode() &&
                       waitForRoute(QStringLiteral("/dine-in")) && tap(QStringLiteral("NewTemporaryTableButton")) &&
                       type(QStringLiteral("TextInputField"), QStringLiteral("Ana")) &&
                       tap(QStringLiteral("TextInputDialogConfirmButton")) &&
                       tap(QStringLiteral("NumberInputButton_%1").arg(guests)) &&
                       tap(QStringLiteral("NumberInputConfirmButton")) && toOrderPage();
        }
        return false;
    }
    // A table of the floor, by its name.
    bool tapTable(const QString& table)
    {
        const QString name = FloorTable::objectNameFor(table);
        if (floortest::tapTable(window(), name)) return true;
        failureShot();
        ADD_FAILURE() << "no " << name.toStdString() << " shows on " << currentPath().toStdString();
        return false;
    }

    OrderPtr held() const { return window()->container().read(takingOrderProvider); }
    qint64 cents(double amount) const { return qRound64(amount * 100); }
    qint64 balanceCents() const { return held() ? cents(held()->balanceAmount) : -1; }

    // Two dishes from the demo menu; true once both are on the order.
    bool addTwoDishes()
    {
        return tap(QStringLiteral("CategoryTab_1")) && tap(QStringLiteral("ItemButton_1001")) &&
               tap(QStringLiteral("ItemButton_1002")) &&
               testutil::waitUntil([&] { return held() && held()->detailList().size() == 2; });
    }

    // Taps a whole-dollar amount on the cash pad ("00" closes the cents).
    bool cashDollars(qint64 dollars)
    {
        QStringList keys;
        for (const QChar digit : QString::number(dollars)) keys << QString(digit);
        keys << QStringLiteral("00");
        for (const QString& key : keys) {
            CashKeypad* pad = nullptr;
            testutil::waitUntil([&] {
                for (auto* p : window()->findChildren<CashKeypad*>())
                    if (p->isVisible()) pad = p;
                return pad != nullptr;
            });
            if (!pad) return false;
            const QRect box = pad->keyRect(VirtualNumberKey::digit(key));
            if (box.isEmpty()) return false;
            QTest::mouseClick(pad, Qt::LeftButton, {}, box.center());
        }
        return true;
    }
};
