#pragma once

// The counter POS signed in to the demo store, as its roads and the customer display's start.

#include <QStringList>
#include <QTest>

#include "providers/taking_order.h"
#include "road_program.h"
#include "support/test_util.h"
#include "ui/general/landscape_pos/pages/payment_page/widgets/cash_keypad.h"
#include "ui/shell/role_window.h"

inline constexpr int kCash = 1;
inline constexpr int kCard = 3;

class CounterRoad : public RoadTest {
protected:
    // The program as main() starts it, signed in to the demo store, on the home page.
    bool startAtHome(QStringList arguments = {})
    {
        return start(road::kCounter, std::move(arguments)) && signInToDemo() && waitForRoute(QStringLiteral("/"), 10000) &&
               expectShown(QStringLiteral("MainPageGrid"), 10000);
    }
    // The manager's passcode on the staff gate.
    bool managerPasscode()
    {
        return tap(QStringLiteral("PosPasscodeField")) && tapKeys(QStringLiteral("PosPasscodeNumberButton_"), QStringLiteral("1111")) &&
               tap(QStringLiteral("PosPasscodeEnterButton"));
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

