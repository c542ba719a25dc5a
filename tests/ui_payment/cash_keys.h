#pragma once

// Taps on the cash view's number pad, which paints its keys itself: a key is found by what it is
// ("<" for backspace) and tapped in the middle of where the pad draws it.

#include <QTest>
#include <QWidget>

#include "support/test_util.h"
#include "ui/general/landscape_pos/pages/payment_page/widgets/cash_keypad.h"

namespace cashkeys {

inline VirtualNumberKey keyOf(const QString& key)
{
    return key == QLatin1String("<") ? VirtualNumberKey::action(VirtualNumberKeyAction::backspace)
                                     : VirtualNumberKey::digit(key);
}

// The shown pad inside `in`, once there is one (bounded wait).
inline CashKeypad* shownPad(QWidget* in)
{
    CashKeypad* pad = nullptr;
    testutil::waitUntil([&] {
        for (auto* p : in->findChildren<CashKeypad*>())
            if (p->isVisible()) pad = p;
        return pad != nullptr;
    });
    return pad;
}

// False when `in` shows no pad or its pad has no such key.
inline bool tap(QWidget* in, const QString& key)
{
    CashKeypad* pad = shownPad(in);
    if (!pad) return false;
    const QRect box = pad->keyRect(keyOf(key));
    if (box.isEmpty()) return false;
    QTest::mouseClick(pad, Qt::LeftButton, {}, box.center());
    return true;
}

}  // namespace cashkeys
